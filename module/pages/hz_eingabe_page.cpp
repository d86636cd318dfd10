// CKalmHzEingabePage: load and save of one heating line, the transfer cascade, the generation
// tabs and shares, the product choices and the stepping through the lines.
#include "pages/hz_eingabe_page.h"

#include <algorithm>
#include <cmath>

#include "QHTBase.h"
#include "calc/strang_heizung.h"
#include "calc/uebergabesystem.h"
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
#include "model/speicher.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/anlage/speicher_auswahl.h"
#include "pages/anlage/thermostat_auswahl.h"
#include "pages/seiten_rahmen.h"
#include "pages/strang_navigation.h"
#include "print/ergebnis_view_dlg.h"

namespace {

// The index is the level of the transfer cascade, so m_cbUebergabe[0] belongs to 5026 and the last
// list, which carries the record id, to 5029.
constexpr int kIdUebergabe[4] = {5026, 5027, 5028, 5029};

struct Systemtemperatur {
  const wchar_t* text;
  double vorlauf;
  double ruecklauf;
};
// The row order is the entry order of combo 5043, and "andere" follows as index 4. Laden and
// OnSelchangeSystemtemperatur rely on both the order and the number of rows.
constexpr Systemtemperatur kSystemtemperaturen[4] = {
    {L"90/70", 90.0, 70.0}, {L"70/55", 70.0, 55.0}, {L"55/45", 55.0, 45.0}, {L"35/28", 35.0, 28.0}};

constexpr const char* kRegelventil2K = "Regelventile mit Auslegungsproportionalbereich: 2 Kelvin";
constexpr const char* kRegelventil1K = "Regelventile mit Auslegungsproportionalbereich: 1 Kelvin";

// Half up to whole percent, and to two decimals.
double RundeProzent(double anteil) { return std::floor(anteil * 100.0 + 0.5); }
const CString& Text(const CWaermeuebergabeSystem& s, int ebene) {
  switch (ebene) {
    case 0:
      return s.System;
    case 1:
      return s.Flaeche;
    case 2:
      return s.Anordnung;
    default:
      return s.Regelung;
  }
}

// Whether record s has the given texts on the levels above `ebene`.
bool Passt(const CWaermeuebergabeSystem& s, const CString* texte, int ebene) {
  for (int k = 0; k < ebene; ++k)
    if (Text(s, k) != texte[k]) return false;
  return true;
}

// Level `ebene` (0 to 3) for the texts above it: every distinct text once, in catalogue order;
// level 4 carries the first matching record's id.
void FuelleEbene(CComboBox& combo, int ebene, const CString* texte) {
  combo.ResetContent();
  for (INT_PTR i = 0; i < g_UebergabeSysteme.GetSize(); ++i) {
    const CWaermeuebergabeSystem& s = g_UebergabeSysteme[i];
    if (!Passt(s, texte, ebene)) continue;
    if (combo.FindStringExact(-1, Text(s, ebene)) >= 0) continue;
    const int k = combo.AddString(Text(s, ebene));
    // Speichern reads this id back to store the chosen system; k and not i is the entry's place,
    // because skipped records let the two drift apart.
    if (ebene == 3) combo.SetItemData(k, static_cast<DWORD_PTR>(s.Id));
  }
}

CString AuswahlText(CComboBox& combo) {
  CString text;
  const int k = combo.GetCurSel();
  if (k >= 0) combo.GetLBText(k, text);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKalmHzEingabePage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmHzEingabePage, CQuoformView)
ON_CBN_SELCHANGE(5026, OnSelchangeUebergabe1)
ON_CBN_SELCHANGE(5027, OnSelchangeUebergabe2)
ON_CBN_SELCHANGE(5028, OnSelchangeUebergabe3)
ON_CBN_SELCHANGE(5029, OnSelchangeUebergabe4)
ON_CBN_SELCHANGE(5043, OnSelchangeSystemtemperatur)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5215)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5065)
ON_CONTROL_CHANGED_RANGE(BN_CLICKED, 5092, 5093)
ON_CONTROL_CHANGED(BN_CLICKED, 5031)
ON_CONTROL_CHANGED(BN_CLICKED, 5036)
ON_CONTROL_CHANGED_RANGE(BN_CLICKED, 5055, 5057)
ON_CONTROL_CHANGED(BN_CLICKED, 5095)
ON_CONTROL_CHANGED(BN_CLICKED, 5047)
ON_CONTROL_CHANGED_RANGE(BN_CLICKED, 5097, 5098)
ON_CONTROL_CHANGED(BN_CLICKED, 5102)
ON_CONTROL_CHANGED(BN_CLICKED, 5041)
ON_CONTROL_CHANGED(BN_CLICKED, 5058)
ON_NOTIFY(TCN_SELCHANGE, 5037, OnTabChange)
ON_EN_CHANGE(5049, OnChangeAnteil)
ON_EN_CHANGE(5050, OnChangeAnteil)
ON_EN_KILLFOCUS(5049, OnKillfocusSpitzenAnteil)
ON_EN_KILLFOCUS(5050, OnKillfocusSolarAnteil)
ON_BN_CLICKED(5178, OnAutomatischeAnteile)
ON_BN_CLICKED(5179, OnErzeugerAuswahl)
ON_BN_CLICKED(5182, OnSpeicherAuswahl)
ON_BN_CLICKED(5183, OnThermostatAuswahl)
ON_CBN_SELCHANGE(5038, OnSelchangeName)
ON_CBN_SELENDOK(5038, OnSelchangeName)
ON_CBN_KILLFOCUS(5038, OnKillfocusName)
ON_BN_CLICKED(5236, OnStrangErgebnis)
ON_UPDATE_COMMAND_UI(53000, OnUpdateNaechster)
ON_UPDATE_COMMAND_UI(53001, OnUpdateVorheriger)
ON_HELP_TOPIC_DEFAULT()
ON_VIEW_CREATE()
END_MESSAGE_MAP()

