// The worksheets of one heating, hot-water and ventilation line (DIN V 4701-10): the line's
// demand, losses, generator rows with shares, expenditure figures, final and primary energy,
// the auxiliary energy and the annual values.
#include "QHTBase.h"
#include "calc/lu_erzeuger.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/erzeuger.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

namespace {

// Writes the worksheet of a single line into a new child of the record, with one filler each for
// heating, hot water and ventilation. Most figures are copied from the line's Ergebnis, so the
// calculation must have filled it before; formed here are mainly row sums, shares of the
// building's area and the share-weighted auxiliary energy. In the heating and hot-water sheets the
// three-element arrays run in the order base, peak, solar, and Reihe prints them as rows 1 to 3.
// If one of the arguments is null, nothing is written and no child is added.
constexpr int kDetailStraenge = 2;
constexpr int kFreiDefiniert = 8192;  // district heat from a heating plant
constexpr int kTraegerStrom = 512;

CString Name(const CKalmVariante& v) { return v.m_bIstReferenz ? CString(L"Referenzgeb\u00e4ude") : CString(); }

// Only the detailed method has separate lines to name; under the others the sheet stands for all
// lines together.
CString Strangname(const CKalmVariante& v, const CProElement& s) {
  return v.GetAnlagenVerfahren() == kDetailStraenge ? s.Bezeichnung() : KalmText("Alle Str\u00e4nge");
}

// The source of the rows' primary-energy factors: the table, factors defined freely (district
// heat from a heating plant) or both.
CString Primfaktor(const CKalmErzeuger* grund, const CKalmErzeuger* spitze) {
  // Null generators and those of type 0 are passed over. Types 8192 and 512 set both flags and
  // give the combined text; with no generator left the table is named. The type is tested as a bit
  // mask, so other bits may be set beside kFreiDefiniert.
  bool tabelle = false, frei = false;
  for (const CKalmErzeuger* e : {grund, spitze}) {
    if (e == nullptr || e->ErzeugerTyp == 0) continue;
    ((e->ErzeugerTyp & kFreiDefiniert) != 0 ? frei : tabelle) = true;
  }
  if (frei && tabelle) return CString(L"Tabelle C.4.1/ frei definiert");
  return frei ? CString(L"frei definiert") : CString(L"Tabelle C.4.1");
}

void Zahl(CDataTree* r, const wchar_t* name, double wert, const wchar_t* format = L"%.2f") { SchreibeZahl(r, name, wert, format); }
// The pattern needs exactly one %d, and werte must point to at least three values: "A%d_G" writes
// A1_G, A2_G and A3_G.
void Reihe(CDataTree* r, const wchar_t* muster, const double* werte) {
  for (int i = 0; i < 3; ++i) {
    CString name;
    name.Format(muster, i + 1);
    Zahl(r, name, werte[i]);
  }
}

}  // namespace

void FillHeizungStrang(CDataTree* record, CKalmVariante* variante, CKalmHeizungStrang* strang) {
  if (record == nullptr || variante == nullptr || strang == nullptr) return;
  CKalmVariante& v = *variante;
  CKalmHeizungStrang& s = *strang;
  const sHeizungStrangErgebnis& e = s.Ergebnis;
  CDataTree* r = record->AddChild();
  r->AddValue(L"NAME", Name(v));
  const double an = v.GetAN(false);
  const double qh = v.GetQh();
  // The line's part of the building's demand: an area of 150, one line, 60 per m² and a share of
  // 0.5 give 4500. VAR_AN below is the matching area, 75.0.
  Zahl(r, L"QGR_H", an * s.Anzahl * qh * s.Anteil, L"%.0f");
  Zahl(r, L"VAR_AN", s.Anzahl * an * s.Anteil, L"%.1f");
  Zahl(r, L"Q_KLH", qh);
  Zahl(r, L"Q_H", qh);
  r->AddValue(L"VAR_HZGSTR", Strangname(v, s));
  Zahl(r, L"Q_HTW", e.qhTW);
  Zahl(r, L"Q_HL", e.qhL);
  Zahl(r, L"Q_CE", e.qce);
  Zahl(r, L"Q_D", e.qd);
  Zahl(r, L"Q_S", e.qs);
  // The sum the generators have to cover starts from qhNetto of the result, not from the qh
  // printed above.
  Zahl(r, L"QWE_SUM", e.qce + e.qd + e.qs + e.qhNetto);
  // The order must match that of the result arrays eg, qE, fp, qP and qgHE, since share and result
  // are paired by index.
  const double anteile[3] = {s.GrundAnteil, s.SpitzenAnteil, s.SolarAnteil};
  Reihe(r, L"A%d_G", anteile);
  Reihe(r, L"E%d_G", e.eg);
  Zahl(r, L"QGES_E", e.qE[0] + e.qE[1] + e.qE[2]);
  Reihe(r, L"Q%d_E", e.qE);
  Zahl(r, L"QGES_P", e.qP[0] + e.qP[1] + e.qP[2]);
  // Only the base and peak generators are asked; the solar row does not influence the text.
  r->AddValue(L"PRIMFAKTOR", Primfaktor(&s.GrundErzeuger, &s.SpitzenErzeuger));
  Reihe(r, L"F%d_P", e.fp);
  Reihe(r, L"Q%d_P", e.qP);
  Zahl(r, L"Q_CEHE", e.qceHE);
  Zahl(r, L"Q_DHE", e.qdHE);
  Zahl(r, L"Q_SHE", e.qsHE);
  Reihe(r, L"Q%d_GHE", e.qgHE);
  double axq[3];
  // Weights a generator's auxiliary energy with its share: 0.8 of 0.50 gives 0.40. The total
  // QGES_HEE is taken from the result and not summed from these products.
  for (int i = 0; i < 3; ++i) axq[i] = anteile[i] * e.qgHE[i];
  Reihe(r, L"AXQ%d_GHE", axq);
  Zahl(r, L"QGES_HEE", e.qHEGesamt);
  Zahl(r, L"F_P_H", v.GetPrimaerenergiefaktor(kTraegerStrom));
  Zahl(r, L"Q_HEP", e.qPHE);
  Zahl(r, L"Q_HE_W", e.QE, L"%.0f");
  Zahl(r, L"Q_HE_H", e.QHE, L"%.0f");
  Zahl(r, L"Q_HP", e.QP, L"%.0f");
}

