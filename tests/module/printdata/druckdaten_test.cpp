// The node "Druckdaten" of a variant: its positions, the round trip, short and damaged
// attributes, what the reader keeps, and the take-over of the project's older economy values.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frame/geb_elex.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_knoten.h"

namespace {

// Every field the node stores, set off its default, each to its own value, so a value read
// into the wrong field shows. Some texts carry the separators and line breaks of the codec.
void Befuelle(CKalmVariante& v) {
  // The three lambdas share this counter by reference, so no two calls give the same number: 101,
  // then 102.25, then T103. The quarter added by wert has an exact binary form and tells a
  // floating-point value from an integer that landed in its place.
  int n = 100;
  auto zahl = [&n] { return ++n; };
  auto wert = [&n] { return ++n + 0.25; };
  auto text = [&n] {
    CString t;
    t.Format(L"T%d;|: ä\r\n", ++n);
    return t;
  };
  // m_nLabelModusNWG stays at its default in this function. With mode 1 the writer adds the
  // attribute LabelNWG, and the six attributes that AttributeInIhrerOrdnungUndLaenge expects would
  // become seven.
  sDruckdaten& d = v.m_Druckdaten;
  v.m_dWohnflaeche = wert();
  for (int& i : v.m_nDruckA) i = zahl();
  v.m_strDruckAllgemein = text();
  for (int& i : v.m_nDruckB) i = zahl();
  for (CString& s : v.m_strDruckC) s = text();
  v.m_nDruckC = zahl();
  for (CString& s : v.m_strDruckD) s = text();
  v.m_nDruckD = zahl();
  for (CString& s : v.m_strDruckE) s = text();
  for (int& i : v.m_nDruckE) i = zahl();
  for (CString& s : v.m_strDruckF) s = text();
  for (int& i : v.m_nDruckF) i = zahl();
  for (int& i : v.m_nDruckG) i = zahl();
  v.m_strDruckG = text();
  // These strings are separate members, so the loop reaches them through pointers. A new stored
  // field has to be entered here or in the list of integers below; left at its default, it would
  // come through the round trip equal even if the reader dropped it.
  for (CString* s : {&d.Gebaeudeteil, &d.Text1, &d.Baujahr, &d.PfadFoto, &d.PfadUnterschrift, &d.Gemarkung,
                     &d.Flurstueck, &d.Jahr2, &d.Jahr3, &d.Text2, &d.RegenerativArt, &d.RegenerativVerwendung,
                     &d.Lueftungsanlage, &d.Erlaeuterungen}) {
    *s = text();
  }
  // The numbers lie above 100, so the round trip holds only if the reader stores these fields as
  // they come and does not reduce them to 0 or 1.
  for (int* i : {&d.Anlass, &d.ErhobenVon, &d.Fensterlueftung, &d.Schachtlueftung, &d.LueftungMitWrg,
                 &d.LueftungOhneWrg, &d.Kuehlung, &d.ZusatzInfo, &d.Int1, &d.Int2, &d.AlternativGeprueft,
                 &d.AlternativHeizung, &d.AlternativLueftung, &d.AlternativWarmwasser, &d.AlternativKuehlung,
                 &d.SommerlicherWaermeschutz}) {
    *i = zahl();
  }
  for (int& i : d.Ints) i = zahl();
  v.m_nDruckOption = zahl();
  // m_Tipp.Name is not filled, because the node does not carry it; the round trip test checks that
  // it is still empty in the target.
  v.m_Tipp.Beschreibung = text();
  v.m_Tipp.Bauteil = text();
  v.m_Tipp.Amortisation = wert();
  v.m_Tipp.KostenProKWh = wert();
  v.m_Tipp.Art = zahl();
  for (double& e : v.m_dWirtErgebnis) e = wert();
  for (double* e : {&v.m_dRate1, &v.m_dRate2, &v.m_dRate3, &v.m_dPreisHeizung, &v.m_dPreisLueftung,
                    &v.m_dPreisWarmwasser, &v.m_dPreisStrom, &v.m_dKapitalzins}) {
    *e = wert();
  }
  // Per investment the node holds a name and a maintenance value. The duration m_InvestDauer is
  // not part of it and keeps its default.
  for (int i = 0; i < 6; ++i) {
    v.m_InvestNamen[i] = text();
    v.m_InvestWartung[i] = wert();
  }
  // Emptying the list first makes the result exactly three recommendations, whatever the variant
  // held, and the expected value counts of ZusatzTipps and ZusatzTipps2 rest on that number.
  v.m_Tipps.RemoveAll();
  for (int i = 0; i < 3; ++i) {
    sTipp t;
    t.Name = text();
    t.Beschreibung = text();
    t.Bauteil = text();
    t.Art = zahl();
    t.Amortisation = wert();
    t.KostenProKWh = wert();
    t.EndenergieGeschaetzt = wert();
    v.m_Tipps.Add(t);
  }
}

// The values of an attribute as texts, in order.
std::vector<CString> Werte(const CProNodeAttribut& a) {
  // Numbers are fetched as text too, so a test can count and compare positions without knowing the
  // type at each one. An empty value still counts as a position; the loop ends when getSubString
  // reports that nothing is left.
  std::vector<CString> werte;
  CProAttBase leser;
  leser.getSubStringReset(a.GetValue());
  for (CString t; leser.getSubString(t);) werte.push_back(t);
  return werte;
}

// Throws instead of using an ASSERT macro, since those return without a value and cannot stand in
// a function that returns a reference. GoogleTest reports the exception as a failure of the
// running test. The reference is valid as long as the node lives.
const CProNodeAttribut& Attribut(const CProNodeBase& k, const wchar_t* name) {
  const CProNodeAttribut* a = k.findAttr(name);
  if (a == nullptr) throw std::runtime_error(CString(name).ToUtf8());
  return *a;
}

// One value as the codec writes it.
template <class T>
CString AlsText(const T& wert) {
  // The value goes through the writer and back through Werte, so the expected texts follow the
  // codec's own number format and no test has to spell it out. The template picks the overload by
  // type, which is why 0.0 and 0 are passed as different literals below.
  CProAttBase schreiber;
  schreiber.setSubStringReset();
  schreiber.setSubString(wert);
  schreiber.setSubStringFlush();
  return Werte(CProNodeAttribut(L"x", schreiber.GetValue())).at(0);
}

// Gives names and raw values in stored order, so comparing two results also compares the order of
// the attributes. Child nodes are not included and have to be compared on their own.
std::vector<std::pair<CString, CString>> Inhalt(const CProNodeBase& k) {
  std::vector<std::pair<CString, CString>> inhalt;
  for (int i = 0; i < k.GetAttributCount(); ++i) {
    inhalt.emplace_back(k.GetAttribut(i)->GetName(), k.GetAttribut(i)->GetValue());
  }
  return inhalt;
}

// Returns a bare pointer because the tests pass the node straight to ReadDruckdatenNode, which
// takes it over when it returns true. Used elsewhere, the result needs an owner.
CProNodeBase* Knoten(std::vector<std::pair<const wchar_t*, CString>> attribute) {
  auto* k = new CProNodeBase(L"Druckdaten");
  for (auto& [name, wert] : attribute) k->AddAttribut(new CProNodeAttribut(name, wert));
  return k;
}

// A value list in the codec's form.
struct Liste {
  // Values are appended with the operator and Text() comes last, as it flushes the codec before
  // taking the result. The operator returns a reference, so a whole list can be built from a
  // temporary within one expression.
  CProAttBase a;
  Liste() { a.setSubStringReset(); }
  template <class T>
  Liste& operator<<(const T& w) {
    a.setSubString(w);
    return *this;
  }
  CString Text() {
    a.setSubStringFlush();
    return a.GetValue();
  }
};

// Starts each test with a fresh host project in which CKalmGebElex is registered for the building
// type. TearDown sets up another project, so values a test has put into the current one, such as
// m_dAltWirtschaft, do not reach the next test.
class DruckdatenTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  }
  void TearDown() override { kalm::host::NewProject(); }
};

