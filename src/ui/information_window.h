#pragma once

// The information window: five pages of static text that explain the calculator (a general
// description with a disclaimer, the 23 input fields, help on three topics, scenario files
// with the comparison across incomes and the exports, and an about page). Nothing in it is
// computed. It keeps the main window's "Informácie" button in step: blue while the window is shown,
// grey while it is hidden.

#include "base/palette.h"
#include "engine/rule_set.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/pages.h"
#include "toolkit/window.h"

#include <array>
#include <functional>
#include <string>

namespace zev {

class InformationWindow : public tk::Form {
    Q_OBJECT
public:
    // The window places itself under the main window's top row: mainWindowTop is the main
    // window's top at the moment of creation.
    explicit InformationWindow(int mainWindowTop);

    // Seam, set by the main window after creation: its "Informácie" label-button (may be
    // null).
    tk::Label* InformationButton = nullptr;

    // The 22 rows of field explanations ("1" to "5", "6,7", "8" to "23").
    static constexpr int kExplanationRows = 22;

    tk::PageControl* Pages;
    tk::TabSheet* GeneralPage;      // "Všeobecné"
    tk::TabSheet* ExplanationsPage; // "Vysvetlivky"
    tk::TabSheet* HelpPage;         // "Pomoc"
    tk::TabSheet* FilesPage;        // "Súbory a porovnanie"
    tk::TabSheet* AboutPage;        // "O programe"
    tk::TabSheet* RulesPage;        // "Pravidlá"

    // "Všeobecné"
    tk::ScrollBox* GeneralScroll;
    tk::Memo* Disclaimer;
    tk::Memo* GeneralDescription;

    // "Vysvetlivky"
    tk::ScrollBox* ExplanationsScroll;
    std::array<tk::Label*, kExplanationRows> FieldNumbers{};
    std::array<tk::Label*, kExplanationRows> FieldExplanations{};
    tk::Label* SourceInflation;
    tk::Label* SourceWageGrowth;
    tk::Label* SourceInvestments;
    std::array<tk::Label*, 3> ReturnPeriods{}; // "2008 - 2010", ...
    tk::Shape* ReturnLine;
    std::array<tk::Label*, 3> ReturnValues{}; // "2,2%", ...
    tk::Label* MinimumFormula;

    // "Pomoc"
    tk::ScrollBox* HelpScroll;
    std::array<tk::Label*, 3> HelpHeadings{};
    std::array<tk::Memo*, 3> HelpMemos{};

    // "Súbory a porovnanie": scenario files, the comparison across incomes, the exports.
    tk::ScrollBox* FilesScroll;
    std::array<tk::Label*, 3> FilesHeadings{};
    std::array<tk::Memo*, 3> FilesMemos{};

    // "O programe"
    tk::Image* Logo;
    tk::Label* Description;
    tk::Label* Author;
    tk::Label* Rights;
    tk::Label* Licence;
    tk::Label* WebAddress;

    // "Pravidlá": the folder of the user's own rule files with the button that opens it,
    // and what the chosen rule set models and leaves out, its date and sources.
    tk::Button* OpenRulesFolderButton;
    tk::Label* RulesFolderLabel;
    tk::Memo* RulesText;
    // Creates the folder of the user's rule files when it is missing and opens it.
    void OpenRulesFolder();
    // Opens a folder in the file manager (replaced in tests).
    std::function<void(const std::string& folder)> OpenFolder;

    // The chosen rule set: its page, and the currency of the amounts in the help.
    void ShowRules(const TRuleSet& rules);
    // The user's rule files that were refused, listed with their reasons at the end of the
    // page "Pravidlá" from the next ShowRules on.
    void SetRefusedRuleFiles(std::vector<std::string> messages);
    // The explanations, the help and the page "Súbory a porovnanie" in the set's terms: its
    // currency, its year, its figures; what holds only for the law of 2008 only under it.
    void ShowTextsOfRules(const TRuleSet& rules);

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormHide();
    void FormResize();

private:
    void CreateGeneralPage();
    void CreateExplanationsPage();
    void CreateHelpPage();
    void CreateFilesPage();
    void CreateAboutPage();
    void CreateRulesPage();
    void DrawLogo();

    int mainWindowTop_;
    std::vector<std::string> refusedRuleFiles_;
};

// A text with the amounts of money in "Sk" shown in another currency.
std::string WithCurrency(const std::string& text, const std::string& currency);

// A text written for the law of 2008 in the terms of another set: its year for 2008 (and
// the next for 2009), its currency for koruna ("v celých korunách" becomes "v celých
// eurách", the example range "40000, 40 000 alebo 40 000 Sk" one in euro). Unchanged under
// a set of 2008 in koruna.
std::string InTermsOfRules(const std::string& text, const TRuleSet& rules);

// The text of the page "Všeobecné" under a set: the second pillar as its law has it (in 2008
// open to join from that year; from 2025 on open up to the age of 40, automatic for the newly
// insured, with the set's share of the old-age insurance).
std::string GeneralDescriptionText(const TRuleSet& rules);

// The "Informácie" button tells whether the information window is shown: selected while it
// is, not selected while it is hidden.
bool InformationShown(const tk::Label& button);
void MarkInformationShown(tk::Label& button, bool shown);

} // namespace zev
