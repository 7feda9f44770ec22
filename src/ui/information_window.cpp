/*
 * Builds the tool window of help texts about the calculator and rewrites those texts for whichever
 * rule set is in force. The constructor creates the six tab pages from constant tables, fills them
 * through ShowRules with the default rule set and then lays them out with FormResize. A later
 * ShowRules replaces texts in the labels and memos that already exist; nothing is created again.
 * The free functions at the end turn sentences written for 2008 and "Sk" into the year and
 * currency of a set, and their result passes through KeepNumbersWhole just before it is displayed.
 * The colour of the main window's information button doubles as the record of whether this window
 * is shown.
 */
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
#include "flow/typed_income.h"
#include "toolkit/window_parts.h"
#include "ui/main_window.h"
#include "views/rules_description.h"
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
    // In UTF-8 this is two bytes where the plain space was one, so the result can be longer than
    // the input. It is appended as a string, never as a single char.
    constexpr const char* kNoBreakSpace = "\u00A0";
    // The bounds check is part of the test, so the look-ahead below may run past the end of the
    // text: a position outside it counts as "not a digit".
    const auto isDigit = [&](std::size_t i) {
        return i < text.size() && text[i] >= '0' && text[i] <= '9';
    };
    std::string result;
    // The 16 spare bytes cover sixteen widened spaces before the string has to grow; longer texts
    // still work, at the price of a reallocation.
    result.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In "1 000 000" both spaces qualify, since each is followed by three digits and then a
        // space or the end. In "5 %" and "2008 2009" the space stays breakable: no digit follows
        // in the first, and a fourth digit follows in the second. The test reads the input and not
        // the result, so a space already replaced does not disturb the next one.
        const bool groupSpace = text[i] == ' ' && i > 0 && isDigit(i - 1) && isDigit(i + 1) &&
                                isDigit(i + 2) && isDigit(i + 3) && !isDigit(i + 4);
        if (groupSpace)
            result += kNoBreakSpace;
        else
            result += text[i];
    }
    return result;
}

// One row of the explanations page. Number is text and not an integer because one row covers two
// fields ("6,7"); it serves as the caption, as part of the widget names and as the key by which
// ShowRules and ShowTextsOfRules find the rows they rewrite. Top is in pixels within the scroll
// box.
struct TExplanation {
    const char* Number;
    int Top;
    const char* Text;
};

// The position of a row here is also its index in FieldNumbers and FieldExplanations, so rows may
// be moved only together with their Top values. The tops are fixed: a text that wraps to more
// lines needs the rows below it moved down by hand. The texts of rows 11, 15, 16, 22 and 23 are
// starting values that depend on the rule set and can be replaced later.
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

// The general description: its first paragraph, the second paragraph's sentence on the
// second pillar (by the law of the set) between its start and its rest, and the third.
const char* const kGeneralFirst =
    "Kalkulačka slúži na informatívne porovnanie celoživotných príjmov človeka, ktorý počas "
    "aktívneho života zmení právnu formu, v ktorej vykonáva svoju prácu, pričom samotná práca "
    "zostáva rovnaká. Pre každú právnu formu ukazuje, koľko by na takej zmene získal alebo "
    "stratil.\n"
    "\n"
    "Kalkulačka predpokladá, že človek bol doteraz zamestnancom a bol zapojený iba do "
    "1. piliera dôchodkového zabezpečenia";
// In 2008 the second pillar was open to everyone again.
const char* const kSecondPillarOf2008 =
    "; od tohto roku sa môže rozhodnúť vstúpiť aj do 2. piliera.";
// Under any other set: what the main window lets choose.
const char* const kSecondPillarChoice =
    "; či sa ďalej sporí aj v 2. pilieri, sa volí v hlavnom okne (polia 22 a 23).";
// Starts with a space because it is joined directly to the full stop that ends the sentence on the
// second pillar. The two variants of that sentence start with a semicolon for the same reason:
// they continue the last sentence of kGeneralFirst.
const char* const kGeneralRest =
    " Používateľ môže nastaviť ekonomické ukazovatele aj hlavné parametre "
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

// A heading with its memo, placed by fixed pixel positions within the scroll box. In both tables
// the memo starts 20 pixels below its heading, and its height has to end before the next heading:
// the first help memo covers 32 to 193 and the next heading stands at 207.
struct THelpTopic {
    const char* Heading;
    int HeadingTop;
    int MemoTop;
    int MemoHeight;
    const char* Text;
};

