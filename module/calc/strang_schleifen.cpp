// The line loops of the expenditure step: each runs its lines, books their final energy and
// sums them per kind. A loop fails when any of its lines failed.
#include "calc/strang_schleifen.h"

#include <cmath>

#include "calc/lu_erzeuger.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/variante.h"
#include "model/brennstoff.h"
#include "model/usecodes.h"

namespace {

// Runs the heating, hot water and ventilation lines of a variant, books their final energy by
// carrier and use, and collects four sums per kind in the variant's arrays. Each kind has a loop
// over the variant's lines and a counterpart for the single line of a diagram. Ventilation runs in
// two steps: the Beginne functions calculate the heat part, and the Calc functions later calculate
// the expenditure part and book it. The heating lines belong between the two, since they take the
// ventilation's credit and supply figures the expenditure part reads.
constexpr int kTraegerStrom = 512;
// Electric storage heating in a supply/exhaust air system (heat-transfer catalogue).
constexpr int kSystemSpeicherheizungLueftung = 18;
// The share of the heating that makes it storage heating.
constexpr double kSpeicherheizungGrenze = 0.8;

double& Summe(double* werte, enStrangSumme s) { return werte[SummenIndex(s)]; }

// Resets just the four sums that Addiere fills; other entries of the array stay untouched. Each
// Calc function starts with it, so a repeated run does not add to the previous one.
void Leere(double* werte) {
  for (enStrangSumme s : {enStrangSumme::Endenergie, enStrangSumme::Hilfsenergie, enStrangSumme::Primaerenergie,
                          enStrangSumme::Waermebedarf}) {
    Summe(werte, s) = 0.0;
  }
}

void Addiere(double* werte, double QE, double QHE, double QP, double q) {
  Summe(werte, enStrangSumme::Endenergie) += QE;
  Summe(werte, enStrangSumme::Hilfsenergie) += QHE;
  Summe(werte, enStrangSumme::Primaerenergie) += QP;
  Summe(werte, enStrangSumme::Waermebedarf) += q;
}

// Final energy of a line's basic and peak part [kWh/a]: A_N × q(E) × share × count.
double Jahresmenge(CKalmVariante& v, double qE, double anteil, int anzahl) { return v.GetAN(true) * qE * anteil * anzahl; }

void BucheHeizung(CKalmVariante& v, CKalmHeizungStrang& s) {
  const sHeizungStrangErgebnis& r = s.Ergebnis;
  // The auxiliary energy is booked as the line reports it, without the area, share and count that
  // Jahresmenge applies to the two parts below.
  v.AddEndenergie(kTraegerStrom, r.QHE, enEndenergieVerwendung::Hilfsenergie);
  // With A_N = 200, q(E) = 50, a share of 0.5 and a count of 2, Jahresmenge gives 200 × 50 × 0.5 ×
  // 2 = 10000 kWh/a.
  v.AddEndenergie(s.GrundEnergietraeger, Jahresmenge(v, r.qE[0], s.Anteil, s.Anzahl), enEndenergieVerwendung::Heizung);
  v.AddEndenergie(s.SpitzenEnergietraeger, Jahresmenge(v, r.qE[1], s.Anteil, s.Anzahl),
                  enEndenergieVerwendung::Heizung);
}

void BucheTrinkwasser(CKalmVariante& v, CKalmTrinkwasserStrang& s) {
  const sTrinkwasserStrangErgebnis& r = s.Ergebnis;
  v.AddEndenergie(kTraegerStrom, r.Summen[kSummeJahrQHE], enEndenergieVerwendung::Hilfsenergie);
  v.AddEndenergie(s.GetGrundEnergietraeger(), Jahresmenge(v, r.QTWE[0], s.Anteil, s.Anzahl),
                  enEndenergieVerwendung::Warmwasser);
  v.AddEndenergie(s.GetSpitzenEnergietraeger(), Jahresmenge(v, r.QTWE[1], s.Anteil, s.Anzahl),
                  enEndenergieVerwendung::Warmwasser);
}

// The heat pump's and the register's final energy belong to the heating as well, so that
// the list adds up to Q_E + Q_HE.
void BucheLueftung(CKalmVariante& v, CKalmLueftungStrang& s) {
  const sLueftungStrangErgebnis& r = s.Ergebnis;
  v.AddEndenergie(kTraegerStrom, r.QE_Hilf, enEndenergieVerwendung::Hilfsenergie);
  // Scales the area-related figures of heat pump and register to the line: 150 m² with share 0.5
  // and count 2 gives 150, so a QLE_WP of 4 is booked as 600. QE_Hilf above goes in unscaled.
  const double A = v.GetAN(false) * s.Anteil * s.Anzahl;
  v.AddEndenergie(kTraegerStrom, r.QLE_WP * A, enEndenergieVerwendung::Heizung);
  // An id without a catalogue unit, or a register without a carrier record, leaves out only the
  // register's booking; auxiliary energy and heat pump are already booked.
  if (const CluErzeuger* unit = FindLuErzeuger(s.LuErzeugerId); unit != nullptr) {
    if (const CBrennstoff* b = GetRegisterEnergietraeger(*unit, v, s); b != nullptr) {
      v.AddEndenergie(b->Flag, r.QLE_Register * A, enEndenergieVerwendung::Heizung);
    }
  }
}

void SetzeSpeicherheizung(CKalmVariante& v, double anteil) {
  // The small tolerance lets a sum that should be exactly 0.8 but came out slightly lower through
  // rounding still count as storage heating.
  const int neu = anteil > kSpeicherheizungGrenze - 1e-10 ? 1 : 0;
  // The repeat flag is raised only when the state flips. An unchanged state leaves it as it was;
  // it is not cleared here.
  if (neu != v.m_bSpeicherheizung) {
    v.m_bSpeicherheizung = neu;
    v.m_bEpWiederholung = 1;
  }
}

}  // namespace

