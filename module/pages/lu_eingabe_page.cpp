// CKalmLuEingabePage: load and save of one ventilation line, the unit cascade, the air change,
// the duct grid and the stepping through the lines.
#include "pages/lu_eingabe_page.h"

#include <algorithm>
#include <cstdlib>

#include "QHTBase.h"
#include "calc/lu_erzeuger.h"
#include "calc/luftkanal.h"
#include "calc/strang_lueftung.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "pages/seiten_rahmen.h"
#include "pages/strang_navigation.h"
#include "print/ergebnis_view_dlg.h"

namespace {

// Moves one ventilation line between the dialog and the variant. DoDataExchange is the hinge: on a
// load Laden fills the members from the line before they go to the controls, on a save Speichern
// writes them back after the controls were read. m_pStrang and m_nStrang, renewed by each load,
// are shared by both directions and by the grid handlers. The grid asks for its cells through
// OnGridGetValue, and its edits change the line's sections directly. Such an edit marks the line,
// applies the change and loads the page again, in this order.
constexpr int kIdEbene[5] = {5026, 5032, 5033, 5034, 5035};
// The picks offered for the air change. Speichern parses the selected entry back into a number, so
// an entry must stay readable as one.
constexpr const char* kLuftwechsel[7] = {"0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"};
// Duct-location radio 0, 1, 2 and the line's values.
constexpr int kKanalLage[3] = {LuftKanalAbschnitt::kInnen, LuftKanalAbschnitt::kAussenKeller,
                               LuftKanalAbschnitt::kAussenDach};
// Limits for the stored air change. They are wider than the list, 0.4 to 1.0, because a value may
// also be typed.
constexpr double kLuftwechselMin = 0.1;
constexpr double kLuftwechselMax = 1.5;

// The arguments of one AddColumn call. The title goes through KalmText first.
struct Spalte {
  int typ;
  const char* titel;
  const wchar_t* format;
  int breite;
  DWORD stil;
};
// The position in this table is the column number that the handlers get in r.col. Moving an entry
// means changing the switches in OnGridGetValue and OnGridCellEdited, the reset of column 2 and
// the image list of column 6.
constexpr Spalte kSpalten[7] = {
    {QGT_TEXT, "Leitungstyp", nullptr, 20, 0x8002000},
    {QGT_TEXT, "Innerhalb der\ntherm. H\u00fclle", nullptr, 18, 0x8002000},
    {QGT_NUMBER, "U\nW/(mK)", L"%.2f", 12, 0x4004080},
    {QGT_NUMBER, "L\u00e4nge\nm", L"%.1f", 12, 0x4000},
    {QGT_TEXT, "Bezeichnung\n(optional)", nullptr, 25, 0},
    {QGT_NUMBER, "q(L,d,WE)\nkWh/(m\u00b2a)", L"%.2f", 15, 0x8000000},
    {QGT_STATUSIMAGE, "!", nullptr, 2, 0x1800},
};

// The cast holds as long as the NMHDR stands at the start of the grid's record.
NMQUOGRID* Record(NMHDR* p) { return reinterpret_cast<NMQUOGRID*>(p); }

// Hands out a heap copy, since the CString is often a temporary that ends with the call. The page
// keeps no pointer to the copy.
void Antwort(NMQUOGRID& r, const CString& text) {
  if (r.pValue != nullptr) r.pValue->pszText = _wcsdup(text.GetString());
}

}  // namespace

