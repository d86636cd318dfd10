// CKalmTWEingabePage: load and save of one hot-water line, the supply kind, the generation
// tabs and shares, the product choices and the stepping through the lines.
#include "pages/tw_eingabe_page.h"

#include <algorithm>
#include <cmath>

#include "QHTBase.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "catalogues/builders.h"
#include "catalogues/containers.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "mfc/ddx.h"
#include "model/brennstoff.h"
#include "model/erzeuger.h"
#include "model/hostauswahl.h"
#include "model/solaranlage.h"
#include "model/speicher.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/anlage/solar_auswahl.h"
#include "pages/anlage/speicher_auswahl.h"
#include "pages/seiten_rahmen.h"
#include "pages/strang_navigation.h"
#include "print/ergebnis_view_dlg.h"

namespace {

// Half up to whole percent, and to two decimals.
double RundeProzent(double anteil) { return std::floor(anteil * 100.0 + 0.5); }
// Placement radio 0, 1, 2 and the line's values.
constexpr int kAufstellung[3] = {0, 3, 2};

// A storage record with Id 0 or below counts as none, the same as a null pointer, so callers can
// pass the result of GetSpeicher() straight in.
bool HatSpeicher(const CKalmSpeicher* speicher) { return speicher != nullptr && speicher->Id > 0; }

}  // namespace

IMPLEMENT_DYNCREATE(CKalmTWEingabePage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmTWEingabePage, CQuoformView)
ON_WM_SHOWWINDOW()
ON_NOTIFY(TCN_SELCHANGE, 5037, OnTabChange)
ON_BN_CLICKED(5023, OnVersorgungsart)
ON_BN_CLICKED(5034, OnVersorgungsart)
ON_BN_CLICKED(5035, OnVersorgungsart)
ON_EN_CHANGE(5049, OnChangeAnteil)
ON_EN_CHANGE(5050, OnChangeAnteil)
ON_EN_KILLFOCUS(5049, OnKillfocusSpitzenAnteil)
ON_EN_KILLFOCUS(5050, OnKillfocusSolarAnteil)
ON_CONTROL_CHANGED_RANGE(EN_KILLFOCUS, 5038, 5040)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5025)
ON_CONTROL_CHANGED_RANGE(BN_CLICKED, 5027, 5030)
ON_CONTROL_CHANGED(BN_CLICKED, 5032)
ON_CONTROL_CHANGED(BN_CLICKED, 5041)
ON_CONTROL_CHANGED(BN_CLICKED, 5051)
ON_CONTROL_CHANGED(BN_CLICKED, 5139)
ON_CONTROL_CHANGED(CBN_SELCHANGE, 5026)
ON_BN_CLICKED(5178, OnAutomatischeAnteile)
ON_BN_CLICKED(5179, OnErzeugerAuswahl)
ON_BN_CLICKED(5182, OnSpeicherAuswahl)
ON_CBN_SELCHANGE(5042, OnSelchangeName)
ON_CBN_SELENDOK(5042, OnSelchangeName)
ON_CBN_KILLFOCUS(5042, OnKillfocusName)
ON_BN_CLICKED(5237, OnStrangErgebnis)
ON_UPDATE_COMMAND_UI(53000, OnUpdateNaechster)
ON_UPDATE_COMMAND_UI(53001, OnUpdateVorheriger)
ON_HELP_TOPIC_DEFAULT()
ON_VIEW_CREATE()
END_MESSAGE_MAP()

CKalmTWEingabePage::CKalmTWEingabePage() : CQuoformView(IDD) {}

CKalmTWEingabePage::~CKalmTWEingabePage() = default;

BOOL CKalmTWEingabePage::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // The guard lives until the function returns, so the whole base Create runs under it.
  CModulResourceGuard guard;
  return CQuoformView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

// Tooltip text requests end here with an empty text, since TRUE stops further routing. Everything
// else, including the tab change, goes on to the message map through CWnd::OnNotify.
BOOL CKalmTWEingabePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr != nullptr && hdr->code == TTN_NEEDTEXT) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    info->lpszText = nullptr;
    info->szText[0] = L'\0';
    if (pResult != nullptr) *pResult = 0;
    return TRUE;
  }
  // The call names CWnd, so an OnNotify in CQuoformView would be passed over.
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// Runs on hiding as well as on showing, since bShow is not tested. Only a variant that is not a
// residential building gets the refresh and the host selection; if there is no current variant,
// the old pointer stays.
void CKalmTWEingabePage::OnShowWindow(BOOL bShow, UINT nStatus) {
  CQuoformView::OnShowWindow(bShow, nStatus);
  if (m_pVariante != nullptr && !m_pVariante->IsWohngebaeude()) {
    if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
    SelectProElementInHost(m_pVariante, 32, 0);
  }
}

