// The 28 certificate layouts through the print engine, with data trees written here from the
// variables the page fillers write (the variable tables of the print pages), not through the
// module: every layout is accepted and names its sources, every variable is placed or listed,
// values lie inside their boxes, boxes do not overlap, and the PDF carries each page's labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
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

using namespace layout_test;

namespace {

// Layout files measure in millimetres and the recording canvas in pixels at 96 per inch. The page
// width of 210 mm is about 793.7 pixels.
constexpr double kPxPerMm = 96.0 / 25.4;
// This value and k2014 are what VAR_DAT holds in the fixtures. The wording of a page depends on
// it: the label table expects the GEG text with this one and the EnEV text with the other.
const std::wstring kGeg = L"01.11.2020 (GEG 2020)";
const std::wstring k2014 = L"01.05.2014 (Kalm 2014)";

// The path is joined without a separator, so DataRoot() has to end in one.
std::string LayoutPath(const std::string& name) {
  return kalm::trav::DataRoot() + "Kalm/User-Standards/PrintLayouts/" + name + ".prx";
}

// What each page filler writes into its record, from the variable tables of the print
// pages (head, cover, demand, modernisation, explanations, consumption and notice pages).
// Families without a limit are written as far as the form has rows.
const std::string kHead2014 = "VAR_REG VAR_DAT VAR_DATUM VAR_AUSDAT ";
// A spec is a list of names parted by blanks, and {1-3} stands for a numbered family. kHead2014
// ends in a blank so that its last name doesn't run into the next, and it must be defined above
// its users because these strings are built in the order of their definitions.
const std::string kDeckWG2014 =
    "GEBPICTURE SIGNATURE AUSLOGO " + kHead2014 +
    "VAR_GEBAEUDETYP VAR_ADDRESSE VAR_GEBTEIL VAR_GEBAEUDEJAHR VAR_ANLAGENJAHR VAR_ANZWOHN VAR_NUTZFLAECHE "
    "AUSWOHNFLAECHE VAR_ENERGIETRAEGER VAR_ERNEUERBAR_ART VAR_ERNEUERBAR_VER VAR_ERSTELLTMIT AF_Neubau "
    "AF_Modernisierung AF_Sonstiges AF_Vermietung LU_FENSTER LU_SCHACHT LU_M_WRG LU_O_WRG LU_KUEHLUNG AF_EG_Berech "
    "AF_EG_Ausw AF_Daten_Eigentuemer AF_Daten_Aussteller AF_Zusatz_EQualitaet VAR_AUSSTELLER VAR_AUSADR VAR_AUSSTELLORT";
// Against the residential cover this has VAR_ERZEUGERJAHR and VAR_LUJAHR in place of
// VAR_ANLAGENJAHR, VAR_ANZWOHN and AUSWOHNFLAECHE, and adds AF_Aushang.
const std::string kDeckNWG2014 =
    "GEBPICTURE SIGNATURE AUSLOGO " + kHead2014 +
    "VAR_GEBAEUDETYP VAR_ADDRESSE VAR_GEBTEIL VAR_GEBAEUDEJAHR VAR_ERZEUGERJAHR VAR_LUJAHR VAR_NUTZFLAECHE "
    "VAR_ENERGIETRAEGER VAR_ERNEUERBAR_ART VAR_ERNEUERBAR_VER VAR_ERSTELLTMIT AF_Neubau AF_Modernisierung "
    "AF_Sonstiges AF_Vermietung AF_Aushang LU_FENSTER LU_SCHACHT LU_M_WRG LU_O_WRG LU_KUEHLUNG AF_EG_Berech "
    "AF_EG_Ausw AF_Daten_Eigentuemer AF_Daten_Aussteller AF_Zusatz_EQualitaet VAR_AUSSTELLER VAR_AUSADR VAR_AUSSTELLORT";
// The 2009 covers have no VAR_REG, VAR_DAT or VAR_AUSDAT. Renewables and ventilation are one text
// each, VAR_ERNEUERBAR and VAR_LUEFTUNG, where the 2014 covers have two texts and a group of LU_
// boxes.
const std::string kDeckWG2009 =
    "GEBPICTURE SIGNATURE AUSLOGO VAR_DATUM VAR_GEBAEUDETYP VAR_ADDRESSE VAR_GEBTEIL VAR_GEBAEUDEJAHR "
    "VAR_ANLAGENJAHR VAR_ANZWOHN VAR_ERNEUERBAR VAR_LUEFTUNG VAR_NUTZFLAECHE VAR_ERSTELLTMIT AF_Neubau "
    "AF_Modernisierung AF_Sonstiges AF_Vermietung AF_EG_Berech AF_EG_Ausw AF_Daten_Eigentuemer AF_Daten_Aussteller "
    "AF_Zusatz_EQualitaet VAR_AUSSTELLER VAR_AUSADR VAR_AUSSTELLORT";
const std::string kDeckNWG2009 =
    "GEBPICTURE SIGNATURE AUSLOGO VAR_DATUM VAR_GEBAEUDETYP VAR_ADDRESSE VAR_GEBTEIL VAR_GEBAEUDEJAHR "
    "VAR_ERZEUGERJAHR VAR_LUJAHR VAR_ERNEUERBAR VAR_LUEFTUNG VAR_NUTZFLAECHE VAR_ERSTELLTMIT AF_Neubau "
    "AF_Modernisierung AF_Sonstiges AF_Vermietung AF_Aushang AF_EG_Berech AF_EG_Ausw AF_Daten_Eigentuemer "
    "AF_Daten_Aussteller AF_Zusatz_EQualitaet VAR_AUSSTELLER VAR_AUSADR VAR_AUSSTELLORT";

// VAR_ART and VAR_ANT belong together by number: three pairs of a kind and its share. A fourth
// pair isn't written here because the form has three places.
const std::string kBedarf2014 =
    "VAR_ADDRESSE " + kHead2014 +
    "VAR_CO2 VAR_SOMMER VAR_PICTURE VAR_SQE VAR_AnfWert VAR_HT VAR_AnfHT VAR_4701 VAR_ENDENERGIE VAR_PARAGRAPH9 "
    "VAR_PARAGRAPH3 AF_SA_BB AF_SA_Heiz AF_SA_WW AF_SA_Luef AF_SA_Kuel AF_SA_FL AF_SA_SL AF_SA_oLWR AF_SA_mLWR "
    "VAR_15PROZENT_N VAR_15PROZENT VAR_ISTPROZ VAR_ADDQP VAR_ADDHT VAR_ART{1-3} VAR_ANT{1-3}";
// Rows past the sixth go to the continuation sheet, one row record each, names unnumbered.
const std::string kRowsWG = "TIME1 TIME2 E_Traeger f QV QWW QHZ FK";
// The eight row families with six rows each give 48 names. Their stems must agree with kRowsWG,
// which names the same columns without numbers for the continuation sheet.
const std::string kVerbrauchWG2014 =
    "VAR_ADDRESSE " + kHead2014 +
    "VAR_PICTURE VAR_CO2 TEXT CHECK_WW CHECK_NWW LU_KUEHLUNG qV TIME1{1-6} TIME2{1-6} E_Traeger{1-6} f{1-6} QV{1-6} "
    "QWW{1-6} QHZ{1-6} FK{1-6}";

// VAR_ADRESSE and VAR_GEBAUDETYP are spelled differently from VAR_ADDRESSE and VAR_GEBAEUDETYP on
// other pages. The spelling is part of the data contract, so don't unify it; SampleValue has an
// entry for each form.
const std::string kModern2014 =
    kHead2014 +
    "VAR_ADRESSE VAR_GEBAUDETYP VAR_ERL VAR_NR{1-10} VAR_ANL{1-10} VAR_BES{1-10} VAR_GRM{1-10} VAR_EIM{1-10} "
    "VAR_AM{1-10} VAR_KOS{1-10} VAR_EINSPARJA VAR_EINSPARNEIN VAR_BLATT2 VAR_AUSSTELLER1 VAR_AUSSTELLER2 "
    "VAR_AUSSTELLER3 VAR_AUSSTELLER4";
const std::string kErlaeuterungen2014 = kHead2014 + "VAR_DUMMY";
// The residential row plus QE. A column added to the sheet has to be added here as well, or the
// test reports it as shown without being in the record.
const std::string kRowsNWG = "TIME1 TIME2 E_Traeger f QV QWW QHZ FK QE";
// Five rows here against six on the residential page. VAR_QVS{1-4} and VAR_QVS_{1-4} are two
// separate families, VAR_QVS1 and VAR_QVS_1 for example.
const std::string kVerbrauchNWG2014 =
    "VAR_ADDRESSE " + kHead2014 +
    "VAR_PICTURE VAR_CO2 VAR_PICTURE2 TEXT CHECK_WW CHECK_HZ CHECK_EWW CHECK_LU CHECK_BEL CHECK_KU CHECK_SONST "
    "VAR_SONST qV TIME1{1-5} TIME2{1-5} E_Traeger{1-5} f{1-5} QV{1-5} QWW{1-5} QHZ{1-5} FK{1-5} QE{1-5} "
    "VAR_KAT{1-4} VAR_A{1-4} VAR_QVS{1-4} VAR_QVS_{1-4}";
// The notice takes the head and building data of the cover together with the pictures and CHECK_
// boxes of the consumption page, so a change to either of those lists may concern this one too.
const std::string kAushang2014 =
    kHead2014 +
    "GEBPICTURE SIGNATURE AUSLOGO VAR_GEBAEUDETYP VAR_ADDRESSE VAR_GEBTEIL VAR_GEBAEUDEJAHR VAR_ERZEUGERJAHR "
    "VAR_LUJAHR VAR_NUTZFLAECHE VAR_ERSTELLTMIT VAR_ENERGIETRAEGER VAR_ERNEUERBAR_ART VAR_ERNEUERBAR_VER VAR_PICTURE "
    "VAR_PICTURE2 CHECK_WW CHECK_HZ CHECK_EWW CHECK_LU CHECK_BEL CHECK_KU CHECK_SONST VAR_SONST qV VAR_AUSSTELLER "
    "VAR_AUSADR VAR_AUSSTELLORT";

// Here the energy carriers form a table of three rows, with heating, hot water and the other
// columns as numbered families; the 2014 list has no such table.
const std::string kBedarf2009 =
    "VAR_ADDRESSE VAR_CO2 VAR_SOMMER VAR_PICTURE VAR_SQE VAR_AnfWert VAR_HT VAR_AnfHT VAR_4701 VAR_18599 VAR_PARAGRAPH9 "
    "VAR_15PROZENT VAR_ISTPROZ VAR_ADDQP VAR_ADDHT E_Traeger{1-3} EB_Heiz{1-3} EB_WW{1-3} EB_K{1-3} EB_HG{1-3} "
    "EB_Ges{1-3} AF_SA_BB AF_SA_Heiz AF_SA_WW AF_SA_Luef AF_SA_Kuel AF_SA_FL AF_SA_SL AF_SA_oLWR AF_SA_mLWR";
// Four numbered rows of nine columns, 36 names. The plain and the extended residential page of
// 2009 share them through kVerbrauchWG2009.
const std::string kRows2009 = "E_Traeger{1-4} TIME1{1-4} TIME2{1-4} QV{1-4} QWW{1-4} FK{1-4} qHZG{1-4} qW{1-4} QG{1-4}";
const std::string kVerbrauchWG2009 = "VAR_ADDRESSE VAR_PICTURE TEXT CHECK_WW CHECK_NWW CHECK_KAELTE qV " + kRows2009;
// The extended page's second record: periods from the fifth on, numbered again from 1.
const std::string kWerte2009 =
    "VAR_ADDRESSE qV E_Traeger{1-30} TIME1{1-30} TIME2{1-30} QV{1-30} QWW{1-30} FK{1-30} qHZG{1-30} qW{1-30} QG{1-30}";
// Two tables of three rows: the heat rows use the usual names and the second table the ones with
// an S, such as E_TraegerS1 and TIMES11. The heat table is a row shorter than the residential one,
// which the record test further down allows for.
const std::string kVerbrauchNWG2009 =
    "VAR_ADDRESSE VAR_PICTURE VAR_PICTURE2 TEXT CHECK_WW CHECK_HZ CHECK_EWW CHECK_LU CHECK_BEL CHECK_KU CHECK_SONST "
    "VAR_SONST qV E_Traeger{1-3} TIME1{1-3} TIME2{1-3} QV{1-3} QWW{1-3} FK{1-3} qHZG{1-3} qW{1-3} QG{1-3} "
    "E_TraegerS{1-3} TIMES1{1-3} TIMES2{1-3} QVS{1-3} QVS_{1-3} VAR_KAT{1-5}";
// Unlike the 2014 notice this list has no qV, no registration number and no VAR_DAT, so its law
// text can't depend on the data.
const std::string kAushang2009 =
    "VAR_DATUM GEBPICTURE SIGNATURE AUSLOGO VAR_GEBAEUDETYP VAR_ADDRESSE VAR_GEBTEIL VAR_GEBAEUDEJAHR "
    "VAR_ERZEUGERJAHR VAR_LUJAHR VAR_NUTZFLAECHE VAR_ERSTELLTMIT VAR_PICTURE VAR_PICTURE2 CHECK_WW CHECK_HZ "
    "CHECK_EWW CHECK_LU CHECK_BEL CHECK_KU CHECK_SONST VAR_SONST VAR_AUSSTELLER VAR_AUSADR VAR_AUSSTELLORT";
// A range may stand inside a name: VAR_QP{1-4}PROZ means VAR_QP1PROZ to VAR_QP4PROZ. Only the
// first variant's text, VAR_VAR1 and VAR_TIPP1, belongs to this page; numbers 2 to 4 are on the
// second page's layout.
const std::string kModern2009 =
    "VAR_ADRESSE VAR_GEBAUDETYP VAR_VAR1 VAR_TIPP1 VAR_BLATT2 VAR_QP0 VAR_QE0 VAR_CO0 VAR_QP{1-4} VAR_QP{1-4}PROZ "
    "VAR_QE{1-4} VAR_QE{1-4}PROZ VAR_CO{1-4} VAR_CO{1-4}PROZ VAR_EINSPARJA VAR_EINSPARNEIN VAR_AUSSTELLER1 "
    "VAR_AUSSTELLER2 VAR_AUSSTELLER3 VAR_AUSSTELLER4";

struct LayoutCase {
  const char* name;
  std::wstring dat;     // VAR_DAT of the fixture (empty: none written)
  std::string record1;  // the filler's variables of record 1
  std::string record2;  // of record 2 (the 2009 extended pages)
  std::string sheet;    // the row variables of record 1's continuation sheet
};

// Built on the first call and shared by the tests, which keep references and pointers into it. A
// new layout needs a row here and a higher count in the first test. Where one file serves both
// laws, the row fixes a single date and the label table covers the other.
const std::vector<LayoutCase>& Cases() {
  static const std::vector<LayoutCase> cases = {
      {"GEGEnergieAusweis2020_WG1", kGeg, kDeckWG2014, "", ""},
      {"KalmEnergieAusweis2014_WG1", k2014, kDeckWG2014, "", ""},
      {"KalmEnergieAusweis2014_NWG1", kGeg, kDeckNWG2014, "", ""},
      {"KalmEnergieAusweisWG1", L"", kDeckWG2009, "", ""},
      {"KalmEnergieAusweisNWG1", L"", kDeckNWG2009, "", ""},
      {"GEGEnergieAusweis2020_WG2", kGeg, kBedarf2014, "", ""},
      {"KalmEnergieAusweis2014_WG2", k2014, kBedarf2014, "", ""},
      {"GEGEnergieAusweis2020_WG3", kGeg, kVerbrauchWG2014, "", kRowsWG},
      {"KalmEnergieAusweis2014_WG3", k2014, kVerbrauchWG2014, "", kRowsWG},
      {"GEGEnergieAusweis2020_WG4", kGeg, kModern2014, "", ""},
      {"KalmEnergieAusweis2014_WG4", k2014, kModern2014, "", ""},
      {"KalmEnergieAusweis2014_NWG4", kGeg, kModern2014, "", ""},
      {"GEGEnergieAusweis2020_WG5", kGeg, kErlaeuterungen2014, "", ""},
      {"KalmEnergieAusweis2014_WG5", k2014, kErlaeuterungen2014, "", ""},
      {"KalmEnergieAusweis2014_NWG5", k2014, kErlaeuterungen2014, "", ""},
      {"KalmEnergieAusweis2014_NWG2", kGeg, "VAR_REG VAR_DAT", "", ""},
      {"KalmEnergieAusweis2014_NWG3", k2014, kVerbrauchNWG2014, "", kRowsNWG},
      {"KalmEnergieAusweis2014_NWGAushang", kGeg, kAushang2014, "", ""},
      {"KalmEnergieAusweisWG2", L"", kBedarf2009, "", ""},
      {"KalmEnergieAusweisWG3", L"", kVerbrauchWG2009, "", ""},
      {"KalmEnergieAusweisWG3A", L"", kVerbrauchWG2009, kWerte2009, ""},
      {"KalmEnergieAusweisWG4", L"", "VAR_DUMMY", "", ""},
      {"KalmEnergieAusweisNWG3", L"", kVerbrauchNWG2009, "", ""},
      {"KalmEnergieAusweisNWG3A", L"", kVerbrauchNWG2009, kWerte2009, ""},
      {"KalmEnergieAusweisNWG4", L"", "VAR_DUMMY", "", ""},
      {"KalmEnergieAusweisNWGAushang", L"", kAushang2009, "", ""},
      {"KalmEnergieAusweisModern1", L"", kModern2009, "", ""},
      {"KalmEnergieAusweisModern2", L"", "VAR_ADRESSE VAR_GEBAUDETYP VAR_VAR{2-4} VAR_TIPP{2-4}", "", ""},
  };
  return cases;
}

// A value that looks like what the fillers write, long where the real one is long.
std::wstring SampleValue(const std::string& name) {
  // Whole names are looked up before the prefixes below, and some depend on it: VAR_ANLAGENJAHR
  // would otherwise match the prefix VAR_ANL and get a building part instead of a year.
  static const std::map<std::string, std::wstring> exact = {
      {"VAR_ADDRESSE", L"Lindenallee 117  53111  Bonn-Bad Godesberg"},
      {"VAR_ADRESSE", L"Lindenallee 117 53111 Bonn-Bad Godesberg"},
      {"VAR_GEBAEUDETYP", L"Einfamilienhaus, freistehend"},
      {"VAR_GEBAUDETYP", L"Einfamilienhaus, freistehend"},
      {"VAR_REG", L"NW-2024-004711987"},
      {"VAR_DATUM", L"15.01.2034"},
      {"VAR_AUSDAT", L"15.01.2024"},
      {"VAR_GEBTEIL", L"Anbau Süd"},
      {"VAR_ANLAGENJAHR", L"1998"},
      {"VAR_ERZEUGERJAHR", L"1998"},
      {"VAR_LUJAHR", L"2005"},
      {"VAR_ANZWOHN", L"2"},
      {"VAR_GEBAEUDEJAHR", L"1965 / Änderung 1998"},
      {"VAR_NUTZFLAECHE", L"154 m²"},
      {"VAR_ENERGIETRAEGER", L"Erdgas H, Strom-Mix, Holzpellets"},
      {"VAR_ERNEUERBAR_ART", L"Solarthermie"},
      {"VAR_ERNEUERBAR_VER", L"Warmwasser"},
      {"VAR_ERNEUERBAR", L"Solarthermie für Warmwasser"},
      {"VAR_LUEFTUNG", L"Fensterlüftung"},
      {"VAR_AUSSTELLER", L"Ingenieurbüro Beispiel GmbH"},
      {"VAR_AUSSTELLER1", L"Ingenieurbüro Beispiel GmbH"},
      {"VAR_AUSSTELLER2", L"Ingenieurbüro Beispiel GmbH"},
      {"VAR_AUSADR", L"Planstraße 3"},
      {"VAR_AUSSTELLER3", L"Planstraße 3"},
      {"VAR_AUSSTELLORT", L"54321 Planstadt"},
      {"VAR_AUSSTELLER4", L"54321 Planstadt"},
      {"TEXT", L"Weitere Verbrauchsdaten auf gesondertem Blatt"},
      {"VAR_SONST", L"Aufzug, Serverraum"},
      {"VAR_ERL",
       L"Die Außenwände wurden 1998 mit 8 cm Mineralwolle gedämmt. Die Fenster sind zweifach verglast. "
       L"Der Keller ist unbeheizt; die Kellerdecke ist ungedämmt. Die Angaben zum Dach stammen aus den "
       L"Bauunterlagen des Eigentümers."},
  };
  if (auto it = exact.find(name); it != exact.end()) return it->second;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test
  // without a scan of the whole name.
  auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
  if (starts("VAR_TIPP"))
    return L"Dämmung der obersten Geschossdecke mit 20 cm Mineralwolle, Austausch der Fenster gegen "
           L"Dreischeibenverglasung und hydraulischer Abgleich der Heizungsanlage.";
  if (starts("VAR_BES")) return L"Dämmung der obersten Geschossdecke mit 20 cm Mineralwolle";
  if (starts("VAR_VAR")) return L"Variante Dach und Fenster";
  if (starts("VAR_ANL")) return L"Oberste Geschossdecke";
  if (starts("VAR_KAT")) return L"Bürogebäude, nur beheizt (85%)";
  if (starts("VAR_ART")) return L"Solarthermie";
  // Prefixes also catch the longer families: E_TraegerS1 gets this value, and TIMES11 gets the
  // date below.
  if (starts("E_Traeger")) return L"Erdgas H";
  if (starts("TIME")) return L"01.01.2021";
  if (starts("VAR_NR")) return L"10";
  if (starts("FK")) return L"1.10";
  // The comparison respects case, so qV, qW1 and qHZG1 don't match here and take the default
  // number at the end.
  if (starts("QV") || starts("QWW") || starts("QHZ") || starts("QE")) return L"124000";
  // Compared as a whole, since the value is the law's date and not a sample. It is the same for
  // each case; FixtureTree writes the case's own date afterwards.
  if (name == "VAR_DAT") return kGeg;
  return L"1234.5";
}

// Writes a small one-colour picture into the working directory on the first call and returns the
// same relative path from then on. The temporary stream is closed at the end of its statement, so
// the file is complete before anyone opens it.
std::string PicturePath() {
  static const std::string path = [] {
    auto img = kalm::gdi::CairoCanvas::NewImage(200, 100);
    img->Clear(0xFF88AACC);
    const std::string p = "bild.png";
    std::ofstream(p, std::ios::binary) << img->PngBytes();
    return p;
  }();
  return path;
}

// Fill needs the kind to choose a fitting value: a tick, a picture path or text. page counts from
// 0.
struct Placed {
  ElementKind kind;
  int page;
};

// The variables the layout shows, with the kind of element each is shown by.
std::map<std::string, Placed> PlacedVariables(const PrintLayout& layout) {
  std::map<std::string, Placed> out;
  for (std::size_t p = 0; p < layout.pages.size(); ++p) {
    auto add = [&](const LayoutElement& e) {
      // emplace keeps the first entry, so a variable shown more than once counts with the kind of
      // its first element. Elements without a variable, such as fixed labels, are left out.
      if (!e.var.empty()) out.emplace(kalm::win::WideToUtf8(e.var), Placed{e.kind, static_cast<int>(p)});
    };
    for (const LayoutElement& e : layout.pages[p].elements) {
      add(e);
      // Table cells carry variables of their own; without this loop the row variables would look
      // unplaced and be filled with the marker text.
      for (const LayoutElement& c : e.cells) add(c);
    }
  }
  return out;
}

// Returns the text from the first "<!--" up to the first "-->". A file that can't be read or has
// no comment gives an empty string, and the searches for its sources then fail in the first test.
std::string HeaderComment(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  const std::string all = s.str();
  const auto a = all.find("<!--");
  const auto b = all.find("-->");
  return a == std::string::npos || b == std::string::npos ? "" : all.substr(a, b - a);
}

std::set<std::string> Unplaced(const std::string& comment) {
  std::set<std::string> out;
  const std::string key = "Unplaced (the form has no place for them):";
  const auto at = comment.find(key);
  if (at == std::string::npos) return out;
  // Everything after the key is read as a list of names, up to the end of the comment. The list
  // therefore has to come last in the header: words of a later sentence would be taken for
  // variables and reported as not written.
  std::istringstream in(comment.substr(at + key.size()));
  std::string word;
  while (in >> word) {
    if (word == "none" || word.find("…") != std::string::npos) continue;  // "VAR_ART4…": a family's rest
    out.insert(word);
  }
  return out;
}

// Writes one value per name of the spec. The sample text is replaced where the layout shows the
// variable as a box or a picture, since a text there would give neither a cross nor an image.
void Fill(CDataTree& record, const std::string& spec, const std::map<std::string, Placed>& placed) {
  for (const std::string& n : Names(spec)) {
    auto it = placed.find(n);
    std::wstring v = SampleValue(n);
    if (it != placed.end() && it->second.kind == ElementKind::Check) v = L"X";
    if (it != placed.end() && it->second.kind == ElementKind::Picture) v = kalm::win::Utf8ToWide(PicturePath());
    // The marker makes a leak visible: a variable that no element shows gets "unplaced NAME", and
    // the box test fails if a text starting with that word is printed.
    if (it == placed.end()) v = L"unplaced " + kalm::win::Utf8ToWide(n);
    record.AddValue(CString(kalm::win::Utf8ToWide(n).c_str()), CString(v.c_str()));
  }
}

// The fixture tree of a case: record 1 (with VAR_DAT as the case says), record 2, and a
// continuation sheet of `rows` row records under record 1.
std::unique_ptr<CDataTree> FixtureTree(const LayoutCase& c, const std::map<std::string, Placed>& placed, int rows = 3) {
  auto tree = std::make_unique<CDataTree>();
  // The order of the children is their number: the first is record "1" and the second is record
  // "2" in the layouts' paths. Record 1 is therefore created even when its spec is short.
  CDataTree* eins = tree->AddChild();
  Fill(*eins, c.record1, placed);
  // Comes after Fill, which gives VAR_DAT the GEG date when the spec holds the name; this writes
  // the date the case asks for.
  if (!c.dat.empty()) eins->AddValue(L"VAR_DAT", CString(c.dat.c_str()));
  if (!c.record2.empty()) Fill(*tree->AddChild(), c.record2, placed);
  if (!c.sheet.empty()) {
    CDataTree* sheet = eins->AddChild();
    for (int i = 0; i < rows; ++i) Fill(*sheet->AddChild(), c.sheet, placed);
  }
  return tree;
}

std::unique_ptr<CPrintEngine> Engine(const std::string& name) { return EngineFor(LayoutPath(name)); }

PrintLayout Read(const std::string& name) { return ReadLayout(LayoutPath(name)); }
}  // namespace

