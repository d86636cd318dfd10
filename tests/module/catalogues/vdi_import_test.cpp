// The VDI 3805 import: synthetic catalogues written under the test's own data root, one rule
// per case, read through the catalogue manager into the generator and storage groups.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "QuoMat.h"
#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "catalogues/vdi_import.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "mfc/crt.h"
#include "mfc/msgbox.h"
#include "trav/node.h"

namespace {

namespace fs = std::filesystem;

// Used in the hot-water part of a generator's name. A plain space looks the same on screen but
// compares unequal.
constexpr wchar_t kNbsp = L'\u00A0';

// ---- Writing catalogues -------------------------------------------------------------

void Attr(CProNodeBase& knoten, const wchar_t* name, const std::vector<CString>& teile) {
  auto* attr = new CProNodeAttribut(name);
  // One attribute value holds several parts: reset starts it, each setSubString adds a part and
  // flush completes it. The attribute is added to the node after that, when its value is whole.
  // Empty parts are written too, because Satz relies on their positions.
  attr->setSubStringReset();
  for (const CString& t : teile) attr->setSubString(t);
  attr->setSubStringFlush();
  knoten.AddAttribut(attr);
}

CString Key(const CProNodeBase& t) {
  CProAttBase leser;
  // Needs a node that has a "Key" attribute, as the result of findAttr is used without a check.
  // Kind and NeuesKind write that attribute right after adding a child, so tables made by them
  // fulfil this.
  leser.getSubStringReset(t.findAttr(L"Key")->GetValue());
  CString key;
  leser.getSubString(key, true);
  return key;
}

// The child table of that key, made when there is none.
CProNodeBase& Kind(CProNodeBase& eltern, const CString& key) {
  // Searching first lets several products share their group and line tables. Without it each
  // product would open a second "100-1", and the order numbers of one line would be spread over
  // several tables.
  for (int i = 0; i < eltern.GetChildCount(); ++i) {
    if (Key(*eltern.GetChild(i)) == key) return *eltern.GetChild(i);
  }
  CProNodeBase* t = eltern.AddChild(new CProNodeBase(L"Tabelle"));
  Attr(*t, L"Key", {key});
  return *t;
}

// Adds without searching, for records that stand on their own. Calling it twice with one key gives
// two tables of that key, so callers have to number them differently.
CProNodeBase& NeuesKind(CProNodeBase& eltern, const CString& key) {
  CProNodeBase* t = eltern.AddChild(new CProNodeBase(L"Tabelle"));
  Attr(*t, L"Key", {key});
  return *t;
}

CString Nummer(const wchar_t* satz, int n) {
  CString key;
  key.Format(L"%s-%d", satz, n);
  return key;
}

// A record with the fields at their positions (from 0), the others empty.
void Satz(CProNodeBase& t, const std::vector<std::pair<int, CString>>& felder) {
  // The list grows to the highest position named and the gaps stay empty. The fields {0, "700"}
  // and {4, "X"} become five parts, with 1 to 3 empty. The order of the pairs does not matter, and
  // a position named twice keeps the later text.
  std::vector<CString> teile;
  for (const auto& [pos, text] : felder) {
    if (teile.size() <= static_cast<std::size_t>(pos)) teile.resize(pos + 1);
    teile[pos] = text;
  }
  Attr(t, L"Satz", teile);
}

// Builds a catalogue as a tree in memory. The constructor writes the head data, the Hinzu
// functions hang products below wurzel, and nothing reaches the disk before Schreiben, which must
// therefore come last and before the import.
class KatalogDatei {
 public:
  KatalogDatei(const wchar_t* typ, const CString& key, const CString& hersteller, bool mitStrings = true) {
    Attr(wurzel, L"Typ", {typ});
    Attr(wurzel, L"Beschreibung", {hersteller});
    Attr(wurzel, L"Schluessel", {key});
    if (mitStrings) Attr(Kind(wurzel, L"StringTable"), L"Wert", {L"HERSTELLERNAME", hersteller});
  }

  // The assertion leaves just this function. After a failed write the calling test goes on, and
  // its own count of products then fails as well.
  void Schreiben(const fs::path& datei) const { ASSERT_TRUE(wurzel.WriteToFile(CString::FromUtf8(datei.string()))); }