void CKalmTWEingabePage::OnInitialUpdate() {
  // Variant and line are chosen before the base class runs, so a load triggered there already
  // starts at the first line.
  m_pVariante = GetAktuelleVariante();
  m_nStrang = 0;
  m_pStrang = (m_pVariante != nullptr && m_pVariante->GetTrinkwasserStrangAnzahl() > 0)
                  ? m_pVariante->GetTrinkwasserStrang(0)
                  : nullptr;
  CQuoformView::OnInitialUpdate();
  OnShowWindow(TRUE, 0);
  // The solar catalogue is global and is built just once, by whoever finds it empty.
  if (g_SolarGruppen.GetSize() == 0) BuildSolarCatalogue();
  if (GetDlgItem(5037) != nullptr) {
    // The data exchange may already have bound the tab control, and a window must not be
    // subclassed twice, hence the handle test.
    if (m_tabErzeugung.GetSafeHwnd() == nullptr) m_tabErzeugung.SubclassDlgItem(5037, this);
    // Old tabs are removed first, so a repeated initial update does not double them. The order of
    // insertion is binding: 0 is the base generator, 1 the additional one and 2 the solar system
    // wherever AktuellerTab() is evaluated.
    m_tabErzeugung.DeleteAllItems();
    m_tabErzeugung.InsertItem(0, KalmText("Grundlast"));
    m_tabErzeugung.InsertItem(1, KalmText("Zusatzheizung"));
    m_tabErzeugung.InsertItem(2, KalmText("Solaranlage"));
    m_tabErzeugung.SetCurSel(0);
  }
  // The load comes after the tabs exist, because Laden() picks the generator text by the selected
  // tab.
  UpdateData(FALSE);
  ZeigeTab();
  if (m_pStrang != nullptr) ZeigeVersorgung(m_pStrang->Versorgungsart);
  // Saving right after loading passes the shown values through the line's setters and recalculates
  // if they leave a calculation due. It must not come before the load, or controls not yet filled
  // would be written to the line.
  UpdateData(TRUE);
  {
    CModulResourceGuard guard;
    // The bitmap is loaded only when the button is subclassed here for the first time, and within
    // the resource guard's block.
    if (m_btnAutomatisch.GetSafeHwnd() == nullptr && m_btnAutomatisch.SubclassDlgItem(5178, this))
      m_btnAutomatisch.LoadBitmapW(329, RGB(255, 0, 255));
  }
  kalm::pages::SetContextHelpIds(*this, false);
}

// Gives 0 while the tab control is not bound yet and also when no tab is selected (GetCurSel() is
// -1), so callers never get a negative index.
int CKalmTWEingabePage::AktuellerTab() const {
  const int tab = m_tabErzeugung.GetSafeHwnd() != nullptr ? m_tabErzeugung.GetCurSel() : 0;
  return tab < 0 ? 0 : tab;
}

// Switches visibility only; the text of the newly shown part comes from the next Laden().
void CKalmTWEingabePage::ZeigeTab() {
  const int tab = AktuellerTab();
  ShowDlgItem(5026, tab == 0);
  ShowDlgItem(5216, tab == 0);
  ShowDlgItem(5045, tab == 0);
  ShowDlgItem(5049, tab == 1);
  ShowDlgItem(5050, tab == 2);
  const bool verknuepft = m_pStrang != nullptr && m_pStrang->HeizungStrangNummer >= 0;
  // A line linked to a heating line takes its base generator from there, so the choice is closed
  // on tab 0 but stays open on tabs 1 and 2. With number -1 the line is not linked and the button
  // is open on all tabs. Laden() sets the same condition and must stay in step.
  EnableDlgItem(5179, tab != 0 || !verknuepft);
}

// The field 5025 and the three count edits exclude each other; a supply kind other than these two
// closes all four.
void CKalmTWEingabePage::ZeigeVersorgung(int versorgungsart) {
  EnableDlgItem(5025, versorgungsart == kVersorgungWohnungszentral);
  for (int id : {5038, 5039, 5040}) EnableDlgItem(id, versorgungsart == kVersorgungDezentral);
}