TEST(CertificateLayouts, AllAreAcceptedAndNameTheirSources) {
  // Pins the size of the table, so that a row dropped by mistake doesn't quietly take its layout
  // out of all the loops below.
  EXPECT_EQ(Cases().size(), 28u);
  for (const LayoutCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const PrintLayout layout = Read(c.name);
    // A4 upright, in millimetres.
    EXPECT_DOUBLE_EQ(layout.widthMm, 210);
    EXPECT_DOUBLE_EQ(layout.heightMm, 297);
    for (const auto& f : layout.fonts) EXPECT_EQ(f.family, L"Arial");
    const std::string comment = HeaderComment(LayoutPath(c.name));
    // The header must name its own file, so a layout copied from another one fails until its
    // header is adapted.
    EXPECT_NE(comment.find(std::string(c.name) + ":"), std::string::npos);
    EXPECT_NE(comment.find("Seite "), std::string::npos);
    // The header has to give a source: an annex or a model form, and below that one of the three
    // editions of the law.
    EXPECT_TRUE(comment.find("Anlage ") != std::string::npos || comment.find("Muster") != std::string::npos);
    EXPECT_TRUE(comment.find("EnEV 2009") != std::string::npos || comment.find("EnEV 2014") != std::string::npos ||
                comment.find("GEG 2020") != std::string::npos);
    EXPECT_NE(comment.find("this project's own words, not the official text"), std::string::npos);
  }
}

