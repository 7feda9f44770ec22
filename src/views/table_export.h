#pragma once

// The result windows' figures as text for other programs: tab-separated text for the
// clipboard, CSV files for spreadsheets, and the names under which accessibility clients
// (screen readers) announce the figures of the numbers window. The windows read their
// controls and hand the texts here; nothing here knows a widget.

#include "results/money_text.h"

#include <array>
#include <string>
#include <vector>

namespace zev {

// Rows of cells, the header row first. Rows may differ in length.
using TTextRows = std::vector<std::vector<std::string>>;

// Tab-separated text: the cells of a row joined by tabs, every row ended by a line feed.
// A tab or a line break inside a cell becomes a blank, so that every cell keeps its place.
std::string TabSeparated(const TTextRows& rows);

// A shown figure as a spreadsheet reads a number: the money text in the currency given,
// "190 794  Sk" becomes "190794", "-35 Sk" "-35"; a plain number ("2008", "3,42") stays as it is.
// Digit-group blanks and the currency go, a decimal comma stays (Slovak spreadsheets read it). Any
// other text is returned unchanged.
std::string SpreadsheetNumber(const std::string& text,
                              const std::string& currency = kDefaultCurrency);

// The one CSV writer of the programs. A cell as RFC 4180 writes it: in quotes, with its
// quotes doubled, when it holds the separator, a quote, a CR or a LF; as it is otherwise.
std::string CsvCell(const std::string& cell, char separator);

// Rows of cells through CsvCell, the cells of a row joined by the separator, every row
// ended by lineEnd.
std::string CsvText(const TTextRows& rows, char separator, const std::string& lineEnd);

// A CSV file as Slovak spreadsheets open it by a double click: UTF-8 with a byte order
// mark (without it some read the file in the local 8-bit code page), cells separated by
// semicolons (the comma is the decimal sign), rows ended by CR LF, every cell through
// SpreadsheetNumber. A cell holding a semicolon, a quote or a line break is quoted, with
// its quotes doubled.
std::string SpreadsheetCsv(const TTextRows& rows, const std::string& currency = kDefaultCurrency);

// What the numbers window shows in one of its boxes, as texts: the totals by life phase
// (working life, retirement, whole life), then legal form, and the best form's advantage
// over the employee by life phase.
struct TShownBoxTexts {
    std::array<std::array<std::string, 3>, 3> Values;
    std::array<std::string, 3> Extras;
};

// The title of a column whose amounts lost their currency (copied as numbers, saved as
// CSV): "zamestnanec [€]" under any currency but the default, "zamestnanec" under it.
std::string AmountColumnTitle(const std::string& title, const std::string& currency);

// The two boxes of the numbers window (spent, saving) as rows: for each box its title, the
// column titles, the three rows with their figures; an empty row between the boxes. The
// titles of the amount columns name `titleCurrency` as AmountColumnTitle does (for the
// figures copied as numbers; the figures as shown carry their currency themselves).
TTextRows NumbersWindowRows(const TShownBoxTexts& spent, const TShownBoxTexts& saving,
                            const std::string& titleCurrency = kDefaultCurrency);

// The numbers window's boxes: 0 everything spent, 1 part put aside.
inline constexpr int kSpentBox = 0;
inline constexpr int kSavingBox = 1;
// The title of a box without the blanks it has for its frame.
std::string BoxTitle(int box);
// The name of a figure of the numbers window: its column (legal form 0..2, or 3 for the
// best form's advantage), its row (life phase 0..2) and its box, as in "zamestnanec,
// v produktívnom veku, všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje".
std::string FigureName(int box, int phase, int column);

} // namespace zev