// Asks for no invalidation itself: the selection dialogs call SetModifiedAnlage() beforehand, and
// Speichern() calls this only when the line reports a calculation due. The report comes last so
// that it shows the state after the changes.
void CKalmTWEingabePage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  kalm::pages::ShowVariantReport(m_pVariante);
}

// The load half of the data exchange. It fills the members that the DDX calls then put into the
// controls, and directly sets whatever has no DDX entry: lists, enabled states, fonts and the two
// share texts.
void CKalmTWEingabePage::Laden() {
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  const int anzahl = v != nullptr ? v->GetTrinkwasserStrangAnzahl() : 0;
  // An index left over from another variant or from deleted lines falls back to the first line:
  // index 3 with two lines becomes 0.
  if (m_nStrang < 0 || m_nStrang >= anzahl) m_nStrang = 0;
  // The pointer is fetched again at each load, because the line it pointed to may have been
  // replaced or deleted meanwhile.
  m_pStrang = anzahl > 0 ? v->GetTrinkwasserStrang(m_nStrang) : nullptr;
  CKalmTrinkwasserStrang* s = m_pStrang;
  const bool controls = m_cbQuelle.GetSafeHwnd() != nullptr;

  if (s == nullptr) {
    // No line: nothing to show but the (empty) name list.
    m_strName.Empty();
    m_strErzeuger.Empty();
    m_strSpeicher.Empty();
    SetDlgItemText(5240, L"");
    SetDlgItemText(5239, L"");
    if (controls) {
      // The name box 5042 is the one child left as it is. The other controls are opened again by
      // the next load that finds a line.
      for (CWnd* w = GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT))
        if (w->GetDlgCtrlID() != 5042) w->EnableWindow(FALSE);
      m_cbName.ResetContent();
      m_cbQuelle.ResetContent();
    }
    return;
  }

  m_strName = s->Bezeichnung();
  // The variant needs no null test from here on: a line exists only if the count was above 0,
  // which requires a variant.
  const double an = v->GetAN(true);
  CString text;
  // Anteil is the share of one unit and Anzahl the number of such units. With 200 m², a share of
  // 0.25 and 3 units, the single share reads 50 m² (25 %) and the total share 150 m² (75 %).
  text.Format(KalmText("Einzelanteil:   %.0f m\u00b2 (%.0f %%)"), an * s->Anteil, s->Anteil * 100.0);
  SetDlgItemText(5240, text);
  text.Format(KalmText("Gesamtanteil: %.0f m\u00b2 (%.0f %%)"), an * s->Anzahl * s->Anteil,
              s->Anzahl * s->Anteil * 100.0);
  SetDlgItemText(5239, text);

  m_nZirkulation = s->Zirkulation;
  m_nVersorgungsart = s->Versorgungsart;
  m_bPumpeImErzeuger = s->PumpeImErzeuger != 0;
  m_nLeitungsverlegung = s->Leitungsverlegung;
  m_nAnzahlTyp1 = s->AnzahlTyp1;
  m_nAnzahlTyp2 = s->AnzahlTyp2;
  m_nAnzahlTyp3 = s->AnzahlTyp3;
  // The reverse of kAufstellung, which Speichern() uses on the way back: stored 0, 3 and 2 become
  // radio 0, 1 and 2. Both mappings must be changed together.
  switch (s->SpeicherAufstellung) {
    case 0:
      m_nSpeicherAufstellung = 0;
      break;
    case 3:
      m_nSpeicherAufstellung = 1;
      break;
    case 2:
      m_nSpeicherAufstellung = 2;
      break;
    default:
      break;
  }

  const bool benutzer = s->DeckungsModus == kDeckungBenutzer;
  // The line keeps shares as fractions, the edits show whole percent: 0.346 becomes 34.6, plus 0.5
  // is 35.1, cut to 35.
  m_dGrundAnteil = RundeProzent(s->GrundAnteil);
  m_dSpitzenAnteil = RundeProzent(s->SpitzenAnteil);
  m_dSolarAnteil = RundeProzent(s->SolarAnteil);

  if (controls) {
    // Everything is opened first, which also undoes the blanket closing for a missing line. The
    // calls below then close single controls, so they must stay after this loop.
    for (CWnd* w = GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT)) w->EnableWindow(TRUE);
    // Going back to automatic shares makes sense only while the user's own shares apply; the same
    // state underlines the three share edits.
    EnableDlgItem(5178, benutzer);
    for (CUserEdit* e : {&m_edGrund, &m_edSpitze, &m_edSolar}) {
      if (benutzer)
        e->SetUnderlinedFont();
      else
        e->SetNormalFont();
    }

    // The source: the line's own generator or a heating line's basic generator.
    m_cbQuelle.ResetContent();
    // Each entry carries its heating line's number as item data, and Speichern() reads that back
    // instead of the position. The cast through INT_PTR keeps the sign, so a negative number
    // survives the round trip.
    int k = m_cbQuelle.AddString(KalmText("Eigener TW-Erzeuger"));
    m_cbQuelle.SetItemData(k, static_cast<DWORD_PTR>(static_cast<INT_PTR>(kHeizungStrangKeiner)));
    for (int i = 0; i < v->GetHeizungStrangAnzahl(); ++i) {
      CKalmHeizungStrang* h = v->GetHeizungStrang(i);
      if (h == nullptr) continue;
      k = m_cbQuelle.AddString(KalmText("Von: ") + h->Bezeichnung());
      m_cbQuelle.SetItemData(k, static_cast<DWORD_PTR>(static_cast<INT_PTR>(h->GetPin())));
    }
    // A link to a deleted heating line ends (-1) before the entry is chosen, not after.
    s->GetHeizungStrang();
    const int nummer = s->FindHeizungStrangNummer();
    int auswahl = -1;
    for (int i = 0; i < m_cbQuelle.GetCount(); ++i)
      if (static_cast<int>(static_cast<INT_PTR>(m_cbQuelle.GetItemData(i))) == nummer) auswahl = i;
    if (auswahl < 0 && nummer == kHeizungStrangKeiner) auswahl = 0;
    // When no entry fits, -1 clears the selection, and Speichern() then leaves the link untouched.
    m_cbQuelle.SetCurSel(auswahl);

    // The shown part's generator or solar system.
    const int tab = AktuellerTab();
    m_strErzeuger.Empty();
    auto erzeugerText = [&](const CKalmErzeuger& e, int traeger, double anteil) {
      m_strErzeuger = e.GetProduktName();
      // With no generator chosen (Id 0) the text ends after the product name, without energy
      // carrier and share.
      if (e.Id == 0) return;
      if (const CBrennstoff* b = v->GetEnergietraeger(traeger)) {
        CString zeile;
        zeile.Format(KalmText("\n\nEnergietr\u00e4ger: %s"), static_cast<LPCTSTR>(b->Name));
        m_strErzeuger += zeile;
      }
      CString zeile;
      zeile.Format(KalmText("\nDeckungsanteil: %.0f%%"), anteil * 100.0);
      m_strErzeuger += zeile;
    };
    CKalmErzeuger* grund = s->GetGrundErzeuger();
    if (tab == 0) {
      erzeugerText(*grund, s->GetGrundEnergietraeger(), s->GrundAnteil);
    } else if (tab == 1) {
      erzeugerText(s->SpitzenErzeuger, s->GetSpitzenEnergietraeger(), s->SpitzenAnteil);
    } else {
      const CKalmSolaranlage& solar = *s->GetSolaranlage();
      m_strErzeuger = solar.GetProduktName();
      // The collector type is added only for a chosen system; type 1 reads as tube collector, any
      // other value as flat collector.
      if (solar.Id != 0)
        m_strErzeuger += solar.KollektorTyp == 1 ? KalmText("\n\nTyp: R\u00f6hrenkollektor") : KalmText("\n\nTyp: Flachkollektor");
    }

    // The storage in effect: the one built into the generator, else the line's own.
    CKalmSpeicher* speicher = s->GetSpeicher();
    m_strSpeicher = speicher != nullptr ? speicher->GetBeschreibung() : CString();
    EnableDlgItem(5179, s->HeizungStrangNummer < 0 || tab != 0);
    // A generator that brings its own storage rules out a separate choice, but this closes the
    // button only while the base generator's tab is shown.
    EnableDlgItem(5182, !(tab == 0 && grund->Speicher != nullptr));
    // A share can be entered only for a part that exists: the peak share needs a generator type,
    // the solar share a chosen system.
    EnableDlgItem(5049, s->SpitzenErzeuger.ErzeugerTyp != 0);
    EnableDlgItem(5050, s->Solaranlage.Id > 0);
    // Without a storage in effect, its placement and the pump option have no meaning. With one,
    // the placement radios stay open from the loop above and only the pump option depends on the
    // storage.
    if (!HatSpeicher(speicher)) {
      for (int id : {5032, 5041, 5051, 5139}) EnableDlgItem(id, false);
    } else {
      // The pump option opens if the storage has qTWs_HE entries or is of the indirect or bivalent
      // solar kind; one of the three is enough.
      const bool pumpe = speicher->qTWs_HE.GetSize() > 0 || speicher->SpeicherArt == CKalmSpeicher::kIndirekt ||
                         speicher->SpeicherArt == CKalmSpeicher::kBivalentSolar;
      EnableDlgItem(5139, pumpe);
    }
    // Every load sets the count edits by the shown line's supply kind.
    ZeigeVersorgung(s->Versorgungsart);

    // ResetContent() also empties the box's edit field. The DDX_Text for 5042 runs after Laden()
    // and puts the current name back.
    m_cbName.ResetContent();
    for (int i = 0; i < anzahl; ++i)
      if (CKalmTrinkwasserStrang* l = v->GetTrinkwasserStrang(i)) m_cbName.AddString(l->Bezeichnung());
  }
  kalm::pages::ShowVariantReport(v);
}

