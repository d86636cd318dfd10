// The demand proof report of the output pane: the annual figures of the last calculation,
// the H_T' and q_p checks with their tightened forms, the renewable text and the notices on
// existing buildings.
#include "print/nachweis_report.h"

#include <cmath>

#include "QHTBase.h"
#include "frame/calclog.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/regenerativ.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

namespace kalm::druck {
namespace {

// Builds the demand proof in the variant's own report tree and shows it in the output pane.
// ShowNachweisReport takes one NachweisLage at the start and passes it to both proof writers, so
// that they agree on which figures exist. Whether a requirement is met is read from the status
// flags of the last calculation and not compared again here; the numbers beside the sign are for
// display. The calculation therefore has to run before the report, and a changed limit shows up in
// the verdict only after a new one.
constexpr int kNeubau = 0;
constexpr double kVeNull = 1e-10;

bool Ok(const CKalmVariante& v, enRechenStatus s) { return v.m_nRechenStatus[StatusIndex(s)] != 0; }

CString Support(const wchar_t* datei) { return htGetRootPath() + L"Kalm\\Support\\" + datei; }
CString Bild(bool erbracht) {
  return Support(erbracht ? L"NachweisErbracht.bmp" : L"NachweisNichtErbracht.bmp");
}
// U+2264 for a met requirement, ">" otherwise.
const wchar_t* Zeichen(bool erbracht) { return erbracht ? L"\u2264" : L">"; }

// The tightening applies to a new building whose renewables do not fulfil the duty.
bool Verschaerft(const CKalmVariante& v) {
  return !Ok(v, enRechenStatus::Regenerativ) && v.enGebaeudeZustand == kNeubau;
}
// The null argument asks for the answer alone, without collecting notices. The relief is just a
// remark behind the limit; no figure is changed by it here.
bool MitEntlastung(CKalmVariante& v) { return v.IsBestandsnachweis(nullptr) != 0 && !v.m_bIstReferenz; }

CString FehlendText(const CKalmVariante& v) {
  return v.IsWohngebaeude() ? CString(L"Fehlende Angaben, siehe Protokoll.")
                            : CString(L"Der Nachweis f\u00fcr Nichtwohngeb\u00e4ude ist nach Kalm 2009/ DIN V 18599 zu erbringen");
}

}  // namespace

// The volume is stored even when it is 0, so a quotient formed with it counts only where veGegeben
// is set.
NachweisLage GetNachweisLage(CKalmVariante& v) {
  NachweisLage l;
  l.waermebilanz = Ok(v, enRechenStatus::Waermebilanz);
  l.anlage = Ok(v, enRechenStatus::Anlage);
  l.ve = v.GetVe(false);
  l.veGegeben = std::fabs(l.ve) > kVeNull;
  return l;
}

void SchreibeHTNachweis(CDataTree* r, CKalmVariante& v, const NachweisLage& lage) {
  // Without a heat balance only this text and an empty picture are written; the fields of the
  // tightened check are not created.
  if (!lage.waermebilanz) {
    r->AddValue(L"HT_PRUEFUNG", FehlendText(v));
    r->AddValue(L"NACHWEISHT1_BMP", L"");
    return;
  }
  const double ht = v.GetHTStrich();
  const bool htOk = Ok(v, enRechenStatus::HTStrichMax);
  CString text;
  // The text gives way when there is no positive H_T', but the picture below still follows the
  // status flag.
  if (!(ht > 0.0)) {
    text = L"HT' Nachweis muss anderweitig erbracht werden. Bitte Protokoll beachten.";
  } else {
    // The relief text is an argument and not part of the format, so its single percent sign is
    // printed as it stands. This first check shows m_dHTMaxTabelle; the tightened one below shows
    // m_dHTMax and has its own status flag.
    text.Format(L"HT' = %.2f W/(m\u00b2K)  %s  HT'max = %.2f W/(m\u00b2K) %s", ht, Zeichen(htOk), v.m_dHTMaxTabelle,
                MitEntlastung(v) ? L"       Bestand: HT'max + 40%" : L"");
  }
  r->AddValue(L"HT_PRUEFUNG", text);
  r->AddValue(L"NACHWEISHT1_BMP", Bild(htOk));

  if (Verschaerft(v)) {
    const bool ok2 = Ok(v, enRechenStatus::HTStrichMaxAngewandt);
    CString text2;
    if (!(ht > 0.0)) {
      text2 = L"HT' Nachweis (+15%) muss anderweitig erbracht werden. Bitte Protokoll beachten.";
    } else {
      // The tightening is a fraction, so 0.15 is printed as 15.0%.
      text2.Format(L"HT' = %.2f W/(m\u00b2K)  %s  HT'max = %.2f W/(m\u00b2K)              %.1f%% versch\u00e4rfte Anforderung",
                   ht, Zeichen(ok2), v.m_dHTMax, 100.0 * GetVerschaerfungsanteil(v.m_Regenerativ));
    }
    r->AddValue(L"NACHWEISHT2_BMP", Bild(ok2));
    r->AddValue(L"HT_PRUEFUNG2", text2);
  } else {
    r->AddValue(L"NACHWEISHT2_BMP", L"");
    r->AddValue(L"HT_PRUEFUNG2", L"Keine versch\u00e4rfte HT'-Pr\u00fcfung erforderlich");
  }
}

void SchreibeQpNachweis(CDataTree* r, CKalmVariante& v, const NachweisLage& lage, const wchar_t* vorEntlastung) {
  // All three are needed: heat balance, plant result and volume. If one is missing, the fields of
  // the second check are not written either.
  if (!(lage.waermebilanz && lage.anlage && lage.veGegeben)) {
    r->AddValue(L"QP_PRUEFUNG", FehlendText(v));
    r->AddValue(L"NACHWEISQP1_BMP", L"");
    return;
  }
  const double qp = v.GetQp();
  const bool qpOk = Ok(v, enRechenStatus::QpMax);
  CString text;
  if (!(v.m_dqpMax > 0.0)) {
    text = L"Qp Nachweis muss anderweitig erbracht werden. Bitte Protokoll beachten.";
  } else {
    CString format;
    // Formatting runs in two stages. This one inserts vorEntlastung and turns each doubled percent
    // sign into one, which leaves the placeholders for the next call. As vorEntlastung becomes
    // part of that format, it must not contain a percent sign.
    format.Format(L"Qp = %%.2f kWh/(m\u00b2a)  %%s  Qp,max = %%.2f kWh/(m\u00b2a)%s%%s", vorEntlastung);
    text.Format(format.GetString(), qp, Zeichen(qpOk), v.m_dqpMax,
                MitEntlastung(v) ? L"       Bestand: Qp,ref + 40%" : L"");
  }
  r->AddValue(L"QP_PRUEFUNG", text);
  r->AddValue(L"NACHWEISQP1_BMP", Bild(qpOk));

  // Asked before Verschaerft, so under this edition a new building without sufficient renewables
  // gets empty fields and no tightened check.
  if (v.IsEditionGEG()) {
    r->AddValue(L"QP_PRUEFUNG2", L"");
    r->AddValue(L"NACHWEISQP2_BMP", L"");
  } else if (Verschaerft(v)) {
    const bool ok2 = Ok(v, enRechenStatus::QpMaxAngewandt);
    CString text2;
    if (!(v.m_dqpMaxAngewandt > 0.0)) {
      text2 = L"Qp Nachweis (+15%) muss anderweitig erbracht werden. Bitte Protokoll beachten.";
    } else {
      text2.Format(L"Qp = %.2f kWh/(m\u00b2a)  %s  Qp,max = %.2f kWh/(m\u00b2a)    %.1f%% versch\u00e4rfte Anforderung", qp,
                   Zeichen(ok2), v.m_dqpMaxAngewandt, 100.0 * GetVerschaerfungsanteil(v.m_Regenerativ));
    }
    r->AddValue(L"QP_PRUEFUNG2", text2);
    r->AddValue(L"NACHWEISQP2_BMP", Bild(ok2));
  } else {
    r->AddValue(L"QP_PRUEFUNG2", L"Keine versch\u00e4rfte Qp-Pr\u00fcfung erforderlich");
    r->AddValue(L"NACHWEISQP2_BMP", L"");
  }
}

}  // namespace kalm::druck

