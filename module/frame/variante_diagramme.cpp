// CKalmVariante: its installation-diagram catalogue, the choice of a diagram and the
// carrying over of the user's product choice to the catalogue diagrams.
#include <string>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/ep_diagramm_katalog.h"
#include "frame/kalm_modul.h"
#include "frame/variante.h"
#include "model/tempdatei.h"

namespace {

using kalm::diagramme::Zeilen;

template <class Liste>
void LoescheAlle(Liste& liste) {
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) delete liste[i];
  liste.RemoveAll();
}

// The generator that heats a diagram's hot water: with an automatic link the basic
// generator of the diagram's own heating line (not the one of the variant's current
// diagram, to which the line's own lookup leads for a catalogue diagram).
CKalmErzeuger* TwErzeuger(CKalmEpDiagramm& d) {
  CKalmTrinkwasserStrang* tw = d.pTwStrang;
  if (tw->HeizungStrangNummer == kHeizungStrangAutomatisch && d.pHzStrang != nullptr) {
    return d.pHzStrang->GetGrundErzeuger();
  }
  if (tw->HeizungStrangNummer == kHeizungStrangKeiner) return &tw->GrundErzeuger;
  return tw->GetGrundErzeuger();
}

// The storage in effect for the hot water: the one built into that generator, else the
// line's own.
CKalmSpeicher* TwSpeicher(CKalmEpDiagramm& d) {
  CKalmErzeuger* e = TwErzeuger(d);
  return e->Speicher != nullptr ? e->Speicher : &d.pTwStrang->Speicher;
}

}  // namespace

CKalmEpDiagramm* CKalmVariante::GetAktuellesDiagramm() {
  if (m_Diagramm.Anzeigename.IsEmpty()) m_Diagramm.Anzeigename.Format(L"%02d", m_Diagramm.Nummer);
  return &m_Diagramm;
}

void CKalmVariante::LoadEpDiagrammFilter() {
  LoescheAlle(m_EpFilter);
  std::string bytes;
  if (!ReadTableFile(kalm::diagramme::FilterDateiPfad(), bytes)) return;
  kalm::diagramme::LeseFilter(Zeilen(bytes), m_EpFilter);
}

void CKalmVariante::LoadEpDiagramme() {
  // The diagrams' lines take their products from the catalogues.
  myExtensionModule.LoadKataloge();
  LoescheAlle(m_EpDiagramme);
  // Each table is read whole and unscrambled in memory: no plain copy on disk.
  for (int n = 1; n <= kalm::diagramme::kMaxTabellenDateien; ++n) {
    std::string klar;
    if (!ReadUnscrambledFile(kalm::diagramme::TabellenDateiPfad(n), klar)) break;
    kalm::diagramme::LeseDiagramme(Zeilen(klar), this, m_EpDiagramme);
  }
}

int CKalmVariante::SelectEpDiagramm(int index) { return SelectEpDiagrammFrom(index, &m_EpDiagramme); }

int CKalmVariante::SelectEpDiagrammByNummer(int nummer) {
  const int index = FindEpDiagrammIndex(nummer, &m_EpDiagramme);
  return index < 0 ? 0 : SelectEpDiagramm(index);
}

int CKalmVariante::SelectEpDiagrammFrom(int index, CTypedPtrArray<CPtrArray, CKalmEpDiagramm*>* liste) {
  if (liste == nullptr || index < 0 || index >= liste->GetSize()) return 0;
  CopyProElementByNode(&m_Diagramm, liste->GetAt(index));
  SetModifiedAnlage();
  return 1;
}

void CKalmVariante::CopyProduktwahlToEpDiagramme(CKalmEpDiagramm* quelle) {
  if (quelle == nullptr) return;
  CKalmEpDiagramm& q = *quelle;
  CKalmHeizungStrang* qHz = q.pHzStrang;
  CKalmTrinkwasserStrang* qTw = q.pTwStrang;
  // Taken from the source once, before the loop.
  const int A = qHz != nullptr ? qHz->GetGrundErzeuger()->ErzeugerTyp : 0;
  const int L = qTw != nullptr ? qTw->HeizungStrangNummer : 0;
  const int B = qTw != nullptr ? TwErzeuger(q)->ErzeugerTyp : 0;
  const int S = qTw != nullptr ? TwSpeicher(q)->SpeicherArt : 0;
  const int T = q.SolarTW;
  CWaermeuebergabeSystem qSystem;
  if (qHz != nullptr) {
    if (const CWaermeuebergabeSystem* s = GetWaermeuebergabeSystem(qHz->WaermeuebergabeSystem)) qSystem = *s;
  }
  const bool R = qHz != nullptr && CKalmHeizungStrang::IsRegelventilSystem(&qSystem);
  const INT_PTR anzahl = m_EpDiagramme.GetSize();

  for (INT_PTR i = 0; i < anzahl; ++i) {
    CKalmEpDiagramm& d = *m_EpDiagramme[i];
    if (&d == &q) continue;
    CKalmHeizungStrang* dHz = d.pHzStrang;
    CKalmTrinkwasserStrang* dTw = d.pTwStrang;
    // A step whose line the source or this diagram lacks is skipped.
    if (qHz != nullptr && dHz != nullptr && dHz->GetGrundErzeuger()->ErzeugerTyp == A) {
      dHz->SetGrundErzeugerGruppe(qHz->GrundErzeugerGruppe);
      dHz->SetGrundErzeuger(*qHz->GetGrundErzeuger());
      dHz->SetGrundErzeugerTyp(qHz->GrundEnergietraeger);
    }
    if (qTw != nullptr && dTw != nullptr) {
      if (L == kHeizungStrangKeiner && dTw->HeizungStrangNummer == kHeizungStrangKeiner &&
          TwErzeuger(d)->ErzeugerTyp == B) {
        dTw->SetGrundErzeugerGruppe(qTw->GrundErzeugerGruppe);
        dTw->SetGrundErzeuger(qTw->GrundErzeuger);
        dTw->SetGrundErzeugerTyp(qTw->GrundEnergietraeger);
      }
      if (TwSpeicher(d)->SpeicherArt == S) {
        dTw->SetSpeicherGruppe(qTw->SpeicherGruppe);
        dTw->SetSpeicher(qTw->Speicher);
      }
      if (T != 0 && d.SolarTW != 0) {
        // As stored, without marking the line.
        dTw->SolarGruppe = qTw->SolarGruppe;
        dTw->Solaranlage.Assign(qTw->Solaranlage);
        dTw->Kollektorflaeche = qTw->Kollektorflaeche;
        dTw->KollektorAusrichtung = qTw->KollektorAusrichtung;
        dTw->KollektorNeigung = qTw->GetKollektorNeigung();
      }
    }
    if (R && dHz != nullptr) {
      const CWaermeuebergabeSystem* dSystem = GetWaermeuebergabeSystem(dHz->WaermeuebergabeSystem);
      if (CKalmHeizungStrang::IsRegelventilSystem(dSystem) && dSystem->Regelung == qSystem.Regelung) {
        dHz->ThermostatProduktId = qHz->ThermostatProduktId;
        dHz->ThermostatVentil.CopyFrom(qHz->ThermostatVentil);
        dHz->ThermostatKopf.CopyFrom(qHz->ThermostatKopf);
      }
    }
  }
}
