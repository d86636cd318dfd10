// CKalmAPage's grid: its columns per view, the cell values and edit states, the cell edits,
// row copy and paste, insert, delete and leaving a row, and the per-type prototypes a new
// component starts from.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/crt.h"
#include "mfc/msgbox.h"
#include "model/bauteil.h"
#include "pages/a_page.h"
#include "pages/gs_prozent.h"

namespace {

// Tolerance for range checks and for "is there a value" tests: an inclination of -5e-11 still
// passes the 0 to 90 check and is then stored as 0.
constexpr double kEps = 1e-10;

// One grid column. Its place in the table is the column number that the switches on the column,
// the edit locks and the image column rely on, so a column can't be moved or inserted here alone.
// The arrays breite and stil are indexed by the view, 0 to 2. A null titel means the title comes
// from kAlphaTitel.
struct Spalte {
  int typ;
  const wchar_t* titel;
  const wchar_t* format;
  int breite[3];
  DWORD stil[3];
};

// Titles stay untranslated; column 19's title differs by view (below).
constexpr Spalte kSpalten[24] = {
    {3, L"Kz-Nr.", nullptr, {9, 9, 5}, {0x4000080, 0x4000080, 0x4000080}},
    {3, L"HR", nullptr, {6, 6, 5}, {0x1000, 0x1000, 0x1000}},
    {3, L"Fx", nullptr, {6, 6, 2}, {0x4001080, 0x4001080, 0x4001080}},
    {3, L"Nei-\ngung\u00b0", nullptr, {6, 6, 5}, {0x5000, 0x5000, 0x5000}},
    {3, L"Az", nullptr, {5, 1, 2}, {0x1000, 0x1400, 0x1000}},
    {3, L"Breite\nm", nullptr, {9, 1, 5}, {0x5000, 0x5400, 0x5000}},
    {3, L"H\u00f6he\nm", nullptr, {9, 1, 5}, {0x4005080, 0x5400, 0x4005080}},
    {2, L"Fl\u00e4che\nm\u00b2", L"%5.2f", {9, 1, 5}, {0x5000, 0x5400, 0x5000}},
    {3, L"Umfang\nm", nullptr, {9, 1, 5}, {0x5000, 0x5400, 0x5000}},
    {4, L"Ab.\nFl.", nullptr, {4, 1, 2}, {0x1400, 0x1400, 0x1400}},
    {3, L"iRech\nm\u00b2", nullptr, {9, 9, 5}, {0x5000, 0x5000, 0x5000}},
    {3, L"U-Wert\nW/(m\u00b2K)", nullptr, {9, 1, 5}, {0x4005080, 0x5400, 0x4005080}},
    {3, L"Fx*U*A\nW/K", nullptr, {9, 1, 6}, {0x5000, 0x5400, 0x5000}},
    {2, L"Cwirk\n", nullptr, {1, 1, 6}, {0x5400, 0x5400, 0x5400}},
    {3, L"gs\n%", nullptr, {1, 9, 3}, {0x5400, 0x4005080, 0x4005080}},
    {3, L"Ff", nullptr, {1, 9, 3}, {0x5400, 0x5000, 0x5000}},
    {2, L"Fs", L"%.1f", {1, 9, 3}, {0x5400, 0x5000, 0x5000}},
    {3, L"Fc", nullptr, {1, 9, 3}, {0x4005400, 0x4005080, 0x4005080}},
    {3, L"Ue-Wert\nW/(Km\u00b2)", nullptr, {1, 9, 5}, {0x5400, 0x5000, 0x5000}},
    {2, nullptr, L"%.2f", {1, 9, 3}, {0x4005400, 0x4005080, 0x4005080}},
    {3, L"Qsi\nkWh", nullptr, {1, 9, 6}, {0x5400, 0x5000, 0x5000}},
    {3, L"QMi\nkWh", nullptr, {1, 1, 6}, {0x1400, 0x1400, 0x1400}},
    {3, L"von\nRaum", nullptr, {4, 4, 4}, {0x1000, 0x1000, 0x1000}},
    {4, L"!", nullptr, {2, 2, 2}, {0x1800, 0x1800, 0x1800}},
};
constexpr const wchar_t* kAlphaTitel[3] = {L"al\npha", L"alpha", L"al-\npha"};

// The cell text must outlive the local CString it was built in, so it's copied to malloc memory.
// The copy goes to the grid in pszText and nothing in this file frees it.
wchar_t* Dup(const CString& text) { return _wcsdup(text.GetString()); }

CString Fmt(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

// The project does the formatting; without a project the text stays empty.
CString UWertText(double U) {
  CString text;
  if (CProjekt* projekt = htPrj()) projekt->uWertToString(text, U);
  return text;
}

// Fetched anew from the current project item at each call rather than kept, so the Ue values
// always use the present settings.
sUebergangswiderstaende Widerstaende() { return sUebergangswiderstaende::Von(GetProjektItem()); }

void Meldung(const char* text) { AfxMessageBox(KalmText(text), MB_OK | MB_ICONEXCLAMATION); }

// A number as a user types it ("12,5" too); false for anything else.
bool Zahl(const CString& text, double& wert) {
  const CValString v(text);
  // On failure wert keeps its old value, so callers test the result before they look at the range.
  if (!v.isNumber()) return false;
  wert = v.Value();
  return true;
}

// OnGridGetText leaves the inclination, U-value, transmission, gs, Ue, alpha and solar cells of
// such a row blank. A null component counts as not dark.
bool IstDunkel(const CKalmBauteil* b) { return b != nullptr && b->rbtypes == 13; }

}  // namespace

// The row number is the zero-based position in the variant's list. The result is null without a
// variant, for a negative row and for a row past the end, and the handlers use that to recognise
// rows with no component behind them. The pointer holds only until the component is deleted.
CKalmBauteil* CKalmAPage::BauteilAt(int zeile) const {
  if (m_pVariante == nullptr || zeile < 0) return nullptr;
  POSITION pos = m_pVariante->m_Bauteile.FindIndex(zeile);
  return pos != nullptr ? m_pVariante->m_Bauteile.GetAt(pos) : nullptr;
}

void CKalmAPage::SetupColumns(int ansicht) {
  // A view outside 0 to 2 falls back to the overall view, so 5 builds the columns of view 2. This
  // has to happen before breite, stil and kAlphaTitel are indexed.
  if (ansicht < 0 || ansicht > 2) ansicht = 2;
  if (m_Grid.m_hWnd == nullptr) return;
  m_Grid.ReleaseColumns();
  m_Grid.EnableRowNumber(3);
  m_Grid.enableCopyOptionsButton();
  for (int i = 0; i < 24; ++i) {
    const Spalte& s = kSpalten[i];
    m_Grid.AddColumn(s.typ, s.titel != nullptr ? s.titel : kAlphaTitel[ansicht], s.format, s.breite[ansicht],
                     s.stil[ansicht], 0);
  }
  // The key carries the view number, so column settings are kept per view: view 1 uses
  // "V5KalmApage_1".
  CString schluessel;
  schluessel.Format(L"V5KalmApage_%d", ansicht);
  m_Grid.ColumnSettings(schluessel, 1);
  // Column 23 gets no text; OnGridGetText gives it 0 or 1 as nValue, from m_bGueltig.
  m_Grid.SetImageList(23, -1, &m_Images, 2);
  m_Grid.setTreeMode(true, 1);
  m_Grid.UpdateValues(-1, -1);
}

// The choices start with "|" so that OnGridGetText can append them straight to the current value:
// "S" becomes "S|--|N|S|W" and so on. Types 4 and 12 also offer H, 8 and 9 offer nothing but "--"
// and H, and the remaining types get an empty list, which leaves the value standing alone.
CString CKalmAPage::GetHimmelsrichtungListe(int typ) {
  switch (typ) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 11:
      return L"|--|N|S|W|O|NW|NO|SW|SO";
    case 4: case 12:
      return L"|--|N|S|W|O|NW|NO|SW|SO|H";
    case 8: case 9:
      return L"|--|H";
    default:
      return CString();
  }
}