CKalmHzEingabePage::CKalmHzEingabePage() : CQuoformView(IDD) {}

CKalmHzEingabePage::~CKalmHzEingabePage() = default;

BOOL CKalmHzEingabePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CKalmHzEingabePage::OnHelpTopic(WPARAM wParam, LPARAM lParam) { return OnHelpTopicDefault(wParam, lParam); }

// Builds the page in steps: the first line of the current variant, the fixed tab and temperature
// entries, a load, the controls of the current tab, the button's bitmap and a second load.
// m_bInitialisiert is set after all this, because until then Speichern and OnChangeAnteil must not
// take the filling for user input.
void CKalmHzEingabePage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  m_nStrang = 0;
  m_pStrang = (m_pVariante != nullptr && m_pVariante->GetHeizungStrangAnzahl() > 0) ? m_pVariante->GetHeizungStrang(0)
                                                                                     : nullptr;
  CQuoformView::OnInitialUpdate();
  if (m_tabErzeugung.GetSafeHwnd() != nullptr) {
    m_tabErzeugung.DeleteAllItems();
    m_tabErzeugung.InsertItem(0, KalmText("Grundlast"));
    m_tabErzeugung.InsertItem(1, KalmText("Zusatzheizung"));
    m_tabErzeugung.InsertItem(2, KalmText("Solaranlage"));
    m_tabErzeugung.SetCurSel(0);
  }
  if (m_cbSystemtemperatur.GetSafeHwnd() != nullptr) {
    m_cbSystemtemperatur.ResetContent();
    for (const Systemtemperatur& t : kSystemtemperaturen) m_cbSystemtemperatur.AddString(t.text);
    m_cbSystemtemperatur.AddString(L"andere");
  }
  UpdateData(FALSE);
  ZeigeTab();
  {
    CModulResourceGuard guard;
    // The handle test keeps a second initial update from subclassing the button twice, which MFC
    // does not permit.
    if (m_btnAutomatisch.GetSafeHwnd() == nullptr && m_btnAutomatisch.SubclassDlgItem(5178, this))
      m_btnAutomatisch.LoadBitmapW(329, RGB(255, 0, 255));
  }
  UpdateData(FALSE);
  m_bInitialisiert = true;
  kalm::pages::SetContextHelpIds(*this, false);
}

int CKalmHzEingabePage::AktuellerTab() const {
  const int tab = m_tabErzeugung.GetSafeHwnd() != nullptr ? m_tabErzeugung.GetCurSel() : 0;
  return tab < 0 ? 0 : tab;
}

// The controls of the three tabs share the page and are only shown or hidden. The product button
// 5179 disappears on the solar tab, matching the early return in OnErzeugerAuswahl. Whether a
// visible control is enabled is decided in Laden.
void CKalmHzEingabePage::ZeigeTab() {
  const int tab = AktuellerTab();
  ShowDlgItem(5097, tab == 0);
  ShowDlgItem(5045, tab == 0);
  ShowDlgItem(5098, tab == 1);
  ShowDlgItem(5049, tab == 1);
  ShowDlgItem(5179, tab != 2);
  ShowDlgItem(5047, tab == 2);
  ShowDlgItem(5050, tab == 2);
}

void CKalmHzEingabePage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Keine);
  kalm::pages::ShowVariantReport(m_pVariante);
}

