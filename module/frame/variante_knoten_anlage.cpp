// The child nodes "Anlage" (installation: lines and the current diagram) and "Verbrauch"
// (consumption records) of a variant's node (docs/variant-file.md).
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "consumption/verbrauchsdaten.h"
#include "frame/anlage_ordner.h"
#include "frame/variante.h"
#include "frame/variante_knoten.h"
#include "model/attribut_schreiber.h"
#include "model/knoten_werkzeug.h"
#include "model/textfunktionen.h"

using kalm::model::AttributSchreiber;
using kalm::model::LiesWert;
using namespace kalm::frame::detail;

namespace {

// The six filter choices of the installation-choice page. The variant keeps no field for
// them yet: read and dropped, written as the page's first entries.

CProElement* FindeKind(CProElement& eltern, int typ) {
  // The first lookup only tells whether a child of this type exists; a null position ends the
  // search, so callers get null instead of stepping from an invalid position.
  POSITION pos = eltern.GetFirstChild(typ);
  return pos != nullptr ? eltern.GetNextChild(pos, typ) : nullptr;
}

}  // namespace

namespace kalm::frame::detail {

// The lookup comes first, so repeated calls give the same folder and add no second one. A folder
// that is found is returned as it is, without checking its four folders; a missing line folder is
// made later by StrangOrdner.
CProElement& AnlageDaten(CKalmVariante& v) {
  if (CProElement* anlage = FindeKind(v, kTypAnlageDaten)) return *anlage;
  auto* anlage = new CKalmAnlageDaten;
  v.AddChild(anlage, 0, -1);
  anlage->AddChild(new CKalmDPDaten, 0, -1);
  anlage->AddChild(new CKalmTrinkwasserDaten, 0, -1);
  anlage->AddChild(new CKalmLueftungDaten, 0, -1);
  anlage->AddChild(new CKalmHeizungDaten, 0, -1);
  return *anlage;
}

// Lines that already have a number keep it, so calling this again changes nothing once the three
// lines exist and are numbered.
void NummeriereDiagrammStraenge(CKalmVariante& v) {
  // A diagram without its three lines makes them as reading its node would, and lines the
  // diagram made for want of a node get their numbers now, as read ones do, so that the
  // project written next is the one every later save writes.
  if (v.m_Diagramm.pTwStrang == nullptr || v.m_Diagramm.pLuStrang == nullptr || v.m_Diagramm.pHzStrang == nullptr) {
    // The diagram is written to a temporary node and read straight back, which makes the missing
    // lines. A diagram that takes the node also frees it, so it is deleted here only after a
    // refusal.
    CProNodeBase* diagramm = v.m_Diagramm.getProNode();
    if (!v.m_Diagramm.setProNode(diagramm, true)) delete diagramm;
  }
  // The three pointers have different types, and the braced list needs one common type, hence the
  // casts to the base class.
  for (CProElement* strang : {static_cast<CProElement*>(v.m_Diagramm.pTwStrang),
                              static_cast<CProElement*>(v.m_Diagramm.pLuStrang),
                              static_cast<CProElement*>(v.m_Diagramm.pHzStrang)}) {
    // Pin 0 means not yet numbered. The null test stays necessary, as the diagram may have refused
    // its node above.
    if (strang != nullptr && strang->GetPin() == 0) htPrj()->DefinePin(strang);
  }
}

// Any typ other than hot water or ventilation makes a heating folder, so a new line kind needs its
// own branch here.
CProElement& StrangOrdner(CProElement& anlage, int typ) {
  if (CProElement* ordner = FindeKind(anlage, typ)) return *ordner;
  CProElement* ordner = nullptr;
  if (typ == kTypTrinkwasserDaten) {
    ordner = new CKalmTrinkwasserDaten;
  } else if (typ == kTypLueftungDaten) {
    ordner = new CKalmLueftungDaten;
  } else {
    ordner = new CKalmHeizungDaten;
  }
  return *anlage.AddChild(ordner, 0, -1);
}

}  // namespace kalm::frame::detail

