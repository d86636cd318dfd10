// CKalmVariante: the calculation phase, the current installation diagram and the matching
// catalogue diagram, the product-choice values of a diagram, the air change and the texts of
// the installation for the certificate.
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/lu_erzeuger.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

namespace {

constexpr double kGleich = 1e-10;
constexpr int kBedarfsausweis = 0;
constexpr int kVerbrauchsausweis = 1;
constexpr int kAnlageStraenge = 2;
constexpr int kAnlageDiagramm = 3;

// Air change n [1/h] of the heat balance by the air-tightness choice, the boundary values of
// the proof (DIN V 4108-6:2003-06, Anhang D): untested 0.7, obvious leaks 1.0; with a test
// 0.6 for window ventilation and 0.55 for an exhaust-air system.
constexpr double kLuftwechselUngeprueft = 0.7;
constexpr double kLuftwechselGeprueft = 0.6;
constexpr double kLuftwechselAbluft = 0.55;
constexpr double kLuftwechselUndicht = 1.0;
constexpr int kDichtheitUngeprueft = 0;
constexpr int kDichtheitGeprueft = 1;

// Entered: 0 or more and not 0.
bool IsEingegeben(double wert) { return wert >= 0.0 && std::fabs(wert) > kGleich; }

// Storage volume [l] that preselects a diagram's storage: 6 · A_N^0.7, with a solar system
// 2 · A_N^0.9 more, as the lines size a storage of DIN V 4701-10:2003-08.
double SpeichervolumenNaeherung(double A_N, bool solar) {
  if (!(A_N > 0.0)) return 0.0;
  return 6.0 * std::pow(A_N, 0.7) + (solar ? 2.0 * std::pow(A_N, 0.9) : 0.0);
}

// The air change with an air-tightness test for one ventilation unit.
double LuftwechselGeprueft(const CKalmLueftungStrang& strang, bool& gefunden) {
  const CluErzeuger* e = strang.Aktiv != 0 ? FindLuErzeuger(strang.LuErzeugerId) : nullptr;
  gefunden = e != nullptr;
  return e != nullptr && e->Art == CluErzeuger::kAbluft ? kLuftwechselAbluft : kLuftwechselGeprueft;
}

}  // namespace

bool CKalmVariante::phaseCalculate(enCalcPhase phase) {
  if (myExtensionModule.m_ModulItem.getIsAktiv() == 0) return true;
  switch (phase) {
    case calcPhaseVorbereiten:
    case calcPhaseAbschluss:
      return CProElement::phaseCalculate(phase);
    case calcPhaseBerechnen:
      if (!IsNeedToCalc()) return false;
      return Calculate(m_bErgebnisGeaendert != 0);
    default:
      return true;
  }
}

CKalmEpDiagramm* CKalmVariante::FindPassendesEpDiagramm() {
  if (m_TwStraenge.GetSize() != 1 || m_LuStraenge.GetSize() != 1 || m_HzStraenge.GetSize() != 1) return nullptr;
  CKalmTrinkwasserStrang* tw = m_TwStraenge[0];
  CKalmLueftungStrang* lu = m_LuStraenge[0];
  CKalmHeizungStrang* hz = m_HzStraenge[0];
  if (tw == nullptr || lu == nullptr || hz == nullptr) return nullptr;
  for (INT_PTR i = 0; i < m_EpDiagramme.GetSize(); ++i) {
    CKalmEpDiagramm* d = m_EpDiagramme[i];
    if (d == nullptr) continue;
    if (tw->IsGleicheAnlage(d->pTwStrang) && lu->IsGleicheAnlage(d->pLuStrang) && hz->IsGleicheAnlage(d->pHzStrang)) {
      return d;
    }
  }
  return nullptr;
}

double CKalmVariante::GetDiagrammHeizleistung() {
  return HatDiagrammHeizleistung() ? m_dLeistungNaeherung : CalcHeizleistung(GetAN(true));
}

bool CKalmVariante::HatDiagrammHeizleistung() const { return IsEingegeben(m_dLeistungNaeherung); }

