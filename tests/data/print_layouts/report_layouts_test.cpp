// The 16 report layouts, the installation-assessment view and the output pane's proof report
// through the print engine, with data trees written here in the record shapes the report
// fillers build (their variable tables), not through the module: every layout is accepted,
// every variable the filler writes is shown from its record, values lie inside their boxes,
// boxes do not overlap, the PDF carries the labels, and the trees' shapes make the pages they
// should (repeats, one page per line, no monthly page without its record, three or six KfW
// levels). The pictures of Kalm/Support decode at their sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "gdiplus/picture.h"
#include "gdiplus/recording_canvas.h"
#include "mfc/cstring.h"
#include "trav/dataroot.h"
#include "trav/datatree.h"
#include "trav/printengine.h"
#include "trav/printlayout.h"
#include "win/utf8.h"

#include "layout_test_support.h"

using kalm::gdi::Primitive;
using kalm::gdi::PrimitiveKind;
using kalm::trav::ElementKind;
using kalm::trav::LayoutElement;
using kalm::trav::PrintLayout;
using kalm::trav::RecordPath;

using namespace layout_test;

namespace {

// The file name is appended straight to the root, so DataRoot() has to end in a separator. Used
// for pictures as well as for the one layout kept in this folder.
std::string Support(const std::string& file) { return kalm::trav::DataRoot() + "Kalm/Support/" + file; }

// One layout lies among the support pictures, the others in the PrintLayouts folder. A new layout
// needs no entry here if it goes into that folder under its own name.
std::string LayoutPath(const std::string& name) {
  if (name == "KalmQpNachweisReport") return Support(name + ".prx");
  return kalm::trav::DataRoot() + "Kalm/User-Standards/PrintLayouts/" + name + ".prx";
}

// The record shapes of the report fillers: for each record (a path of child numbers from the
// tree; "*" a record of which the tree holds several, "#" the row records of a table) the
// variables written there.
using Shape = std::vector<std::pair<std::string, std::string>>;

// Spliced into two larger lists. The blank at the end matters: without it the last name would run
// into the next one, and Names() would return the single word "NACHWEISQP2_BMPVE" in the results
// list.
const std::string kProof =
    "HT_PRUEFUNG NACHWEISHT1_BMP NACHWEISHT2_BMP HT_PRUEFUNG2 QP_PRUEFUNG NACHWEISQP1_BMP QP_PRUEFUNG2 NACHWEISQP2_BMP ";
const std::string kErgebnisse =
    "NACHWEISVERFAHREN EPVERFAHREN GEBAEUDETYP WWBEREITUNG KUEHLGERAET NACHTABSENKUNG SONSTIGES QP QH QW QPB QHB QWB "
    "QPBV QHBV QWBV EP QPC QPCA QPCV " +
    kProof + "VE AN GES_AF A AZUVE GES_FXUA DUWB FBH HTStrich HV QS QI OPAK LUFT CWIRK";
// Expands to fourteen names: BEZ, W1 to W12 and ZEILENSUMME. The same list serves the rows of all
// three tables below.
const std::string kRow = "BEZ W{1-12} ZEILENSUMME";
// The order of entries counts here. The page count test takes the first two, "1" and "1/1", as a
// tree without record 2, so a new entry for record 1 must stay ahead of "2" and that cut must be
// widened with it.
const Shape kErgebnisseShape = {{"1", "NAME"},
                                {"1/1", kErgebnisse},
                                {"2", "NAME"},
                                {"2/1", "TABELLENUEBERSCHRIFT LINKSOBEN"},
                                {"2/1/#", kRow},
                                {"2/2", "TABELLENUEBERSCHRIFT TABELLENUEBERSCHRIFT2 LINKSOBEN"},
                                {"2/2/#", kRow},
                                {"2/3", "TABELLENUEBERSCHRIFT LINKSOBEN"},
                                {"2/3/#", kRow}};
// An empty list, as at "1/1", makes the record but writes nothing into it, and the variable test
// then expects nothing to be shown from that path. Totals sit on "1/1/1" and "2/1/1", the parents
// of their row records.
const Shape kHuelleShape = {
    {"1", "NAME"},
    {"1/1", ""},
    {"1/1/1", "VE AN"},
    {"1/1/1/#", "TYPBILD FAKTOR LAENGE BREITE HOEHE DURCHMESSER A B VAR_C VOLUMEN"},
    {"2", "NAME"},
    {"2/1", ""},
    {"2/1/1", "UMFANG BSTRICH GES_A GES_AF GES_HT GES_QS GES_AZUVE GES_WB_ZUS GES_FXUA"},
    {"2/1/1/#", "KZ FX HR NG AZ BREITE HOEHE FLAECHE ABZ IRECH UWERT FXUA GS FF FS FC ALPHA UEWERT QSI"}};
// The same head list is read from "1/2" in two shapes and from "1" in a third. A name added here
// must therefore be shown by each layout using one of those shapes.
const std::string kKopf =
    "NAME VAR_GEB_BEZ VAR_STR_HNR VARORT VAR_FLST_NR VAR_GEMARK VAR_AN T_HP Q_TW QKL_TW Q_H QKL_H QKL_HTW Q_TWE_W "
    "Q_TWE_H Q_TWP QKL_HH Q_HE_W Q_HE_H Q_HP QKL_HL Q_LE_W Q_LE_H Q_LP Q_E_W Q_E_H Q_P E_P";
const Shape kAnlageShape = {{"1", ""}, {"1/1", "NAME"}, {"1/1/#", "BESCHREIBUNG"}, {"1/2", kKopf}};
const Shape kAnlageGrafikShape = {{"1", ""}, {"1/1", "NAME BESCHREIBUNGSTEXT SYSTEMBILD ANLAGENBILD"}, {"1/2", kKopf}};
const Shape kBewertungShape = {{"1", kKopf}};
// Used under "1/#" in Cases(). PlacedByRecord() adds "#" for table cells alone, so these variables
// match only if the layout places them as cells of a table on record 1. A{1-3}_G stands for A1_G,
// A2_G and A3_G.
const std::string kHeizung =
    "NAME QGR_H VAR_AN Q_KLH Q_H VAR_HZGSTR Q_HTW Q_HL Q_CE Q_D Q_S QWE_SUM A{1-3}_G E{1-3}_G QGES_E Q{1-3}_E QGES_P "
    "PRIMFAKTOR F{1-3}_P Q{1-3}_P Q_CEHE Q_DHE Q_SHE Q{1-3}_GHE AXQ{1-3}_GHE QGES_HEE F_P_H Q_HEP Q_HE_W Q_HE_H Q_HP";
const std::string kTrinkwasser =
    "NAME VAR_AN QGR_TW Q_TW VAR_TWSTR Q_TWCE Q_TWD Q_TWS QGES_TW A{1-3}_TWG E{1-3}_TWG Q{1-3}_TWE PRIMFAKTOR "
    "F{1-3}_PI Q{1-3}_TWP Q_TWCEHE Q_TWDHE Q_TWSHE Q{1-3}_TWGHE PR{1-3}_AXQ QGES_TWHEE F_P Q_TWHEP Q_TWE_W Q_TWE_H "
    "Q_TWP Q_TWE Q_KL_TWP Q_HTWD Q_HTWS Q_HTW";
// Q1_LGE and Q2_LGE are written out while Q{1-3}_LG is a range. Widening them to a range would
// demand a Q3_LGE from the layout and fail the variable test.
const std::string kLueftung =
    "NAME VAR_AN F_GT N_A F_G VAR_LFTSTR Q{1-3}_LG Q_LD_QUELLE Q_LD Q_LCE Q_HN Q_HL E{1-3}_LG Q1_LGE Q2_LGE QGES_LGE "
    "PRIMFAKTOR F1_P F_P F2_P Q1_LP Q2_LP QGES_LP Q{1-3}_LGHE Q_LCEHE Q_LDHE Q_LHEE Q_LHEP Q_LE_W Q_LE_H Q_LP";
const Shape kKanalShape = {{"1", ""},
                           {"1/*", "LU_NAME"},
                           {"1/*/1", "LU_NAME LU_AN LU_SQ"},
                           {"1/*/1/#", "LU_TP LU_BEZ LU_U LU_L LU_TL LU_TU LU_FA LU_HP LU_Z LU_Q"}};
const Shape kErklaerungShape = {
    {"1", "ERST_NAME ERST_STR ERST_PLZ BAUH_NAME BAUH_STR BAUH_PLZ BAUVH_NAME BAUVH_STR BAUVH_PLZ"}};
const Shape kWirtschaftShape = {
    {"1", "VAR_DATUM VAR_ADDRESSE VAR_EIGENTUEMER VAR_EIGADR VAR_EIGORT VAR_AUSSTELLER VAR_AUSADR VAR_AUSSTELLORT"},
    {"1/#",
     "VAR_VARIANTE VAR_QEh VAR_QEtw VAR_QElu VAR_QHE VAR_SQE VAR_SPEZKOSTHZG VAR_SPEZKOSTTW VAR_SPEZKOSTLUE "
     "VAR_SPEZKOSTHE VAR_KOSTHZG VAR_KOSTTW VAR_KOSTLUE VAR_KOSTHE VAR_KOSTZU VAR_EKOSTEN VAR_UKOSTEN VAR_INVEST "
     "VAR_TEXT1 VAR_TEXT2 VAR_TEXT3 VAR_EKOST VAR_UKOST VAR_KKOST VAR_GKOST VAR_TEXT5 VAR_GKOSTREF VAR_GKOST1 "
     "VAR_DELTA VAR_AMORT VAR_TEXT4"}};
// Each braced group yields six names with the number at the end, such as NACHWEISHT_BMP3. QP_REF
// has a second use: Fill() recognises this list by it and picks another NAME text.
const Shape kKfWShape = {{"1", ""},
                         {"1/1",
                          "NAME QP_REF HT_REF QP_IST HT_IST TEXT{1-6} HPRUEF{1-6} HT_PRUEFUNG{1-6} NACHWEISHT_BMP{1-6} "
                          "QPRUEF{1-6} QP_PRUEFUNG{1-6} NACHWEISQP_BMP{1-6} VAR_PICTURE"}};
const Shape kQpShape = {
    {"1", ""},
    {"1/1", "REGENERATIV QP QPB QPBV QH QW QHB QWB QHBV QWBV QPCV EP " + kProof + "QPC QPCA HINWEISTEXT"}};

// One layout with the paper size and the tree it is tested with. The size is compared with the one
// in the layout and also sets the canvas and the PDF page, so a landscape layout needs 297 by 210
// here.
struct ReportCase {
  const char* name;
  double widthMm, heightMm;
  Shape shape;
};

// The list is built on the first call and lives until the program ends. Case() hands out
// references into it, so it must not become a local that is rebuilt for each call. Most tests
// below loop over it, and a layout added here is picked up by them.
const std::vector<ReportCase>& Cases() {
  static const std::vector<ReportCase> cases = {
      {"KalmErgebnisse", 210, 297, kErgebnisseShape},
      {"GEGErgebnisse", 210, 297, kErgebnisseShape},
      {"KalmGebaeudehuelle", 297, 210, kHuelleShape},
      {"GEGGebaeudehuelle", 297, 210, kHuelleShape},
      {"KalmAnlage", 210, 297, kAnlageShape},
      {"KalmAnlageGrafik", 210, 297, kAnlageGrafikShape},
      {"KalmAnlagenbewertung", 210, 297, kBewertungShape},
      {"KalmHeizung", 210, 297, {{"1", ""}, {"1/#", kHeizung}}},
      {"KalmTrinkwasser", 210, 297, {{"1", ""}, {"1/#", kTrinkwasser}}},
      {"KalmLueftung", 210, 297, {{"1", ""}, {"1/#", kLueftung}}},
      {"KalmLueftungWaermeverlust", 210, 297, kKanalShape},
      {"GEGLueftungWaermeverlust", 210, 297, kKanalShape},
      {"KalmUnternehmererklaerung", 210, 297, kErklaerungShape},
      {"KalmUnternehmererklaerung2014", 210, 297, kErklaerungShape},
      {"KalmWirtschaftlichkeit", 210, 297, kWirtschaftShape},
      {"KfWNachweis", 210, 297, kKfWShape},
      {"GEGKfWNachweis", 210, 297, kKfWShape},
      {"KalmQpNachweisReport", 210, 148, kQpShape},
  };
  return cases;
}

// A value like the fillers', long where theirs are long.
std::wstring SampleValue(const std::string& name) {
  // Full names are looked up before the prefixes below. HT_PRUEFUNG2 is therefore found here also
  // when it comes from the KfW list, while HT_PRUEFUNG3 falls through to the prefix rule. NAME_KFW
  // is not a variable of a shape; it is the key under which Fill() finds the KfW heading. Several
  // texts are searched for word by word in the label test.
  static const std::map<std::string, std::wstring> exact = {
      {"NAME", L"Referenzgebäude"},
      {"NACHWEISVERFAHREN", L"Monatsbilanzverfahren"},
      {"EPVERFAHREN", L"Tabellenverfahren nach DIN V 4701-10"},
      {"GEBAEUDETYP", L"Wohngebäude mit weniger als 3 Vollgeschossen. Mit normalen Innentemperaturen, schwere Bauweise."},
      {"WWBEREITUNG", L"Normal (nicht überwiegend elektrisch)."},
      {"NACHTABSENKUNG", L"Abschaltdauer 7.0h, Abgesenkte Temperatur: 15.0°"},
      {"SONSTIGES", L"Qp,max wird nach dem Kalm-Referenzgebäudeverfahren berechnet."},
      {"HT_PRUEFUNG", L"HT' = 0.38 W/(m²K)  ≤  HT'max = 0.40 W/(m²K)        Bestand: HT'max + 40%"},
      {"HT_PRUEFUNG2", L"HT' = 0.38 W/(m²K)  ≤  HT'max = 0.34 W/(m²K)              9.0% verschärfte Anforderung"},
      {"QP_PRUEFUNG", L"Qp = 104.27 kWh/(m²a)  >  Qp,max = 98.40 kWh/(m²a)         Bestand: Qp,ref + 40%"},
      {"QP_PRUEFUNG2", L"Qp = 104.27 kWh/(m²a)  >  Qp,max = 89.54 kWh/(m²a)    9.0% verschärfte Anforderung"},
      {"REGENERATIV", L"Regenerative Energie(n):\nSolarthermie für Trinkwasser und Heizung\nVerwendung: Trinkwasser"},
      {"HINWEISTEXT", L"Weitere Hinweise siehe Protokoll!"},
      {"TABELLENUEBERSCHRIFT", L"Wärmeverluste (QI) [kWh]"},
      {"TABELLENUEBERSCHRIFT2", L"abzgl. opaker Gewinne und reduziert durch Nachtabsenkung"},
      {"LINKSOBEN", L""},
      {"BEZ", L"Nachtabsenk."},
      {"ZEILENSUMME", L"165120"},
      {"GES_AF", L"32.4 m² (18.3%)"},
      {"VE", L"612.5 m³"},
      {"AN", L"196 m²"},
      {"KZ", L"Außenwand Süd EG 1"},
      {"HR", L"SW"},
      {"UWERT", L"0.280 W/(m²K)"},
      {"UEWERT", L"0.950 W/(m²K)"},
      {"IRECH", L"****"},
      {"FX", L"-!-"},
      {"DUWB", L"0.050 W/(m²K)"},
      {"GES_WB_ZUS", L"0.050 W/(m²K)"},
      {"VAR_GEB_BEZ", L"Einfamilienhaus Lindenallee, Neubau mit Einliegerwohnung"},
      {"VAR_STR_HNR", L"Lindenallee 117"},
      {"VARORT", L"53111"},
      {"VAR_HZGSTR", L"Heizungsstrang Erdgeschoss"},
      {"VAR_TWSTR", L"Alle Stränge"},
      {"VAR_LFTSTR", L"Lüftungsstrang Wohnung 1"},
      {"PRIMFAKTOR", L"Tabelle C.4.1/ frei definiert"},
      {"Q_LD_QUELLE", L"(Abschnitt 5.2.2.1)"},
      {"LU_NAME", L"Variante 1: Bestand mit Lüftungsanlage"},
      {"LU_TP", L"Außen/Fortluft"},
      {"LU_BEZ", L"Zuluft Dachboden Nord"},
      {"ERST_NAME", L"Heizung und Sanitär Beispiel GmbH & Co. KG"},
      {"BAUH_NAME", L"Erika Mustermann"},
      {"BAUVH_NAME", L"Einfamilienhaus Lindenallee"},
      {"VAR_ADDRESSE", L"Lindenallee 117  53111  Bonn-Bad Godesberg"},
      {"VAR_EIGENTUEMER", L"Erika Mustermann"},
      {"VAR_AUSSTELLER", L"Ingenieurbüro Beispiel GmbH"},
      {"VAR_VARIANTE", L"Variante 2: Dach und Fenster"},
      {"VAR_TEXT1", L"Mittl. Energiekosten bei einer Teuerungsrate von 3.00 % (el. 5.00 %)"},
      {"VAR_TEXT2", L"Mittl. Unterhaltskosten bei einer Teuerungsrate von 2.00 %"},
      {"VAR_TEXT3", L"Mittl. Kapitalkosten bei einem Kapitalzins von 4.00 % (20 a)"},
      {"VAR_TEXT4", L"Diese Variante (Variante 2: Dach und Fenster) ist wirtschaftlich."},
      {"VAR_TEXT5",
       L"Diese Variante (Variante 2: Dach und Fenster) wird verglichen mit der Referenzvariante Variante 1: Bestand."},
      {"VAR_GKOST", L"12847 €/a"},
      {"VAR_AMORT", L">20 a"},
      {"NAME_KFW", L"KfW-Nachweis, Altbau-Förderprogramme 151/430"},
      {"NG", L"90"},
      {"AZ", L"2"},
      {"GS", L"60"},
      {"FF", L"0.7"},
      {"FS", L"0.9"},
      {"FC", L"1.0"},
      {"ALPHA", L"0.5"},
      {"FXUA", L"112.34"},
      {"BREITE", L"12.50"},
      {"HOEHE", L"2.75"},
      {"FLAECHE", L"134.38"},
      {"QSI", L"1234.5"},
  };
  if (auto it = exact.find(name); it != exact.end()) return it->second;
  // rfind with position 0 can match only at the start of the name, which makes it a prefix test
  // that does not scan the rest.
  auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
  // Covers BESCHREIBUNG and BESCHREIBUNGSTEXT. The text has line breaks at both ends, an empty
  // line within and sentences long enough to wrap, so the box test sees several lines.
  if (starts("BESCHREIBUNG"))
    return L"\nHeizungsstrang: Erdgeschoss\n\nBrennwertkessel im beheizten Bereich, Verteilung innerhalb der thermischen "
           L"Hülle, horizontale Verteilung im Fußboden, Pumpe geregelt, Übergabe über Heizkörper mit "
           L"Thermostatventilen (1 K), Pufferspeicher innerhalb der Hülle.\n";
  if (starts("TEXT"))
    return L"KfW-Effizienzhaus Denkmal 160      Mindestanforderungen: 160% von qp,Ref und 175% von HT'Ref";
  if (starts("HT_PRUEFUNG")) return L"HT' = 0.345 W/(m²K)  >  HT'Ref(175%) = 0.700 W/(m²K)";
  if (starts("QP_PRUEFUNG")) return L"Qp = 155.001 kWh/(m²a)  >  Qp,Ref(160%) = 160.000 kWh/(m²a)";
  if (starts("HPRUEF")) return L"1. Prüfung: Maximaler Transmissionswärmeverlust";
  if (starts("QPRUEF")) return L"2. Prüfung: Maximaler Primärenergiebedarf";
  // The narrow VAR_ prefixes must come before the general one further down. VAR_EKOSTEN is caught
  // here through VAR_EKOST, but VAR_SPEZKOSTHZG does not start with VAR_KOST and goes on to the
  // next rule. With the general rule first, all of them would become "125347".
  if (starts("VAR_KOST") || starts("VAR_EKOST") || starts("VAR_UKOST") || starts("VAR_KKOST") || starts("VAR_GKOST") ||
      starts("VAR_DELTA"))
    return L"12847 €/a";
  if (starts("VAR_SPEZ")) return L"0.082";
  // BAUH does not cover BAUVH, so both are listed. The _NAME variables of these groups have their
  // own entries in the table and do not get here.
  if (starts("VAR_EIG") || starts("VAR_AUS") || starts("ERST_") || starts("BAUH") || starts("BAUVH"))
    return L"Planstraße 3a, Hinterhaus";
  if (starts("VAR_")) return L"125347";
  // Meant for W1 to W12. WWBEREITUNG also starts with W but has been answered by the table. The
  // label test looks for this number on the monthly page.
  if (starts("W")) return L"16512";
  if (starts("LU_")) return L"20.0";
  // A wide number for the remaining names, so a figure box too narrow for eight characters shows
  // up in the box test. SYSTEMBILD ends here too, since it is treated as text.
  return L"12345.67";
}

// Gives a picture file for each name IsPicture() accepts. Names without a shipped picture, such as
// VAR_PICTURE, get a generated one.
std::string PicturePath(const std::string& var) {
  if (var == "TYPBILD") return Support("Vk4.bmp");
  if (var == "ABZ") return Support("okHaken.bmp");
  if (var == "ANLAGENBILD") return Support("Kalmbmp/Gas-Brennwertkessel.bmp");  // a shipped diagram picture
  // A digit 2 anywhere in the name selects the not-met picture: NACHWEISHT2_BMP and
  // NACHWEISQP_BMP2 get it, NACHWEISHT1_BMP and NACHWEISQP_BMP3 the met one. Both pictures thus
  // appear in one fixture.
  if (var.rfind("NACHWEIS", 0) == 0) return Support(var.find('2') != std::string::npos ? "NachweisNichtErbracht.bmp" : "NachweisErbracht.bmp");
  // Runs once per process, on the first request. The path is relative, so the file lands in the
  // working directory and is found again only while that directory stays the same.
  static const std::string path = [] {
    auto img = kalm::gdi::CairoCanvas::NewImage(700, 350);
    img->Clear(0xFF88AACC);
    const std::string p = "skala.png";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(p, std::ios::binary) << img->PngBytes();
    return p;
  }();
  return path;
}

// "_BMP" is searched anywhere in the name because the number may stand before it (NACHWEISHT1_BMP)
// or after it (NACHWEISHT_BMP1). A picture variable not recognised here would get sample text in
// place of a path.
bool IsPicture(const std::string& var) {
  return var == "TYPBILD" || var == "ABZ" || var == "ANLAGENBILD" || var == "VAR_PICTURE" || var.find("_BMP") != std::string::npos;
}

// Writes one value per name of the list into a single record. The tag is empty for records outside
// "*" and "#".
void Fill(CDataTree& record, const std::string& spec, const std::string& tag) {
  for (const std::string& n : Names(spec)) {
    std::wstring v = IsPicture(n) ? kalm::win::Utf8ToWide(PicturePath(n)) : SampleValue(n);
    // NAME means a different heading in the KfW list, which is told apart by QP_REF. That works as
    // long as no other list contains QP_REF.
    if (n == "NAME" && spec.find("QP_REF") != std::string::npos) v = SampleValue("NAME_KFW");
    // Five names carry the tag; the others repeat the same value in each record. With tag "2",
    // VAR_HZGSTR becomes "Heizungsstrang Erdgeschoss 2", which the label test expects on the
    // second heating page.
    if (!tag.empty() && (n == "LU_NAME" || n == "VAR_VARIANTE" || n == "VAR_HZGSTR" || n == "BEZ" || n == "KZ")) {
      v += kalm::win::Utf8ToWide(" " + tag);
    }
    record.AddValue(CString(kalm::win::Utf8ToWide(n).c_str()), CString(v.c_str()));
  }
}

std::vector<std::string> Steps(const std::string& path) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return out;
    start = slash + 1;
  }
}

