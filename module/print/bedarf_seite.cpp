// The demand page of a residential certificate: the scale with final and primary energy,
// the requirement values, the renewable substitute block and (2009) the final energy by
// carrier.
#include <cmath>

#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/regenerativ.h"
#include "print/bedarf_seite.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"

namespace {

// Fills the demand page from the results of the last calculation, in a newer and an older edition.
// Both write the header, then the shared key values with the scale picture, and add the tightened
// requirements and the alternatives. Status flags of the variant decide what may be shown: without
// a successful heat balance and installation step, figures are replaced or left out. The newer
// edition lists the renewable entries, the older one a table of final energy by carrier.
constexpr int kNeubau = 0;

bool Ok(const CKalmVariante& v, enRechenStatus s) { return v.m_nRechenStatus[StatusIndex(s)] != 0; }
// The installation step alone is not enough: both must have succeeded before energy figures count
// as results.
bool Berechnet(const CKalmVariante& v) { return Ok(v, enRechenStatus::Waermebilanz) && Ok(v, enRechenStatus::Anlage); }
bool BeidePruefungen(const CKalmVariante& v) {
  return Ok(v, enRechenStatus::HTStrichMaxAngewandt) && Ok(v, enRechenStatus::QpMaxAngewandt);
}
// The tightening applies to a new building whose renewables fall short.
bool MitVerschaerfung(const CKalmVariante& v) {
  return v.enGebaeudeZustand == kNeubau && !Ok(v, enRechenStatus::Regenerativ);
}

}  // namespace

// The test is written as "not above 0" so that a NaN area is caught as well. With 15000 final and
// 500 auxiliary energy on 200 m², the first value is 15500 / 200 = 77.5. Auxiliary energy belongs
// to the final value, while the primary value is taken as it is.
EnergieDaten GetBedarfSkalaWerte(const CKalmVariante& v, float an) {
  if (!Berechnet(v) || !(an > 0.0f)) return EnergieDaten(-1.0, -1.0, CString(), CString());
  const float ende = static_cast<float>(v.m_dQE + v.m_dHilfsenergie) / an;
  const float primaer = static_cast<float>(v.m_dQP) / an;
  return EnergieDaten(ende, primaer, CString(), CString());
}

void GetBedarfVergleich(CKalmVariante& v, CArray<EnergieDaten>& liste) {
  // Clearing comes first, so mode 0, or mode 1 without a project item, ends with an empty list and
  // not with old entries.
  liste.RemoveAll();
  CKalmProjektItem* item = GetProjektItem();
  if (v.m_nDruckOption == 1 && item != nullptr) {
    CArray<double, double> werte;
    CStringArray namen;
    item->GetVariantenPrimaerenergieangabe(werte);
    item->GetVariantenNamen(namen);
    for (INT_PTR i = 0; i < werte.GetSize(); ++i) {
      // Values and names come from two separate calls. The values set the length, and a value
      // without a matching name is kept with an empty one.
      const CString name = i < namen.GetSize() ? namen[i] : CString();
      liste.Add(EnergieDaten(0.0, static_cast<float>(werte[i]), name, CString()));
    }
  } else if (v.m_nDruckOption == 2) {
    CArray<sKfWMarke, const sKfWMarke&> marken;
    const double q = v.m_pReferenz != nullptr ? v.m_pReferenz->GetQp() : -1.0;
    GetKfWText(v, static_cast<float>(q), marken);
    // A mark has one value only, which goes into the primary energy place; the final energy place
    // holds 0.
    for (INT_PTR i = 0; i < marken.GetSize(); ++i) liste.Add(EnergieDaten(0.0, marken[i].Wert, marken[i].Titel, CString()));
  }
}

