// CKalmVariante: its node "Kalm", the choice of reader by data version, and the child nodes
// "Gebaeudedaten", "Volumenhuelle" and "Flaechenhuelle" (docs/variant-file.md).
#include "frame/variante_knoten.h"

#include "QHTBase.h"
#include "frame/altdaten_import.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "model/attribut_schreiber.h"
#include "model/bauteil.h"
#include "model/knoten_werkzeug.h"
#include "model/volumenkoerper.h"

using kalm::model::AttributSchreiber;
using kalm::model::LiesWert;

namespace {

// WriteKalmNode sets this name and both readers of the node test for it, so changing it would
// leave saved projects unread.
constexpr const wchar_t kKnotenKalm[] = L"Kalm";
constexpr const wchar_t kAttrDatenVersion[] = L"DataVersion";

// Data version 1 is the older layout, which the import reads.
constexpr int kAlteDatenVersion = 1;

const char kUnbekannteVersion[] =
    "Die Daten des Kalm sind mit einer unbekannten Version erstellt worden.\n"
    "Der Kalm-Teil kann nicht eingelesen werden und wird übersprungen.";

}  // namespace

namespace kalm::frame::detail {

// Keeps a copy, so the node that holds the original attribute can be deleted afterwards.
void Behalte(CKalmVariante& v, enKnotenBereich bereich, const CProNodeAttribut& attr) {
  v.m_KeptAttribute[static_cast<int>(bereich)].AddTail(new CProNodeAttribut(attr));
}

// Keeps the pointer itself, not a copy. The caller must have detached the node from its parent and
// must not delete it afterwards.
void Behalte(CKalmVariante& v, enKnotenBereich bereich, CProNodeBase* knoten) {
  v.m_KeptKnoten[static_cast<int>(bereich)].AddTail(knoten);
}

// Each reader calls this before it keeps anything. Without it a second read would add to what the
// first one kept, and the next save would write both.
void VergissBehaltene(CKalmVariante& v, enKnotenBereich bereich) {
  kalm::model::FreeListe(v.m_KeptAttribute[static_cast<int>(bereich)]);
  kalm::model::FreeListe(v.m_KeptKnoten[static_cast<int>(bereich)]);
}

// The variant is const here: its kept list stays as it is and the node receives copies, so the
// same variant can be saved repeatedly.
void SchreibeBehalteneAttribute(const CKalmVariante& v, enKnotenBereich bereich, CProNodeBase& knoten) {
  kalm::model::KopienAnhaengen(v.m_KeptAttribute[static_cast<int>(bereich)], knoten);
}

void SchreibeBehalteneKnoten(const CKalmVariante& v, enKnotenBereich bereich, CProNodeBase& knoten) {
  kalm::model::KopienAnhaengen(v.m_KeptKnoten[static_cast<int>(bereich)], knoten);
}

// The date as a number of days, with the time of day as the fraction. The number does not carry
// the status, which is why WriteGebaeudedatenNode stores that separately at the end of
// "Allgemein".
double DatumWert(const COleDateTime& datum) { return static_cast<DATE>(datum); }

void LiesDatum(CProAttBase& leser, COleDateTime& datum, bool) {
  double wert = 0.0;
  // Without a readable number the date keeps its previous value.
  if (LiesWert(leser, wert)) datum = COleDateTime(wert);
}

// Has to run after LiesDatum, because assigning a date there also sets its status anew and would
// undo the mark made here.
void LiesDatumStatus(CProAttBase& leser, COleDateTime& datum) {
  int status = COleDateTime::valid;
  if (!LiesWert(leser, status)) return;
  // Only a date stored as not valid is marked so; a value out of range stays invalid
  // whatever the file says.
  if (status == COleDateTime::invalid || status == COleDateTime::null) {
    datum.SetStatus(static_cast<COleDateTime::DateTimeStatus>(status));
  }
}

}  // namespace kalm::frame::detail

using namespace kalm::frame::detail;

