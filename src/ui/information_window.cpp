#include "ui/information_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/failure.h"
#include "base/numeric.h"
#include "flow/income_sweep.h"
#include "toolkit/window_parts.h"
#include "ui/main_window.h"
#include "views/shown_figures.h"

namespace zev {

namespace {

// The outer frame of the sizeable tool window the layout is measured against. The scroll
// boxes and the page control are sized from the client area plus this frame, so that a
// window manager with a taller title bar cannot push their bottom edge out of the window.
constexpr int kFrameWidth = 7;
constexpr int kFrameHeight = 22;

// Numbers in running text never break at their thousands spaces ("200 000 Sk"): a space
// between a digit and a group of exactly three digits becomes a no-break space (U+00A0),
// which line breaking treats as part of the word.
std::string KeepNumbersWhole(const std::string& text)
{
    constexpr const char* kNoBreakSpace = "\u00A0";
    const auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    std::string result;
    result.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool groupSpace = text[i] == ' ' && i > 0 && isDigit(i - 1) && isDigit(i + 1) &&
                                isDigit(i + 2) && isDigit(i + 3) && !isDigit(i + 4);
        if (groupSpace)
            result += kNoBreakSpace;
        else
            result += text[i];
    }
    return result;
}

struct TExplanation {
    const char* Number;
    int Top;
    const char* Text;
};

constexpr TExplanation kExplanations[InformationWindow::kExplanationRows] = {
    {"1", 11, "Váš súčasný vek"},
    {"2", 30, "Vek, v ktorom ste prvýkrát nastúpili do trvalého pracovného pomeru"},
    {"3", 49, "Vek, v ktorom plánujete byť prvý rok na dôchodku"},
    {"4", 68, "Počet rokov, ktoré plánujete poberať dôchodok"},
    {"5", 87,
     "Počet rokov, ktoré ste doteraz odpracovali v trvalom pracovnom pomere (na základe príjmu "
     "počas týchto rokov sa bude vypočítavať výška Vašeho dôchodku)"},
    {"6,7", 120,
     "Pokiaľ ste zamestnancom, vypíšte pole č. 6; pokiaľ ste živnostníkom / majiteľom "
     "jednoosbovej s.r.o, vypíšte pole č. 7. Tieto dve polia sú navzájom prepojené tak, aby v "
     "oboch prípadoch zodpovedali rovnakým nákladom na prácu"},
    {"8", 165,
     "Výška medziročnej inflácie; priemerná medziročná inflácia počas posledných 100 rokov "
     "bola 3,42%"},
    {"9", 196,
     "Medziročný nominálny rast miezd (neočistený o infláciu); priemerný rast miezd v "
     "krajinách Európskej Únie bol počas posledných 40 rokov 5,78%"},
    {"10", 228,
     "Medziročné nominálne zhodnotenie investícií; priemerný ročný nominálny výnos "
     "najvýznamnejších akciových indexov a na amerických akciových trhoch počas posledných "
     "100 rokov bol 9,22%"},
    {"11", 268,
     "Medziročný nominálny výnos dôchodkových fondov v dôchodkových správcovských "
     "spoločnostiach (DSS); odhad medziročných reálnych výnosov podľa inštitútu INEKO pre "
     "dôchodkový fond, ktorý pozostáva z 50% akcií a 50% dlhopisov:"},
    {"12", 337, "Aktuálny kalendárny rok"},
    {"13", 356,
     "Súčasná priemerná mesačná hrubá mzda (priemerná hrubá mzda za posledný evidovaný "
     "štvrťrok)"},
    {"14", 375,
     "Výška ročného nezdaniteľného minima na jednu osobu; jeho výška sa počíta pomocou "
     "vzorca:"},
    {"15", 418, "Výška dane z príjmu"},
    {"16", 437,
     "Miera náhrady (podiel medzi dôchodkom, ktorý prislúcha človeku, čo pracoval 40 rokov za "
     "priemernú mzdu a súčasnou priemernou mzdou)"},
    {"17", 469, "Výška skutočných výdavkov živnostníka ako podiel z celkových príjmov"},
    {"18", 488,
     "Výška výdavkov živnostníka evidovaných v účtovníctve ako podiel z celkových príjmov "
     "(napríklad v prípade uplatnenia paušálnych výdavkov)"},
    {"19", 518,
     "Výška hrubej mzdy, ktorú si, ako konateľovi, vypláca majiteľ jejdnoosobovej s.r.o."},
    {"20", 537,
     "Výška skutočných výdavkov majiteľa jednoosobovej s.r.o. ako podiel z celkových príjmov"},
    {"21", 556,
     "Výška výdavkov majiteľa jednoosbovej s.r.o. evidovaných v účtovníctve ako podiel z "
     "celkových príjmov (napríklad nákup automobilu, ktorý podnikateľ používa na súkromné "
     "účely)"},
    {"22", 588, "18% z vymeriavacieho základu sa odvádza osoba do Sociálnej poisťovne"},
    {"23", 607, "9% z vymeriavacieho základu sa odvádza do Sociálnej poisťovne, 9% do DSS"},
};

const char* const kDisclaimer =
    "Kalkulačka má len informatívny charakter a Velmora nezodpovedá za \n"
    "súlad vypočítaných a skutočných hodnôt.";

const char* const kGeneralDescription =
    "Kalkulačka slúži na informatívne porovnanie celoživotných príjmov človeka, ktorý počas "
    "aktívneho života zmení právnu formu, v ktorej vykonáva svoju prácu, pričom samotná práca "
    "zostáva rovnaká. Pre každú právnu formu ukazuje, koľko by na takej zmene získal alebo "
    "stratil.\n"
    "\n"
    "Kalkulačka predpokladá, že človek bol doteraz zamestnancom a bol zapojený iba do "
    "1. piliera dôchodkového zabezpečenia; od tohto roku sa môže rozhodnúť vstúpiť aj do "
    "2. piliera. Používateľ môže nastaviť ekonomické ukazovatele aj hlavné parametre "
    "dôchodkového, sociálneho a daňového systému. Keďže sa tieto hodnoty, ako aj pomer "
    "príjmu človeka k priemernej mzde, počas života menia, možno ich zadať osobitne pre "
    "ľubovoľné obdobia.\n"
    "\n"
    "Prechodom zo zamestnania na inú právnu formu sa znížia dane a odvody, a tým sa zvýši "
    "disponibilný príjem. Rozdiel oproti príjmu zamestnanca možno hneď spotrebovať alebo "
    "investovať; používateľ si zvolí, koľko percent z tohto dodatočného príjmu sa spotrebuje "
    "a koľko sa investuje. Takáto investícia je obdobou 2. piliera, zvyčajne však s vyšším "
    "dlhodobým výnosom: dôchodkové fondy môžu mať v akciách iba zákonom obmedzený podiel, kým "
    "voľné investície takéto obmedzenie nemajú, a riziko akciových výnosov sa pri dlhom "
    "investičnom horizonte znižuje.";

struct THelpTopic {
    const char* Heading;
    int HeadingTop;
    int MemoTop;
    int MemoHeight;
    const char* Text;
};

constexpr THelpTopic kHelpTopics[3] = {
    {"Bežné ceny / stále ceny", 12, 32, 161,
     "Sumy v bežných cenách nezohľadňujú infláciu: každá suma je vyjadrená v peniazoch toho "
     "roku, v ktorom bola získaná. Sumy v stálych cenách prepočítavajú všetky roky na hodnotu "
     "peňazí jedného zvoleného roku.\n"
     "\n"
     "Príklad: v roku 2008 zarobíte 200 000 Sk, v roku 2009 zarobíte 220 500 Sk a inflácia je "
     "5 %. Suma 200 000 Sk z roku 2008 zodpovedá v stálych cenách roku 2009 sume 210 000 Sk "
     "(200 000 x 1,05). Suma 220 500 Sk z roku 2009 zodpovedá v stálych cenách roku 2008 sume "
     "220 500 / 1,05 = 210 000 Sk. V stálych cenách teda zarábate v oboch rokoch rovnako.\n"
     "\n"
     "Vo výsledkových oknách prepínate medzi bežnými a stálymi cenami prepínačmi „v bežných "
     "cenách“ a „v cenách roku“; pri stálych cenách nastavíte posuvníkom rok, v ktorého cenách "
     "sa sumy zobrazia."},
    {"Vývoj hodnôt jedného ekonomického ukazovateľa", 207, 227, 161,
     "Ekonomické ukazovatele, napríklad inflácia alebo rast miezd, sa v čase menia. Často je "
     "však rozumným zjednodušením počítať s ich stálou priemernou hodnotou.\n"
     "\n"
     "Príklad: ak je inflácia 3 roky 4 %, potom 4 roky 3 % a napokon 3 roky 5 %, jej priemer "
     "je (3 x 4% + 4 x 3% + 3 x 5%) / (3 + 4 + 3) = 3,9 %.\n"
     "\n"
     "Kalkulačka predvolene počíta so stálymi hodnotami ukazovateľov. Ak chcete niektorému "
     "ukazovateľu zadať rôzne hodnoty v rôznych rokoch, kliknite na ikonu tabuľky vedľa jeho "
     "hodnoty a v tabuľke zadajte obdobia s ich hodnotami. Hodnota zobrazená sivou farbou "
     "znamená, že sa používajú hodnoty z tabuľky."},
    {"Preferencie - spotreba vs. investície", 400, 420, 174,
     "Väčšina ľudí uprednostňuje vyššiu spotrebu v mladšom veku, niektorí naopak; záleží aj "
     "na tom, aký výnos môžu investície priniesť. Preto si používateľ sám zvolí, koľko percent "
     "z príjmu, ktorý má navyše oproti zamestnancovi, odloží a investuje, teda či chce "
     "spotrebúvať skôr, alebo neskôr a potom viac.\n"
     "\n"
     "Príklad: ak sa investícia môže za rok zdvojnásobiť, oplatí sa investovať a spotrebovať "
     "o rok neskôr.\n"
     "\n"
     "Pre jemnejšie porovnanie možno preferenciu nastaviť osobitne pre každú právnu formu a v "
     "každom okne zvlášť: stačí zrušiť zaškrtnutie políčka „rovnako posúvať %“. Ak je políčko "
     "v aktívnom okne zaškrtnuté, preferencie sa posúvajú spolu vo všetkých oknách, v ktorých "
     "je zaškrtnuté. Ak zaškrtnuté nie je, posúva sa preferencia iba v aktívnom okne a iba pre "
     "živnostníka alebo iba pre majiteľa s.r.o."},
};

// Scenario files, the comparison across incomes and the exports.
constexpr THelpTopic kFilesTopics[3] = {
    {"Súbory so scenármi", 12, 32, 240,
     "Scenár je všetko, čo ste zadali: texty všetkých 21 polí tak, ako ste ich napísali, ktoré "
     "z polí 6 a 7 určuje druhé, spôsob dôchodkového zabezpečenia, obdobia všetkých piatich "
     "ukazovateľov (aj toho, ktorý ich práve nepoužíva) a nastavenia výsledkových okien (ceny, "
     "rok, percentá a „rovnako posúvať %“). Výsledky sa neukladajú, pri otvorení sa vypočítajú "
     "znova.\n"
     "\n"
     "Príkazy sú v ponuke tlačidla „Súbor“ v hornom riadku hlavného okna (F10 alebo Alt+S, aj "
     "pravým tlačidlom myši na voľnom mieste okna): „Nový“ (Ctrl+N) vráti všetko na začiatok "
     "programu, „Otvoriť…“ (Ctrl+O), „Uložiť“ (Ctrl+S), „Uložiť ako…“ (Ctrl+Shift+S) a päť "
     "naposledy použitých súborov. Súbory majú príponu .zev.\n"
     "\n"
     "Otvorený súbor vráti polia, obdobia a nastavenia okien tak, ako ste ich uložili, a každé "
     "okno ukáže to isté ako pri uložení. Názov súboru je v titulku hlavného okna; znak „ *“ za "
     "ním znamená neuložené zmeny. Pred zatvorením programu, otvorením iného súboru alebo "
     "príkazom „Nový“ sa program opýta „Uložiť zmeny?“, ak sa zadané údaje líšia od súboru "
     "(bez súboru od začiatku programu); prepočítanie ani otvorenie okna nie je zmena.\n"
     "\n"
     "Súbor, ktorý nie je platným scenárom (iný formát alebo novšia verzia, chýbajúci údaj, "
     "text poľa, ktorý nie je číslom s desatinnou čiarkou, percentá mimo 0 až 100 a pod.), "
     "program odmietne so správou, prečo, a nič nezmení. Uložený súbor sa najprv zapíše "
     "vedľa pôvodného a až potom ho nahradí, takže neúspešné uloženie pôvodný súbor zachová."},
    {"Porovnanie podľa príjmu", 284, 304, 190,
     "Tlačidlo „Podľa príjmu“ prepočíta výsledky a otvorí okno „Porovnanie podľa príjmu“. "
     "Okno vypočíta celé porovnanie pre asi 200 mesačných príjmov v poli, ktoré určuje druhé "
     "(pole 6, hrubá mzda zamestnanca, alebo pole 7, príjem SZČO / s.r.o.), predvolene od "
     "štvrtiny do štvornásobku zadaného príjmu, a nakreslí celoživotné príjmy („spolu“) "
     "zamestnanca (modrá), živnostníka (zelená) a s.r.o. (červená) s cenami, rokom a "
     "percentami okna „Čísla“. Prepínače „všetko spotrebuje“ a „časť odkladá“ vyberajú jeho "
     "rámček.\n"
     "\n"
     "Ako ho čítať: nájdite svoj príjem na vodorovnej osi (čierna zvislá čiara je zadaný "
     "príjem); najvyššia čiara nad ním patrí forme, ktorá vám ponechá najviac. Bodkovaná "
     "zvislá čiara vo farbe formy, ktorá preberá vedenie, je bod zvratu: prvý celý príjem v "
     "korunách, od ktorého je najvýhodnejšia iná forma. Pás pod osou je zafarbený podľa "
     "najlepšej formy a riadok pod obrázkom vymenúva zmeny slovami.\n"
     "\n"
     "Iný rozsah zadáte do polí „mesačný príjem od“ a „do“ v celých korunách (40000, 40 000 "
     "alebo 40 000 Sk) a potvrdíte klávesom Enter. Chybne zadaný rozsah obrázok ponechá a "
     "riadok pod ním povie, čo je zle. Okno sa obnoví pri každom prepočítaní a pri každej "
     "zmene nastavení okna „Čísla“."},
    {"Export: tabuľky, schránka a obrázky", 506, 526, 186,
     "Okno „Tabuľky“ uloží celú tabuľku ako CSV („Uložiť ako CSV…“): UTF-8, bodkočiarky medzi "
     "bunkami a sumy v celých korunách, ako ju čítajú slovenské tabuľkové procesory. Vybrané "
     "bunky (ak nie je nič vybrané, všetky) skopíruje do schránky dvoma spôsobmi: "
     "„Kopírovať (ako zobrazené)“ (aj Ctrl+C) ako ich okno ukazuje, napríklad „190 794  Sk“, "
     "a „Kopírovať čísla pre tabuľkový procesor“ ako čísla, napríklad „190794“. Okno „Čísla“ "
     "kopíruje svoje dva rámčeky rovnako.\n"
     "\n"
     "Graf a porovnanie podľa príjmu uložia svoj obrázok ako PNG alebo SVG („Uložiť "
     "obrázok…“ v ponuke pravého tlačidla myši na obrázku); formát určí prípona súboru. "
     "Uloží sa presne to, čo okno ukazuje, v jeho veľkosti.\n"
     "\n"
     "Všetky tieto príkazy sú aj v ponuke „Súbor“. Ak okno nie je otvorené, príkaz ho najprv "
     "otvorí ako jeho tlačidlo, teda s prepočítaním; ak sa prepočítanie nepodarí, nič sa "
     "neuloží ani neskopíruje."},
};

// A bold heading and under it the framed memo of its text.
void CreateTopic(QWidget* content, const THelpTopic& topic, const std::string& headingName,
                 const std::string& memoName, tk::Label*& heading, tk::Memo*& memo)
{
    heading = new tk::Label(content, headingName);
    heading->SetBounds(8, topic.HeadingTop, 10, 13);
    heading->SetFont(tk::WindowFont("Tahoma", 8, tk::clBlack, tk::kBold));
    heading->SetAutoSize(true);
    heading->SetCaption(topic.Heading);

    memo = new tk::Memo(content, memoName);
    memo->SetBounds(24, topic.MemoTop, 545, topic.MemoHeight);
    memo->SetBorder(true);
    memo->SetColor(kHelpBackground);
    memo->SetFont(tk::WindowFont("Tahoma", 8));
    memo->SetText(KeepNumbersWhole(topic.Text));
    memo->SetAccessibleName(topic.Heading);
}

} // namespace

