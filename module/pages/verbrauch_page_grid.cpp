// CKalmVerbrauchPage: the consumption grid: columns, cell texts with their choice lists,
// the edit rules with their messages, rows appended continuing the last period, deleted,
// copied and pasted, and the input aids of the period and fuel cells.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "QHTBase.h"
#include "consumption/verbrauch.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "pages/brennstoff_dlg.h"
#include "pages/verbrauch_dialoge.h"
#include "pages/verbrauch_page.h"

namespace {

// The index into this table is the value stored in Art. The same strings fill the choice list and
// are compared with the edited cell text, so a changed text has to serve both. Residential
// buildings use only the first three entries, which is why those must stay in front.
constexpr const wchar_t* kArten[7] = {L"Heizung/WW",   L"Heizung",         L"Warmwasser",          L"Elektro",
                                      L"K\u00e4lteenergie", L"L\u00fcftungsenergie", L"Beleuchtungssenergie"};

// One grid column. The position of an entry in kSpalten is the column number that the switches of
// the handlers below work with, so inserting or moving one means renumbering every switch.
struct Spalte {
  int typ;
  const char* titel;
  const wchar_t* format;
  int breite;
  DWORD stil;
};
// The three columns with QGS_INPUTAID, 1 to 3, are the ones OnCellInputAid has a branch for.
// Columns 11 and 12 are results and column 13 the row's status, all read-only.
constexpr Spalte kSpalten[14] = {
    {QGT_TEXT, "Z\u00e4hler-\nschnittstelle", nullptr, 14, 0},
    {QGT_DATE, "Anfangs-\nDatum", nullptr, 10, QGS_INPUTAID},
    {QGT_DATE, "End-\nDatum", nullptr, 10, QGS_INPUTAID},
    {QGT_TEXT, "Brennstofftyp/\nHeizwert", nullptr, 22, QGS_INPUTAID},
    {QGT_TEXT, "Prim\u00e4renergie-/\nfaktor", nullptr, 14, 0},
    {QGT_TEXT, "Fp", nullptr, 5, 0},
    {QGT_NUMBER, "Brennstoff-\nmenge", L"%.0f", 8, 0},
    {QGT_NUMBER, "Energieverbrauch\nkWh", L"%.0f", 10, 0},
    {QGT_TEXT, "WW-\nAnteil %", nullptr, 5, 0},
    {QGT_NUMBER, "Leer-\nstand %", L"%.0f", 5, 0},
    {QGT_NUMBER, "Klima-\nfaktor", L"%.2f", 5, 0},
    {QGT_NUMBER, "Ev,12mth\nkWh/a", L"%.0f", 8, QGS_READONLY},
    {QGT_NUMBER, "ev,12mth\nkWh/(m\u00b2a)", L"%.0f", 8, QGS_READONLY},
    {QGT_STATUSIMAGE, "!", nullptr, 2, QGS_READONLY},
};

NMQUOGRID* Record(NMHDR* p) { return reinterpret_cast<NMQUOGRID*>(p); }

// The copy lives on the C heap, independent of the CString it came from. Nothing in this code
// frees it: it leaves with the cell value.
wchar_t* Dup(const CString& text) { return _wcsdup(text.GetString()); }

// Shares are also computed as percent times 0.01, which need not match a literal such as 0.18 bit
// for bit, hence the tolerance.
bool Gleich(double a, double b) { return std::fabs(a - b) <= 1e-10; }

// Default hot-water share as a fraction: 0.18 is shown as 18 %, 0.05 as 5 %.
double AnteilVorgabe(bool wohnen) { return wohnen ? 0.18 : 0.05; }

// Null while there is no project item, so callers test the result. Otherwise it points into the
// project item itself and must not outlive it.
CBrennstoffkostenListe* Tabelle() {
  CKalmProjektItem* projekt = GetProjektItem();
  return projekt != nullptr ? &projekt->m_Brennstoffkosten : nullptr;
}

// Prices are left out on purpose of the comparison's use: a fuel that differs only in price counts
// as the same, and an entered Fp survives choosing it.
bool GleicherBrennstoff(const Brennstoffkosten& a, const Brennstoffkosten& b) {
  return a.Heizwert == b.Heizwert && a.Index == b.Index && a.Name == b.Name && a.Einheit == b.Einheit;
}

// Copies field by field, so a new member of Brennstoffkosten has to be added here to reach the
// rows. Fp belongs to the row, not to the fuel, and is not touched.
void Kopiere(const Brennstoffkosten& von, Brennstoffkosten& nach) {
  nach.Name = von.Name;
  nach.Einheit = von.Einheit;
  nach.Index = von.Index;
  nach.Heizwert = von.Heizwert;
  nach.Preis = von.Preis;
  nach.PreisKWh = von.PreisKWh;
  nach.PreisEinheit = von.PreisEinheit;
}

// The clipboard's free texts: ":" and "\" escaped with "\".
CString Escape(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    // The backslash needs escaping as well: a name ending in one would otherwise swallow the
    // separator after it. "a:b\" becomes "a\:b\\", which Felder turns back into the same text.
    if (text[i] == L':' || text[i] == L'\\') out += L'\\';
    out += text[i];
  }
  return out;
}

