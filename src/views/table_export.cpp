/*
 * Turns rows of text cells into tab-separated or CSV text and builds the rows and titles of the
 * numbers window. For a spreadsheet, SpreadsheetCsv first passes each cell through
 * SpreadsheetNumber, then CsvText joins the cells with CsvCell quoting where needed.
 * NumbersWindowRows and FigureName both take their box names from BoxTitle, so a table and a named
 * figure agree. Everything here works on strings in memory.
 */
#include "views/table_export.h"

#include "base/failure.h"
#include "base/text_file.h"
#include "views/shown_figures.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zev {

namespace {

// Strips blanks only, not tabs or line ends; a text of nothing but blanks becomes empty.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Why a file could not be written, in the user's words.

} // namespace

std::string TabSeparated(const TTextRows& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += '\t';
            // This format has no quoting, so a tab or line end inside a cell would shift the
            // columns or split the row; each such character becomes one blank.
            for (const char ch : row[c])
                text += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
        }
        text += '\n';
    }
    return text;
}

// Removes the currency and the grouping blanks but keeps the decimal comma: "-79 855  Sk" becomes
// "-79855" and "1 481,19 €" becomes "1481,19".
std::string SpreadsheetNumber(const std::string& text, const std::string& currencyName)
{
    // Digits grouped by threes with single blanks (as the money text writes them), or
    // plain digits; an optional minus and decimal comma.
    static const std::regex number(R"(-?(\d{1,3}( \d{3})+|\d+)(,\d+)?)");
    std::string candidate = text;
    // The money text's currency, after one blank (up to three digits) or two (grouped).
    const std::string currency = " " + currencyName;
    if (candidate.size() > currency.size() &&
        candidate.compare(candidate.size() - currency.size(), currency.size(), currency) == 0) {
        candidate.resize(candidate.size() - currency.size());
        // A grouped amount has a second blank before the currency.
        if (!candidate.empty() && candidate.back() == ' ')
            candidate.pop_back();
    }
    // Returns the original and not the shortened candidate, so that words ending in the currency
    // keep it; "12 34" is not grouped by threes and stays too.
    if (!std::regex_match(candidate, number))
        return text;
    std::string plain;
    for (const char ch : candidate)
        if (ch != ' ')
            plain += ch;
    return plain;
}

std::string CsvCell(const std::string& cell, char separator)
{
    // The closing zero ends the list for find_first_of, so the separator must not be a zero
    // character itself.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (cell.find_first_of(special) == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char ch : cell) {
        // A quote inside a quoted cell is doubled: a;"b" becomes "a;""b""" with a semicolon as
        // separator.
        if (ch == '"')
            quoted += '"';
        quoted += ch;
    }
    quoted += '"';
    return quoted;
}

std::string CsvText(const TTextRows& rows, char separator, const std::string& lineEnd)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += separator;
            text += CsvCell(row[c], separator);
        }
        text += lineEnd;
    }
    return text;
}

std::string SpreadsheetCsv(const TTextRows& rows, const std::string& currency)
{
    TTextRows numbers = rows;
    for (auto& row : numbers)
        for (std::string& cell : row)
            cell = SpreadsheetNumber(cell, currency);
    // The leading bytes are the UTF-8 byte order mark, by which spreadsheet programs recognise the
    // encoding. The semicolon leaves the decimal commas of the numbers free of quoting.
    return "\xEF\xBB\xBF" + CsvText(numbers, ';', "\r\n");
}

std::string AmountColumnTitle(const std::string& title, const std::string& currency)
{
    // Only another currency is named in the title, as in "spolu [€]".
    return currency == kDefaultCurrency ? title : title + " [" + currency + "]";
}

TTextRows NumbersWindowRows(const TShownBoxTexts& spent, const TShownBoxTexts& saving,
                            const std::string& titleCurrency)
{
    const auto title = [&](const char* name) { return AmountColumnTitle(name, titleCurrency); };
    TTextRows rows;
    // The box constants serve as indexes here, so the order of the array must follow them.
    const std::array<const TShownBoxTexts*, 2> boxes = {&spent, &saving};
    for (int box = kSpentBox; box <= kSavingBox; ++box) {
        const TShownBoxTexts& texts = *boxes[static_cast<std::size_t>(box)];
        // One empty row parts the two boxes, which gives 11 rows in all: five for each box and
        // this one.
        if (box > kSpentBox)
            rows.emplace_back();
        rows.push_back({BoxTitle(box)});
        rows.push_back({"", title(kFormTitles[0]), title(kFormTitles[1]), title(kFormTitles[2]),
                        title(kBestExtraTitle)});
        for (std::size_t phase = 0; phase < 3; ++phase) {
            const auto& values = texts.Values[phase];
            rows.push_back(
                {kPhaseTitles[phase], values[0], values[1], values[2], texts.Extras[phase]});
        }
    }
    return rows;
}

std::string BoxTitle(int box)
{
    // Without this check any other number would get the title of the saving box.
    if (box != kSpentBox && box != kSavingBox)
        throw std::out_of_range("no box " + std::to_string(box));
    return Trimmed(box == kSpentBox ? kSpentBoxTitle : kSavingBoxTitle);
}

// Column 3 is the best form's extra, after the three legal forms. Phase 1 and column 0 give a name
// that starts "zamestnanec, v dôchodku, "; a wrong box is caught by BoxTitle.
std::string FigureName(int box, int phase, int column)
{
    if (phase < 0 || phase > 2 || column < 0 || column > 3)
        throw std::out_of_range("no figure " + std::to_string(phase) + ", " +
                                std::to_string(column));
    const std::string columnTitle =
        column < 3 ? kFormTitles[static_cast<std::size_t>(column)] : kBestExtraTitle;
    return columnTitle + ", " + kPhaseTitles[static_cast<std::size_t>(phase)] + ", " +
           BoxTitle(box);
}

} // namespace zev