InformationWindow::InformationWindow(int mainWindowTop)
    : tk::Form("Vysvetlivky", tk::BorderStyle::SizeToolWindow), mainWindowTop_(mainWindowTop)
{
    SetCaption("Informácie");
    SetFont(tk::WindowFont("Tahoma", 8));

    Pages = new tk::PageControl(this, "PageControl1");
    Pages->SetBounds(-1, 0, 593, 675);
    Pages->SetFont(tk::WindowFont("Tahoma", 8, tk::clBlack, tk::kBold));
    GeneralPage = Pages->AddPage("TabSheet1", "Všeobecné");
    ExplanationsPage = Pages->AddPage("TabSheet2", "Vysvetlivky");
    HelpPage = Pages->AddPage("TabSheet3", "Pomoc");
    FilesPage = Pages->AddPage("TabSheet5", "Súbory a porovnanie");
    AboutPage = Pages->AddPage("TabSheet4", "O programe");
    RulesPage = Pages->AddPage("TabSheet5", "Pravidlá");

    CreateGeneralPage();
    CreateExplanationsPage();
    CreateHelpPage();
    CreateFilesPage();
    CreateAboutPage();
    CreateRulesPage();
    ShowRules(DefaultRuleSet());
    Pages->SetActivePageIndex(0);

    SetClientSize(590, 672);
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };
    OnResize = [this] { FormResize(); };
    Create();
    FormResize();
}