namespace {

// Adds a new line of that kind to its folder and lets it read the node. A line that refuses
// the node is taken out again; the node then stays with the caller.
template <class Strang>
bool LiesStrang(CKalmVariante& v, CProElement& anlage, int ordnerTyp, CProNodeBase* knoten, bool flag) {
  CProElement& ordner = StrangOrdner(anlage, ordnerTyp);
  auto* strang = new Strang(&v);
  // The line joins its folder before it reads its node, so a refusal has to undo this step, or an
  // empty line would stay in the installation.
  ordner.AddChild(strang, 0, -1);
  if (strang->setProNode(knoten, flag)) return true;
  ordner.RemoveChild(strang, true);
  return false;
}

}  // namespace

// ---- "Anlage"

CProNodeBase* WriteAnlageNode(const CKalmVariante& v) {
  // The order of the values is the file format: ReadAnlageNode reads them back by position,
  // without names. The fuel is therefore split, with name, Fp and CO2 at positions 5 to 7 and its
  // class at 12. A value put in between would shift all later ones in existing files.
  auto* knoten = new CProNodeBase(L"Anlage");
  const CBrennstoffAuswahl& b = v.m_Brennstoffe;
  (AttributSchreiber(L"Allgemein") << v.enAnlagenVerfahren << CString(v.m_BaujahrAnlage) << v.m_bHydraulischAbgeglichen
                                   << v.m_bMehrereStraenge << b.Name << b.Fp << b.CO2 << v.m_nBestandsanlage
                                   << v.m_bBenutzerTraeger << v.m_nKuehlArt << v.m_dKuehlflaeche << b.Klasse
                                   << (v.m_bPv ? 1 : 0) << v.m_dPvLeistung << (v.m_bBatterie ? 1 : 0)
                                   << v.m_dBatterieKapazitaet << v.m_nGeschosse)
      .In(*knoten);
  // The filters come first, so the length of m_nDiagrammFilter decides where the six values after
  // them start; changing it moves them for existing files.
  AttributSchreiber filter(L"DFilter");
  for (int f : v.m_nDiagrammFilter) filter << f;
  (filter << v.m_dLeistungNaeherung << v.m_dSpeicherNaeherung << v.m_dAbweichErzeugerUnten
          << v.m_dAbweichErzeugerOben << v.m_dAbweichSpeicherUnten << v.m_dAbweichSpeicherOben)
      .In(*knoten);
  SchreibeBehalteneAttribute(v, enKnotenBereich::Anlage, *knoten);
  // Lines of one kind are written in list order. A line that gives no node is skipped.
  for (INT_PTR i = 0; i < v.m_TwStraenge.GetSize(); ++i) {
    if (CProNodeBase* kind = v.m_TwStraenge[i]->getProNode()) knoten->AddChild(kind);
  }
  for (INT_PTR i = 0; i < v.m_LuStraenge.GetSize(); ++i) {
    if (CProNodeBase* kind = v.m_LuStraenge[i]->WriteProNode()) knoten->AddChild(kind);
  }
  for (INT_PTR i = 0; i < v.m_HzStraenge.GetSize(); ++i) {
    if (CProNodeBase* kind = v.m_HzStraenge[i]->WriteProNode()) knoten->AddChild(kind);
  }
  if (CProNodeBase* diagramm = v.m_Diagramm.getProNode()) knoten->AddChild(diagramm);
  SchreibeBehalteneKnoten(v, enKnotenBereich::Anlage, *knoten);
  return knoten;
}