// The fields of a row, split at unescaped ":"; each field is followed by one.
std::vector<CString> Felder(const CString& zeile) {
  std::vector<CString> felder;
  CString feld;
  for (int i = 0; i < zeile.GetLength(); ++i) {
    const wchar_t c = zeile[i];
    // A backslash as the very last character has nothing to escape and is kept as ordinary text.
    if (c == L'\\' && i + 1 < zeile.GetLength()) {
      feld += zeile[++i];
    } else if (c == L':') {
      felder.push_back(feld);
      feld.Empty();
    } else {
      feld += c;
    }
  }
  // A last field without its closing ":" still counts if it has text. "a:b:" and "a:b" both give
  // two fields, and "a::" gives "a" and an empty one.
  if (!feld.IsEmpty()) felder.push_back(feld);
  return felder;
}

// The whole trimmed field has to be one finite number: empty text, "12x", "inf" and "nan" all
// fail. The target may already be overwritten when false is returned, so callers must not use it
// then.
bool Zahl(const CString& feld, double& wert) {
  CString t = feld;
  t.Trim();
  if (t.IsEmpty()) return false;
  wchar_t* ende = nullptr;
  wert = std::wcstod(t.GetString(), &ende);
  return ende != nullptr && *ende == 0 && std::isfinite(wert);
}

// Accepts "3" and "3.0" but not "3.5". The limit of a million keeps the cast to int in range, and
// the target is changed only on success.
bool Ganz(const CString& feld, int& wert) {
  double d = 0.0;
  if (!Zahl(feld, d) || d != std::floor(d) || std::fabs(d) > 1e6) return false;
  wert = static_cast<int>(d);
  return true;
}

}  // namespace

// Can run again, for instance after the edition changed: the old columns are released before the
// new ones are added.
void CKalmVerbrauchPage::SetupGrid() {
  if (m_Grid.GetSafeHwnd() == nullptr) return;
  m_Grid.UseClipboardFormat(L"QHT_KalmVerbrauchPageWG");
  m_Grid.ReleaseColumns();
  // True only for a variant that is neither of the 2014 nor of the GEG edition; without a variant
  // it is false. It changes the style bits of columns 4 and 5 alone. Both columns are added in
  // either case, so the column numbers stay valid for the handlers.
  const bool alt = m_pVariante != nullptr && !m_pVariante->IsEdition2014() && !m_pVariante->IsEditionGEG();
  for (int i = 0; i < 14; ++i) {
    DWORD stil = kSpalten[i].stil;
    if (i == 4) stil |= alt ? 1024u : 0x8000000u;
    if (i == 5 && alt) stil |= 1024u;
    m_Grid.AddColumn(kSpalten[i].typ, KalmText(kSpalten[i].titel), kSpalten[i].format, kSpalten[i].breite, stil);
  }
  m_Grid.EnableRowNumber(2);
  m_Grid.enableCopyOptionsButton();
  m_Grid.SetContextMenu(0, 0, 0);
  m_Grid.ColumnSettings(L"V5KalmVerbrauch2", 1);
  m_Grid.SetImageList(13, -1, &m_Status, 2);
  m_Grid.SetRowHigh(-1, 2);
  m_Grid.UpdateValues(-1, -1);
}

