// ShowNachweisReport: the demand proof report of a variant in the host's output pane, and
// the H_T' and q_p proof variables it shares with the results report.
#pragma once

class CDataTree;
class CKalmVariante;

// Fills the variant's own report tree anew and hands it with the proof layout to the
// output pane. A null variant is ignored.
void ShowNachweisReport(CKalmVariante* pVariante);

namespace kalm::druck {

// The variant's figures the proof reads once per report: the two success flags of the
// last calculation and whether a volume is given (asked of GetVe, not quietly, so a missing
// volume is reported once).
struct NachweisLage {
  bool waermebilanz = false;
  bool anlage = false;
  bool veGegeben = false;
  double ve = 0.0;
};
NachweisLage GetNachweisLage(CKalmVariante& v);

// HT_PRUEFUNG, NACHWEISHT1_BMP and, with a heat balance, NACHWEISHT2_BMP and HT_PRUEFUNG2.
void SchreibeHTNachweis(CDataTree* r, CKalmVariante& v, const NachweisLage& lage);
// QP_PRUEFUNG, NACHWEISQP1_BMP and, with all figures, QP_PRUEFUNG2 and NACHWEISQP2_BMP.
// vorEntlastung separates the untightened text from the relief text (the results report
// uses two blanks, the pane one).
void SchreibeQpNachweis(CDataTree* r, CKalmVariante& v, const NachweisLage& lage, const wchar_t* vorEntlastung);

}  // namespace kalm::druck