// The first topic is worded for the years 2008 and 2009 and for "Sk", and InTermsOfRules searches
// for exactly these strings. The other two name neither a year nor a currency, which is why
// ShowTextsOfRules leaves them alone.
constexpr THelpTopic kHelpTopics[3] = {
    {"Bežné ceny / stále ceny", 12, 32, 161,
     "Sumy v bežných cenách nezohľadňujú infláciu: každá suma je vyjadrená v peniazoch toho "
     "roku, v ktorom bola získaná. Sumy v stálych cenách prepočítavajú všetky roky na hodnotu "
     "peňazí jedného zvoleného roku.\n"
     "\n"
     "Príklad: v roku 2008 zarobíte 200 000 Sk, v roku 2009 zarobíte 220 500 Sk a inflácia je "
     "5 %. Suma 200 000 Sk z roku 2008 zodpovedá v stálych cenách roku 2009 sume 210 000 Sk "
     "(200 000 x 1,05). Suma 220 500 Sk z roku 2009 zodpovedá v stálych cenách roku 2008 sume "
     "220 500 / 1,05 = 210 000 Sk. V stálych cenách teda zarábate v roku 2009 o 5 % viac ako "
     "v roku 2008: v cenách roku 2008 je to 210 000 Sk oproti 200 000 Sk.\n"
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
    {"Export: tabuľky, schránka a obrázky", 506, 526, 212,
     "Okno „Tabuľky“ uloží celú tabuľku ako CSV („Uložiť ako CSV…“): UTF-8, bodkočiarky medzi "
     "bunkami a sumy v celých korunách, ako ju čítajú slovenské tabuľkové procesory. Vybrané "
     "bunky (ak nie je nič vybrané, všetky) skopíruje do schránky dvoma spôsobmi: "
     "„Kopírovať (ako zobrazené)“ (aj Ctrl+C) ako ich okno ukazuje, napríklad „190 794  Sk“, "
     "a „Kopírovať čísla pre tabuľkový procesor“ ako čísla, napríklad „190794“. Okno „Čísla“ "
     "kopíruje svoje dva rámčeky rovnako.\n"
     "\n"
     "Graf a obe stránky porovnania uložia svoj obrázok ako PNG alebo SVG („Uložiť "
     "obrázok…“ v ponuke pravého tlačidla myši na obrázku); formát určí prípona súboru. "
     "Uloží sa presne to, čo okno ukazuje, v jeho veľkosti; pod obrázkom porovnania sú ešte "
     "pravidlá a zadané polia. Stránky porovnania uložia aj svoju tabuľku („Uložiť tabuľku "
     "ako CSV…“).\n"
     "\n"
     "Všetky tieto príkazy sú aj v ponuke „Súbor“. Ak okno nie je otvorené, príkaz ho najprv "
     "otvorí ako jeho tlačidlo, teda s prepočítaním; ak sa prepočítanie nepodarí, nič sa "
     "neuloží ani neskopíruje."},
};

// A bold heading and under it the framed memo of its text.
void CreateTopic(QWidget* content, const THelpTopic& topic, const std::string& headingName,
                 const std::string& memoName, tk::Label*& heading, tk::Memo*& memo)
{
    // The two widgets are handed back through the reference parameters, so that the caller's
    // member arrays hold them and ShowTextsOfRules can change the memo texts later.
    heading = new tk::Label(content, headingName);
    heading->SetBounds(8, topic.HeadingTop, 10, 13);
    heading->SetFont(tk::WindowFont("Tahoma", 8, tk::clBlack, tk::kBold));
    // The width of 10 given above is only a placeholder; the label takes its size from the
    // caption.
    heading->SetAutoSize(true);
    heading->SetCaption(topic.Heading);

    memo = new tk::Memo(content, memoName);
    memo->SetBounds(24, topic.MemoTop, 545, topic.MemoHeight);
    memo->SetBorder(true);
    memo->SetColor(kHelpBackground);
    memo->SetFont(tk::WindowFont("Tahoma", 8));
    memo->SetText(KeepNumbersWhole(topic.Text));
    // The memo has no caption of its own, so a screen reader announces it by the heading that
    // stands above it.
    memo->SetAccessibleName(topic.Heading);
}

} // namespace

