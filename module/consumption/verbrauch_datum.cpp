// The consumption page's period rules: month bounds, the 12-month period from one bound,
// the clipboard's date form, the record order and the climate-factor reset.
#include <cwctype>

#include "consumption/verbrauch.h"
#include "frame/variante.h"

namespace {

// Moves dates to month bounds, derives the other end of a 12-month period, parses typed dates and
// orders the records. Dates are built through Tag, which reports an impossible day by the invalid
// status, and callers check that status here. The two year functions work on a copy and assign it
// at the end, so a failed call leaves the caller's date as it was.
bool Gueltig(const COleDateTime& datum) { return datum.GetStatus() == COleDateTime::valid; }

COleDateTime Tag(int jahr, int monat, int tag) {
  COleDateTime d;
  d.SetStatus(COleDateTime::invalid);
  // This also catches the -1 that Ziffern gives for a bad field and the zeros ParseDatum passes to
  // get an invalid date.
  if (jahr < 100 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > 31) return d;
  d.SetDate(jahr, monat, tag);
  // SetDate refuses the 31st of a 30-day month and 29 February of a common year.
  if (Gueltig(d) && (d.GetDay() != tag || d.GetMonth() != monat)) d.SetStatus(COleDateTime::invalid);
  return d;
}

// A field of digits only; -1 for anything else.
int Ziffern(const CString& feld) {
  // Four digits are enough for a year and keep the sum far from an int overflow.
  if (feld.IsEmpty() || feld.GetLength() > 4) return -1;
  int wert = 0;
  for (int i = 0; i < feld.GetLength(); ++i) {
    if (!std::iswdigit(static_cast<wint_t>(feld[i]))) return -1;
    wert = wert * 10 + (feld[i] - L'0');
  }
  return wert;
}

}  // namespace

bool CKalmVerbrauch::SetMonatsanfang(COleDateTime& datum) {
  if (!Gueltig(datum)) return false;
  datum = Tag(datum.GetYear(), datum.GetMonth(), 1);
  return Gueltig(datum);
}

bool CKalmVerbrauch::SetMonatsende(COleDateTime& datum) {
  if (!Gueltig(datum)) return false;
  // For February 2023 the days 31, 30 and 29 are refused and 28 is taken.
  for (int tag = 31; tag >= 21; --tag) {
    const COleDateTime ende = Tag(datum.GetYear(), datum.GetMonth(), tag);
    if (Gueltig(ende)) {
      datum = ende;
      return true;
    }
  }
  return false;
}

bool CKalmVerbrauch::GetJahresende(const COleDateTime& beginn, COleDateTime& ende) {
  if (!Gueltig(ende) || !Gueltig(beginn)) return false;
  const bool ersteHaelfte = beginn.GetDay() <= 15;
  // From 1.1.2023, 350 days lead to 17.12.2023 and so to 31.12.2023. From 20.1.2023, 381 days lead
  // to 5.2.2024 and so to 1.2.2024.
  COleDateTime e = beginn + COleDateTimeSpan(ersteHaelfte ? 350.0 : 381.0);
  if (!(ersteHaelfte ? SetMonatsende(e) : SetMonatsanfang(e))) return false;
  ende = e;
  return true;
}

bool CKalmVerbrauch::GetJahresanfang(const COleDateTime& ende, COleDateTime& beginn) {
  if (!Gueltig(beginn) || !Gueltig(ende)) return false;
  // From 31.12.2023, 350 days back is 15.1.2023, which becomes 1.1.2023. From 10.1.2024, 381 days
  // back is 25.12.2022, which becomes 1.12.2022.
  COleDateTime b = ende - COleDateTimeSpan(ende.GetDay() > 15 ? 350.0 : 381.0);
  if (!SetMonatsanfang(b)) return false;
  beginn = b;
  return true;
}

COleDateTime ParseDatum(const CString& text) {
  const int erster = text.Find(L'.');
  const int zweiter = erster < 0 ? -1 : text.Find(L'.', erster + 1);
  if (zweiter < 0 || text.Find(L'.', zweiter + 1) >= 0) return Tag(0, 0, 0);
  const int tag = Ziffern(text.Left(erster));
  const int monat = Ziffern(text.Mid(erster + 1, zweiter - erster - 1));
  const int jahr = Ziffern(text.Mid(zweiter + 1));
  return Tag(jahr, monat, tag);
}

bool SortVerbrauchsdaten(CVerbrauchsdatenListe& liste, bool bNurTest) {
  auto schluessel = [](const CVerbrauchsdaten* d) {
    // Kind 1 starting on 1.1.2023 (OLE day 44927) gets the key 2,044,927, so for such dates the
    // kind outweighs the start.
    return (d->Art + 1) * 1000000.0 + static_cast<DATE>(d->Beginn);
  };
  bool bewegt = false;
  for (INT_PTR n = liste.GetSize(); n > 1; --n) {
    bool getauscht = false;
    for (INT_PTR i = 0; i + 1 < n; ++i) {
      // Equal keys are not swapped, so such records keep their order and the passes come to an
      // end.
      if (schluessel(liste[i]) <= schluessel(liste[i + 1])) continue;
      if (bNurTest) return true;
      CVerbrauchsdaten* d = liste[i];
      liste[i] = liste[i + 1];
      liste[i + 1] = d;
      getauscht = bewegt = true;
    }
    if (!getauscht) break;
  }
  return bewegt;
}

void ResetKlimafaktoren(CKalmVariante& variante) {
  for (CVerbrauchsdatenListe* liste : {&variante.m_VerbrauchWohnen, &variante.m_VerbrauchNichtwohnen}) {
    for (INT_PTR i = 0; i < liste->GetSize(); ++i) {
      if (!(*liste)[i]->IsStrom()) (*liste)[i]->Klimafaktor = -1.0;
    }
  }
}