void InformationWindow::CreateGeneralPage()
{
    GeneralScroll = new tk::ScrollBox(GeneralPage, "ScrollBox3");
    GeneralScroll->SetBounds(2, 3, 579, 286);
    GeneralScroll->SetBorder(false);
    GeneralScroll->SetColor(tk::clBtnFace);
    GeneralScroll->SetFont(tk::WindowFont("Tahoma", 8));
    QWidget* content = GeneralScroll->Content();

    Disclaimer = new tk::Memo(content, "Memo2");
    // Two lines of bold text need 34 pixels; the memo ends just above the description.
    Disclaimer->SetBounds(8, 8, 561, 34);
    Disclaimer->SetBorder(false);
    Disclaimer->SetColor(tk::clBtnFace);
    Disclaimer->SetFont(tk::WindowFont("Tahoma", 8, tk::clBlack, tk::kBold));
    Disclaimer->SetText(KeepNumbersWhole(kDisclaimer));

    GeneralDescription = new tk::Memo(content, "Memo1");
    GeneralDescription->SetBounds(4, 43, 565, 239);
    GeneralDescription->SetBorder(false);
    GeneralDescription->SetColor(tk::clBtnFace);
    GeneralDescription->SetFont(tk::WindowFont("Tahoma", 8));
    GeneralDescription->SetText(KeepNumbersWhole(kGeneralDescription));
    // Screen readers call the texts by the page they are on.
    Disclaimer->SetAccessibleName("Všeobecné: upozornenie");
    GeneralDescription->SetAccessibleName("Všeobecné");
}