IMPLEMENT_DYNCREATE(CKalmLuEingabePage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmLuEingabePage, CQuoformView)
ON_CBN_SELCHANGE(5026, OnSelchangeEbene1)
ON_CBN_SELCHANGE(5032, OnSelchangeEbene2)
ON_CBN_SELCHANGE(5033, OnSelchangeEbene3)
ON_CBN_SELCHANGE(5034, OnSelchangeEbene4)
ON_CBN_SELCHANGE(5035, OnSelchangeEbene5)
ON_CONTROL_CHANGED_RANGE(BN_CLICKED, 5104, 5107)
ON_CONTROL_CHANGED_RANGE(BN_CLICKED, 5109, 5113)
ON_CONTROL_CHANGED(CBN_SELCHANGE, 5036)
ON_CONTROL_CHANGED(CBN_KILLFOCUS, 5036)
ON_CBN_SELCHANGE(5231, OnSelchangeName)
ON_CBN_SELENDOK(5231, OnSelchangeName)
ON_CBN_KILLFOCUS(5231, OnKillfocusName)
ON_BN_CLICKED(5238, OnStrangErgebnis)
ON_UPDATE_COMMAND_UI(53000, OnUpdateNaechster)
ON_UPDATE_COMMAND_UI(53001, OnUpdateVorheriger)
ON_NOTIFY(QGN_GETVALUE, 1370, OnGridGetValue)
ON_NOTIFY(QGN_CELLEDITED, 1370, OnGridCellEdited)
ON_NOTIFY(QGN_INSERTROW, 1370, OnGridInsertRow)
ON_NOTIFY(QGN_DELETEROWS, 1370, OnGridDeleteRows)
ON_NOTIFY(QGN_INPUTAID2, 1370, OnGridReset)
ON_HELP_TOPIC_DEFAULT()
ON_VIEW_CREATE()
END_MESSAGE_MAP()

CKalmLuEingabePage::CKalmLuEingabePage() : CQuoformView(IDD) {}

CKalmLuEingabePage::~CKalmLuEingabePage() = default;

// CWnd's version still routes through the message map, so the ON_NOTIFY entries for grid 1370 are
// reached.
BOOL CKalmLuEingabePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// Variant and line are set before the base class runs, so that an exchange started there finds
// them.
void CKalmLuEingabePage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  m_nStrang = 0;
  m_pStrang = (m_pVariante != nullptr && m_pVariante->GetLueftungStrangAnzahl() > 0)
                  ? m_pVariante->GetLueftungStrang(0)
                  : nullptr;
  // Lives until the method returns, so the image list's bitmap 342 is loaded within its scope.
  CModulResourceGuard guard;
  CQuoformView::OnInitialUpdate();
  if (m_cbLuftwechsel.GetSafeHwnd() != nullptr) {
    // Emptied first, or a second initial update would list the seven values twice.
    m_cbLuftwechsel.ResetContent();
    for (const char* n : kLuftwechsel) m_cbLuftwechsel.AddString(CString(n));
  }
  if (m_Status.GetImageCount() == 0) m_Status.Create(342, 16, 0, RGB(255, 255, 255));
  SetupGrid();
  // Loads once more now that the air change list is filled and the grid has its columns; Laden
  // skips a grid without a window.
  UpdateData(FALSE);
  kalm::pages::SetContextHelpIds(*this, false);
}

// Can run repeatedly: the control is attached once, and the old columns are released before the
// seven are added. Without a control 1370 in the dialog it leaves the grid alone.
void CKalmLuEingabePage::SetupGrid() {
  if (m_Grid.GetSafeHwnd() == nullptr && !m_Grid.SubclassDlgItem(1370, this)) return;
  m_Grid.ReleaseColumns();
  for (const Spalte& s : kSpalten) m_Grid.AddColumn(s.typ, KalmText(s.titel), s.format, s.breite, s.stil);
  // Column 6 is the status column, for which OnGridGetValue supplies 0 or 1. m_Status is a member,
  // so the pointer outlives this call.
  m_Grid.SetImageList(6, -1, &m_Status, 2);
  m_Grid.EnableRowNumber(2);
  m_Grid.enableCopyOptionsButton();
  m_Grid.SetContextMenu(0, 0, 0);
}

// The report comes second so that it follows the applied change. Callers mark the line as needing
// calculation beforehand.
void CKalmLuEingabePage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  kalm::pages::ShowVariantReport(m_pVariante);
}