// Per record: each variable its filler writes is shown from that record or listed unplaced
// in the header, and nothing is shown that the record does not hold.
TEST(CertificateLayouts, EveryVariableOfTheFillerIsPlacedOrListedUnplaced) {
  for (const LayoutCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const auto placed = PlacedByRecord(Read(c.name));
    const std::set<std::string> listed = Unplaced(HeaderComment(LayoutPath(c.name)));
    // The keys are the record paths as PlacedByRecord returns them. The specs are held as pointers
    // into the case table, which outlives the test.
    const std::map<std::string, const std::string*> specs = {{"1", &c.record1}, {"2", &c.record2}, {"1/*/#", &c.sheet}};
    std::set<std::string> written;
    for (const auto& [record, spec] : specs) {
      SCOPED_TRACE("record " + record);
      std::set<std::string> names;
      for (const std::string& n : Names(*spec)) names.insert(n);
      // Collects the names over all records, because the unplaced list in the header is one list
      // for the whole file.
      written.insert(names.begin(), names.end());
      const auto it = placed.find(record);
      const std::set<std::string> shown = it != placed.end() ? it->second : std::set<std::string>{};
      for (const std::string& n : shown) EXPECT_EQ(names.count(n), 1u) << n << " is shown but the record has none";
      for (const std::string& n : names) {
        // The sum must be exactly 1. A variable neither shown nor listed gives 0, and one both
        // shown and listed gives 2. As the list isn't split by record, a listed name must not be
        // shown from any record that writes it: VAR_ADDRESSE in both records of an extended page
        // is either shown from both or listed.
        EXPECT_EQ(shown.count(n) + listed.count(n), 1u) << n << ": shown " << shown.count(n) << ", listed " << listed.count(n);
      }
    }
    // Catches a layout that reads from a path no filler writes, such as a third record, which the
    // loop above would not visit.
    for (const auto& [record, names] : placed) EXPECT_EQ(specs.count(record), 1u) << "shown from record " << record;
    // Catches a stale list: a name the filler no longer writes, or a misspelled one, must leave
    // the header.
    for (const std::string& n : listed) EXPECT_EQ(written.count(n), 1u) << n << " is listed but not written";
  }
}

