// CKalmVariante: the geometric figures of a variant (envelope area, window share, volume,
// A_N, A/Ve, H_T', heat capacity, storey height, living area) and the net areas and B'
// that the envelope area computes first.
#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "calc/geometrie.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

namespace {

constexpr double kGleich = 1e-10;
// The input pages in the order of their registration, as the output pane names them.
constexpr int kSeiteKurzverfahren = 3;
constexpr int kSeiteSchnelleingabe = 4;
constexpr int kSeiteVolumen = 5;
constexpr int kSeiteHuelle = 6;
constexpr int kIdcNutzflaeche = 5014;
constexpr int kIdcGeschosshoehe = 5016;
constexpr int kGridListe = 1370;  // the component grid and the body grid

// Sub-kind (orientation) codes of a component.
constexpr int kHorizontal = 9;
constexpr int kTeilbauteil = 10;

// Bounds of the mean storey height [m] the A_N formula is held to.
constexpr double kGeschosshoeheMin = 1.0;
constexpr double kGeschosshoeheMax = 10.0;
// A/Ve [1/m] while A or Ve is not known.
constexpr double kAVeOhneWerte = 1.05;
// Mean storey height [m] of a residential consumption certificate.
constexpr double kGeschosshoeheVerbrauch = 3.0;
// A_N = 0.32 · Ve (EnEV 2009, Anlage 1 Nr. 1.3.3) turned round for the volume.
constexpr double kANJeVe = 0.32;

bool IstNull(double x) { return !(std::fabs(x) > kGleich); }  // NaN counts as 0
// A volume or area as entered: a value that is not finite counts as not entered (0).
double Eingabe(double x) { return std::isfinite(x) ? x : 0.0; }
// Entered areas of the consumption certificate: negative (or not finite) is not entered.
bool NichtNegativ(double x) { return std::isfinite(x) && x >= 0.0; }
bool Positiv(double x) { return std::isfinite(x) && x > 0.0; }

bool IsFensterflaeche(const CKalmVariante& v, CKalmBauteil* bt) {
  switch (bt->rbtypes) {
    case 1:
    case 5:
      return true;
    case 12: {
      if (bt->hrtype == kHorizontal) return false;
      if (bt->hrtype != kTeilbauteil) return true;
      const CKalmBauteil* folge = v.FindFolgeBauteil(bt);
      return folge != nullptr && folge->hrtype != kHorizontal;
    }
    case 2:
    case 6:
      return bt->HasGs();
    default:
      return false;
  }
}

bool IsWandflaeche(const CKalmBauteil* bt) {
  switch (bt->rbtypes) {
    case 3:
    case 7:
      return true;
    case 4:
      return bt->hrtype != kHorizontal;
    case 2:
    case 6:
      return !bt->HasGs();
    default:
      return false;
  }
}

// One error of the variant on an input page: the translated text with the variant's name,
// counted.
void Melde(CKalmVariante& v, int seite, const char* text, int ctrl, int zeile = 0) {
  CString meldung;
  meldung.Format(KalmText(text), v.Bezeichnung().GetString());
  CAusgabePage::PrintError(&v, seite, kKalmModulId, meldung, ctrl, nullptr, 0, zeile);
  v.IncFehler();
}

}  // namespace

bool CKalmVariante::CalcNettoFlaechen() {
  CKalmBauteil* haupt = nullptr;
  int position = 0;
  for (POSITION pos = m_Bauteile.GetHeadPosition(); pos != nullptr; ++position) {
    CKalmBauteil* bt = m_Bauteile.GetNext(pos);
    if (!bt->IsValid()) continue;
    if (CHtBauteil* element = bt->GetRefBauteil(); element != nullptr) htPrj()->usedElesAdd(element, bt);
    bt->setfFlaecheNetto(Eingabe(bt->GetfFlaeche() * bt->m_fAnzahl));
    if (!bt->IsTeilbauteil()) {
      haupt = bt;
    } else if (haupt != nullptr) {
      haupt->setfFlaecheNetto(haupt->getfFlaecheNetto() - bt->getfFlaecheNetto());
    } else if (!m_bIstReferenz) {
      Melde(*this, kSeiteHuelle, " (%s) Abzugsfläche ohne Hauptbauteil angegeben.", kGridListe, position);
    }
  }
  return true;
}