// The save half of the data exchange, run once all members have been read from the controls. The
// share percentages are not written here; the peak and solar edits have their own focus handlers
// for that.
void CKalmTWEingabePage::Speichern() {
  CKalmTrinkwasserStrang* s = m_pStrang;
  if (s == nullptr) return;
  // The references are renamed only on a real change, and after the new name is set, so that they
  // can take it over from the line.
  if (m_strName != s->Bezeichnung()) {
    s->setBezeichnung(m_strName);
    s->RenameRefs();
  }
  s->SetZirkulation(m_nZirkulation);
  s->SetVersorgungsart(m_nVersorgungsart);
  // Without a bound box or a selection, k is -1 and the link to the heating line is not touched.
  const int k = m_cbQuelle.GetSafeHwnd() != nullptr ? m_cbQuelle.GetCurSel() : -1;
  if (k >= 0) s->SetHeizungStrangNummer(static_cast<int>(static_cast<INT_PTR>(m_cbQuelle.GetItemData(k))), true);
  s->SetPumpeImErzeuger(m_bPumpeImErzeuger != 0);
  s->SetLeitungsverlegung(m_nLeitungsverlegung);
  s->SetAnzahlTyp3(m_nAnzahlTyp3);
  s->SetAnzahlTyp2(m_nAnzahlTyp2);
  s->SetAnzahlTyp1(m_nAnzahlTyp1);
  // With no radio selected the index is -1; the range test keeps it from reaching the three-entry
  // table.
  if (m_nSpeicherAufstellung >= 0 && m_nSpeicherAufstellung < 3) s->SetSpeicherAufstellung(kAufstellung[m_nSpeicherAufstellung]);
  // The setters decide whether a calculation is due, so a save that changes nothing relevant does
  // not trigger one.
  if (s->IsBerechnungNoetig()) ApplyPageChanges();
}