// The name is checked before anything changes, so a refused node leaves the variant as it was.
// Lines read here are added to those the folders already hold; nothing in this function removes
// earlier ones.
bool ReadAnlageNode(CKalmVariante& v, CProNodeBase* node, bool flag) {
  if (node == nullptr || node->GetName() != L"Anlage") return false;
  // The loops below only append to the kept lists, so without this a second read would double the
  // unknown items on the next save.
  VergissBehaltene(v, enKnotenBereich::Anlage);
  CProElement& anlage = AnlageDaten(v);
  CBrennstoffAuswahl& b = v.m_Brennstoffe;
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attr = node->GetAttribut(i);
    const CString& name = attr->GetName();
    CProAttBase l;
    l.getSubStringReset(attr->GetValue());
    if (name == L"Allgemein") {
      LiesWert(l, v.enAnlagenVerfahren);
      // The year passes through a text, as in the writer, and is assigned only when a value was
      // read; otherwise the field keeps its year.
      CString baujahr = v.m_BaujahrAnlage;
      if (LiesWert(l, baujahr)) v.m_BaujahrAnlage = baujahr;
      LiesWert(l, v.m_bHydraulischAbgeglichen);
      LiesWert(l, v.m_bMehrereStraenge);
      LiesWert(l, b.Name);
      LiesWert(l, b.Fp);
      LiesWert(l, b.CO2);
      LiesWert(l, v.m_nBestandsanlage);
      LiesWert(l, v.m_bBenutzerTraeger);
      LiesWert(l, v.m_nKuehlArt);
      LiesWert(l, v.m_dKuehlflaeche);
      LiesWert(l, b.Klasse);
      LiesWert(l, v.m_bPv);
      LiesWert(l, v.m_dPvLeistung);
      LiesWert(l, v.m_bBatterie);
      LiesWert(l, v.m_dBatterieKapazitaet);
      LiesWert(l, v.m_nGeschosse);
      // At least one storey is kept: a stored 0 or -2 becomes 1, while 3 stays 3.
      if (v.m_nGeschosse < 1) v.m_nGeschosse = 1;
    } else if (name == L"DFilter") {
      for (int& f : v.m_nDiagrammFilter) LiesWert(l, f);
      LiesWert(l, v.m_dLeistungNaeherung);
      LiesWert(l, v.m_dSpeicherNaeherung);
      LiesWert(l, v.m_dAbweichErzeugerUnten);
      LiesWert(l, v.m_dAbweichErzeugerOben);
      LiesWert(l, v.m_dAbweichSpeicherUnten);
      LiesWert(l, v.m_dAbweichSpeicherOben);
    } else {
      Behalte(v, enKnotenBereich::Anlage, *attr);
    }
  }
  // The children are detached first, so each can go to its own reader or to the kept list and is
  // not freed again with the node below.
  for (CProNodeBase* kind : kalm::model::LoeseKinder(*node)) {
    const CString& name = kind->GetName();
    bool genommen = false;
    if (name == L"TwStrang") {
      genommen = LiesStrang<CKalmTrinkwasserStrang>(v, anlage, kTypTrinkwasserDaten, kind, flag);
    } else if (name == L"HzStrang") {
      genommen = LiesStrang<CKalmHeizungStrang>(v, anlage, kTypHeizungDaten, kind, flag);
    } else if (name == L"LuStrang") {
      genommen = LiesStrang<CKalmLueftungStrang>(v, anlage, kTypLueftungDaten, kind, flag);
    } else if (IsGleicherText(CKalmEpDiagramm::GetNodeName(), name)) {
      genommen = v.m_Diagramm.setProNode(kind, flag);
    }
    // This also catches a child with a known name whose reader refused it, so each child ends with
    // one owner and is written back on saving.
    if (!genommen) Behalte(v, enKnotenBereich::Anlage, kind);
  }
  // This must follow the loop: earlier, the diagram would make lines of its own although its node
  // was still waiting among the children.
  NummeriereDiagrammStraenge(v);
  delete node;
  return true;
}

// ---- "Verbrauch"