double CKalmVariante::CalcFloorDimension() {
  if (m_nBilanzVerfahren != 1) return m_dB;
  double A = 0.0, P = 0.0;
  for (POSITION pos = m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    const CKalmBauteil* bt = m_Bauteile.GetNext(pos);
    if (!bt->IsValid() || bt->rbtypes != 8) continue;
    const int gra = bt->getGra();
    if (!bt->IsErdreichBauteil() && gra != 13 && gra != 14) continue;
    A += bt->getfFlaecheNetto();
    P += bt->GetUmfang() * bt->m_fAnzahl;
  }
  m_dP = RundeHalbAuf(P, 1);
  m_dB = CharakteristischesBodenmass(RundeHalbAuf(A, 1), m_dP);
  return m_dB;
}

double CKalmVariante::GetHuellflaeche(bool bStill) {
  if (enEingabeVerfahren != 0) return 0.0;
  const bool melden = !bStill && !m_bIstReferenz;
  if (m_bAGeaendert) {
    m_bAGeaendert = 0;
    CalcNettoFlaechen();
    const double B = CalcFloorDimension();
    double A = 0.0, wand = 0.0;
    int nummer = 0;
    for (POSITION pos = m_Bauteile.GetHeadPosition(); pos != nullptr;) {
      CKalmBauteil* bt = m_Bauteile.GetNext(pos);
      ++nummer;
      if (!bt->IsValid()) continue;
      // The component's host element is marked by CalcNettoFlaechen; its constructions here.
      CProjekt* projekt = htPrj();
      for (const CString& text : {CString(bt->GetKWert()), CString(bt->GetUeText())}) {
        if (CBauteilElement* konstruktion = projekt->getBauteil(text); konstruktion != nullptr) {
          projekt->usedElesAdd(konstruktion, bt);
        }
      }
      // The component's own check always carries its row, also in a quiet call: the call
      // that recomputes A is the only one that sees the components' findings.
      bt->m_bGueltig = 0;
      bt->Pruefen(nummer, m_nBilanzVerfahren, B);
      if (bt->rbtypes == 11 || bt->rbtypes == 13) continue;
      A += bt->getfFlaecheNetto();
      if (IsWandflaeche(bt)) wand += bt->getfFlaecheNetto();
    }
    m_dA = RundeHalbAuf(A, 1);
    m_dAWand = RundeHalbAuf(wand, 1);
    m_bHuelleFehltMelden = IstNull(m_dA) && !m_bIstReferenz;
  }
  if (m_bHuelleFehltMelden && melden) {
    m_bHuelleFehltMelden = false;
    Melde(*this, kSeiteHuelle, " (%s) Die Gebäudehüllfläche wurde noch nicht erfasst.", 0);
  }
  return m_dA;
}

double CKalmVariante::GetFensterflaeche() {
  if (!m_bFensterGeaendert) return m_dAFenster;
  m_bFensterGeaendert = 0;
  double summe = 0.0;
  for (POSITION pos = m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* bt = m_Bauteile.GetNext(pos);
    if (IsFensterflaeche(*this, bt)) summe += bt->getfFlaecheNetto();
  }
  m_dAFenster = summe;
  return m_dAFenster;
}

double CKalmVariante::GetFensterflaechenanteil() {
  const double A = GetHuellflaeche(true);
  const double fenster = GetFensterflaeche();
  if (IstNull(A) || IstNull(fenster)) return 0.0;
  return Fensterflaechenanteil(fenster, m_dAWand);
}