  CProNodeBase wurzel{L"Katalog"};
};

// One fuel-code record ("710_11"); without an order number it contributes no code.
struct Brennstoff {
  // The defaults here and in the structs below add up to one product that the import accepts:
  // natural gas, ordered, 24 kW, type 3. A case names just the field it is about, and an empty
  // text stands for a field the record leaves empty.
  const wchar_t* code = L"1";
  bool bestellt = true;
};

// One power stage ("710_01").
struct Stufe {
  const wchar_t* min = L"";
  const wchar_t* eta100 = L"";
  const wchar_t* eta30 = L"";
  const wchar_t* kw08 = L"";
  const wchar_t* kz05 = L"";
  std::vector<Brennstoff> codes = {Brennstoff{}};
};

// Hot water ("710_07").
struct Warmwasser {
  const wchar_t* leistung = L"";
  const wchar_t* kw07 = L"";
  const wchar_t* kz06 = L"";
};

// One product ("700") below its group ("100") and line ("110").
struct Produkt {
  // The cases fill these structs with designated initialisers, which must follow the order of
  // declaration. Moving a member breaks those that name it together with another.
  int gruppe = 1;
  int linie = 1;
  int index = 1;
  const wchar_t* name = L"X";
  const wchar_t* leistung = L"24";
  const wchar_t* typ = L"3";
  const wchar_t* qb70 = L"";
  const wchar_t* betrieb = L"";
  std::vector<Stufe> stufen = {Stufe{}};
  std::vector<Warmwasser> ww = {};
  std::vector<const wchar_t*> klein = {};  // "710_08"
};

CString Zahl(int n) {
  CString t;
  t.Format(L"%d", n);
  return t;
}

// Writes the product with the field numbers of format v and an order number for every
// combination of its records whose fuel code is ordered.
void Hinzu(KatalogDatei& k, int v, const Produkt& p) {
  // The format decides two things: the key of the main table, and the field positions, which in
  // format 2 lie one place lower. That is why the positions below are written as a number minus v.
  CProNodeBase& haupt = Kind(k.wurzel, v == 1 ? L"VDI-Waermeerzeuger" : L"VDI-Waermeerzeuger-2");
  CProNodeBase& t110 = Kind(Kind(haupt, Nummer(L"100", p.gruppe)), Nummer(L"110", p.linie));
  CProNodeBase& t700 = NeuesKind(t110, Nummer(L"700", p.index));
  // In format 1 the name is field 4, the power 5 and the type 13; in format 2 they are 3, 4 and
  // 12. Field 0, the record number, stays where it is.
  Satz(t700, {{0, L"700"}, {5 - v, p.name}, {6 - v, p.leistung}, {14 - v, p.typ}, {18 - v, p.qb70}, {19 - v, p.betrieb}});
  for (std::size_t s = 0; s < p.stufen.size(); ++s) {
    const Stufe& st = p.stufen[s];
    CProNodeBase& t71001 = NeuesKind(t700, Nummer(L"710_01", static_cast<int>(s) + 1));
    Satz(t71001, {{0, L"710"}, {4 - v, st.min}, {7 - v, st.eta100}, {8 - v, st.eta30}, {9 - v, st.kw08}, {10 - v, st.kz05}});
    for (std::size_t c = 0; c < st.codes.size(); ++c) {
      // The fuel record is written even when the code is not ordered. The import thus sees the
      // code but finds no order number for it, and that is the case bestellt = false is for.
      Satz(NeuesKind(t71001, Nummer(L"710_11", static_cast<int>(c) + 1)), {{0, L"711"}, {4 - v, st.codes[c].code}});
      if (!st.codes[c].bestellt) continue;
      // At least one pass, even without hot-water records. With a plain loop over an empty list, a
      // product lacking them would get no order number and vanish from the import.
      for (std::size_t w = 0; w < std::max<std::size_t>(p.ww.size(), 1); ++w) {
        for (std::size_t kl = 0; kl < std::max<std::size_t>(p.klein.size(), 1); ++kl) {
          // After "BN" the parts come in pairs of position and number. A default product gives
          // 0/1, 1/1, 15/1, 17/1, 18/1: group, line, product, stage and fuel code, counted from 1
          // like the table keys.
          std::vector<CString> b = {L"BN", L"0", Zahl(p.gruppe), L"1", Zahl(p.linie), L"15", Zahl(p.index),
                                    L"17", Zahl(static_cast<int>(s) + 1), L"18", Zahl(static_cast<int>(c) + 1)};
          // Positions 20 and 21 appear just when such records exist; otherwise the number would
          // refer to a table that is not there.
          if (!p.ww.empty()) b.insert(b.end(), {L"20", Zahl(static_cast<int>(w) + 1)});
          if (!p.klein.empty()) b.insert(b.end(), {L"21", Zahl(static_cast<int>(kl) + 1)});
          // Stored on the line table and not on the product, as one attribute per combination. One
          // ordered code with two hot-water and two small-storage records gives 1 × 2 × 2 = 4 of
          // them.
          Attr(t110, L"Bestellnummer", b);
        }
      }
    }
  }
  for (std::size_t w = 0; w < p.ww.size(); ++w) {
    // Hot water hangs below the product and not below a stage, so each stage can be combined with
    // each hot-water record.
    Satz(NeuesKind(t700, Nummer(L"710_07", static_cast<int>(w) + 1)),
         {{0, L"7107"}, {3 - v, p.ww[w].leistung}, {5 - v, p.ww[w].kw07}, {6 - v, p.ww[w].kz06}});
  }
  for (std::size_t kl = 0; kl < p.klein.size(); ++kl) {
    Satz(NeuesKind(t700, Nummer(L"710_08", static_cast<int>(kl) + 1)), {{0, L"7108"}, {8 - v, p.klein[kl]}});
  }
}

// One storage: its TGA number, name and child tables ("710_01", "710_03", "710_10").
struct SpeicherTabelle {
  const wchar_t* key;
  std::vector<std::pair<int, CString>> felder;
};
struct SpeicherProdukt {
  // These go to positions 0, 1 and 15 of the TGA number and also name the tables "100", "110" and
  // "700". The import needs both to agree to find the product table.
  int a = 1;
  int b = 1;
  int c = 1;
  const wchar_t* name = L"S";
  std::vector<SpeicherTabelle> tabellen = {{L"710_10-1", {{1, L"200"}}}};
  // When false, the TGA number is listed but no table belongs to it, which is a case the import
  // has to skip.
  bool produktTabelle = true;
};

void Hinzu(KatalogDatei& k, const SpeicherProdukt& p) {
  CProNodeBase& haupt = Kind(k.wurzel, L"VDI-Speicher und Durchlauferhitzer");
  CString tga;
  Cvdi3805Man* man = Cvdi3805Man::getInstance();
  // Each call sets one position in the same text, so tga must start empty and be used after the
  // third call.
  man->setTGAIndex(tga, 0, p.a, 20);
  man->setTGAIndex(tga, 1, p.b, 20);
  man->setTGAIndex(tga, 15, p.c, 20);
  // The storages of a catalogue share one "TGA-Nummer" table, hence Kind, and each adds an "Item"
  // of its own to it.
  Attr(Kind(haupt, L"TGA-Nummer"), L"Item", {tga});
  if (!p.produktTabelle) return;
  CProNodeBase& t700 = NeuesKind(Kind(Kind(haupt, Nummer(L"100", p.a)), Nummer(L"110", p.b)), Nummer(L"700", p.c));
  Satz(t700, {{0, L"700"}, {2, p.name}});
  for (const SpeicherTabelle& t : p.tabellen) Satz(NeuesKind(t700, t.key), t.felder);
}

// The products of the group of that id, in group order.
template <class Gruppen>
auto Produkte(const Gruppen& gruppen, int id) {
  using Produkt = std::remove_pointer_t<std::remove_reference_t<decltype(gruppen[0]->Produkte[0])>>;
  // Collects pointers that still belong to the group, so a list must not be used after Neu has
  // emptied the containers. If no group has the id the list is empty, which is how the tests
  // recognise skipped products.
  std::vector<Produkt*> liste;
  for (INT_PTR g = 0; g < gruppen.GetSize(); ++g) {
    if (gruppen[g]->GruppenId != id) continue;
    for (INT_PTR i = 0; i < gruppen[g]->Produkte.GetSize(); ++i) liste.push_back(gruppen[g]->Produkte[i]);
  }
  return liste;
}

// ---- The fixture ---------------------------------------------------------------------

// "MU" packs to 'M' + 'U' * 65536.
constexpr int kMuster = 0x55004D;

class VdiImport : public testing::Test {
 protected:
  void SetUp() override {
    const char* alt = std::getenv("KALM_ROOT");
    // Remembered separately, because a variable that was set to an empty text has to be restored
    // as empty, while one that was not set has to be removed again.
    hatteRoot_ = alt != nullptr;
    // Copied at once: the pointer from getenv may become invalid when setenv changes the variable
    // further down.
    if (alt) altRoot_ = alt;
    root_ = fs::current_path() / "vdi-root";
    ::setenv("KALM_ROOT", root_.c_str(), 1);
    Neu();
  }