namespace {

// Two elements never drawn together: one needs what the other's condition excludes.
bool Exclusive(const LayoutElement& a, const LayoutElement& b) {
  // One contradicting pair is enough, which counts on an element being drawn only when all its
  // conditions hold. Elements without conditions are never exclusive, so they must not overlap
  // anything.
  for (const auto& ca : a.conditions) {
    for (const auto& cb : b.conditions) {
      // Same name and same value, but one condition is negated: one element needs VAR_DAT to be
      // the GEG date and the other needs it not to be.
      if (ca.name == cb.name && ca.value == cb.value && ca.negate != cb.negate) return true;
      // Both need the same variable, with different values, for example the GEG date and the 2014
      // date. Two negated conditions don't count, since a third value satisfies both.
      if (ca.name == cb.name && !ca.negate && !cb.negate && ca.value != cb.value) return true;
    }
  }
  return false;
}
}  // namespace

TEST(CertificateLayouts, NoBoxesOverlap) {
  for (const LayoutCase& c : Cases()) {
    const PrintLayout layout = Read(c.name);
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
      SCOPED_TRACE(testing::Message() << c.name << " page " << p + 1);
      const std::vector<Box> boxes = Boxes(layout.pages[p]);
      constexpr double eps = 0.01;  // mm; boxes may touch
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Starting at i + 1 looks at each pair once and never compares a box with itself.
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const Box& a = boxes[i];
          const Box& b = boxes[j];
          // Boxes are apart when one ends before the other starts in either direction. A box at x
          // 10 with width 20 and another at x 30 are apart, as 30 is not above 30.01; a start at
          // 29.9 would need separation in y.
          const bool apart = a.x + a.w <= b.x + eps || b.x + b.w <= a.x + eps || a.y + a.h <= b.y + eps ||
                             b.y + b.h <= a.y + eps;
          // Texts for the two laws may share a place, because their conditions keep them from
          // being printed together.
          if (!apart && !Exclusive(*a.e, *b.e)) {
            ADD_FAILURE() << "line " << a.e->line << " (" << a.x << "," << a.y << " " << a.w << "x" << a.h
                          << ") overlaps line " << b.e->line << " (" << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
          }
        }
      }
    }
  }
}