// ---- the variant's node

CProNodeBase* CKalmVariante::getProNode() const {
  // The base class fills in the host's attributes before WriteKalmNode adds its own.
  // LiesVarianteKnoten counts on that order: it takes attributes from the front until the base
  // class refuses one.
  CProNodeBase* knoten = CProElement::getProNode();
  WriteKalmNode(*this, *knoten);
  return knoten;
}

bool CKalmVariante::setProNode(const wchar_t* name, const wchar_t* value, bool flag) {
  return CProElement::setProNode(name, value, flag);
}

// True means the node was taken and is already deleted. On false the caller still owns it.
bool CKalmVariante::setProNode(CProNodeBase* node, bool flag) {
  return LiesVarianteKnoten(*this, node, flag) == enKnotenErgebnis::Genommen;
}

namespace {

// Data version 1: one child node per building. None: the variant keeps its defaults; one:
// imported; several: the user takes one, and when none is taken the node stays unchanged.
enKnotenErgebnis LiesAlteDaten(CKalmVariante& v, CProNodeBase* node, int hostAttribute) {
  const int n = node->GetChildCount();
  // With one child or none there is nothing to ask. The index 0 is then used only if a child
  // exists.
  const int gewaehlt = n > 1 ? WaehleAltesGebaeude(n) : 0;
  // Returns before anything is removed, so the caller gets the complete node back.
  if (n > 1 && gewaehlt < 0) return enKnotenErgebnis::Gelassen;
  // The index stays 0 because the remaining attributes move up after each removal. A removed
  // attribute belongs to the caller, hence the delete.
  for (int i = 0; i < hostAttribute; ++i) delete node->RemoveAttribut(0);
  if (n > 0) ImportLegacyVariantData(v, *node->GetChild(gewaehlt));
  // From here on the variant counts as one of the current data version, with imported values or
  // with its defaults.
  v.m_nDatenVersion = kVarianteDatenVersion;
  delete node;
  return enKnotenErgebnis::Genommen;
}

}  // namespace

// Decides by data version who reads the node. Only the node goes back unchanged on a refusal: the
// variant has by then received the host's attributes and the version number that was read.
enKnotenErgebnis LiesVarianteKnoten(CKalmVariante& v, CProNodeBase* node, bool flag) {
  GetProjektItem();
  if (node == nullptr || node->GetName() != kKnotenKalm) return enKnotenErgebnis::Gelassen;
  myExtensionModule.m_ModulItem.setHatDaten(1);

  // The host's attributes stand first; they are removed only once the node is taken, so a
  // refused node goes back to the caller as it came.
  int hostAttribute = 0;
  // The first attribute the base class does not accept ends the host's block. With three host
  // attributes followed by "DataVersion" the loop stops at 3, which is also the index of the
  // version.
  while (hostAttribute < node->GetAttributCount()) {
    const CProNodeAttribut* attr = node->GetAttribut(hostAttribute);
    if (!v.CProElement::setProNode(attr->GetName(), attr->GetValue(), flag)) break;
    ++hostAttribute;
  }
  // Reset first, so that a number left from an earlier read cannot decide which reader is used.
  v.m_nDatenVersion = 0;
  const CProNodeAttribut* versionAttr = node->GetAttribut(hostAttribute);
  if (versionAttr != nullptr) {
    CProAttBase leser;
    leser.getSubStringReset(versionAttr->GetValue());
    LiesWert(leser, v.m_nDatenVersion);
  }
  // The older layout is recognised in two forms: the value reads as 1, or the value is empty and
  // the attribute's name itself is "1".
  const bool alteDaten = v.m_nDatenVersion == kAlteDatenVersion ||
                         (versionAttr != nullptr && versionAttr->GetValue().IsEmpty() && versionAttr->GetName() == L"1");
  if (alteDaten) return LiesAlteDaten(v, node, hostAttribute);
  if (v.m_nDatenVersion != kVarianteDatenVersion) {
    // The node stays as it was, so the host writes it back.
    AfxMessageBox(KalmText(kUnbekannteVersion), MB_OK);
    return enKnotenErgebnis::Gelassen;
  }
  // The host's attributes were applied above. Left in the node, ReadKalmNode would keep them as
  // unknown ones and the next save would write them twice.
  for (int i = 0; i < hostAttribute; ++i) delete node->RemoveAttribut(0);
  ReadKalmNode(v, node, flag);
  return enKnotenErgebnis::Genommen;
}