// The order of the steps matters. ShowRules writes to labels and memos of the general,
// explanations, help, files and rules pages, and FormResize to the scroll boxes and the rules
// page, so every Create…Page call has to come first. The order of the AddPage calls is the order
// of the tabs.
InformationWindow::InformationWindow(int mainWindowTop)
    : tk::Form("Information", tk::BorderStyle::SizeToolWindow), mainWindowTop_(mainWindowTop)
{
    SetCaption("Informácie");
    SetFont(tk::WindowFont("Tahoma", 8));

    Pages = new tk::PageControl(this, "Pages");
    Pages->SetBounds(-1, 0, 593, 675);
    Pages->SetFont(tk::WindowFont("Tahoma", 8, tk::clBlack, tk::kBold));
    GeneralPage = Pages->AddPage("GeneralPage", "Všeobecné");
    ExplanationsPage = Pages->AddPage("ExplanationsPage", "Vysvetlivky");
    HelpPage = Pages->AddPage("HelpPage", "Pomoc");
    FilesPage = Pages->AddPage("FilesPage", "Súbory a porovnanie");
    AboutPage = Pages->AddPage("AboutPage", "O programe");
    RulesPage = Pages->AddPage("RulesPage", "Pravidlá");

    CreateGeneralPage();
    CreateExplanationsPage();
    CreateHelpPage();
    CreateFilesPage();
    CreateAboutPage();
    CreateRulesPage();
    // Gives the rules page its first text, since CreateRulesPage leaves the memo empty, and brings
    // the rewritten rows into line with the default set. The window therefore has complete texts
    // even before a caller passes its own rule set.
    ShowRules(DefaultRuleSet());
    Pages->SetActivePageIndex(0);

    // The client size is set before the OnResize handler is attached, so this change does not
    // reach FormResize through it. The layout for this size is done by the explicit call at the
    // end.
    SetClientSize(590, 672);
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };
    OnResize = [this] { FormResize(); };
    Create();
    // Needed even if the window is never resized: RulesText gets its bounds nowhere else, and the
    // sizes the pages gave their scroll boxes are replaced here by ones computed from the client
    // area.
    FormResize();
}

void InformationWindow::CreateGeneralPage()
{
    GeneralScroll = new tk::ScrollBox(GeneralPage, "GeneralScroll");
    GeneralScroll->SetBounds(2, 3, 579, 286);
    GeneralScroll->SetBorder(false);
    GeneralScroll->SetColor(tk::clBtnFace);
    GeneralScroll->SetFont(tk::WindowFont("Tahoma", 8));
    // The texts are children of the scroll box's content widget and not of the box itself, so
    // their coordinates are relative to the scrolled area.
    QWidget* content = GeneralScroll->Content();

    Disclaimer = new tk::Memo(content, "Disclaimer");
    // Two lines of bold text need 34 pixels; the memo ends just above the description.
    Disclaimer->SetBounds(8, 8, 561, 34);
    Disclaimer->SetBorder(false);
    Disclaimer->SetColor(tk::clBtnFace);
    Disclaimer->SetFont(tk::WindowFont("Tahoma", 8, tk::clBlack, tk::kBold));
    Disclaimer->SetText(KeepNumbersWhole(kDisclaimer));

    GeneralDescription = new tk::Memo(content, "GeneralDescription");
    GeneralDescription->SetBounds(4, 43, 565, 239);
    GeneralDescription->SetBorder(false);
    GeneralDescription->SetColor(tk::clBtnFace);
    GeneralDescription->SetFont(tk::WindowFont("Tahoma", 8));
    // ShowRules sets this text again, from the same function, whenever the rule set changes.
    GeneralDescription->SetText(KeepNumbersWhole(GeneralDescriptionText(DefaultRuleSet())));
    // Screen readers call the texts by the page they are on.
    Disclaimer->SetAccessibleName("Všeobecné: upozornenie");
    GeneralDescription->SetAccessibleName("Všeobecné");
}

