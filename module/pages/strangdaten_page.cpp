// CKalmStrangdatenPage: the three line grids, the credit rows of the heating tree, the
// appends and deletes through the line folders.
#include "pages/strangdaten_page.h"

#include <cstdlib>
#include <cwchar>
#include <functional>

#include "QHTBase.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "pages/seiten_rahmen.h"

namespace {

// Lets the user edit the heating, ventilation and hot-water lines of the current variant in three
// grids. A grid asks for cell texts and reports edits, inserts and deletes by notification; the
// handler finds the line from the row number, answers or changes it, and sets accept to 1 when
// that goes through. A change is then applied to the variant, calculated and shown by reloading
// the grids. The heating grid is a tree: rows below each heating line show its credits from the
// other two kinds, kept in lists by line number, which appends and deletes must keep in step.
NMQUOGRID* Record(NMHDR* p) { return reinterpret_cast<NMQUOGRID*>(p); }

// Both decimal marks are accepted; the C conversions read a leading number (0 without).
CString Zahltext(const QUOGRIDVALUE* w) {
  CString t = (w != nullptr && w->pszText != nullptr) ? CString(w->pszText) : CString();
  t.Replace(L",", L".");
  return t;
}
// Conversion stops at the first character that fits no integer: "2,7" arrives as "2.7" and gives
// 2, while "abc" gives 0.
int AlsGanzzahl(const CString& t) { return static_cast<int>(std::wcstol(t.GetString(), nullptr, 10)); }
double AlsZahl(const CString& t) { return std::wcstod(t.GetString(), nullptr); }

void Antwort(QUOGRIDVALUE* w, const wchar_t* format, double wert) {
  if (w == nullptr) return;
  CString t;
  t.Format(format, wert);
  // The cell gets a heap copy, because t and its buffer end with this function.
  w->pszText = _wcsdup(t.GetString());
}
void Antwort(QUOGRIDVALUE* w, const CString& text) {
  if (w != nullptr) w->pszText = _wcsdup(text.GetString());
}

void Meldung(const char* text) { AfxMessageBox(KalmText(text), MB_OK); }

constexpr const char* kAnzahlMeldung = "F\u00fcr die Anzahl sind nur Werte\ngr\u00f6\u00dfer Null zul\u00e4ssig.";
constexpr const char* kFlaecheMeldung = "F\u00fcr die Fl\u00e4che sind nur Werte\ngr\u00f6\u00dfer/ gleich 0 zul\u00e4ssig.";
constexpr const char* kAnteilMeldung = "F\u00fcr den Anteil sind nur Werte\nim Bereich von 0 bis 100 zul\u00e4ssig.";
constexpr const char* kGutschriftMeldung =
    "F\u00fcr die Gutschrift sind nur Werte\nim Bereich von 0 bis 100 zul\u00e4ssig.";

// The credit of line `nummer` in a list: the first entry holding that number (0.0 without).
// The lists are kept by number: a filled list need not follow the order of the lines.
double Gutschrift(const CStrangBeziehungen& liste, int nummer) {
  // With a number entered twice the first entry counts, here as in SetzeGutschrift, so reading and
  // writing meet the same one.
  for (int i = 0; i < liste.GetCount(); ++i) {
    int n = 0;
    double anteil = 0.0;
    liste.Get(i, n, anteil);
    if (n == nummer) return anteil;
  }
  return 0.0;
}
// Replaces the share of an entry that exists, or else appends one, so a number is not entered
// twice. It changes only the list passed in; the caller has to hand that list back to its line.
void SetzeGutschrift(CStrangBeziehungen& liste, int nummer, double anteil) {
  for (int i = 0; i < liste.GetCount(); ++i) {
    int n = 0;
    double alt = 0.0;
    liste.Get(i, n, alt);
    if (n == nummer) {
      liste.SetAnteil(i, anteil);
      return;
    }
  }
  liste.Add(nummer, anteil);
}

// A line made here and appended as it is, so that its folder credits nothing itself; its
// number is read only once the project has given it.
int Anhaengen(CProElement& daten, CProElement* neu) {
  daten.AddChild(neu, 0, -1);
  htPrj()->DefinePin(neu);
  return neu->GetPin();
}

struct Spalte {
  const char* titel;
  int breite;
  DWORD stil;
  DWORD stil2;
};
// The order is a contract: the position in the table is the r.col that the text and edit handlers
// go by, from 0 for the name to 5 for the credit. Moving an entry means changing those handlers as
// well.
constexpr Spalte kHzSpalten[] = {{"Name", 30, 0, 0},
                                 {"Anz", 10, 0x8000000, 0},
                                 {"Fl\u00e4che\n m\u00b2", 18, 16384, 0},
                                 {"Anteil\n %", 18, 16384, 0},
                                 {"Summe\n %", 22, 16384, 0x8000000},
                                 {"Gutschrift\n %", 22, 16384, 0}};
// The five positions match the first five of kHzSpalten, which lets ZeilenEdit serve all three
// grids.
constexpr Spalte kKleineSpalten[] = {{"Name", 30, 0, 0},
                                     {"Anz", 10, 0x8000000, 0},
                                     {"Fl\u00e4che\n m\u00b2", 20, 16384, 0},
                                     {"Anteil\n %", 20, 16384, 0},
                                     {"Summe\n %", 20, 16384, 0x8000000}};

}  // namespace