// Clears all four lists before the lookup, so an unknown id leaves them empty instead of showing
// an old choice; Speichern then finds no selection and keeps the stored system.
void CKalmHzEingabePage::FuelleUebergabe(int id) {
  for (CComboBox& c : m_cbUebergabe) c.ResetContent();
  const CWaermeuebergabeSystem* s = GetWaermeuebergabeSystem(id);
  if (s == nullptr) return;  // an empty catalogue: the lists stay empty
  const CString texte[3] = {s->System, s->Flaeche, s->Anordnung};
  for (int ebene = 0; ebene < 4; ++ebene) {
    FuelleEbene(m_cbUebergabe[ebene], ebene, texte);
    m_cbUebergabe[ebene].SetCurSel(m_cbUebergabe[ebene].FindStringExact(-1, Text(*s, ebene)));
  }
  EnableDlgItem(5027, m_cbUebergabe[1].GetCount() != 1);
}

// Keeps the choices above level `ab` and rebuilds the rest. Each rebuilt list selects its first
// entry, whose text then filters the next level: with ab = 1 the first list stays and the other
// three are refilled in turn. Going top down is required, since a level can be filled only when
// the texts above it are known.
void CKalmHzEingabePage::FuelleUebergabeAb(int ab) {
  CString texte[3];
  for (int k = 0; k < ab; ++k) texte[k] = AuswahlText(m_cbUebergabe[k]);
  for (int ebene = ab; ebene < 4; ++ebene) {
    FuelleEbene(m_cbUebergabe[ebene], ebene, texte);
    m_cbUebergabe[ebene].SetCurSel(m_cbUebergabe[ebene].GetCount() > 0 ? 0 : -1);
    // The last level filters nothing below it, and texte has room for three.
    if (ebene < 3) texte[ebene] = AuswahlText(m_cbUebergabe[ebene]);
  }
  if (ab <= 1) EnableDlgItem(5027, m_cbUebergabe[1].GetCount() != 1);
}