void InformationWindow::CreateExplanationsPage()
{
    ExplanationsScroll = new tk::ScrollBox(ExplanationsPage, "ScrollBox1");
    ExplanationsScroll->SetBounds(2, 3, 579, 638);
    ExplanationsScroll->SetBorder(false);
    ExplanationsScroll->SetColor(tk::clWhite);
    ExplanationsScroll->SetFont(tk::WindowFont("Tahoma", 8));
    QWidget* content = ExplanationsScroll->Content();

    const tk::Font numberFont = tk::WindowFont("Verdana", 8, kFieldNumber, tk::kBold);
    int labelNumber = 1;
    const auto newLabel = [&] {
        return new tk::Label(content, "Label" + std::to_string(labelNumber++));
    };
    for (int i = 0; i < kExplanationRows; ++i) {
        const TExplanation& row = kExplanations[i];
        tk::Label* number = newLabel();
        const bool pair = std::string(row.Number) == "6,7";
        number->SetBounds(pair ? 0 : 18, row.Top, pair ? 34 : 16, 13);
        number->SetFont(numberFont);
        number->SetAlignment(tk::Alignment::Right);
        number->SetCaption(row.Number);
        FieldNumbers[static_cast<std::size_t>(i)] = number;

        tk::Label* text = newLabel();
        // As wide as the scroll box leaves beside its scroll bar, so that the one-line
        // explanations stay on one line.
        text->SetBounds(40, row.Top, 520, 13);
        text->SetFont(tk::WindowFont("Tahoma", 8));
        text->SetWordWrap(true);
        text->SetAutoSize(true);
        text->SetCaption(KeepNumbersWhole(row.Text));
        FieldExplanations[static_cast<std::size_t>(i)] = text;
    }

    const auto sourceNote = [&](int left, int top, const char* caption) {
        tk::Label* note = newLabel();
        note->SetBounds(left, top, 10, 10);
        note->SetFont(tk::WindowFont("Tahoma", 7));
        note->SetAutoSize(true);
        note->SetCaption(caption);
        return note;
    };
    SourceInflation = sourceNote(381, 179, "(zdroj: www.bls.gov)");
    // Right of the second line of field 9's explanation, in line with the other notes: that
    // line runs to about x 240, so the note cannot stand further left.
    SourceWageGrowth = sourceNote(381, 211, "(zdroj: Eurostat)");
    SourceInvestments = sourceNote(381, 253, "(zdroj: London Business School)");

    // Expected real returns of a pension fund of half equities and half bonds.
    const char* periods[3] = {"2008 - 2010", "2011 - 2020", "2021 - 2050"};
    const char* returns[3] = {"2,2%", "2,5%", "3%"};
    for (int i = 0; i < 3; ++i) {
        const int left = 272 + 88 * i;
        tk::Label* heading = newLabel();
        heading->SetBounds(left, 303, 58, 13);
        heading->SetFont(tk::WindowFont("Tahoma", 8));
        heading->SetAutoSize(true);
        heading->SetCaption(periods[i]);
        ReturnPeriods[static_cast<std::size_t>(i)] = heading;

        tk::Label* value = newLabel();
        value->SetBounds(left, 321, 58, 13);
        value->SetFont(tk::WindowFont("Tahoma", 8));
        value->SetAlignment(tk::Alignment::Center);
        value->SetCaption(returns[i]);
        ReturnValues[static_cast<std::size_t>(i)] = value;
    }
    ReturnLine = tk::MakeLine(content, "Shape1", 272, 317, 233, 1);

    MinimumFormula = newLabel();
    MinimumFormula->SetBounds(112, 394, 10, 13);
    MinimumFormula->SetFont(tk::WindowFont("Tahoma", 8));
    MinimumFormula->SetAutoSize(true);
    MinimumFormula->SetCaption(
        KeepNumbersWhole(" životné minimum pre samostatne žijúcu plnoletú osobu (5130 Sk) x 19,2"));
}

void InformationWindow::CreateHelpPage()
{
    HelpScroll = new tk::ScrollBox(HelpPage, "ScrollBox4");
    HelpScroll->SetBounds(2, 3, 579, 686);
    HelpScroll->SetBorder(false);
    HelpScroll->SetColor(tk::clWhite);
    HelpScroll->SetFont(tk::WindowFont("Tahoma", 8));
    QWidget* content = HelpScroll->Content();

    for (std::size_t i = 0; i < 3; ++i)
        CreateTopic(content, kHelpTopics[i], "Label" + std::to_string(101 + i),
                    "Memo" + std::to_string(3 + i), HelpHeadings[i], HelpMemos[i]);
}

// Laid out as "Pomoc".
void InformationWindow::CreateFilesPage()
{
    FilesScroll = new tk::ScrollBox(FilesPage, "ScrollBox5");
    FilesScroll->SetBounds(2, 3, 579, 638);
    FilesScroll->SetBorder(false);
    FilesScroll->SetColor(tk::clWhite);
    FilesScroll->SetFont(tk::WindowFont("Tahoma", 8));
    QWidget* content = FilesScroll->Content();
    for (std::size_t i = 0; i < 3; ++i)
        CreateTopic(content, kFilesTopics[i], "Label" + std::to_string(111 + i),
                    "Memo" + std::to_string(6 + i), FilesHeadings[i], FilesMemos[i]);
}

void InformationWindow::CreateAboutPage()
{
    Logo = new tk::Image(AboutPage, "Image1");
    Logo->SetBounds(16, 16, 201, 101);
    DrawLogo();
    // The picture's own text.
    Logo->SetAccessibleName("ZEV kalkulačka príjmov");

    // The description is centred vertically in its place of 281 x 39 pixels.
    Description = new tk::Label(AboutPage, "Label201");
    Description->SetBounds(239, 24, 281, 39);
    Description->SetFont(tk::WindowFont("Tahoma", 8));
    Description->SetWordWrap(true);
    Description->SetAutoSize(true);
    Description->SetCaption(
        KeepNumbersWhole("Kalkulačka na výpočet a porovnanie celoživotných príjmov pri "
                         "vykonávaní tej istej práce pri rôznych právnych formách"));
    Description->SetTop(24 + (39 - Description->Height()) / 2);

    Author = new tk::Label(AboutPage, "Label202");
    Author->SetBounds(239, 71, 10, 13);
    Author->SetFont(tk::WindowFont("Tahoma", 8));
    Author->SetAutoSize(true);
    Author->SetCaption("Autor: vývojári programu ZEV");

    Rights = new tk::Label(AboutPage, "Label203");
    Rights->SetBounds(239, 90, 10, 13);
    Rights->SetFont(tk::WindowFont("Tahoma", 8));
    Rights->SetAutoSize(true);
    Rights->SetCaption("© vývojári programu ZEV");

    // The licence, as COPYING and --version state it, between the rights and the address.
    Licence = new tk::Label(AboutPage, "Label205");
    Licence->SetBounds(239, 107, 10, 13);
    Licence->SetFont(tk::WindowFont("Tahoma", 8));
    Licence->SetAutoSize(true);
    Licence->SetCaption("Slobodný softvér pod licenciou GNU GPL, verzia 3 alebo novšia");

    WebAddress = new tk::Label(AboutPage, "Label204");
    WebAddress->SetBounds(64, 123, 10, 13);
    WebAddress->SetFont(tk::WindowFont("Tahoma", 8, kWebAddress));
    WebAddress->SetAutoSize(true);
    WebAddress->SetCaption("Informácie o programe nájdete v súbore README.");
}