// Works in layers, and the last call for a cell wins: first everything is opened, then the
// component's own answers, the rules of its type, and finally the locks from its link and its Ue
// value are applied. Columns 21 to 23 aren't touched.
void CKalmAPage::SetRowEditState(int zeile, CKalmBauteil* b) {
  if (b == nullptr || m_Grid.m_hWnd == nullptr) return;
  auto lock = [&](std::initializer_list<int> spalten) {
    for (int s : spalten) m_Grid.EnableEdit(s, zeile, false);
  };
  auto open = [&](int s, bool on) { m_Grid.EnableEdit(s, zeile, on); };
  // Opening all cells first is what clears the locks of an earlier type; without it a row whose
  // identifier changed would keep them.
  for (int s = 0; s <= 20; ++s) open(s, true);
  // Locked for every type; no later rule opens them again.
  lock({10, 12, 20});
  // The component decides on these four. The type rules below can still lock 15 to 17, but they
  // don't reopen them.
  open(14, b->IsGsEditierbar());
  open(15, b->IsFfEditierbar());
  open(16, b->IsFsEditierbar());
  open(17, b->IsFcEditierbar());
  switch (b->rbtypes) {
    case 0:
      // Without a type only the identifier stays open, because the type and its defaults come from
      // there.
      for (int s = 1; s <= 20; ++s) open(s, false);
      break;
    case 1: case 12:
      lock({2, 8, 18, 19});
      break;
    case 2:
      lock({2, 8});
      // With type 2 the gs value decides: without one the factors in 15 to 17 are locked and alpha
      // stays open, with one alpha is locked instead.
      if (!b->HasGs()) lock({15, 16, 17});
      else lock({19});
      lock({18});
      break;
    case 3:
      // For a typesMedAngrenz other than 0 and 2, type 3 gets no locks of its own.
      if (b->typesMedAngrenz == 0) {
        lock({8});
        if (!b->HasGs()) lock({15, 16, 18});
        lock({17});
      } else if (b->typesMedAngrenz == 2) {
        lock({3, 8, 18, 19});
      }
      break;
    case 4:
      lock({8, 18});
      break;
    case 5: case 6:
      lock({3, 8, 18, 19});
      break;
    case 7:
      lock({3, 8, 18});
      break;
    case 8:
      lock({1, 3});
      if (!b->IsErdreichBauteil()) lock({8});
      // Must follow the lock above, which it lifts for these two boundaries. Together they match
      // the condition under which OnGridGetText shows the perimeter.
      if (b->typesMedAngrenz == 13 || b->typesMedAngrenz == 14) open(8, true);
      lock({18, 19});
      break;
    case 9:
      lock({1, 3, 8, 18, 19});
      break;
    case 11:
      lock({2, 3, 8, 11, 18});
      break;
    case 13:
      lock({1, 2, 3, 8, 11, 18, 19});
      break;
    default:
      break;
  }
  if (b->hrtype == 10) lock({3});
  // Values the linked component supplies can't be typed over here. A zero or empty value there
  // leaves the cell open, so a link with a width but no height locks 5 and not 6.
  if (const CHtBauteil* ref = b->GetRefBauteil()) {
    if (ref->GetfBreite() != 0.0) lock({5});
    if (ref->GetfHoehe() != 0.0) lock({6});
    if (!ref->GetvkWert().IsEmpty()) lock({11});
    if (ref->m_fAlpha != 0.0) lock({19});
  }
  // Such a value takes precedence over the typed Ue text in OnGridGetText, so typing one would
  // have no visible effect.
  if (b->GetUeWert(Widerstaende(), false) > kEps) lock({18});
}