void InformationWindow::CreateExplanationsPage()
{
    ExplanationsScroll = new tk::ScrollBox(ExplanationsPage, "ExplanationsScroll");
    ExplanationsScroll->SetBounds(2, 3, 579, 638);
    ExplanationsScroll->SetBorder(false);
    ExplanationsScroll->SetColor(tk::clWhite);
    ExplanationsScroll->SetFont(tk::WindowFont("Tahoma", 8));
    QWidget* content = ExplanationsScroll->Content();

    const tk::Font numberFont = tk::WindowFont("Verdana", 8, kFieldNumber, tk::kBold);
    const auto newLabel = [&](const std::string& name) { return new tk::Label(content, name); };
    // Each row becomes two labels at the same height, the number and its text, stored under the
    // index of the row in kExplanations.
    for (int i = 0; i < kExplanationRows; ++i) {
        const TExplanation& row = kExplanations[i];
        // By the fields the row explains: "Field17Explanation", "Field6And7Explanation".
        std::string fields = row.Number;
        // Widget names cannot sensibly carry the comma, so "6,7" becomes "6And7". Rows for a
        // single field have no comma and keep their number as it is.
        if (const auto comma = fields.find(','); comma != std::string::npos)
            fields.replace(comma, 1, "And");
        tk::Label* number = newLabel("Field" + fields + "ExplanationNumber");
        const bool pair = std::string(row.Number) == "6,7";
        // Both shapes end at x 34, 0 + 34 for the pair and 18 + 16 for a single number. With right
        // alignment the numbers therefore line up along one edge, 6 pixels before the text at x
        // 40.
        number->SetBounds(pair ? 0 : 18, row.Top, pair ? 34 : 16, 13);
        number->SetFont(numberFont);
        number->SetAlignment(tk::Alignment::Right);
        number->SetCaption(row.Number);
        FieldNumbers[static_cast<std::size_t>(i)] = number;

        tk::Label* text = newLabel("Field" + fields + "Explanation");
        // As wide as the scroll box leaves beside its scroll bar, so that the one-line
        // explanations stay on one line.
        text->SetBounds(40, row.Top, 520, 13);
        text->SetFont(tk::WindowFont("Tahoma", 8));
        text->SetWordWrap(true);
        // With word wrap on, automatic sizing makes the label as tall as its wrapped lines need;
        // the 13 pixels above are just the height of one line.
        text->SetAutoSize(true);
        text->SetCaption(KeepNumbersWhole(row.Text));
        FieldExplanations[static_cast<std::size_t>(i)] = text;
    }

    // Creates one of the small source notes and returns it for the member that keeps it. The notes
    // are placed by absolute positions beside the lines of the rows they belong to, so moving rows
    // 8 to 10 in kExplanations means moving these too.
    const auto sourceNote = [&](const char* name, int left, int top, const char* caption) {
        tk::Label* note = newLabel(name);
        note->SetBounds(left, top, 10, 10);
        note->SetFont(tk::WindowFont("Tahoma", 7));
        note->SetAutoSize(true);
        note->SetCaption(caption);
        return note;
    };
    SourceInflation = sourceNote("SourceInflation", 381, 179, "(zdroj: www.bls.gov)");
    // Right of the second line of field 9's explanation, in line with the other notes: that
    // line runs to about x 240, so the note cannot stand further left.
    SourceWageGrowth = sourceNote("SourceWageGrowth", 381, 211, "(zdroj: Eurostat)");
    SourceInvestments =
        sourceNote("SourceInvestments", 381, 253, "(zdroj: London Business School)");

    // Expected real returns of a pension fund of half equities and half bonds.
    const char* periods[3] = {"2008 - 2010", "2011 - 2020", "2021 - 2050"};
    // Matched to the periods above by index: each value stands under its own period.
    const char* returns[3] = {"2,2%", "2,5%", "3%"};
    for (int i = 0; i < 3; ++i) {
        // Gives the columns at x 272, 360 and 448. Together they form the small table that fills
        // the gap between row 11 at 268 and row 12 at 337.
        const int left = 272 + 88 * i;
        tk::Label* heading = newLabel("ReturnPeriod" + std::to_string(i + 1));
        heading->SetBounds(left, 303, 58, 13);
        heading->SetFont(tk::WindowFont("Tahoma", 8));
        heading->SetAutoSize(true);
        heading->SetCaption(periods[i]);
        ReturnPeriods[static_cast<std::size_t>(i)] = heading;

        tk::Label* value = newLabel("ReturnValue" + std::to_string(i + 1));
        value->SetBounds(left, 321, 58, 13);
        value->SetFont(tk::WindowFont("Tahoma", 8));
        // The heading sizes itself to its caption, while the value keeps the full 58 pixels so
        // that it can be centred in the column.
        value->SetAlignment(tk::Alignment::Center);
        value->SetCaption(returns[i]);
        ReturnValues[static_cast<std::size_t>(i)] = value;
    }
    // Runs between the headings, which end at 316, and the values, which start at 321. Its width
    // of 233 takes it from the first column to x 505, the end of the third.
    ReturnLine = tk::MakeLine(content, "ReturnLine", 272, 317, 233, 1);

    // Continues the text of row 14 on the line below it, which is why that row ends with a colon.
    // The caption set here is provisional: ShowTextsOfRules builds it anew from the figures of the
    // rule set.
    MinimumFormula = newLabel("MinimumFormula");
    MinimumFormula->SetBounds(112, 394, 10, 13);
    MinimumFormula->SetFont(tk::WindowFont("Tahoma", 8));
    MinimumFormula->SetAutoSize(true);
    MinimumFormula->SetCaption(
        KeepNumbersWhole(" životné minimum pre samostatne žijúcu plnoletú osobu (5130 Sk) x 19,2"));
}