  void TearDown() override {
    // Runs before the folder is deleted because it creates the folder anew. It also clears the
    // global containers and flags, which later tests in the same process would otherwise inherit.
    Neu();
    fs::remove_all(root_);
    if (hatteRoot_) {
      ::setenv("KALM_ROOT", altRoot_.c_str(), 1);
    } else {
      ::unsetenv("KALM_ROOT");
    }
  }

  // Empty catalogue folder, containers, QuoMat and message state.
  void Neu() {
    fs::remove_all(root_);
    fs::create_directories(root_ / "Kataloge");
    FreeProduktKataloge();
    // The cases write the same file names again and again. A catalogue still held open from the
    // case before could otherwise answer for the new file.
    CMatManager::getInstance()->CloseAll();
    Cvdi3805Man::getInstance()->setAlteForm(false);
    // The message is shown once per process, so without this reset just the first test that causes
    // it would see it.
    g_bVdiVeraltetGemeldet = false;
    kalm::mfc::ClearMessageBoxes();
  }

  fs::path Datei(const char* name) const { return root_ / "Kataloge" / name; }

  // One generator catalogue "a.xml" of manufacturer MU with the products, imported.
  std::vector<CKalmErzeuger*> Erzeuger(int v, const std::vector<Produkt>& produkte) {
    // The products go into one file in the given order. The tests on kept values and on duplicates
    // depend on this, since there the result of one product depends on those before it.
    KatalogDatei k(L"VDI_3:WZ_VDI", L"MU", L"Muster");
    for (const Produkt& p : produkte) Hinzu(k, v, p);
    k.Schreiben(Datei("a.xml"));
    ImportErzeuger();
    return Produkte(g_ErzeugerGruppen, kMuster);
  }

  std::vector<CKalmSpeicher*> Speicher(const std::vector<SpeicherProdukt>& produkte) {
    KatalogDatei k(L"VDI_20", L"MU", L"Muster");
    for (const SpeicherProdukt& p : produkte) Hinzu(k, p);
    k.Schreiben(Datei("s.xml"));
    ImportSpeicher();
    return Produkte(g_SpeicherGruppen, kMuster);
  }

  static void ImportErzeuger() {
    // Each import gets fresh working data, while the result goes into the global container.
    // Importing twice therefore shows whether products already there are recognised.
    VdiImportDaten daten;
    ReadVdiGeneratorCatalogues(daten, g_ErzeugerGruppen);
  }
  static void ImportSpeicher() {
    VdiImportDaten daten;
    ReadVdiStorageCatalogues(daten, g_SpeicherGruppen);
  }