// Pins the file layout. Values inside an attribute have no names and are found by position alone,
// so one inserted in the middle would shift those after it and existing files would be read into
// the wrong fields.
TEST_F(DruckdatenTest, AttributeInIhrerOrdnungUndLaenge) {
  CKalmVariante v;
  Befuelle(v);
  std::unique_ptr<CProNodeBase> k(WriteDruckdatenNode(v));
  ASSERT_EQ(k->GetName(), CString(L"Druckdaten"));
  EXPECT_EQ(k->GetChildCount(), 0);
  struct Erwartet {
    const wchar_t* name;
    // The counts follow from the groups: WirtschaftInvestition is the count plus 6 x 2 values =
    // 13, ZusatzTipps 1 + 3 x 3 = 10, ZusatzTipps2 1 + 3 x 4 = 13. Wirtschaft has ten results, two
    // constants and eight rates and prices = 20.
    std::size_t werte;
  } const attribute[] = {{L"Allgemein", 67}, {L"Unternehmer", 29},  {L"Wirtschaft", 20},
                         {L"WirtschaftInvestition", 13}, {L"ZusatzTipps", 10}, {L"ZusatzTipps2", 13}};
  // Has to be an ASSERT: the loop below fetches attributes 0 to 5 and dereferences them.
  ASSERT_EQ(k->GetAttributCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(CString(attribute[i].name).ToUtf8());
    EXPECT_EQ(k->GetAttribut(i)->GetName(), CString(attribute[i].name));
    EXPECT_EQ(Werte(*k->GetAttribut(i)).size(), attribute[i].werte);
  }

  // The positions (1-based) of the file layout; the ones next to a group boundary guard
  // against a shifted group.
  const sDruckdaten& d = v.m_Druckdaten;
  // Texts are expected as they are, since Werte already decodes them, and numbers in the form
  // AlsText gives. Some positions belong to no field: the first of Allgemein and 28 of Unternehmer
  // are empty, 2 and 3 of Wirtschaft hold zeros. They must stay, because the later positions count
  // them.
  struct Stelle {
    const wchar_t* attribut;
    std::size_t pos;
    CString wert;
  } const stellen[] = {
      {L"Allgemein", 1, L""},
      {L"Allgemein", 2, AlsText(v.m_dWohnflaeche)},
      {L"Allgemein", 3, AlsText(v.m_nDruckA[0])},
      {L"Allgemein", 5, AlsText(v.m_nDruckB[0])},  // G3 is not in "Allgemein"
      {L"Allgemein", 7, v.m_strDruckC[0]},
      {L"Allgemein", 10, AlsText(v.m_nDruckC)},
      {L"Allgemein", 14, AlsText(v.m_nDruckD)},
      {L"Allgemein", 18, AlsText(v.m_nDruckE[0])},
      {L"Allgemein", 25, v.m_strDruckF[5]},
      {L"Allgemein", 26, d.Baujahr},
      {L"Allgemein", 27, d.Text1},
      {L"Allgemein", 28, AlsText(v.m_nDruckOption)},
      {L"Allgemein", 29, v.m_Tipp.Beschreibung},
      {L"Allgemein", 30, AlsText(d.ZusatzInfo)},
      {L"Allgemein", 31, AlsText(d.AlternativGeprueft)},
      {L"Allgemein", 35, AlsText(d.AlternativKuehlung)},
      {L"Allgemein", 36, AlsText(d.Fensterlueftung)},
      {L"Allgemein", 39, AlsText(d.LueftungOhneWrg)},
      {L"Allgemein", 40, AlsText(d.Anlass)},
      {L"Allgemein", 41, AlsText(d.ErhobenVon)},
      {L"Allgemein", 42, d.Gebaeudeteil},
      {L"Allgemein", 43, AlsText(d.Kuehlung)},
      {L"Allgemein", 44, d.Jahr2},
      {L"Allgemein", 46, AlsText(d.Ints[0])},
      {L"Allgemein", 51, AlsText(d.Ints[5])},
      {L"Allgemein", 52, d.Text2},
      {L"Allgemein", 53, d.PfadFoto},
      {L"Allgemein", 54, d.Gemarkung},
      {L"Allgemein", 55, d.Flurstueck},
      {L"Allgemein", 56, AlsText(d.SommerlicherWaermeschutz)},
      {L"Allgemein", 57, d.RegenerativArt},
      {L"Allgemein", 58, d.Lueftungsanlage},
      {L"Allgemein", 59, d.Erlaeuterungen},
      {L"Allgemein", 60, d.RegenerativVerwendung},
      {L"Allgemein", 61, v.m_Tipp.Bauteil},
      {L"Allgemein", 62, AlsText(v.m_Tipp.Amortisation)},
      {L"Allgemein", 63, AlsText(v.m_Tipp.KostenProKWh)},
      {L"Allgemein", 64, AlsText(v.m_Tipp.Art)},
      {L"Allgemein", 65, d.PfadUnterschrift},
      {L"Allgemein", 66, AlsText(d.Int1)},
      {L"Allgemein", 67, AlsText(d.Int2)},
      {L"Unternehmer", 1, AlsText(v.m_nDruckF[0])},
      {L"Unternehmer", 24, AlsText(v.m_nDruckF[23])},
      {L"Unternehmer", 25, AlsText(v.m_nDruckG[0])},
      {L"Unternehmer", 26, v.m_strDruckG},
      {L"Unternehmer", 27, AlsText(v.m_nDruckG[1])},
      {L"Unternehmer", 28, L""},
      {L"Unternehmer", 29, v.m_strDruckAllgemein},
      {L"Wirtschaft", 1, AlsText(v.m_dWirtErgebnis[0])},
      {L"Wirtschaft", 2, AlsText(0.0)},
      {L"Wirtschaft", 3, AlsText(0)},
      {L"Wirtschaft", 4, AlsText(v.m_dWirtErgebnis[1])},
      {L"Wirtschaft", 12, AlsText(v.m_dWirtErgebnis[9])},
      {L"Wirtschaft", 13, AlsText(v.m_dRate2)},
      {L"Wirtschaft", 14, AlsText(v.m_dRate3)},
      {L"Wirtschaft", 15, AlsText(v.m_dPreisHeizung)},
      {L"Wirtschaft", 16, AlsText(v.m_dPreisLueftung)},
      {L"Wirtschaft", 17, AlsText(v.m_dPreisWarmwasser)},
      {L"Wirtschaft", 18, AlsText(v.m_dPreisStrom)},
      {L"Wirtschaft", 19, AlsText(v.m_dKapitalzins)},
      {L"Wirtschaft", 20, AlsText(v.m_dRate1)},
      {L"WirtschaftInvestition", 1, AlsText(6)},
      {L"WirtschaftInvestition", 2, v.m_InvestNamen[0]},
      {L"WirtschaftInvestition", 13, AlsText(v.m_InvestWartung[5])},
      {L"ZusatzTipps", 1, AlsText(3)},
      {L"ZusatzTipps", 2, v.m_Tipps[0].Name},
      {L"ZusatzTipps", 3, AlsText(v.m_Tipps[0].EndenergieGeschaetzt)},
      {L"ZusatzTipps", 4, v.m_Tipps[0].Beschreibung},
      {L"ZusatzTipps2", 1, AlsText(3)},
      {L"ZusatzTipps2", 10, v.m_Tipps[2].Bauteil},
      {L"ZusatzTipps2", 11, AlsText(v.m_Tipps[2].Amortisation)},
      {L"ZusatzTipps2", 12, AlsText(v.m_Tipps[2].KostenProKWh)},
      {L"ZusatzTipps2", 13, AlsText(v.m_Tipps[2].Art)},
  };
  for (const Stelle& s : stellen) {
    SCOPED_TRACE(CString(s.attribut).ToUtf8() + " " + std::to_string(s.pos));
    const std::vector<CString> werte = Werte(Attribut(*k, s.attribut));
    // Stops before the access below would run past the end of an attribute that came out too
    // short.
    ASSERT_LE(s.pos, werte.size());
    EXPECT_EQ(werte[s.pos - 1], s.wert);
  }
}