bool WriteKalmNode(const CKalmVariante& v, CProNodeBase& node) {
  node.SetName(kKnotenKalm);
  (AttributSchreiber(kAttrDatenVersion) << kVarianteDatenVersion).In(node);
  // Kept attributes follow the version, since LiesVarianteKnoten takes the first attribute after
  // the host's block as the version.
  SchreibeBehalteneAttribute(v, enKnotenBereich::Variante, node);
  for (CProNodeBase* kind : {WriteGebaeudedatenNode(v), WriteDruckdatenNode(v), WriteVolumenhuelleNode(v),
                             WriteFlaechenhuelleNode(v), WriteAnlageNode(v), WriteVerbrauchNode(v)}) {
    // A writer may return no node, and its part is then left out.
    if (kind != nullptr) node.AddChild(kind);
  }
  SchreibeBehalteneKnoten(v, enKnotenBereich::Variante, node);
  return true;
}

// On true the node has been deleted and must not be used again; on false it is untouched and still
// the caller's.
bool ReadKalmNode(CKalmVariante& v, CProNodeBase* node, bool flag) {
  if (node == nullptr || node->GetName() != kKnotenKalm) return false;
  VergissBehaltene(v, enKnotenBereich::Variante);
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attr = node->GetAttribut(i);
    // The version is read and not kept, otherwise the next save would write it a second time
    // beside the one WriteKalmNode sets.
    if (attr->GetName() == kAttrDatenVersion) {
      CProAttBase leser;
      leser.getSubStringReset(attr->GetValue());
      LiesWert(leser, v.m_nDatenVersion);
    } else {
      Behalte(v, enKnotenBereich::Variante, *attr);
    }
  }
  using Leser = bool (*)(CKalmVariante&, CProNodeBase*, bool);
  constexpr Leser kLeser[] = {ReadGebaeudedatenNode, ReadDruckdatenNode, ReadVolumenhuelleNode,
                              ReadFlaechenhuelleNode, ReadAnlageNode,    ReadVerbrauchNode};
  // Detached first: each child has one owner at every moment, its reader or the kept list.
  bool anlageGelesen = false;
  for (CProNodeBase* kind : kalm::model::LoeseKinder(*node)) {
    bool genommen = false;
    // The first reader that accepts the child becomes its owner and ends the search. A reader that
    // refuses leaves the child for the next one, so the order of the children in the file does not
    // decide who reads them.
    for (Leser leser : kLeser) {
      if (leser(v, kind, flag)) {
        genommen = true;
        anlageGelesen = anlageGelesen || leser == ReadAnlageNode;
        break;
      }
    }
    // A child that no reader takes is kept and written back by the next save, so unknown data
    // survive opening and saving.
    if (!genommen) Behalte(v, enKnotenBereich::Variante, kind);
  }
  // The children are detached and the unknown attributes copied by now, so this frees nothing that
  // is still in use.
  delete node;
  // A variant without its installation node reads the one its first save would write, so
  // that the opened project is the saved one: the same folders, lines and numbers.
  if (!anlageGelesen) {
    CProNodeBase* anlage = WriteAnlageNode(v);
    // A reader that takes the node also disposes of it, so only a refused one is deleted here.
    if (!ReadAnlageNode(v, anlage, flag)) delete anlage;
  }
  // The edition was assigned as read: the carriers' CO2 factors follow it (the user
  // carrier keeps the value it was stored with).
  v.m_Brennstoffe.SetCO2Faktoren(v.enRegelwerk);
  return true;
}