IMPLEMENT_DYNCREATE(CKalmStrangdatenPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmStrangdatenPage, CQuoformView)
ON_VIEW_CREATE()
ON_NOTIFY(QGN_GETVALUE, 5225, OnHzGetText)
ON_NOTIFY(QGN_CELLEDITED, 5225, OnHzCellEdited)
ON_NOTIFY(QGN_INSERTROW, 5225, OnHzInsertRow)
ON_NOTIFY(QGN_DELETEROWS, 5225, OnHzDeleteRows)
ON_NOTIFY(QGN_GETVALUE, 5227, OnLuGetText)
ON_NOTIFY(QGN_CELLEDITED, 5227, OnLuCellEdited)
ON_NOTIFY(QGN_INSERTROW, 5227, OnLuInsertRow)
ON_NOTIFY(QGN_DELETEROWS, 5227, OnLuDeleteRows)
ON_NOTIFY(QGN_GETVALUE, 5226, OnTwGetText)
ON_NOTIFY(QGN_CELLEDITED, 5226, OnTwCellEdited)
ON_NOTIFY(QGN_INSERTROW, 5226, OnTwInsertRow)
ON_NOTIFY(QGN_DELETEROWS, 5226, OnTwDeleteRows)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
END_MESSAGE_MAP()

CKalmStrangdatenPage::CKalmStrangdatenPage() : CQuoformView(IDD) {}

CKalmStrangdatenPage::~CKalmStrangdatenPage() = default;

// Goes straight to CWnd, so that notification handling of the classes in between is not run.
BOOL CKalmStrangdatenPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CKalmStrangdatenPage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  return kalm::pages::AnswerHelpStart(wParam, lParam, kalm::pages::kHilfeStartBackslash);
}

bool CKalmStrangdatenPage::IsEditierbar() const { return m_pVariante != nullptr && m_pVariante->GetAnlagenVerfahren() == 2; }

bool CKalmStrangdatenPage::IsTrinkwasserAngeboten() const { return IsEditierbar() && m_pVariante->IsWohngebaeude(); }

// Counts the lines whatever the procedure is, whereas AnzahlTw gives 0 as soon as hot water is not
// offered; the heating tree then has no hot-water rows even if the variant holds such lines.
int CKalmStrangdatenPage::AnzahlLu() const { return m_pVariante != nullptr ? m_pVariante->GetLueftungStrangAnzahl() : 0; }

int CKalmStrangdatenPage::AnzahlTw() const {
  return IsTrinkwasserAngeboten() ? m_pVariante->GetTrinkwasserStrangAnzahl() : 0;
}

void CKalmStrangdatenPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  struct Gitter {
    CQuoGridCtrl* grid;
    int id;
    int zeilennummer;
    const Spalte* spalten;
    int anzahl;
    const wchar_t* schluessel;
  } gitter[] = {{&m_gridHz, 5225, 3, kHzSpalten, 6, L"HZ"},
                {&m_gridLu, 5227, 2, kKleineSpalten, 5, L"LU"},
                {&m_gridTw, 5226, 2, kKleineSpalten, 5, L"TW"}};
  for (const Gitter& g : gitter) {
    if (g.grid->GetSafeHwnd() == nullptr && !g.grid->SubclassDlgItem(static_cast<UINT>(g.id), this)) continue;
    g.grid->EnableRowNumber(g.zeilennummer);
    g.grid->enableCopyOptionsButton();
    for (int i = 0; i < g.anzahl; ++i)
      g.grid->AddColumn(3, KalmText(g.spalten[i].titel), nullptr, g.spalten[i].breite, g.spalten[i].stil, g.spalten[i].stil2);
  }
  if (m_gridTw.GetSafeHwnd() != nullptr) m_gridTw.ColumnSettings(L"TW", 1);
  if (m_gridHz.GetSafeHwnd() != nullptr) m_gridHz.ColumnSettings(L"HZ", 1);
  if (m_gridLu.GetSafeHwnd() != nullptr) m_gridLu.ColumnSettings(L"LU", 1);
  // Runs after the variant is set and the columns exist, since the text handlers that fill the
  // grids depend on both.
  for (CQuoGridCtrl* g : {&m_gridHz, &m_gridLu, &m_gridTw}) Neuladen(*g);
  setDockedCtrlId(5225, 11);
  setDockedCtrlId(5226, 5);
  setDockedCtrlId(5227, 12);
  CQuoformView::OnInitialUpdate();
  kalm::pages::SetContextHelpIds(*this, true);
  UpdateData(FALSE);
}

void CKalmStrangdatenPage::Neuladen(CQuoGridCtrl& grid) {
  if (grid.GetSafeHwnd() != nullptr) grid.UpdateValues(-1, -1);
}

void CKalmStrangdatenPage::DoDataExchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate) {
    if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
    Neuladen(m_gridTw);
    Neuladen(m_gridLu);
    Neuladen(m_gridHz);
    kalm::pages::ShowVariantReport(m_pVariante);
    CQuoformView::DoDataExchange(pDX);
    return;
  }
  CQuoformView::DoDataExchange(pDX);
  // The grids' edits are already in the lines, so a save only has to apply them. ApplyPageChanges
  // must not itself call UpdateData(TRUE), or the two would call each other without end.
  ApplyPageChanges();
}

void CKalmStrangdatenPage::ApplyPageChanges() {
  // No invalidation is asked for, so whatever changed a line must have seen to it before, as
  // Bearbeitet does with SetModifiedAnlage. For a reference twin the owner takes the change, but
  // the report is that of the variant shown.
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  kalm::pages::ShowVariantReport(m_pVariante);
}

// ---- the heating tree

void CKalmStrangdatenPage::OnHzGetText(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsEditierbar()) return;
  const int V = AnzahlLu(), D = AnzahlTw(), S = V + D;
  const int H = m_pVariante->GetHeizungStrangAnzahl();
  if (r.row < 0 || r.row >= H * (S + 1)) return;
  CKalmHeizungStrang* hz = m_pVariante->GetHeizungStrang(r.row / (S + 1));
  const int k = r.row % (S + 1);
  if (hz == nullptr) return;
  if (k == 0) {
    static constexpr bool kEditierbar[6] = {true, false, true, true, false, false};
    // Edit rights are set whenever a cell is asked for, because an append or delete can turn a
    // credit row into a line row and back.
    for (int c = 0; c < 6; ++c) m_gridHz.EnableEdit(c, r.row, kEditierbar[c]);
    const double an = m_pVariante->GetAN(false);
    switch (r.col) {
      case 0: Antwort(r.pValue, hz->Bezeichnung()); break;
      case 1:
        if (r.pValue != nullptr) {
          CString t;
          t.Format(L"%d", hz->Anzahl);
          r.pValue->pszText = _wcsdup(t.GetString());
        }
        break;
      // The line stores a share, not an area: with A_N 150 and share 0.4 the columns show 60.0 and
      // 40.0, and with a count of 2 the sum shows 80.0.
      case 2: Antwort(r.pValue, L"%.1f", an * hz->Anteil); break;
      case 3: Antwort(r.pValue, L"%.1f", hz->Anteil * 100.0); break;
      case 4: Antwort(r.pValue, L"%.1f", hz->Anzahl * hz->Anteil * 100.0); break;
      default: break;
    }
    r.accept = 1;
    return;
  }
  for (int c = 0; c < 5; ++c) m_gridHz.EnableEdit(c, r.row, false);
  m_gridHz.EnableEdit(5, r.row, true);
  m_gridHz.setTreeDepth(r.row, 1);
  CProElement* quelle = nullptr;
  double gutschrift = 0.0;
  if (k - 1 < V) {
    CKalmLueftungStrang* lu = m_pVariante->GetLueftungStrang(k - 1);
    quelle = lu;
    if (lu != nullptr) gutschrift = Gutschrift(hz->GetLuBeziehungen(), lu->GetPin());
  } else {
    CKalmTrinkwasserStrang* tw = m_pVariante->GetTrinkwasserStrang(k - 1 - V);
    quelle = tw;
    if (tw != nullptr) gutschrift = Gutschrift(hz->GetTwBeziehungen(true), tw->GetPin());
  }
  if (r.col == 0 && quelle != nullptr) Antwort(r.pValue, quelle->Bezeichnung());
  if (r.col == 5) Antwort(r.pValue, L"%.1f", gutschrift * 100.0);
  r.accept = 1;
}