void InformationWindow::DrawLogo()
{
    // A white card: three rising columns, one per legal form, in the colours of the main
    // window's buttons, beside the program's name.
    tk::ImageCanvas& canvas = Logo->GetCanvas();
    canvas.SetPenColor(tk::clSilver);
    canvas.SetBrushColor(tk::clWhite);
    canvas.Rectangle(0, 0, 201, 101);

    const tk::Color columns[3] = {kResultWindowClosed, kResultWindowOpen, kButtonSelected};
    for (int i = 0; i < 3; ++i) {
        const int left = 10 + 26 * i;
        const int top = 62 - 20 * i;
        canvas.SetPenColor(columns[i]);
        canvas.SetBrushColor(columns[i]);
        canvas.Rectangle(left, top, left + 22, 88);
    }
    canvas.SetPenColor(0x404040); // RGB 64, 64, 64
    canvas.MoveTo(6, 88);
    canvas.LineTo(90, 88);

    canvas.SetBrushColor(tk::clWhite);
    canvas.SetFontName("Verdana");
    canvas.SetFontPixelSize(40);
    canvas.SetFontBold(true);
    canvas.SetFontColor(kResultWindowOpen);
    canvas.TextOut(98, 22, "ZEV");
    canvas.SetFontPixelSize(tk::PointsToPixels(8));
    canvas.SetFontBold(false);
    canvas.SetFontColor(tk::clGray);
    canvas.TextOut(100, 74, "kalkulačka príjmov");
    Logo->setAccessibleName(QStringLiteral("ZEV – kalkulačka príjmov"));
}

void InformationWindow::FormCreate()
{
    SetLeft(0);
    SetTop(mainWindowTop_ + 60);
}

void InformationWindow::FormShow()
{
    if (InformationButton != nullptr)
        MarkInformationShown(*InformationButton, true);
}

void InformationWindow::FormHide()
{
    if (InformationButton != nullptr)
        MarkInformationShown(*InformationButton, false);
}

void InformationWindow::FormResize()
{
    // All four scrolling pages get the same visible area; what does not fit is reached by
    // scrolling. The page control reaches past the client area so that its own border
    // stays out of sight.
    const int w = ClientWidth() + kFrameWidth;
    const int h = ClientHeight() + kFrameHeight;
    for (tk::ScrollBox* box : {ExplanationsScroll, GeneralScroll, HelpScroll, FilesScroll}) {
        box->SetWidth(w - 18);
        box->SetHeight(h - 56);
    }
    RulesFolderLabel->SetWidth(w - 150);
    RulesText->SetBounds(8, 38, w - 28, h - 86);
    Pages->SetWidth(w + 5);
    Pages->SetHeight(h + 5);
}

void InformationWindow::CreateRulesPage()
{
    OpenRulesFolderButton = new tk::Button(RulesPage, "ButtonPriecinok");
    OpenRulesFolderButton->SetBounds(8, 8, 118, 23);
    OpenRulesFolderButton->SetCaption("Otvoriť priečinok");
    OpenRulesFolderButton->SetFont(tk::WindowFont("Tahoma", 8));
    OpenRulesFolderButton->SetAccessibleDescription(
        "otvorí priečinok vlastných súborov pravidiel v správcovi súborov");
    OpenRulesFolderButton->OnClick = [this] { OpenRulesFolder(); };
    RulesFolderLabel = new tk::Label(RulesPage, "LabelPriecinok");
    RulesFolderLabel->SetBounds(134, 13, 430, 14);
    RulesFolderLabel->SetFont(tk::WindowFont("Tahoma", 8));
    RulesFolderLabel->SetCaption("Vlastné súbory pravidiel (*.json): " + UserRulesFolder());
    OpenFolder = [](const std::string& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
    };

    RulesText = new tk::Memo(RulesPage, "MemoPravidla");
    RulesText->SetBorder(false);
    RulesText->SetColor(tk::clBtnFace);
    RulesText->SetFont(tk::WindowFont("Tahoma", 8));
    RulesText->SetVerticalScrollBar(true);
    RulesText->SetAccessibleName("Pravidlá");
}

void InformationWindow::OpenRulesFolder()
{
    const std::string folder = UserRulesFolder();
    if (folder.empty() || !QDir().mkpath(QString::fromStdString(folder)))
        throw Failure("Priečinok vlastných súborov pravidiel " + folder + " sa nedá vytvoriť.");
    if (OpenFolder)
        OpenFolder(folder);
}

void InformationWindow::SetRefusedRuleFiles(std::vector<std::string> messages)
{
    refusedRuleFiles_ = std::move(messages);
}

void InformationWindow::ShowRules(const TRuleSet& rules)
{
    std::string text = RulesDescription(rules);
    if (!refusedRuleFiles_.empty()) {
        text += "\n\nODMIETNUTÉ SÚBORY PRAVIDIEL\n\nTieto vlastné súbory pravidiel program "
                "nepoužíva:\n";
        for (const std::string& message : refusedRuleFiles_)
            text += "- " + message + "\n";
    }
    RulesText->SetText(KeepNumbersWhole(text));
    ShowTextsOfRules(rules);

    // Field 15 under a set whose income tax has bands only shows their rates; field 16
    // under a set with the pension by wage points the replacement rate of its formula.
    for (std::size_t i = 0; i < FieldExplanations.size(); ++i) {
        if (FieldExplanations[i] == nullptr)
            continue;
        const std::string number = kExplanations[i].Number;
        std::string explanation = kExplanations[i].Text;
        if (number == "15" && !IncomeTaxRatesText(rules).empty())
            explanation =
                "Sadzby dane z príjmu podľa pravidiel, pásma sú na stránke „Pravidlá“; nedá sa "
                "meniť";
        else if (number == "16" && rules.Pension)
            explanation =
                "Miera náhrady, ktorú dáva dôchodkový vzorec pravidiel pri priemernej mzde "
                "počas tej istej kariéry (prvý dôchodok / mzda posledného roka práce); pole ju "
                "iba ukazuje";
        else if (number != "15" && number != "16")
            continue;
        FieldExplanations[i]->SetCaption(KeepNumbersWhole(explanation));
    }
}

std::string WithCurrency(const std::string& text, const std::string& currency)
{
    // " Sk" as a word of its own: followed by the end, a blank or a punctuation mark.
    const std::string sk = " Sk";
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(sk); at != std::string::npos; at = text.find(sk, at + 1)) {
        const std::size_t end = at + sk.size();
        const bool word = end == text.size() || text[end] == ' ' || text[end] == ',' ||
                          text[end] == '.' || text[end] == ')' || text[end] == '\n';
        if (!word)
            continue;
        result.append(text, from, at - from);
        result += " " + currency;
        from = end;
    }
    result.append(text, from, std::string::npos);
    return result;
}