namespace {

CString Strich() { return CString(L"-"); }

// The renewable text: the variant's own kinds and uses, or for a twin the allowance for
// mostly electric hot water.
CString RegenerativText(CKalmVariante& v) {
  CString text;
  if (!v.m_bIstReferenz) {
    CString arten;
    v.GetRegenerativText(arten);
    text = L"Regenerative Energie(n):\n" + arten;
    CString verwendung;
    v.GetRegenerativVerwendungText(verwendung);
    if (!verwendung.IsEmpty()) text += L"\n" + KalmText("Verwendung: ") + verwendung;
  } else if (v.IsTWEElektrischZuschlag() && v.m_dqpMax >= 0.0) {
    const double zuschlag = v.GetTWEElektrischZuschlag();
    // The reduced limit stops at 0: 60 less 10.9 gives 49.1, while 8 less 10.9 gives 0 and not a
    // negative requirement.
    const double rest = v.m_dqpMax - zuschlag > 0.0 ? v.m_dqpMax - zuschlag : 0.0;
    text.Format(L"Bei \u00fcberwiegend el. Trinkwassererw\u00e4rmung: Qp,max = %.2f - %.1f = %.2f kWh/(m\u00b2a)", v.m_dqpMax,
                zuschlag, rest);
  }
  return text;
}

// The number, or "-" when the figures it needs are missing (SchreibeZahl writes "-" for a
// value that is not finite).
void Zahl(CDataTree* r, LPCTSTR name, bool gegeben, double wert, const wchar_t* format) {
  if (gegeben) {
    SchreibeZahl(r, name, wert, format);
  } else {
    r->AddValue(name, Strich());
  }
}

}  // namespace

