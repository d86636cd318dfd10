// CKalmVariante: the input setters and the turning of the whole building.
#include <algorithm>
#include <cmath>

#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "model/bauteil.h"

namespace {

// Inputs that differ by no more than this count as unchanged.
constexpr double kToleranz = 1e-10;

bool Gleich(double a, double b) { return std::fabs(a - b) <= kToleranz; }

// Exact compare; on a change the invalidation runs before the value is stored.
template <class T, class Invalidierung>
void SetzeExakt(T& feld, const T& wert, Invalidierung invalidiere) {
  if (feld == wert) return;
  invalidiere();
  feld = wert;
}

// The orientation steps of a component: 1 N .. 8 NW; 0 none, 9 horizontal, 10 a sub-component.
constexpr int kRichtungen = 8;

}  // namespace

void CKalmVariante::SetGebaeudeZustand(int zustand) {
  SetzeExakt(enGebaeudeZustand, zustand, [this] { SetModified(); });
}

void CKalmVariante::SetGebaeudeLage(int lage) {
  SetzeExakt(m_nGebaeudeLage, lage, [this] { SetModified(); });
}

void CKalmVariante::SetEingabeVerfahren(int verfahren) {
  SetzeExakt(enEingabeVerfahren, verfahren, [this] { SetModified(); });
}

void CKalmVariante::SetLueftungsart(int art) {
  SetzeExakt(m_nDichtheit, art, [this] { SetModified(); });
}

void CKalmVariante::SetTWEArt(int art) {
  SetzeExakt(m_nWarmwasserArt, art, [this] { SetModified(); });
}

void CKalmVariante::SetBauweise(int bauweise) {
  SetzeExakt(m_nBauweise, bauweise, [this] { SetModified(); });
}

void CKalmVariante::SetNachtabsenkung(int absenkung) {
  SetzeExakt(m_bNachtabsenkung, absenkung, [this] { SetModified(); });
}

void CKalmVariante::SetIntegrierteHeizflaechen(int integriert) {
  SetzeExakt(m_bIntegrierteHeizflaechen, integriert, [this] { SetModified(); });
}

void CKalmVariante::SetVerlustIntegrierteHeizflaechen(double verlust) {
  SetzeExakt(m_dHtFh, verlust, [this] { SetModified(); });
}

void CKalmVariante::SetAbschaltdauer(const double& stunden) {
  // The entered value is compared, so entering 25 h twice invalidates twice.
  if (stunden == m_dAbschaltdauer) return;
  SetModified();
  m_dAbschaltdauer = std::clamp(stunden, 0.0, 20.0);
}

void CKalmVariante::SetAbsenkTemperatur(const double& temperatur) {
  if (temperatur == m_dAbsenkTemperatur) return;
  SetModified();
  m_dAbsenkTemperatur = std::clamp(temperatur, 0.0, 19.0);
}

void CKalmVariante::SetMonatsbilanz(int monatsbilanz) {
  SetzeExakt(m_nBilanzVerfahren, monatsbilanz, [this] {
    m_nWbNeubau = 1;
    SetModified();
  });
}

void CKalmVariante::SetRegelwerk(int regelwerk) {
  if (regelwerk == enRegelwerk) return;
  SetModified();
  enRegelwerk = regelwerk;
  m_Brennstoffe.SetCO2Faktoren(enRegelwerk);
}

void CKalmVariante::SetKuehlflaeche(const double& flaeche) {
  SetzeExakt(m_dKuehlflaeche, flaeche, [this] { SetModified(); });
}

void CKalmVariante::SetWBZuschlagArt(int art) {
  SetzeExakt(enGebaeudeZustand == 0 ? m_nWbNeubau : m_nWbBestand, art, [this] { SetModified(); });
}

void CKalmVariante::SetWBZuschlagWert(const double& wert) {
  SetzeExakt(enGebaeudeZustand == 0 ? m_dWbNeubau : m_dWbBestand, wert, [this] { SetModified(); });
}

void CKalmVariante::SetVolumen(const double& volumen) {
  SetzeExakt(m_dVeManuell, volumen, [this] { SetModifiedGeometrie(); });
}

void CKalmVariante::SetVolumenModus(const int& modus) {
  SetzeExakt(m_nVolumenModus, modus, [this] {
    m_bVeGeaendert = 1;
    SetModifiedGeometrie();
  });
}