// Each page with the fixture on the recording canvas: every text (label or value) inside its
// box, each "X" crossed, every picture shown, and no unplaced value printed.
TEST(CertificateLayouts, FixtureValuesLieInsideTheirBoxes) {
  for (const LayoutCase& c : Cases()) {
    const PrintLayout layout = Read(c.name);
    // Needed before the tree is built, since Fill chooses each value by the kind of element that
    // shows it.
    const auto placed = PlacedVariables(layout);
    auto engine = Engine(c.name);
    auto tree = FixtureTree(c, placed);
    // The engine gets a plain pointer, so the tree has to stay alive while pages are rendered and
    // the PDF is written.
    engine->SetDataPtr(tree.get());
    // Runs over the engine's pages and not the layout's, so that continuation sheets are checked
    // as well.
    for (int page = 0; page < engine->GetPageCount(); ++page) {
      SCOPED_TRACE(testing::Message() << c.name << " page " << page + 1);
      const auto list = Render(*engine, page);
      std::vector<kalm::gdi::RectD> checks;
      int texts = 0;
      for (const Primitive& p : list) {
        if (p.kind != PrimitiveKind::Text) continue;
        ++texts;
        EXPECT_TRUE(InsideClip(p)) << "\"" << kalm::win::WideToUtf8(p.text) << "\" leaves its box";
        EXPECT_EQ(p.text.rfind(L"unplaced ", 0), std::wstring::npos) << kalm::win::WideToUtf8(p.text);
      }
      // Guards against an empty page, on which the checks in the loop above would pass without
      // having looked at anything.
      EXPECT_GT(texts, 5);
      // The first warning is read only when the check fails, as the message is built only then;
      // the list has an entry in that case.
      EXPECT_TRUE(engine->GetWarnings().empty()) << engine->GetWarnings()[0].ToUtf8();
    }
    // Crosses: two strokes inside each ticked box of the page that holds it.
    for (int page = 0; page < engine->GetPageCount() && page < static_cast<int>(layout.pages.size()); ++page) {
      const auto list = Render(*engine, page);
      for (const LayoutElement& e : layout.pages[static_cast<std::size_t>(page)].elements) {
        // Boxes with conditions are left out, since the fixture may not meet them and no cross
        // would be drawn.
        if (e.kind != ElementKind::Check || !e.conditions.empty()) continue;
        int strokes = 0;
        for (const Primitive& p : list) {
          if (p.kind != PrimitiveKind::Line) continue;
          // A stroke counts when its starting point lies strictly inside the box, so lines that
          // start on the border don't count. For a box at x 20 mm with width 4 mm the range is
          // about 75.6 to 90.7 pixels.
          const bool in = p.points[0].x > e.x * kPxPerMm && p.points[0].x < (e.x + e.w) * kPxPerMm &&
                          p.points[0].y > e.y * kPxPerMm && p.points[0].y < (e.y + e.h) * kPxPerMm;
          strokes += in ? 1 : 0;
        }
        // An X is two strokes. Fewer means the tick is missing or misplaced, and more means that
        // something else starts a line in the box.
        EXPECT_EQ(strokes, 2) << c.name << " " << kalm::win::WideToUtf8(e.var);
      }
      int images = 0, frames = 0;
      for (const Primitive& p : list) images += p.kind == PrimitiveKind::Image ? 1 : 0;
      for (const LayoutElement& e : layout.pages[static_cast<std::size_t>(page)].elements) {
        frames += e.kind == ElementKind::Picture ? 1 : 0;
      }
      // Compares counts, so a picture whose file wasn't found shows up as one image too few.
      // Picture elements with conditions are counted too and must be drawn with the fixture.
      EXPECT_EQ(images, frames) << c.name;
    }
    EXPECT_TRUE(WritePdf(*engine, std::string(c.name) + ".pdf"));  // kept in the test's folder to look at
  }
}