// Edits copies of count and share and stores them only after ZeilenEdit has agreed, so a refused
// entry leaves the line as it was. After a change of name both setters run with the old values.
template <class Strang>
bool CKalmStrangdatenPage::StrangEdit(NMQUOGRID& r, Strang& strang) {
  int anzahl = strang.Anzahl;
  double anteil = strang.Anteil;
  if (!ZeilenEdit(r, &strang, anzahl, anteil)) return false;
  strang.SetAnzahl(anzahl);
  strang.SetAnteil(anteil);
  return true;
}

bool CKalmStrangdatenPage::ZeilenEdit(NMQUOGRID& r, CProElement* element, int& anzahl, double& anteil) {
  const CString text = Zahltext(r.pValue);
  // Text that is not empty also proves that pValue and pszText are not null, on which the name
  // case relies.
  if (text.IsEmpty()) return true;  // nothing typed: nothing changes
  switch (r.col) {
    case 0:
      // Takes the raw text, since Zahltext has turned commas into points and would alter a name
      // such as "Bad, OG".
      element->setBezeichnung(CString(r.pValue->pszText));
      return true;
    case 1: {
      const int n = AlsGanzzahl(text);
      if (n < 1) {
        Meldung(kAnzahlMeldung);
        return false;
      }
      anzahl = n;
      return true;
    }
    case 2: {
      const double flaeche = AlsZahl(text);
      if (flaeche < 0.0) {
        Meldung(kFlaecheMeldung);
        return false;
      }
      // The typed area becomes a share of A_N: 60 of 150 gives 0.4. Without a positive A_N the
      // share is 0, which avoids a division by zero.
      const double an = m_pVariante->GetAN(false);
      anteil = an > 0.0 ? flaeche / an : 0.0;
      return true;
    }
    case 3: {
      const double wert = AlsZahl(text);
      if (wert < 0.0 || wert > 100.0) {
        Meldung(kAnteilMeldung);
        return false;
      }
      anteil = wert / 100.0;
      return true;
    }
    default:
      return true;
  }
}

void CKalmStrangdatenPage::OnHzCellEdited(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsEditierbar()) return;
  const int V = AnzahlLu(), D = AnzahlTw(), S = V + D;
  const int H = m_pVariante->GetHeizungStrangAnzahl();
  if (r.row < 0 || r.row >= H * (S + 1)) return;
  CKalmHeizungStrang* hz = m_pVariante->GetHeizungStrang(r.row / (S + 1));
  const int k = r.row % (S + 1);
  if (hz == nullptr) return;
  if (k == 0) {
    if (!StrangEdit(r, *hz)) return;
    hz->SetBerechnungNoetig();
  } else if (r.col == 5) {
    const CString text = Zahltext(r.pValue);
    if (!text.IsEmpty()) {
      const double wert = AlsZahl(text);
      if (wert < 0.0 || wert > 100.0) {
        Meldung(kGutschriftMeldung);
        return;
      }
      if (k - 1 < V) {
        CKalmLueftungStrang* lu = m_pVariante->GetLueftungStrang(k - 1);
        if (lu == nullptr) return;
        // The credit is set in a copy of the list, looked up by the ventilation line's number and
        // not by k; the change reaches the heating line only through SetLuBeziehungen.
        CStrangBeziehungen liste = hz->GetLuBeziehungen();
        SetzeGutschrift(liste, lu->GetPin(), wert / 100.0);
        hz->SetLuBeziehungen(liste);
      } else {
        CKalmTrinkwasserStrang* tw = m_pVariante->GetTrinkwasserStrang(k - 1 - V);
        if (tw == nullptr) return;
        CStrangBeziehungen liste = hz->GetTwBeziehungen(true);
        SetzeGutschrift(liste, tw->GetPin(), wert / 100.0);
        hz->SetTwBeziehungen(liste);
      }
    }
  }
  Bearbeitet(r, m_gridHz);
}