void CKalmHzEingabePage::Laden() {
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  const int anzahl = v != nullptr ? v->GetHeizungStrangAnzahl() : 0;
  // The index may be stale after lines were removed or another variant became current; the first
  // line takes over then.
  if (m_nStrang < 0 || m_nStrang >= anzahl) m_nStrang = 0;
  m_pStrang = anzahl > 0 ? v->GetHeizungStrang(m_nStrang) : nullptr;
  CKalmHeizungStrang* s = m_pStrang;
  // On the first exchange the controls are not yet attached, so the parts that need them wait for
  // a later load.
  const bool controls = m_cbUebergabe[0].GetSafeHwnd() != nullptr;

  if (s == nullptr) {
    // No line: nothing to show but the (empty) name list.
    m_strName.Empty();
    SetDlgItemText(5240, L"");
    SetDlgItemText(5239, L"");
    if (controls) {
      // Everything but the name list is locked, as there is no line to write to; the next load
      // with a line enables the controls again.
      for (CWnd* w = GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT))
        if (w->GetDlgCtrlID() != 5038) w->EnableWindow(FALSE);
      m_cbName.ResetContent();
    }
    return;
  }

  m_strName = s->Bezeichnung();
  const double an = v->GetAN(true);
  const double anteil = s->Anteil;
  const double anzahlGleiche = s->Anzahl;
  CString text;
  // With A_N 200, a share of 0.25 and 2 equal lines, this shows 50 m² (25 %) and the total below
  // 100 m² (50 %).
  text.Format(KalmText("Einzelanteil:   %.0f m\u00b2 (%.0f %%)"), an * anteil, anteil * 100.0);
  SetDlgItemText(5240, text);
  text.Format(KalmText("Gesamtanteil: %.0f m\u00b2 (%.0f %%)"), an * anzahlGleiche * anteil, anzahlGleiche * anteil * 100.0);
  SetDlgItemText(5239, text);

  m_nVerteilungHorizontal = s->VerteilungHorizontal;
  m_nVerteilungVertikal = s->VerteilungVertikal;
  m_bZusatzVentilatoren = s->ZusatzVentilatoren != 0;
  m_nPumpenRegelung = s->PumpenRegelung;
  m_dVorlauf = s->VorlaufTemperatur;
  m_dRuecklauf = s->RuecklaufTemperatur;
  // Stays at 4, "andere", unless both temperatures match one pair: 70 and 55 give 1, 70 and 50
  // give 4.
  m_nSystemtemperatur = 4;
  for (int i = 0; i < 4; ++i)
    if (std::fabs(m_dVorlauf - kSystemtemperaturen[i].vorlauf) < 1e-10 &&
        std::fabs(m_dRuecklauf - kSystemtemperaturen[i].ruecklauf) < 1e-10)
      m_nSystemtemperatur = i;

  if (controls) {
    // Enabling everything first undoes what an earlier load locked. The code below then locks what
    // does not fit this line, so it must come after this loop.
    for (CWnd* w = GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT)) w->EnableWindow(TRUE);
    const bool benutzer = s->DeckungsModus == kDeckungBenutzer;
    EnableDlgItem(5178, benutzer);
    for (CUserEdit* e : {&m_edGrund, &m_edSpitze, &m_edSolar}) {
      if (benutzer)
        e->SetUnderlinedFont();
      else
        e->SetNormalFont();
    }
    // Whole per cent for display, so 0.333 shows as 33. Speichern leaves the shares alone; they go
    // their own way through the focus handlers, which keeps this rounding out of the line on an
    // ordinary save.
    m_dGrundAnteil = RundeProzent(s->GrundAnteil);
    m_dSpitzenAnteil = RundeProzent(s->SpitzenAnteil);
    m_dSolarAnteil = RundeProzent(s->SolarAnteil);

    FuelleUebergabe(s->WaermeuebergabeSystem);
    const CWaermeuebergabeSystem* system = s->GetUebergabeSystem();
    const bool zentral = system != nullptr && system->Zentral != 0;
    const CKalmSpeicher* speicher = s->FindSpeicherProdukt();
    if (zentral)
      m_strSpeicher = speicher != nullptr ? speicher->GetBeschreibung() : CString();
    else
      m_strSpeicher = KalmText("kein externer Speicher");

    const int tab = AktuellerTab();
    m_strErzeuger.Empty();
    // Builds the text for the generator of the tab: product name, energy carrier where the variant
    // knows it, and the share, so 0.7 adds a line with 70%.
    auto erzeugerText = [&](CKalmErzeuger& e, int traeger, double anteilTeil) {
      m_strErzeuger = e.GetProduktName();
      if (const CBrennstoff* b = v->GetEnergietraeger(traeger)) {
        CString zeile;
        zeile.Format(KalmText("\n\nEnergietr\u00e4ger: %s"), static_cast<LPCTSTR>(b->Name));
        m_strErzeuger += zeile;
      }
      CString zeile;
      zeile.Format(KalmText("\nDeckungsanteil: %.0f%%"), anteilTeil * 100.0);
      m_strErzeuger += zeile;
    };
    if (tab == 0)
      erzeugerText(s->GrundErzeuger, s->GrundEnergietraeger, s->GrundAnteil);
    else if (tab == 1 && s->SpitzenErzeuger.Id != 0)
      erzeugerText(s->SpitzenErzeuger, s->SpitzenEnergietraeger, s->SpitzenAnteil);
    else if (tab == 1)
      m_strErzeuger = s->SpitzenErzeuger.GetProduktName();

    const bool regelventil = CKalmHeizungStrang::IsRegelventilSystem(system);
    EnableDlgItem(5183, regelventil);
    m_strThermostat = regelventil ? s->ThermostatVentil.Name : CString();

    for (int id : {5092, 5093, 5031, 5036, 5043, 5215, 5065, 5102, 5041, 5058, 5181, 5182, 5055, 5056, 5057})
      EnableDlgItem(id, zentral);
    if (zentral) {
      // Without a storage product, or with one of kind 0, there is nothing to place, so the three
      // placement radios are locked again.
      if (speicher == nullptr || speicher->GetArtCode() == 0)
        for (int id : {5102, 5041, 5058}) EnableDlgItem(id, false);
      // When the base generator brings its own pump, the first two pump options are locked and
      // 5057 stays open.
      const bool pumpeImErzeuger = tab == 0 && s->GrundErzeuger.GetUmwaelzpumpeImErzeuger() > 0;
      EnableDlgItem(5055, !pumpeImErzeuger);
      EnableDlgItem(5056, !pumpeImErzeuger);
    }
    EnableDlgItem(5097, tab == 0);
    EnableDlgItem(5098, tab == 1 && s->SpitzenErzeuger.Id != 0);

    const int gruppe = system != nullptr ? system->Art : 0;
    // This load writes to the line: the two electric storage kinds exclude extra fans. The member
    // is cleared too, because the exchange puts it into the check box and the next save would
    // write it back.
    if (gruppe == CWaermeuebergabeSystem::kElektroSpeicher || gruppe == CWaermeuebergabeSystem::kElektroSpeicherLueftung) {
      m_bZusatzVentilatoren = 0;
      s->SetZusatzVentilatoren(false);
      EnableDlgItem(5095, false);
      // Switching the fans off changed the line: the result follows the stored value.
      if (s->IsBerechnungNoetig()) ApplyPageChanges();
    } else {
      EnableDlgItem(5095, true);
    }

    // Stored placements 1 and 3 share the second radio, which Speichern writes back as 3. An
    // unexpected value leaves the member as it was.
    switch (s->SpeicherAufstellung) {
      case 0:
        m_nSpeicherAufstellung = 0;
        break;
      case 1:
      case 3:
        m_nSpeicherAufstellung = 1;
        break;
      case 2:
        m_nSpeicherAufstellung = 2;
        break;
      default:
        break;
    }
    // The line stores outside, the check boxes ask inside, so the sense is turned here and turned
    // back in Speichern.
    m_bGrundInnerhalb = s->GrundErzeugerAusserhalb == 0;
    m_bSpitzeInnerhalb = s->SpitzenErzeugerAusserhalb == 0;
    m_bSolar = s->SolarUnterstuetzung != 0;
    EnableDlgItem(5049, s->SpitzenErzeuger.ErzeugerTyp != 0);
    EnableDlgItem(5050, m_bSolar != 0);
  }

  if (controls) {
    // ResetContent also empties the combo's edit part; DDX_Text puts m_strName back afterwards,
    // since the load runs before the transfers.
    m_cbName.ResetContent();
    for (int i = 0; i < anzahl; ++i)
      if (CKalmHeizungStrang* l = v->GetHeizungStrang(i)) m_cbName.AddString(l->Bezeichnung());
  }
  kalm::pages::ShowVariantReport(v);
}