// The order matters. The controls are bound first, because Laden() fills the boxes directly;
// Laden() comes before the value exchange, so the controls receive fresh members. On saving,
// Speichern() comes last, and an input that DDX rejects aborts the exchange before it, leaving the
// line as it was.
void CKalmTWEingabePage::DoDataExchange(CDataExchange* pDX) {
  CQuoformView::DoDataExchange(pDX);
  DDX_Control(pDX, 5037, m_tabErzeugung);
  DDX_Control(pDX, 5026, m_cbQuelle);
  DDX_Control(pDX, 5042, m_cbName);
  DDX_Control(pDX, 5045, m_edGrund);
  DDX_Control(pDX, 5049, m_edSpitze);
  DDX_Control(pDX, 5050, m_edSolar);
  if (!pDX->m_bSaveAndValidate) Laden();
  DDX_Text(pDX, 5042, m_strName);
  DDX_Radio(pDX, 5027, m_nZirkulation);
  DDX_Radio(pDX, 5029, m_nLeitungsverlegung);
  DDX_Radio(pDX, 5023, m_nVersorgungsart);
  DDX_Text(pDX, 5038, m_nAnzahlTyp1);
  DDX_Text(pDX, 5039, m_nAnzahlTyp2);
  DDX_Text(pDX, 5040, m_nAnzahlTyp3);
  DDX_Radio(pDX, 5032, m_nSpeicherAufstellung);
  DDX_Check(pDX, 5139, m_bPumpeImErzeuger);
  DDX_Text(pDX, 5180, m_strErzeuger);
  DDX_Text(pDX, 5181, m_strSpeicher);
  DDX_Text(pDX, 5045, m_dGrundAnteil);
  DDX_Text(pDX, 5049, m_dSpitzenAnteil);
  DDX_Text(pDX, 5050, m_dSolarAnteil);
  if (pDX->m_bSaveAndValidate) Speichern();
}