void FillTrinkwasserStrang(CDataTree* record, CKalmVariante* variante, CKalmTrinkwasserStrang* strang) {
  if (record == nullptr || variante == nullptr || strang == nullptr) return;
  CKalmVariante& v = *variante;
  CKalmTrinkwasserStrang& s = *strang;
  const sTrinkwasserStrangErgebnis& e = s.Ergebnis;
  CDataTree* r = record->AddChild();
  r->AddValue(L"NAME", Name(v));
  const double an = v.GetAN(false);
  const double qtw = v.GetQtwSpezifisch();
  // The whole building's values, without the line's share and count.
  Zahl(r, L"VAR_AN", an, L"%.1f");
  Zahl(r, L"QGR_TW", an * qtw, L"%.0f");
  Zahl(r, L"Q_TW", qtw);
  r->AddValue(L"VAR_TWSTR", Strangname(v, s));
  Zahl(r, L"Q_TWCE", e.qTWce);
  Zahl(r, L"Q_TWD", e.qTWd);
  Zahl(r, L"Q_TWS", e.qTWs);
  // The specific demand qtw is added to the three losses, as it is not contained in them.
  Zahl(r, L"QGES_TW", e.qTWce + e.qTWd + e.qTWs + qtw);
  const double anteile[3] = {s.GrundAnteil, s.SpitzenAnteil, s.SolarAnteil};
  Reihe(r, L"A%d_TWG", anteile);
  Reihe(r, L"E%d_TWG", e.eTWg);
  Reihe(r, L"Q%d_TWE", e.QTWE);
  // The generators come as pointers from the line here; Primfaktor passes over a null one.
  r->AddValue(L"PRIMFAKTOR", Primfaktor(s.GetGrundErzeuger(), s.GetSpitzenErzeuger()));
  Reihe(r, L"F%d_PI", e.fp);
  Reihe(r, L"Q%d_TWP", e.QTWP);
  Zahl(r, L"Q_TWCEHE", e.qTWceHE);
  Zahl(r, L"Q_TWDHE", e.qTWdHE);
  Zahl(r, L"Q_TWSHE", e.qTWsHE);
  Reihe(r, L"Q%d_TWGHE", e.qTWgHE);
  double axq[3];
  for (int i = 0; i < 3; ++i) axq[i] = anteile[i] * e.qTWgHE[i];
  Reihe(r, L"PR%d_AXQ", axq);
  // The totals sit in one array and are picked by the kSumme constants; the three annual ones
  // further down are printed without decimals.
  Zahl(r, L"QGES_TWHEE", e.Summen[kSummeQHE]);
  Zahl(r, L"F_P", v.GetPrimaerenergiefaktor(kTraegerStrom));
  Zahl(r, L"Q_TWHEP", e.Summen[kSummeQPHE]);
  Zahl(r, L"Q_TWE_W", e.Summen[kSummeJahrQE], L"%.0f");
  Zahl(r, L"Q_TWE_H", e.Summen[kSummeJahrQHE], L"%.0f");
  Zahl(r, L"Q_TWP", e.Summen[kSummeJahrQP], L"%.0f");
  // These two totals are summed here from the three generator rows, so they agree with the rows
  // above except for rounding.
  Zahl(r, L"Q_TWE", e.QTWE[0] + e.QTWE[1] + e.QTWE[2]);
  Zahl(r, L"Q_KL_TWP", e.QTWP[0] + e.QTWP[1] + e.QTWP[2]);
  Zahl(r, L"Q_HTWD", e.qhTWd);
  Zahl(r, L"Q_HTWS", e.qhTWs);
  Zahl(r, L"Q_HTW", e.qhTW);
}