double CKalmVariante::GetDiagrammSpeichervolumen(CKalmEpDiagramm* diagramm) {
  if (HatDiagrammSpeichervolumen()) return m_dSpeicherNaeherung;
  const bool solar = diagramm != nullptr && diagramm->pTwStrang != nullptr && diagramm->pTwStrang->Solaranlage.Id != 0;
  return SpeichervolumenNaeherung(GetAN(true), solar);
}

bool CKalmVariante::HatDiagrammSpeichervolumen() const { return IsEingegeben(m_dSpeicherNaeherung); }

double CKalmVariante::GetLuftwechsel() {
  if (m_nDichtheit == kDichtheitUngeprueft) return kLuftwechselUngeprueft;
  if (m_nDichtheit != kDichtheitGeprueft) return kLuftwechselUndicht;
  if (enAnlagenVerfahren == kAnlageStraenge) {
    double S = 0.0;
    double n = 0.0;
    for (INT_PTR i = 0; i < m_LuStraenge.GetSize(); ++i) {
      const CKalmLueftungStrang* strang = m_LuStraenge[i];
      if (strang == nullptr) continue;
      bool gefunden = false;
      const double n_strang = LuftwechselGeprueft(*strang, gefunden);
      if (!gefunden) continue;
      S += strang->Anteil * strang->Anzahl;
      n += strang->Anteil * n_strang * strang->Anzahl;
    }
    // The area no unit serves has window ventilation.
    if (S < 1.0) n += (1.0 - S) * kLuftwechselGeprueft;
    return n;
  }
  if (enAnlagenVerfahren == kAnlageDiagramm) {
    if (m_Diagramm.pLuStrang == nullptr) return kLuftwechselGeprueft;
    bool gefunden = false;
    return LuftwechselGeprueft(*m_Diagramm.pLuStrang, gefunden);
  }
  return kLuftwechselUndicht;
}

double CKalmVariante::GetAnlagenLuftwechsel() {
  if (enAnlagenVerfahren != kAnlageStraenge) {
    return m_Diagramm.pLuStrang != nullptr ? m_Diagramm.pLuStrang->Luftwechsel : 0.0;
  }
  double n = 0.0;
  for (INT_PTR i = 0; i < m_LuStraenge.GetSize(); ++i) {
    const CKalmLueftungStrang* strang = m_LuStraenge[i];
    if (strang != nullptr && strang->Aktiv != 0) n += strang->Anteil * strang->Luftwechsel;
  }
  return n;
}

void CKalmVariante::GetLueftungsanlageText(CString& out) {
  out.Empty();
  if (enAusweisArt == kBedarfsausweis) {
    const CKalmLueftungStrang* strang = nullptr;
    if (enAnlagenVerfahren == kAnlageStraenge) {
      for (INT_PTR i = 0; i < m_LuStraenge.GetSize() && strang == nullptr; ++i) {
        if (m_LuStraenge[i] != nullptr && m_LuStraenge[i]->Aktiv != 0) strang = m_LuStraenge[i];
      }
    } else if (enAnlagenVerfahren == kAnlageDiagramm && m_Diagramm.pLuStrang != nullptr &&
               m_Diagramm.pLuStrang->Aktiv != 0) {
      strang = m_Diagramm.pLuStrang;
    }
    if (strang != nullptr) strang->GetLuErzeugerName(out);
  } else if (enAusweisArt == kVerbrauchsausweis) {
    out = m_Druckdaten.Lueftungsanlage;
  }
  if (out.IsEmpty()) out = L"Keine Lüftungsanlage";
}

void CKalmVariante::GetBaujahrWaermeerzeugerText(CString& out) const {
  out.Empty();
  if (enAusweisArt == kBedarfsausweis || (enAusweisArt == kVerbrauchsausweis && IsWohngebaeude())) {
    out = m_BaujahrAnlage;
  } else if (enAusweisArt == kVerbrauchsausweis) {
    out = m_Druckdaten.Jahr2;
  }
  out.Trim();
}