// Shows the path to a unit: list k-1 holds the children of path entry k-1, with path entry k
// selected. A path of four entries fills lists 0 to 2 and hides 3 and 4. For an unknown or
// negative id the five lists stay visible and empty.
void CKalmLuEingabePage::FuelleListen(int id) {
  for (CComboBox& c : m_cbEbene) {
    c.ResetContent();
    c.ShowWindow(SW_SHOW);
  }
  // Groups carry -1: that id names no unit.
  CLuErzeugerWahlItem* item = id >= 0 ? g_LuErzeugerWahlRoot.FindById(id) : nullptr;
  if (item == nullptr) return;
  CArray<CLuErzeugerWahlItem*, CLuErzeugerWahlItem*> pfad;
  item->GetPfad(pfad);
  const int n = static_cast<int>(pfad.GetSize());
  // The bound of 5 keeps a deeper path from running past the end of m_cbEbene.
  for (int k = 1; k < n && k <= 5; ++k) {
    CComboBox& liste = m_cbEbene[k - 1];
    CLuErzeugerWahlItem* oben = pfad[k - 1];
    for (INT_PTR i = 0; i < oben->Kinder.GetSize(); ++i) {
      CLuErzeugerWahlItem* kind = oben->Kinder[i];
      // The index comes from AddString, not from i, because a sorting list may put the entry
      // elsewhere. The item data points into the selection tree, and WaehleEbene reads it back.
      const int j = liste.AddString(kind->Name);
      liste.SetItemData(j, reinterpret_cast<DWORD_PTR>(kind));
      if (kind == pfad[k]) liste.SetCurSel(j);
    }
  }
  // With n = 4 hiding starts at list 3. The maximum keeps the index at 0 when the path is empty.
  for (int k = std::max(n - 1, 0); k < 5; ++k) m_cbEbene[k].ShowWindow(SW_HIDE);
}

// Follows the first child from the picked entry down to an entry without children, because a group
// has no unit of its own to store. A pick in an upper list thus also decides the lists below it.
void CKalmLuEingabePage::WaehleEbene(int ebene) {
  CComboBox& liste = m_cbEbene[ebene];
  const int k = liste.GetCurSel();
  if (k < 0) return;
  auto* item = reinterpret_cast<CLuErzeugerWahlItem*>(liste.GetItemData(k));
  if (item == nullptr) return;
  while (item->Kinder.GetSize() > 0) item = item->Kinder[0];
  // No DDX call touches this member, so the pick survives the reading of the controls until
  // Speichern stores it.
  m_nLuErzeugerId = item->Id;
  OnControlChanged(*this);
}

void CKalmLuEingabePage::OnSelchangeEbene1() { WaehleEbene(0); }
void CKalmLuEingabePage::OnSelchangeEbene2() { WaehleEbene(1); }
void CKalmLuEingabePage::OnSelchangeEbene3() { WaehleEbene(2); }
void CKalmLuEingabePage::OnSelchangeEbene4() { WaehleEbene(3); }
void CKalmLuEingabePage::OnSelchangeEbene5() { WaehleEbene(4); }