void InformationWindow::CreateHelpPage()
{
    HelpScroll = new tk::ScrollBox(HelpPage, "HelpScroll");
    HelpScroll->SetBounds(2, 3, 579, 686);
    HelpScroll->SetBorder(false);
    HelpScroll->SetColor(tk::clWhite);
    HelpScroll->SetFont(tk::WindowFont("Tahoma", 8));
    QWidget* content = HelpScroll->Content();

    // The array elements are passed by reference and filled by CreateTopic; HelpMemos[0] is the
    // one whose text later follows the rule set.
    for (std::size_t i = 0; i < 3; ++i)
        CreateTopic(content, kHelpTopics[i], "HelpHeading" + std::to_string(i + 1),
                    "HelpText" + std::to_string(i + 1), HelpHeadings[i], HelpMemos[i]);
}

// Laid out as "Pomoc".
void InformationWindow::CreateFilesPage()
{
    FilesScroll = new tk::ScrollBox(FilesPage, "FilesScroll");
    FilesScroll->SetBounds(2, 3, 579, 638);
    FilesScroll->SetBorder(false);
    FilesScroll->SetColor(tk::clWhite);
    FilesScroll->SetFont(tk::WindowFont("Tahoma", 8));
    QWidget* content = FilesScroll->Content();
    for (std::size_t i = 0; i < 3; ++i)
        CreateTopic(content, kFilesTopics[i], "FilesHeading" + std::to_string(i + 1),
                    "FilesText" + std::to_string(i + 1), FilesHeadings[i], FilesMemos[i]);
}

