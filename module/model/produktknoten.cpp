// Node persistence of the generator, storage and solar items: "GErzeuger"/"SErzeuger",
// "Speicher" and "Solar". Unknown attributes and children are kept and written back.
#include <vector>

#include "model/knoten_werkzeug.h"
#include "model/attribut_schreiber.h"
#include "model/erzeuger.h"
#include "model/solaranlage.h"
#include "model/speicher.h"

namespace {

// Turns generator, storage and solar items into nodes and back. Each item stores its values in
// named attributes as plain sequences without field names, so a reader must take them in exactly
// the order the writer put them in. WriteNode returns a new node, with copies of the kept unknown
// attributes and children after the known ones. ReadNode returns false for a null node or another
// node name and leaves both node and item untouched. On success it consumes the node: the children
// are detached and either read or kept, then the node is deleted, so the caller must not use it
// again.
constexpr const wchar_t* kGrundErzeuger = L"GErzeuger";
constexpr const wchar_t* kSpitzenErzeuger = L"SErzeuger";
constexpr const wchar_t* kSpeicherKnoten = L"Speicher";
constexpr const wchar_t* kSolarKnoten = L"Solar";

using kalm::model::AttributSchreiber;

// A curve: its number of points, then x and y of each.
AttributSchreiber& operator<<(AttributSchreiber& a, const CAnValArray& kurve) {
  // The count goes first so that the reader knows where the curve ends and what follows begins:
  // the points (100, 1.5) and (200, 1.2) are stored as 2, 100, 1.5, 200, 1.2.
  a << static_cast<int>(kurve.GetSize());
  for (const cAnVal& p : kurve) a << p.x << p.y;
  return a;
}

// Counts read from a file: a negative one is refused (the target stays as it was and the
// rest of the attribute is not read); a count larger than the values present gives only
// the entries present, so a damaged file cannot make a huge allocation.
using kalm::model::LiesAnzahl;
using kalm::model::LoeseKinder;

// True means the whole curve was read and the reader stands right behind it, so a further value
// may follow. False means the position is not usable for more. A count of 3 followed by only five
// numbers gives two points and false.
bool LiesKurve(CProAttBase& leser, CAnValArray& kurve) {
  int anzahl = 0;
  if (!LiesAnzahl(leser, anzahl)) return false;
  CAnValArray punkte;
  bool vollstaendig = true;
  for (int i = 0; i < anzahl; ++i) {
    cAnVal p;
    // A point needs both numbers; if y is missing or not finite, the x already read is dropped
    // with it.
    if (!kalm::model::LiesWert(leser, p.x) || !kalm::model::LiesWert(leser, p.y)) {
      vollstaendig = false;
      break;
    }
    punkte.Add(p);
  }
  // The points replace the old curve as a whole, so a count of 0 empties it and old and new points
  // never mix.
  kurve.Copy(punkte);
  return vollstaendig;
}

// Unlike LiesKurve, a list that ends early still gives true: a count of 4 followed by 7 and 9
// stores these two. False comes only from a missing or negative count, which leaves liste
// unchanged.
bool LiesListe(CProAttBase& leser, CArray<int, int>& liste) {
  int anzahl = 0;
  if (!LiesAnzahl(leser, anzahl)) return false;
  CArray<int, int> werte;
  for (int i = 0; i < anzahl; ++i) {
    int w = 0;
    if (!kalm::model::LiesWert(leser, w)) break;
    werte.Add(w);
  }
  liste.Copy(werte);
  return true;
}


}  // namespace

// A reader replaces the kept node data by those the node carries, so reading or copying
// into an item twice does not duplicate them; every other field absent from the node keeps
// its value.

CProNodeBase* CKalmErzeuger::WriteNode(bool bGrund) const {
  auto* knoten = new CProNodeBase(bGrund ? kGrundErzeuger : kSpitzenErzeuger);
  {
    AttributSchreiber erz(L"Erzdata");
    erz << Name << Id << ProduktKey << BerechnungsTyp << ErzeugerTyp << EnergietraegerMaske << EinsatzMaske
        << Eigenschaften << MaxVorlauftemperatur << MinRuecklauftemperatur << StrangMaske << RegelwerkMaske;
    erz.In(*knoten);
  }
  // These values and curves are stored only for type 0. With another type the node lacks the four
  // attributes, and an item that reads it keeps whatever it held there.
  if (BerechnungsTyp == 0) {
    AttributSchreiber t(L"eTWg");
    (t << eTWg << eTWgAn).In(*knoten);
    AttributSchreiber h(L"qTWgHE");
    (h << qTWgHE << qTWgHEAn).In(*knoten);
    // One attribute carries the value and two curves in a row; the count in front of each curve
    // separates them.
    AttributSchreiber g(L"eg");
    (g << eg << egAn << egAn2).In(*knoten);
    // The attribute is named after the curve but starts with the single value qgHE; the reader
    // relies on both the name and this order.
    AttributSchreiber q(L"qgHEAn");
    (q << qgHE << qgHEAn).In(*knoten);
  }
  AttributSchreiber prod(L"Proddata");
  // The same table drives the writing here and the reading in ReadNode, so the order of its rows
  // is the stored order. A row inserted in the middle would shift each later value when an
  // existing node is read.
  for (const ErzeugerProduktwert& w : kErzeugerProduktwerte) {
    // Ganzzahl decides which of the two member pointers of the row is used, Zahl or Wert.
    if (w.Ganzzahl) {
      prod << this->*w.Zahl;
    } else {
      prod << this->*w.Wert;
    }
  }
  prod.In(*knoten);
  WriteUnbekannteAttribute(*knoten);
  if (Speicher != nullptr) knoten->AddChild(Speicher->WriteNode());
  WriteUnbekannteKnoten(*knoten);
  return knoten;
}