void CKalmAPage::OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  CKalmBauteil* b = BauteilAt(n->row);
  // Leaves accept unset, unlike the end of the function.
  if (b == nullptr || n->pValue == nullptr) return;  // past the list: not accepted
  QUOGRIDVALUE& w = *n->pValue;
  const bool valid = b->IsValid();
  const bool dunkel = IstDunkel(b);
  switch (n->col) {
    case 0:
      // Fetching column 0 also renews the row's edit state and tree depth, so any full refresh of
      // the grid brings both in line with the component.
      SetRowEditState(n->row, b);
      m_Grid.setTreeDepth(n->row, b->hrtype == 10 ? 1 : 0);
      w.pszText = Dup(b->GetKennung());
      break;
    case 1:
      if (valid) w.pszText = Dup((b->hrtype == 10 ? CString(L"--") : b->Himmelrichtung()) + GetHimmelsrichtungListe(b->rbtypes));
      break;
    case 2:
      w.pszText = Dup(b->GetGraKz());
      break;
    case 3:
      if (!dunkel) w.pszText = Dup(Fmt(L"%.0f", b->GetNeigung()));
      break;
    case 4:
      if (valid) w.pszText = Dup(Fmt(L"%.3g", b->m_fAnzahl));
      break;
    case 5:
    case 6: {
      const double wert = n->col == 5 ? b->GetfBreite() : b->GetfHoehe();
      // With a manually entered area, width and height stay blank, as they don't produce the area
      // shown beside them.
      if (valid && !b->istFlaecheManuell() && std::fabs(wert) > kEps)
        w.pszText = Dup(n->col == 5 ? b->getBreiteAsString() : b->getHoeheAsString());
      break;
    }
    case 7:
      if (valid) w.dValue = b->GetfFlaeche();
      break;
    case 8:
      if (b->m_dUmfang > 0.0 && b->rbtypes == 8 &&
          (b->IsErdreichBauteil() || b->typesMedAngrenz == 13 || b->typesMedAngrenz == 14))
        w.pszText = Dup(Fmt(L"%5.1f", b->m_dUmfang));
      break;
    case 10:
      // Blank means the component has no area at all; "****" means it has one but the net area
      // isn't above zero.
      if (!b->HaveArea()) w.pszText = Dup(CString());
      else w.pszText = Dup(b->getfFlaecheNetto() > kEps ? Fmt(L"%5.2f", b->getfFlaecheNetto()) : CString(L"****"));
      break;
    case 11:
      if (valid && !dunkel) w.pszText = Dup(b->GetKWert());
      break;
    case 12:
      if (!dunkel && std::fabs(b->m_dTransmission) > kEps) {
        // Two decimals, as the sums show W/K; the shortest form of a sum of products is noise.
        CValString::PushPrec(2);
        // The conversion has to happen between push and pop: the precision isn't passed in but set
        // for CValString as a whole, and the pop restores it for later conversions.
        w.pszText = Dup(CValString(b->m_dTransmission));
        CValString::PopPrec();
      }
      break;
    case 14:
      if (valid && !dunkel && b->GetGsWert() != 0.0) w.pszText = Dup(kalm::pages::GsProzentText(b->GetGs()));
      break;
    case 15:
      if (valid) w.pszText = Dup(b->GetFf());
      break;
    case 16:
      if (valid) w.dValue = b->GetFsWert();
      break;
    case 17:
      if (valid) w.pszText = Dup(b->GetFc());
      break;
    case 18:
      if (valid && !dunkel) {
        const sUebergangswiderstaende r = Widerstaende();
        // A Ue value found without the second flag is shown as a number. Only if that is zero, and
        // the flag yields one, does the component's own Ue text appear.
        if (const double ue = b->GetUeWert(r, false); ue != 0.0) w.pszText = Dup(UWertText(ue));
        else if (b->GetUeWert(r, true) != 0.0) w.pszText = Dup(b->GetUeText());
      }
      break;
    case 19:
      if (valid && !dunkel) w.dValue = b->GetAlpha();
      break;
    case 20:
      if (!dunkel && b->m_dSolar != 0.0) w.pszText = Dup(Fmt(L"%.0f", b->m_dSolar));
      break;
    case 22:
      w.pszText = Dup(b->m_strFreitext);
      break;
    case 23:
      w.nValue = b->m_bGueltig ? 1 : 0;
      break;
    default:
      break;
  }
  n->accept = 1;
}