void InformationWindow::CreateAboutPage()
{
    Logo = new tk::Image(AboutPage, "Logo");
    Logo->SetBounds(16, 16, 201, 101);
    DrawLogo();
    // The picture's own text.
    Logo->SetAccessibleName("ZEV kalkulačka príjmov");

    // The description is centred vertically in its place of 281 x 39 pixels.
    Description = new tk::Label(AboutPage, "Description");
    Description->SetBounds(239, 24, 281, 39);
    Description->SetFont(tk::WindowFont("Tahoma", 8));
    Description->SetWordWrap(true);
    Description->SetAutoSize(true);
    Description->SetCaption(
        KeepNumbersWhole("Kalkulačka na výpočet a porovnanie celoživotných príjmov pri "
                         "vykonávaní tej istej práce pri rôznych právnych formách"));
    // Must come after SetCaption, because the height is known only once the label has sized itself
    // to its text. A height of 26 gives 24 + 13 / 2 = 30 in whole pixels, and a height of 39
    // leaves the label at 24.
    Description->SetTop(24 + (39 - Description->Height()) / 2);

    Author = new tk::Label(AboutPage, "Author");
    Author->SetBounds(239, 71, 10, 13);
    Author->SetFont(tk::WindowFont("Tahoma", 8));
    Author->SetAutoSize(true);
    Author->SetCaption("Autor: vývojári programu ZEV");

    Rights = new tk::Label(AboutPage, "Rights");
    Rights->SetBounds(239, 90, 10, 13);
    Rights->SetFont(tk::WindowFont("Tahoma", 8));
    Rights->SetAutoSize(true);
    Rights->SetCaption("© vývojári programu ZEV");

    // The licence, as COPYING and --version state it, between the rights and the address.
    Licence = new tk::Label(AboutPage, "Licence");
    Licence->SetBounds(239, 107, 10, 13);
    Licence->SetFont(tk::WindowFont("Tahoma", 8));
    Licence->SetAutoSize(true);
    Licence->SetCaption("Slobodný softvér pod licenciou GNU GPL, verzia 3 alebo novšia");

    WebAddress = new tk::Label(AboutPage, "WebAddress");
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
    // Fills the whole 201 x 101 picture, so it has to be drawn before everything else.
    canvas.Rectangle(0, 0, 201, 101);

    const tk::Color columns[3] = {kResultWindowClosed, kResultWindowOpen, kButtonSelected};
    for (int i = 0; i < 3; ++i) {
        // The columns start at x 10, 36 and 62, each 22 wide with a gap of 4. Their tops are at
        // 62, 42 and 22 while the bottom stays at 88, so each is 20 pixels taller than the one
        // before.
        const int left = 10 + 26 * i;
        const int top = 62 - 20 * i;
        // Pen and brush take the same colour so that the outline does not show against the
        // filling.
        canvas.SetPenColor(columns[i]);
        canvas.SetBrushColor(columns[i]);
        canvas.Rectangle(left, top, left + 22, 88);
    }
    canvas.SetPenColor(0x404040); // RGB 64, 64, 64
    canvas.MoveTo(6, 88);
    canvas.LineTo(90, 88);

    // Without this the brush would still hold the colour of the last column when the texts are
    // drawn.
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
    // Places the window at the left edge of the screen and 60 pixels below the top of the main
    // window as passed to the constructor: a main window at 100 gives 160. A main window that
    // moves later is not followed.
    SetLeft(0);
    SetTop(mainWindowTop_ + 60);
}

void InformationWindow::FormShow()
{
    // The button is optional. Without one the window works the same and simply records its state
    // nowhere.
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
    // With the starting client area of 590 x 672, w is 597 and h is 694. The scroll boxes then
    // come out at 579 x 638 and the page control at 602 x 699, larger than the client area on
    // purpose.
    const int h = ClientHeight() + kFrameHeight;
    for (tk::ScrollBox* box : {ExplanationsScroll, GeneralScroll, HelpScroll, FilesScroll}) {
        box->SetWidth(w - 18);
        box->SetHeight(h - 56);
    }
    // The label starts at x 134, so a width of w - 150 ends it 16 pixels short of w. The memo
    // below ends 20 short of w and takes the height left under the button row.
    RulesFolderLabel->SetWidth(w - 150);
    RulesText->SetBounds(8, 38, w - 28, h - 86);
    Pages->SetWidth(w + 5);
    Pages->SetHeight(h + 5);
}

void InformationWindow::CreateRulesPage()
{
    // This page has no scroll box: the button and the folder label stay in place while the memo
    // scrolls by its own bar. FormResize accordingly treats it apart from the other pages.
    OpenRulesFolderButton = new tk::Button(RulesPage, "OpenRulesFolderButton");
    OpenRulesFolderButton->SetBounds(8, 8, 118, 23);
    OpenRulesFolderButton->SetCaption("Otvoriť priečinok");
    OpenRulesFolderButton->SetFont(tk::WindowFont("Tahoma", 8));
    OpenRulesFolderButton->SetAccessibleDescription(
        "otvorí priečinok vlastných súborov pravidiel v správcovi súborov");
    OpenRulesFolderButton->OnClick = [this] { OpenRulesFolder(); };
    RulesFolderLabel = new tk::Label(RulesPage, "RulesFolderLabel");
    RulesFolderLabel->SetBounds(134, 13, 430, 14);
    RulesFolderLabel->SetFont(tk::WindowFont("Tahoma", 8));
    // The path is read once, when the page is created; OpenRulesFolder asks for it again at each
    // click.
    RulesFolderLabel->SetCaption("Vlastné súbory pravidiel (*.json): " + UserRulesFolder());
    // Opening the folder goes through a replaceable function, with the desktop's file manager as
    // the default. OpenRulesFolder skips the step when the function is empty.
    OpenFolder = [](const std::string& folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
    };

    RulesText = new tk::Memo(RulesPage, "RulesText");
    RulesText->SetBorder(false);
    RulesText->SetColor(tk::clBtnFace);
    RulesText->SetFont(tk::WindowFont("Tahoma", 8));
    RulesText->SetVerticalScrollBar(true);
    RulesText->SetAccessibleName("Pravidlá");
}