// Returns the zero-based index of the building taken, or -1 when there is none or the user
// declines all of them. The buildings are offered in turn and the first yes ends the questions, so
// with three buildings the answers no, yes give 1.
int WaehleAltesGebaeude(int anzahl) {
  if (anzahl <= 0) return -1;
  if (anzahl == 1) return 0;
  const CString begriff = htGetBezeichnungFuerBauabschnitt();
  CString text;
  // The arguments are matched by position: one number, then the term four times. A translation has
  // to keep the placeholders in this order.
  text.Format(KalmText("@Der Begriff wird vom Anwender gewählt, könnte z. B. Bauabschnitt, Gebäudeteil, ... sein@"
                       "Diese Version der Kalm enthält %d Gebäude (%s/e).\n"
                       "Aus Gründen der besseren Integration der Kalm in die Haustechnik\n"
                       "Wird nur noch ein Gebäude pro Projekt nachgewiesen.\n\n"
                       "Bitte entscheiden Sie gleich, welchen %s Sie übernehmen wollen.\n"
                       "Es werden Ihnen alle der Reihe nach zur Übernahme angeboten.\n\n"
                       "Die anderen %s/e können Sie problemlos später einlesen, indem Sie\n"
                       "diese Datei unter einem anderen Namen speichern und beim nächsten Öffnen\n"
                       "der Original-Datei einen anderen %s übernehmen."),
              anzahl, begriff, begriff, begriff, begriff);
  AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
  for (int i = 0; i < anzahl; ++i) {
    CString frage;
    // The question counts from 1, while the returned index counts from 0.
    frage.Format(KalmText("@Der Begriff wird vom Anwender gewählt, könnte z. B. Bauabschnitt, Gebäudeteil, ... sein@"
                          "Wollen Sie den/die/das %dten %s übernehmen?"),
                 i + 1, begriff);
    if (AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDYES) return i;
  }
  return -1;
}

// ---- "Gebaeudedaten"

CProNodeBase* WriteGebaeudedatenNode(const CKalmVariante& v) {
  // Values inside an attribute have no names; their position is the format. The readers take them
  // in exactly this order, so a new value can only go at the end. The constant zeros hold places:
  // in "Allgemein" these are positions 1, 2 and 8 to 14, which the reader skips or uses only as a
  // fallback.
  auto* knoten = new CProNodeBase(L"Gebaeudedaten");
  (AttributSchreiber(L"Allgemein") << 0 << 0 << v.m_nGebaeudeLage << v.m_nDichtheit << v.m_nBilanzVerfahren
                                  << v.m_nWarmwasserArt << v.enEingabeVerfahren << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                  << 0.0 << 0 << CString(v.m_Druckdaten.Wohneinheiten) << v.enAusweisArt
                                  << DatumWert(v.m_Ausstellungsdatum) << v.enRegelwerk << v.m_nBundesland
                                  << v.m_strRegistriernummer << v.m_bKellerBeheizt << v.m_nModernisierungAnzeige
                                  << v.m_nRechtsstand << static_cast<int>(v.m_Ausstellungsdatum.GetStatus())).In(*knoten);
  (AttributSchreiber(L"Ueberschlaegig") << v.m_dSeAN << v.m_dSeQh << v.m_dSeAVe << v.m_dKvAN << v.m_dKvQh << v.m_dKvAVe
                                       << v.m_nKvRegion << v.m_nKvHaustyp << v.m_nKvBaualter << v.m_nKvFlaecheAls
                                       << v.m_dSeHT << v.m_dSeQhRef).In(*knoten);
  (AttributSchreiber(L"Ausnahmen") << v.enGebaeudeZustand << 0 << 0 << v.m_bSpeicherheizung).In(*knoten);
  (AttributSchreiber(L"MB") << v.m_nWbNeubau << v.m_dWbNeubau << v.m_nBauweise << v.m_bNachtabsenkung
                           << v.m_bIntegrierteHeizflaechen << v.m_dHtFh << v.m_dAbschaltdauer << v.m_dAbsenkTemperatur
                           << v.m_nWbBestand << v.m_dWbBestand).In(*knoten);
  SchreibeBehalteneAttribute(v, enKnotenBereich::Gebaeudedaten, *knoten);
  SchreibeBehalteneKnoten(v, enKnotenBereich::Gebaeudedaten, *knoten);
  return knoten;
}