double CKalmVariante::GetVe(bool bStill) {
  if (enEingabeVerfahren != 0) return IsWohngebaeude() ? GetAN(true) / kANJeVe : Eingabe(m_dVeManuell);
  const bool melden = !bStill && !m_bIstReferenz;
  double ve = 0.0;
  if (m_nVolumenModus == 0) {
    ve = m_dVeManuell >= 0.0 ? Eingabe(m_dVeManuell) : 0.0;
  } else if (m_nVolumenModus == 1) {
    if (m_bVeGeaendert) {
      // A body without volume keeps the sum dirty, so that every later call looks again
      // (and a loud one reports it), whoever asked first.
      bool leer = false;
      double summe = 0.0;
      int position = 0;
      for (POSITION pos = m_VolumenKoerper.GetHeadPosition(); pos != nullptr; ++position) {
        const double volumen = m_VolumenKoerper.GetNext(pos)->GetVolumen();
        if (IstNull(volumen)) {
          leer = true;
          if (melden) Melde(*this, kSeiteVolumen, " (%s) Volumenkoerper hat kein Volumen.", kGridListe, position);
          continue;
        }
        summe += volumen;
      }
      m_dVeBerechnet = RundeHalbAuf(summe, 1);
      if (!leer) m_bVeGeaendert = 0;
    }
    ve = m_dVeBerechnet;
  }
  if (m_bIstReferenz) return ve;
  if (ve < -kGleich) {
    // A quiet call leaves the stored sum, so that the next loud call still names it.
    if (bStill) return 0.0;
    Melde(*this, kSeiteVolumen, " (%s) Das Gesamtvolumen ist negativ.", 0);
    m_dVeBerechnet = 0.0;
    return 0.0;
  }
  if (IstNull(ve) && !bStill) Melde(*this, kSeiteVolumen, " (%s) Das Gebäudevolumen wurde noch nicht erfasst.", 0);
  return ve;
}

double CKalmVariante::GetAN(bool bQuiet) {
  const bool wohnen = IsWohngebaeude();
  const bool melden = !bQuiet && !m_bIstReferenz;
  // The entered A_N of quick entry and short procedure, reported when a residential
  // building has none; a value that is not finite counts as none.
  auto eingegeben = [&](double an, int seite) {
    if (wohnen && !(an > kGleich) && melden) {
      Melde(*this, seite, " (%s) Die Gebäude-Nutzfläche ist noch nicht angegeben worden.", kIdcNutzflaeche);
    }
    return Eingabe(an);
  };
  if (enAusweisArt == 0) {
    switch (enEingabeVerfahren) {
      case 0: {
        if (!wohnen) {
          if (!IstNull(m_dANEingabe) && std::isfinite(m_dANEingabe) && !m_bANausVe) return m_dANEingabe;
          const double an = RundeHalbAuf(kANJeVe * GetVe(bQuiet), 1);
          if (m_dANEingabe != an) {
            // Stored as the net floor area the page shows and the file keeps.
            m_dANEingabe = an;
            if (!m_bIstReferenz) htMarkModified();
          }
          m_dANBerechnet = an;
          return an;
        }
        // A height that is not a number counts as too low.
        const double h = m_dGeschosshoehe;
        const bool zuHoch = h > kGeschosshoeheMax + kGleich;
        if (zuHoch || !(h >= kGeschosshoeheMin - kGleich)) {
          if (melden) {
            Melde(*this, kSeiteVolumen,
                  " (%s) Die mittlere Geschosshöhe ist < 1.0 m oder > 10 m. Die Eingabe wird begrenzt.",
                  kIdcGeschosshoehe);
          }
          // Written back, so that page, print and exchange show the height the figure uses.
          m_dGeschosshoehe = zuHoch ? kGeschosshoeheMax : kGeschosshoeheMin;
          if (!m_bIstReferenz) htMarkModified();
        }
        m_dANBerechnet = RundeHalbAuf(NutzflaecheAusVolumen(GetVe(bQuiet), m_dGeschosshoehe), 1);
        return m_dANBerechnet;
      }
      case 1:
        return eingegeben(m_dSeAN, kSeiteSchnelleingabe);
      case 2:
        return wohnen ? eingegeben(m_dKvAN, kSeiteKurzverfahren) : 0.0;
      default:
        return 0.0;
    }
  }
  if (enAusweisArt != 1) return 0.0;
  if (wohnen) {
    if (NichtNegativ(m_Verbrauch.AnWohnen)) return RundeHalbAuf(m_Verbrauch.AnWohnen, 1);
    if (Positiv(m_dWohnflaeche)) {
      return NutzflaecheAusWohnflaeche(m_dWohnflaeche, IsKellerBeheizt());
    }
    return 0.0;
  }
  if (NichtNegativ(m_Verbrauch.NgfNichtwohnen)) {
    return RundeHalbAuf(m_Verbrauch.NgfNichtwohnen, 1);
  }
  if (!Positiv(m_Verbrauch.Flaeche)) return 0.0;
  const double f = m_Verbrauch.Nutzung.GetFlaechenfaktor(m_Verbrauch.FlaecheBasis);
  return RundeHalbAuf(f > 0.0 ? f * m_Verbrauch.Flaeche : m_Verbrauch.Flaeche, 1);
}