// Fills the members and sets up the controls that DDX doesn't handle: lists, enabled states, share
// texts and grid.
void CKalmLuEingabePage::Laden() {
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  const int anzahl = v != nullptr ? v->GetLueftungStrangAnzahl() : 0;
  if (m_nStrang < 0 || m_nStrang >= anzahl) m_nStrang = 0;
  m_pStrang = anzahl > 0 ? v->GetLueftungStrang(m_nStrang) : nullptr;
  CKalmLueftungStrang* s = m_pStrang;
  const bool controls = m_cbEbene[0].GetSafeHwnd() != nullptr;

  if (s == nullptr) {
    // No line: nothing to show but the (empty) name list.
    m_strName.Empty();
    m_strBeschreibung.Empty();
    SetDlgItemText(5240, L"");
    SetDlgItemText(5239, L"");
    if (controls) {
      // Walks the direct child windows. The name list 5231 and control 5232 are left as they are.
      for (CWnd* w = GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT))
        if (w->GetDlgCtrlID() != 5231 && w->GetDlgCtrlID() != 5232) w->EnableWindow(FALSE);
      m_cbName.ResetContent();
      for (CComboBox& c : m_cbEbene) c.ResetContent();
    }
    // With m_pStrang null, OnGridGetValue refuses every request, so no section of an earlier line
    // is delivered.
    if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
    return;
  }

  m_bAktiv = s->Aktiv != 0;
  m_strName = s->Bezeichnung();
  const double an = v->GetAN(true);
  CString text;
  // With A_N = 200 m², Anteil 0.25 and Anzahl 2, this text gives 50 m² (25 %) and the total below
  // gives 100 m² (50 %).
  text.Format(KalmText("Einzelanteil:   %.0f m\u00b2 (%.0f %%)"), an * s->Anteil, s->Anteil * 100.0);
  SetDlgItemText(5240, text);
  text.Format(KalmText("Gesamtanteil: %.0f m\u00b2 (%.0f %%)"), an * s->Anzahl * s->Anteil,
              s->Anzahl * s->Anteil * 100.0);
  SetDlgItemText(5239, text);

  m_nLuErzeugerId = s->LuErzeugerId;
  const CluErzeuger* einheit = FindLuErzeuger(m_nLuErzeugerId);
  m_strBeschreibung = einheit != nullptr ? einheit->Name : CString();
  if (controls) FuelleListen(m_nLuErzeugerId);

  // The reverse of kKanalLage, which Speichern uses. Both must agree, or loading and saving would
  // move the ducts.
  switch (s->KanalLage) {
    case LuftKanalAbschnitt::kInnen:
      m_nKanalLage = 0;
      break;
    case LuftKanalAbschnitt::kAussenKeller:
      m_nKanalLage = 1;
      break;
    case LuftKanalAbschnitt::kAussenDach:
      m_nKanalLage = 2;
      break;
    default:
      break;
  }
  m_dLuftwechsel = s->Luftwechsel;
  m_bUeber20 = s->LufttemperaturUeber20 != 0;
  m_bAussenwand = s->AuslaesseAussenwand != 0;
  // The check box states the opposite of the stored flag; Speichern turns it round again.
  m_bOhneEinzelraumregelung = s->Einzelraumregelung == 0;
  m_bZentraleVorregelung = s->ZentraleVorregelung != 0;
  m_bZusatzVentilatoren = s->ZusatzVentilatoren != 0;

  if (controls) {
    if (s->Aktiv == 0) {
      // Everything off first, then back on what an inactive line still needs, above all the check
      // box 5113 that reactivates it.
      for (CWnd* w = GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT)) w->EnableWindow(FALSE);
      for (int id : {5113, 5231, 5232}) EnableDlgItem(id, true);
    } else {
      // Undoes the locks left by the line shown before; the conditions below then lock again what
      // this one doesn't allow.
      for (CWnd* w = GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT)) w->EnableWindow(TRUE);
      // An exhaust unit gets neither duct input nor air heating. KanalEinheit applies the same
      // rule to the grid's requests.
      if (einheit != nullptr && einheit->Art == CluErzeuger::kAbluft) {
        for (int id : {5111, 5109, 5110, 1370, 5104}) EnableDlgItem(id, false);
        if (s->LufttemperaturUeber20 != 0) {
          // The member is cleared along with the line, because DDX_Check copies it to the box
          // after Laden.
          m_bUeber20 = 0;
          s->SetLufttemperaturUeber20(0);
          // The cleared flag changed the line: the shown result follows the stored value.
          if (s->IsBerechnungNoetig()) ApplyPageChanges();
        }
      }
      // Read after the flag may have been cleared above, so an exhaust unit also locks 5105 to
      // 5107. 5107 further needs a line without single-room control.
      const bool ueber20 = s->LufttemperaturUeber20 != 0;
      EnableDlgItem(5105, ueber20);
      EnableDlgItem(5106, ueber20);
      EnableDlgItem(5107, ueber20 && s->Einzelraumregelung == 0);
    }
    // No entry stays selected: a typed value then counts until the next pick.
    m_cbLuftwechsel.SetCurSel(-1);
    // Clearing a combo box also empties its edit field. DDX_Text writes m_strName back into it
    // after Laden.
    m_cbName.ResetContent();
    for (int i = 0; i < anzahl; ++i)
      if (CKalmLueftungStrang* l = v->GetLueftungStrang(i)) m_cbName.AddString(l->Bezeichnung());
  }
  kalm::pages::ShowVariantReport(v);
  if (m_Grid.GetSafeHwnd() != nullptr) m_Grid.UpdateValues(-1, -1);
}