namespace {

// Takes the values of "Allgemein" one after the other in the order WriteGebaeudedatenNode puts
// them. Each call moves on by one value, so unused positions must be read as well or everything
// behind them would shift.
void LiesGebaeudeAllgemein(CKalmVariante& v, CProAttBase& l) {
  int ersterWert = 0;
  int ablage = 0;
  double ablageD = 0.0;
  bool ablageB = false;
  LiesWert(l, ersterWert);
  LiesWert(l, ablage);
  LiesWert(l, v.m_nGebaeudeLage);
  LiesWert(l, v.m_nDichtheit);
  LiesWert(l, v.m_nBilanzVerfahren);
  LiesWert(l, v.m_nWarmwasserArt);
  LiesWert(l, v.enEingabeVerfahren);
  // Passes over the six zeros at positions 8 to 13; the read after the loop takes position 14.
  for (int i = 0; i < 6; ++i) LiesWert(l, ablageD);
  LiesWert(l, ablageB);
  // Read through a plain string and assigned only on success, so the number of dwellings stays as
  // it was when the value is missing.
  CString wohneinheiten = v.m_Druckdaten.Wohneinheiten;
  if (LiesWert(l, wohneinheiten)) v.m_Druckdaten.Wohneinheiten = wohneinheiten;
  LiesWert(l, v.enAusweisArt);
  LiesDatum(l, v.m_Ausstellungsdatum, false);
  // -1 stands for "not stored". A file without an edition then gets 1 if the project is a template
  // file and 0 otherwise; a stored -1 is treated the same way.
  v.enRegelwerk = -1;
  LiesWert(l, v.enRegelwerk);
  if (v.enRegelwerk == -1) v.enRegelwerk = htPrj()->bIsTemplateFile() ? 1 : 0;
  LiesWert(l, v.m_nBundesland);
  LiesWert(l, v.m_strRegistriernummer);
  LiesWert(l, v.m_bKellerBeheizt);
  // The first value of the attribute serves as fallback for a text that ends before position 22.
  // With a first value of 2 and no position 22 the result is 2; a stored 0 at position 22 replaces
  // it.
  v.m_nModernisierungAnzeige = ersterWert;
  LiesWert(l, v.m_nModernisierungAnzeige);
  // Stays -1 when the text holds no value here. Unlike the edition it gets no substitute.
  v.m_nRechtsstand = -1;
  LiesWert(l, v.m_nRechtsstand);
  // The status is the last value and is applied to the date read further up.
  LiesDatumStatus(l, v.m_Ausstellungsdatum);
  // Always the monthly balance, whatever older files hold.
  v.m_nBilanzVerfahren = 1;
}

}  // namespace