// Here n counts from 1, while GetChild counts from 0. Records up to n are added if they do not
// exist yet and reused if they do: n = 2 on an empty node adds two and returns the second. The
// reuse lets the entries "1" and "1/1" of a shape fill the same branch.
CDataTree* Child(CDataTree* at, int n) {
  while (at->GetChildCount() < n) at->AddChild();
  return at->GetChild(n - 1);
}

// The tree of a shape: "*" records `each` times, "#" rows `rows` times; values of repeated
// records carry their number ("Zuluft 2") so pages can be told apart.
std::unique_ptr<CDataTree> FixtureTree(const Shape& shape, int each = 2, int rows = 3) {
  auto tree = std::make_unique<CDataTree>();
  for (const auto& [path, spec] : shape) {
    // A std::function because the lambda calls itself for the next step. The step index i moves
    // down the path while the node moves down the tree, and the record is filled when the path is
    // used up.
    std::function<void(CDataTree*, std::size_t, const std::vector<std::string>&, const std::string&)> walk =
        [&](CDataTree* at, std::size_t i, const std::vector<std::string>& steps, const std::string& tag) {
          if (i == steps.size()) {
            Fill(*at, spec, tag);
            return;
          }
          const std::string& s = steps[i];
          if (s == "*" || s == "#") {
            const int n = s == "*" ? each : rows;
            for (int k = 1; k <= n; ++k) walk(Child(at, k), i + 1, steps, tag + std::to_string(k));
          } else {
            walk(Child(at, std::stoi(s)), i + 1, steps, tag);
          }
        };
    // Each entry starts again at the root, so the entries of a shape may come in any order as far
    // as the finished records go; Child() makes whatever is not there yet.
    walk(tree.get(), 0, Steps(path), "");
  }
  return tree;
}

