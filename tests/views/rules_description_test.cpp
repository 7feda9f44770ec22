// The description of a rule set that the page "Pravidlá" shows and zev-calc --describe-rules
// prints: written from the set's data.

#include "views/rules_description.h"

#include "engine/rule_set.h"

#include <gtest/gtest.h>

#include <string>

namespace zev {
namespace {

// The page "Pravidlá" is written from the set's data: every set, also a user's own one
// with other figures, is described by what it holds.
TEST(RulesDescriptionTest, DescribesEachSetFromItsData)
{
    for (const TRuleSet& rules : ShippedRuleSets()) {
        SCOPED_TRACE(rules.Id);
        const std::string text = RulesDescription(rules);
        for (const std::string& part :
             {rules.Name, std::string("nie daňové poradenstvo"), std::string("NEZAHŔŇAJÚ"),
              std::string("daňový bonus na dieťa"), SourceText(rules.Sources.front())})
            EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    const std::string y2008 = RulesDescription(*FindShippedRuleSet("SK-2008"));
    const std::string y2026 = RulesDescription(*FindShippedRuleSet("SK-2026"));
    // 2026: four income tax bands, the dividend tax, the minimum tax and the flat-rate cap.
    for (const char* part :
         {"19 % do 154,8 životného minima ročne", "35 % nad tým", "Daň z dividend: 7 %",
          "Daňová licencia", "20 000 €", "zákony roku 2026 v znení platnom k 1. 1. 2026",
          // The owner's insurance without a salary, and the company's revenue.
          "samoplatiteľ zdravotného poistenia: platí 16 % z minimálneho základu 0,5 × priemerná "
          "mzda spred dvoch rokov",
          "Výnosy s.r.o. sú cena práce hrubej mzdy zamestnanca",
          // The pension by wage points, its figures and what it leaves out.
          "vlastných osobných mzdových bodov", "najviac 3;", "zvýši o 20 % rozdielu do 1",
          "nad 1,25 sa počíta 60 %", "19,7633 v prvom roku", "o 4 / 22,75 dôchodku", "aspoň 0,241",
          "145 % životného minima, od 31. roka +2,5 percentuálneho bodu",
          "zaokrúhľovanie dôchodku na 10 centov, 13. dôchodok"})
        EXPECT_NE(y2026.find(part), std::string::npos) << part;
    // 2008: one flat rate, no dividend tax, no reduced rate and no cap of expenses.
    for (const char* part : {"Daň z dividend: 0 %", "v plnej výške", "2. pilier: 9 z 18",
                             "neplatí odvody ani zdravotné poistenie", "násobok (pole 6 / pole 13)",
                             "z miery náhrady príjmu (pole 16)"})
        EXPECT_NE(y2008.find(part), std::string::npos) << part;
    EXPECT_EQ(y2008.find("Znížená sadzba"), std::string::npos);
    // The fixed limits of the law stay while incomes grow, which is why a line drops in a
    // later year; 2008 has none of them.
    EXPECT_NE(
        y2026.find("Hranice 20 000 €, 100 000 €, 5 000 000 € a sumy daňovej licencie sú pevné "
                   "sumy zákona: v modeli zostávajú v každom roku rovnaké, kým príjmy rastú"),
        std::string::npos)
        << y2026;
    EXPECT_EQ(y2008.find("pevné sumy zákona"), std::string::npos);

    // A user's own set with another dividend tax is described with its own figure.
    std::string own = FindShippedRuleSet("SK-2026")->Text;
    const std::string id = "\"id\": \"SK-2026\"";
    ASSERT_NE(own.find(id), std::string::npos);
    own.replace(own.find(id), id.size(), "\"id\": \"moje-2027\"");
    const std::string dividend = "\"dividendTax\": {\n    \"rateShare\": 0.07";
    ASSERT_NE(own.find(dividend), std::string::npos);
    own.replace(own.find(dividend), dividend.size(), "\"dividendTax\": {\"rateShare\": 0.1");
    // ... and a levy of its own under the name the file gives it, among the employer's items.
    const std::string contributions = "\"contributions\": [";
    ASSERT_NE(own.find(contributions), std::string::npos);
    own.insert(own.find(contributions) + contributions.size(),
               R"({"payer": "employer", "item": "solidarity", "name": "solidárny odvod",
                   "rateShare": 0.015, "cap": null, "source": "rates"},)");
    const std::string ownText = RulesDescription(RuleSetFromJson(own, "moje-2027.json"));
    EXPECT_NE(ownText.find("Daň z dividend: 10 %"), std::string::npos);
    EXPECT_NE(ownText.find("(moje-2027)"), std::string::npos);
    EXPECT_NE(
        ownText.find("- zamestnávateľ (spolu 37,7 %):\n    solidárny odvod 1,5 %, bez stropu\n"
                     "    zdravotné poistenie 11 %"),
        std::string::npos)
        << ownText;
}

} // namespace
} // namespace zev