void ShowNachweisReport(CKalmVariante* pVariante) {
  if (pVariante == nullptr) return;
  CKalmVariante& v = *pVariante;
  using namespace kalm::druck;

  CStringArray hinweise;
  // Called for the notices it puts into the list; its answer is not needed here.
  v.IsBestandsnachweis(&hinweise);
  CDataTree& baum = v.m_Druckbaum;
  // Emptied first, as the tree belongs to the variant and still holds the rows of the previous
  // report.
  baum.cleanUp();
  CDataTree* r = baum.AddChild()->AddChild();

  for (INT_PTR i = 0; i < hinweise.GetSize(); ++i) {
    CAusgabePage::PrintComment(hinweise[i]);
    // The notice is passed as an argument, so a percent sign in its text is not read as a
    // placeholder. The report itself only refers to the log, in HINWEISTEXT.
    WriteCalcLog(L"Anmerkungen zum Nachweis:\n%s", hinweise[i].GetString());
  }

  const NachweisLage lage = GetNachweisLage(v);
  const bool h = lage.waermebilanz;
  // Primary-energy figures need the plant result on top of the heat balance; the heating and
  // hot-water demands need only the heat balance.
  const bool hi = lage.waermebilanz && lage.anlage;
  const double ve = lage.ve;

  r->AddValue(L"REGENERATIV", RegenerativText(v));
  Zahl(r, L"QP", hi, v.m_dQP, L"%.0f");
  Zahl(r, L"QPB", hi, v.m_dqp, L"%.2f");
  Zahl(r, L"QPBV", hi && lage.veGegeben, v.m_dQPVe, L"%.2f");
  Zahl(r, L"QH", h, v.GetQhAbsolut(), L"%.0f");
  Zahl(r, L"QW", h, v.GetQtwAbsolut(), L"%.0f");
  Zahl(r, L"QHB", h, v.GetQh(), L"%.2f");
  Zahl(r, L"QWB", h, v.GetQtwSpezifisch(), L"%.2f");
  // Without a heat balance these volume-related fields are left out altogether and do not show a
  // dash.
  if (h) {
    // The quotient is formed before Zahl looks at the flag. With a volume of 0 it is not finite,
    // but then veGegeben is false and the dash is written.
    Zahl(r, L"QHBV", lage.veGegeben, v.GetQhAbsolut() / ve, L"%.2f");
    Zahl(r, L"QWBV", lage.veGegeben, v.GetQtwAbsolut() / ve, L"%.2f");
    if (lage.veGegeben) SchreibeZahl(r, L"QPCV", v.m_dKuehlQPVe, L"%.2f");
  }
  Zahl(r, L"EP", lage.anlage, v.m_deP, L"%.2f");
  SchreibeHTNachweis(r, v, lage);
  if (h) {
    // Without a cooled area or a plant result the cooling fields show a dash and not a 0.
    const bool kuehlung = lage.anlage && v.GetKuehlflaeche() > 0.0;
    Zahl(r, L"QPC", kuehlung, v.m_dKuehlQP, L"%.0f");
    Zahl(r, L"QPCA", kuehlung, v.m_dKuehlQPAN, L"%.2f");
    Zahl(r, L"QPCV", kuehlung, v.m_dKuehlQPVe, L"%.2f");
  }
  SchreibeQpNachweis(r, v, lage, L" ");
  if (hinweise.GetSize() > 0) r->AddValue(L"HINWEISTEXT", L"Weitere Hinweise siehe Protokoll!");

  // Comes last because the pane gets the address of the finished tree. The tree is a member of the
  // variant, so the variant must exist for as long as the pane reads it.
  CAusgabePage::SetReportMask(htGetRootPath() + L"Kalm\\Support\\KalmQpNachweisReport.prx", &baum);
}