std::unique_ptr<CPrintEngine> Engine(const std::string& name) { return EngineFor(LayoutPath(name)); }

PrintLayout Read(const std::string& name) { return ReadLayout(LayoutPath(name)); }

// An unknown name fails the test but does not stop it, so something must still be returned. The
// empty case is static to keep the reference valid after the return.
const ReportCase& Case(const std::string& name) {
  for (const ReportCase& c : Cases()) {
    if (name == c.name) return c;
  }
  static const ReportCase none{"", 0, 0, {}};
  ADD_FAILURE() << name;
  return none;
}

}  // namespace

TEST(ReportLayouts, AllAreAcceptedAndSayWhatTheyPrint) {
  // The other tests loop over the list and would not notice a case that was dropped from it; the
  // fixed count does.
  EXPECT_EQ(Cases().size(), 18u);
  for (const ReportCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const PrintLayout layout = Read(c.name);
    EXPECT_DOUBLE_EQ(layout.widthMm, c.widthMm);
    EXPECT_DOUBLE_EQ(layout.heightMm, c.heightMm);
    for (const auto& f : layout.fonts) EXPECT_EQ(f.family, L"Arial");
    // Read as plain text because the checks concern the comment at the head of the file. If the
    // file cannot be opened the text is empty and both searches fail.
    std::ifstream in(LayoutPath(c.name));
    std::stringstream s;
    s << in.rdbuf();
    const std::string all = s.str();
    // The header has to match to the character: the comment opening, a line break, two blanks, the
    // layout's name and a colon.
    EXPECT_NE(all.find(std::string("<!--\n  ") + c.name + ":"), std::string::npos) << "the header names the file";
    EXPECT_NE(all.find("this project's own"), std::string::npos);
  }
}