// Answers the grid's request for one cell. A text cell with choices carries the current text first
// and then each choice after a "|". The accept flag is set only when a value was supplied, so an
// unknown row or column leaves the request unanswered.
void CKalmVerbrauchPage::OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CVerbrauchsdaten* d = DatenAt(r->row);
  if (d == nullptr || r->pValue == nullptr) return;
  QUOGRIDVALUE& w = *r->pValue;
  const bool wohnen = IsWohnen();
  const bool strom = d->IsStrom();
  const bool station = HatStation();
  CString text;
  switch (r->col) {
    case 0: {
      // Residential with electricity leaves the current text empty, so the string starts with "|".
      // Residential with Art 1 gives "Heizung|Heizung/WW|Heizung|Warmwasser".
      if (d->Art >= 0 && d->Art < 7 && !(wohnen && strom)) text = kArten[d->Art];
      for (int i = 0; i < (wohnen ? 3 : 7); ++i) text += CString(L"|") + kArten[i];
      w.pszText = Dup(text);
      // Reading column 0 also decides which other cells of the row can be edited. After a change
      // of Art, fuel or station this cell must therefore be read again before the locks are right.
      m_Grid.EnableEdit(3, r->row, !strom);
      m_Grid.EnableEdit(4, r->row, !strom);
      m_Grid.EnableEdit(6, r->row, !strom);
      // The hot-water share can be entered only for Art 0, the combined heating and hot water.
      m_Grid.EnableEdit(8, r->row, d->Art == 0);
      m_Grid.EnableEdit(10, r->row, !station);
      break;
    }
    case 1: {
      COleDateTime b = d->Beginn;
      // Years before 1980 are shown as 1979 with day and month kept; b is a copy, so the stored
      // date does not change. The status is tested again afterwards because 29 February does not
      // exist in 1979, and then no date is supplied.
      if (b.GetStatus() == COleDateTime::valid && b.GetYear() < 1980) b = COleDateTime(1979, b.GetMonth(), b.GetDay(), 0, 0, 0);
      if (b.GetStatus() == COleDateTime::valid) w.date = static_cast<DATE>(b);
      break;
    }
    case 2: {
      COleDateTime e = d->Ende;
      // The end's floor lies one year above the start's, so two old dates still appear in the
      // right order.
      if (e.GetStatus() == COleDateTime::valid && e.GetYear() < 1981) e = COleDateTime(1980, e.GetMonth(), e.GetDay(), 0, 0, 0);
      if (e.GetStatus() == COleDateTime::valid) w.date = static_cast<DATE>(e);
      break;
    }
    case 3:
      // Electricity shows just its name and offers no choices, in line with the locked cell.
      if (strom) {
        w.pszText = Dup(d->Brennstoff.Name);
        break;
      }
      if (d->Brennstoff.IsComplete()) text = d->Brennstoff.FormatBrennstoff();
      if (CBrennstoffkostenListe* t = Tabelle()) {
        for (INT_PTR i = 0; i < t->GetSize(); ++i)
          if ((*t)[i]->IsComplete()) text += L"|" + (*t)[i]->FormatBrennstoff();
      }
      w.pszText = Dup(text);
      break;
    case 4:
      text = GetBrennstoffName(d->Brennstoff.Index);
      if (!strom) text += GetBrennstoffNamenListe();
      w.pszText = Dup(text);
      break;
    case 5:
      text.Format(L"%g|-", d->GetPrimaerenergiefaktor());
      w.pszText = Dup(text);
      // A negative Fp means that none was entered. The "-" in the choice list is the way back to
      // that state.
      if (d->Fp >= 0.0)
        m_Grid.SetColAttr(5, r->row, QGA_ENTERED);
      else
        m_Grid.ResColAttr(5, r->row, QGA_ENTERED);
      break;
    case 6: w.dValue = strom ? 0.0 : d->Menge; break;
    case 7: w.dValue = d->Energie; break;
    case 8: {
      // The stored fraction becomes whole percent: 0.18 in a residential building gives "18|18".
      text.Format(L"%.0f", d->AnteilWarmwasser * 100.0);
      text += wohnen ? L"|18" : L"|50|5";
      w.pszText = Dup(text);
      // Only a share that differs from the defaults is marked as entered. For non-residential
      // buildings both offered values, 5 and 50 %, count as defaults.
      const bool vorgabe = wohnen ? Gleich(d->AnteilWarmwasser, 0.18)
                                  : Gleich(d->AnteilWarmwasser, 0.05) || Gleich(d->AnteilWarmwasser, 0.5);
      if (vorgabe)
        m_Grid.ResColAttr(8, r->row, QGA_ENTERED);
      else
        m_Grid.SetColAttr(8, r->row, QGA_ENTERED);
      break;
    }
    // The row stores occupancy, the cell shows vacancy: 0.95 appears as 5.
    case 9: w.dValue = (1.0 - d->Belegung) * 100.0; break;
    case 10:
      w.dValue = d->GetKlimafaktor();
      // Without a station the factor can only come from the user, so it is marked as entered; with
      // one, the cell is locked.
      if (!station)
        m_Grid.SetColAttr(10, r->row, QGA_ENTERED);
      else
        m_Grid.ResColAttr(10, r->row, QGA_ENTERED);
      break;
    case 11: w.dValue = d->Wert * d->Bezugsflaeche; break;
    case 12: w.dValue = d->Wert; break;
    case 13: w.nValue = d->Fehler ? 0 : 1; break;
    default: return;
  }
  r->accept = 1;
}