// Text columns read pszText; columns 7, 16 and 19 read dValue, where NaN means no number. A column
// without a case is accepted unchanged. The caller does the follow-up work: marking the variant,
// updating the prototype and recalculating.
bool CKalmAPage::EditCell(CKalmBauteil* b, int spalte, const QUOGRIDVALUE& wert) {
  const CString text = wert.pszText != nullptr ? CString(wert.pszText) : CString();
  CString getrimmt = text;
  getrimmt.Trim();
  double v = 0.0;
  switch (spalte) {
    case 0: {
      // Confirming the same identifier, in whatever case, must end here; going on would replace
      // the row's values with those of the prototype.
      if (getrimmt.CompareNoCase(b->GetKennung()) == 0) return true;
      if (b->SetKennung(getrimmt, true) == 0) {
        Meldung("Keine g\u00fcltige Raumbauteilbezeichnung oder Nummer.");
        return false;
      }
      // Comes after SetKennung because the prototype is chosen by the component's type.
      ResetComponentFromPrototype(b, IstNeubau());
      return true;
    }
    case 1:
      if (!b->ParseHimmelsrichtung(getrimmt)) {
        Meldung("Keine g\u00fcltige Himmelsrichtung.");
        return false;
      }
      if (b->rbtypes == 1 && b->hrtype == 9) b->m_fNeigung = 0.0;
      b->m_bGeaendert = 1;
      return true;
    case 2:
      return b->SetAngrenzungKz(getrimmt);
    case 3:
      // Every horizontal component has inclination 0: 0 to 90 are all inclinations.
      if (!Zahl(getrimmt, v) || v < -kEps || v > 90.0 + kEps) {
        Meldung("Bitte g\u00fcltige Neigungsangab eingeben (0\u00b0... 90\u00b0");
        return false;
      }
      b->m_fNeigung = v < 0.0 ? 0.0 : v;
      b->m_bGeaendert = 1;
      return true;
    case 4: {
      if (!Zahl(getrimmt, v)) return false;
      // A count is of whole components; one that truncates below 1 is none.
      const double anzahl = std::trunc(v);
      if (anzahl < 1.0) return false;
      if (anzahl != b->m_fAnzahl) {
        b->m_fAnzahl = anzahl;
        b->m_bGeaendert = 1;
      }
      return true;
    }
    case 5:
    case 6: {
      const CValString vs(getrimmt);
      if (vs.ValidateFloat(spalte == 6 ? L'H' : 0) != 1) return false;
      if (spalte == 5) b->SetBreite(vs);
      else b->SetHoehe(vs);
      // A new width or height replaces an area or perimeter entered earlier.
      b->resetFlaeche();
      b->m_dUmfang = 0.0;
      // A plain 0 clears both dimensions. Text that isn't a plain number but comes to 0 is kept.
      if ((spalte == 5 ? b->GetfBreite() : b->GetfHoehe()) == 0.0 && vs.isNumber()) {
        b->resetBreite();
        b->resetHoehe();
      }
      b->m_bGeaendert = 1;
      return true;
    }
    case 7: {
      if (std::isnan(wert.dValue)) {
        b->resetFlaeche();
        b->m_bGeaendert = 1;
        return true;
      }
      // Compared as text, so merely confirming the cell doesn't turn a computed area into a manual
      // one and wipe width and height.
      if (CValString(wert.dValue) != b->getFlaecheAsString()) {
        b->SetFlaeche(wert.dValue);
        b->resetBreite();
        b->resetHoehe();
        b->m_bGeaendert = 1;
      }
      return true;
    }
    case 8: {
      if (getrimmt.IsEmpty()) {
        b->m_dUmfang = 0.0;
        b->m_bGeaendert = 1;
        return true;
      }
      if (!Zahl(getrimmt, v)) return false;
      if (CValString(v) != CValString(b->GetUmfang())) {
        // The area is read before the perimeter and the resets can affect it, then fixed as a
        // manual value: 20 m² stays 20 m² although height and width are dropped.
        const double flaeche = b->GetfFlaeche();
        b->m_dUmfang = v;
        b->SetFlaeche(flaeche);
        b->resetHoehe();
        b->resetBreite();
        b->m_bGeaendert = 1;
      }
      return true;
    }
    case 11:
      return b->SetUWertText(getrimmt);
    case 12:
      if (CValString(getrimmt).ValidateFloat(L' ') == 1) b->m_dTransmission = CValString(getrimmt).Float();
      return true;
    case 14: {
      // Typed in whole per cent, kept as the fraction.
      CString gs;
      if (!kalm::pages::GsAusProzent(getrimmt, true, gs)) return false;
      b->SetGs(gs);
      return true;
    }
    case 15:
      if (CValString(getrimmt).ValidateFloat(L'F', 0.0, 1.0) != 1) return false;
      b->SetFf(getrimmt);
      return true;
    case 16:
      if (std::isnan(wert.dValue)) return false;
      b->SetFs(wert.dValue);
      return true;
    case 17:
      if (CValString(getrimmt).ValidateFloat(L'C', 0.0, 1.0) != 1) return false;
      b->SetFc(getrimmt);
      return true;
    case 18:
      return b->SetUeText(getrimmt);
    case 19:
      if (std::isnan(wert.dValue)) return false;
      b->SetAlpha(wert.dValue);
      return true;
    case 20:
      b->m_dSolar = CValString(getrimmt).Value();
      return true;
    case 22:
      // Stored untrimmed, unlike the other texts.
      b->m_strFreitext = text;
      b->m_bGeaendert = 1;
      return true;
    default:
      return true;
  }
}