namespace {

// A rate as a percentage with at most two decimals and a decimal comma: 0.134 "13,4 %".
std::string Percent(double rate)
{
    const double hundredths = std::round(rate * 10000.0);
    std::string text = IntegerToText(static_cast<std::int64_t>(hundredths / 100.0));
    const auto rest = static_cast<std::int64_t>(std::fabs(std::fmod(hundredths, 100.0)));
    if (rest != 0) {
        text += ',' + std::string(rest < 10 ? "0" : "") + std::to_string(rest);
        if (text.back() == '0')
            text.pop_back();
    }
    return text + " %";
}

// A multiple with at most three decimals and a decimal comma: 1.486 "1,486", 11 "11".
std::string Multiple(double value)
{
    std::string text = std::to_string(std::round(value * 1000.0) / 1000.0);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    for (char& ch : text)
        if (ch == '.')
            ch = ',';
    return text;
}

std::string Amount(double amount, const TRuleSet& rules)
{
    return MoneyInText(amount, rules.Currency);
}

std::string WageAmountText(const TWageAmount& amount, const TRuleSet& rules)
{
    switch (amount.Basis) {
    case TWageBasis::Amount:
        return Amount(amount.Value, rules);
    case TWageBasis::AverageWage:
        return Multiple(amount.Value) + " × priemerná mzda roka";
    case TWageBasis::LaggedWage:
        return Multiple(amount.Value) + " × priemerná mzda spred dvoch rokov";
    }
    return {};
}

const char* ContributionName(TContribution contribution)
{
    switch (contribution) {
    case TContribution::Health:
        return "zdravotné poistenie";
    case TContribution::Sickness:
        return "nemocenské poistenie";
    case TContribution::OldAge:
        return "starobné poistenie";
    case TContribution::Disability:
        return "invalidné poistenie";
    case TContribution::Accident:
        return "úrazové poistenie";
    case TContribution::Unemployment:
        return "poistenie v nezamestnanosti";
    case TContribution::ShortTimeWork:
        return "podpora pri skrátenej práci";
    case TContribution::Guarantee:
        return "garančné poistenie";
    case TContribution::ReserveFund:
        return "rezervný fond solidarity";
    }
    return "";
}

void DescribeContributions(std::string& text, const TRuleSet& rules, TPayer payer,
                           const char* title)
{
    const std::vector<TContributionRule> items = rules.RulesOf(payer);
    if (items.empty())
        return;
    double total = 0;
    for (const TContributionRule& item : items)
        total += item.Rate;
    text += std::string("- ") + title + " (spolu " + Percent(total) + "):\n";
    for (const TContributionRule& item : items) {
        text +=
            std::string("    ") + ContributionName(item.Contribution) + " " + Percent(item.Rate);
        text += item.Cap ? ", strop základu " + WageAmountText(*item.Cap, rules) : ", bez stropu";
        if (payer == TPayer::SoleTrader) {
            if (item.BaseDivisor != 1.0)
                text += ", základ = (príjem - výdavky) / " + Multiple(item.BaseDivisor);
            if (item.MinimumBase.Value > 0)
                text += ", najmenší základ " + WageAmountText(item.MinimumBase, rules);
        }
        text += "\n";
    }
}

// The sole trader's and the company's limits and minimum tax are fixed amounts of the law,
// not shares of a wage: they stay the same in every year while the incomes grow, so that an
// income that passes one of them makes a form's line drop in a later year. Empty for a set
// without such amounts.
std::string FixedAmountsNote(const TRuleSet& rules)
{
    std::vector<std::string> amounts;
    const auto add = [&](double amount) {
        const std::string text = Amount(amount, rules);
        if (std::find(amounts.begin(), amounts.end(), text) == amounts.end())
            amounts.push_back(text);
    };
    if (rules.FlatRateExpensesCap)
        add(*rules.FlatRateExpensesCap);
    if (rules.SoleTraderReducedTax)
        add(rules.SoleTraderReducedTax->RevenueUpTo);
    for (const TTaxBand& band : rules.CorporateTaxBands)
        if (band.UpTo)
            add(*band.UpTo);
    if (amounts.empty() && rules.MinimumTaxBands.empty())
        return {};
    std::string list;
    for (const std::string& amount : amounts)
        list += (list.empty() ? "" : ", ") + amount;
    std::string text = "\nHranice ";
    if (!list.empty())
        text += list + " ";
    if (!rules.MinimumTaxBands.empty())
        text += list.empty() ? "daňovej licencie a jej sumy " : "a sumy daňovej licencie ";
    text += "sú pevné sumy zákona: v modeli zostávajú v každom roku rovnaké, kým príjmy rastú "
            "so mzdami (pole 9). Keď príjem niektorú hranicu prekročí, platí vyššia daň alebo "
            "sa uzná menej výdavkov, a preto čiara formy v grafe v niektorom neskoršom roku "
            "klesne.\n";
    return text;
}

std::string DayText(const std::string& isoDate)
{
    // YYYY-MM-DD as the Slovak day "D. M. YYYY".
    if (isoDate.size() != 10)
        return isoDate;
    const int day = std::stoi(isoDate.substr(8, 2));
    const int month = std::stoi(isoDate.substr(5, 2));
    return std::to_string(day) + ". " + std::to_string(month) + ". " + isoDate.substr(0, 4);
}

} // namespace