void CKalmTWEingabePage::OnTabChange(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  ZeigeTab();
  // The reload is needed because generator text and enabled states depend on the selected tab.
  UpdateData(FALSE);
  if (pResult != nullptr) *pResult = 0;
}

void CKalmTWEingabePage::OnVersorgungsart() {
  CHinweisMsg::ShowDialog(KalmText("Nach \u00c4nderung der Zentralit\u00e4t muss unbedingt die\nSpeicherauswahl und "
                                   "die Erzeugerauswahl angepasst werden."),
                          false);
  // If the input is rejected, nothing was saved, and the enabled states stay with the previous
  // supply kind.
  if (!UpdateData(TRUE)) return;
  ZeigeVersorgung(m_nVersorgungsart);
}

// Typing a peak or solar share only switches the line to user shares; the value itself is handled
// when the edit loses the focus. The next load shows the new mode by underlining the edits.
void CKalmTWEingabePage::OnChangeAnteil() {
  if (m_pStrang != nullptr) m_pStrang->DeckungsModus = kDeckungBenutzer;
}

// The flag tells the shared helper which share is meant: true for the peak share, false for the
// solar share.
void CKalmTWEingabePage::OnKillfocusSpitzenAnteil() { kalm::pages::StrangAnteilSpeichern(*this, true); }

void CKalmTWEingabePage::OnKillfocusSolarAnteil() { kalm::pages::StrangAnteilSpeichern(*this, false); }

void CKalmTWEingabePage::OnAutomatischeAnteile() { kalm::pages::StrangAnteileAutomatisch(*this); }