void InformationWindow::OpenRulesFolder()
{
    const std::string folder = UserRulesFolder();
    // mkpath creates missing parent folders too and also succeeds when the folder already exists,
    // so a repeated click is no error. An empty path counts as a failure and is caught before
    // mkpath is asked.
    if (folder.empty() || !QDir().mkpath(QString::fromStdString(folder)))
        throw Failure("Priečinok vlastných súborov pravidiel " + folder + " sa nedá vytvoriť.");
    if (OpenFolder)
        OpenFolder(folder);
}

void InformationWindow::SetRefusedRuleFiles(std::vector<std::string> messages)
{
    // Stores the messages without touching the page. They appear with the next ShowRules, so call
    // this before it.
    refusedRuleFiles_ = std::move(messages);
}

// Brings every text that depends on the rule set up to date. The rules page comes first, then
// ShowTextsOfRules, and last rows 15 and 16, which that method does not handle.
void InformationWindow::ShowRules(const TRuleSet& rules)
{
    std::string text = RulesDescription(rules);
    // The refused files go below the description of the rules in use, one line each. With no
    // messages the section, heading included, is left out.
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
        // Copied into a std::string so that == compares the characters; on the const char* of the
        // table it would compare addresses.
        const std::string number = kExplanations[i].Number;
        // Starting from the table's text lets a row return to its usual wording when a set with
        // tax bands or a pension formula is followed by one without. Rows 15 and 16 get past the
        // chain below even when neither special case applies, and are then written with this text.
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

// Replaces the currency mark "Sk" in a text and copies the rest unchanged. In "5130 Sk x 19,2"
// with EUR the match is at 4: "5130" is copied, " EUR" added, and copying resumes at the space
// before the x. The mark before a closing Slovak quotation mark does not count as a word here, so
// InTermsOfRules replaces that one itself.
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
        // A rejected match needs no copying of its own. Since from stays where it was, the
        // characters are carried over with the next piece or by the final append.
        if (!word)
            continue;
        result.append(text, from, at - from);
        result += " " + currency;
        from = end;
    }
    // Copies what follows the last replacement, or the whole text if there was none.
    result.append(text, from, std::string::npos);
    return result;
}

std::string GeneralDescriptionText(const TRuleSet& rules)
{
    // Three cases: 2008 has a sentence of its own, other years refer to the choice in the main
    // window, and from 2025 on the rules for joining and the shares are added to that. The rates
    // are fractions and are shown as percentages, so a fund rate of 0.04 is passed on as 4.
    std::string pillar = kSecondPillarChoice;
    if (rules.Year == 2008) {
        pillar = kSecondPillarOf2008;
    } else if (rules.Year >= 2025) {
        // Who may join the second pillar from 2025 on, and its share of the old-age
        // insurance by the set.
        pillar += " Do 2. piliera môže vstúpiť dobrovoľne, kým nemá 40 rokov; kto bol prvýkrát "
                  "poistený po 1. máji 2023 a nemá 40 rokov, vstupuje doň automaticky a do "
                  "dvoch rokov z neho môže vystúpiť. Z " +
                  Multiple(rules.SecondPillarOldAgeRate * 100.0) +
                  " % starobného poistenia ide do 2. piliera " +
                  Multiple(rules.SecondPillarFundRate * 100.0) + " %.";
    }
    return kGeneralFirst + pillar + kGeneralRest;
}