namespace {

// Headings, labels, box captions and column heads of each form page, as the forms have them.
struct Labels {
  // One check: these labels must stand on this page when VAR_DAT has this value. A page may have
  // several rows, which lets shared labels be written once and the law's wording be tested
  // separately.
  const char* layout;
  int page;  // from 1
  std::wstring dat;
  const char* labels;  // separated by "|"
};

// Holds what the 2014 and the GEG cover have in common. The line naming the law differs, so it is
// checked through kEnEV and kGEG in rows of their own.
const char* const kCoverWG2014 =
    "ENERGIEAUSWEIS für Wohngebäude|Gültig bis:|Registriernummer:|Gebäude|Gebäudetyp|Adresse|Gebäudeteil|"
    "Baujahr Gebäude|Baujahr Wärmeerzeuger|Anzahl Wohnungen|Gebäudenutzfläche (A_N)|"
    "Wesentliche Energieträger für Heizung und Warmwasser|Erneuerbare Energien|Art:|Verwendung:|"
    "Art der Lüftung/Kühlung|Anlass der Ausstellung des Energieausweises|Neubau|Vermietung/Verkauf|"
    "Modernisierung (Änderung/Erweiterung)|Sonstiges (freiwillig)|"
    "Hinweise zu den Angaben über die energetische Qualität des Gebäudes|Datenerhebung Bedarf/Verbrauch durch|"
    "Eigentümer|Aussteller|Hinweise zur Verwendung des Energieausweises|Datum|Unterschrift des Ausstellers";
const char* const kCoverNWG =
    "ENERGIEAUSWEIS für Nichtwohngebäude|Gültig bis:|Registriernummer:|Gebäude|Hauptnutzung / Gebäudekategorie|"
    "Adresse|Gebäudeteil|Baujahr Gebäude|Baujahr Wärmeerzeuger|Baujahr Klimaanlage|Nettogrundfläche|"
    "Wesentliche Energieträger für Heizung und Warmwasser|Erneuerbare Energien|Art:|Verwendung:|"
    "Art der Lüftung/Kühlung|Anlass der Ausstellung des Energieausweises|Neubau|Vermietung/Verkauf|"
    "Modernisierung (Änderung/Erweiterung)|Sonstiges (freiwillig)|Aushangpflicht|"
    "Hinweise zu den Angaben über die energetische Qualität des Gebäudes|Datenerhebung Bedarf/Verbrauch durch|"
    "Eigentümer|Aussteller|Hinweise zur Verwendung des Energieausweises|Datum|Unterschrift des Ausstellers";
// Kept apart from kDemandGEG because the two forms differ in wording: emissions, the law in the
// requirements heading and the renewables section. The tightened requirement for the building
// envelope stands only in this list.
const char* const kDemand2014 =
    "Registriernummer:|Berechneter Energiebedarf des Gebäudes|Energiebedarf|CO2-Emissionen|"
    "Endenergiebedarf dieses Gebäudes [Pflichtangabe in Immobilienanzeigen]|Anforderungen gemäß EnEV|"
    "Primärenergiebedarf|Energetische Qualität der Gebäudehülle H_T'|Ist-Wert|Anforderungswert|"
    "Sommerlicher Wärmeschutz (bei Neubau)|eingehalten|Für Energiebedarfsberechnungen verwendetes Verfahren|"
    "Verfahren nach DIN V 4108-6 und DIN V 4701-10|Verfahren nach DIN V 18599|Angaben zum EEWärmeG|Art:|"
    "Deckungsanteil:|Ersatzmaßnahmen|Verschärfter Anforderungswert Primärenergiebedarf|"
    "Verschärfter Anforderungswert für die energetische Qualität der Gebäudehülle H_T'|Vergleichswerte Endenergie|"
    "Erläuterungen zum Berechnungsverfahren";
const char* const kDemandGEG =
    "Registriernummer:|Berechneter Energiebedarf des Gebäudes|Energiebedarf|Treibhausgasemissionen|"
    "Endenergiebedarf dieses Gebäudes [Pflichtangabe in Immobilienanzeigen]|Anforderungen gemäß GEG|"
    "Primärenergiebedarf|Energetische Qualität der Gebäudehülle H_T'|Ist-Wert|Anforderungswert|"
    "Sommerlicher Wärmeschutz (bei Neubau)|eingehalten|Für Energiebedarfsberechnungen verwendetes Verfahren|"
    "Verfahren nach DIN V 4108-6 und DIN V 4701-10|Verfahren nach DIN V 18599|"
    "Angaben zur Nutzung erneuerbarer Energien|Art:|Deckungsanteil:|Ersatzmaßnahmen|"
    "Verschärfter Anforderungswert Primärenergiebedarf|Vergleichswerte Endenergie|"
    "Erläuterungen zum Berechnungsverfahren";
// The label for emissions is missing here on purpose: the two pages sharing this list word it
// differently, and a separate row checks each.
const char* const kUseWG2014 =
    "Registriernummer:|Erfasster Energieverbrauch des Gebäudes|Energieverbrauch|"
    "Endenergieverbrauch dieses Gebäudes [Pflichtangabe in Immobilienanzeigen]|"
    "Verbrauchserfassung – Heizung und Warmwasser|Zeitraum von|bis|Energieträger|Primärenergiefaktor|"
    "Energieverbrauch [kWh]|Anteil Warmwasser [kWh]|Anteil Heizung [kWh]|Klimafaktor|Vergleichswerte Endenergie|"
    "Erläuterungen zum Verfahren";
// Shared by the residential pages of both laws and the non-residential page, so a label added here
// must stand on all three.
const char* const kModernisierung2014 =
    "Registriernummer:|Empfehlungen des Ausstellers|"
    "Maßnahmen zur kostengünstigen Verbesserung der Energieeffizienz sind|möglich|nicht möglich|"
    "Empfohlene Modernisierungsmaßnahmen|Nr.|Bau- oder Anlagenteile|Maßnahmenbeschreibung in einzelnen Schritten|"
    "weitere Empfehlungen auf gesondertem Blatt|Genauere Angaben zu den Empfehlungen sind erhältlich bei/unter:|"
    "Ergänzende Erläuterungen zu den Angaben im Energieausweis";
// Checked against one layout file with both dates, so these labels must not depend on VAR_DAT.
const char* const kUseNWG2014 =
    "ENERGIEAUSWEIS für Nichtwohngebäude|Registriernummer:|Erfasster Energieverbrauch des Gebäudes|"
    "Endenergieverbrauch Wärme [Pflichtangabe in Immobilienanzeigen]|"
    "Endenergieverbrauch Strom [Pflichtangabe in Immobilienanzeigen]|Primärenergieverbrauch|"
    "Der Wert enthält den Stromverbrauch für|Heizung|Warmwasser|Lüftung|eingebaute Beleuchtung|Kühlung|Sonstiges:|"
    "Zeitraum von|bis|Energieträger|Primärenergiefaktor|Klimafaktor|Gebäudenutzung|Erläuterungen zum Verfahren";
// Shared by the 2009 and the 2014 notice. What only one of them carries, such as the registration
// number, is in that layout's own rows.
const char* const kAushangNWG =
    "ENERGIEAUSWEIS für Nichtwohngebäude|Aushang|Gültig bis:|Gebäude|Hauptnutzung / Gebäudekategorie|Adresse|"
    "Gebäudeteil|Baujahr Gebäude|Baujahr Wärmeerzeuger|Baujahr Klimaanlage|Nettogrundfläche|Energieverbrauch|"
    "Der Wert enthält den Stromverbrauch für|Heizung|Warmwasser|Lüftung|eingebaute Beleuchtung|Kühlung|Sonstiges:|"
    "Aussteller|Datum|Unterschrift des Ausstellers";
// Searched for as one unbroken piece of the page's text. It includes the "vom" that leads to the
// date; the 2009 rows use a shorter form that ends before it.
const char* const kEnEV = "gemäß den §§ 16 ff. Energieeinsparverordnung (EnEV) vom";
const char* const kGEG = "gemäß den §§ 79 ff. Gebäudeenergiegesetz (GEG) vom";

// Files that serve both laws appear once with each date, as KalmEnergieAusweis2014_NWG1 does with
// kGEG and kEnEV. Page numbers above 1 refer to a continuation sheet or to the second record of an
// extended page.
const std::vector<Labels>& LabelTable() {
  static const std::vector<Labels> table = {
      {"KalmEnergieAusweis2014_WG1", 1, k2014, kCoverWG2014},
      {"KalmEnergieAusweis2014_WG1", 1, k2014, kEnEV},
      {"GEGEnergieAusweis2020_WG1", 1, kGeg, kCoverWG2014},
      {"GEGEnergieAusweis2020_WG1", 1, kGeg, kGEG},
      {"KalmEnergieAusweis2014_NWG1", 1, kGeg, kCoverNWG},
      {"KalmEnergieAusweis2014_NWG1", 1, kGeg, kGEG},
      {"KalmEnergieAusweis2014_NWG1", 1, k2014, kEnEV},
      {"KalmEnergieAusweis2014_WG2", 1, k2014, kDemand2014},
      {"GEGEnergieAusweis2020_WG2", 1, kGeg, kDemandGEG},
      {"GEGEnergieAusweis2020_WG2", 1, kGeg, kGEG},
      {"KalmEnergieAusweis2014_WG3", 1, k2014, kUseWG2014},
      {"KalmEnergieAusweis2014_WG3", 1, k2014, "CO2-Emissionen"},
      {"GEGEnergieAusweis2020_WG3", 1, kGeg, kUseWG2014},
      {"GEGEnergieAusweis2020_WG3", 1, kGeg, "Treibhausgasemissionen"},
      {"GEGEnergieAusweis2020_WG3", 2, kGeg, "Verbrauchserfassung – Heizung und Warmwasser|Zeitraum von|bis|Klimafaktor"},
      {"KalmEnergieAusweis2014_WG4", 1, k2014, kModernisierung2014},
      {"GEGEnergieAusweis2020_WG4", 1, kGeg, kModernisierung2014},
      {"KalmEnergieAusweis2014_NWG4", 1, kGeg, kModernisierung2014},
      {"KalmEnergieAusweis2014_NWG4", 1, kGeg, kGEG},
      {"KalmEnergieAusweis2014_NWG4", 1, k2014, kEnEV},
      {"KalmEnergieAusweis2014_WG5", 1, k2014, "Registriernummer:|Erläuterungen"},
      {"GEGEnergieAusweis2020_WG5", 1, kGeg, "Registriernummer:|Erläuterungen"},
      {"KalmEnergieAusweis2014_NWG5", 1, kGeg, "ENERGIEAUSWEIS für Nichtwohngebäude|Erläuterungen"},
      {"KalmEnergieAusweis2014_NWG5", 1, k2014, kEnEV},
      {"KalmEnergieAusweis2014_NWG2", 1, kGeg,
       "ENERGIEAUSWEIS für Nichtwohngebäude|Registriernummer:|Berechneter Energiebedarf des Gebäudes|"
       "Primärenergiebedarf|Treibhausgasemissionen|Anforderungen gemäß GEG|Energetische Qualität der Gebäudehülle|"
       "Endenergiebedarf|Angaben zur Nutzung erneuerbarer Energien|Erläuterungen zum Berechnungsverfahren"},
      {"KalmEnergieAusweis2014_NWG2", 1, k2014, "CO2-Emissionen|Anforderungen gemäß EnEV|Angaben zum EEWärmeG"},
      {"KalmEnergieAusweis2014_NWG3", 1, kGeg, kUseNWG2014},
      {"KalmEnergieAusweis2014_NWG3", 1, kGeg, "Treibhausgasemissionen"},
      {"KalmEnergieAusweis2014_NWG3", 1, k2014, kUseNWG2014},
      {"KalmEnergieAusweis2014_NWG3", 1, k2014, "CO2-Emissionen"},
      {"KalmEnergieAusweis2014_NWG3", 2, kGeg, kGEG},
      {"KalmEnergieAusweis2014_NWG3", 2, k2014, kEnEV},
      {"KalmEnergieAusweis2014_NWGAushang", 1, kGeg, kAushangNWG},
      {"KalmEnergieAusweis2014_NWGAushang", 1, kGeg, "Registriernummer:|Primärenergieverbrauch|Wärme|Strom"},
      {"KalmEnergieAusweis2014_NWGAushang", 1, kGeg, kGEG},
      {"KalmEnergieAusweis2014_NWGAushang", 1, k2014, kEnEV},
      {"KalmEnergieAusweisWG2", 1, L"",
       "Berechneter Energiebedarf des Gebäudes|Energiebedarf|CO2-Emissionen|Anforderungen gemäß EnEV|"
       "Primärenergiebedarf|Energetische Qualität der Gebäudehülle H_T'|Ist-Wert|Anforderungswert|"
       "Sommerlicher Wärmeschutz (bei Neubau)|eingehalten|Für Energiebedarfsberechnungen verwendetes Verfahren|"
       "Verfahren nach DIN V 4108-6 und DIN V 4701-10|Verfahren nach DIN V 18599|Endenergiebedarf|Energieträger|"
       "Heizung|Warmwasser|Hilfsgeräte|Gesamt|Ersatzmaßnahmen|Alternative Energieversorgungssysteme|Lüftungskonzept|"
       "Erläuterungen zum Berechnungsverfahren"},
      {"KalmEnergieAusweisWG3", 1, L"",
       "Erfasster Energieverbrauch des Gebäudes|Energieverbrauchskennwert|Energieverbrauch für Warmwasser:|enthalten|"
       "nicht enthalten|Verbrauchserfassung – Heizung und Warmwasser|Energieträger|Zeitraum von|bis|"
       "Energieverbrauch [kWh]|Anteil Warmwasser [kWh]|Klimafaktor|Erläuterungen zum Verfahren"},
      {"KalmEnergieAusweisWG3A", 1, L"", "Erfasster Energieverbrauch des Gebäudes|Energieverbrauchskennwert"},
      {"KalmEnergieAusweisWG3A", 2, L"", "Verbrauchserfassung – Heizung und Warmwasser|Energieträger|Klimafaktor"},
      {"KalmEnergieAusweisWG4", 1, L"", "ENERGIEAUSWEIS für Wohngebäude|Erläuterungen"},
      {"KalmEnergieAusweisNWG3", 1, L"",
       "ENERGIEAUSWEIS für Nichtwohngebäude|Erfasster Energieverbrauch des Gebäudes|Heizenergieverbrauchskennwert|"
       "Stromverbrauchskennwert|Der Wert enthält den Stromverbrauch für|Heizung|Warmwasser|Lüftung|"
       "eingebaute Beleuchtung|Kühlung|Sonstiges:|Verbrauchserfassung – Heizung und Warmwasser|"
       "Verbrauchserfassung – Strom|Gebäudenutzung|Erläuterungen zum Verfahren"},
      {"KalmEnergieAusweisNWG3A", 2, L"", "Verbrauchserfassung – Heizung und Warmwasser|Energieträger|Klimafaktor"},
      {"KalmEnergieAusweisNWG4", 1, L"", "ENERGIEAUSWEIS für Nichtwohngebäude|Erläuterungen"},
      {"KalmEnergieAusweisNWGAushang", 1, L"", kAushangNWG},
      {"KalmEnergieAusweisNWGAushang", 1, L"",
       "gemäß den §§ 16 ff. Energieeinsparverordnung (EnEV)|Heizenergieverbrauchskennwert|Stromverbrauchskennwert"},
      {"KalmEnergieAusweisModern1", 1, L"",
       "Modernisierungsempfehlungen zum Energieausweis|Gebäude|Adresse|Hauptnutzung / Gebäudekategorie|"
       "Maßnahmen zur kostengünstigen Verbesserung der Energieeffizienz sind|möglich|nicht möglich|"
       "Empfohlene Modernisierungsmaßnahmen|Nr.|Bau- oder Anlagenteile|Maßnahmenbeschreibung|"
       "weitere Empfehlungen auf gesondertem Blatt|Beispielhafter Variantenvergleich (Angaben freiwillig)|"
       "Ist-Zustand|Einsparung gegenüber Ist-Zustand [%]|Aussteller|Datum|Unterschrift des Ausstellers"},
      {"KalmEnergieAusweisModern2", 1, L"",
       "Modernisierungsempfehlungen zum Energieausweis|Empfohlene Modernisierungsmaßnahmen|Maßnahmenbeschreibung"},
      {"KalmEnergieAusweisWG1", 1, L"",
       "ENERGIEAUSWEIS für Wohngebäude|gemäß den §§ 16 ff. Energieeinsparverordnung (EnEV)|Gültig bis:|Gebäude|"
       "Gebäudetyp|Adresse|Gebäudeteil|Baujahr Gebäude|Anzahl Wohnungen|Gebäudenutzfläche (A_N)|Erneuerbare Energien|"
       "Anlass der Ausstellung des Energieausweises|Neubau|Vermietung/Verkauf|Modernisierung (Änderung/Erweiterung)|"
       "Sonstiges (freiwillig)|Hinweise zu den Angaben über die energetische Qualität des Gebäudes|"
       "Datenerhebung Bedarf/Verbrauch durch|Eigentümer|Aussteller|Hinweise zur Verwendung des Energieausweises|"
       "Datum|Unterschrift des Ausstellers"},
      {"KalmEnergieAusweisNWG1", 1, L"",
       "ENERGIEAUSWEIS für Nichtwohngebäude|gemäß den §§ 16 ff. Energieeinsparverordnung (EnEV)|Gültig bis:|"
       "Hauptnutzung / Gebäudekategorie|Baujahr Wärmeerzeuger|Baujahr Klimaanlage|Nettogrundfläche|Aushangpflicht|"
       "Anlass der Ausstellung des Energieausweises|Datenerhebung Bedarf/Verbrauch durch|Unterschrift des Ausstellers"},
  };
  return table;
}

// "a|b" gives "a" and "b", and text without a bar gives itself. Empty parts are kept, and an empty
// label is found in any text, so a doubled bar would check nothing.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto bar = s.find('|', start);
    out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    // The last part has no bar behind it; it has been added by now, so the loop can end here.
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}
}  // namespace