// The shown tab decides what is chosen: 0 the base generator, 1 the peak generator, 2 the solar
// system. The dialog is filled from the line, and its results are copied back only after OK.
void CKalmTWEingabePage::OnErzeugerAuswahl() {
  CKalmTrinkwasserStrang* s = m_pStrang;
  CKalmVariante* v = m_pVariante;
  if (s == nullptr || v == nullptr) return;
  const int tab = AktuellerTab();
  if (tab == 2) {
    SolarAuswahl();
    return;
  }
  const bool grund = tab == 0;
  const double an = v->GetAN(true);
  const int vor1995 = v->IsAnlageVor1995() ? 32 : 64;
  CKalmErzeuger* erzeuger = grund ? s->GetGrundErzeuger() : s->GetSpitzenErzeuger();

  CModulResourceGuard guard;
  CErzeugerAuswahlDetail dlg(1, this);
  dlg.m_dAnteil = s->Anteil;
  dlg.m_pGruppen = &g_ErzeugerGruppen;
  dlg.m_nGruppe = grund ? s->GrundErzeugerGruppe : s->SpitzenErzeugerGruppe;
  dlg.m_pErzeuger = erzeuger;
  dlg.m_nEnergietraeger = grund ? s->GetGrundEnergietraeger() : s->GetSpitzenEnergietraeger();
  dlg.m_nTyp = erzeuger->ErzeugerTyp;
  dlg.m_dVorlauf = 0.0;
  dlg.m_dRuecklauf = 100.0;
  dlg.m_bLeistungGesetzt = grund ? s->IsGrundErzeugerLeistungGesetzt() : s->IsSpitzenErzeugerLeistungGesetzt();
  dlg.m_dLeistung = grund ? s->GetGrundErzeugerLeistung(an, false) : s->GetSpitzenErzeugerLeistung(an, false);
  // Deviations are fractions in the line and percent in the dialog: 0.1 goes in as 10 and is
  // divided by 100 again after OK.
  dlg.m_dAbweichungOben = 100.0 * (grund ? s->GetGrundErzeugerAbweichungOben() : s->GetSpitzenErzeugerAbweichungOben());
  dlg.m_dAbweichungUnten =
      100.0 * (grund ? s->GetGrundErzeugerAbweichungUnten() : s->GetSpitzenErzeugerAbweichungUnten());
  // The parts are added as separate bits. A base generator in a plant from before 1995 gives 1 + 8
  // + 32 = 41, a peak generator in a newer one 2 + 8 + 64 = 74.
  dlg.m_nVerwendung = (grund ? 1 : 2) + 8 + vor1995;
  dlg.m_nUebergabe = -1;
  dlg.m_bTypFest = 0;
  // Only the base generator is matched to the storage in effect; without a storage the dialog's
  // type list is not touched here.
  if (grund) {
    const CKalmSpeicher* speicher = s->GetSpeicher();
    if (HatSpeicher(speicher)) {
      dlg.m_strUebergabe = KalmText("Zum aktuellen Speicher passende Erzeuger:");
      dlg.m_aTypen.RemoveAll();
      for (INT_PTR i = 0; i < speicher->PassendeErzeuger.GetSize(); ++i) dlg.m_aTypen.Add(speicher->PassendeErzeuger[i]);
    }
  }
  // On Cancel, or without a product, nothing is copied back and no recalculation is started.
  if (dlg.DoModal() != IDOK || dlg.m_pErzeuger == nullptr) return;

  // -1 stands for an output that is not fixed by the user; it goes into both the line's filter
  // value and the generator's Kennwert04.
  const double leistung = dlg.m_bLeistungGesetzt != 0 ? dlg.m_dLeistung : -1.0;
  if (grund) {
    s->GrundErzeugerGruppe = dlg.m_nGruppe;
    s->SetGrundErzeuger(*dlg.m_pErzeuger);
    s->SetGrundEnergietraeger(dlg.m_nEnergietraeger);
    s->SetGrundErzeugerLeistung(leistung);
    s->GrundErzeuger.Kennwert04 = leistung;
    s->SetGrundErzeugerAbweichungUnten(dlg.m_dAbweichungUnten / 100.0);
    s->SetGrundErzeugerAbweichungOben(dlg.m_dAbweichungOben / 100.0);
  } else {
    s->SpitzenErzeugerGruppe = dlg.m_nGruppe;
    // The dialog may hand back the line's own record, which must not be assigned to itself.
    // Kennwert04 is set after this, since the copy could overwrite it.
    if (dlg.m_pErzeuger != &s->SpitzenErzeuger) s->SpitzenErzeuger.Assign(*dlg.m_pErzeuger);
    s->SetSpitzenEnergietraeger(dlg.m_nEnergietraeger);
    s->FilterSpitzenErzeuger.Wert = leistung;
    s->SpitzenErzeuger.Kennwert04 = leistung;
    s->SetSpitzenErzeugerAbweichungUnten(dlg.m_dAbweichungUnten / 100.0);
    s->SetSpitzenErzeugerAbweichungOben(dlg.m_dAbweichungOben / 100.0);
  }
  // Shares the user set for the former generator are dropped in favour of automatic ones. The
  // plant is then marked as changed before the recalculation, and the reload comes last to show
  // its result.
  s->DeckungsModus = kDeckungAutomatisch;
  v->SetModifiedAnlage();
  ApplyPageChanges();
  UpdateData(FALSE);
}

// Called from OnErzeugerAuswahl(), which has already ruled out a missing line or variant; another
// caller must do the same.
void CKalmTWEingabePage::SolarAuswahl() {
  CKalmTrinkwasserStrang* s = m_pStrang;
  CKalmVariante* v = m_pVariante;
  // The dialog replaces the line's solar system at each pick; Cancel takes the copy back.
  CKalmSolaranlage kopie;
  kopie.Assign(*s->GetSolaranlage());
  CModulResourceGuard guard;
  CKalmSolarAuswahl dlg(this);
  dlg.m_pStrang = s;
  dlg.m_nGruppe = s->SolarGruppe;
  dlg.m_dKollektorflaeche = s->Kollektorflaeche;
  dlg.m_dNeigung = s->KollektorNeigung;
  dlg.m_dAbweichungSued = s->KollektorAusrichtung;
  // Group, area, tilt and orientation are written only after OK, so on Cancel the solar system
  // itself is all that has to be restored.
  if (dlg.DoModal() != IDOK) {
    s->GetSolaranlage()->Assign(kopie);
    UpdateData(FALSE);
    return;
  }
  s->SolarGruppe = dlg.m_nGruppe;
  s->Kollektorflaeche = dlg.m_dKollektorflaeche;
  s->KollektorNeigung = dlg.m_dNeigung;
  s->KollektorAusrichtung = dlg.m_dAbweichungSued;
  s->DeckungsModus = kDeckungAutomatisch;
  v->SetModifiedAnlage();
  ApplyPageChanges();
  UpdateData(FALSE);
}

