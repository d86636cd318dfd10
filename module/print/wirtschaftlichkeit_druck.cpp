// The economy report: the head with address, owner and issuer, then one block per variant
// with its energy, costs and its comparison with the base variant.
#include <cmath>

#include "QHTBase.h"
#include "calc/strang_schleifen.h"
#include "calc/wirtschaftlichkeit.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

using kalm::calc::enWirtschaft;
using kalm::calc::WirtIndex;

constexpr double kToleranz = 1e-5;
constexpr const wchar_t* kOhne = L"(---)";

double Wirt(const CKalmVariante& v, enWirtschaft w) { return v.m_dWirtErgebnis[WirtIndex(w)]; }
double Ende(const double* werte) { return werte[SummenIndex(enStrangSumme::Endenergie)]; }

// Costs "%.0f €/a"; a value that is not finite prints "-".
void Kosten(CDataTree* r, LPCTSTR name, double wert) { SchreibeZahl(r, name, wert, L"%.0f \u20ac/a"); }

void Variante(CDataTree* r, CKalmVariante& v, CKalmVariante* basis, int zeitraum) {
  const double hilf = v.m_dHilfsenergie;
  r->AddValue(L"VAR_VARIANTE", v.Bezeichnung());
  SchreibeZahl(r, L"VAR_QEh", Ende(v.m_dHzWert), L"%.0f");
  SchreibeZahl(r, L"VAR_QEtw", Ende(v.m_dTwWert), L"%.0f");
  SchreibeZahl(r, L"VAR_QElu", Ende(v.m_dLuWert), L"%.0f");
  SchreibeZahl(r, L"VAR_QHE", hilf + v.GetKuehlZuschlagEndenergie() * v.GetKuehlflaeche(), L"%.0f");
  SchreibeZahl(r, L"VAR_SQE", v.m_dQE + hilf, L"%.0f");
  SchreibeZahl(r, L"VAR_SPEZKOSTHZG", v.m_dPreisHeizung, L"%.3f");
  SchreibeZahl(r, L"VAR_SPEZKOSTTW", v.m_dPreisWarmwasser, L"%.3f");
  SchreibeZahl(r, L"VAR_SPEZKOSTLUE", v.m_dPreisLueftung, L"%.3f");
  SchreibeZahl(r, L"VAR_SPEZKOSTHE", v.m_dPreisStrom, L"%.3f");
  SchreibeZahl(r, L"VAR_KOSTHZG", v.m_dPreisHeizung * Ende(v.m_dHzWert), L"%.0f");
  SchreibeZahl(r, L"VAR_KOSTTW", v.m_dPreisWarmwasser * Ende(v.m_dTwWert), L"%.0f");
  SchreibeZahl(r, L"VAR_KOSTLUE", v.m_dPreisLueftung * Ende(v.m_dLuWert), L"%.0f");
  SchreibeZahl(r, L"VAR_KOSTHE", v.m_dPreisStrom * hilf, L"%.0f");
  SchreibeZahl(r, L"VAR_KOSTZU", Wirt(v, enWirtschaft::Zusatzkosten), L"%.0f");
  SchreibeZahl(r, L"VAR_EKOSTEN", Wirt(v, enWirtschaft::EnergiekostenJetzt), L"%.0f");
  SchreibeZahl(r, L"VAR_UKOSTEN", Wirt(v, enWirtschaft::Unterhalt), L"%.0f");
  SchreibeZahl(r, L"VAR_INVEST", Wirt(v, enWirtschaft::Investition), L"%.0f");
  CString t;
  t.Format(L"Mittl. Energiekosten bei einer Teuerungsrate von %.2f %% (el. %.2f %%)", 100.0 * v.m_dRate2, 100.0 * v.m_dRate1);
  r->AddValue(L"VAR_TEXT1", t);
  t.Format(L"Mittl. Unterhaltskosten bei einer Teuerungsrate von %.2f %%", 100.0 * v.m_dRate3);
  r->AddValue(L"VAR_TEXT2", t);
  t.Format(L"Mittl. Kapitalkosten bei einem Kapitalzins von %.2f %% (%d a)", 100.0 * v.m_dKapitalzins, zeitraum);
  r->AddValue(L"VAR_TEXT3", t);
  Kosten(r, L"VAR_EKOST", Wirt(v, enWirtschaft::Energiekosten));
  Kosten(r, L"VAR_UKOST", Wirt(v, enWirtschaft::Unterhaltskosten));
  Kosten(r, L"VAR_KKOST", Wirt(v, enWirtschaft::Kapitalkosten));
  Kosten(r, L"VAR_GKOST", Wirt(v, enWirtschaft::Gesamtkosten));
  const CString basisName = basis != nullptr ? basis->Bezeichnung() : CString();
  t.Format(L"Diese Variante (%s) wird verglichen mit der Referenzvariante %s.", v.Bezeichnung().GetString(),
           basisName.GetString());
  r->AddValue(L"VAR_TEXT5", t);

  if (&v == basis || basis == nullptr) {
    r->AddValue(L"VAR_GKOSTREF", kOhne);
    r->AddValue(L"VAR_GKOST1", kOhne);
    r->AddValue(L"VAR_DELTA", kOhne);
    r->AddValue(L"VAR_AMORT", kOhne);
    r->AddValue(L"VAR_TEXT4", L"Variante vergleicht sich mit sich selbst. Auswertung nicht m\u00f6glich.");
    return;
  }
  const double gb = Wirt(*basis, enWirtschaft::Gesamtkosten), gv = Wirt(v, enWirtschaft::Gesamtkosten);
  Kosten(r, L"VAR_GKOSTREF", gb);
  Kosten(r, L"VAR_GKOST1", gv);
  Kosten(r, L"VAR_DELTA", gb - gv);
  const double p = Wirt(v, enWirtschaft::Amortisation);
  auto ist = [&](double code) { return std::fabs(p - code) < kToleranz; };
  if (ist(-3.0)) {
    r->AddValue(L"VAR_TEXT4", L"Diese Variante hat keine Investition. Amortisationszeit nicht ermittelbar");
    r->AddValue(L"VAR_AMORT", kOhne);
  } else if (ist(-2.0)) {
    r->AddValue(L"VAR_TEXT4", L"Diese Variante vergleicht sich mit sich selbst.");
    r->AddValue(L"VAR_AMORT", kOhne);
  } else if (ist(-1.0)) {
    t.Format(L"Diese Variante (%s) ist unwirtschaftlich.", v.Bezeichnung().GetString());
    r->AddValue(L"VAR_TEXT4", t);
    t.Format(L">%d a", zeitraum);
    r->AddValue(L"VAR_AMORT", t);
  } else {
    t.Format(L"Diese Variante (%s) ist wirtschaftlich.", v.Bezeichnung().GetString());
    r->AddValue(L"VAR_TEXT4", t);
    SchreibeZahl(r, L"VAR_AMORT", p, L"%.1f a");
  }
}

}  // namespace