void CKalmAPage::OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  n->accept = 1;
  CKalmBauteil* b = BauteilAt(n->row);
  if (b == nullptr || n->pValue == nullptr) return;
  if (!EditCell(b, n->col, *n->pValue)) {
    n->accept = 0;
    return;
  }
  // The identifier can change the type and gs can change which factors are editable, so the locks
  // are worked out again.
  if (n->col == 0 || n->col == 14) SetRowEditState(n->row, b);
  if (m_pVariante != nullptr) m_pVariante->SetModifiedBauteile();
  // Only the last component of a type feeds its prototype, and only if it passes the check. With
  // types 1, 1, 2, an edit in row 0 leaves the prototype of type 1 alone, one in row 1 updates it.
  if (IsLastOfKind(n->row)) {
    const double b0 = -1.0;
    if (b->Pruefen(-1, m_pVariante != nullptr ? m_pVariante->m_nBilanzVerfahren : 0, b0))
      StoreComponentAsPrototype(b, IstNeubau());
  }
  ApplyPageChanges();
  // Redrawn after ApplyPageChanges, and as a whole, because the edit can change values beyond its
  // own cell.
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
}

bool CKalmAPage::IsLastOfKind(int zeile) const {
  const CKalmBauteil* b = BauteilAt(zeile);
  if (b == nullptr || m_pVariante == nullptr) return false;
  POSITION pos = m_pVariante->m_Bauteile.FindIndex(zeile);
  // Steps over the row itself; otherwise it would match its own type and the result would always
  // be false.
  m_pVariante->m_Bauteile.GetNext(pos);
  while (pos != nullptr) {
    if (m_pVariante->m_Bauteile.GetNext(pos)->rbtypes == b->rbtypes) return false;
  }
  return true;
}

