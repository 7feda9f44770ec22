#pragma once

// Texts from files and options as messages show them: a hostile text can neither cut,
// garble nor flood a message, nor drive the terminal or the window that shows it.

#include <cstddef>
#include <string>

namespace zev {

// A quoted text is cut after this many characters.
inline constexpr std::size_t kLongestQuote = 40;

// The length of the UTF-8 sequence that starts at text[i], or 0 when none starts there.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t i);

// The text with control characters and bytes that are no UTF-8 written as escapes
// ("\u001B", "\xFF"), '"' and '\' escaped, cut after kLongestQuote characters at a
// character's end with an ellipsis.
std::string EscapedText(const std::string& text);

// The same in quotes: "\"payer\"".
std::string Quoted(const std::string& text);

// Whether the text holds a control character (below U+0020, U+007F to U+009F), a
// character that shows nothing of its own or turns, hides or breaks text (Unicode's
// default-ignorable code points: the soft hyphen U+00AD, U+061C, U+180E, U+200B to U+200F,
// U+202A to U+202E, U+2060 to U+206F, U+3164, U+FEFF, the variation selectors and the tag
// characters U+E0000 to U+E0FFF among them; the separators U+2028 and U+2029; the
// annotation marks U+FFF9 to U+FFFB), or bytes that are no UTF-8.
bool HasHiddenCharacters(const std::string& text);

// The number of characters of a UTF-8 text (each byte that is no UTF-8 counts as one).
std::size_t Utf8Length(const std::string& text);

} // namespace zev