void FillLueftungStrang(CDataTree* record, CKalmVariante* variante, CKalmLueftungStrang* strang) {
  if (record == nullptr || variante == nullptr || strang == nullptr) return;
  CKalmVariante& v = *variante;
  CKalmLueftungStrang& s = *strang;
  const sLueftungStrangErgebnis& e = s.Ergebnis;
  CDataTree* r = record->AddChild();
  r->AddValue(L"NAME", Name(v));
  Zahl(r, L"VAR_AN", s.Anzahl * v.GetAN(false) * s.Anteil, L"%.1f");
  // Printed as fixed text; it does not follow the variant or the line.
  r->AddValue(L"F_GT", L"69.6");
  Zahl(r, L"N_A", s.Luftwechsel, L"%.1f");
  // The factor is tested for exactly 0, which shows as a dash.
  if (e.fG != 0.0) {
    Zahl(r, L"F_G", e.fG);
  } else {
    r->AddValue(L"F_G", L"-");
  }
  r->AddValue(L"VAR_LFTSTR", Strangname(v, s));
  // Written out because Reihe prints two decimals and these rows need one.
  for (int i = 0; i < 3; ++i) {
    CString name;
    name.Format(L"Q%d_LG", i + 1);
    Zahl(r, name, e.qhg[i], L"%.1f");
  }
  const CluErzeuger* geraet = FindLuErzeuger(s.LuErzeugerId);
  // The sections are named as the source only if the line has some and its unit is found and is
  // not of the kAbluft kind; the null test must stay ahead of the access to Art. This chooses the
  // reference text alone, as Q_LD is the stored result in both cases.
  const bool abschnitte = s.Kanaele.GetSize() > 0 && geraet != nullptr && geraet->Art != CluErzeuger::kAbluft;
  r->AddValue(L"Q_LD_QUELLE", abschnitte ? L"(Abschnitt 5.2.2.1)" : L"(Tabelle C.2-2)");
  Zahl(r, L"Q_LD", e.qhd, L"%.1f");
  Zahl(r, L"Q_LCE", e.qhce, L"%.1f");
  // Worked out at this point from the variant and the line's air change, unlike the neighbouring
  // values, which come from the stored result.
  Zahl(r, L"Q_HN", CKalmLueftungStrang::CalcLuftwechselKorrektur(v, s.Luftwechsel), L"%.1f");
  Zahl(r, L"Q_HL", e.qhL, L"%.1f");
  Reihe(r, L"E%d_LG", e.eLg);
  // The first two generators have members of their own in the result and not an array, so their
  // rows are written one by one.
  Zahl(r, L"Q1_LGE", e.QLE_WP);
  Zahl(r, L"Q2_LGE", e.QLE_Register);
  Zahl(r, L"QGES_LGE", e.QLE_Summe);
  r->AddValue(L"PRIMFAKTOR", L"Tab. C.4.1");
  Zahl(r, L"F1_P", e.fpStrom);
  // The same electricity factor fills both fields; only the second row has a factor of its own.
  Zahl(r, L"F_P", e.fpStrom);
  Zahl(r, L"F2_P", e.fpRegister);
  Zahl(r, L"Q1_LP", e.QLP_WP);
  Zahl(r, L"Q2_LP", e.QLP_Register);
  Zahl(r, L"QGES_LP", e.QLP_Summe);
  Reihe(r, L"Q%d_LGHE", e.qLgHE);
  Zahl(r, L"Q_LCEHE", e.qLceHE);
  Zahl(r, L"Q_LDHE", e.qLdHE);
  Zahl(r, L"Q_LHEE", e.QLHE);
  Zahl(r, L"Q_LHEP", e.QLHE_P);
  Zahl(r, L"Q_LE_W", e.QE_Waerme);
  Zahl(r, L"Q_LE_H", e.QE_Hilf);
  Zahl(r, L"Q_LP", e.QP);
}
