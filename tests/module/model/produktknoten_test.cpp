// Node round trips of the generator, storage and solar items: attributes by kind, kept
// unknown attributes and children, copies through the node, and damaged counts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/erzeuger.h"
#include "model/solaranlage.h"
#include "model/speicher.h"

namespace {

// Sends product items through WriteNode into CProNodeBase trees and through ReadNode back into
// items, then compares fields, curves and kept foreign data. A successful ReadNode takes the node
// over, so tests hand it a raw or released pointer; a refused node stays with the caller. Attribut
// and IntAttribut build attribute values part by part, Zurueck makes one full round trip, and
// GleicheKnoten compares two trees. Assign and the copying constructor are held to the result of
// reading a node.
std::vector<CString> AttributNamen(const CProNodeBase& k) {
  std::vector<CString> namen;
  for (int i = 0; i < k.GetAttributCount(); ++i) namen.push_back(k.GetAttribut(i)->GetName());
  return namen;
}

// Returns a raw pointer that the caller passes on to AddAttribut. The value is built in a fixed
// order: reset, one call for each part, then flush. The double parameter picks the double overload
// of setSubString.
CProNodeAttribut* Attribut(const wchar_t* name, std::initializer_list<double> werte) {
  auto* a = new CProNodeAttribut(name);
  a->setSubStringReset();
  for (double w : werte) a->setSubString(w);
  a->setSubStringFlush();
  return a;
}

// Separate from Attribut because the element type selects the setSubString overload: the parts are
// written as int here, which is what lists led by a count, such as AllErz, consist of.
CProNodeAttribut* IntAttribut(const wchar_t* name, std::initializer_list<int> werte) {
  auto* a = new CProNodeAttribut(name);
  a->setSubStringReset();
  for (int w : werte) a->setSubString(w);
  a->setSubStringFlush();
  return a;
}

// Reads a node written by the item into a fresh item of the same kind.
std::unique_ptr<CKalmErzeuger> Zurueck(const CKalmErzeuger& e, bool grund = true) {
  // The same grund goes to both calls because it decides the node name, GErzeuger for true and
  // SErzeuger for false, and ReadNode refuses the name of the other kind.
  auto neu = std::make_unique<CKalmErzeuger>();
  EXPECT_TRUE(neu->ReadNode(e.WriteNode(grund), grund));
  return neu;
}

TEST(ErzeugerKnoten, KurvenNurBeiTabellenverfahren) {
  CKalmErzeuger kessel;
  kessel.BerechnungsTyp = 2;
  // The curve gets a point on purpose: with BerechnungsTyp 2 it must still stay out of the node,
  // so the reread item ends with no points.
  kessel.egAn.Add({100, 1.2});
  std::unique_ptr<CProNodeBase> k(kessel.WriteNode(true));
  EXPECT_EQ(k->GetName(), CString(L"GErzeuger"));
  EXPECT_EQ(AttributNamen(*k), (std::vector<CString>{L"Erzdata", L"Proddata"}));
  EXPECT_EQ(Zurueck(kessel)->egAn.GetSize(), 0);

  CKalmErzeuger tabelle;
  tabelle.eg = 1.01;
  std::unique_ptr<CProNodeBase> t(tabelle.WriteNode(false));
  EXPECT_EQ(t->GetName(), CString(L"SErzeuger"));
  EXPECT_EQ(AttributNamen(*t), (std::vector<CString>{L"Erzdata", L"eTWg", L"qTWgHE", L"eg", L"qgHEAn", L"Proddata"}));
  CProAttBase leser;
  // The attribute is taken apart by hand to pin its layout: the double 1.01, then two int counts,
  // both 0 because neither egAn nor egAn2 has a point.
  leser.getSubStringReset(t->findAttr(L"eg")->GetValue());
  double eg = 0;
  int n1 = -1, n2 = -1, rest = 0;
  EXPECT_TRUE(leser.getSubString(eg));
  EXPECT_TRUE(leser.getSubString(n1));
  EXPECT_TRUE(leser.getSubString(n2));
  // A fourth read has to fail, which shows that nothing follows the two zero counts.
  EXPECT_FALSE(leser.getSubString(rest));
  EXPECT_EQ(eg, 1.01);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(n2, 0);
}

TEST(ErzeugerKnoten, RundreiseAllerFelder) {
  CKalmErzeuger e;
  // The name contains the separators of the attribute format and a line break, so it returns whole
  // only if writing and reading escape them alike.
  e.Name = L"Kessel; mit | Sonderzeichen\r\n";
  e.Id = 12;
  e.ProduktKey = L"KEY\\1";
  // Type 0 is needed here: with type 2 the curves filled below would not be written at all.
  e.BerechnungsTyp = 0;
  e.ErzeugerTyp = 0x2000;
  e.EnergietraegerMaske = 0x81A180;
  e.EinsatzMaske = 127;
  e.Eigenschaften = 3;
  e.RegelwerkMaske = 4;
  e.MaxVorlauftemperatur = 75.5;
  // The sum is not the double 0.3 but its neighbour 0.30000000000000004. The exact comparison
  // below holds only if the text form keeps enough digits to restore the same bits.
  e.MinRuecklauftemperatur = 0.1 + 0.2;
  e.StrangMaske = 31;
  e.eTWg = 1.14;
  e.eTWgAn.Add({100, 1.3});
  e.eTWgAn.Add({200, 1.2});
  e.qTWgHEAn.Add({50, 0.7});
  e.egAn.Add({150, 1.1});
  e.egAn2.Add({150, 1.05});
  e.egAn2.Add({300, 1.0});
  e.qgHE = 0.4;
  e.qgHEAn.Add({80, 0.9});
  // The table's member pointers fill the fields, and each gets a value made from its position, so
  // two swapped positions would show. Position 1 gets 1.125 and the whole-number position 5 gets
  // 105; 0.125 has an exact binary form.
  for (const ErzeugerProduktwert& w : kErzeugerProduktwerte) {
    if (w.Ganzzahl) {
      e.*w.Zahl = 100 + w.Position;
    } else {
      e.*w.Wert = w.Position + 0.125;
    }
  }
  e.SystemtemperaturMaske = 8;  // not stored: a new item keeps its default
  const auto r = Zurueck(e);
  EXPECT_EQ(r->Name, e.Name);
  EXPECT_EQ(r->Id, 12);
  EXPECT_EQ(r->ProduktKey, e.ProduktKey);
  EXPECT_EQ(r->ErzeugerTyp, 0x2000);
  EXPECT_EQ(r->EnergietraegerMaske, 0x81A180);
  EXPECT_EQ(r->EinsatzMaske, 127);
  EXPECT_EQ(r->Eigenschaften, 3);
  EXPECT_EQ(r->RegelwerkMaske, 4);
  EXPECT_EQ(r->MaxVorlauftemperatur, 75.5);
  EXPECT_EQ(r->MinRuecklauftemperatur, 0.1 + 0.2);
  EXPECT_EQ(r->StrangMaske, 31);
  // The default is 15, so the 8 set in the source has not travelled.
  EXPECT_EQ(r->SystemtemperaturMaske, 15);
  EXPECT_EQ(r->eTWg, 1.14);
  EXPECT_EQ(r->qgHE, 0.4);
  // ASSERT instead of EXPECT, because the next line indexes the second point and must not run on a
  // shorter curve.
  ASSERT_EQ(r->eTWgAn.GetSize(), 2);
  EXPECT_EQ(r->eTWgAn[1].y, 1.2);
  EXPECT_EQ(r->qTWgHEAn.GetSize(), 1);
  EXPECT_EQ(r->egAn.GetSize(), 1);
  ASSERT_EQ(r->egAn2.GetSize(), 2);
  EXPECT_EQ(r->egAn2[1].x, 300);
  EXPECT_EQ(r->qgHEAn[0].y, 0.9);
  for (const ErzeugerProduktwert& w : kErzeugerProduktwerte) {
    SCOPED_TRACE(w.Feld);
    if (w.Ganzzahl) {
      // std::unique_ptr offers no ->* operator, so the raw pointer is taken to apply the member
      // pointer.
      EXPECT_EQ(r.get()->*w.Zahl, 100 + w.Position);
    } else {
      EXPECT_EQ(r.get()->*w.Wert, w.Position + 0.125);
    }
  }
}

TEST(ErzeugerKnoten, FremderNameWirdAbgelehnt) {
  CKalmErzeuger e;
  e.Name = L"bleibt";
  auto knoten = std::make_unique<CProNodeBase>(L"SErzeuger");
  knoten->AddAttribut(new CProNodeAttribut(L"Erzdata", L"x"));
  // With true, only the name GErzeuger is accepted. The refusal comes before any field changes, so
  // Name stays, and the node remains owned by the unique_ptr.
  EXPECT_FALSE(e.ReadNode(knoten.get(), true));
  EXPECT_EQ(e.Name, CString(L"bleibt"));
  EXPECT_EQ(knoten->GetAttributCount(), 1);  // still the caller's, untouched
  CKalmSpeicher s;
  EXPECT_FALSE(s.ReadNode(knoten.get()));
  CKalmSolaranlage sol;
  EXPECT_FALSE(sol.ReadNode(knoten.get()));
}

TEST(ErzeugerKnoten, UnbekanntesWirdBehaltenUndZurueckgeschrieben) {
  CKalmErzeuger quelle;
  // Type 2 leaves just Erzdata and Proddata in the node, which makes the removal by index below
  // predictable.
  quelle.BerechnungsTyp = 2;
  std::unique_ptr<CProNodeBase> k(quelle.WriteNode(true));
  // An unknown attribute between "Erzdata" and "Proddata", and two children.
  auto* erzdata = k->RemoveAttribut(0);
  // Index 0 again: after Erzdata is taken out, Proddata has moved up to the front. Both removed
  // attributes belong to the test until AddAttribut takes them back.
  auto* proddata = k->RemoveAttribut(0);
  k->AddAttribut(erzdata);
  k->AddAttribut(new CProNodeAttribut(L"Zukunft", L"Wert;mit|Trennern"));
  k->AddAttribut(proddata);
  auto* fremd = new CProNodeBase(L"Fremd");
  fremd->AddChild(new CProNodeBase(L"Enkel"));
  // The foreign child goes in before the storage but comes out after it: WriteNode puts the item's
  // own children first and the kept ones behind them. The same holds for the attribute Zukunft,
  // which moves from the middle to the end.
  k->AddChild(fremd);
  CKalmSpeicher sp;
  sp.Volumen = 200;
  k->AddChild(sp.WriteNode());

  CKalmErzeuger e;
  // The storage child becomes e.Speicher and is not counted as unknown, so one kept child remains
  // out of two.
  ASSERT_TRUE(e.ReadNode(k.release(), true));
  ASSERT_NE(e.Speicher, nullptr);
  EXPECT_EQ(e.Speicher->Volumen, 200);
  ASSERT_EQ(e.UnbekannteKnoten.GetCount(), 1);
  ASSERT_EQ(e.UnbekannteAttribute.GetCount(), 1);

  std::unique_ptr<CProNodeBase> neu(e.WriteNode(true));
  EXPECT_EQ(AttributNamen(*neu), (std::vector<CString>{L"Erzdata", L"Proddata", L"Zukunft"}));
  EXPECT_EQ(neu->findAttr(L"Zukunft")->GetValue(), CString(L"Wert;mit|Trennern"));
  ASSERT_EQ(neu->GetChildCount(), 2);
  EXPECT_EQ(neu->GetChild(0)->GetName(), CString(L"Speicher"));
  EXPECT_EQ(neu->GetChild(1)->GetName(), CString(L"Fremd"));
  // The grandchild is still there, so an unknown child is kept with its whole subtree.
  EXPECT_EQ(neu->GetChild(1)->GetChildCount(), 1);

  // Reading and copying into the item again replaces what it kept, never adds to it.
  ASSERT_TRUE(e.ReadNode(neu.release(), true));
  CKalmErzeuger kopie;
  kopie.Assign(e);
  kopie.Assign(e);
  // Both ways in are checked with one loop. Unlike the storage item's Assign, the generator's also
  // carries the kept attributes and children.
  for (const CKalmErzeuger* x : {&e, &kopie}) {
    EXPECT_EQ(x->UnbekannteKnoten.GetCount(), 1);
    EXPECT_EQ(x->UnbekannteAttribute.GetCount(), 1);
  }
}

TEST(ErzeugerKnoten, KopieHatEigenenSpeicher) {
  auto quelle = std::make_unique<CKalmErzeuger>();
  quelle->Speicher = new CKalmSpeicher;
  quelle->Speicher->Name = L"Kombispeicher";
  quelle->Speicher->qTWs_HE.Add({100, 0.3});
  quelle->SystemtemperaturMaske = 4;
  CKalmErzeuger kopie(quelle.get());
  EXPECT_EQ(kopie.SystemtemperaturMaske, 15);  // not carried by the node
  // Destroying the source first proves that the copy owns its storage: a shared pointer would now
  // refer to a deleted object.
  quelle.reset();
  ASSERT_NE(kopie.Speicher, nullptr);
  EXPECT_EQ(kopie.Speicher->Name, CString(L"Kombispeicher"));
  EXPECT_EQ(kopie.Speicher->qTWs_HE.GetSize(), 1);
  kopie.Assign(kopie);  // into itself: still whole
  ASSERT_NE(kopie.Speicher, nullptr);
  EXPECT_EQ(kopie.Speicher->Name, CString(L"Kombispeicher"));
}

// Two nodes alike: names, attribute values and children, in order.
bool GleicheKnoten(const CProNodeBase& a, const CProNodeBase& b) {
  // Equal counts are settled first, so the loops below can index both nodes with the bounds of a.
  if (a.GetName() != b.GetName() || a.GetAttributCount() != b.GetAttributCount() ||
      a.GetChildCount() != b.GetChildCount()) {
    return false;
  }
  for (int i = 0; i < a.GetAttributCount(); ++i) {
    if (a.GetAttribut(i)->GetName() != b.GetAttribut(i)->GetName() ||
        a.GetAttribut(i)->GetValue() != b.GetAttribut(i)->GetValue()) {
      return false;
    }
  }
  for (int i = 0; i < a.GetChildCount(); ++i) {
    // Recursion compares whole subtrees, and a difference at any depth makes every level above
    // return false.
    if (!GleicheKnoten(*a.GetChild(i), *b.GetChild(i))) return false;
  }
  return true;
}

// A copy takes over exactly what reading the source's node gives: the target's curves stay
// when the source does not use the table values, fields outside the node stay, kept data
// and the built-in storage are replaced.
TEST(ErzeugerKnoten, KopieWieGelesenerKnoten) {
  // Type 0 writes the curves into the node and type 2 leaves them out, so the two passes cover
  // replaced and untouched target curves.
  for (int berechnungsTyp : {0, 2}) {
    SCOPED_TRACE(berechnungsTyp);
    CKalmErzeuger quelle;
    quelle.Name = L"Brennwert\\kessel; 24 kW";
    quelle.Id = 7;
    quelle.ProduktKey = L"BW\\24";
    quelle.BerechnungsTyp = berechnungsTyp;
    // Negative zero equals 0.0 under ==, so only the signbit check at the end can tell whether the
    // copy kept the sign.
    quelle.MaxVorlauftemperatur = -0.0;
    quelle.eg = 1.08;
    quelle.egAn.Add({10, 1.2});
    quelle.egAn2.Add({20, 1.1});
    quelle.qTWgHEAn.Add({30, 0.4});
    quelle.Nennleistung = 24.0;
    quelle.Kennzahl20 = 1;
    quelle.UnbekannteAttribute.AddTail(new CProNodeAttribut(L"Zukunft", L"1;2;"));
    quelle.UnbekannteKnoten.AddTail(new CProNodeBase(L"Fremd"));
    quelle.Speicher = new CKalmSpeicher;
    quelle.Speicher->Volumen = 150;

    // Both targets start from the same state, with curves, kept data and a storage of their own.
    // Any difference afterwards therefore comes from ReadNode and Assign.
    auto vorbereitet = [] {
      auto z = std::make_unique<CKalmErzeuger>();
      z->SystemtemperaturMaske = 4;
      z->Rechenwerte[0] = 12.5;
      z->eTWgAn.Add({1, 2});
      z->egAn.Add({3, 4});
      z->UnbekannteAttribute.AddTail(new CProNodeAttribut(L"Alt", L"x;"));
      z->Speicher = new CKalmSpeicher;
      z->Speicher->Volumen = 80;
      return z;
    };
    auto gelesen = vorbereitet();
    ASSERT_TRUE(gelesen->ReadNode(quelle.WriteNode(true), true));
    auto kopie = vorbereitet();
    kopie->Assign(quelle);

    std::unique_ptr<CProNodeBase> a(gelesen->WriteNode(true));
    std::unique_ptr<CProNodeBase> b(kopie->WriteNode(true));
    // This comparison sees only what a node carries. Fields outside it, such as
    // SystemtemperaturMaske and Rechenwerte, need the separate checks below.
    EXPECT_TRUE(GleicheKnoten(*a, *b));
    EXPECT_EQ(kopie->SystemtemperaturMaske, 4);
    EXPECT_EQ(kopie->Rechenwerte[0], 12.5);
    // With type 0 the source's empty curve replaces the target's single point, giving 0; with type
    // 2 the node has no such curve and the point stays.
    ASSERT_EQ(kopie->eTWgAn.GetSize(), berechnungsTyp == 0 ? 0 : 1);
    ASSERT_EQ(kopie->egAn.GetSize(), 1);
    // The size is 1 in both passes, so the x value has to show whose point it is: 10 from the
    // source or 3 from the target.
    EXPECT_EQ(kopie->egAn[0].x, berechnungsTyp == 0 ? 10 : 3);
    EXPECT_EQ(kopie->UnbekannteAttribute.GetCount(), 1);
    EXPECT_EQ(kopie->UnbekannteAttribute.GetHead()->GetName(), CString(L"Zukunft"));
    EXPECT_EQ(kopie->UnbekannteKnoten.GetCount(), 1);
    ASSERT_NE(kopie->Speicher, nullptr);
    // Different pointers with the same volume: the storage is duplicated, not shared, and the
    // target's old one with volume 80 is replaced.
    EXPECT_NE(kopie->Speicher, quelle.Speicher);
    EXPECT_EQ(kopie->Speicher->Volumen, 150);
    EXPECT_TRUE(std::signbit(kopie->MaxVorlauftemperatur));
  }
}

TEST(ErzeugerKnoten, BeschaedigteAnzahlen) {
  struct Fall {
    const char* name;
    std::initializer_list<double> werte;  // eTWg, count, points...
    int punkte;                           // points read; -1: the curve keeps its points
  };
  // The points present limit the count. The first row claims 2000000000 points but holds two, so
  // two are read; in "half a point" the second x of 20 has no y and only the first point counts. A
  // count of 0 is valid and empties the curve, while a negative or missing one leaves it alone.
  const Fall faelle[] = {
      {"count above the points present", {1.0, 2e9, 10, 1, 20, 2}, 2},
      {"negative count", {1.0, -5, 10, 1}, -1},
      {"half a point", {1.0, 2, 10, 1, 20}, 1},
      {"no count", {1.0}, -1},
      {"zero", {1.0, 0, 10, 1}, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto* k = new CProNodeBase(L"GErzeuger");
    auto* a = new CProNodeAttribut(L"eTWg");
    a->setSubStringReset();
    int index = 0;
    for (double w : f.werte) {
      // Part 0 is eTWg and part 1 the count; all later parts are coordinates and stay double.
      if (index++ == 1) {
        a->setSubString(static_cast<int>(w));  // the count is an int32
      } else {
        a->setSubString(w);
      }
    }
    a->setSubStringFlush();
    k->AddAttribut(a);
    CKalmErzeuger e;
    // Three points beforehand, more than any row can yield, so a kept curve is never mistaken for
    // a read one.
    e.eTWgAn.Add({1, 1});
    e.eTWgAn.Add({2, 2});
    e.eTWgAn.Add({3, 3});
    // A damaged count does not make the read fail; only the curve in question is affected.
    ASSERT_TRUE(e.ReadNode(k, true));
    EXPECT_EQ(e.eTWgAn.GetSize(), f.punkte < 0 ? 3 : f.punkte);
  }

  auto* s = new CProNodeBase(L"Speicher");
  // The same limit holds for the int list: a claimed 2000000000 entries with two present gives
  // two.
  s->AddAttribut(IntAttribut(L"AllErz", {2000000000, 1, 8}));
  CKalmSpeicher sp;
  ASSERT_TRUE(sp.ReadNode(s));
  EXPECT_EQ(sp.PassendeErzeuger.GetSize(), 2);
  auto* neg = new CProNodeBase(L"Speicher");
  neg->AddAttribut(IntAttribut(L"AllErz", {-1, 1}));
  ASSERT_TRUE(sp.ReadNode(neg));
  EXPECT_EQ(sp.PassendeErzeuger.GetSize(), 2);  // refused: kept as it was
}

TEST(SpeicherKnoten, AttributeUndKurven) {
  CKalmSpeicher s;
  s.Name = L"Puffer";
  s.Id = 4;
  // Art 18 writes no curves; the switch to 0 below adds four curve attributes between AllErz and
  // Proddata, even though the curves are empty.
  s.SpeicherArt = 18;
  s.PassendeErzeuger.Add(0x400000);
  // An entry of 0 is a regular list member and has to survive, hence the expected size of 2.
  s.PassendeErzeuger.Add(0);
  s.SpeicherKennwert = 1.3;
  s.Volumen = 500;
  std::unique_ptr<CProNodeBase> k(s.WriteNode());
  EXPECT_EQ(AttributNamen(*k), (std::vector<CString>{L"Spdata", L"AllErz", L"Proddata"}));

  s.SpeicherArt = 0;
  std::unique_ptr<CProNodeBase> t(s.WriteNode());
  EXPECT_EQ(AttributNamen(*t),
            (std::vector<CString>{L"Spdata", L"AllErz", L"qTWs_il", L"qTWs_al", L"qhTWs", L"qTWs_HE", L"Proddata"}));

  // A "qTWs_HE" of three points gives a curve of three; unknown data are kept.
  auto* he = t->findAttr(L"qTWs_HE");
  // Resetting the existing attribute replaces its value in place. The literal 3 goes in as an int
  // count, followed by three x and y pairs as doubles.
  he->setSubStringReset();
  he->setSubString(3);
  for (double w : {100.0, 1.0, 200.0, 0.8, 300.0, 0.7}) he->setSubString(w);
  he->setSubStringFlush();
  t->AddAttribut(Attribut(L"Neu", {1.5}));
  t->AddChild(new CProNodeBase(L"Kind"));
  CKalmSpeicher r;
  ASSERT_TRUE(r.ReadNode(t.release()));
  EXPECT_EQ(r.Name, CString(L"Puffer"));
  EXPECT_EQ(r.Id, 4);
  ASSERT_EQ(r.qTWs_HE.GetSize(), 3);
  EXPECT_EQ(r.qTWs_HE[2].y, 0.7);
  EXPECT_EQ(r.PassendeErzeuger.GetSize(), 2);
  EXPECT_EQ(r.PassendeErzeuger[0], 0x400000);
  EXPECT_EQ(r.SpeicherKennwert, 1.3);
  EXPECT_EQ(r.Volumen, 500);
  // Never set in the source, so the default of -1.0 has to pass through the node unchanged.
  EXPECT_EQ(r.Hilfsanteil, -1.0);
  EXPECT_EQ(r.UnbekannteAttribute.GetCount(), 1);
  EXPECT_EQ(r.UnbekannteKnoten.GetCount(), 1);
  std::unique_ptr<CProNodeBase> w(r.WriteNode());
  EXPECT_EQ(AttributNamen(*w).back(), CString(L"Neu"));
  EXPECT_EQ(w->GetChildCount(), 1);
  ASSERT_TRUE(r.ReadNode(w.release()));  // read again: the kept data are replaced, not added
  EXPECT_EQ(r.UnbekannteAttribute.GetCount(), 1);
  EXPECT_EQ(r.UnbekannteKnoten.GetCount(), 1);

  CKalmSpeicher kopie;  // Assign copies no kept node data
  kopie.Assign(r);
  EXPECT_EQ(kopie.UnbekannteAttribute.GetCount(), 0);
  EXPECT_EQ(kopie.qTWs_HE.GetSize(), 3);
}

TEST(SolarKnoten, Rundreise) {
  CKalmSolaranlage s;
  // Letters outside ASCII in name and key check that the text survives the node unchanged.
  s.Name = L"Röhre";
  s.Id = 2;
  s.ProduktKey = L"RÖHRE\\1";
  s.KollektorTyp = 1;
  s.Absorberflaeche = 1.5;
  s.SolarWert2 = 0.71;
  s.SolarWert6 = 0.1;
  std::unique_ptr<CProNodeBase> k(s.WriteNode());
  EXPECT_EQ(k->GetName(), CString(L"Solar"));
  EXPECT_EQ(AttributNamen(*k), (std::vector<CString>{L"Soldata", L"Proddata"}));
  k->AddAttribut(Attribut(L"Neu", {2}));
  CKalmSolaranlage r;
  ASSERT_TRUE(r.ReadNode(k.release()));
  EXPECT_EQ(r.Name, s.Name);
  EXPECT_EQ(r.ProduktKey, s.ProduktKey);
  EXPECT_EQ(r.KollektorTyp, 1);
  // The accessors are read instead of the fields: GetEta0 returns SolarWert2 and GetC returns
  // SolarWert6, while GetA1 gives the default -1.0 because nothing was set for it.
  EXPECT_EQ(r.GetEta0(), 0.71);
  EXPECT_EQ(r.GetC(), 0.1);
  EXPECT_EQ(r.GetA1(), -1.0);
  EXPECT_EQ(r.UnbekannteAttribute.GetCount(), 1);
  // The argument is evaluated first, so the node is complete, kept attribute included, before
  // ReadNode replaces what r holds.
  ASSERT_TRUE(r.ReadNode(r.WriteNode()));
  EXPECT_EQ(r.UnbekannteAttribute.GetCount(), 1);
}

}  // namespace