// Checks one edited cell and writes it into the row. A refused value returns before anything is
// stored and leaves the accept flag unset. An accepted one is passed on by ApplyPageChanges, after
// which the page is loaded again, so the data must be complete before that call.
void CKalmVerbrauchPage::OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CVerbrauchsdaten* d = DatenAt(r->row);
  if (d == nullptr || r->pValue == nullptr) return;
  const QUOGRIDVALUE& w = *r->pValue;
  const bool wohnen = IsWohnen();
  const CString text = w.pszText != nullptr ? CString(w.pszText) : CString();
  auto meldung = [](const char* t) { AfxMessageBox(KalmText(t), MB_OK | MB_ICONEXCLAMATION); };
  switch (r->col) {
    case 0:
      for (int i = 0; i < (wohnen ? 3 : 7); ++i) {
        if (text != kArten[i]) continue;
        // On the change to Art 0 the share starts from the default, since its cell was locked
        // until then. Choosing Art 0 again keeps a share already entered.
        if (i == 0 && d->Art != 0) d->AnteilWarmwasser = AnteilVorgabe(wohnen);
        d->Art = i;
      }
      break;
    case 1:
    case 2: {
      if (std::isnan(w.date)) return;
      COleDateTime datum(w.date);
      // Drops the time of day, so that the period is made of whole days.
      datum = COleDateTime(datum.GetYear(), datum.GetMonth(), datum.GetDay(), 0, 0, 0);
      if (datum.GetStatus() != COleDateTime::valid) return;
      // Editing either end recomputes the other, so the typed date always replaces the whole
      // period. Both members are assigned only after both calls succeeded; a failure leaves the
      // old period intact.
      if (r->col == 1) {
        if (!CKalmVerbrauch::SetMonatsanfang(datum)) return;
        COleDateTime ende = datum;
        if (!CKalmVerbrauch::GetJahresende(datum, ende)) return;
        d->Beginn = datum;
        d->Ende = ende;
      } else {
        if (!CKalmVerbrauch::SetMonatsende(datum)) return;
        COleDateTime beginn = datum;
        if (!CKalmVerbrauch::GetJahresanfang(datum, beginn)) return;
        d->Ende = datum;
        d->Beginn = beginn;
      }
      // A factor held for the old period no longer fits the new one, so with a station it is reset
      // to "not entered".
      if (HatStation()) d->Klimafaktor = -1.0;
      break;
    }
    case 3:
      if (CBrennstoffkostenListe* t = Tabelle()) {
        for (INT_PTR i = 0; i < t->GetSize(); ++i) {
          const Brennstoffkosten& b = *(*t)[i];
          if (!b.IsComplete() || b.FormatBrennstoff() != text) continue;
          // The comparison has to come before the copy, after which both fuels would be equal and
          // an entered Fp would wrongly survive. If two table entries format alike, the first one
          // is taken.
          if (!GleicherBrennstoff(b, d->Brennstoff)) d->Fp = -1.0;
          Kopiere(b, d->Brennstoff);
          break;
        }
      }
      break;
    case 4: {
      const int index = GetBrennstoffIndex(text);
      // An entered factor belongs to the old choice and is dropped when the index changes; picking
      // the same name again keeps it.
      if (index != d->Brennstoff.Index) d->Fp = -1.0;
      d->Brennstoff.Index = index;
      break;
    }
    case 5: {
      CString t = text;
      t.Trim();
      t.Replace(L",", L".");
      double wert = -1.0;
      // Empty, "-", unreadable and negative input all end as -1, meaning no entered factor. None
      // of them brings a message, and the edit is accepted.
      if (t.IsEmpty() || t == L"-" || !Zahl(t, wert) || wert < 0.0) wert = -1.0;
      d->Fp = wert;
      break;
    }
    case 6:
    case 7:
      if (std::isnan(w.dValue)) return;
      if (w.dValue < 0.0) {
        meldung("Werte sind nur gr\u00f6\u00dfer/ gleich Null zul\u00e4ssig!");
        return;
      }
      if (r->col == 6) {
        d->Menge = w.dValue;
      } else {
        // A directly entered energy replaces one that goes with a fuel quantity, so the quantity
        // is cleared and the two cannot contradict each other.
        d->Energie = w.dValue;
        d->Menge = 0.0;
      }
      break;
    case 8: {
      double wert = 0.0;
      CString t = text;
      t.Replace(L",", L".");
      // Rounded to whole percent before the range check: "18,6" is stored as 0.19, "50,4" passes
      // as 50 and "50,5" fails as 51. Unreadable text becomes -1 and so gets the range message
      // too.
      const double gerundet = Zahl(t, wert) ? std::floor(wert + 0.5) : -1.0;
      if (!(gerundet >= 0.0 && gerundet <= 50.0)) {
        meldung("Werte sind nur zwischen 0 ... 50% zul\u00e4ssig!");
        return;
      }
      d->AnteilWarmwasser = gerundet * 0.01;
      break;
    }
    case 9: {
      if (std::isnan(w.dValue)) return;
      // Unlike the other columns, this one corrects the value rather than refusing it: 40 becomes
      // 30 and is stored as 0.7, 3 becomes 5 and is stored as 0.95, and 0 stays as full occupancy.
      double v = w.dValue;
      // A sign typed by mistake gives no allowance, not the largest.
      if (v < 0.0 || v > 30.0) {
        AfxMessageBox(KalmText("Der Leerstandsfaktor ist nur zwischen 0 ... 30% zul\u00e4ssig.\nDer Wert wird angepasst."),
                      MB_OK | MB_ICONINFORMATION);
        v = v < 0.0 ? 0.0 : 30.0;
      } else if (v > 0.0 && v < 5.0) {
        AfxMessageBox(KalmText("Ein Leerstandsfaktor zwischen 0...5% wird rechnerisch nicht ber\u00fccksichtigt.\nDer Wert "
                               "wird angepasst."),
                      MB_OK | MB_ICONINFORMATION);
        v = 5.0;
      }
      d->Belegung = (100.0 - v) * 0.01;
      break;
    }
    case 10:
      if (std::isnan(w.dValue)) return;
      // Zero and below are refused because a negative factor is the mark for "not entered".
      if (!(w.dValue > 0.0 && w.dValue <= 5.0)) {
        meldung("Klimafaktoren sind nur >0...5 zul\u00e4ssig!");
        return;
      }
      d->Klimafaktor = w.dValue;
      break;
    default: return;
  }
  r->accept = 1;
  ApplyPageChanges();
  UpdateData(FALSE);
}