// Writes the members to the line and recalculates only if the line then reports a need. Before the
// page is initialised the members do not yet stand for user input, so nothing is stored.
void CKalmHzEingabePage::Speichern() {
  CKalmHeizungStrang* s = m_pStrang;
  if (!m_bInitialisiert || s == nullptr) return;
  if (m_strName != s->Bezeichnung()) {
    s->setBezeichnung(m_strName);
    s->RenameRefs();
  }
  s->SetVerteilungHorizontal(m_nVerteilungHorizontal);
  s->SetVerteilungVertikal(m_nVerteilungVertikal);
  s->SetVorlaufTemperatur(m_dVorlauf);
  s->SetRuecklaufTemperatur(m_dRuecklauf);
  s->SetZusatzVentilatoren(m_bZusatzVentilatoren != 0);
  s->SetPumpenRegelung(m_nPumpenRegelung);
  // Radio index to stored placement: 0, 1, 2 become 0, 3, 2. With no radio selected the index is
  // -1 and the stored value stays.
  static constexpr int kAufstellung[3] = {0, 3, 2};
  if (m_nSpeicherAufstellung >= 0 && m_nSpeicherAufstellung < 3) s->SetSpeicherAufstellung(kAufstellung[m_nSpeicherAufstellung]);
  s->SetGrundErzeugerAusserhalb(m_bGrundInnerhalb == 0);
  s->SetSpitzenErzeugerAusserhalb(m_bSpitzeInnerhalb == 0);
  s->SetSolarUnterstuetzung(m_bSolar != 0);
  // Only the fourth list carries record ids, so it alone decides the system; without a selection
  // the line keeps its own.
  const int k = m_cbUebergabe[3].GetSafeHwnd() != nullptr ? m_cbUebergabe[3].GetCurSel() : -1;
  if (k >= 0) s->SetWaermeuebergabeSystem(static_cast<int>(m_cbUebergabe[3].GetItemData(k)));
  if (s->IsBerechnungNoetig()) ApplyPageChanges();
}

void CKalmHzEingabePage::DoDataExchange(CDataExchange* pDX) {
  // The load fills the members before the transfers show them. The save at the end is reached only
  // when the transfers succeed, as a failed one leaves by an exception.
  if (!pDX->m_bSaveAndValidate) Laden();
  CQuoformView::DoDataExchange(pDX);
  DDX_Control(pDX, 5037, m_tabErzeugung);
  for (int i = 0; i < 4; ++i) DDX_Control(pDX, kIdUebergabe[i], m_cbUebergabe[i]);
  DDX_Control(pDX, 5038, m_cbName);
  DDX_Control(pDX, 5043, m_cbSystemtemperatur);
  DDX_Control(pDX, 5045, m_edGrund);
  DDX_Control(pDX, 5049, m_edSpitze);
  DDX_Control(pDX, 5050, m_edSolar);
  DDX_Text(pDX, 5038, m_strName);
  DDX_Radio(pDX, 5092, m_nVerteilungHorizontal);
  DDX_Radio(pDX, 5031, m_nVerteilungVertikal);
  DDX_Check(pDX, 5095, m_bZusatzVentilatoren);
  DDX_Radio(pDX, 5055, m_nPumpenRegelung);
  DDX_Radio(pDX, 5102, m_nSpeicherAufstellung);
  DDX_Check(pDX, 5097, m_bGrundInnerhalb);
  DDX_Check(pDX, 5098, m_bSpitzeInnerhalb);
  DDX_Check(pDX, 5047, m_bSolar);
  // These three texts are for display; a save reads them back into the members, but Speichern does
  // not use them.
  DDX_Text(pDX, 5180, m_strErzeuger);
  DDX_Text(pDX, 5181, m_strSpeicher);
  DDX_Text(pDX, 5184, m_strThermostat);
  DDX_CBIndex(pDX, 5043, m_nSystemtemperatur);
  DDX_Text(pDX, 5215, m_dVorlauf);
  DDX_Text(pDX, 5065, m_dRuecklauf);
  DDX_Text(pDX, 5045, m_dGrundAnteil);
  DDX_Text(pDX, 5049, m_dSpitzenAnteil);
  DDX_Text(pDX, 5050, m_dSolarAnteil);
  if (pDX->m_bSaveAndValidate) Speichern();
}