bool CalcHeizungStraenge(CKalmVariante& v, bool qhOk) {
  Leere(v.m_dHzWert);
  bool ok = true;
  double speicher = 0.0;
  for (int i = 0; i < v.GetHeizungStrangAnzahl(); ++i) {
    CKalmHeizungStrang* s = v.GetHeizungStrang(i);
    if (s == nullptr) continue;
    // A failed line makes the result false but does not stop the loop, so the remaining lines are
    // still calculated.
    if (s->Calculate(qhOk) == 0) ok = false;
    // Without qhOk the lines are calculated, but nothing is booked or summed.
    if (!qhOk) continue;
    BucheHeizung(v, *s);
    const sHeizungStrangErgebnis& r = s->Ergebnis;
    // Only the heat demand is weighted by the share; the energies are added as the line reports
    // them.
    Addiere(v.m_dHzWert, r.QE, r.QHE, r.QP, r.qH * s->Anteil);
    // A basic part of 0.9 in a line with share 0.5 and count 2 adds 0.9 × 0.5 × 2 = 0.9, which is
    // above the limit of 0.8.
    if (s->WaermeuebergabeSystem == kSystemSpeicherheizungLueftung) speicher += s->GrundAnteil * s->Anteil * s->Anzahl;
  }
  // Without qhOk the loop never reaches the summing, so speicher would be 0 and could wrongly
  // switch the storage heating state off.
  if (qhOk) SetzeSpeicherheizung(v, speicher);
  return ok;
}

bool CalcHeizungDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm) {
  Leere(v.m_dHzWert);
  CKalmHeizungStrang* s = diagramm.pHzStrang;
  if (s == nullptr) return false;
  const bool ok = s->Calculate(qhOk) != 0;
  if (!qhOk) return ok;
  BucheHeizung(v, *s);
  const sHeizungStrangErgebnis& r = s->Ergebnis;
  // The diagram's line stands for the whole heating, so its heat demand is added without the
  // share, and its basic part alone decides on storage heating.
  Addiere(v.m_dHzWert, r.QE, r.QHE, r.QP, r.qH);
  SetzeSpeicherheizung(v, s->WaermeuebergabeSystem == kSystemSpeicherheizungLueftung ? s->GrundAnteil : 0.0);
  return ok;
}