// Read into a fresh variant and written again, the node is the same, so every value went
// back into the field it came from; the recommendations come back whole.
TEST_F(DruckdatenTest, RundreiseGibtJedenWertZurueck) {
  CKalmVariante quelle;
  Befuelle(quelle);
  std::unique_ptr<CProNodeBase> geschrieben(WriteDruckdatenNode(quelle));

  CKalmVariante ziel;
  // The reader gets a copy, because it takes over the node it reads and the written one is still
  // needed for the comparison. The flag false means not read from a file, so no older project
  // values are mixed in.
  ASSERT_TRUE(ReadDruckdatenNode(ziel, new CProNodeBase(*geschrieben), false));
  std::unique_ptr<CProNodeBase> wieder(WriteDruckdatenNode(ziel));
  // Since the values differ from one another, a reader that mixes up two fields changes the second
  // node. A swap made in both reader and writer would cancel out here; the position test above is
  // what notices that.
  EXPECT_EQ(Inhalt(*wieder), Inhalt(*geschrieben));

  // A recommendation is split over two attributes: name, energy and description in ZusatzTipps,
  // the component, amortisation, cost and kind in ZusatzTipps2. Comparing whole elements shows
  // that both halves met at the same index.
  ASSERT_EQ(ziel.m_Tipps.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const sTipp& a = quelle.m_Tipps[i];
    const sTipp& b = ziel.m_Tipps[i];
    EXPECT_EQ(b.Name, a.Name);
    EXPECT_EQ(b.Beschreibung, a.Beschreibung);
    EXPECT_EQ(b.Bauteil, a.Bauteil);
    EXPECT_EQ(b.Art, a.Art);
    EXPECT_EQ(b.Amortisation, a.Amortisation);
    EXPECT_EQ(b.KostenProKWh, a.KostenProKWh);
    EXPECT_EQ(b.EndenergieGeschaetzt, a.EndenergieGeschaetzt);
  }
  // Values the node does not carry stay as the target had them.
  EXPECT_EQ(ziel.m_Tipp.Name, CString());
  EXPECT_EQ(ziel.m_InvestDauer[0], 100);
}