void CKalmVariante::SetAN(const double& an) {
  if (enAusweisArt == 1) {
    (IsWohngebaeude() ? m_Verbrauch.AnWohnen : m_Verbrauch.NgfNichtwohnen) = an;
    SetModifiedKomplett();
    return;
  }
  if (enAusweisArt != 0) return;
  double* feld = enEingabeVerfahren == 1 ? &m_dSeAN : enEingabeVerfahren == 2 ? &m_dKvAN : nullptr;
  if (feld == nullptr || Gleich(*feld, an)) return;
  SetModifiedGeometrie();
  *feld = an;
}

void CKalmVariante::SetAVe(const double& ave) {
  double* feld = enEingabeVerfahren == 1 ? &m_dSeAVe : enEingabeVerfahren == 2 ? &m_dKvAVe : nullptr;
  if (feld == nullptr || Gleich(*feld, ave)) return;
  SetModifiedGeometrie();
  *feld = ave;
}

void CKalmVariante::SetQh(const double& qh) {
  double* feld = enEingabeVerfahren == 1 ? &m_dSeQh : enEingabeVerfahren == 2 ? &m_dKvQh : nullptr;
  if (feld == nullptr || Gleich(*feld, qh)) return;
  SetModifiedGeometrie();
  SetModifiedBauteile();
  *feld = qh;
}

void CKalmVariante::SetHTStrich(const double& ht) {
  if (enEingabeVerfahren != 1 || Gleich(m_dSeHT, ht)) return;
  m_dSeHT = ht;
  SetModifiedGeometrie();
  SetModifiedBauteile();
}

void CKalmVariante::SetQhReferenz(const double& qh) {
  if (enEingabeVerfahren != 1 || Gleich(m_dSeQhRef, qh)) return;
  m_dSeQhRef = qh;
  SetModifiedGeometrie();
  SetModifiedBauteile();
}

void CKalmVariante::SetWohnflaeche(const double& flaeche) {
  if (enAusweisArt == 0) {
    m_dWohnflaeche = flaeche;
  } else if (enAusweisArt == 1) {
    // The second area of a non-residential building is the reference area of its basis,
    // the one GetWohnflaeche answers; the net floor area is SetAN's.
    (IsWohngebaeude() ? m_dWohnflaeche : m_Verbrauch.Flaeche) = flaeche;
  } else {
    return;
  }
  SetModifiedKomplett();
}

void CKalmVariante::SetAnlagenVerfahren(int verfahren) {
  if (verfahren != enAnlagenVerfahren) m_bAnlageGeaendert = 1;
  SetModifiedAnlage();
  enAnlagenVerfahren = verfahren;
}

bool CKalmVariante::IsWohneinheitenEditierbar() const {
  const int typ = htPrj()->getGebTyp();
  return typ != 0 && typ != 1;
}

void CKalmVariante::SetAnzahlWohneinheiten(CValString anzahl) {
  if (!IsWohneinheitenEditierbar() || m_Druckdaten.Wohneinheiten == anzahl) return;
  m_Druckdaten.Wohneinheiten = anzahl;
}

void CKalmVariante::RotateGebaeude(int neueRichtung) {
  // The page offers the steps 1..8 only; anything else would index past the turn texts.
  if (neueRichtung < 1 || neueRichtung > kRichtungen) return;
  if (m_nOrientierung == 0) {
    m_nOrientierung = neueRichtung;
    return;
  }
  // -3..4, also for a stored step a damaged file left outside 1..8.
  int d = ((neueRichtung - m_nOrientierung) % kRichtungen + kRichtungen) % kRichtungen;
  if (d > 4) d -= kRichtungen;

  static constexpr const char* kDrehung[] = {"Linksdrehung 135°",  "Linksdrehung 90°",  "Linksdrehung 45°",
                                             "",                   "Rechtsdrehung 45°", "Rechtsdrehung 90°",
                                             "Rechtsdrehung 135°", "Rechtsdrehung 180°"};
  const CString drehung = d == 0 ? CString() : KalmText(kDrehung[d + 3]);
  const CString frage = KalmText("Variante:") + L" " + Bezeichnung() + L" " + L"\n\r" + drehung + L" " +
                        KalmText("Soll die Himmelsrichtung aller Raumbauteile dieser Variante geändert werden?");
  // The stored step follows the components: declining leaves both as they were, so the
  // next turn starts from the orientation the components really have.
  if (AfxMessageBox(frage, MB_YESNO) != IDYES) return;
  m_nOrientierung = neueRichtung;
  for (POSITION pos = m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* bauteil = m_Bauteile.GetNext(pos);
    if (bauteil->hrtype < 1 || bauteil->hrtype > kRichtungen) continue;
    bauteil->hrtype = (bauteil->hrtype - 1 + d + kRichtungen) % kRichtungen + 1;
  }
}