bool ReadGebaeudedatenNode(CKalmVariante& v, CProNodeBase* node, bool) {
  if (node == nullptr || node->GetName() != L"Gebaeudedaten") return false;
  VergissBehaltene(v, enKnotenBereich::Gebaeudedaten);
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attr = node->GetAttribut(i);
    const CString& name = attr->GetName();
    CProAttBase l;
    l.getSubStringReset(attr->GetValue());
    int ablage = 0;
    if (name == L"Allgemein") {
      LiesGebaeudeAllgemein(v, l);
    } else if (name == L"Ueberschlaegig") {
      // Same order as the writer: quick entry, short procedure, then the two quick-entry values
      // m_dSeHT and m_dSeQhRef at the end.
      LiesWert(l, v.m_dSeAN);
      LiesWert(l, v.m_dSeQh);
      LiesWert(l, v.m_dSeAVe);
      LiesWert(l, v.m_dKvAN);
      LiesWert(l, v.m_dKvQh);
      LiesWert(l, v.m_dKvAVe);
      LiesWert(l, v.m_nKvRegion);
      LiesWert(l, v.m_nKvHaustyp);
      LiesWert(l, v.m_nKvBaualter);
      LiesWert(l, v.m_nKvFlaecheAls);
      LiesWert(l, v.m_dSeHT);
      LiesWert(l, v.m_dSeQhRef);
    } else if (name == L"Ausnahmen") {
      LiesWert(l, v.enGebaeudeZustand);
      // The writer puts 0 at the second and third position. Both are read off here so that
      // m_bSpeicherheizung comes from the fourth.
      LiesWert(l, ablage);
      LiesWert(l, ablage);
      LiesWert(l, v.m_bSpeicherheizung);
    } else if (name == L"MB") {
      LiesWert(l, v.m_nWbNeubau);
      LiesWert(l, v.m_dWbNeubau);
      LiesWert(l, v.m_nBauweise);
      LiesWert(l, v.m_bNachtabsenkung);
      LiesWert(l, v.m_bIntegrierteHeizflaechen);
      LiesWert(l, v.m_dHtFh);
      LiesWert(l, v.m_dAbschaltdauer);
      LiesWert(l, v.m_dAbsenkTemperatur);
      LiesWert(l, v.m_nWbBestand);
      LiesWert(l, v.m_dWbBestand);
    } else {
      Behalte(v, enKnotenBereich::Gebaeudedaten, *attr);
    }
  }
  // No child of this node is interpreted, so all of them are kept for the next save.
  for (CProNodeBase* kind : kalm::model::LoeseKinder(*node)) Behalte(v, enKnotenBereich::Gebaeudedaten, kind);
  delete node;
  return true;
}

// ---- "Volumenhuelle"

CProNodeBase* WriteVolumenhuelleNode(const CKalmVariante& v) {
  auto* knoten = new CProNodeBase(L"Volumenhuelle");
  (AttributSchreiber(L"Allgemein") << v.m_nVolumenModus << v.m_dVeManuell << v.m_dANEingabe << v.m_bANausVe
                                  << v.m_nOrientierung << v.m_dGeschosshoehe).In(*knoten);
  // Each body becomes an attribute of the same name, "Koerper". Their sequence is the list order,
  // and reading restores it.
  for (POSITION pos = v.m_VolumenKoerper.GetHeadPosition(); pos != nullptr;) {
    const CKalmVolumenKoerper& k = *v.m_VolumenKoerper.GetNext(pos);
    (AttributSchreiber(L"Koerper") << k.m_nArt << k.m_dFaktor << k.m_dLaenge << k.m_dBreite << CString(k.m_Hoehe)
                                  << k.m_dDurchmesser << k.m_dSeiteA << k.m_dSeiteB << k.m_dSeiteC << k.m_dRaumvolumen
                                  << k.m_dFlaeche).In(*knoten);
  }
  SchreibeBehalteneAttribute(v, enKnotenBereich::Volumenhuelle, *knoten);
  SchreibeBehalteneKnoten(v, enKnotenBereich::Volumenhuelle, *knoten);
  return knoten;
}