void CKalmStrangdatenPage::OnHzInsertRow(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsEditierbar()) return;
  CKalmHeizungDaten* daten = GetHeizungDaten(m_pVariante);
  if (daten == nullptr) return;
  // Without a first line (an emptied folder) the new line's lists start empty.
  CKalmHeizungStrang* erster = m_pVariante->GetHeizungStrangAnzahl() > 0 ? m_pVariante->GetHeizungStrang(0) : nullptr;
  auto* neu = new CKalmHeizungStrang(m_pVariante);
  const int nummer = Anhaengen(*daten, neu);
  if (erster != nullptr) {
    CStrangBeziehungen lu = erster->GetLuBeziehungen();
    lu.SetAlleAnteile(m_pVariante, 0.0);
    neu->SetLuBeziehungen(lu);
    CStrangBeziehungen tw = erster->GetTwBeziehungen(true);
    tw.SetAlleAnteile(m_pVariante, 0.0);
    neu->SetTwBeziehungen(tw);
  }
  // The link runs both ways: a ventilation line keeps its own list of heating lines and needs the
  // new number there. Contains prevents a second entry if the number is present already.
  for (int i = 0; i < m_pVariante->GetLueftungStrangAnzahl(); ++i) {
    CKalmLueftungStrang* lu = m_pVariante->GetLueftungStrang(i);
    if (lu == nullptr) continue;
    CStrangBeziehungen liste = lu->GetHzBeziehungen();
    if (!liste.Contains(nummer)) {
      liste.Add(nummer, 0.0);
      lu->SetHzBeziehungen(liste);
    }
  }
  Angehaengt(r, m_gridHz);
}

void CKalmStrangdatenPage::OnHzDeleteRows(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsEditierbar()) return;
  CKalmHeizungDaten* daten = GetHeizungDaten(m_pVariante);
  if (daten == nullptr) return;
  // The block size is taken once, before the loop, and stays valid because only heating lines are
  // removed, which neither count includes.
  const int S = AnzahlLu() + AnzahlTw();
  // Credit rows stay; the folder takes a heating line's number out of the ventilation lines.
  const bool geloescht = LoescheZeilen(r, [&](int row) {
    if (row % (S + 1) != 0) return false;
    const int h = row / (S + 1);
    if (h >= m_pVariante->GetHeizungStrangAnzahl() || m_pVariante->GetHeizungStrangAnzahl() <= 1) return false;
    CKalmHeizungStrang* hz = m_pVariante->GetHeizungStrang(h);
    if (hz == nullptr) return false;
    daten->RemoveChild(hz, true);
    return true;
  });
  if (!geloescht) return;
  Neuladen(m_gridHz);
  m_gridHz.SetCursor(0, 0, 1);
  ApplyPageChanges();
  UpdateData(FALSE);
  r.accept = 1;
}

// ---- the ventilation and hot-water grids

void CKalmStrangdatenPage::KleinerText(NMQUOGRID& r, CProElement* element, int anzahl, double anteil) {
  const double an = m_pVariante->GetAN(false);
  switch (r.col) {
    case 0: Antwort(r.pValue, element->Bezeichnung()); break;
    case 1:
      if (r.pValue != nullptr) {
        CString t;
        t.Format(L"%d", anzahl);
        r.pValue->pszText = _wcsdup(t.GetString());
      }
      break;
    case 2: Antwort(r.pValue, L"%.1f", an * anteil); break;
    case 3: Antwort(r.pValue, L"%.1f", anteil * 100.0); break;
    case 4: Antwort(r.pValue, L"%.1f", anzahl * anteil * 100.0); break;
    default: break;
  }
  r.accept = 1;
}