bool CalcTrinkwasserStraenge(CKalmVariante& v, bool qhOk) {
  Leere(v.m_dTwWert);
  // Outside residential buildings hot water counts as successful, with the sums left at zero.
  if (!v.IsWohngebaeude()) return true;
  bool ok = true;
  for (int i = 0; i < v.GetTrinkwasserStrangAnzahl(); ++i) {
    CKalmTrinkwasserStrang* s = v.GetTrinkwasserStrang(i);
    if (s == nullptr) continue;
    if (s->Calculate(qhOk ? 1 : 0) == 0) ok = false;
    if (!qhOk) continue;
    BucheTrinkwasser(v, *s);
    const sTrinkwasserStrangErgebnis& r = s->Ergebnis;
    Addiere(v.m_dTwWert, r.Summen[kSummeJahrQE], r.Summen[kSummeJahrQHE], r.Summen[kSummeJahrQP], r.qTW * s->Anteil);
  }
  return ok;
}

bool CalcTrinkwasserDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm) {
  Leere(v.m_dTwWert);
  if (!v.IsWohngebaeude()) return true;
  CKalmTrinkwasserStrang* s = diagramm.pTwStrang;
  if (s == nullptr) return false;
  const bool ok = s->Calculate(qhOk ? 1 : 0) != 0;
  if (!ok) return false;
  BucheTrinkwasser(v, *s);
  const sTrinkwasserStrangErgebnis& r = s->Ergebnis;
  Addiere(v.m_dTwWert, r.Summen[kSummeJahrQE], r.Summen[kSummeJahrQHE], r.Summen[kSummeJahrQP], r.qTW);
  return true;
}

// Has to run before CalcLueftungStraenge, which continues from this heat part. Nothing is booked
// or summed yet.
bool BeginneLueftungStraenge(CKalmVariante& v, bool qhOk) {
  if (!qhOk) return false;
  bool ok = true;
  for (int i = 0; i < v.GetLueftungStrangAnzahl(); ++i) {
    if (CKalmLueftungStrang* s = v.GetLueftungStrang(i); s != nullptr && s->CalculateWaerme() == 0) ok = false;
  }
  return ok;
}

bool BeginneLueftungDiagramm(CKalmVariante&, bool, CKalmEpDiagramm& diagramm) {
  CKalmLueftungStrang* s = diagramm.pLuStrang;
  return s != nullptr && s->CalculateWaerme() != 0;
}

bool CalcLueftungStraenge(CKalmVariante& v, bool qhOk) {
  Leere(v.m_dLuWert);
  // Unlike the heating loop, this one does not calculate its lines at all without qhOk; the sums
  // are already zero by then.
  if (!qhOk) return false;
  bool ok = true;
  for (int i = 0; i < v.GetLueftungStrangAnzahl(); ++i) {
    CKalmLueftungStrang* s = v.GetLueftungStrang(i);
    if (s == nullptr) continue;
    if (s->CalculateAufwand() == 0) ok = false;
    // A line whose calculation failed is still booked and added with the figures its Ergebnis
    // holds; the failure shows only in the return value.
    BucheLueftung(v, *s);
    const sLueftungStrangErgebnis& r = s->Ergebnis;
    Addiere(v.m_dLuWert, r.QE_Waerme, r.QE_Hilf, r.QP, r.qhL * s->Anteil);
  }
  return ok;
}

bool CalcLueftungDiagramm(CKalmVariante& v, bool qhOk, CKalmEpDiagramm& diagramm) {
  Leere(v.m_dLuWert);
  CKalmLueftungStrang* s = diagramm.pLuStrang;
  if (s == nullptr) return false;
  const bool ok = s->CalculateAufwand() != 0;
  // The line has been calculated by now; without qhOk its result is returned, but nothing is
  // booked and the sums stay at zero.
  if (!qhOk) return ok;
  BucheLueftung(v, *s);
  const sLueftungStrangErgebnis& r = s->Ergebnis;
  Addiere(v.m_dLuWert, r.QE_Waerme, r.QE_Hilf, r.QP, r.qhL);
  return ok;
}