bool ReadVolumenhuelleNode(CKalmVariante& v, CProNodeBase* node, bool) {
  if (node == nullptr || node->GetName() != L"Volumenhuelle") return false;
  // Every "Koerper" attribute appends a body, so the existing ones go first. Otherwise reading
  // into a filled variant would add the new bodies to the old and enlarge the volume.
  v.DeleteVolumenKoerper();
  VergissBehaltene(v, enKnotenBereich::Volumenhuelle);
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attr = node->GetAttribut(i);
    const CString& name = attr->GetName();
    CProAttBase l;
    l.getSubStringReset(attr->GetValue());
    if (name == L"Allgemein") {
      LiesWert(l, v.m_nVolumenModus);
      LiesWert(l, v.m_dVeManuell);
      LiesWert(l, v.m_dANEingabe);
      LiesWert(l, v.m_bANausVe);
      LiesWert(l, v.m_nOrientierung);
      LiesWert(l, v.m_dGeschosshoehe);
    } else if (name == L"Koerper") {
      auto* k = new CKalmVolumenKoerper(&v);
      // The body joins the list before its values are read, so from then on the variant's list
      // holds it.
      v.m_VolumenKoerper.AddTail(k);
      LiesWert(l, k->m_nArt);
      LiesWert(l, k->m_dFaktor);
      LiesWert(l, k->m_dLaenge);
      LiesWert(l, k->m_dBreite);
      // The height is kept as an entered value and not as a bare number, so it is read as text and
      // replaced only if the file holds one.
      CString hoehe = k->m_Hoehe;
      if (LiesWert(l, hoehe)) k->m_Hoehe = hoehe;
      LiesWert(l, k->m_dDurchmesser);
      LiesWert(l, k->m_dSeiteA);
      LiesWert(l, k->m_dSeiteB);
      LiesWert(l, k->m_dSeiteC);
      LiesWert(l, k->m_dRaumvolumen);
      LiesWert(l, k->m_dFlaeche);
    } else {
      Behalte(v, enKnotenBereich::Volumenhuelle, *attr);
    }
  }
  for (CProNodeBase* kind : kalm::model::LoeseKinder(*node)) Behalte(v, enKnotenBereich::Volumenhuelle, kind);
  delete node;
  return true;
}

// ---- "Flaechenhuelle"

CProNodeBase* WriteFlaechenhuelleNode(const CKalmVariante& v) {
  auto* knoten = new CProNodeBase(L"Flaechenhuelle");
  SchreibeBehalteneAttribute(v, enKnotenBereich::Flaechenhuelle, *knoten);
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    // A component that delivers no node is left out.
    if (CProNodeBase* kind = v.m_Bauteile.GetNext(pos)->getProNode()) knoten->AddChild(kind);
  }
  SchreibeBehalteneKnoten(v, enKnotenBereich::Flaechenhuelle, *knoten);
  return knoten;
}

bool ReadFlaechenhuelleNode(CKalmVariante& v, CProNodeBase* node, bool) {
  if (node == nullptr || node->GetName() != L"Flaechenhuelle") return false;
  // Both layouts below append to the component list, so it has to be empty before either is read.
  v.DeleteBauteile();
  VergissBehaltene(v, enKnotenBereich::Flaechenhuelle);
  // "Koerper" is the component layout of older data versions; its components come first.
  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attr = node->GetAttribut(i);
    // An older "Koerper" attribute is turned into a component and not kept. The next save writes
    // it as a child node; kept as well, it would appear twice on the following read.
    if (attr->GetName() == L"Koerper") {
      v.m_Bauteile.AddTail(LiesKoerperBauteil(v, *attr));
    } else {
      Behalte(v, enKnotenBereich::Flaechenhuelle, *attr);
    }
  }
  for (CProNodeBase* kind : kalm::model::LoeseKinder(*node)) {
    auto* bauteil = new CKalmBauteil;
    // Set before the component reads its node, so it already knows its variant while reading.
    bauteil->m_pVariante = &v;
    if (bauteil->setProNode(kind, true)) {
      // The order of the list carries meaning: CalcNettoFlaechen subtracts a partial component
      // from the last main component before it. Appending in file order keeps each deduction with
      // its own component.
      v.m_Bauteile.AddTail(bauteil);
    } else {
      // Only the empty component is dropped. The refused node is still owned here and moves to the
      // kept list, which a save writes after the components.
      delete bauteil;
      Behalte(v, enKnotenBereich::Flaechenhuelle, kind);
    }
  }
  delete node;
  return true;
}
