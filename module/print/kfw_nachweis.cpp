// The KfW proof page: q_p and H_T' of the variant against the efficiency-house levels,
// each limit a share of the reference twin's value, and the scale with the level markers.
#include <cmath>

#include "QHTBase.h"
#include "frame/projekt_item.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

namespace {

// Writes one child record that holds the levels of the proof page and the scale picture. The
// variant's own q_p and H_T' are set against shares of the reference twin's figures; a new
// building goes through three levels, any other state through six, and a level's fields carry its
// number from 1. The two checks of a level are judged separately, so one can pass while the other
// fails. The markers of the scale come from GetKfWText and not from the tables here. Without a
// reference twin nothing is written, not even the child record.
constexpr int kNeubau = 0;
constexpr double kNeubauStufen[] = {0.40, 0.55, 0.70};
constexpr double kBestandStufen[] = {0.55, 0.70, 0.85, 1.00, 1.15, 1.60};  // the last: listed buildings
// Added to the level's share, not multiplied with it: level 0.55 allows 0.55 of the reference q_p
// and 0.70 of the reference H_T'.
constexpr double kHTZuschlag = 0.15;

// Half up to three decimals.
double Runden3(double x) { return std::floor(x * 1000.0 + 0.5) / 1000.0; }

CString Zahl(const CString& format, double wert) {
  CString t;
  t.Format(format.GetString(), wert);
  return t;
}

// Builds the numbered field names of the layout: TEXT and 2 give TEXT2.
CString Name(const wchar_t* stamm, int n) {
  CString t;
  t.Format(L"%s%d", stamm, n);
  return t;
}

}  // namespace

void FillKfWNachweis(CDataTree* record, CKalmVariante* v, CProjekt* prj) {
  if (record == nullptr || v == nullptr || v->m_pReferenz == nullptr) return;
  CKalmVariante* ref = v->m_pReferenz;
  CDataTree* r = record->AddChild();
  const bool neubau = v->enGebaeudeZustand == kNeubau;

  r->AddValue(L"NAME", KalmText("KfW-Nachweis") + L", " +
                           (neubau ? KalmText("Neubau-F\u00f6rderprogramm 153")
                                   : KalmText("Altbau-F\u00f6rderprogramme 151/430")));
  CString format;
  // The doubled percent sign survives as one, giving "%.3f". These are the same three decimals as
  // in Runden3, so the page prints the figures that are compared.
  format.Format(L"%%.%df", 3);
  // The own values are rounded before the comparison, the reference values only after the share is
  // applied. With a reference q_p of 60 the level 0.55 has the limit 33.000, and an own value of
  // 33.0004 becomes 33.000 and passes.
  const double qpIst = Runden3(v->m_dqp);
  const double htIst = Runden3(v->GetHTStrich());
  const double qpRef = ref->GetQp();
  const double htRef = ref->GetHTStrichBerechnet();
  r->AddValue(L"QP_REF", Zahl(format, qpRef));
  r->AddValue(L"HT_REF", Zahl(format, htRef));
  r->AddValue(L"QP_IST", Zahl(format, qpIst));
  r->AddValue(L"HT_IST", Zahl(format, htIst));

  CString kleinerGleich;
  kleinerGleich.Format(L"%c", static_cast<wchar_t>(0x2264));
  const CString support = htGetRootPath() + L"Kalm\\Support\\";
  const CString erbracht = support + L"NachweisErbracht.bmp";
  const CString nichtErbracht = support + L"NachweisNichtErbracht.bmp";

  const double* stufen = neubau ? kNeubauStufen : kBestandStufen;
  // The counts are the lengths of the two tables; a level added to a table must be counted here as
  // well.
  const int anzahl = neubau ? 3 : 6;
  for (int i = 0; i < anzahl; ++i) {
    const int n = i + 1;
    const double f = stufen[i];
    const double g = f + kHTZuschlag;
    const double qpLim = Runden3(f * qpRef);
    const double htLim = Runden3(g * htRef);
    // Strictly greater fails, so a value equal to its limit meets the requirement and is shown
    // with the less-or-equal sign.
    const bool qpUeber = qpLim < qpIst;
    const bool htUeber = htLim < htIst;

    r->AddValue(Name(L"HPRUEF", n), KalmText("1. Pr\u00fcfung: Maximaler Transmissionsw\u00e4rmeverlust"));
    r->AddValue(Name(L"QPRUEF", n), KalmText("2. Pr\u00fcfung: Maximaler Prim\u00e4renergiebedarf"));
    // The listed-building level is recognised by its position, the sixth of the longer table;
    // inserting a level before it would move the special text to the wrong one.
    const bool denkmal = !neubau && n == 6;
    CString text;
    // Both texts take the same three numbers in the same order, so whatever KalmText returns must
    // keep three %.0f. Level 0.55 prints 55, 55 and 70, the listed-building level 160, 160 and
    // 175.
    text.Format(denkmal ? KalmText("KfW-Effizienzhaus Denkmal %.0f      Mindestanforderungen: %.0f%% von qp,Ref und "
                                   "%.0f%% von HT'Ref")
                              .GetString()
                        : KalmText("KfW-Effizienzhaus %.0f      Mindestanforderungen: %.0f%% von qp,Ref und %.0f%% von "
                                   "HT'Ref")
                              .GetString(),
                100.0 * f, 100.0 * f, 100.0 * g);
    r->AddValue(Name(L"TEXT", n), text);

    CString ht;
    // The temporary strings behind GetString live until the whole Format statement ends, which is
    // long enough for their pointers.
    ht.Format(L"HT' = %s W/(m\u00b2K)  %s  HT'Ref(%.0f%%) = %s W/(m\u00b2K)", Zahl(format, htIst).GetString(),
              htUeber ? L">" : kleinerGleich.GetString(), 100.0 * g, Zahl(format, htLim).GetString());
    r->AddValue(Name(L"HT_PRUEFUNG", n), ht);
    CString qp;
    qp.Format(L"Qp = %s kWh/(m\u00b2a)  %s  Qp,Ref(%.0f%%) = %s kWh/(m\u00b2a)", Zahl(format, qpIst).GetString(),
              qpUeber ? L">" : kleinerGleich.GetString(), 100.0 * f, Zahl(format, qpLim).GetString());
    r->AddValue(Name(L"QP_PRUEFUNG", n), qp);
    r->AddValue(Name(L"NACHWEISQP_BMP", n), qpUeber ? nichtErbracht : erbracht);
    r->AddValue(Name(L"NACHWEISHT_BMP", n), htUeber ? nichtErbracht : erbracht);
  }

  // The markers are placed from the unrounded reference q_p, the building itself from its rounded
  // own value.
  CArray<sKfWMarke, const sKfWMarke&> marken;
  GetKfWText(*v, static_cast<float>(qpRef), marken);
  CArray<EnergieDaten> vergleich;
  for (INT_PTR i = 0; i < marken.GetSize(); ++i) vergleich.Add(EnergieDaten(0.0, marken[i].Wert, marken[i].Titel, CString()));
  const EnergieDaten gebaeude(0.0, static_cast<float>(qpIst), v->Bezeichnung(), CString());
  SchreibeSkalaBild(r, L"VAR_PICTURE", prj, gebaeude, vergleich, 2, true, &v->enRegelwerk);
}
