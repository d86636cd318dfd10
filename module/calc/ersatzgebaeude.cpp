// The equivalent building: its geometry, its components and the search for the common
// opaque U-value that reproduces the entered q_h.
#include "calc/ersatzgebaeude.h"

#include <cmath>

#include "QHTBase.h"
#include "calc/monatsbilanz.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "mfc/winapp.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

namespace {

constexpr double kANJeVe = 0.32;        // A_N per m³ of Ve
constexpr double kGeschosshoehe = 3.125;  // 1 / 0.32 m a storey
constexpr double kAlpha = 0.4;
constexpr double kSchritt = 0.01;       // the search's difference step and its U tolerance [W/(m²K)]
constexpr double kTreffer = 1.0;        // a pass that moves less than kSchritt stops within this
constexpr double kTrefferSpaet = 2.0;   // after more than 100 passes, within this
constexpr int kMaxDurchlauf = 100;

bool IstOpak(const CKalmBauteil& b) { return b.IsTyp(3) || b.IsTyp(4) || b.IsTyp(8); }

CKalmBauteil* Haenge(CKalmVariante& v, CKalmBauteil* b) {
  b->m_pVariante = &v;
  b->m_fAnzahl = 1.0;
  v.m_Bauteile.AddTail(b);
  return b;
}

// An opaque component: width × height, its U-value written by the trial.
void Opak(CKalmVariante& v, int typ, int angrenzung, int richtung, double neigung, double breite, double hoehe,
          double alpha) {
  CKalmBauteil* b = Haenge(v, new CKalmBauteil(typ, angrenzung, richtung, 0.0, 0.0, 0.0, neigung, 0.0, 0.0, 0.0, 0.0, 0.0));
  b->SetBreite(breite);
  b->SetHoehe(hoehe);
  b->SetAlpha(alpha);
}

// The window of the wall appended before it: an area alone; gs 80 % (the component keeps
// it as the fraction 0.8, as the calculation reads it), Ff 0.9, Fs 0.9, Fc 1.
void Fenster(CKalmVariante& v, double flaeche, const CString& uFenster) {
  CKalmBauteil* b = Haenge(v, new CKalmBauteil(1, 0, 10, 0.0, 0.0, flaeche, 90.0, 80.0, 0.9, 0.9, 1.0, 0.0));
  b->SetFlaeche(flaeche);
  b->SetvkWert(CValString(uFenster));
}

}  // namespace

void ErsatzGeometrie(double A_N, double AVe, int geschosse, double& Ve, double& A, double& h, double& a) {
  Ve = A_N / kANJeVe;
  A = Ve * AVe;
  h = geschosse * kGeschosshoehe;
  a = std::sqrt(h * h + A * 0.5) - h;
}

void ErzeugeErsatzBauteile(CKalmVariante& v, double Ve, double a, double h, double fensteranteil,
                           const CString& uFenster) {
  auto* koerper = new CKalmVolumenKoerper(static_cast<int>(enKoerperArt::Raumvolumen), &v);
  koerper->SetKoerperArt(static_cast<int>(enKoerperArt::Raumvolumen));
  koerper->SetRaumvolumen(Ve);
  v.m_VolumenKoerper.AddTail(koerper);
  const double fensterflaeche = a * h * fensteranteil;
  for (int richtung : {1, 5, 7, 3}) {  // N, S, W, O
    Opak(v, 3, 0, richtung, 90.0, a, h, kAlpha);
    Fenster(v, fensterflaeche, uFenster);
  }
  Opak(v, 8, 2, 9, 0.0, a, a, 0.0);
  Opak(v, 4, 0, 9, 0.0, a, a, kAlpha);
}

double ErsatzQh(CKalmVariante& v, double U) {
  if (U < 0.0) return 0.0;
  CValString text;
  text.setValue(U, htPrj()->iUwertNks);
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* b = v.m_Bauteile.GetNext(pos);
    if (IstOpak(*b)) b->SetvkWert(text);
  }
  if (v.m_nBilanzVerfahren != 1) return 0.0;
  const double A = v.GetHuellflaeche(true);
  const double A_N = v.GetAN(true);
  if (!(A > 0.0) || !(A_N > 0.0)) return 0.0;
  v.SetModifiedBauteile();
  v.SetModifiedGeometrie();
  CalcQGains(v);
  CalcQLosses(v);
  CalcEta(v);
  const double* Q_l = v.m_dMonat[MonatsZeile(enMonatsWert::Verluste)];
  const double* Q_g = v.m_dMonat[MonatsZeile(enMonatsWert::Gewinne)];
  const double* eta = v.m_dMonat[MonatsZeile(enMonatsWert::Eta)];
  double* Q_h = v.m_dMonat[MonatsZeile(enMonatsWert::Heizwaerme)];
  double summe = 0.0;
  for (int j = 0; j < kMonate; ++j) {
    Q_h[j] = Q_l[j] - eta[j] * Q_g[j];
    summe += Q_h[j];
  }
  v.m_dQh = summe;
  return summe / A_N;
}

bool FindEquivalentU(const std::function<double(double)>& versuch, double qhSoll, double& U) {
  CWaitCursor warten;
  double u = U;
  for (int i = 0;; ++i) {
    const double f1 = versuch(u + kSchritt);
    const double f0 = versuch(u);
    const double steigung = (f1 - f0) / kSchritt;
    const double neu = steigung != 0.0 ? u - (f0 - qhSoll) / steigung : u;
    double zuletzt = f1;
    if (std::fabs(neu - u) < kSchritt) {
      zuletzt = versuch(neu);
      if (std::fabs(zuletzt - qhSoll) < kTreffer) {
        U = neu;
        return true;
      }
    }
    if (i > kMaxDurchlauf) {
      U = neu;
      return std::fabs(zuletzt - qhSoll) <= kTrefferSpaet;
    }
    u = neu;
  }
}

bool FindEquivalentU(CKalmVariante& v, double qhSoll, double& U) {
  return FindEquivalentU([&v](double u) { return ErsatzQh(v, u); }, qhSoll, U);
}