namespace {

// Each record becomes one attribute, and all share the same name: three records give three
// attributes in list order, which the reader turns back into three records. The two date statuses
// stand last, at positions 14 and 15, behind Fp at 13.
void SchreibeVerbrauchsdaten(const wchar_t* name, const CTypedPtrArray<CPtrArray, CVerbrauchsdaten*>& liste,
                             CProNodeBase& knoten) {
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
    const CVerbrauchsdaten& d = *liste[i];
    (AttributSchreiber(name) << d.Art << DatumWert(d.Beginn) << DatumWert(d.Ende) << d.Menge << d.Energie
                             << d.Brennstoff.Name << d.Brennstoff.Heizwert << d.Brennstoff.Einheit << d.Belegung
                             << d.AnteilWarmwasser << d.Klimafaktor << d.Brennstoff.Index << d.Fp
                             << static_cast<int>(d.Beginn.GetStatus()) << static_cast<int>(d.Ende.GetStatus()))
        .In(knoten);
  }
}

// The reads must follow the order in SchreibeVerbrauchsdaten exactly. Their results are not
// checked, so even a short value gives a record, which the caller must put into a list.
CVerbrauchsdaten* LiesVerbrauchsdaten(CKalmVariante& v, bool wohnen, CProAttBase& l) {
  auto* d = new CVerbrauchsdaten(&v, wohnen);
  LiesWert(l, d->Art);
  LiesDatum(l, d->Beginn, true);
  LiesDatum(l, d->Ende, true);
  LiesWert(l, d->Menge);
  LiesWert(l, d->Energie);
  LiesWert(l, d->Brennstoff.Name);
  LiesWert(l, d->Brennstoff.Heizwert);
  LiesWert(l, d->Brennstoff.Einheit);
  LiesWert(l, d->Belegung);
  LiesWert(l, d->AnteilWarmwasser);
  LiesWert(l, d->Klimafaktor);
  LiesWert(l, d->Brennstoff.Index);
  LiesWert(l, d->Fp);
  // The statuses are applied after both date values, because they stand at the end of the
  // attribute and correct dates already set.
  LiesDatumStatus(l, d->Beginn);
  LiesDatumStatus(l, d->Ende);
  return d;
}

}  // namespace

CProNodeBase* WriteVerbrauchNode(const CKalmVariante& v) {
  auto* knoten = new CProNodeBase(L"Verbrauch");
  const sVerbrauchskennwerte& k = v.m_Verbrauch;
  (AttributSchreiber(L"VerbrauchAllgemein") << k.AnWohnen << k.NgfNichtwohnen << k.Flaeche << k.FlaecheBasis
                                            << k.Nutzung.Format() << k.DezentralWarmwasser)
      .In(*knoten);
  SchreibeVerbrauchsdaten(L"VerbrauchWG", v.m_VerbrauchWohnen, *knoten);
  SchreibeVerbrauchsdaten(L"VerbrauchNWG", v.m_VerbrauchNichtwohnen, *knoten);
  return knoten;
}

// The old records are deleted before the loop, which only appends; otherwise reading into a filled
// variant would mix old and new records. The general values are overwritten in place.
bool ReadVerbrauchNode(CKalmVariante& v, CProNodeBase* node, bool) {
  if (node == nullptr || node->GetName() != L"Verbrauch") return false;
  v.DeleteVerbrauchsdaten();
  sVerbrauchskennwerte& k = v.m_Verbrauch;
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attr = node->GetAttribut(i);
    const CString& name = attr->GetName();
    CProAttBase l;
    l.getSubStringReset(attr->GetValue());
    if (name == L"VerbrauchAllgemein") {
      LiesWert(l, k.AnWohnen);
      LiesWert(l, k.NgfNichtwohnen);
      LiesWert(l, k.Flaeche);
      LiesWert(l, k.FlaecheBasis);
      CString mix;
      // The usage mix is stored as the text from Format and parsed only when one was read, so a
      // missing text leaves the present mix alone.
      if (LiesWert(l, mix)) k.Nutzung.Parse(mix);
      LiesWert(l, k.DezentralWarmwasser);
    } else if (name == L"VerbrauchWG") {
      v.m_VerbrauchWohnen.Add(LiesVerbrauchsdaten(v, true, l));
    } else if (name == L"VerbrauchNWG") {
      v.m_VerbrauchNichtwohnen.Add(LiesVerbrauchsdaten(v, false, l));
    }
  }
  // Nothing else of this node is kept.
  delete node;
  return true;
}