// Per record: every variable its filler writes is shown from that record, and nothing is shown
// from a record that does not hold it.
TEST(ReportLayouts, EveryVariableOfTheFillerIsShownFromItsRecord) {
  for (const ReportCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto placed = PlacedByRecord(Read(c.name));
    // The shape is turned into the same form as PlacedByRecord() returns, record path to set of
    // names. A variable shown twice from one record therefore counts once.
    std::map<std::string, std::set<std::string>> written;
    for (const auto& [path, spec] : c.shape) {
      for (const std::string& n : Names(spec)) written[path].insert(n);
    }
    for (const auto& [path, names] : written) {
      SCOPED_TRACE("record " + path);
      const auto it = placed.find(path);
      // The record itself may be absent from the layout; then it is the end iterator and each of
      // its names is reported on its own.
      for (const std::string& n : names) EXPECT_TRUE(it != placed.end() && it->second.count(n) == 1) << n << " not shown";
    }
    for (const auto& [path, names] : placed) {
      SCOPED_TRACE("record " + path);
      // Looking up a path no filler writes adds an empty set to the map, so the count is 0 and the
      // name is reported. This is why the map is not const.
      for (const std::string& n : names) EXPECT_EQ(written[path].count(n), 1u) << n << " is shown but not written there";
    }
  }
}

