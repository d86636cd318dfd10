// The modernisation pages: the newer editions' table of recommendations, and the 2009
// comparison of the building with up to four alternatives and its additional page.
#include <algorithm>

#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/bauteil_anlagenteil.h"
#include "model/tipp.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "print/verbrauch_werte.h"
#include "trav/datatree.h"

using namespace kalm::druck;

namespace {

// Fills the modernisation pages from the variant, the project and the project item, which supplies
// the lists. FillModernisierung prints recommendations, while the two Alt fillers print the names,
// texts and figures of alternatives: the first one's text and the figures of up to four on the
// main page, the texts of the second to fourth on the additional page. Entries with the same index
// in the separate lists belong together, and Eintrag bridges lists of unequal length. Without a
// project item the lists stay empty and the remaining fields are still written. The fillers
// dereference the variant without a test, so it must not be null.
constexpr int kBedarfsausweis = 0;
// Rows of the newer page, alternatives of the 2009 pages.
constexpr int kTippsSeite = 10;
constexpr int kAlternativenAlt = 4;
constexpr int kLarger = 0;  // recommendation kind: in connection with a larger modernisation

void SchreibeGebaeudetyp(CDataTree* r, const CKalmVariante& v) {
  CString typ;
  v.GetGebaeudetypText(typ);
  r->AddValue(L"VAR_GEBAUDETYP", typ);
}

// "%g" above 0, else "-".
void SchreibePositiv(CDataTree* r, const CString& name, double wert) {
  // Written as a negated comparison so that NaN also ends as "-".
  if (!(wert > 0.0)) {
    r->AddValue(name, L"-");
    return;
  }
  SchreibeZahl(r, name, wert, L"%g");
}

// "%.1f", empty when the test says there is no value.
void SchreibeWertOderLeer(CDataTree* r, const CString& name, double wert, bool leer) {
  if (leer) {
    r->AddValue(name, L"");
    return;
  }
  SchreibeZahl(r, name, wert, L"%.1f");
}

// The saving in whole percent of the own figure, empty without either figure.
void SchreibeProzent(CDataTree* r, const CString& name, double eigen, double wert) {
  // Own 120 against 90 gives 25; against 150 it gives -25, so an increase appears as a negative
  // saving. The -1 that stands for a missing figure fails the test and leaves the field empty.
  if (!(eigen > 0.0) || !(wert > 0.0)) {
    r->AddValue(name, L"");
    return;
  }
  SchreibeZahl(r, name, (eigen - wert) / eigen * 100.0, L"%.0f");
}

// Returns the fallback for an index past the end. Just the upper bound is tested, so the index
// must not be negative.
template <typename T>
T Eintrag(const CArray<T, T>& liste, int i, T sonst) {
  return i < liste.GetSize() ? liste[i] : sonst;
}

CString Eintrag(const CStringArray& liste, int i) { return i < liste.GetSize() ? liste[i] : CString(); }

}  // namespace

void FillModernisierung(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  SchreibeDaten(record, variante);
  SchreibeAdresseEinfach(record, projekt);
  SchreibeGebaeudetyp(record, *variante);
  record->AddValue(L"VAR_ERL", variante->m_Druckdaten.Erlaeuterungen);
  CArray<sTipp, const sTipp&> tipps;
  if (CKalmProjektItem* item = GetProjektItem()) item->GetTippListe(tipps);
  // Recommendations after the tenth are not printed, as the page has no rows for them.
  const int n = std::min(static_cast<int>(tipps.GetSize()), kTippsSeite);
  for (int k = 1; k <= n; ++k) {
    const sTipp& t = tipps[k - 1];
    // Joins field stem and row number, so row 3 writes VAR_NR3, VAR_ANL3 and so on.
    const auto name = [k](const wchar_t* stamm) { return CString(stamm) + Nummeriert(L"%d", k); };
    record->AddValue(name(L"VAR_NR"), Nummeriert(L"%d", k));
    record->AddValue(name(L"VAR_ANL"), GetBauteilAnlagenteilName(t));
    record->AddValue(name(L"VAR_BES"), t.Beschreibung);
    // One of the two columns is crossed per row; a kind other than kLarger goes into the second.
    SchreibeKreuz(record, name(L"VAR_GRM"), t.Art == kLarger);
    SchreibeKreuz(record, name(L"VAR_EIM"), t.Art != kLarger);
    SchreibePositiv(record, name(L"VAR_AM"), t.Amortisation);
    SchreibePositiv(record, name(L"VAR_KOS"), t.KostenProKWh);
  }
  // The stored choices in Int2 and Int1 count only when at least one recommendation is printed;
  // with an empty list the saving is crossed as No and the second sheet is not announced.
  const bool einsparung = n >= 1 && variante->m_Druckdaten.Int2 != 0;
  SchreibeKreuz(record, L"VAR_EINSPARJA", einsparung);
  SchreibeKreuz(record, L"VAR_EINSPARNEIN", !einsparung);
  SchreibeKreuz(record, L"VAR_BLATT2", n >= 1 && variante->m_Druckdaten.Int1 != 0);
  SchreibeAusstellerNummeriert(record, projekt);
}

void FillModernisierungAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  SchreibeAdresseEinfach(record, projekt);
  SchreibeGebaeudetyp(record, *variante);
  CStringArray namen;
  CStringArray texte;
  CArray<double, double> primaer;
  CArray<double, double> ende;
  CArray<double, double> co2;
  if (CKalmProjektItem* item = GetProjektItem()) {
    item->GetVariantenNamen(namen);
    item->GetTippTexte(texte);
    item->GetVariantenPrimaerenergieangabe(primaer);
    item->GetVariantenEndenergie(ende);
    item->GetVariantenCO2(co2);
  }
  // The number of alternatives follows the primary-energy list alone; the other lists may be
  // shorter and are read through Eintrag.
  int n = std::min(static_cast<int>(primaer.GetSize()), kAlternativenAlt);
  // These fields use n before a missing area can set it to 0 below, so the first alternative's
  // name and text and the second-sheet cross stay even when no figures can be compared.
  record->AddValue(L"VAR_VAR1", n > 0 ? Eintrag(namen, 0) : CString());
  record->AddValue(L"VAR_TIPP1", n > 0 ? Eintrag(texte, 0) : CString());
  SchreibeKreuz(record, L"VAR_BLATT2", n > 1);

  const bool bedarf = variante->enAusweisArt == kBedarfsausweis;
  const double eigenCO2 = variante->m_dCO2;
  double qp = 0.0;
  double qe = 0.0;
  if (bedarf) {
    // The annual figures are divided by the area to match the alternatives' specific ones: 18000
    // over 150 gives 120. Final energy includes the auxiliary energy. Without an area both stay 0
    // and n becomes 0, so the loop below writes no alternative.
    const double an = variante->GetAN(false);
    if (an > 0.0) {
      qp = variante->m_dQP / an;
      qe = (variante->m_dQE + variante->m_dHilfsenergie) / an;
    } else {
      n = 0;
    }
    SchreibeZahl(record, L"VAR_QP0", qp, L"%.1f");
    SchreibeZahl(record, L"VAR_QE0", qe, L"%.1f");
    SchreibeZahl(record, L"VAR_CO0", eigenCO2, L"%.1f");
  } else {
    // Negative parts are raised to 0 one by one, so that one of them cannot reduce the other. In
    // this branch qp keeps its 0 and no primary energy is written.
    qe = std::max(variante->m_Verbrauch.GetEndenergieWaerme(), 0.0) +
         std::max(variante->m_Verbrauch.GetEndenergieStrom(), 0.0);
    SchreibeZahl(record, L"VAR_QE0", qe, L"%.1f");
  }

  bool gespart = false;
  bool mitEndenergie = false;
  for (int i = 1; i <= n; ++i) {
    // -1 marks a figure the list does not have. For P and C a 0 is still a value and is printed,
    // whereas E is left empty at 0 as well.
    const double P = Eintrag(primaer, i - 1, -1.0);
    const double E = Eintrag(ende, i - 1, -1.0);
    const double C = Eintrag(co2, i - 1, -1.0);
    const auto name = [i](const wchar_t* muster) { return Nummeriert(muster, i); };
    if (bedarf) {
      SchreibeWertOderLeer(record, name(L"VAR_QP%d"), P, P < 0.0);
      SchreibeProzent(record, name(L"VAR_QP%dPROZ"), qp, P);
    }
    SchreibeWertOderLeer(record, name(L"VAR_QE%d"), E, !(E > 0.0));
    SchreibeProzent(record, name(L"VAR_QE%dPROZ"), qe, E);
    if (bedarf) {
      SchreibeWertOderLeer(record, name(L"VAR_CO%d"), C, C < 0.0);
      SchreibeProzent(record, name(L"VAR_CO%dPROZ"), eigenCO2, C);
    }
    // One better figure in one alternative is enough, even if its other figures are worse: own qe
    // 100 against E 80 sets it. With a consumption certificate the first term cannot hold, because
    // qp is 0.
    gespart = gespart || (P > 0.0 && qp - P > 0.0) || (E > 0.0 && qe - E > 0.0) || (C > 0.0 && eigenCO2 - C > 0.0);
    mitEndenergie = mitEndenergie || E > 0.0;
  }
  // Written empty first; the comparison's result follows where there is one to show.
  SchreibeKreuz(record, L"VAR_EINSPARJA", false);
  SchreibeKreuz(record, L"VAR_EINSPARNEIN", false);
  // A consumption certificate without any alternative's final energy has nothing to compare, so
  // both crosses stay empty.
  if (bedarf || mitEndenergie) {
    SchreibeKreuz(record, L"VAR_EINSPARJA", gespart);
    SchreibeKreuz(record, L"VAR_EINSPARNEIN", !gespart);
  }
  SchreibeAusstellerNummeriert(record, projekt);
}

void FillModernisierungZusatzAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt) {
  SchreibeAdresseEinfach(record, projekt);
  SchreibeGebaeudetyp(record, *variante);
  CStringArray namen;
  CStringArray texte;
  if (CKalmProjektItem* item = GetProjektItem()) {
    item->GetVariantenNamen(namen);
    item->GetTippTexte(texte);
  }
  const int m = static_cast<int>(texte.GetSize());
  // Starts at 2 because the main page carries the first alternative. The number of texts bounds
  // the loop, so texte is indexed directly, while the names may run out earlier and go through
  // Eintrag.
  for (int i = 2; i <= kAlternativenAlt && i <= m; ++i) {
    record->AddValue(Nummeriert(L"VAR_VAR%d", i), Eintrag(namen, i - 1));
    record->AddValue(Nummeriert(L"VAR_TIPP%d", i), texte[i - 1]);
  }
}