void CKalmAPage::OnGridCopyRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  n->accept = 0;
  const CKalmBauteil* b = BauteilAt(n->row);
  if (b == nullptr || n->pValue == nullptr) return;
  CString text;
  // Each field ends with a colon. PasteRow reads the 18 fields by position, so their order and
  // number must change in both places together.
  auto feld = [&text](const CString& f) { text += f + L":"; };
  auto zahl = [&](const wchar_t* format, double v) { feld(Fmt(format, v)); };
  CString t;
  t.Format(L"%d", b->rbtypes);
  feld(t);
  feld(b->GetKennung());
  t.Format(L"%d", b->typesMedAngrenz);
  feld(t);
  t.Format(L"%d", b->hrtype);
  feld(t);
  zahl(L"%.2f", b->m_fNeigung);
  zahl(L"%.3f", b->m_fAnzahl);
  feld(b->GetvBreite());
  feld(b->GetvHoehe());
  feld(b->GetvFlaeche());
  zahl(L"%.2f", b->m_dUmfang);
  feld(b->GetKWert());
  // Written in its own per cent form, not the cell's; PasteRow reads it back with GsAusProzent and
  // false, where a cell edit passes true.
  feld(kalm::pages::GsProzentGenau(b->GetGs()));
  zahl(L"%.2f", b->GetFfWert());
  zahl(L"%.2f", b->GetFsWert());
  zahl(L"%.2f", b->GetFcWert());
  feld(b->GetUeText());
  zahl(L"%.2f", b->m_fAlpha);
  feld(b->m_strFreitext);
  n->pValue->pszText = Dup(text);
  n->accept = 1;
}