bool CKalmErzeuger::ReadNode(CProNodeBase* knoten, bool bGrund) {
  if (knoten == nullptr || knoten->GetName() != (bGrund ? kGrundErzeuger : kSpitzenErzeuger)) return false;
  // The storage item is dropped before reading, so a node without a storage child leaves the
  // generator without one, whereas plain fields missing from the node keep their values.
  FreeSpeicher();
  FreeUnbekannte();
  for (int a = 0; a < knoten->GetAttributCount(); ++a) {
    const CProNodeAttribut* attr = knoten->GetAttribut(a);
    const CString& key = attr->GetName();
    // Each attribute gets a reader of its own, so one that ends early does not affect the next.
    CProAttBase leser;
    leser.getSubStringReset(attr->GetValue());
    if (key == L"Erzdata") {
      // The results are not checked: when the sequence ends early, the remaining fields keep their
      // values.
      kalm::model::LiesWert(leser, Name);
      kalm::model::LiesWert(leser, Id);
      kalm::model::LiesWert(leser, ProduktKey);
      kalm::model::LiesWert(leser, BerechnungsTyp);
      kalm::model::LiesWert(leser, ErzeugerTyp);
      kalm::model::LiesWert(leser, EnergietraegerMaske);
      kalm::model::LiesWert(leser, EinsatzMaske);
      kalm::model::LiesWert(leser, Eigenschaften);
      kalm::model::LiesWert(leser, MaxVorlauftemperatur);
      kalm::model::LiesWert(leser, MinRuecklauftemperatur);
      kalm::model::LiesWert(leser, StrangMaske);
      kalm::model::LiesWert(leser, RegelwerkMaske);
    } else if (key == L"eTWg") {
      kalm::model::LiesWert(leser, eTWg);
      LiesKurve(leser, eTWgAn);
    } else if (key == L"qTWgHE") {
      kalm::model::LiesWert(leser, qTWgHE);
      LiesKurve(leser, qTWgHEAn);
    } else if (key == L"eg") {
      kalm::model::LiesWert(leser, eg);
      // egAn2 begins right behind the last point of egAn. After an incomplete egAn the reader may
      // stand inside that curve, and a coordinate would be taken for the count of the second one.
      if (LiesKurve(leser, egAn)) LiesKurve(leser, egAn2);
    } else if (key == L"qgHEAn") {
      kalm::model::LiesWert(leser, qgHE);
      LiesKurve(leser, qgHEAn);
    } else if (key == L"Proddata") {
      for (const ErzeugerProduktwert& w : kErzeugerProduktwerte) {
        if (w.Ganzzahl) {
          kalm::model::LiesWert(leser, this->*w.Zahl);
        } else {
          kalm::model::LiesWert(leser, this->*w.Wert);
        }
      }
    } else {
      // A copy is kept because the attribute belongs to the node, which is deleted at the end.
      UnbekannteAttribute.AddTail(new CProNodeAttribut(*attr));
    }
  }
  // Detaching the children first lets the kept ones outlive the deletion of the node below.
  for (CProNodeBase* kind : LoeseKinder(*knoten)) {
    auto* speicher = new CKalmSpeicher;
    // The attempt to read doubles as the test of the child's kind. On success the child has
    // already been deleted by the storage item; on failure it is untouched and goes into the kept
    // nodes.
    if (speicher->ReadNode(kind)) {
      // With several storage children the last one read stays; the one before it is freed here.
      delete Speicher;
      Speicher = speicher;
    } else {
      delete speicher;
      UnbekannteKnoten.AddTail(kind);
    }
  }
  delete knoten;
  return true;
}