std::string RulesDescription(const TRuleSet& rules)
{
    std::string text;
    text += rules.Name + " (" + rules.Id + "): zákony roku " + std::to_string(rules.Year) +
            " v znení platnom k " + DayText(rules.LawDate) + ". Sumy sú v mene " + rules.Currency +
            ".\n\n";
    text += "Všetky čísla sú odhady modelu, nie daňové poradenstvo.\n\n";

    // The fields the set gives defaults for (field 7 follows field 6).
    std::string fields;
    for (const auto& entry : rules.FieldDefaults)
        if (entry.first != 7)
            fields += (fields.empty() ? "" : ", ") + std::to_string(entry.first);
    text += "Pravidlá si vyberiete v hlavnom okne v poli „pravidlá“ nad „Prepočítať“; "
            "program si ich zapamätá a pri ďalšom spustení sa otvorí v nich. Predvolené "
            "hodnoty polí " +
            fields +
            " dávajú pravidlá: pri výbere iných pravidiel dostane ich predvolenú hodnotu každé z "
            "týchto polí, ktoré ešte má predvolenú hodnotu doterajších pravidiel. Pole s inou "
            "hodnotou si ju ponechá a je písané kurzívou, kým sa jeho hodnota líši od "
            "predvolenej hodnoty zvolených pravidiel.\n\n";

    text += "ČO PRAVIDLÁ MODELUJÚ\n\n";
    text += "Odvody (sadzba zo základu, strop vymeriavacieho základu):\n";
    DescribeContributions(text, rules, TPayer::Employer, "zamestnávateľ");
    DescribeContributions(text, rules, TPayer::Employee, "zamestnanec");
    DescribeContributions(text, rules, TPayer::SoleTrader, "živnostník");
    text += "- majiteľ s.r.o. je zamestnancom svojej spoločnosti: zo svojej mzdy (pole 19) platí "
            "odvody zamestnávateľa aj zamestnanca.\n";
    if (rules.MinimumHealthPremium)
        text += "- zdravotný odvod zamestnanca (aj majiteľa s.r.o. zo mzdy) je najmenej (jeho "
                "sadzba + sadzba zamestnávateľa) × životné minimum mínus podiel "
                "zamestnávateľa.\n";
    if (rules.OwnerHealthWithoutSalary)
        text += "- majiteľ s.r.o. bez mzdy (pole 19 je 0) je samoplatiteľ zdravotného poistenia: "
                "platí " +
                Percent(rules.OwnerHealthWithoutSalary->Rate) + " z minimálneho základu " +
                WageAmountText(rules.OwnerHealthWithoutSalary->MinimumBase, rules) +
                "; sociálne poistenie neplatí, a preto mu za roky bez mzdy nevzniká dôchodok z "
                "1. piliera.\n";
    else
        text += "- majiteľ s.r.o. bez mzdy (pole 19 je 0) neplatí odvody ani zdravotné poistenie "
                "a za roky bez mzdy mu nevzniká dôchodok z 1. piliera.\n";

    const auto subsistence = [](double multiple) {
        return Multiple(multiple) + " životného minima ročne";
    };
    text += "\nDaň z príjmu fyzickej osoby: ";
    for (std::size_t i = 0; i < rules.IncomeTaxBands.size(); ++i) {
        const TTaxBand& band = rules.IncomeTaxBands[i];
        text += (i > 0 ? ", " : "") + Percent(band.Rate);
        if (band.UpTo)
            text += " do " + subsistence(*band.UpTo);
        else if (i > 0)
            text += " nad tým";
    }
    text += ".\n";
    text += "Nezdaniteľná časť základu dane je pole 14, t. j. " +
            Multiple(rules.SubsistenceMultiple) + " životného minima ročne";
    if (rules.NonTaxableTaper)
        text += "; pri základe nad " + subsistence(rules.NonTaxableTaper->FullUpTo) + " klesá na " +
                Multiple(rules.NonTaxableTaper->Constant) + " × životné minimum - základ / " +
                Multiple(rules.NonTaxableTaper->Divisor) + " (najmenej 0)";
    text += ".\n";

    text += "\nŽivnostník: výdavky evidované v účtovníctve (pole 18) sa uznajú ";
    text += rules.FlatRateExpensesCap
                ? "najviac do " + Amount(*rules.FlatRateExpensesCap, rules) + " ročne"
                : "v plnej výške";
    text += ".";
    if (rules.SoleTraderReducedTax)
        text += " Znížená sadzba dane " + Percent(rules.SoleTraderReducedTax->Rate) +
                " platí, kým jeho príjem je najviac " +
                Amount(rules.SoleTraderReducedTax->RevenueUpTo, rules) + " ročne.";
    text += "\n";

    text += "\nDaň s.r.o.: ";
    for (std::size_t i = 0; i < rules.CorporateTaxBands.size(); ++i) {
        const TTaxBand& band = rules.CorporateTaxBands[i];
        text += (i > 0 ? ", " : "") + Percent(band.Rate);
        if (band.UpTo)
            text += " pri výnosoch do " + Amount(*band.UpTo, rules) + " ročne";
        else if (i > 0)
            text += " nad tým";
    }
    text += " (sadzba pásma výnosov platí na celý základ dane).";
    text += rules.CompanyRevenue == TCompanyRevenue::LabourCostOfWage
                ? " Výnosy s.r.o. sú cena práce hrubej mzdy zamestnanca, teda príjem živnostníka."
                : " Výnosy s.r.o. sú násobok (pole 6 / pole 13) ceny práce priemernej mzdy.";
    if (!rules.MinimumTaxBands.empty()) {
        text += " Daňová licencia (minimálna daň): ";
        for (std::size_t i = 0; i < rules.MinimumTaxBands.size(); ++i) {
            const TMinimumTaxBand& band = rules.MinimumTaxBands[i];
            text += (i > 0 ? ", " : "") + Amount(band.Amount, rules);
            if (band.UpTo)
                text += " pri výnosoch do " + Amount(*band.UpTo, rules);
            else if (i > 0)
                text += " nad tým";
        }
        text += ".";
    }
    text += "\nDaň z dividend: " + Percent(rules.DividendTaxRate) +
            " z dividendy, ktorá je základ dane s.r.o. mínus daň s.r.o. (výdavky evidované v "
            "účtovníctve, pole 21, ju znižujú).\n";
    text += FixedAmountsNote(rules);
    text += "\n2. pilier: " + Multiple(rules.SecondPillarFundRate * 100.0) + " z " +
            Multiple(rules.SecondPillarOldAgeRate * 100.0) + " percent starobného poistenia (" +
            Percent(rules.SecondPillarShare()) + " odvodu) ide na osobný dôchodkový účet.\n";

    if (rules.Pension) {
        const TPensionRules& pension = *rules.Pension;
        text += "\nDôchodok z 1. piliera počíta každej forme z jej vlastných osobných mzdových "
                "bodov: bod roka je vymeriavací základ starobného poistenia (mzda zamestnanca do "
                "stropu, vymeriavací základ živnostníka, mzda majiteľa s.r.o.) / priemerná mzda "
                "roka, najviac " +
                Multiple(pension.PointCap) +
                "; odpracované roky (pole 5) sa počítajú s bodom zamestnanca prvého roka. "
                "Priemerný bod pod 1 sa zvýši o " +
                Percent(pension.BelowOneAdds) + " rozdielu do 1, nad " +
                Multiple(pension.ReducedFrom) + " sa počíta " + Percent(pension.ReducedShare) +
                " časti nad touto hranicou. Dôchodok = upravený priemerný bod × roky poistenia × "
                "aktuálna dôchodková hodnota (" +
                RealToText(pension.CurrentValue) + " v prvom roku, každý rok rastie o " +
                Percent(pension.ValueWageShare) + " rastu miezd), ak je rokov poistenia aspoň " +
                Multiple(pension.MinimumInsuredYears) + ". Sporiteľovi 2. piliera sa krátí o " +
                Multiple(rules.SecondPillarFundRate * 100) + " / " +
                Multiple(pension.SecondPillarCutBase * 100) +
                " dôchodku za roky sporenia. Dôchodky sa každý rok (aj v roku priznania) zvyšujú o "
                "infláciu (pole 8). Po " +
                std::to_string(pension.QualifyingYears) + " rokoch s bodom aspoň " +
                Multiple(pension.QualifyingPoint) +
                " je dôchodok (1. a 2. pilier spolu) aspoň minimálny dôchodok: " +
                Multiple(pension.MinimumMultiple * 100) + " % životného minima";
        for (const TMinimumPensionStep& step : pension.MinimumSteps)
            text += ", od " + std::to_string(step.FromYear) + ". roka +" +
                    Multiple(step.PerYear * 100) + " percentuálneho bodu za rok";
        text += ". Životné minimum a s ním nezdaniteľná časť a hranice pásiem dane rastú s "
                "infláciou. Majiteľ s.r.o. bez mzdy nemá za tie roky body ani roky poistenia. "
                "Každá forma má vlastný účet 2. piliera zo svojho vymeriavacieho základu.\n";
    }

    text += "\nČO PRAVIDLÁ NEZAHŔŇAJÚ\n\n"
            "- daňový bonus na dieťa;\n"
            "- osobitný vymeriavací základ živnostníkov s nízkym príjmom (mikroodvody) od roku "
            "2026 a oslobodenie začínajúcich živnostníkov od sociálneho poistenia;\n"
            "- transakčnú daň;\n"
            "- odpočítateľnú položku zdravotného poistenia pri nízkych mzdách;\n"
            "- náhradu príjmu pri dočasnej pracovnej neschopnosti, ktorú platí zamestnávateľ;\n";
    text += rules.Pension
                ? "- zaokrúhľovanie dôchodku na 10 centov, 13. dôchodok (rovnaký pre každú formu), "
                  "dôchodkový vek podľa roku narodenia, predčasný dôchodok, obdobia starostlivosti "
                  "o dieťa a spôsoby výplaty z 2. piliera (model ho vypláca rovnomerne počas "
                  "rokov poberania dôchodku);\n"
                : "- podrobnosti dôchodkového vzorca: dôchodok počíta model z miery náhrady príjmu "
                  "(pole 16);\n";
    text += "- zaokrúhľovanie odvodov a daní na centy, preto sa sumy od výplatnej pásky líšia o "
            "niekoľko centov.\n";

    text += "\nDÁTUM A ZDROJE\n\nZákony v znení platnom k " + DayText(rules.LawDate) + ".\n";
    for (const TRuleSource& source : rules.Sources)
        text += "- " + SourceText(source) + "\n";
    text += "\nVšetky čísla sú odhady modelu, nie daňové poradenstvo.";
    return text;
}

