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

// Whether the text holds a control character (below U+0020, U+007F to U+009F) or an
// invisible character that turns or hides text (U+200B to U+200F, U+202A to U+202E,
// U+2060 to U+206F, U+FEFF), or bytes that are no UTF-8.
bool HasHiddenCharacters(const std::string& text);

// The number of characters of a UTF-8 text (each byte that is no UTF-8 counts as one).
std::size_t Utf8Length(const std::string& text);

} // namespace zev