namespace {
// Sets the row's edit rights in both small grids, whichever of them asked. Column 4 is calculated
// and stays closed; the hot-water grid opens only for a residential building.
void KleinerEditZustand(CQuoGridCtrl& lu, CQuoGridCtrl& tw, int row, bool wohnen) {
  for (int c = 0; c < 5; ++c) {
    if (lu.GetSafeHwnd() != nullptr) lu.EnableEdit(c, row, c != 4);
    if (tw.GetSafeHwnd() != nullptr) tw.EnableEdit(c, row, wohnen && c != 4);
  }
}
}  // namespace

void CKalmStrangdatenPage::OnLuGetText(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsEditierbar() || r.row < 0 || r.row >= AnzahlLu()) return;
  CKalmLueftungStrang* lu = m_pVariante->GetLueftungStrang(r.row);
  if (lu == nullptr) return;
  KleinerEditZustand(m_gridLu, m_gridTw, r.row, m_pVariante->IsWohngebaeude());
  KleinerText(r, lu, lu->Anzahl, lu->Anteil);
}

void CKalmStrangdatenPage::OnTwGetText(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsTrinkwasserAngeboten() || r.row < 0 || r.row >= AnzahlTw()) return;
  CKalmTrinkwasserStrang* tw = m_pVariante->GetTrinkwasserStrang(r.row);
  if (tw == nullptr) return;
  KleinerEditZustand(m_gridLu, m_gridTw, r.row, m_pVariante->IsWohngebaeude());
  KleinerText(r, tw, tw->Anzahl, tw->Anteil);
}

void CKalmStrangdatenPage::OnLuCellEdited(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (m_pVariante == nullptr || r.row < 0 || r.row >= AnzahlLu()) return;
  CKalmLueftungStrang* lu = m_pVariante->GetLueftungStrang(r.row);
  if (lu == nullptr || !StrangEdit(r, *lu)) return;
  Bearbeitet(r, m_gridLu);
}

void CKalmStrangdatenPage::OnTwCellEdited(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (m_pVariante == nullptr || r.row < 0 || r.row >= m_pVariante->GetTrinkwasserStrangAnzahl()) return;
  CKalmTrinkwasserStrang* tw = m_pVariante->GetTrinkwasserStrang(r.row);
  if (tw == nullptr || !StrangEdit(r, *tw)) return;
  Bearbeitet(r, m_gridTw);
}

void CKalmStrangdatenPage::OnLuInsertRow(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsEditierbar()) return;
  CKalmLueftungDaten* daten = GetLueftungDaten(m_pVariante);
  if (daten == nullptr) return;
  auto* neu = new CKalmLueftungStrang(m_pVariante);
  const int nummer = Anhaengen(*daten, neu);
  // Both sides get an entry of 0.0: each heating line the new ventilation number, the new line
  // each heating number. The credit rows find their values by these numbers.
  for (int i = 0; i < m_pVariante->GetHeizungStrangAnzahl(); ++i) {
    CKalmHeizungStrang* hz = m_pVariante->GetHeizungStrang(i);
    if (hz == nullptr) continue;
    CStrangBeziehungen liste = hz->GetLuBeziehungen();
    if (!liste.Contains(nummer)) liste.Add(nummer, 0.0);
    hz->SetLuBeziehungen(liste);
    // Read anew on each pass, so that it includes the heating lines entered by the passes before.
    CStrangBeziehungen hzListe = neu->GetHzBeziehungen();
    if (!hzListe.Contains(hz->GetPin())) {
      hzListe.Add(hz->GetPin(), 0.0);
      neu->SetHzBeziehungen(hzListe);
    }
  }
  Angehaengt(r, m_gridLu);
}