  fs::path root_;
  bool hatteRoot_ = false;
  std::string altRoot_;
};

// ---- Generators ----------------------------------------------------------------------

struct ErwarteterErzeuger {
  CString name;
  int berechnungsTyp;
  int erzeugerTyp;
  int maske;
  int einsatz;
};

// The sign ~ stands for the no-break space in the expected names, so the tables below stay
// readable. A name that really contains ~ could not be written this way.
CString MitNbsp(const wchar_t* text) {
  CString t(text);
  t.Replace(L'~', kNbsp);
  return t;
}

TEST_F(VdiImport, EachRuleOfTheGeneratorRecordsInBothFormats) {
  // Codes of one stage are combined: 1 gives the mask 0x2 and 7 gives 0x1, together 0x3 and the
  // label for oil and gas. Codes 12 and 15 drop the product, the first of them even when a usable
  // code stands before it.
  struct Fall {
    const char* was;
    // For type 8 the first code decides the kind: 13 first gives 0x20000, another first gives
    // 0x10000. The mask does not depend on the order, as 0x2 | 0x200200 is 0x200202 both ways.
    std::vector<Produkt> produkte;
    // The use mask is an OR and not a sum. 99 already has bits 1, 2, 32 and 64, so group 1 gives 4
    // | 99 = 103, group 3 gives 12 | 99 = 111 and group 8 gives 8 | 99 = 107.
    std::vector<ErwarteterErzeuger> erwartet;
  };
  // Names: product name, " - ", the power, " kW ", the type text and the label, as the
  // catalogue defines them; EinsatzMaske = base of the group | 99 (group 1: 4 | 99 = 103).
  const Fall faelle[] = {
      {"24 kW, type 3, natural gas", {Produkt{}}, {{L"X - 24 kW Brennwert-Kessel (Erdgas) ", 2, 4, 0x2, 103}}},
      {"13 to 26 kW", {Produkt{.leistung = L"26", .stufen = {Stufe{.min = L"13"}}}},
       {{L"X - 13-26 kW Brennwert-Kessel (Erdgas) ", 2, 4, 0x2, 103}}},
      {"smallest power equal to the power", {Produkt{.stufen = {Stufe{.min = L"24"}}}},
       {{L"X - 24 kW Brennwert-Kessel (Erdgas) ", 2, 4, 0x2, 103}}},
      {"hot water 28 kW", {Produkt{.ww = {Warmwasser{.leistung = L"28"}}}},
       {{MitNbsp(L"X - 24 kW (TW:~28~kW) Brennwert-Kessel (Erdgas) "), 2, 4, 0x2, 103}}},
      {"hot water equal to the power", {Produkt{.ww = {Warmwasser{.leistung = L"24"}}}},
       {{L"X - 24 kW Brennwert-Kessel (Erdgas) ", 2, 4, 0x2, 103}}},
      {"codes 1 and 7", {Produkt{.stufen = {Stufe{.codes = {{L"1"}, {L"7"}}}}}},
       {{L"X - 24 kW Brennwert-Kessel (Öl/Gas) ", 2, 4, 0x3, 103}}},
      {"liquefied gas", {Produkt{.stufen = {Stufe{.codes = {{L"4"}}}}}},
       {{L"X - 24 kW Brennwert-Kessel (Gas) ", 2, 4, 0x4000004, 103}}},
      {"oil", {Produkt{.stufen = {Stufe{.codes = {{L"9"}}}}}}, {{L"X - 24 kW Brennwert-Kessel (Öl) ", 2, 4, 0x1, 103}}},
      {"unknown code: no carrier, no label", {Produkt{.stufen = {Stufe{.codes = {{L"11"}}}}}},
       {{L"X - 24 kW Brennwert-Kessel ", 2, 4, 0, 103}}},
      {"code 12 alone", {Produkt{.stufen = {Stufe{.codes = {{L"12"}}}}}}, {}},
      {"code 12 after another", {Produkt{.stufen = {Stufe{.codes = {{L"1"}, {L"12"}}}}}}, {}},
      {"code 15", {Produkt{.stufen = {Stufe{.codes = {{L"15"}}}}}}, {}},
      {"type 1", {Produkt{.typ = L"1"}}, {{L"X - 24 kW Standard-Kessel (Erdgas) ", 2, 1, 0x2, 103}}},
      {"type 2", {Produkt{.typ = L"2"}}, {{L"X - 24 kW Niedertemperatur-Kessel (Erdgas) ", 2, 8, 0x2, 103}}},
      {"type 5", {Produkt{.typ = L"5"}}, {{L"X - 24 kW Niedertemperatur-Kombi-Kessel (Erdgas) ", 2, 16, 0x2, 103}}},
      {"type 6", {Produkt{.typ = L"6"}}, {{L"X - 24 kW Brennwert-Kombi-Kessel (Erdgas) ", 2, 32, 0x2, 103}}},
      {"type 7", {Produkt{.typ = L"7"}}, {{L"X - 24 kW Durchlauferhitzer (Erdgas) ", 0, 0x800000, 0x2, 103}}},
      {"type 4", {Produkt{.typ = L"4"}}, {}},
      {"type 9", {Produkt{.typ = L"9"}}, {}},
      {"type 12", {Produkt{.typ = L"12"}}, {}},
      {"type 8, first code 13", {Produkt{.typ = L"8", .stufen = {Stufe{.codes = {{L"13"}, {L"1"}}}}}},
       {{L"X - 24 kW Trinkwasserspeicher (Erdgas) ", 0, 0x20000, 0x200202, 103}}},
      {"type 8, first code not 13", {Produkt{.typ = L"8", .stufen = {Stufe{.codes = {{L"1"}, {L"13"}}}}}},
       {{L"X - 24 kW Trinkwasserspeicher (Erdgas) ", 10, 0x10000, 0x200202, 103}}},
      {"type 8, electricity alone has no label", {Produkt{.typ = L"8", .stufen = {Stufe{.codes = {{L"13"}}}}}},
       {{L"X - 24 kW Trinkwasserspeicher ", 0, 0x20000, 0x200200, 103}}},
      {"group 3", {Produkt{.gruppe = 3}}, {{L"X - 24 kW Brennwert-Kessel (Erdgas) ", 2, 4, 0x2, 12 | 99}}},
      {"group 8", {Produkt{.gruppe = 8}}, {{L"X - 24 kW Brennwert-Kessel (Erdgas) ", 2, 4, 0x2, 8 | 99}}},
      {"group 9", {Produkt{.gruppe = 9}}, {}},
      {"no order number", {Produkt{.stufen = {Stufe{.codes = {{L"1", false}}}}}}, {}},
      {"no fuel code record", {Produkt{.stufen = {Stufe{.codes = {}}}}}, {}},
      {"one code ordered, one not", {Produkt{.stufen = {Stufe{.codes = {{L"7", false}, {L"1"}}}}}},
       {{L"X - 24 kW Brennwert-Kessel (Erdgas) ", 2, 4, 0x2, 103}}},
  };
  // Both formats share one list of expectations: they may differ in where a field stands, but not
  // in the generator that results.
  for (int v : {1, 2}) {
    for (const Fall& f : faelle) {
      SCOPED_TRACE(testing::Message() << f.was << ", format " << v);
      // Needed in each pass. Otherwise the products of earlier cases would stay in the group and
      // the counts would grow, or equal products would be merged.
      Neu();
      const std::vector<CKalmErzeuger*> erzeuger = Erzeuger(v, f.produkte);
      // Asserted, since the loop indexes both lists by i. For a product that must be dropped both
      // are empty and the loop has nothing to do.
      ASSERT_EQ(erzeuger.size(), f.erwartet.size());
      for (std::size_t i = 0; i < erzeuger.size(); ++i) {
        const CKalmErzeuger& e = *erzeuger[i];
        const ErwarteterErzeuger& x = f.erwartet[i];
        EXPECT_EQ(e.Name, x.name) << e.Name.ToUtf8();
        EXPECT_EQ(e.BerechnungsTyp, x.berechnungsTyp);
        EXPECT_EQ(e.ErzeugerTyp, x.erzeugerTyp);
        EXPECT_EQ(e.EnergietraegerMaske, x.maske);
        EXPECT_EQ(e.EinsatzMaske, x.einsatz);
        EXPECT_EQ(e.StrangMaske, 3);
      }
    }
  }
}

TEST_F(VdiImport, ValuesAreTakenFromTheirFieldsInBothFormats) {
  // The powers, efficiencies and the two Kennwert values all differ, so reading one from its
  // neighbour's field would show. This matters most in format 2, where each position is off by
  // one.
  const Produkt p{.leistung = L"26", .qb70 = L"0.8", .betrieb = L"3",
                  .stufen = {Stufe{.min = L"13", .eta100 = L"91.5", .eta30 = L"97", .kw08 = L"45", .kz05 = L"2"}},
                  .ww = {Warmwasser{.leistung = L"28", .kw07 = L"30", .kz06 = L"1"}},
                  .klein = {L"3"}};
  for (int v : {1, 2}) {
    SCOPED_TRACE(v);
    Neu();
    const std::vector<CKalmErzeuger*> erzeuger = Erzeuger(v, {p});
    ASSERT_EQ(erzeuger.size(), 1u);
    const CKalmErzeuger& e = *erzeuger[0];
    // Exact comparison is right here: the values are read from text and stored without arithmetic,
    // so "0.8" and the literal 0.8 are the same double.
    EXPECT_EQ(e.Nennleistung, 26.0);
    EXPECT_EQ(e.NennleistungMin, 13.0);
    EXPECT_EQ(e.NennleistungTW, 28.0);
    EXPECT_EQ(e.qB70, 0.8);
    EXPECT_EQ(e.Eta100, 91.5);
    EXPECT_EQ(e.Eta30, 97.0);
    EXPECT_EQ(e.Kennwert07, 30.0);
    EXPECT_EQ(e.Kennwert08, 45.0);
    EXPECT_EQ(e.Kennzahl05, 2);
    EXPECT_EQ(e.Kennzahl06, 1);
    EXPECT_EQ(e.Eigenschaften, CKalmErzeuger::kRaumluftunabhaengig);
    EXPECT_EQ(e.MitKleinspeicher, 1);
    // The key: name, kinds, the powers at two digits, mask, small storage.
    EXPECT_EQ(e.ProduktKey, L"X\\2\\4\\26\\28\\2\\1");
  }
}

TEST_F(VdiImport, OperatingCodeAndSmallStorageThreshold) {
  struct Fall {
    // Codes 1 and 3 set the property; 2 and an empty field leave it at 0.
    const wchar_t* betrieb;
    std::vector<const wchar_t*> klein;
    int eigenschaften;
    // 2.00000000001 exceeds 2.0 by 1e-11, less than the tolerance, and gives 0. 2.0000000002
    // exceeds it by 2e-10 and gives 1.
    int mitKleinspeicher;
  };
  // The small storage needs more than 2.0 by more than 1e-10: 2.0 and 2.0 + 1e-11 are not.
  const Fall faelle[] = {
      {L"1", {}, 1, 0},  {L"3", {L"2.0"}, 1, 0}, {L"2", {L"2.00000000001"}, 0, 0},
      {L"", {L"2.0000000002"}, 0, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.betrieb).ToUtf8());
    Neu();
    const std::vector<CKalmErzeuger*> erzeuger = Erzeuger(1, {Produkt{.betrieb = f.betrieb, .klein = f.klein}});
    ASSERT_EQ(erzeuger.size(), 1u);
    EXPECT_EQ(erzeuger[0]->Eigenschaften, f.eigenschaften);
    EXPECT_EQ(erzeuger[0]->MitKleinspeicher, f.mitKleinspeicher);
  }
}