namespace {
}  // namespace

TEST(ReportLayouts, NoBoxesOverlap) {
  for (const ReportCase& c : Cases()) {
    const PrintLayout layout = Read(c.name);
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      SCOPED_TRACE(testing::Message() << c.name << " page " << p + 1);
      const std::vector<Box> boxes = Boxes(layout.pages[p]);
      constexpr double eps = 0.01;  // mm; boxes may touch
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 compares each pair once and no box with itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const Box& a = boxes[i];
          const Box& b = boxes[j];
          // Two boxes are apart if one ends before the other begins, across or down. A box from 20
          // with width 30 ends at 50: one starting at 50 passes, one starting at 49.9 fails unless
          // the two are apart vertically. Boxes() lists table cells once per row, so a cell 6 high
          // in a table with a pitch of 5 is found overlapping itself in the next row, with the
          // same line reported twice.
          const bool apart = a.x + a.w <= b.x + eps || b.x + b.w <= a.x + eps || a.y + a.h <= b.y + eps ||
                             b.y + b.h <= a.y + eps;
          EXPECT_TRUE(apart) << "line " << a.e->line << " (" << a.x << "," << a.y << " " << a.w << "x" << a.h
                             << ") overlaps line " << b.e->line << " (" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
        }
      }
    }
  }
}

// Each page with its fixture on the recording canvas: every text inside its box, every
// picture frame with a value drawn, no warning; the PDF and PNG pages stay in the test's
// folder to look at.
TEST(ReportLayouts, FixtureValuesLieInsideTheirBoxes) {
  for (const ReportCase& c : Cases()) {
    auto engine = Engine(c.name);
    auto tree = FixtureTree(c.shape);
    engine->SetDataPtr(tree.get());
    // With no pages the loop below would not run and the layout would pass with nothing checked.
    ASSERT_GT(engine->GetPageCount(), 0) << c.name;
    for (int page = 0; page < engine->GetPageCount(); ++page) {
      SCOPED_TRACE(testing::Message() << c.name << " page " << page + 1);
      int texts = 0, images = 0;
      // The canvas gets the size of the case, as the default is upright A4 and some layouts are
      // landscape or smaller.
      for (const Primitive& p : Render(*engine, page, c.widthMm, c.heightMm)) {
        images += p.kind == PrimitiveKind::Image ? 1 : 0;
        if (p.kind != PrimitiveKind::Text) continue;
        ++texts;
        EXPECT_TRUE(InsideClip(p)) << "\"" << kalm::win::WideToUtf8(p.text) << "\" leaves its box";
      }
      // Guards against a nearly blank page, on which the box check would have little or nothing to
      // object to.
      EXPECT_GT(texts, 5);
      EXPECT_TRUE(engine->GetWarnings().empty()) << engine->GetWarnings()[0].ToUtf8();
      if (page == 0) {
        // Pictures expected on the first page: four proof marks for KalmErgebnisse, TYPBILD in
        // three rows for KalmGebaeudehuelle, and 6 + 6 marks plus VAR_PICTURE = 13 for
        // KfWNachweis. The rows figure depends on the default of FixtureTree(). Layouts not listed
        // are not counted.
        const std::map<std::string, int> frames = {{"KalmErgebnisse", 4}, {"KalmGebaeudehuelle", 3},
                                                   {"KfWNachweis", 13},   {"KalmQpNachweisReport", 4},
                                                   {"KalmAnlage", 0},     {"KalmWirtschaftlichkeit", 0}};
        if (auto it = frames.find(c.name); it != frames.end()) {
          EXPECT_EQ(images, it->second);
        }
      }
    }
    EXPECT_TRUE(WritePdf(*engine, std::string(c.name) + ".pdf", c.widthMm, c.heightMm));
  }
}