double CKalmVariante::GetAVe() {
  switch (enEingabeVerfahren) {
    case 0: {
      const double A = GetHuellflaeche(true);
      const double V = GetVe(true);
      m_dAVe = IstNull(A) || IstNull(V) ? kAVeOhneWerte : RundeHalbAuf(A / V, 2);
      return m_dAVe;
    }
    case 1:
      return m_dSeAVe;
    case 2:
      return m_dKvAVe;
    default:
      return kAVeOhneWerte;
  }
}

double CKalmVariante::GetHTStrich() {
  switch (enEingabeVerfahren) {
    case 0: {
      const double A = GetHuellflaeche(true);
      return A > 0.0 ? m_dHT / A : 0.0;
    }
    case 1:
      return m_dSeHT;
    default:
      return 0.0;
  }
}

double CKalmVariante::GetHTStrichBerechnet() {
  const double A = GetHuellflaeche(true);
  return IstNull(A) ? 0.0 : m_dHT / A;
}

double CKalmVariante::GetWaermespeicherfaehigkeit(bool bNachtabsenkung) {
  return WirksameWaermespeicherfaehigkeit(GetVe(true), m_nBauweise == 1, bNachtabsenkung && m_bNachtabsenkung == 1);
}

double CKalmVariante::GetGeschosshoehe() const {
  if (!IsWohngebaeude()) return 0.0;
  switch (enAusweisArt) {
    case 0: return m_dGeschosshoehe;
    case 1:
    case 2: return kGeschosshoeheVerbrauch;
    default: return 0.0;
  }
}

double CKalmVariante::GetWohnflaeche() {
  if (enAusweisArt != 1) return 0.0;
  if (IsWohngebaeude()) {
    if (NichtNegativ(m_dWohnflaeche)) return RundeHalbAuf(m_dWohnflaeche, 1);
    if (Positiv(m_Verbrauch.AnWohnen)) {
      return WohnflaecheAusNutzflaeche(m_Verbrauch.AnWohnen, IsKellerBeheizt());
    }
    return 0.0;
  }
  if (NichtNegativ(m_Verbrauch.Flaeche)) return RundeHalbAuf(m_Verbrauch.Flaeche, 1);
  const double f = m_Verbrauch.Nutzung.GetFlaechenfaktor(m_Verbrauch.FlaecheBasis);
  if (Positiv(m_Verbrauch.NgfNichtwohnen) && f > 0.0) {
    return RundeHalbAuf(m_Verbrauch.NgfNichtwohnen / f, 1);
  }
  return 0.0;
}

CKalmBauteil* CKalmVariante::FindFolgeBauteil(CKalmBauteil* b) const {
  POSITION pos = m_Bauteile.Find(b);
  while (pos != nullptr) {
    CKalmBauteil* bt = m_Bauteile.GetNext(pos);
    if (!bt->IsTeilbauteil()) return bt;
  }
  return nullptr;
}