void InformationWindow::ShowTextsOfRules(const TRuleSet& rules)
{
    HelpMemos[0]->SetText(KeepNumbersWhole(InTermsOfRules(kHelpTopics[0].Text, rules)));
    for (std::size_t i = 0; i < FilesMemos.size(); ++i)
        FilesMemos[i]->SetText(KeepNumbersWhole(InTermsOfRules(kFilesTopics[i].Text, rules)));

    // Field 14: the set's subsistence minimum (the default of field 14 over the set's
    // multiple) times the multiple; under another set than the first with the product.
    const std::string* allowance = nullptr;
    for (const auto& [number, text] : rules.FieldDefaults)
        if (number == 14)
            allowance = &text;
    std::string formula = " životné minimum pre samostatne žijúcu plnoletú osobu";
    if (allowance != nullptr && rules.SubsistenceMultiple > 0) {
        const double total = TextToReal(*allowance);
        const double minimum = total / rules.SubsistenceMultiple;
        const bool whole = rules.CurrencyDecimals == 0;
        formula += " (" +
                   (whole ? std::to_string(RoundToInt64(minimum)) + " " + rules.Currency
                          : MoneyInText(minimum, rules.Currency, rules.CurrencyDecimals)) +
                   ") x " + Multiple(rules.SubsistenceMultiple);
        if (!whole)
            formula += " = " + MoneyInText(total, rules.Currency, rules.CurrencyDecimals);
    }
    MinimumFormula->SetCaption(KeepNumbersWhole(formula));

    // Fields 22 and 23: the old-age insurance and the second pillar's part of it.
    const double oldAge = rules.SecondPillarOldAgeRate * 100.0;
    const double fund = rules.SecondPillarFundRate * 100.0;
    // Field 11: the expected returns by period were estimated in 2008 for the years from
    // 2008 on; a later set's law does not carry them.
    const bool returnsOf2008 = rules.Year <= 2010;
    for (std::size_t i = 0; i < FieldExplanations.size(); ++i) {
        const std::string number = kExplanations[i].Number;
        std::string text;
        if (number == "22")
            text = Multiple(oldAge) + "% z vymeriavacieho základu sa odvádza osoba do Sociálnej "
                                      "poisťovne";
        else if (number == "23")
            text = Multiple(oldAge - fund) +
                   "% z vymeriavacieho základu sa odvádza do Sociálnej poisťovne, " +
                   Multiple(fund) + "% do DSS";
        else if (number == "11" && !returnsOf2008)
            text = "Medziročný nominálny výnos dôchodkových fondov v dôchodkových správcovských "
                   "spoločnostiach (DSS)";
        else if (number == "11")
            text = kExplanations[i].Text;
        else
            continue;
        FieldExplanations[i]->SetCaption(KeepNumbersWhole(text));
    }
    for (tk::Label* label : ReturnPeriods)
        label->SetVisible(returnsOf2008);
    for (tk::Label* label : ReturnValues)
        label->SetVisible(returnsOf2008);
    ReturnLine->SetVisible(returnsOf2008);
}

std::string InTermsOfRules(const std::string& text, const TRuleSet& rules)
{
    std::string result = text;
    const auto replaceAll = [&result](const std::string& from, const std::string& to) {
        for (auto at = result.find(from); at != std::string::npos;
             at = result.find(from, at + to.size()))
            result.replace(at, from.size(), to);
    };
    if (rules.Year != 2008) {
        replaceAll("2009", std::to_string(rules.Year + 1));
        replaceAll("2008", std::to_string(rules.Year));
    }
    if (rules.Currency != "Sk") {
        replaceAll("40000, 40 000 alebo 40 000 Sk", "2000, 2 000 alebo 2 000 " + rules.Currency);
        replaceAll("„190 794  Sk“", "„2 385  " + rules.Currency + "“");
        replaceAll("„190794“", "„2385“");
        const std::string units = CurrencyUnitsText(rules.Currency); // "v eurách"
        replaceAll("v celých korunách", units.rfind("v mene ", 0) == 0
                                            ? "v celých jednotkách meny " + rules.Currency
                                            : "v celých " + units.substr(2));
        replaceAll("v korunách", units);
    }
    return WithCurrency(result, rules.Currency);
}

bool InformationShown(const tk::Label& button)
{
    return button.Color() == kButtonSelected;
}

void MarkInformationShown(tk::Label& button, bool shown)
{
    button.SetColor(shown ? kButtonSelected : kButtonNotSelected);
}

} // namespace zev