TEST_F(VdiImport, HotWaterAndSmallStorageRecordsAbsentOrTwice) {
  // Absent: once with the hot-water values not given.
  std::vector<CKalmErzeuger*> erzeuger = Erzeuger(1, {Produkt{}});
  ASSERT_EQ(erzeuger.size(), 1u);
  // -1 means "not given" for the powers and characteristic values, while the small storage is a
  // plain yes or no and falls back to 0.
  EXPECT_EQ(erzeuger[0]->NennleistungTW, -1.0);
  EXPECT_EQ(erzeuger[0]->Kennwert07, -1.0);
  EXPECT_EQ(erzeuger[0]->MitKleinspeicher, 0);

  // Twice each: one generator per combination, "710_07" outside, "710_08" inside.
  Neu();
  erzeuger = Erzeuger(1, {Produkt{.ww = {Warmwasser{.leistung = L"28"}, Warmwasser{.leistung = L"30"}},
                                  .klein = {L"1", L"3"}}});
  ASSERT_EQ(erzeuger.size(), 4u);
  // The pairs also fix the order: for each hot-water record both small storages follow before the
  // next one begins. 1 is not above 2.0 and 3 is, hence 0 and 1.
  const std::pair<double, int> erwartet[] = {{28, 0}, {28, 1}, {30, 0}, {30, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(erzeuger[i]->NennleistungTW, erwartet[i].first) << i;
    EXPECT_EQ(erzeuger[i]->MitKleinspeicher, erwartet[i].second) << i;
  }
}

TEST_F(VdiImport, EmptyFieldsKeepTheValuesOfTheRecordBefore) {
  // Two products of one line: the second's empty fields keep the first's values (the reset
  // comes only before the first); a product of the next line starts again from the reset.
  // Two stages of one product: an empty double keeps the stage before, the int Kennzahl05
  // becomes 0. Fuel codes and hot water only keep the keys apart.
  const std::vector<Produkt> produkte = {
      {.index = 1, .name = L"A", .leistung = L"20", .qb70 = L"0.7", .betrieb = L"1",
       .stufen = {Stufe{.eta100 = L"90", .kz05 = L"5"}, Stufe{.min = L"5", .kz05 = L"", .codes = {{L"7"}}}}},
      {.index = 2, .name = L"", .leistung = L"", .typ = L"", .qb70 = L"", .betrieb = L"",
       .ww = {Warmwasser{.leistung = L"28"}}},
      {.linie = 2, .index = 1, .name = L"C", .leistung = L"", .typ = L"1"},
  };
  // Four generators from three products: two stages of the first, then one each. The order of the
  // products is part of the test, because an empty field takes its value from the record read
  // before.
  const std::vector<CKalmErzeuger*> erzeuger = Erzeuger(1, produkte);
  ASSERT_EQ(erzeuger.size(), 4u);
  EXPECT_EQ(erzeuger[0]->Name, L"A - 20 kW Brennwert-Kessel (Erdgas) ");
  EXPECT_EQ(erzeuger[0]->Eta100, 90.0);
  EXPECT_EQ(erzeuger[0]->Kennzahl05, 5);
  // The second stage names a smallest power of 5 but no efficiency. The name therefore shows 5-20
  // kW, while Eta100 below is still the 90 of the first stage.
  EXPECT_EQ(erzeuger[1]->Name, L"A - 5-20 kW Brennwert-Kessel (Öl) ");
  EXPECT_EQ(erzeuger[1]->Eta100, 90.0);
  EXPECT_EQ(erzeuger[1]->Kennzahl05, 0);
  // The second product: name, power, type, qB70 and operating code of the first; its
  // stage was reset.
  EXPECT_EQ(erzeuger[2]->Name, MitNbsp(L"A - 20 kW (TW:~28~kW) Brennwert-Kessel (Erdgas) "));
  EXPECT_EQ(erzeuger[2]->qB70, 0.7);
  EXPECT_EQ(erzeuger[2]->Eigenschaften, 1);
  EXPECT_EQ(erzeuger[2]->Eta100, -1.0);
  // The first product ended with a smallest power of 5, and this one does not inherit it. Stage
  // values start anew with each product, while product values such as name and power carry on
  // within the line.
  EXPECT_EQ(erzeuger[2]->NennleistungMin, -1.0);
  // Next line: the power is not given again (the name shows -1, as the record gives none).
  EXPECT_EQ(erzeuger[3]->Name, L"C - -1 kW Standard-Kessel (Erdgas) ");
  EXPECT_EQ(erzeuger[3]->Nennleistung, -1.0);
  EXPECT_EQ(erzeuger[3]->qB70, -1.0);
  EXPECT_EQ(erzeuger[3]->Eigenschaften, 0);
}

TEST_F(VdiImport, DuplicatesNeedTheKeyAndTheExactPowers) {
  // 150 and 154 kW both give "1.5E+02" in the key, yet they are two products; the same
  // product standing twice is one.
  const std::vector<CKalmErzeuger*> erzeuger =
      Erzeuger(1, {Produkt{.index = 1, .leistung = L"150"}, Produkt{.index = 2, .leistung = L"154"},
                   Produkt{.index = 3, .leistung = L"150"},
                   Produkt{.index = 4, .leistung = L"150", .ww = {Warmwasser{.leistung = L"151"}}},
                   Produkt{.index = 5, .leistung = L"150", .ww = {Warmwasser{.leistung = L"152"}}}});
  // The third product equals the first in key and power and is merged, so position 2 holds the
  // fourth product. The last two share a key, as 151 and 152 both round to 1.5E+02, but differ in
  // the exact hot-water power and stay apart.
  ASSERT_EQ(erzeuger.size(), 4u);
  EXPECT_EQ(erzeuger[0]->ProduktKey, erzeuger[1]->ProduktKey);
  EXPECT_EQ(erzeuger[0]->Nennleistung, 150.0);
  EXPECT_EQ(erzeuger[1]->Nennleistung, 154.0);
  EXPECT_EQ(erzeuger[2]->NennleistungTW, 151.0);
  EXPECT_EQ(erzeuger[3]->NennleistungTW, 152.0);
  EXPECT_EQ(erzeuger[0]->EnergietraegerMaske, 0x2);  // the OR of the equal mask changes nothing
}

// ---- Storages ------------------------------------------------------------------------

TEST_F(VdiImport, StorageKindsFromTheTgaNumberAndTheVolume) {
  struct Fall {
    // With a = 1, b selects the kind: 1 gives 12, 2 gives 17, 3 gives 15 or 16 by volume. The same
    // b = 3 under a = 3 gives 12, so b has no meaning without a. A zero in a or c makes the
    // storage unusable.
    int a, b, c;
    // The volume matters just for the small electric kinds. The limit belongs to the smaller one:
    // 30 still gives 16, 31 gives 15.
    const wchar_t* volumen;
    int art;  // -1: skipped
  };
  const Fall faelle[] = {
      {1, 1, 1, L"200", 12}, {1, 2, 1, L"200", 17}, {1, 3, 1, L"30", 16}, {1, 3, 1, L"31", 15},
      {2, 1, 1, L"200", 18}, {2, 2, 1, L"200", -1}, {3, 3, 1, L"200", 12}, {4, 1, 1, L"30", 16},
      {4, 2, 1, L"31", 15},  {5, 1, 1, L"200", -1}, {1, 4, 1, L"200", -1}, {1, 1, 0, L"200", -1},
      {0, 1, 1, L"200", -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.a << "/" << f.b << "/" << f.c << " V " << CString(f.volumen).ToUtf8());
    Neu();
    const std::vector<CKalmSpeicher*> speicher =
        Speicher({SpeicherProdukt{.a = f.a, .b = f.b, .c = f.c, .tabellen = {{L"710_10-1", {{1, f.volumen}}}}}});
    if (f.art < 0) {
      EXPECT_TRUE(speicher.empty());
      // A skipped storage must not leave an empty group behind, so the container is checked and
      // not merely the product list.
      EXPECT_EQ(g_SpeicherGruppen.GetSize(), 0);
      continue;
    }
    ASSERT_EQ(speicher.size(), 1u);
    EXPECT_EQ(speicher[0]->SpeicherArt, f.art);
    EXPECT_EQ(speicher[0]->Volumen, _wtof(f.volumen));
    EXPECT_EQ(speicher[0]->Hilfsanteil, -1.0);
  }
}

TEST_F(VdiImport, BackUpShareAndVolumes) {
  struct Fall {
    const char* was;
    // Whether a is odd decides what a back-up share means: with 1 or 3 it turns kind 12 into 13,
    // with 2 the storage is dropped.
    int a;
    std::vector<SpeicherTabelle> tabellen;
    int art;  // -1: skipped
    // -1 means not given and must not enter a sum. Two records with 1.25 and 0.5 give 1.75 and not
    // 0.75, and volumes of 100, 50 and 10 give 160. For skipped cases these three are not
    // compared.
    double volumen, anteil, kennwert;
  };
  // "710_03": field 1 the volume, field 9 > 0 gives the share field 4 / volume, field 16 adds
  // to the standby loss; "710_01" adds fields 1 and 2 to the volume and 13 to the loss.
  const Fall faelle[] = {
      {"share 150 / 300 with odd a", 1, {{L"710_03-1", {{1, L"300"}, {4, L"150"}, {9, L"1"}, {16, L"1.5"}}}},
       13, 300, 0.5, 1.5},
      {"odd a = 3", 3, {{L"710_03-1", {{1, L"300"}, {4, L"75"}, {9, L"1"}}}}, 13, 300, 0.25, -1.0},
      {"share with even a", 2, {{L"710_03-1", {{1, L"300"}, {4, L"150"}, {9, L"1"}}}}, -1, 0, 0, 0},
      {"no share when field 9 is 0", 1, {{L"710_03-1", {{1, L"300"}, {4, L"150"}, {9, L"0"}}}}, 12, 300, -1.0, -1.0},
      {"share over a volume of 0", 1, {{L"710_03-1", {{1, L"0"}, {4, L"150"}, {9, L"1"}}}}, -1, 0, 0, 0},
      {"share above 1", 1, {{L"710_03-1", {{1, L"100"}, {4, L"150"}, {9, L"1"}}}}, -1, 0, 0, 0},
      {"volumes and losses added", 1, {{L"710_01-1", {{1, L"100"}, {2, L"50"}, {13, L"1.25"}}},
                                       {L"710_01-2", {{1, L"10"}, {13, L"0.5"}}}}, 12, 160, -1.0, 1.75},
      {"a later volume record sets the volume", 1, {{L"710_01-1", {{1, L"100"}}}, {L"710_10-1", {{1, L"80"}}}},
       12, 80, -1.0, -1.0},
      {"no volume, no loss", 1, {}, 12, -1.0, -1.0, -1.0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Neu();
    const std::vector<CKalmSpeicher*> speicher = Speicher({SpeicherProdukt{.a = f.a, .tabellen = f.tabellen}});
    if (f.art < 0) {
      EXPECT_TRUE(speicher.empty());
      // Covers the shares that cannot be used: a volume of 0, which allows no division, and 150 /
      // 100 = 1.5, which is more than the whole.
      continue;
    }
    ASSERT_EQ(speicher.size(), 1u);
    EXPECT_EQ(speicher[0]->SpeicherArt, f.art);
    EXPECT_EQ(speicher[0]->Volumen, f.volumen);
    EXPECT_EQ(speicher[0]->Hilfsanteil, f.anteil);
    EXPECT_EQ(speicher[0]->SpeicherKennwert, f.kennwert);
  }
}

TEST_F(VdiImport, StoragesAreKeyedWithoutTheirNames) {
  // Equal kind, volume and share make one storage whatever the names; 200.001 l has the key
  // of 200 l ("%.2f") yet is another product.
  const std::vector<CKalmSpeicher*> speicher =
      Speicher({SpeicherProdukt{.c = 1, .name = L"Erster"}, SpeicherProdukt{.c = 2, .name = L"Zweiter"},
                SpeicherProdukt{.c = 3, .name = L"Dritter", .tabellen = {{L"710_10-1", {{1, L"300"}}}}},
                SpeicherProdukt{.c = 4, .produktTabelle = false},
                SpeicherProdukt{.c = 5, .name = L"Fast", .tabellen = {{L"710_10-1", {{1, L"200.001"}}}}}});
  // Five storages give three: the second equals the first and is merged, and the fourth has a
  // number but no product table.
  ASSERT_EQ(speicher.size(), 3u);
  // The first of two equal storages stays, so its name is the one shown.
  EXPECT_EQ(speicher[0]->Name, L"Erster");
  // The key begins with the separator because the name is left out; then come kind, volume and
  // share. 200.001 is also printed as 200.00, so the exact volume has to be compared besides the
  // key.
  EXPECT_EQ(speicher[0]->ProduktKey, L"\\12\\200.00\\-1.00");
  EXPECT_EQ(speicher[1]->Name, L"Dritter");
  EXPECT_EQ(speicher[2]->Name, L"Fast");
  EXPECT_EQ(speicher[2]->ProduktKey, speicher[0]->ProduktKey);
}

// ---- Catalogues and groups -----------------------------------------------------------

TEST_F(VdiImport, OneGroupPerManufacturerInCatalogueOrder) {
  // Catalogues in file-name order; one without products, one without "StringTable", one
  // with an empty key and one without a main table add no group; "BU" finds the group there.
  auto* vorhanden = new CKalmErzeugerGruppe;
  // The id that a key starting with "BU" packs to. The third letter of "BUX" plays no part, so the
  // second file must end up in this group.
  vorhanden->GruppenId = 0x550042;
  vorhanden->Name = L"Buderus";
  // One product beforehand makes the later count of 2 show that the import added to the group and
  // did not replace its content.
  vorhanden->Produkte.Add(new CKalmErzeuger);
  g_ErzeugerGruppen.Add(vorhanden);

  struct Katalog {
    const char* name;
    const wchar_t* key;
    const wchar_t* hersteller;
    bool mitStrings;
    bool mitProdukt;
    bool mitHaupt;
  };
  const Katalog dateien[] = {
      {"a.xml", L"MU", L"Muster", true, true, true},  {"b.xml", L"BUX", L"BU Zwei", true, true, true},
      {"c.xml", L"LE", L"Leer", true, false, true},   {"d.xml", L"OS", L"Ohne Strings", false, true, true},
      {"e.xml", L"", L"Ohne Key", true, true, true},  {"f.xml", L"OH", L"Ohne Haupt", true, false, false},
      {"g.xml", L"AB", L"Ab", true, true, true},
  };
  for (const Katalog& d : dateien) {
    KatalogDatei k(L"VDI_3:WZ_VDI", d.key, d.hersteller, d.mitStrings);
    if (d.mitProdukt) Hinzu(k, 1, Produkt{});
    // Separates two empty cases: "c.xml" has a main table without products, "f.xml" has no main
    // table at all. Neither may create a group.
    if (d.mitHaupt && !d.mitProdukt) Kind(k.wurzel, L"VDI-Waermeerzeuger");
    k.Schreiben(Datei(d.name));
  }
  ImportErzeuger();
  ASSERT_EQ(g_ErzeugerGruppen.GetSize(), 3);
  EXPECT_EQ(g_ErzeugerGruppen[0], vorhanden);
  // The name of a group already there is kept; the file's own "BU Zwei" does not overwrite it.
  EXPECT_EQ(vorhanden->Name, L"Buderus");
  EXPECT_EQ(vorhanden->Produkte.GetSize(), 2);
  EXPECT_EQ(g_ErzeugerGruppen[1]->GruppenId, kMuster);
  EXPECT_EQ(g_ErzeugerGruppen[1]->Name, L"Muster");
  EXPECT_EQ(g_ErzeugerGruppen[2]->GruppenId, 0x420041);
  // Catalogues that contribute nothing are passed over without a message to the user.
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
}

TEST_F(VdiImport, AStorageManufacturerWithoutProductsLeavesNoGroup) {
  // Two storages that are dropped for different reasons: the first has a number without a kind,
  // the second has no product table. The manufacturer is known in both cases and still gets no
  // group.
  Speicher({SpeicherProdukt{.a = 2, .b = 2}, SpeicherProdukt{.c = 2, .produktTabelle = false}});
  EXPECT_EQ(g_SpeicherGruppen.GetSize(), 0);
}

TEST_F(VdiImport, TheOutdatedLibraryIsReportedOncePerProcess) {
  // Set after SetUp, whose call of Neu switches it off again.
  Cvdi3805Man::getInstance()->setAlteForm(true);
  for (const char* datei : {"a.xml", "b.xml"}) {
    // Two keys and hence two groups, so the message has to stay single across catalogues and not
    // just within one.
    KatalogDatei k(L"VDI_3:WZ_VDI", datei[0] == 'a' ? L"MU" : L"NU", L"M");
    Hinzu(k, 1, Produkt{});
    k.Schreiben(Datei(datei));
  }
  ImportErzeuger();
  // The repeated import offers the message again, two files in each of two runs, and also meets
  // its own products. The counts below stay at one message, one product and two groups.
  ImportErzeuger();
  ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
  EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
            L"Fehler beim Einlesen der VDI-Daten.\n\"QuomatDll.dll\" scheint veraltet zu sein.");
  EXPECT_TRUE(g_bVdiVeraltetGemeldet);
  // The import goes on: the older texts still find their order numbers.
  EXPECT_EQ(Produkte(g_ErzeugerGruppen, kMuster).size(), 1u);
  EXPECT_EQ(g_ErzeugerGruppen.GetSize(), 2);
}

TEST_F(VdiImport, LoadKatalogeOrdersTheVdiGroups) {
  KatalogDatei erz(L"VDI_3:WZ_VDI", L"MU", L"Muster");
  Hinzu(erz, 1, Produkt{});
  erz.Schreiben(Datei("a.xml"));
  KatalogDatei sp(L"VDI_20", L"MUS", L"Muster");  // a key of its own, the same id
  Hinzu(sp, SpeicherProdukt{});
  sp.Schreiben(Datei("b.xml"));

  FreeAlleKataloge();
  // LoadKataloge has to start from nothing: the containers are emptied and the flag that marks the
  // catalogues as loaded is cleared, so that an earlier load does not stand in for this one.
  g_bKatalogeGeladen = false;
  myExtensionModule.LoadKataloge();
  ASSERT_TRUE(g_bKatalogeGeladen);

  // The built-in generator groups first, then the VDI group, then the product-data files'.
  auto eingebaut = [](int id) { return id == 2 || id == 1 || id == 0x4F0044 || id == 0x550042; };
  // -1 means the VDI group has not been met yet. The loop uses this as its state: before it, just
  // built-in ids may appear, and after it none of them.
  INT_PTR vdi = -1;
  for (INT_PTR i = 0; i < g_ErzeugerGruppen.GetSize(); ++i) {
    const int id = g_ErzeugerGruppen[i]->GruppenId;
    if (id == kMuster) {
      vdi = i;
    } else if (vdi < 0) {
      EXPECT_TRUE(eingebaut(id)) << "group " << std::hex << id << " stands before the VDI group";
    } else {
      EXPECT_FALSE(eingebaut(id)) << "built-in group " << std::hex << id << " stands after the VDI group";
    }
  }
  ASSERT_GE(vdi, 0);
  EXPECT_EQ(g_ErzeugerGruppen[vdi]->Produkte.GetSize(), 1);
  // The VDI storage group last, behind the built-in one.
  ASSERT_GE(g_SpeicherGruppen.GetSize(), 1);
  EXPECT_EQ(g_SpeicherGruppen[g_SpeicherGruppen.GetSize() - 1]->GruppenId, kMuster);
  // Writing i + 1 < size skips the last group, which was checked above, and so shows that the VDI
  // group stands in the container once.
  for (INT_PTR i = 0; i + 1 < g_SpeicherGruppen.GetSize(); ++i) EXPECT_NE(g_SpeicherGruppen[i]->GruppenId, kMuster);

  // The full load has filled global containers beyond what the fixture sets up. Both the data and
  // the flag are reset, so that a later test in the process loads for itself.
  FreeAlleKataloge();
  g_bKatalogeGeladen = false;
}

}  // namespace