// The table of labels found by pdftotext on their pages; a tree with only VAR_DAT, so the
// labels stand without their values.
TEST(CertificateLayouts, EachLabelStandsOnItsPage) {
  for (const Labels& row : LabelTable()) {
    SCOPED_TRACE(testing::Message() << row.layout << " page " << row.page);
    auto engine = Engine(row.layout);
    CDataTree tree;
    CDataTree* eins = tree.AddChild();
    if (!row.dat.empty()) eins->AddValue(L"VAR_DAT", CString(row.dat.c_str()));
    // A second, empty record, so that the extended 2009 pages have their second page to search for
    // labels.
    tree.AddChild();
    eins->AddChild();  // a continuation sheet, which the 2014 consumption pages show
    engine->SetDataPtr(&tree);
    const std::string pdf = std::string("labels-") + row.layout + ".pdf";
    // Stops the whole test, not just this row, because the text search needs the file. Rows of the
    // same layout write the same file name, so each must read its PDF before the next row starts.
    ASSERT_TRUE(WritePdf(*engine, pdf));
    const std::string text = PdfPageText(pdf, row.page);
    for (const std::string& label : Split(row.labels)) {
      EXPECT_NE(text.find(label), std::string::npos) << "\"" << label << "\" not found in:\n" << text;
    }
    // The other law's name must be absent too. Finding the right label alone wouldn't notice a
    // missing condition that prints both laws over each other. Rows without a date are not checked
    // this way.
    if (row.dat == kGeg) {
      EXPECT_EQ(text.find("Energieeinsparverordnung"), std::string::npos) << text;
    }
    if (row.dat == k2014) {
      EXPECT_EQ(text.find("Gebäudeenergiegesetz"), std::string::npos) << text;
    }
  }
}