namespace {

// CO2, summer protection, the scale and the four requirement values, as both pages have them.
void Kennwerte(CDataTree* r, CKalmVariante* v, CProjekt* prj, float an) {
  SchreibeZahl(r, L"VAR_CO2", v->m_dCO2, L"%.1f");
  SchreibeKreuz(r, L"VAR_SOMMER", v->m_Druckdaten.SommerlicherWaermeschutz != 0);
  CArray<EnergieDaten> vergleich;
  GetBedarfVergleich(*v, vergleich);
  // The comparison list must be filled before this call, which draws it together with the
  // building's own two values.
  SchreibeSkalaBild(r, L"VAR_PICTURE", prj, GetBedarfSkalaWerte(*v, an), vergleich, v->m_nDruckOption, true, &v->enRegelwerk);
  const bool ok = Berechnet(*v);
  // The actual q_p and its limit are shown as a pair: without a limit above 0 both are passed as
  // NAN, even if the calculation succeeded.
  const bool qp = ok && v->m_dqpMax > 0.0;
  SchreibeZahl(r, L"VAR_SQE", qp ? v->GetQp() : NAN, L"%.2f");
  SchreibeZahl(r, L"VAR_AnfWert", qp ? v->m_dqpMax : NAN, L"%.2f");
  const double HT = v->GetHTStrich();
  // This pair depends on the actual value being above 0, not on the limit as with q_p.
  const bool ht = ok && HT > 0.0;
  SchreibeZahl(r, L"VAR_HT", ht ? HT : NAN, L"%.2f");
  SchreibeZahl(r, L"VAR_AnfHT", ht ? v->m_dHTMaxTabelle : NAN, L"%.2f");
  // Always crossed, whatever the status of the calculation.
  SchreibeKreuz(r, L"VAR_4701", true);
}

// Turns the flags of the print data into crosses; any nonzero value counts as set. It needs no
// calculation results, so both pages can call it without a valid run.
void Alternativen(CDataTree* r, const sDruckdaten& d) {
  SchreibeKreuz(r, L"AF_SA_BB", d.AlternativGeprueft != 0);
  SchreibeKreuz(r, L"AF_SA_Heiz", d.AlternativHeizung != 0);
  SchreibeKreuz(r, L"AF_SA_WW", d.AlternativWarmwasser != 0);
  SchreibeKreuz(r, L"AF_SA_Luef", d.AlternativLueftung != 0);
  SchreibeKreuz(r, L"AF_SA_Kuel", d.AlternativKuehlung != 0);
  SchreibeKreuz(r, L"AF_SA_FL", d.Fensterlueftung != 0);
  SchreibeKreuz(r, L"AF_SA_SL", d.Schachtlueftung != 0);
  SchreibeKreuz(r, L"AF_SA_oLWR", d.LueftungOhneWrg != 0);
  SchreibeKreuz(r, L"AF_SA_mLWR", d.LueftungMitWrg != 0);
}

CString Format(const wchar_t* format, double wert) {
  CString t;
  t.Format(format, wert);
  return t;
}

// Builds numbered field names: "E_Traeger" and 2 give "E_Traeger2".
CString Name(const wchar_t* stamm, int n) {
  CString t;
  t.Format(L"%s%d", stamm, n);
  return t;
}

// A per-m² cell, empty when its kWh figure is 0 or less.
void Zelle(CDataTree* r, const wchar_t* stamm, int n, double kwh, float an) {
  // Divides by the area without a check, so the area must be above 0. 3000 kWh on 150 m² give
  // 20.0.
  if (kwh > 0.0) {
    SchreibeZahl(r, Name(stamm, n), kwh / an, L"%.1f");
  } else {
    r->AddValue(Name(stamm, n), CString());
  }
}

// Needs an area above 0, which FillBedarfAlt checks before calling. Up to three carriers get a
// numbered column each; more are merged into the first.
void Endenergietabelle(CDataTree* r, CKalmVariante* v, float an) {
  CArray<int, int> traeger;
  v->GetEndenergieTraeger(traeger);
  // With four or more carriers the split is dropped: column 1 is labelled as varying and filled
  // from the variant's totals, with ventilation counted under heating.
  if (traeger.GetSize() > 3) {
    r->AddValue(L"E_Traeger1", L"variiert");
    Zelle(r, L"EB_Heiz", 1, v->m_dHzWert[0] + v->m_dLuWert[0], an);
    Zelle(r, L"EB_WW", 1, v->m_dTwWert[0], an);
    // The surcharge is multiplied by the cooled area because Zelle divides by the whole area
    // again: 5 on 60 m² is 300, which on 150 m² gives 2.0.
    Zelle(r, L"EB_K", 1, v->GetKuehlZuschlagEndenergie() * v->GetKuehlflaeche(), an);
    Zelle(r, L"EB_HG", 1, v->m_dHilfsenergie, an);
    // Taken from the variant's totals, not added up from the four cells above.
    SchreibeZahl(r, L"EB_Ges1", (v->m_dQE + v->m_dHilfsenergie) / an, L"%.1f");
    return;
  }
  for (INT_PTR i = 0; i < traeger.GetSize(); ++i) {
    const int n = static_cast<int>(i) + 1;
    CBrennstoff* b = v->GetEnergietraeger(traeger[i]);
    if (b == nullptr) continue;  // its number stays unused
    r->AddValue(Name(L"E_Traeger", n), b->Name);
    double heiz = 0.0, ww = 0.0, kuehl = 0.0, hilf = 0.0;
    // The whole list is walked once per carrier, and entries of the same carrier and use add up.
    for (POSITION pos = v->m_Endenergie.GetHeadPosition(); pos != nullptr;) {
      const sEndenergie* e = v->m_Endenergie.GetNext(pos);
      if (e == nullptr || e->Traeger != traeger[i]) continue;
      switch (static_cast<int>(e->Verwendung)) {
        // Uses 1 and 2 share the heating cell. A use outside 1 to 5 is ignored, and is then
        // missing from the column's total as well.
        case 1:
        case 2: heiz += e->Kwh / an; break;
        case 3: ww += e->Kwh / an; break;
        case 4: kuehl += e->Kwh / an; break;
        case 5: hilf += e->Kwh / an; break;
        default: break;
      }
    }
    // Works like Zelle but takes values already divided by the area; using Zelle here would divide
    // twice.
    auto zelle = [&](const wchar_t* stamm, double wert) {
      if (wert > 0.0) {
        SchreibeZahl(r, Name(stamm, n), wert, L"%.1f");
      } else {
        r->AddValue(Name(stamm, n), CString());
      }
    };
    zelle(L"EB_Heiz", heiz);
    zelle(L"EB_WW", ww);
    zelle(L"EB_K", kuehl);
    zelle(L"EB_HG", hilf);
    SchreibeZahl(r, Name(L"EB_Ges", n), heiz + ww + kuehl + hilf, L"%.1f");
  }
}

}  // namespace

