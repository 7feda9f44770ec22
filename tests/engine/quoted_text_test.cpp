// Texts from files and options as messages quote them, and the check of the texts the
// windows show.

#include "base/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zev {
namespace {

TEST(QuotedText, EscapesWhatCouldDriveATerminalAndCutsAfter40Characters)
{
    const struct {
        std::string text, quoted;
    } cases[] = {
        {"", "\"\""},
        {"Slovensko 2026 (€)", "\"Slovensko 2026 (€)\""},
        // C0 and DEL, C1 (U+009B is a terminal's CSI), bytes that are no UTF-8.
        {"a\x1B[2Jb\x07\x7F", "\"a\\u001B[2Jb\\u0007\\u007F\""},
        {"a\xC2\x9B"
         "2J",
         "\"a\\u009B2J\""},
        {"\xFF\xC3(", "\"\\xFF\\xC3(\""},
        // A surrogate written as UTF-8 and an overlong slash are no UTF-8 either.
        {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
        {"\xC0\xAF", "\"\\xC0\\xAF\""},
        {"say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        // Forty characters stay whole; the 41st is cut, at a character's end.
        {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
        {std::string(39, 'x') + "čč", "\"" + std::string(39, 'x') + "č…\""},
        {std::string(39, 'x') + "\x1B\x1B", "\"" + std::string(39, 'x') + "\\u001B…\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Quoted(c.text), c.quoted) << c.text;
    // However long the text, the quote stays short.
    EXPECT_EQ(Quoted(std::string(1000000, '\x1B')).size(), 2 + 40 * 6 + std::string("…").size());
}

TEST(QuotedText, HiddenCharactersOfShownTexts)
{
    const struct {
        std::string text;
        bool hidden;
    } cases[] = {
        {"Slovensko 2026 (€)", false},
        {"Moje pravidlá – 2027 \xC2\xA0(€)", false}, // a dash and a no-break space are seen
        {"a\tb", true},
        {"a\x7F", true},
        {"a\xC2\x85", true}, // U+0085, a C1 control
        {"a\xE2\x80\x8B"
         "b",
         true}, // U+200B zero width space
        {"a\xE2\x80\xAE"
         "b",
         true}, // U+202E right-to-left override
        {"a\xE2\x81\xA6"
         "b",
         true}, // U+2066 left-to-right isolate
        {"\xEF\xBB\xBF"
         "a",
         true}, // U+FEFF
        {"a\xFF", true},
        // Characters that show nothing, or break a line, between visible ones.
        {"Slovensko 20\u00AD26 (€)", true}, // soft hyphen
        {"a\u061Cb", true},                 // Arabic letter mark
        {"a\u180Eb", true},                 // Mongolian vowel separator
        {"a\u2028b", true},                 // line separator
        {"a\u2029b", true},                 // paragraph separator
        {"a\u3164b", true},                 // Hangul filler
        {"a\uFE0Fb", true},                 // variation selector 16
        {"a\uFFF9b", true},                 // interlinear annotation anchor
        {"a\uFFFBb", true},                 // interlinear annotation terminator
        {"a\U000E0001b", true},             // language tag
        {"a\U000E007Fb", true},             // cancel tag
        // Their visible neighbours, and letters that only look like others.
        {"a\u2027b", false},        // hyphenation point
        {"a\uFFFCb", false},        // object replacement character
        {"Sl\u043Evensko", false},  // a Cyrillic o
        {"Slovensko\u0301", false}, // a combining acute accent
        {"a\U0001F600", false},     // an emoji
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasHiddenCharacters(c.text), c.hidden) << c.text;
    EXPECT_EQ(Utf8Length("Slovensko 2026 (€)"), 18u);
    EXPECT_EQ(Utf8Length("a\xFF"
                         "b"),
              3u);
}

} // namespace
} // namespace zev