namespace {

// A consumption period as the row variables carry it, with the row's own energy value.
void Period(CDataTree& record, const std::wstring& suffix, int kwh) {
  // The suffix is appended to each stem, so row 3 gets E_Traeger3, QV3 and also TIME13 and TIME23,
  // where the first digit belongs to the stem. An empty suffix gives the unnumbered names of a
  // continuation row. The energy value differs per row, which lets the tests find a single row in
  // the printed text.
  const std::wstring v = std::to_wstring(kwh);
  for (const wchar_t* n : {L"E_Traeger", L"TIME1", L"TIME2", L"FK"}) {
    record.AddValue(CString((n + suffix).c_str()), CString(SampleValue(kalm::win::WideToUtf8(n)).c_str()));
  }
  record.AddValue(CString((L"QV" + suffix).c_str()), CString(v.c_str()));
}
}  // namespace

// The 2009 extended pages: five periods give record 1 with four rows and record 2 with the
// fifth as its row 1, printed on a second page.
TEST(CertificateLayoutRecords, TheExtended2009PagePrintsTheFifthPeriodOnASecondPage) {
  for (const char* name : {"KalmEnergieAusweisWG3A", "KalmEnergieAusweisNWG3A"}) {
    SCOPED_TRACE(name);
    auto engine = Engine(name);
    CDataTree tree;
    CDataTree* eins = tree.AddChild();
    // Energies 20001 to 20004 for the four numbered rows of record 1; the fifth period gets 20005
    // below.
    for (int i = 1; i <= 4; ++i) Period(*eins, std::to_wstring(i), 20000 + i);
    CDataTree* zwei = tree.AddChild();
    zwei->AddValue(L"VAR_ADDRESSE", L"Lindenallee 117  53111  Bonn");
    // Suffix 1 and not 5: the numbering starts again in the second record, so the layout's second
    // page must read row 1 of record 2.
    Period(*zwei, L"1", 20005);
    engine->SetDataPtr(&tree);
    // An assertion, since page index 1 is rendered further down and has to exist.
    ASSERT_EQ(engine->GetPageCount(), 2);
    const auto first = PageTexts(*engine, 0);
    // The record holds four rows in both cases, but the non-residential page has places for three,
    // so the fourth is not expected there.
    if (std::string(name) == "KalmEnergieAusweisWG3A") {
      for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Shows(first, std::to_wstring(20000 + i)));
    } else {
      for (int i = 1; i <= 3; ++i) EXPECT_TRUE(Shows(first, std::to_wstring(20000 + i)));  // three heat rows
    }
    // The fifth period must not appear on the first page, which would happen if that page read its
    // rows from the second record.
    EXPECT_FALSE(Shows(first, L"20005"));
    const auto second = PageTexts(*engine, 1);
    EXPECT_TRUE(Shows(second, L"20005"));
  }
  // Four periods: the plain page, one record, one page.
  auto engine = Engine("KalmEnergieAusweisWG3");
  CDataTree tree;
  for (int i = 1; i <= 4; ++i) Period(*tree.AddChild(), std::to_wstring(i), 20000 + i);
  engine->SetDataPtr(&tree);
  EXPECT_EQ(engine->GetPageCount(), 1);
}

// 2014 and GEG consumption pages: the periods past the page's rows stand in record 1's child
// record, one row record each; the sheet repeats the page's head from record 1.
TEST(CertificateLayoutRecords, PeriodsPastThePageGoOnAContinuationSheet) {
  // law is the word that must appear on each continuation sheet; it goes with dat, so the pair has
  // to be changed together.
  struct Case {
    const char* layout;
    int pageRows;
    std::wstring dat;
    const char* law;
  };
  // The residential pages have one file per law, while the non-residential file is run with both
  // dates to see its conditions work on the sheet too.
  const Case cases[] = {{"KalmEnergieAusweis2014_WG3", 6, k2014, "Energieeinsparverordnung"},
                        {"GEGEnergieAusweis2020_WG3", 6, kGeg, "Gebäudeenergiegesetz"},
                        {"KalmEnergieAusweis2014_NWG3", 5, kGeg, "Gebäudeenergiegesetz"},
                        {"KalmEnergieAusweis2014_NWG3", 5, k2014, "Energieeinsparverordnung"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << " " << kalm::win::WideToUtf8(c.dat));
    auto engine = Engine(c.layout);
    // Three amounts: none left over, a few, and more than one sheet holds. With 6 rows on the page
    // the rest is 0, 2 and 40, which gives 0, 1 and 2 sheets; with 5 rows it is 0, 3 and 41, with
    // the same numbers of sheets.
    for (int records : {c.pageRows, 8, 8 + 38}) {
      SCOPED_TRACE(records);
      CDataTree tree;
      CDataTree* eins = tree.AddChild();
      eins->AddValue(L"VAR_DAT", CString(c.dat.c_str()));
      eins->AddValue(L"VAR_REG", L"NW-2024-004711987");
      for (int i = 1; i <= c.pageRows; ++i) Period(*eins, std::to_wstring(i), 30000 + i);
      const int rest = records - c.pageRows;
      // The child record is created only when rows are left over, so the first round also proves
      // that a full page alone adds no sheet.
      if (rest > 0) {
        CDataTree* sheet = eins->AddChild();
        for (int i = 1; i <= rest; ++i) Period(*sheet->AddChild(), L"", 30000 + c.pageRows + i);
      }
      engine->SetDataPtr(&tree);
      // The sheet holds 38 rows a page.
      const int sheets = rest > 0 ? (rest + 37) / 38 : 0;
      // Must hold before the sheets are rendered by index below.
      ASSERT_EQ(engine->GetPageCount(), 1 + sheets);
      const auto first = PageTexts(*engine, 0);
      for (int i = 1; i <= c.pageRows; ++i) EXPECT_TRUE(Shows(first, std::to_wstring(30000 + i)));
      // The first period past the page must not slip onto it. In the round without a rest that
      // value isn't in the tree, so the check passes by itself.
      EXPECT_FALSE(Shows(first, std::to_wstring(30000 + c.pageRows + 1)));
      for (int s = 0; s < sheets; ++s) {
        const auto sheet = PageTexts(*engine, 1 + s);
        // The registration number is written in record 1 only, so finding it here shows that the
        // sheet takes its head from there and not from its own record.
        EXPECT_TRUE(Shows(sheet, L"NW-2024-004711987"));
        EXPECT_TRUE(Shows(sheet, CString(c.dat.c_str()).GetString()));
        const std::string law = c.law;
        bool found = false;
        // Looks for the law inside each text, as it is part of a longer line and Shows is used
        // here for whole values.
        for (const std::wstring& t : sheet) found = found || kalm::win::WideToUtf8(t).find(law) != std::string::npos;
        EXPECT_TRUE(found) << law;
        // The first row of each sheet: with 6 rows on the page the first sheet starts at 30007 and
        // the second, 38 rows later, at 30045.
        EXPECT_TRUE(Shows(sheet, std::to_wstring(30000 + c.pageRows + 1 + 38 * s)));
      }
      if (records == 8 + 38) {
        // Page index 2 is the second sheet. Its last row is 30046 for both page sizes, so no
        // period is lost at the end.
        EXPECT_TRUE(Shows(PageTexts(*engine, 2), std::to_wstring(30000 + records)));  // the last on the second sheet
      }
    }
  }
}