// Writes to the line of the last load, m_pStrang, whatever m_nStrang says by now. Code that
// changes the index must therefore save before it and load after it.
void CKalmLuEingabePage::Speichern() {
  CKalmLueftungStrang* s = m_pStrang;
  if (s == nullptr) return;
  // Compared first so that an unchanged name doesn't touch the references. RenameRefs runs once
  // the new name is in place.
  if (m_strName != s->Bezeichnung()) {
    s->setBezeichnung(m_strName);
    s->RenameRefs();
  }
  s->SetAktiv(m_bAktiv != 0);
  // Without a chosen unit just the name and the active flag are saved; the unit's options keep
  // their stored values.
  if (m_nLuErzeugerId >= 0) {
    s->SetLuErzeugerId(m_nLuErzeugerId);
    // The radio member is -1 when no button is set, which must not become an array index.
    if (m_nKanalLage >= 0 && m_nKanalLage < 3) s->SetKanalLage(kKanalLage[m_nKanalLage]);
    double n = m_dLuftwechsel;
    // A list pick wins over the typed value, since the edit field can still hold the old text
    // while the selection change is reported. With "0.6" picked and 0.5 in the field, n becomes
    // 0.6. Laden drops the selection, so the pick counts once.
    const int k = m_cbLuftwechsel.GetSafeHwnd() != nullptr ? m_cbLuftwechsel.GetCurSel() : -1;
    if (k >= 0) {
      CString eintrag;
      m_cbLuftwechsel.GetLBText(k, eintrag);
      if (const auto wert = kalm::ui::ParseDouble(eintrag)) n = *wert;
    }
    // A typed 2.0 is stored as 1.5 and a 0 as 0.1.
    s->SetLuftwechsel(std::clamp(n, kLuftwechselMin, kLuftwechselMax));
    s->SetLufttemperaturUeber20(m_bUeber20 != 0);
    s->SetAuslaesseAussenwand(m_bAussenwand != 0);
    s->SetEinzelraumregelung(m_bOhneEinzelraumregelung == 0);
    s->SetZentraleVorregelung(m_bZentraleVorregelung != 0);
    s->SetZusatzVentilatoren(m_bZusatzVentilatoren != 0);
  }
  // Saving happens often without a change; calculation is started just for a line marked as
  // needing it.
  if (s->IsBerechnungNoetig()) ApplyPageChanges();
}

// The order matters: the combo boxes are attached before Laden fills them, Laden precedes the
// transfer to the controls, and Speichern follows the transfer from them.
void CKalmLuEingabePage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  for (int i = 0; i < 5; ++i) DDX_Control(pDX, kIdEbene[i], m_cbEbene[i]);
  DDX_Control(pDX, 5231, m_cbName);
  DDX_Control(pDX, 5036, m_cbLuftwechsel);
  if (!pDX->m_bSaveAndValidate) Laden();
  DDX_Text(pDX, 5231, m_strName);
  DDX_Check(pDX, 5113, m_bAktiv);
  // For display: Speichern doesn't store this text, and Laden takes it from the unit again.
  DDX_Text(pDX, 5103, m_strBeschreibung);
  DDX_Text(pDX, 5036, m_dLuftwechsel);
  DDX_Check(pDX, 5104, m_bUeber20);
  DDX_Check(pDX, 5105, m_bAussenwand);
  DDX_Check(pDX, 5106, m_bOhneEinzelraumregelung);
  DDX_Check(pDX, 5107, m_bZentraleVorregelung);
  DDX_Check(pDX, 5112, m_bZusatzVentilatoren);
  DDX_Radio(pDX, 5111, m_nKanalLage);
  if (pDX->m_bSaveAndValidate) Speichern();
}