// Any program can write the grid's clipboard format: every field passes the check its cell
// edit makes, on a scratch copy, before the row takes any of them.
bool CKalmAPage::PasteRow(CKalmBauteil* b, const CString& text) {
  std::vector<CString> f;
  int start = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == L':') {
      f.push_back(text.Mid(start, i - start));
      start = i + 1;
    }
  }
  // A last field without its closing colon counts too: "a:b:" and "a:b" both give two fields.
  if (start < text.GetLength()) f.push_back(text.Mid(start));
  if (f.size() != 18) return false;
  auto ganz = [](const CString& s, int& out) {
    CString t = s;
    t.Trim();
    if (t.IsEmpty()) return false;
    wchar_t* end = nullptr;
    const long v = std::wcstol(t.GetString(), &end, 10);
    // The whole field must be a number: "12" passes, "12a" and an empty field don't.
    if (end == nullptr || *end != L'\0') return false;
    out = static_cast<int>(v);
    return true;
  };
  int typ = 0, grenze = 0, richtung = 0;
  double neigung = 0, anzahl = 0, umfang = 0, ff = 0, fs = 0, fc = 0, alpha = 0;
  if (!ganz(f[0], typ) || typ < 0 || typ > 13) return false;
  if (!ganz(f[2], grenze) || !ganz(f[3], richtung) || richtung < 1 || richtung > 10) return false;
  if (!Zahl(f[4], neigung) || neigung < -kEps || neigung > 90.0 + kEps) return false;
  if (!Zahl(f[5], anzahl) || std::trunc(anzahl) < 1.0) return false;
  // Width, height and area may be empty, meaning not given; only filled ones are checked.
  for (int i : {6, 7, 8}) {
    CString t = f[i];
    t.Trim();
    if (!t.IsEmpty() && CValString(t).ValidateFloat(i == 7 ? L'H' : 0) != 1) return false;
  }
  if (!Zahl(f[9], umfang) || umfang < 0.0) return false;
  if (!Zahl(f[12], ff) || ff < -kEps || ff > 1.0 + kEps) return false;
  if (!Zahl(f[13], fs) || !Zahl(f[14], fc) || fc < -kEps || fc > 1.0 + kEps || !Zahl(f[16], alpha)) return false;
  // gs travels in per cent, as the cell shows it.
  CString gs;
  if (!kalm::pages::GsAusProzent(f[11], false, gs)) return false;

  // These checks exist only inside the setters, so they run on a throwaway component. Up to here b
  // is unchanged, and a false return leaves the row as it was.
  CKalmBauteil probe;
  probe.rbtypes = typ;
  if (typ != 0 && typ != 10 && probe.SetKennung(f[1], true) == 0 && !f[1].IsEmpty()) return false;
  if (!probe.SetAngrenzung(grenze)) return false;
  CString u = f[10];
  u.Trim();
  if (!u.IsEmpty() && !probe.SetUWertText(u)) return false;
  if (!probe.SetUeText(f[15])) return false;

  // Kept for the case that the pasted identifier is empty or refused; the base class then puts the
  // old one back without the checks of the derived SetKennung.
  const CString kennung = b->GetKennung();
  b->rbtypes = typ;
  if (f[1].IsEmpty() || b->SetKennung(f[1], true) == 0) b->CHtBauteil::SetKennung(kennung, false);
  b->SetAngrenzung(grenze);
  b->hrtype = richtung;
  b->m_fNeigung = neigung < 0.0 ? 0.0 : neigung;
  b->m_fAnzahl = std::trunc(anzahl);
  b->SetBreite(CValString(f[6]));
  b->SetHoehe(CValString(f[7]));
  b->SetFlaeche(CValString(f[8]));
  b->m_dUmfang = umfang;
  // An empty field clears the row's U-value, so the old one doesn't survive among pasted data.
  if (!u.IsEmpty()) b->SetUWertText(u);
  else b->SetvkWert(CValString());
  b->SetGs(gs);
  b->SetFf(Fmt(L"%.2f", ff));
  b->SetFs(fs);
  b->SetFc(Fmt(L"%.2f", fc));
  b->SetUeText(f[15]);
  b->SetAlpha(alpha);
  b->m_strFreitext = f[17];
  return true;
}

void CKalmAPage::OnGridPaste(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  n->accept = 0;
  CKalmBauteil* b = BauteilAt(n->row);
  // Pasting overwrites an existing component; a row past the list is refused, not appended.
  if (b == nullptr || n->pValue == nullptr || n->pValue->pszText == nullptr) return;
  if (!PasteRow(b, CString(n->pValue->pszText))) return;
  b->m_bGeaendert = 1;
  if (m_pVariante != nullptr) m_pVariante->SetModifiedBauteile();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, n->row);
  n->accept = 1;
}

void CKalmAPage::OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  n->accept = 0;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  // While any component is still invalid no further one is added, so unfinished rows can't pile
  // up.
  for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;)
    if (!v->m_Bauteile.GetNext(pos)->IsValid()) return;
  auto* neu = new CKalmBauteil;
  neu->m_pVariante = v;
  neu->m_bGeaendert = 1;
  // Past the end FindIndex gives null and the component is appended. With three rows, row 1
  // inserts before the second component and row 3 appends.
  POSITION vor = n->row >= 0 ? v->m_Bauteile.FindIndex(n->row) : nullptr;
  if (vor != nullptr) v->m_Bauteile.InsertBefore(vor, neu);
  else v->m_Bauteile.AddTail(neu);
  v->SetModifiedBauteile();
  ApplyPageChanges();
  n->accept = 1;
}