// The header, key values and alternatives are written in any case. What follows the status check
// is written only after a successful calculation.
void FillBedarf(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  if (r == nullptr || v == nullptr) return;
  const float an = static_cast<float>(v->GetAN(false));
  SchreibeKopfBedarf(r, v, prj);
  Kennwerte(r, v, prj, an);
  const bool ok = Berechnet(*v);
  if (ok) {
    SchreibeZahl(r, L"VAR_ENDENERGIE", GetBedarfSkalaWerte(*v, an).wert1, L"%.1f");
  } else {
    r->AddValue(L"VAR_ENDENERGIE", L"-");
  }
  r->AddValue(L"VAR_PARAGRAPH9", CString());
  r->AddValue(L"VAR_PARAGRAPH3", CString());
  Alternativen(r, v->m_Druckdaten);
  // From here on fields are not even blanked when the calculation failed; they are absent from the
  // record.
  if (!ok) return;

  if (MitVerschaerfung(*v)) {
    const double t = GetVerschaerfungsanteil(v->m_Regenerativ) * 100.0;
    // The share decides which field gets the cross: 0.15 becomes 15 and selects the _N field, 0.10
    // becomes 10 and selects the other. The small tolerance absorbs rounding from the
    // multiplication. The cross itself is set only if both tightened checks passed.
    SchreibeKreuz(r, std::fabs(t - 15.0) <= 1e-10 ? L"VAR_15PROZENT_N" : L"VAR_15PROZENT", BeidePruefungen(*v));
    r->AddValue(L"VAR_ISTPROZ", Format(L"%.1f", t));
    r->AddValue(L"VAR_ADDQP", Format(L"%.2f", v->m_dqpMaxAngewandt));
    r->AddValue(L"VAR_ADDHT", Format(L"%.2f", v->m_dHTMax));
  } else {
    // Without tightening all five fields are blanked, including both variants of the 15 percent
    // cross.
    for (const wchar_t* name : {L"VAR_15PROZENT_N", L"VAR_15PROZENT", L"VAR_ISTPROZ", L"VAR_ADDQP", L"VAR_ADDHT"}) {
      r->AddValue(name, CString());
    }
  }
  CArray<sRegenerativEintrag, const sRegenerativEintrag&> eintraege;
  v->GetRegenerativEintraege(eintraege, false);
  for (INT_PTR i = 0; i < eintraege.GetSize(); ++i) {
    // Field numbers start at 1, list positions at 0.
    const int n = static_cast<int>(i) + 1;
    r->AddValue(Name(L"VAR_ART", n), eintraege[i].Art);
    SchreibeZahl(r, Name(L"VAR_ANT", n), eintraege[i].Wert1, L"%.1f");
  }
}

// Unlike FillBedarf this has no early exit: a failed calculation only drops the carrier table, and
// the alternatives still follow at the end.
void FillBedarfAlt(CDataTree* r, CKalmVariante* v, CProjekt* prj) {
  if (r == nullptr || v == nullptr) return;
  const float an = static_cast<float>(v->GetAN(false));
  SchreibeKopfBedarfAlt(r, v, prj);
  Kennwerte(r, v, prj, an);
  r->AddValue(L"VAR_18599", CString());
  r->AddValue(L"VAR_PARAGRAPH9", CString());

  if (MitVerschaerfung(*v)) {
    const double t = GetVerschaerfungsanteil(v->m_Regenerativ) * 100.0;
    SchreibeKreuz(r, L"VAR_15PROZENT", BeidePruefungen(*v));
    // The dash depends on the q_p limit, not on the share: without a limit above 0 the percentage
    // is not shown either.
    r->AddValue(L"VAR_ISTPROZ", v->m_dqpMax > 0.0 ? Format(L"%.1f", t) : CString(L"-"));
    r->AddValue(L"VAR_ADDQP", v->m_dqpMaxAngewandt > 0.0 ? Format(L"%.2f", v->m_dqpMaxAngewandt) : CString(L"-"));
    r->AddValue(L"VAR_ADDHT", v->m_dHTMax > 0.0 ? Format(L"%.2f", v->m_dHTMax) : CString(L"-"));
  } else {
    for (const wchar_t* name : {L"VAR_15PROZENT", L"VAR_ISTPROZ", L"VAR_ADDQP", L"VAR_ADDHT"}) r->AddValue(name, CString());
  }
  // The area check protects the divisions in the table, which have no guard of their own.
  if (an > 0.0f && Berechnet(*v)) Endenergietabelle(r, v, an);
  Alternativen(r, v->m_Druckdaten);
}