// Headings, labels and column heads found by pdftotext, with a fixture tree.
TEST(ReportLayouts, EachLabelStandsOnItsPage) {
  // The page counts from 1, as pdftotext does, unlike the engine's pages. Labels are separated by
  // "|", so a label cannot contain that sign.
  struct Labels {
    const char* layout;
    int page;
    const char* labels;
  };
  // PdfPageText() turns each run of blanks and line breaks into one blank. A label wrapped at a
  // blank still matches, but an entry with two blanks in a row could not. Some entries are values
  // from SampleValue(), which shows that data as well as fixed text reaches the PDF.
  const Labels table[] = {
      {"KalmErgebnisse", 1,
       "Ergebnisse des Nachweises|Referenzgebäude|Energieeinsparverordnung|Nachweisverfahren|Monatsbilanzverfahren|"
       "Primärenergiebedarf Q_P|Anlagenaufwandszahl e_P|Spezifischer Transmissionswärmeverlust H_T'|HT' = 0.38|"
       "Transmissionswärmeverlust H_T [W/K]"},
      {"GEGErgebnisse", 1, "Gebäudeenergiegesetz|Jahres-Primärenergiebedarf q_P"},
      {"KalmErgebnisse", 2,
       "Monatsbilanz|Jan|Feb|Mär|Apr|Mai|Jun|Jul|Aug|Sep|Okt|Nov|Dez|Summe|Wärmeverluste (QI) [kWh]|"
       "abzgl. opaker Gewinne|Nachtabsenk.|16512"},
      {"KalmGebaeudehuelle", 1, "Gebäudedaten: Volumenkörper|Faktor|Volumen [m³]|Beheiztes Gebäudevolumen V_e|612.5 m³"},
      {"KalmGebaeudehuelle", 2, "Gebäudedaten: Bauteile der Hüllfläche|Kennung|U-Wert|Umfang der Bodenplatte|-!-|****"},
      {"KalmAnlage", 1, "Anlagenbewertung: Gesamtergebnis|nach DIN V 4701-10|Heiztage t_HP|Trinkwasser|Heizung|Lüftung|Summe"},
      {"KalmAnlage", 2, "Beschreibung der Anlagentechnik|Heizungsstrang: Erdgeschoss"},
      {"KalmAnlagenbewertung", 1, "Anlagenaufwandszahl e_P|Flurstück|Gemarkung"},
      {"KalmHeizung", 1, "Heizung|Anlagenbewertung nach DIN V 4701-10|Heizungsstrang Erdgeschoss 1|Erzeuger 2 (Spitzenlast)|"
       "Tabelle C.4.1/ frei definiert"},
      {"KalmHeizung", 2, "Heizungsstrang Erdgeschoss 2"},
      {"KalmTrinkwasser", 1, "Trinkwassererwärmung|Anlagenbewertung nach DIN V 4701-10|Gutschriften an die Heizung"},
      {"KalmLueftung", 1, "Lüftung|Anlagenbewertung nach DIN V 4701-10|Anlagenluftwechsel n_A|(Abschnitt 5.2.2.1)"},
      {"KalmLueftungWaermeverlust", 1, "Wärmeverluste der Luftkanäle|Variante 1: Bestand mit Lüftungsanlage 1|θ Luft [°C]|"
       "Zuluft Dachboden Nord|Summe der Wärmeverluste"},
      {"GEGLueftungWaermeverlust", 1, "Gebäudeenergiegesetz"},
      {"KalmUnternehmererklaerung", 1, "Unternehmererklärung|§ 26a Absatz 1 der Energieeinsparverordnung (EnEV 2009)|"
       "Bauherr / Eigentümer|Bauvorhaben|Ausgeführte Arbeiten|Ort, Datum|Unterschrift"},
      {"KalmUnternehmererklaerung2014", 1, "(EnEV 2014)|Heizung und Sanitär Beispiel GmbH & Co. KG"},
      {"KalmWirtschaftlichkeit", 1, "Wirtschaftlichkeitsberechnung|Eigentümer|Aussteller|Variante|Amortisationszeit|"
       "12847 €/a|Vergleich mit der Referenzvariante"},
      {"KfWNachweis", 1, "KfW-Nachweis, Altbau-Förderprogramme 151/430|Energieeinsparverordnung|1. Prüfung|2. Prüfung"},
      {"GEGKfWNachweis", 1, "Gebäudeenergiegesetz"},
      {"KalmQpNachweisReport", 1, "Nachweis der Anforderungen|HT' = 0.38|Regenerative Energie(n):|Weitere Hinweise siehe Protokoll!"},
  };
  for (const Labels& row : table) {
    SCOPED_TRACE(testing::Message() << row.layout << " page " << row.page);
    const ReportCase& c = Case(row.layout);
    auto engine = Engine(row.layout);
    auto tree = FixtureTree(c.shape);
    engine->SetDataPtr(tree.get());
    // The prefix keeps these files apart from the PDFs the box test writes under the bare layout
    // name.
    const std::string pdf = std::string("labels-") + row.layout + ".pdf";
    ASSERT_TRUE(WritePdf(*engine, pdf, c.widthMm, c.heightMm));
    const std::string text = PdfPageText(pdf, row.page);
    std::string labels = row.labels;
    std::size_t start = 0;
    // Takes the list apart without copying it into a vector. The last label has no bar after it,
    // is checked like the others and then ends the loop. If pdftotext gave no output, each label
    // is reported as not found.
    while (start <= labels.size()) {
      const auto bar = labels.find('|', start);
      const std::string label = labels.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      EXPECT_NE(text.find(label), std::string::npos) << "\"" << label << "\" not found in:\n" << text;
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  }
}

// The tree's shape decides the pages.
TEST(ReportLayoutRecords, TheShapesMakeTheirPages) {
  {
    SCOPED_TRACE("a heating-period variant has no record 2: no monthly page");
    for (const char* name : {"KalmErgebnisse", "GEGErgebnisse"}) {
      auto engine = Engine(name);
      // Keeps the entries "1" and "1/1" and drops the records under "2".
      auto tree = FixtureTree(Shape(kErgebnisseShape.begin(), kErgebnisseShape.begin() + 2));
      engine->SetDataPtr(tree.get());
      EXPECT_EQ(engine->GetPageCount(), 1) << name;
      auto monthly = FixtureTree(kErgebnisseShape);
      // The same engine gets the second tree, so its page count must follow the new data and not
      // stay at 1.
      engine->SetDataPtr(monthly.get());
      EXPECT_EQ(engine->GetPageCount(), 2) << name;
    }
  }
  {
    SCOPED_TRACE("quick entry: no envelope figures");
    auto engine = Engine("KalmErgebnisse");
    // The record is there but holds just four values. The e_P label must remain although EP is not
    // among them, while the heading and labels of the envelope part must vanish.
    Shape quick = {{"1", "NAME"}, {"1/1", "NACHWEISVERFAHREN QP VE AN"}};
    auto tree = FixtureTree(quick);
    engine->SetDataPtr(tree.get());
    const auto texts = PageTexts(*engine, 0);
    EXPECT_TRUE(Shows(texts, L"Anlagenaufwandszahl e_P"));
    EXPECT_FALSE(Shows(texts, L"Gebäudehülle und Wärmebilanz"));
    EXPECT_FALSE(Shows(texts, L"Lüftungswärmeverlust H_V [W/K]"));
  }
  {
    SCOPED_TRACE("30 components continue on a second page, 12 bodies fit on one");
    auto engine = Engine("KalmGebaeudehuelle");
    CDataTree tree;
    // Three steps down lead to record "1/1/1", whose children are the rows. The bodies must be
    // added before the components, since the order of AddChild() decides which branch is record 1
    // and which is record 2.
    CDataTree* bodies = tree.AddChild()->AddChild()->AddChild();
    for (int i = 1; i <= 12; ++i) bodies->AddChild()->AddValue(L"VOLUMEN", CString(std::to_wstring(100 + i).c_str()));
    CDataTree* parts = tree.AddChild()->AddChild()->AddChild();
    parts->AddValue(L"GES_HT", L"187.4");
    for (int i = 1; i <= 30; ++i) parts->AddChild()->AddValue(L"KZ", CString((L"Bauteil " + std::to_wstring(i)).c_str()));
    engine->SetDataPtr(&tree);
    // One page for the bodies and two for the components: 25 rows on the first, the remaining 5 on
    // the second. The volumes run from 101 to 112, so finding "112" proves the twelfth body is on
    // the first page.
    ASSERT_EQ(engine->GetPageCount(), 3);
    EXPECT_TRUE(Shows(PageTexts(*engine, 0), L"112"));
    const auto first = PageTexts(*engine, 1);
    EXPECT_TRUE(Shows(first, L"Bauteil 25"));
    EXPECT_FALSE(Shows(first, L"Bauteil 26"));
    const auto second = PageTexts(*engine, 2);
    EXPECT_TRUE(Shows(second, L"Bauteil 26"));
    EXPECT_TRUE(Shows(second, L"Bauteil 30"));
    // The heading must be repeated on the continuation page.
    EXPECT_TRUE(Shows(second, L"Gebäudedaten: Bauteile der Hüllfläche"));
  }
  {
    SCOPED_TRACE("two ventilation lines: two tables, each with its own sum");
    for (const char* name : {"KalmLueftungWaermeverlust", "GEGLueftungWaermeverlust"}) {
      auto engine = Engine(name);
      CDataTree tree;
      CDataTree* topic = tree.AddChild();
      for (int line = 1; line <= 2; ++line) {
        CDataTree* l = topic->AddChild();
        l->AddValue(L"LU_NAME", L"Variante 1");
        CDataTree* l1 = l->AddChild();
        l1->AddValue(L"LU_NAME", CString((L"Strang " + std::to_wstring(line)).c_str()));
        // The lines get different numbers of rows, two for the first and three for the second, so
        // rows put under the wrong line are noticed.
        for (int s = 1; s <= line + 1; ++s) {
          l1->AddChild()->AddValue(L"LU_BEZ", CString((L"Abschnitt " + std::to_wstring(line) + L"." + std::to_wstring(s)).c_str()));
        }
        // The first sum is zero on purpose: "0.00" must be printed like any other value. It is
        // also added after the row records, so values and children may come in either order.
        l1->AddValue(L"LU_SQ", line == 1 ? L"0.00" : L"1.27");
      }
      engine->SetDataPtr(&tree);
      ASSERT_EQ(engine->GetPageCount(), 2) << name;
      const auto one = PageTexts(*engine, 0);
      const auto two = PageTexts(*engine, 1);
      EXPECT_TRUE(Shows(one, L"Strang 1") && Shows(one, L"Abschnitt 1.2") && Shows(one, L"0.00"));
      EXPECT_FALSE(Shows(one, L"Abschnitt 2.1"));
      EXPECT_TRUE(Shows(two, L"Strang 2") && Shows(two, L"Abschnitt 2.3") && Shows(two, L"1.27"));
      EXPECT_TRUE(Shows(two, L"Variante 1"));
    }
  }
  {
    SCOPED_TRACE("KfW: a new building three levels, an existing one six");
    for (const char* name : {"KfWNachweis", "GEGKfWNachweis"}) {
      auto engine = Engine(name);
      // Both counts run through one engine, so nothing of the three-level page may carry over to
      // the six-level one.
      for (int levels : {3, 6}) {
        CDataTree tree;
        CDataTree* r = tree.AddChild()->AddChild();
        for (int n = 1; n <= levels; ++n) {
          const std::wstring k = std::to_wstring(n);
          r->AddValue(CString((L"TEXT" + k).c_str()), CString((L"Stufe " + k).c_str()));
          r->AddValue(CString((L"HPRUEF" + k).c_str()), L"1. Prüfung: Maximaler Transmissionswärmeverlust");
          r->AddValue(CString((L"NACHWEISHT_BMP" + k).c_str()), CString(kalm::win::Utf8ToWide(Support("NachweisErbracht.bmp")).c_str()));
          r->AddValue(CString((L"NACHWEISQP_BMP" + k).c_str()), CString(kalm::win::Utf8ToWide(Support("NachweisNichtErbracht.bmp")).c_str()));
        }
        engine->SetDataPtr(&tree);
        ASSERT_EQ(engine->GetPageCount(), 1);
        const auto list = Render(*engine, 0);
        int images = 0, checks = 0;
        std::vector<std::wstring> texts;
        for (const Primitive& p : list) {
          images += p.kind == PrimitiveKind::Image ? 1 : 0;
          if (p.kind == PrimitiveKind::Text) texts.push_back(p.text);
          checks += p.kind == PrimitiveKind::Text && p.text.rfind(L"1. Prüfung", 0) == 0 ? 1 : 0;
        }
        // Two marks per level, 6 for three levels and 12 for six. VAR_PICTURE is not set in this
        // tree, so its frame adds none, in contrast to the 13 pictures of the full fixture.
        EXPECT_EQ(images, 2 * levels) << name;
        EXPECT_EQ(checks, levels) << name;
        EXPECT_EQ(Shows(texts, L"Stufe 6"), levels == 6);
        EXPECT_FALSE(Shows(texts, L"Stufe 7"));
      }
    }
  }
  {
    SCOPED_TRACE("economy: two variant blocks a page, the head on every page");
    auto engine = Engine("KalmWirtschaftlichkeit");
    CDataTree tree;
    CDataTree* h = tree.AddChild();
    h->AddValue(L"VAR_ADDRESSE", L"Lindenallee 117  53111  Bonn");
    // Three variants at two a page leave the third alone on page two, where the address from the
    // head record must appear again.
    for (int v = 1; v <= 3; ++v) h->AddChild()->AddValue(L"VAR_VARIANTE", CString((L"Variante " + std::to_wstring(v)).c_str()));
    engine->SetDataPtr(&tree);
    ASSERT_EQ(engine->GetPageCount(), 2);
    const auto one = PageTexts(*engine, 0);
    const auto two = PageTexts(*engine, 1);
    EXPECT_TRUE(Shows(one, L"Variante 1") && Shows(one, L"Variante 2") && !Shows(one, L"Variante 3"));
    EXPECT_TRUE(Shows(two, L"Variante 3") && Shows(two, L"Lindenallee 117  53111  Bonn"));
  }
  {
    SCOPED_TRACE("line worksheets: one page per line record, the labelled sheet alone without one");
    for (const char* name : {"KalmHeizung", "KalmTrinkwasser", "KalmLueftung"}) {
      auto engine = Engine(name);
      CDataTree tree;
      CDataTree* topic = tree.AddChild();
      // The values are 60, 61 and 62, so "62" on the third page shows that each page reads its own
      // record.
      for (int i = 0; i < 3; ++i) topic->AddChild()->AddValue(L"VAR_AN", CString(std::to_wstring(60 + i).c_str()));
      engine->SetDataPtr(&tree);
      ASSERT_EQ(engine->GetPageCount(), 3) << name;
      EXPECT_TRUE(Shows(PageTexts(*engine, 2), L"62")) << name;
      // The topic record exists but has no line records. One sheet with labels and no values is
      // still expected, and "60" from the previous tree must be gone.
      CDataTree none;
      none.AddChild();
      engine->SetDataPtr(&none);
      ASSERT_EQ(engine->GetPageCount(), 1) << name << ": no line, the empty sheet";
      const auto empty = PageTexts(*engine, 0);
      EXPECT_TRUE(Shows(empty, L"Anlagenbewertung nach DIN V 4701-10"));
      EXPECT_TRUE(Shows(empty, L"Jahreswerte des Strangs [kWh/a]"));
      EXPECT_FALSE(Shows(empty, L"60"));
    }
  }
  {
    SCOPED_TRACE("a picture that does not decode leaves its frame empty with a warning");
    // The file starts with the bitmap signature but holds no bitmap after it, so the signature
    // alone must not be enough to accept it.
    std::ofstream("kaputt.bmp") << "BM not a bitmap";
    auto engine = Engine("KalmAnlageGrafik");
    CDataTree tree;
    CDataTree* bild = tree.AddChild()->AddChild();
    bild->AddValue(L"ANLAGENBILD", L"kaputt.bmp");
    bild->AddValue(L"SYSTEMBILD", L"Systembild:");
    engine->SetDataPtr(&tree);
    ASSERT_EQ(engine->GetPageCount(), 2);
    const auto list = Render(*engine, 1);
    for (const Primitive& p : list) EXPECT_NE(p.kind, PrimitiveKind::Image);
    EXPECT_TRUE(Shows(PageTexts(*engine, 1), L"Systembild:"));
    // The page has been drawn twice by now, once by Render() and once by PageTexts(), and still a
    // single warning is expected: repeated drawing must not pile warnings up.
    ASSERT_EQ(engine->GetWarnings().size(), 1u);
    EXPECT_NE(engine->GetWarnings()[0].ToUtf8().find("kaputt.bmp"), std::string::npos);
  }
}

// The pictures of Kalm/Support decode as bitmaps of their sizes (the CTest
// test_support_pictures checks they are what tools/make_support_pictures.py draws).
TEST(SupportPictures, DecodeAtTheirSizes) {
  struct Expected {
    const char* file;
    int w, h;
  };
  const Expected table[] = {{"NachweisErbracht.bmp", 32, 32}, {"NachweisNichtErbracht.bmp", 32, 32},
                            {"okHaken.bmp", 16, 16},          {"Vk1.bmp", 96, 72},
                            {"Vk2.bmp", 96, 72},              {"Vk3.bmp", 96, 72},
                            {"Vk4.bmp", 96, 72},              {"Vk5.bmp", 96, 72},
                            {"Vk6.bmp", 96, 72}};
  // The signature is checked separately from decoding, because LoadPicture() succeeding would not
  // by itself show that the file is a BMP. The ASSERT leaves the whole test at the first picture
  // that fails to load, so its size is not read.
  for (const Expected& e : table) {
    SCOPED_TRACE(e.file);
    std::ifstream in(Support(e.file), std::ios::binary);
    std::string head(2, '\0');
    in.read(head.data(), 2);
    EXPECT_EQ(head, "BM");
    kalm::gdi::Picture pic;
    std::string why;
    ASSERT_TRUE(kalm::gdi::LoadPicture(Support(e.file), pic, why)) << why;
    EXPECT_EQ(pic.width, e.w);
    EXPECT_EQ(pic.height, e.h);
  }
  // The met tick is green and the not-met cross red at the picture's centre.
  kalm::gdi::Picture tick, cross;
  std::string why;
  ASSERT_TRUE(kalm::gdi::LoadPicture(Support("NachweisErbracht.bmp"), tick, why));
  ASSERT_TRUE(kalm::gdi::LoadPicture(Support("NachweisNichtErbracht.bmp"), cross, why));
  // Pixels are stored row after row, so (13, 23) in a picture 32 wide is index 23 * 32 + 13 = 749.
  // There is no range check; the points used lie inside the sizes checked above.
  auto at = [](const kalm::gdi::Picture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y * p.width + x)]; };
  const auto green = at(tick, 13, 23);  // the tick's corner at (13, 24) of 32
  // Green is taken from bits 8 to 15 and red from bits 16 to 23. Asking for more than twice the
  // other channel allows any clear shade but fails for grey, white and black, where both channels
  // are equal.
  EXPECT_GT((green >> 8) & 0xFF, 2 * ((green >> 16) & 0xFF));
  const auto red = at(cross, 16, 16);
  EXPECT_GT((red >> 16) & 0xFF, 2 * ((red >> 8) & 0xFF));
}