// The lower lists are rebuilt before OnControlChanged, so that a save finds an id in the fourth
// list that fits the new first choice.
void CKalmHzEingabePage::OnSelchangeUebergabe1() {
  FuelleUebergabeAb(1);
  OnControlChanged(*this);
  CHinweisMsg::ShowDialog(KalmText("Nach \u00c4nderung des W\u00e4rme\u00fcbergabesystems muss\nunbedingt die "
                                   "Erzeugerauswahl angepasst werden."),
                          false);
}

void CKalmHzEingabePage::OnSelchangeUebergabe2() {
  FuelleUebergabeAb(2);
  OnControlChanged(*this);
}

void CKalmHzEingabePage::OnSelchangeUebergabe3() {
  FuelleUebergabeAb(3);
  OnControlChanged(*this);
}

void CKalmHzEingabePage::OnSelchangeUebergabe4() { OnControlChanged(*this); }

void CKalmHzEingabePage::OnSelchangeSystemtemperatur() {
  if (m_pStrang == nullptr) return;
  // "andere" keeps what the edits hold; a failed read of them stores nothing.
  const int k = m_cbSystemtemperatur.GetCurSel();
  // A pair is taken from the table and not from the edits, which still hold the old temperatures;
  // entry 2 gives 55 and 45.
  if (k >= 0 && k < 4) {
    m_dVorlauf = kSystemtemperaturen[k].vorlauf;
    m_dRuecklauf = kSystemtemperaturen[k].ruecklauf;
  } else {
    if (!UpdateData(TRUE)) return;
  }
  m_pStrang->SetVorlaufTemperatur(m_dVorlauf);
  m_pStrang->SetRuecklaufTemperatur(m_dRuecklauf);
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmHzEingabePage::OnTabChange(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  // Saves what was typed before the controls change. The tab control already reports the new tab,
  // so the load afterwards builds the generator text for it.
  UpdateData(TRUE);
  ZeigeTab();
  UpdateData(FALSE);
  if (pResult != nullptr) *pResult = 0;
}

void CKalmHzEingabePage::OnChangeAnteil() {
  // Typing a share switches the line to the user's shares at once, while the value itself waits
  // for the loss of focus.
  if (m_bInitialisiert && m_pStrang != nullptr) m_pStrang->DeckungsModus = kDeckungBenutzer;
}

void CKalmHzEingabePage::OnKillfocusSpitzenAnteil() { kalm::pages::StrangAnteilSpeichern(*this, true); }

void CKalmHzEingabePage::OnKillfocusSolarAnteil() { kalm::pages::StrangAnteilSpeichern(*this, false); }

void CKalmHzEingabePage::OnAutomatischeAnteile() { kalm::pages::StrangAnteileAutomatisch(*this); }

// Serves base and peak generator with one dialog: the line's values go in, and only OK brings them
// back. The dialog's generator pointer starts at the line's own object and may point elsewhere
// after the choice, so the chosen one is copied.
void CKalmHzEingabePage::OnErzeugerAuswahl() {
  CKalmHeizungStrang* s = m_pStrang;
  CKalmVariante* v = m_pVariante;
  const int tab = AktuellerTab();
  if (s == nullptr || v == nullptr || tab == 2) return;
  const bool grund = tab == 0;
  const double an = v->GetAN(true);
  const CWaermeuebergabeSystem* system = s->GetUebergabeSystem();
  const int uebergabe = system != nullptr ? system->Art : -1;
  const int vor1995 = v->IsAnlageVor1995() ? 32 : 64;
  CKalmErzeuger& erzeuger = grund ? s->GrundErzeuger : s->SpitzenErzeuger;

  CModulResourceGuard guard;
  CErzeugerAuswahlDetail auswahl(2, this);
  CErzeugerAuswahlDetail* dlg = &auswahl;
  dlg->m_dAnteil = s->Anteil;
  dlg->m_pGruppen = &g_ErzeugerGruppen;
  dlg->m_nGruppe = grund ? s->GrundErzeugerGruppe : s->SpitzenErzeugerGruppe;
  dlg->m_pErzeuger = &erzeuger;
  dlg->m_nEnergietraeger = grund ? s->GrundEnergietraeger : s->SpitzenEnergietraeger;
  dlg->m_nTyp = erzeuger.ErzeugerTyp;
  dlg->m_dVorlauf = s->VorlaufTemperatur;
  dlg->m_dRuecklauf = s->RuecklaufTemperatur;
  dlg->m_bLeistungGesetzt = grund ? s->IsGrundErzeugerLeistungGesetzt() : s->IsSpitzenErzeugerLeistungGesetzt();
  dlg->m_dLeistung = grund ? s->GetGrundErzeugerLeistung(an, false) : s->GetSpitzenErzeugerLeistung(an, false);
  // The dialog works in per cent, the line in fractions: 0.1 goes in as 10 and is divided by 100
  // on the way back.
  dlg->m_dAbweichungOben = 100.0 * (grund ? s->GetGrundErzeugerAbweichungOben() : s->GetSpitzenErzeugerAbweichungOben());
  dlg->m_dAbweichungUnten =
      100.0 * (grund ? s->GetGrundErzeugerAbweichungUnten() : s->GetSpitzenErzeugerAbweichungUnten());
  // The parts are distinct bits, so the sum works as a mask: a base generator in an installation
  // before 1995 gives 1 + 4 + 32 = 37, a peak generator otherwise 2 + 4 + 64 = 70.
  dlg->m_nVerwendung = (grund ? 1 : 2) + 4 + vor1995;
  dlg->m_nUebergabe = grund ? uebergabe : ((uebergabe == 4 || uebergabe == 8) ? uebergabe : -1);
  dlg->m_bTypFest = 0;
  if (dlg->DoModal() != IDOK || dlg->m_pErzeuger == nullptr) return;

  // -1 marks a power the user has not fixed.
  const double leistung = dlg->m_bLeistungGesetzt != 0 ? dlg->m_dLeistung : -1.0;
  if (grund) {
    s->GrundErzeugerGruppe = dlg->m_nGruppe;
    s->SetGrundErzeuger(*dlg->m_pErzeuger);
    s->SetGrundEnergietraeger(dlg->m_nEnergietraeger);
    s->SetGrundErzeugerLeistung(leistung);
    // Set after the new generator has been taken over, which could otherwise overwrite it.
    s->GrundErzeuger.NennleistungMin = leistung;
    s->SetGrundErzeugerAbweichungUnten(dlg->m_dAbweichungUnten / 100.0);
    s->SetGrundErzeugerAbweichungOben(dlg->m_dAbweichungOben / 100.0);
  } else {
    s->SpitzenErzeugerGruppe = dlg->m_nGruppe;
    // Copying is skipped when the dialog kept the line's own generator, as source and target would
    // be the same object.
    if (dlg->m_pErzeuger != &s->SpitzenErzeuger) s->SpitzenErzeuger.Assign(*dlg->m_pErzeuger);
    s->SetSpitzenEnergietraeger(dlg->m_nEnergietraeger);
    s->FilterSpitzenErzeuger.Wert = leistung;
    s->SpitzenErzeuger.NennleistungMin = leistung;
    s->SetSpitzenErzeugerAbweichungUnten(dlg->m_dAbweichungUnten / 100.0);
    s->SetSpitzenErzeugerAbweichungOben(dlg->m_dAbweichungOben / 100.0);
  }
  s->DeckungsModus = kDeckungAutomatisch;
  v->SetModifiedAnlage();
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmHzEingabePage::OnSpeicherAuswahl() {
  CKalmHeizungStrang* s = m_pStrang;
  CKalmVariante* v = m_pVariante;
  if (s == nullptr || v == nullptr) return;
  const double an = v->GetAN(true);
  CModulResourceGuard guard;
  CKalmSpeicherAuswahl dlg(2, this);
  dlg.m_pGruppen = &g_SpeicherGruppen;
  dlg.m_nGruppe = s->SpeicherGruppe;
  dlg.m_pSpeicher = &s->Pufferspeicher;
  const CKalmSpeicher* katalog = s->FindSpeicherProdukt();
  dlg.m_nTyp = katalog != nullptr ? katalog->GetArtCode() : -1;
  dlg.m_bVolumenGesetzt = s->IsSpeichervolumenGesetzt();
  // The volume is asked for one line's area: A_N 200 with a share of 0.25 gives 50 m².
  dlg.m_dVolumen = s->GetSpeichervolumen(an * s->Anteil, false);
  dlg.m_dAbweichungOben = 100.0 * s->GetSpeicherAbweichungOben();
  dlg.m_dAbweichungUnten = 100.0 * s->GetSpeicherAbweichungUnten();
  dlg.m_bTypFest = 0;
  dlg.m_nVolumenRegel = 1;
  dlg.m_aTypen.RemoveAll();
  dlg.m_aTypen.Add(12);
  dlg.m_aTypen.Add(18);
  if (dlg.DoModal() != IDOK || dlg.m_pSpeicher == nullptr) return;
  s->SpeicherGruppe = dlg.m_nGruppe;
  if (dlg.m_pSpeicher != &s->Pufferspeicher) s->Pufferspeicher.Assign(*dlg.m_pSpeicher);
  const double volumen = dlg.m_bVolumenGesetzt != 0 ? dlg.m_dVolumen : -1.0;
  // Follows Assign, which could otherwise replace it with the chosen product's own volume; -1
  // means not fixed here too.
  s->Pufferspeicher.Volumen = volumen;
  s->SetSpeichervolumen(volumen);
  s->SetSpeicherAbweichungUnten(dlg.m_dAbweichungUnten / 100.0);
  s->SetSpeicherAbweichungOben(dlg.m_dAbweichungOben / 100.0);
  v->SetModifiedAnlage();
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmHzEingabePage::OnThermostatAuswahl() {
  CKalmHeizungStrang* s = m_pStrang;
  if (s == nullptr || m_pVariante == nullptr) return;
  const CWaermeuebergabeSystem* system = s->GetUebergabeSystem();
  if (system == nullptr) return;
  int modus = 0;
  // The control text may be translated or in the source wording, so both are tried. Any other
  // control keeps modus 0 and the dialog stays closed.
  if (system->Regelung == KalmText(kRegelventil2K) || system->Regelung == CString(kRegelventil2K))
    modus = 2;
  else if (system->Regelung == KalmText(kRegelventil1K) || system->Regelung == CString(kRegelventil1K))
    modus = 1;
  if (modus == 0) return;
  CModulResourceGuard guard;
  CThermostatVentilAuswahl dlg(this);
  dlg.m_nProportionalbereich = modus;
  dlg.m_pGruppen = &g_ThermostatGruppen;
  dlg.m_nGruppe = s->ThermostatProduktId;
  dlg.m_pVentil = &s->ThermostatVentil;
  dlg.m_pKopf = &s->ThermostatKopf;
  if (dlg.DoModal() != IDOK) return;
  s->ThermostatProduktId = dlg.m_nGruppe;
  // A null pointer or the line's own object means there is nothing to copy; valve and head are
  // checked separately.
  if (dlg.m_pVentil != nullptr && dlg.m_pVentil != &s->ThermostatVentil) s->ThermostatVentil.CopyFromOhneKinder(*dlg.m_pVentil);
  if (dlg.m_pKopf != nullptr && dlg.m_pKopf != &s->ThermostatKopf) s->ThermostatKopf.CopyFromOhneKinder(*dlg.m_pKopf);
  // The choice changes the installation as the other product choices do.
  m_pVariante->SetModifiedAnlage();
  ApplyPageChanges();
  UpdateData(FALSE);
}

void CKalmHzEingabePage::OnSelchangeName() {
  kalm::pages::StrangAusNamensliste(*this, m_pVariante != nullptr ? m_pVariante->GetHeizungStrangAnzahl() : 0);
}

void CKalmHzEingabePage::OnKillfocusName() {
  kalm::pages::StrangUmbenennen(*this);
}

void CKalmHzEingabePage::OnStrangErgebnis() {
  kalm::pages::StrangErgebnisZeigen(*this, KalmText("Heizung-Ergebnis: %s"), 1);
}

// Stepping forward gets the number of lines as its limit, 0 without a variant; stepping back is
// given none.
void CKalmHzEingabePage::OnUpdateNaechster(CCmdUI* pCmdUI) {
  kalm::pages::StrangWeiter(*this, pCmdUI, m_pVariante != nullptr ? m_pVariante->GetHeizungStrangAnzahl() : 0);
}

void CKalmHzEingabePage::OnUpdateVorheriger(CCmdUI* pCmdUI) {
  kalm::pages::StrangZurueck(*this, pCmdUI);
}