// Needs a non-null m_pStrang; the grid handlers make sure of it through KanalEinheit.
void CKalmLuEingabePage::KanaeleGeaendert() {
  // The sections are edited in place, past the line's setters: marked as a setter would.
  m_pStrang->SetBerechnungNoetig();
  if (m_pVariante != nullptr) m_pVariante->SetModifiedAnlage();
}

// Goes by the id stored in the line, not by m_nLuErzeugerId, so an unsaved pick doesn't count yet.
// A non-null answer also proves that m_pStrang is set, which the grid handlers rely on.
const CluErzeuger* CKalmLuEingabePage::KanalEinheit() const {
  if (m_pStrang == nullptr) return nullptr;
  const CluErzeuger* einheit = FindLuErzeuger(m_pStrang->LuErzeugerId);
  if (einheit == nullptr || einheit->Art == CluErzeuger::kAbluft) return nullptr;
  return einheit;
}

void CKalmLuEingabePage::OnGridGetValue(NMHDR* pNMHDR, LRESULT* pResult) {
  NMQUOGRID& r = *Record(pNMHDR);
  *pResult = 0;
  // Set first, so that each early return leaves the request refused.
  r.accept = 0;
  if (KanalEinheit() == nullptr || r.row < 0 || r.row >= m_pStrang->Kanaele.GetSize()) return;
  const LuftKanalAbschnitt& k = m_pStrang->Kanaele[r.row];
  switch (r.col) {
    case 0:
      // The current value comes first, then the choices, joined by '|'. Column 1 is built the same
      // way.
      Antwort(r, LuftKanalAbschnitt::GetArtText(k.Art) + L"|" + KalmText("Zuluft") + L"|" + KalmText("Abluft") + L"|" +
                     KalmText("Au\u00dfen/Fortluft"));
      break;
    case 1:
      Antwort(r, LuftKanalAbschnitt::GetLageText(k.Lage) + L"|" + KalmText("Innen") + L"|" +
                     KalmText("Au\u00dfen, Dach") + L"|" + KalmText("Au\u00dfen, Keller"));
      break;
    case 2:
      // Shows the value from GetUWert, while the raw U tells whether it was entered: above 0 the
      // cell is marked as such. The other branch removes a mark left from before.
      if (r.pValue != nullptr) r.pValue->dValue = k.GetUWert();
      if (k.U > 0.0)
        m_Grid.SetColAttr(2, r.row, QGA_ENTERED);
      else
        m_Grid.ResColAttr(2, r.row, QGA_ENTERED);
      break;
    case 3:
      if (r.pValue != nullptr) r.pValue->dValue = k.Laenge;
      break;
    case 4:
      Antwort(r, k.Name);
      break;
    case 5:
      // Worked out at each request against the whole line, so it needs no stored result.
      if (r.pValue != nullptr) r.pValue->dValue = k.CalcWaermeverlust(*m_pStrang);
      break;
    case 6:
      if (r.pValue != nullptr) r.pValue->nValue = k.HasLaenge() ? 1 : 0;
      break;
    default:
      break;
  }
  r.accept = 1;
}

void CKalmLuEingabePage::OnGridCellEdited(NMHDR* pNMHDR, LRESULT* pResult) {
  NMQUOGRID& r = *Record(pNMHDR);
  *pResult = 0;
  r.accept = 0;
  if (KanalEinheit() == nullptr || r.row < 0 || r.row >= m_pStrang->Kanaele.GetSize()) return;
  LuftKanalAbschnitt& k = m_pStrang->Kanaele[r.row];
  const CString text = (r.pValue != nullptr && r.pValue->pszText != nullptr) ? CString(r.pValue->pszText) : CString();
  const double wert = r.pValue != nullptr ? r.pValue->dValue : 0.0;
  switch (r.col) {
    case 0:
      k.Art = LuftKanalAbschnitt::ParseArt(text);
      break;
    case 1:
      k.Lage = LuftKanalAbschnitt::ParseLage(text);
      break;
    case 2:
      // -1.0 stands for no value of its own. An entry of 0 or less thus has the effect of
      // OnGridReset.
      k.U = wert > 0.0 ? wert : -1.0;
      break;
    case 3:
      // A negative length becomes 0: -3 is stored as 0, 2.5 as it is.
      k.Laenge = wert < 0.0 ? 0.0 : wert;
      break;
    case 4:
      k.Name = text;
      break;
    default:
      break;
  }
  KanaeleGeaendert();
  r.accept = 1;
  ApplyPageChanges();
  // The reload brings corrected entries and dependent values such as the heat loss into the grid.
  UpdateData(FALSE);
}