void FillWirtschaftlichkeit(CDataTree* record, CKalmVariante* basis, CProjekt* projekt) {
  if (record == nullptr) return;
  auto text = [&](enPrjText feld) { return projekt != nullptr ? projekt->GetText(feld) : CString(); };
  record->AddValue(L"VAR_DATUM", text(enPrjText::Datum));
  record->AddValue(L"VAR_ADDRESSE", text(enPrjText::GebStrasse) + L"  " + text(enPrjText::GebPlz) + L"  " + text(enPrjText::GebOrt));
  record->AddValue(L"VAR_EIGENTUEMER", text(enPrjText::EigName));
  record->AddValue(L"VAR_EIGADR", text(enPrjText::EigStrasse));
  record->AddValue(L"VAR_EIGORT", text(enPrjText::EigPlz) + L" " + text(enPrjText::EigOrt));
  record->AddValue(L"VAR_AUSSTELLER", text(enPrjText::AusName));
  record->AddValue(L"VAR_AUSADR", text(enPrjText::AusStrasse));
  record->AddValue(L"VAR_AUSSTELLORT", text(enPrjText::AusPlz) + L" " + text(enPrjText::AusOrt));
  const CKalmProjektItem* item = GetProjektItem();
  const int zeitraum = item != nullptr ? item->m_nZeitraum : 0;
  for (int i = 0; i < GetVariantenAnzahl(); ++i) {
    if (CKalmVariante* v = GetVarianteAt(i)) Variante(record->AddChild(), *v, basis, zeitraum);
  }
}

void PrepareWirtschaftlichkeit(CPrintEngine* engine, CKalmVariante* basis, CProjekt* projekt) {
  static CDataTree baum;
  baum.cleanUp();
  if (engine != nullptr) engine->SetDataPtr(&baum);
  FillWirtschaftlichkeit(baum.AddChild(), basis, projekt);
}