// Replaces the line's own storage. Unlike the generator and solar choices, it leaves the coverage
// mode alone, so shares set by the user stay in force.
void CKalmTWEingabePage::OnSpeicherAuswahl() {
  CKalmTrinkwasserStrang* s = m_pStrang;
  CKalmVariante* v = m_pVariante;
  if (s == nullptr || v == nullptr) return;
  const double an = v->GetAN(true);
  // The storage in effect can be the one built into the generator. It only presets the type in the
  // dialog, with -1 if there is none; what is edited is the line's own Speicher.
  const CKalmSpeicher* wirksam = s->GetSpeicher();
  CModulResourceGuard guard;
  CKalmSpeicherAuswahl dlg(1, this);
  dlg.m_pGruppen = &g_SpeicherGruppen;
  dlg.m_nGruppe = s->SpeicherGruppe;
  dlg.m_pSpeicher = &s->Speicher;
  dlg.m_nTyp = HatSpeicher(wirksam) ? wirksam->GetArtCode() : -1;
  dlg.m_bVolumenGesetzt = s->IsSpeichervolumenGesetzt();
  // The volume is worked out for the area of one unit: 200 m² with a share of 0.25 gives 50 m².
  dlg.m_dVolumen = s->GetSpeichervolumen(an * s->Anteil, false);
  dlg.m_dAbweichungOben = 100.0 * s->GetSpeicherAbweichungOben();
  dlg.m_dAbweichungUnten = 100.0 * s->GetSpeicherAbweichungUnten();
  dlg.m_bTypFest = 0;
  dlg.m_nVolumenRegel = s->Solaranlage.Id > 0 ? 2 : 0;
  if (dlg.DoModal() != IDOK || dlg.m_pSpeicher == nullptr) return;
  s->SpeicherGruppe = dlg.m_nGruppe;
  // The same pattern as for the peak generator: no assignment to itself, and the volume is written
  // after the copy, with -1 when the user fixed none.
  if (dlg.m_pSpeicher != &s->Speicher) s->Speicher.Assign(*dlg.m_pSpeicher);
  const double volumen = dlg.m_bVolumenGesetzt != 0 ? dlg.m_dVolumen : -1.0;
  s->Speicher.Volumen = volumen;
  s->SetSpeichervolumen(volumen);
  s->SetSpeicherAbweichungUnten(dlg.m_dAbweichungUnten / 100.0);
  s->SetSpeicherAbweichungOben(dlg.m_dAbweichungOben / 100.0);
  v->SetModifiedAnlage();
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmTWEingabePage::OnSelchangeName() {
  // Without a variant the count is 0, so the helper has no line to choose from.
  kalm::pages::StrangAusNamensliste(*this, m_pVariante != nullptr ? m_pVariante->GetTrinkwasserStrangAnzahl() : 0);
}

void CKalmTWEingabePage::OnKillfocusName() {
  kalm::pages::StrangUmbenennen(*this);
}

void CKalmTWEingabePage::OnStrangErgebnis() {
  kalm::pages::StrangErgebnisZeigen(*this, KalmText("Trinkwasser-Ergebnis: %s"), 3);
}

void CKalmTWEingabePage::OnUpdateNaechster(CCmdUI* pCmdUI) {
  // Stepping forward needs the current number of lines as its upper end, so it is asked for at
  // each update; stepping back does without it.
  kalm::pages::StrangWeiter(*this, pCmdUI, m_pVariante != nullptr ? m_pVariante->GetTrinkwasserStrangAnzahl() : 0);
}

void CKalmTWEingabePage::OnUpdateVorheriger(CCmdUI* pCmdUI) {
  kalm::pages::StrangZurueck(*this, pCmdUI);
}