void CKalmAPage::OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  CKalmVariante* v = m_pVariante;
  if (v != nullptr) {
    // The variant owns its components and nothing else refers to them: gone at once.
    for (int i = 0; i < n->col; ++i) {
      // For this notification col holds the number of rows, not a column. The index stays the same
      // because the following rows move up: row 2 with col 3 removes the former rows 2, 3 and 4.
      // The loop stops early at the end of the list.
      POSITION pos = v->m_Bauteile.FindIndex(n->row);
      if (pos == nullptr) break;
      CKalmBauteil* b = v->m_Bauteile.GetAt(pos);
      // Unlinked before it is deleted, so the list never holds a dangling pointer.
      v->m_Bauteile.RemoveAt(pos);
      delete b;
    }
    v->SetModifiedBauteile();
    ApplyPageChanges();
  }
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
  n->accept = 1;
}

void CKalmAPage::OnGridLeaveRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  n->accept = 1;
  const int zeile = n->row;
  // Removes rows left without a type. The component is looked up again each time, since the next
  // one moves into the same row; the loop relies on a successful DeleteZeile having removed it
  // from the list, and b must not be used after that call.
  while (CKalmBauteil* b = BauteilAt(zeile)) {
    if (b->rbtypes != 0) break;
    if (!m_Grid.DeleteZeile(zeile)) break;
  }
}

void CKalmAPage::ResetComponentFromPrototype(CKalmBauteil* b, bool neubau) {
  if (b == nullptr) return;
  const int typ = b->rbtypes;
  // Type 13 has no prototype and only gets its fixed hrtype. Types 0 and 10 are left as they are,
  // as is a component whose type yields no prototype.
  if (typ == 13) {
    b->hrtype = 10;
    return;
  }
  if (typ == 10 || typ < 1 || typ > 12) return;
  if (const CKalmBauteil* p = GetBauteilPrototyp(typ, neubau)) CopyComponentThroughNode(b, p);
}

void CKalmAPage::StoreComponentAsPrototype(CKalmBauteil* b, bool neubau) {
  if (b == nullptr || b->rbtypes == 10 || b->rbtypes == 13) return;
  // The copy runs the other way here, from the component into the prototype, which keeps its own
  // identifier, link and owner.
  if (CKalmBauteil* p = GetBauteilPrototypZumAendern(b->rbtypes, neubau)) CopyComponentThroughNode(p, b);
}

// Copies by writing the source to a node, pruning it and loading it into the target, so whatever
// the node carries is taken over without a list of fields here.
void CKalmAPage::CopyComponentThroughNode(CKalmBauteil* ziel, const CKalmBauteil* quelle) {
  if (ziel == nullptr || quelle == nullptr || ziel == quelle) return;
  CProNodeBase* knoten = quelle->getProNode();
  if (knoten == nullptr) return;
  while (knoten->GetChildCount() > 0) delete knoten->RemoveChild(0);
  // Runs backwards so that a removal doesn't shift the attributes still to be visited.
  for (int i = knoten->GetAttributCount() - 1; i >= 0; --i)
    if (knoten->GetAttribut(i)->GetName() == L"ProEl") delete knoten->RemoveAttribut(i);
  // The link and the identifier just typed stay the target's; so does its owner.
  CHtBauteil* link = ziel->GetRefBauteil();
  // Read before setProNode, which loads the source's data over the target.
  const CString kennung = ziel->GetKennung();
  CKalmVariante* owner = ziel->m_pVariante;
  // A successful load takes over the node; after a failed one it still belongs to this function
  // and is freed here.
  if (!ziel->setProNode(knoten, false)) delete knoten;
  ziel->DeleteUnknowns();
  if (CProjekt* projekt = htPrj()) projekt->CleanJustCopyPtrs();
  // Set only after loading and pointer cleanup, so that whatever those steps left is replaced by
  // the target's own link.
  ziel->SetRefBauteil(link);
  // Uses the base class version to put the name back without the derived handling. A target that
  // had no identifier keeps the one loaded from the source.
  if (!kennung.IsEmpty()) ziel->CHtBauteil::SetKennung(kennung, false);
  ziel->m_pVariante = owner;
  ziel->m_bGeaendert = 1;
}