CProNodeBase* CKalmSpeicher::WriteNode() const {
  auto* knoten = new CProNodeBase(kSpeicherKnoten);
  AttributSchreiber sp(L"Spdata");
  (sp << Name << Id << ProduktKey << SpeicherArt << SpeicherKennzahl).In(*knoten);
  AttributSchreiber erz(L"AllErz");
  // The count in front is what LiesListe expects, so an empty list is stored as a single 0.
  erz << static_cast<int>(PassendeErzeuger.GetSize());
  for (int e : PassendeErzeuger) erz << e;
  erz.In(*knoten);
  // As with the generator, the four curves are stored only for kind 0.
  if (SpeicherArt == 0) {
    AttributSchreiber il(L"qTWs_il");
    (il << qTWs_il).In(*knoten);
    AttributSchreiber al(L"qTWs_al");
    (al << qTWs_al).In(*knoten);
    AttributSchreiber h(L"qhTWs");
    (h << qhTWs).In(*knoten);
    AttributSchreiber he(L"qTWs_HE");
    (he << qTWs_HE).In(*knoten);
  }
  AttributSchreiber prod(L"Proddata");
  (prod << SpeicherKennwert << Volumen << Hilfsanteil).In(*knoten);
  WriteUnbekannteAttribute(*knoten);
  WriteUnbekannteKnoten(*knoten);
  return knoten;
}

bool CKalmSpeicher::ReadNode(CProNodeBase* knoten) {
  if (knoten == nullptr || knoten->GetName() != kSpeicherKnoten) return false;
  // Done only after the name check, so a refused node costs the item nothing.
  FreeUnbekannte();
  for (int a = 0; a < knoten->GetAttributCount(); ++a) {
    const CProNodeAttribut* attr = knoten->GetAttribut(a);
    const CString& key = attr->GetName();
    CProAttBase leser;
    leser.getSubStringReset(attr->GetValue());
    if (key == L"Spdata") {
      kalm::model::LiesWert(leser, Name);
      kalm::model::LiesWert(leser, Id);
      kalm::model::LiesWert(leser, ProduktKey);
      kalm::model::LiesWert(leser, SpeicherArt);
      kalm::model::LiesWert(leser, SpeicherKennzahl);
    } else if (key == L"AllErz") {
      LiesListe(leser, PassendeErzeuger);
    } else if (key == L"qTWs_il") {
      LiesKurve(leser, qTWs_il);
    } else if (key == L"qTWs_al") {
      LiesKurve(leser, qTWs_al);
    } else if (key == L"qhTWs") {
      LiesKurve(leser, qhTWs);
    } else if (key == L"qTWs_HE") {
      LiesKurve(leser, qTWs_HE);
    } else if (key == L"Proddata") {
      kalm::model::LiesWert(leser, SpeicherKennwert);
      kalm::model::LiesWert(leser, Volumen);
      kalm::model::LiesWert(leser, Hilfsanteil);
    } else {
      UnbekannteAttribute.AddTail(new CProNodeAttribut(*attr));
    }
  }
  // A storage item reads no child nodes itself, so each one is kept and written back.
  for (CProNodeBase* kind : LoeseKinder(*knoten)) UnbekannteKnoten.AddTail(kind);
  delete knoten;
  return true;
}

CProNodeBase* CKalmSolaranlage::WriteNode() const {
  auto* knoten = new CProNodeBase(kSolarKnoten);
  AttributSchreiber sol(L"Soldata");
  (sol << Name << Id << ProduktKey).In(*knoten);
  AttributSchreiber prod(L"Proddata");
  (prod << KollektorTyp << Absorberflaeche << SolarWert2 << SolarWert3 << SolarWert4 << SolarWert5 << SolarWert6)
      .In(*knoten);
  WriteUnbekannteAttribute(*knoten);
  WriteUnbekannteKnoten(*knoten);
  return knoten;
}

bool CKalmSolaranlage::ReadNode(CProNodeBase* knoten) {
  if (knoten == nullptr || knoten->GetName() != kSolarKnoten) return false;
  FreeUnbekannte();
  for (int a = 0; a < knoten->GetAttributCount(); ++a) {
    const CProNodeAttribut* attr = knoten->GetAttribut(a);
    const CString& key = attr->GetName();
    CProAttBase leser;
    leser.getSubStringReset(attr->GetValue());
    if (key == L"Soldata") {
      kalm::model::LiesWert(leser, Name);
      kalm::model::LiesWert(leser, Id);
      kalm::model::LiesWert(leser, ProduktKey);
    } else if (key == L"Proddata") {
      kalm::model::LiesWert(leser, KollektorTyp);
      // The addresses stand in the order in which WriteNode writes the values. If the sequence
      // ends after SolarWert3, SolarWert4 to SolarWert6 keep their values, -1 in a new item.
      for (double* w : {&Absorberflaeche, &SolarWert2, &SolarWert3, &SolarWert4, &SolarWert5, &SolarWert6}) {
        kalm::model::LiesWert(leser, *w);
      }
    } else {
      UnbekannteAttribute.AddTail(new CProNodeAttribut(*attr));
    }
  }
  for (CProNodeBase* kind : LoeseKinder(*knoten)) UnbekannteKnoten.AddTail(kind);
  delete knoten;
  return true;
}