void CKalmStrangdatenPage::OnTwInsertRow(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsTrinkwasserAngeboten()) return;
  CKalmTrinkwasserDaten* daten = GetTrinkwasserDaten(m_pVariante);
  if (daten == nullptr) return;
  const int nummer = Anhaengen(*daten, new CKalmTrinkwasserStrang(m_pVariante));
  // Only the heating lines are given the link; unlike a ventilation line, the hot-water line gets
  // no list of its own here.
  for (int i = 0; i < m_pVariante->GetHeizungStrangAnzahl(); ++i) {
    CKalmHeizungStrang* hz = m_pVariante->GetHeizungStrang(i);
    if (hz == nullptr) continue;
    CStrangBeziehungen liste = hz->GetTwBeziehungen(true);
    if (!liste.Contains(nummer)) liste.Add(nummer, 0.0);
    hz->SetTwBeziehungen(liste);
  }
  Angehaengt(r, m_gridTw);
}

void CKalmStrangdatenPage::OnLuDeleteRows(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsEditierbar()) return;
  if (CKalmLueftungDaten* daten = GetLueftungDaten(m_pVariante)) KleineZeilenLoeschen(r, *daten, true);
}

void CKalmStrangdatenPage::OnTwDeleteRows(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID& r = *Record(pNMHDR);
  r.accept = 0;
  if (!IsTrinkwasserAngeboten()) return;
  if (CKalmTrinkwasserDaten* daten = GetTrinkwasserDaten(m_pVariante)) KleineZeilenLoeschen(r, *daten, false);
}

// ---- shared steps of the three grids

void CKalmStrangdatenPage::Angehaengt(NMQUOGRID& r, CQuoGridCtrl& grid) {
  ApplyPageChanges();
  Neuladen(grid);
  // Reloads all three grids, which matters because a new ventilation or hot-water line also adds a
  // credit row under each heating line.
  UpdateData(FALSE);
  r.accept = 1;
}

void CKalmStrangdatenPage::Bearbeitet(NMQUOGRID& r, CQuoGridCtrl& grid) {
  r.accept = 1;
  // Must come before ApplyPageChanges, which asks for no invalidation itself. The pointer is not
  // tested here; the edit handlers return earlier without a variant.
  m_pVariante->SetModifiedAnlage();
  ApplyPageChanges();
  Neuladen(grid);
  UpdateData(FALSE);
}

bool CKalmStrangdatenPage::LoescheZeilen(const NMQUOGRID& r, const std::function<bool(int row)>& loesche) {
  // The notification's column carries the number of selected rows.
  const int anzahl = r.col > 0 ? r.col : 1;
  bool geloescht = false;
  // From the bottom up, so a deletion does not shift rows still to be visited: row 2 with 3
  // selected gives 4, 3, 2. A selection count of 0 is treated as one row.
  for (int row = r.row + anzahl - 1; row >= r.row; --row) {
    if (row >= 0 && loesche(row)) geloescht = true;
  }
  return geloescht;
}

void CKalmStrangdatenPage::KleineZeilenLoeschen(NMQUOGRID& r, CProElement& daten, bool lueftung) {
  const bool geloescht = LoescheZeilen(r, [&](int row) {
    // Counted again for each row, since a deletion lowers it; this also keeps the last line of the
    // kind.
    const int anzahl = lueftung ? AnzahlLu() : AnzahlTw();
    if (row >= anzahl || anzahl <= 1) return false;
    CProElement* strang = lueftung ? static_cast<CProElement*>(m_pVariante->GetLueftungStrang(row))
                                   : static_cast<CProElement*>(m_pVariante->GetTrinkwasserStrang(row));
    if (strang == nullptr) return false;
    // The number has to be read before RemoveChild, as the line must not be used after it has been
    // removed.
    const int nummer = strang->GetPin();
    daten.RemoveChild(strang, true);
    // The deleted line's number leaves every heating line's list.
    for (int i = 0; i < m_pVariante->GetHeizungStrangAnzahl(); ++i) {
      CKalmHeizungStrang* hz = m_pVariante->GetHeizungStrang(i);
      if (hz == nullptr) continue;
      CStrangBeziehungen liste = lueftung ? hz->GetLuBeziehungen() : hz->GetTwBeziehungen(false);
      if (!liste.Remove(nummer)) continue;
      if (lueftung)
        hz->SetLuBeziehungen(liste);
      else
        hz->SetTwBeziehungen(liste);
    }
    return true;
  });
  if (!geloescht) return;
  ApplyPageChanges();
  // The load refreshes the heating tree as well, where the deleted line's credit rows have to
  // disappear.
  UpdateData(FALSE);
  r.accept = 1;
}