// A new row takes Art and fuel from the row above and continues its period. Quantity, energy,
// shares and Fp keep the values of the constructor.
void CKalmVerbrauchPage::OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CVerbrauchsdatenListe* liste = Liste();
  if (liste == nullptr || r->row < 0) return;
  auto* neu = new CVerbrauchsdaten(m_pVariante, IsWohnen());
  if (CVerbrauchsdaten* vor = DatenAt(r->row - 1)) {
    neu->Art = vor->Art;
    Kopiere(vor->Brennstoff, neu->Brennstoff);
    COleDateTime ende = vor->Ende;
    if (CKalmVerbrauch::SetMonatsende(ende)) {
      // One day past the month's end is the first day of the next month, so a period ending on 31
      // December is followed by one starting on 1 January, without gap or overlap. If one of the
      // date steps fails, the new row keeps the constructor's period.
      COleDateTime beginn = ende + COleDateTimeSpan(1.0);
      COleDateTime neuEnde = beginn;
      if (CKalmVerbrauch::SetMonatsanfang(beginn) && CKalmVerbrauch::GetJahresende(beginn, neuEnde)) {
        neu->Beginn = beginn;
        neu->Ende = neuEnde;
      }
    }
  }
  // The list holds plain pointers and takes the new row over; OnGridDeleteRows is where rows are
  // deleted again.
  if (r->row < liste->GetSize())
    liste->InsertAt(r->row, neu);
  else
    liste->Add(neu);
  r->accept = 1;
  ApplyPageChanges();
}