// Rewrites the texts that mention years, money or second pillar rates. It needs the general,
// explanations, help and files pages to exist. Each text is built from its constant and not from
// what is displayed, so switching sets back and forth does not pile up replacements.
void InformationWindow::ShowTextsOfRules(const TRuleSet& rules)
{
    GeneralDescription->SetText(KeepNumbersWhole(GeneralDescriptionText(rules)));
    // InTermsOfRules has to run before KeepNumbersWhole. It searches for numbers such as "40 000"
    // with ordinary spaces and would no longer find them once the spaces are no-break ones.
    HelpMemos[0]->SetText(KeepNumbersWhole(InTermsOfRules(kHelpTopics[0].Text, rules)));
    for (std::size_t i = 0; i < FilesMemos.size(); ++i)
        FilesMemos[i]->SetText(KeepNumbersWhole(InTermsOfRules(kFilesTopics[i].Text, rules)));

    // Field 14: the set's subsistence minimum (the default of field 14 over the set's
    // multiple) times the multiple; under another set than the first with the product.
    const std::string* allowance = nullptr;
    // The pointer refers into rules, which outlives this call, so nothing is copied. It stays null
    // when the set has no default for field 14.
    for (const auto& [number, text] : rules.FieldDefaults)
        if (number == 14)
            allowance = &text;
    std::string formula = " životné minimum pre samostatne žijúcu plnoletú osobu";
    // Without a default, or with a multiple that is not above zero, the caption stops after the
    // words. This also keeps the division below from dividing by zero.
    if (allowance != nullptr && rules.SubsistenceMultiple > 0) {
        const double total = TextToReal(*allowance);
        // Works back from the product: a default of 98496 and a multiple of 19.2 give the 5130 of
        // the provisional caption.
        const double minimum = total / rules.SubsistenceMultiple;
        // A currency without decimals shows the rounded minimum and no product, as in "(5130 Sk) x
        // 19,2". A currency with decimals shows both the minimum and the product as amounts of
        // money.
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
    // With rates of 0.18 and 0.09 row 22 shows 18, and row 23 shows 18 - 9 = 9 for the insurance
    // company and 9 for the fund.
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
        // Reached by rows 11, 22 and 23 alone. Row 11 is written in both cases, so its longer
        // text, which leads into the table of returns, comes back when an earlier year is chosen
        // again.
        FieldExplanations[i]->SetCaption(KeepNumbersWhole(text));
    }
    // The table is hidden together with the sentence that introduces it. The rows below keep their
    // fixed positions, so its place stays empty.
    for (tk::Label* label : ReturnPeriods)
        label->SetVisible(returnsOf2008);
    for (tk::Label* label : ReturnValues)
        label->SetVisible(returnsOf2008);
    ReturnLine->SetVisible(returnsOf2008);
}

std::string InTermsOfRules(const std::string& text, const TRuleSet& rules)
{
    // Rewrites a text worded for 2008 and "Sk" in the terms of another set. For a 2008 set in "Sk"
    // it comes back unchanged. The longer phrases are matched literally, so a change of wording in
    // kHelpTopics or kFilesTopics has to be repeated here.
    std::string result = text;
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // string cannot loop forever.
    const auto replaceAll = [&result](const std::string& from, const std::string& to) {
        for (auto at = result.find(from); at != std::string::npos;
             at = result.find(from, at + to.size()))
            result.replace(at, from.size(), to);
    };
    if (rules.Year != 2008) {
        // The later year goes first. For a 2009 set "2009" becomes "2010" and then "2008" becomes
        // "2009"; in the opposite order both would end as "2010".
        replaceAll("2009", std::to_string(rules.Year + 1));
        replaceAll("2008", std::to_string(rules.Year));
    }
    if (rules.Currency != "Sk") {
        // The sample amounts are exchanged as well as the currency, and all three spellings are
        // matched as one string so that they keep showing the same number.
        replaceAll("40000, 40 000 alebo 40 000 Sk", "2000, 2 000 alebo 2 000 " + rules.Currency);
        replaceAll("„190 794  Sk“", "„2 385  " + rules.Currency + "“");
        replaceAll("„190794“", "„2385“");
        const std::string units = CurrencyUnitsText(rules.Currency); // "v eurách"
        // A phrase such as "v eurách" loses its first two bytes, "v ", to give "v celých eurách".
        // A currency described by "v mene …" cannot be joined that way and gets a wording of its
        // own.
        replaceAll("v celých korunách", units.rfind("v mene ", 0) == 0
                                            ? "v celých jednotkách meny " + rules.Currency
                                            : "v celých " + units.substr(2));
        replaceAll("v korunách", units);
    }
    // Handles the marks that are left, such as those after the amounts in the help example on
    // prices.
    return WithCurrency(result, rules.Currency);
}

bool InformationShown(const tk::Label& button)
{
    // The colour is the state itself; no separate flag is kept here. Painting the button in
    // another colour elsewhere would therefore make the window count as hidden.
    return button.Color() == kButtonSelected;
}

void MarkInformationShown(tk::Label& button, bool shown)
{
    button.SetColor(shown ? kButtonSelected : kButtonNotSelected);
}

} // namespace zev