// Files of earlier versions end early: what is missing keeps the variant's value.
TEST_F(DruckdatenTest, KurzeAttributeLassenDieVorgaben) {
  // An untouched variant serves as the reference, so the test does not depend on what most of the
  // defaults are.
  const CKalmVariante neu;
  CKalmVariante v;
  ASSERT_TRUE(ReadDruckdatenNode(v,
                                 Knoten({{L"Allgemein", (Liste() << CString() << 88.5 << 7).Text()},
                                         {L"Unternehmer", (Liste() << 3).Text()},
                                         {L"Wirtschaft", (Liste() << 1.5).Text()},
                                         {L"WirtschaftInvestition", (Liste() << 6 << CString(L"Dach")).Text()}}),
                                 false));
  EXPECT_EQ(v.m_dWohnflaeche, 88.5);
  EXPECT_EQ(v.m_nDruckA[0], 7);
  // The list above ends at position 3, the first element of m_nDruckA. This one would be position
  // 4 and is the first to be missing.
  EXPECT_EQ(v.m_nDruckA[1], neu.m_nDruckA[1]);
  EXPECT_EQ(v.m_Druckdaten.Baujahr, neu.m_Druckdaten.Baujahr);
  EXPECT_EQ(v.m_Druckdaten.Gebaeudeteil, neu.m_Druckdaten.Gebaeudeteil);
  EXPECT_EQ(v.m_Druckdaten.PfadUnterschrift, neu.m_Druckdaten.PfadUnterschrift);
  EXPECT_EQ(v.m_Tipp.Beschreibung, neu.m_Tipp.Beschreibung);
  EXPECT_EQ(v.m_nDruckF[0], 3);
  // This is the default text of the field, stored at position 29 of Unternehmer, and not the
  // attribute of the same name.
  EXPECT_EQ(v.m_strDruckAllgemein, CString(L"Allgemein"));
  EXPECT_EQ(v.m_dWirtErgebnis[0], 1.5);
  // m_dRate1 stands last in Wirtschaft, at position 20, while the second and third rate are at 13
  // and 14.
  EXPECT_EQ(v.m_dRate1, neu.m_dRate1);
  EXPECT_EQ(v.m_dRate2, neu.m_dRate2);
  EXPECT_EQ(v.m_dKapitalzins, neu.m_dKapitalzins);
  EXPECT_EQ(v.m_InvestNamen[0], CString(L"Dach"));
  // The count says 6, but the list ends after the first name. The maintenance value of that item
  // and everything about the second one therefore keep their defaults.
  EXPECT_EQ(v.m_InvestWartung[0], 0.0);
  EXPECT_EQ(v.m_InvestNamen[1], CString(L"Investition 2"));
  EXPECT_EQ(v.m_Tipps.GetSize(), 0);
}