void CKalmVerbrauchPage::OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CVerbrauchsdatenListe* liste = Liste();
  if (liste == nullptr) return;
  // For this notification col holds the number of rows. The row index stays the same throughout,
  // because each removal moves the next row up to it; the loop ends early when no row is left
  // there.
  for (int i = 0; i < r->col; ++i) {
    CVerbrauchsdaten* d = DatenAt(r->row);
    if (d == nullptr) break;
    // Taken out of the list before it is deleted, so the list never holds a dangling pointer.
    liste->RemoveAt(r->row);
    delete d;
  }
  m_pVariante->SetModifiedBauteile();
  r->accept = 1;
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
}

// Writes the row as fourteen fields, each closed by ":". OnGridPaste reads them by position, so
// number and order have to change in both together.
void CKalmVerbrauchPage::OnGridCopyRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  const CVerbrauchsdaten* d = DatenAt(r->row);
  if (d == nullptr || r->pValue == nullptr) return;
  CString text;
  // The leading flag lets the paste refuse rows of the other building type. Most numbers travel
  // with two decimals, so an energy of 1234.567 arrives as 1234.57, while a climate factor or Fp
  // of -1 keeps its meaning. Prices are not part of the text.
  text.Format(L"%d:%d:%s:%s:%s:%s:%.2f:%.2f:%.2f:%.2f:%.2f:%.2f:%d:%g:", IsWohnen() ? 1 : 0, d->Art,
              FormatDatumTTMMJJJJ(d->Beginn).GetString(), FormatDatumTTMMJJJJ(d->Ende).GetString(),
              Escape(d->Brennstoff.Name).GetString(), Escape(d->Brennstoff.Einheit).GetString(), d->Brennstoff.Heizwert,
              d->Menge, d->Energie, d->AnteilWarmwasser, d->Belegung, d->Klimafaktor, d->Brennstoff.Index, d->Fp);
  r->pValue->pszText = Dup(text);
  r->accept = 1;
}