void CKalmLuEingabePage::OnGridInsertRow(NMHDR* pNMHDR, LRESULT* pResult) {
  NMQUOGRID& r = *Record(pNMHDR);
  *pResult = 0;
  r.accept = 0;
  if (KanalEinheit() == nullptr) return;
  LuftKanalAbschnitt neu;
  neu.U = -1.0;
  neu.Laenge = 0.0;
  neu.Art = LuftKanalAbschnitt::kZuluft;
  // A new section starts at the line's simplified location and can be moved in column 1.
  neu.Lage = m_pStrang->KanalLage;
  const int anzahl = static_cast<int>(m_pStrang->Kanaele.GetSize());
  // With three sections, row 7 appends at 3 and row -1 inserts at 0; in an empty list the result
  // is 0.
  const int zeile = std::clamp(r.row, 0, anzahl);
  m_pStrang->Kanaele.InsertAt(zeile, neu);
  KanaeleGeaendert();
  r.accept = 1;
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmLuEingabePage::OnGridDeleteRows(NMHDR* pNMHDR, LRESULT* pResult) {
  NMQUOGRID& r = *Record(pNMHDR);
  *pResult = 0;
  r.accept = 0;
  if (KanalEinheit() == nullptr || r.row < 0 || r.row >= m_pStrang->Kanaele.GetSize()) return;
  // The record carries the count of selected rows: all of them go, as far as there are sections.
  const int anzahl = std::max(r.col, 1);
  int entfernt = 0;
  // The row stays the same because the following sections move up. With four sections, row 2 and a
  // count of 5, two are removed and the loop ends.
  while (entfernt < anzahl && r.row < m_pStrang->Kanaele.GetSize()) {
    m_pStrang->Kanaele.RemoveAt(r.row);
    ++entfernt;
  }
  if (entfernt == 0) return;
  KanaeleGeaendert();
  r.accept = 1;
  ApplyPageChanges();
  UpdateData(FALSE);
}

// Takes back an entered U value, the one column with a default to return to.
void CKalmLuEingabePage::OnGridReset(NMHDR* pNMHDR, LRESULT* pResult) {
  NMQUOGRID& r = *Record(pNMHDR);
  *pResult = 0;
  r.accept = 0;
  if (KanalEinheit() == nullptr || r.row < 0 || r.row >= m_pStrang->Kanaele.GetSize()) return;
  if (r.col != 2) return;
  m_pStrang->Kanaele[r.row].U = -1.0;
  KanaeleGeaendert();
  r.accept = 1;
  ApplyPageChanges();
  UpdateData(FALSE);
}

// A missing variant counts as zero lines, here as in OnUpdateNaechster.
void CKalmLuEingabePage::OnSelchangeName() {
  kalm::pages::StrangAusNamensliste(*this, m_pVariante != nullptr ? m_pVariante->GetLueftungStrangAnzahl() : 0);
}

void CKalmLuEingabePage::OnKillfocusName() {
  kalm::pages::StrangUmbenennen(*this);
}

void CKalmLuEingabePage::OnStrangErgebnis() {
  kalm::pages::StrangErgebnisZeigen(*this, KalmText("L\u00fcftung-Ergebnis: %s"), 2);
}

void CKalmLuEingabePage::OnUpdateNaechster(CCmdUI* pCmdUI) {
  kalm::pages::StrangWeiter(*this, pCmdUI, m_pVariante != nullptr ? m_pVariante->GetLueftungStrangAnzahl() : 0);
}

void CKalmLuEingabePage::OnUpdateVorheriger(CCmdUI* pCmdUI) {
  kalm::pages::StrangZurueck(*this, pCmdUI);
}