// The non-residential label mode: absent when 0, read back when 1, 0 for a value of no mode.
TEST_F(DruckdatenTest, LabelModusNichtwohngebaeude) {
  CKalmVariante v;
  std::unique_ptr<CProNodeBase> ohne(WriteDruckdatenNode(v));
  for (int i = 0; i < ohne->GetAttributCount(); ++i) EXPECT_NE(ohne->GetAttribut(i)->GetName(), CString(L"LabelNWG"));
  v.m_nLabelModusNWG = 1;
  std::unique_ptr<CProNodeBase> mit(WriteDruckdatenNode(v));
  // The same target is used for the wrong values below. It still holds 1 when the first of them is
  // read, so the 0 expected there has to be set by the reader and cannot be left over from a fresh
  // variant.
  CKalmVariante ziel;
  ASSERT_TRUE(ReadDruckdatenNode(ziel, new CProNodeBase(*mit), false));
  EXPECT_EQ(ziel.m_nLabelModusNWG, 1);
  for (const wchar_t* wert : {L"7;", L"-1;", L"x;"}) {
    ASSERT_TRUE(ReadDruckdatenNode(ziel, Knoten({{L"LabelNWG", CString(wert)}}), false));
    EXPECT_EQ(ziel.m_nLabelModusNWG, 0) << CString(wert).ToUtf8();
    // A LabelNWG with a wrong value still counts as known. Were it kept among the unknown
    // attributes, the writer would put it back into the file.
    ASSERT_EQ(ziel.m_KeptAttribute[static_cast<int>(enKnotenBereich::Druckdaten)].GetCount(), 0);
  }
}

TEST_F(DruckdatenTest, AndererNameBleibtBeimAufrufer) {
  CKalmVariante v;
  // Lives on the stack, so the test also relies on the reader leaving a node alone when it returns
  // false; ownership passes only with true.
  CProNodeBase fremd(L"Gebaeudedaten");
  fremd.AddAttribut(new CProNodeAttribut(L"Allgemein", (Liste() << CString() << 5.0).Text()));
  EXPECT_FALSE(ReadDruckdatenNode(v, &fremd, false));
  EXPECT_EQ(fremd.GetAttributCount(), 1);
  // The foreign node does have an attribute Allgemein with 5.0 as living area. The default still
  // standing shows that the node's name is checked before its attributes are read.
  EXPECT_EQ(v.m_dWohnflaeche, CKalmVariante().m_dWohnflaeche);
  EXPECT_FALSE(ReadDruckdatenNode(v, nullptr, false));
}