// Every field is checked before the first one is stored, so a refused text leaves the target row
// exactly as it was. The message names the field that failed.
void CKalmVerbrauchPage::OnGridPaste(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CVerbrauchsdaten* d = DatenAt(r->row);
  if (d == nullptr || r->pValue == nullptr || r->pValue->pszText == nullptr) return;
  const std::vector<CString> f = Felder(CString(r->pValue->pszText));
  auto refuse = [](const char* feld) {
    CString text;
    text.Format(KalmText("Die Zeile kann nicht eingef\u00fcgt werden: das Feld \"%s\" ist ung\u00fcltig.").GetString(),
                KalmText(feld).GetString());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  };
  if (f.size() != 14) {
    refuse("Anzahl der Felder");
    return;
  }
  const bool wohnen = IsWohnen();
  // The start values lie outside the valid ranges, so none could pass for a pasted value.
  int flag = -1, art = -1, index = -2;
  if (!Ganz(f[0], flag) || (flag != 0 && flag != 1)) {
    refuse("Wohngeb\u00e4ude");
    return;
  }
  if (flag != (wohnen ? 1 : 0)) {
    AfxMessageBox(KalmText("Wohngeb\u00e4udedaten d\u00fcrfen nicht in Nichtwohngeb\u00e4udedaten\nund umgekehrt kopiert werden!"),
                  MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!Ganz(f[1], art) || art < 0 || art >= (wohnen ? 3 : 7)) return refuse("Z\u00e4hlerschnittstelle");
  const COleDateTime beginn = ParseDatum(f[2]), ende = ParseDatum(f[3]);
  if (beginn.GetStatus() != COleDateTime::valid) return refuse("Anfangs-Datum");
  if (ende.GetStatus() != COleDateTime::valid) return refuse("End-Datum");
  double heizwert = 0, menge = 0, energie = 0, anteil = 0, belegung = 0, klima = 0, fp = 0;
  if (!Zahl(f[6], heizwert) || heizwert < 0.0) return refuse("Heizwert");
  if (!Zahl(f[7], menge) || menge < 0.0) return refuse("Brennstoffmenge");
  if (!Zahl(f[8], energie) || energie < 0.0) return refuse("Energieverbrauch");
  // The same limits as for typing: a share up to 0.5 is 50 %, and the occupancy of at least 0.7 on
  // the next line is a vacancy of at most 30 %.
  if (!Zahl(f[9], anteil) || anteil < 0.0 || anteil > 0.5) return refuse("WW-Anteil");
  if (!Zahl(f[10], belegung) || belegung < 0.7 || belegung > 1.0) return refuse("Leerstand");
  // Only the upper limit is checked, as a copied row without an entered factor carries -1 here.
  if (!Zahl(f[11], klima) || klima > 5.0) return refuse("Klimafaktor");
  if (!Ganz(f[12], index) || index < -1 || index > 25) return refuse("Prim\u00e4renergiefaktor");
  if (!Zahl(f[13], fp)) return refuse("Fp");
  d->Art = art;
  d->Beginn = beginn;
  d->Ende = ende;
  d->Brennstoff.Name = f[4];
  d->Brennstoff.Einheit = f[5];
  d->Brennstoff.Heizwert = heizwert;
  d->Brennstoff.Index = index;
  d->Menge = menge;
  d->Energie = energie;
  d->AnteilWarmwasser = anteil;
  d->Belegung = belegung;
  d->Klimafaktor = klima;
  d->Fp = fp;
  r->accept = 1;
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, r->row);
}

void CKalmVerbrauchPage::OnGridInputAid(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  OnCellInputAid(r->col, r->row);
  // OnCellInputAid stores the choice and refreshes the grid itself, so the record brings no value
  // back.
  r->accept = 0;
}

void CKalmVerbrauchPage::OnCellInputAid(int col, int row) {
  CVerbrauchsdaten* d = DatenAt(row);
  if (d == nullptr) return;
  // Declared ahead of the dialogs, so that it is still in place while they run and are destroyed.
  CModulResourceGuard guard;
  if (col == 1 || col == 2) {
    CZeitraumDlg dlg(this);
    const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
    // The dialog's choice is used as an index into m_Klimafaktoren, and both dates are taken from
    // that entry without being adjusted.
    if (dlg.DoModal() != IDOK || dlg.m_nZeitraum < 0 || dlg.m_nZeitraum >= verbrauch->m_Klimafaktoren.GetSize()) return;
    d->Beginn = verbrauch->m_Klimafaktoren[dlg.m_nZeitraum]->Beginn;
    d->Ende = verbrauch->m_Klimafaktoren[dlg.m_nZeitraum]->Ende;
    if (HatStation()) d->Klimafaktor = -1.0;
    ApplyPageChanges();
    m_Grid.UpdateValues(-1, -1);
    UpdateData(FALSE);
  } else if (col == 3) {
    CKalmProjektItem* projekt = GetProjektItem();
    if (projekt == nullptr) return;
    CBrennstoffDlg dlg(nullptr, projekt);
    dlg.m_strTitel = KalmText("Energietr\u00e4ger ausw\u00e4hlen");
    dlg.m_bAuswahl = 1;
    if (dlg.DoModal() != IDOK) return;
    CBrennstoffkostenListe& t = projekt->m_Brennstoffkosten;
    // The index refers to the project's fuel table and is checked after the dialog has closed. An
    // incomplete entry brings the message, and the row keeps its fuel.
    if (dlg.m_nAuswahl >= 0 && dlg.m_nAuswahl < t.GetSize() && t[dlg.m_nAuswahl]->IsComplete()) {
      Kopiere(*t[dlg.m_nAuswahl], d->Brennstoff);
      ApplyPageChanges();
    } else {
      AfxMessageBox(KalmText("Gew\u00e4hlter Brennstoff ist nicht g\u00fcltig!"), MB_OK | MB_ICONEXCLAMATION);
    }
    m_Grid.UpdateValues(-1, -1);
    UpdateData(FALSE);
  }
}