// Counts in the file bound the loops but never ask for more than the file holds.
TEST_F(DruckdatenTest, ZaehlerAusDerDatei) {
  struct Fall {
    const char* name;
    CString tipps, tipps2;
    // Needed for the case where the list is not emptied: one held plus one read gives two.
    // ZusatzTipps2 then fills by index from the start of the list, so "alt" goes to the element
    // held before and "Wand" to the new one.
    int vorher;        // recommendations the variant holds before reading
    int anzahl;        // after reading
    CString bauteil1;  // component of the second one, when there is one
  } const faelle[] = {
      {"huge count, one present", (Liste() << 2000000000 << CString(L"A") << 1.0 << CString(L"a")).Text(),
       (Liste() << 2000000000 << CString(L"Dach") << 1.0 << 2.0 << 1).Text(), 0, 1, L""},
      {"negative count", (Liste() << -5 << CString(L"A") << 1.0 << CString(L"a")).Text(), (Liste() << -1).Text(), 0,
       0, L""},
      {"the list is not emptied first", (Liste() << 1 << CString(L"B") << 2.0 << CString(L"b")).Text(),
       (Liste() << 2 << CString(L"alt") << 1.0 << 2.0 << 0 << CString(L"Wand") << 3.0 << 4.0 << 1).Text(), 1, 2,
       L"Wand"},
      {"the second count names more than the list holds",
       (Liste() << 2 << CString(L"A") << 1.0 << CString(L"a") << CString(L"B") << 2.0 << CString(L"b")).Text(),
       (Liste() << 5 << CString(L"x") << 1.0 << 2.0 << 0 << CString(L"Dach") << 3.0 << 4.0 << 1).Text(), 0, 2,
       L"Dach"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    for (int i = 0; i < f.vorher; ++i) v.m_Tipps.Add(sTipp());
    ASSERT_TRUE(ReadDruckdatenNode(v, Knoten({{L"ZusatzTipps", f.tipps}, {L"ZusatzTipps2", f.tipps2}}), false));
    ASSERT_EQ(v.m_Tipps.GetSize(), f.anzahl);
    // With fewer than two recommendations there is no element 1 to look at, and the expected
    // component in the table is just a filler.
    if (f.anzahl > 1) {
      EXPECT_EQ(v.m_Tipps[1].Bauteil, f.bauteil1);
    }
  }

  // An investment count of 2 still fills the six items.
  CKalmVariante v;
  // Six pairs follow a count of 2, with maintenance values 0.5 to 5.5. The last item receiving 0.5
  // + 5 = 5.5 shows that the stored count does not limit the reading.
  Liste investition;
  investition << 2;
  for (int i = 0; i < 6; ++i) investition << CString(L"I") << 0.5 + i;
  ASSERT_TRUE(ReadDruckdatenNode(v, Knoten({{L"WirtschaftInvestition", investition.Text()}}), false));
  EXPECT_EQ(v.m_InvestNamen[5], CString(L"I"));
  EXPECT_EQ(v.m_InvestWartung[5], 5.5);
}

// What the reader does not know stays with the variant and is written back after the
// node's own content; reading that node again does not double it.
TEST_F(DruckdatenTest, UnbekanntesBleibtErhalten) {
  // No unique_ptr here, because the reader below takes the node over.
  CProNodeBase* k = WriteDruckdatenNode(CKalmVariante());
  k->AddAttribut(new CProNodeAttribut(L"Neu", (Liste() << 42 << CString(L"später")).Text()));
  auto* kind = new CProNodeBase(L"Zukunft");
  kind->AddAttribut(new CProNodeAttribut(L"a", L"1;"));
  k->AddChild(kind);
  // The copy has to be made before the reader gets k, which must not be used afterwards. It
  // includes the child, whose attributes are compared further down.
  const CProNodeBase original(*k);

  CKalmVariante v;
  ASSERT_TRUE(ReadDruckdatenNode(v, k, false));
  // The kept attributes and nodes are held in one list per kind of node, and this is the index of
  // the lists for Druckdaten.
  const int bereich = static_cast<int>(enKnotenBereich::Druckdaten);
  ASSERT_EQ(v.m_KeptAttribute[bereich].GetCount(), 1);
  EXPECT_EQ(v.m_KeptAttribute[bereich].GetHead()->GetName(), CString(L"Neu"));
  ASSERT_EQ(v.m_KeptKnoten[bereich].GetCount(), 1);
  EXPECT_EQ(v.m_KeptKnoten[bereich].GetHead()->GetName(), CString(L"Zukunft"));
  // Nothing else was kept anywhere.
  for (int b = 0; b < kKnotenBereiche; ++b) {
    if (b == bereich) continue;
    EXPECT_EQ(v.m_KeptAttribute[b].GetCount() + v.m_KeptKnoten[b].GetCount(), 0) << b;
  }

  std::unique_ptr<CProNodeBase> wieder(WriteDruckdatenNode(v));
  // Equal contents include the order, so the unknown attribute has to come after the known ones,
  // where it was added above.
  EXPECT_EQ(Inhalt(*wieder), Inhalt(original));
  ASSERT_EQ(wieder->GetChildCount(), 1);
  EXPECT_EQ(Inhalt(*wieder->GetChild(0)), Inhalt(*original.GetChild(0)));

  // v still holds the kept entries from the first reading. A reader that just appended would end
  // with two of each.
  ASSERT_TRUE(ReadDruckdatenNode(v, new CProNodeBase(*wieder), false));
  EXPECT_EQ(v.m_KeptAttribute[bereich].GetCount(), 1);
  EXPECT_EQ(v.m_KeptKnoten[bereich].GetCount(), 1);
}

// The certificate project's older economy values move into a variant read from a file
// only when all seven are given (not negative); -1 never becomes a rate.
TEST_F(DruckdatenTest, AlteWirtschaftswerte) {
  // The values the file holds for the variant.
  CKalmVariante quelle;
  // These differ from the project's values below, so the checks can tell which side a result came
  // from. m_dRate1 has no older counterpart and must come out as 0.011 in each case.
  quelle.m_dRate1 = 0.011;
  quelle.m_dRate2 = 0.012;
  quelle.m_dRate3 = 0.013;
  quelle.m_dKapitalzins = 0.017;
  quelle.m_dPreisHeizung = 0.21;
  quelle.m_dPreisLueftung = 0.22;
  quelle.m_dPreisWarmwasser = 0.23;
  quelle.m_dPreisStrom = 0.24;
  const std::unique_ptr<CProNodeBase> knoten(WriteDruckdatenNode(quelle));

  struct Fall {
    const char* name;
    // Elements 0, 1 and 6 go to the second rate, the third rate and the interest. Elements 2 to 5
    // merely help decide whether the take-over happens: the prices come from the project's own
    // price members, so 0.31 is expected and not 0.03.
    double alt[7];
    bool ausDatei;  // read from a file (flag true), not copied
    bool uebernommen;
  } const faelle[] = {
      {"all -1, as every current file stores them", {-1, -1, -1, -1, -1, -1, -1}, true, false},
      // the fault mended: taken over, rate 3 and the interest would become -1
      {"one 0.0 among negatives", {-1, 0.0, -1, -1, -1, -1, -1}, true, false},
      {"six given, the last not", {0.04, 0.05, 0.03, 0.03, 0.03, 0.05, -1}, true, false},
      {"all given, 0.0 among them", {0.04, 0.0, 0.03, 0.03, 0.03, 0.05, 0.07}, true, true},
      {"all given, but a copy", {0.04, 0.05, 0.03, 0.03, 0.03, 0.05, 0.07}, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto* projekt = new CKalmProjektItem;
    projekt->m_dPreisHeizung = 0.31;
    projekt->m_dPreisLueftung = 0.32;
    projekt->m_dPreisWarmwasser = 0.33;
    projekt->m_dPreisStrom = 0.34;
    auto* v = new CKalmVariante;
    // The variant has to hang below the project before it is read, as the take-over looks for the
    // older values in the project it belongs to. From here on it is released together with the
    // project, so there is no delete for v.
    projekt->AddChild(v, 0, -1);
    std::copy(std::begin(f.alt), std::end(f.alt), projekt->m_dAltWirtschaft);

    ASSERT_TRUE(ReadDruckdatenNode(*v, new CProNodeBase(*knoten), f.ausDatei));
    EXPECT_EQ(v->m_dRate1, 0.011);
    if (f.uebernommen) {
      EXPECT_EQ(v->m_dRate2, f.alt[0]);
      EXPECT_EQ(v->m_dRate3, f.alt[1]);
      EXPECT_EQ(v->m_dKapitalzins, f.alt[6]);
      EXPECT_EQ(v->m_dPreisHeizung, 0.31);
      EXPECT_EQ(v->m_dPreisLueftung, 0.32);
      EXPECT_EQ(v->m_dPreisWarmwasser, 0.33);
      EXPECT_EQ(v->m_dPreisStrom, 0.34);
    } else {
      EXPECT_EQ(v->m_dRate2, 0.012);
      EXPECT_EQ(v->m_dRate3, 0.013);
      EXPECT_EQ(v->m_dKapitalzins, 0.017);
      EXPECT_EQ(v->m_dPreisHeizung, 0.21);
      EXPECT_EQ(v->m_dPreisLueftung, 0.22);
      EXPECT_EQ(v->m_dPreisWarmwasser, 0.23);
      EXPECT_EQ(v->m_dPreisStrom, 0.24);
    }
    delete projekt;
  }
}

// The first node of that name anywhere below the node.
CProNodeBase* Suche(CProNodeBase& knoten, const wchar_t* name) {
  // Searches depth first and tests the starting node itself before its children. The result still
  // belongs to the tree and ends with it; nullptr means the name does not occur.
  if (knoten.GetName() == name) return &knoten;
  for (int i = 0; i < knoten.GetChildCount(); ++i) {
    if (CProNodeBase* k = Suche(*knoten.GetChild(i), name)) return k;
  }
  return nullptr;
}

// Through a project file: the certificate project's attributes are read before its
// variants, so a variant finds the older values of its own file. Positions 2 to 8 of
// "KALMDATEN" are the older values; the current writer stores -1 there.
TEST_F(DruckdatenTest, AlteWirtschaftswerteAusDerProjektdatei) {
  struct Fall {
    const char* name;
    bool alteWerte;
  } const faelle[] = {{"older values given", true}, {"as the current version writes", false}};
  // As the module registers it when it is loaded.
  CProElement::defineChildClass(kTypProjektItem, kTypVariante, RUNTIME_CLASS(CKalmVariante), kKennungVariante,
                                L"Variante", true);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::host::NewProject();
    CKalmProjektItem* projekt = GetProjektItem();
    ASSERT_NE(projekt, nullptr);
    ASSERT_GE(projekt->GetVariantenAnzahl(), 1);
    projekt->m_dPreisHeizung = 0.31;
    projekt->m_dPreisLueftung = 0.32;
    projekt->m_dPreisWarmwasser = 0.33;
    projekt->m_dPreisStrom = 0.34;
    CKalmVariante* v = projekt->GetVariante(0);
    v->m_dRate1 = 0.011;
    v->m_dRate2 = 0.012;
    v->m_dRate3 = 0.013;
    v->m_dKapitalzins = 0.017;
    v->m_dPreisStrom = 0.24;

    // The file is prepared by changing the node tree in memory before it is written, because
    // saving the project normally would store -1 at the older positions. The test owns the tree,
    // while knoten and kalmdaten point into it.
    std::unique_ptr<CProNodeBase> root(htPrj()->getProNode());
    CProNodeBase* knoten = Suche(*root, kKennungProjektItem);
    ASSERT_NE(knoten, nullptr);
    CProNodeAttribut* kalmdaten = knoten->findAttr(kAttributKalmdaten);
    ASSERT_NE(kalmdaten, nullptr);
    if (f.alteWerte) {
      std::vector<CString> werte = Werte(*kalmdaten);
      // Indices 1 to 7 are overwritten next, so the list must be long enough to hold them.
      ASSERT_GT(werte.size(), 8u);
      // Index i is position i + 1 of the file. i = 1 gives 0.041 for the second rate, i = 2 gives
      // 0.042 for the third, and i = 7 gives 0.047 for the interest.
      for (int i = 1; i <= 7; ++i) werte[i] = AlsText(0.04 + i / 1000.0);
      Liste neu;
      for (const CString& w : werte) neu << w;
      kalmdaten->SetValue(neu.Text());
    }
    ASSERT_TRUE(root->WriteToFile(L"wirtschaft.kalm"));

    CString fehler;
    ASSERT_TRUE(kalm::host::OpenProject(L"wirtschaft.kalm", &fehler)) << fehler.ToUtf8();
    // Fetched again after opening, since projekt and v belong to the project that was current
    // before.
    CKalmProjektItem* gelesen = GetProjektItem();
    ASSERT_NE(gelesen, nullptr);
    ASSERT_GE(gelesen->GetVariantenAnzahl(), 1);
    const CKalmVariante& w = *gelesen->GetVariante(0);
    EXPECT_EQ(w.m_dRate1, 0.011);
    EXPECT_EQ(w.m_dRate2, f.alteWerte ? 0.041 : 0.012);
    EXPECT_EQ(w.m_dRate3, f.alteWerte ? 0.042 : 0.013);
    EXPECT_EQ(w.m_dKapitalzins, f.alteWerte ? 0.047 : 0.017);
    // The price taken over is the one the project itself carries in the file, 0.34. Without the
    // take-over the variant keeps its own 0.24.
    EXPECT_EQ(w.m_dPreisStrom, f.alteWerte ? 0.34 : 0.24);
  }
}

// A variant outside a certificate project takes the current building's project.
TEST_F(DruckdatenTest, AlteWirtschaftswerteOhneEigenesProjekt) {
  CKalmProjektItem* projekt = GetProjektItem();
  ASSERT_NE(projekt, nullptr);
  // All seven must be set, because a single negative one would prevent the take-over.
  for (double& w : projekt->m_dAltWirtschaft) w = 0.045;
  CKalmVariante v;
  // Called directly, without the reader and its flag. v was never added to a project, so the
  // function has to fall back on the current one.
  UebernehmeAlteWirtschaftswerte(v);
  EXPECT_EQ(v.m_dRate2, 0.045);
  EXPECT_EQ(v.m_dPreisStrom, projekt->m_dPreisStrom);
}

}  // namespace
