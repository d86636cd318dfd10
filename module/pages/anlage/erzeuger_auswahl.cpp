// CErzeugerAuswahlDetail: group, type, power band and use filter the generator catalogue;
// the list shows what is left, the carrier list what the chosen product may burn.
#include "pages/anlage/erzeuger_auswahl.h"

#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "model/erzeuger.h"
#include "model/textfunktionen.h"
#include "pages/anlage/auswahl_hilfen.h"
#include "pages/seiten_rahmen.h"
#include "trav/bftext.h"

namespace {

// The text shown in the type list and the code behind it, which is compared for equality with a
// product's ErzeugerTyp.
struct ErzeugerTyp {
  const wchar_t* text;
  int typ;
};

// FillTypListe walks this table from top to bottom, so types are added in this order and not in
// that of their codes. A product whose type has no entry here can still appear under "Alle
// Erzeugertypen".
constexpr ErzeugerTyp kErzeugerTypen[] = {
    {L"Konstanttemperaturkessel", 1},
    {L"Brennwertkessel", 4},
    {L"Niedertemperaturkessel", 8},
    {L"Kombi-Niedertemperaturkessel", 16},
    {L"Kombi-Brennwertkessel", 32},
    {L"Heizungsw\u00e4rmepumpen Sole/Wasser", 64},
    {L"Heizungsw\u00e4rmepumpen Wasser/Wasser", 128},
    {L"Heizungsw\u00e4rmepumpen Luft/Wasser", 256},
    {L"Heizungsw\u00e4rmepumpen Abluft/Wasser", 512},
    {L"Trinkwasserw\u00e4rmepumpen Abluft/Zuluft", 1024},
    {L"Trinkwasserw\u00e4rmepumpen Abluft/Zuluft mit W\u00dcT", 2048},
    {L"Trinkwasserw\u00e4rmepumpen Kellerluft", 4096},
    {L"Fernw\u00e4rme aus Heizkraftwerk", 8192},
    {L"Fernw\u00e4rme aus Kraft-W\u00e4rmekopplung", 16384},
    {L"Brennstoffzellenheizger\u00e4te", 0x1000000},
    {L"Elektro-Heizst\u00e4be", 32768},
    {L"Gas-Speicherwassererw\u00e4rmer", 0x10000},
    {L"Elektro-Speicherwassererw\u00e4rmer", 0x20000},
    {L"Elektro-Durchlauferhitzer", 0x800000},
    {L"Elektro-Direktheizung", 0x40000},
    {L"Elektro-Speicherheizung", 0x80000},
    {L"Biomassen-W\u00e4rmeerzeuger", 0x400000},
};

// Slack for comparing computed limits, so that a product lying exactly on a limit is not lost to
// floating-point rounding. It also serves to recognise the marker -1 in a double.
constexpr double kToleranz = 1e-10;
// A power typed within this of the shown one is no change of the user's.
constexpr double kLeistungsSchritt = 0.1;

// The types whose appliances may take their combustion air from the room.
bool MitRaumluftWahl(int typ) {
  // The last two codes have no entry in kErzeugerTypen, so the type list never supplies them. The
  // code -1 for all types answers false.
  switch (typ) {
    case 1: case 4: case 8: case 16: case 32: case 0x10000: case 0x100000: case 0x200000:
      return true;
    default:
      return false;
  }
}

}  // namespace

IMPLEMENT_DYNAMIC(CErzeugerAuswahlDetail, CDialogExt)

BEGIN_MESSAGE_MAP(CErzeugerAuswahlDetail, CDialogExt)
ON_CBN_SELCHANGE(5026, OnSelchangeGruppe)
ON_CBN_SELCHANGE(5027, OnSelchangeTyp)
ON_DIALOG_CONTROL_CHANGED(LBN_SELCHANGE, 5063)
ON_EN_KILLFOCUS(5065, OnKillfocusAbweichung)
ON_EN_KILLFOCUS(5066, OnKillfocusAbweichung)
ON_EN_KILLFOCUS(5175, OnKillfocusLeistung)
ON_BN_CLICKED(5178, OnBerechneteLeistung)
ON_BN_CLICKED(5182, OnRaumluftunabhaengig)
ON_HELP_TOPIC_DEFAULT()
END_MESSAGE_MAP()

CErzeugerAuswahlDetail::CErzeugerAuswahlDetail(int /*nVerwendungsCode*/, CWnd* pParent) : CDialogExt(IDD, pParent) {}

CErzeugerAuswahlDetail::~CErzeugerAuswahlDetail() = default;

// Answers the first group with the chosen id. Null, for no catalogue or an unknown id, leaves both
// lists empty, and the next load then disables OK.
CKalmErzeugerGruppe* CErzeugerAuswahlDetail::FindGruppe() const {
  if (m_pGruppen == nullptr) return nullptr;
  for (CKalmErzeugerGruppe* g : *m_pGruppen) {
    if (g != nullptr && g->GruppenId == m_nGruppe) return g;
  }
  return nullptr;
}

BOOL CErzeugerAuswahlDetail::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // Without a catalogue the dialog cancels itself before the fill functions or the load below need
  // one.
  if (m_pGruppen == nullptr) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // The same value filters the products by StrangMaske in FillProduktListe. The three electric
  // codes share one text; any other value, such as -1, leaves the text as it was.
  switch (m_nUebergabe) {
    case 1: m_strUebergabe = L"W\u00e4rme\u00fcbergabe: Mit Heizk\u00f6rpern"; break;
    case 2: m_strUebergabe = L"W\u00e4rme\u00fcbergabe: Mit Fu\u00dfbodenheizung"; break;
    case 4: case 8: case 16: m_strUebergabe = L"W\u00e4rme\u00fcbergabe: Mit elektrischer Heizung"; break;
    default: break;
  }
  m_cbGruppe.ResetContent();
  for (CKalmErzeugerGruppe* g : *m_pGruppen) {
    if (g == nullptr) continue;
    const int i = m_cbGruppe.AddString(g->Name);
    m_cbGruppe.SetItemData(i, static_cast<DWORD_PTR>(static_cast<unsigned>(g->GruppenId)));
  }
  // Both lists must be filled before UpdateData(FALSE), because the load selects the entries that
  // match the members.
  FillProduktListe();
  if (m_bTypFest) m_cbTyp.EnableWindow(FALSE);
  FillTypListe();
  UpdateData(FALSE);
  {
    // The bitmap comes from the module's resources, so the guard has to live until BindPfeilButton
    // has loaded it.
    CModulResourceGuard guard;
    kalm::pages::BindPfeilButton(*this, 5178, m_bmpPfeil);
  }
  return TRUE;
}

// Rebuilds the type list for the chosen group but selects nothing; the load that follows does that
// and falls back to the first entry if m_nTyp is no longer offered.
void CErzeugerAuswahlDetail::FillTypListe() {
  m_cbTyp.ResetContent();
  const CKalmErzeugerGruppe* gruppe = FindGruppe();
  if (gruppe == nullptr) return;
  kalm::pages::AddComboItem(m_cbTyp, L"Alle Erzeugertypen", -1);
  // With a free type, these groups offer the "all" entry alone. A fixed type goes on, so that the
  // disabled list can still show its name.
  if (!m_bTypFest && m_nGruppe <= kGruppeDinProdukte) return;
  // A type is offered if the group has at least one product of it, and the break keeps it from
  // appearing twice. The other filters are not considered here, so a listed type may still leave
  // the product list empty.
  for (const ErzeugerTyp& t : kErzeugerTypen) {
    for (const CKalmErzeuger* p : gruppe->Produkte) {
      if (p != nullptr && p->ErzeugerTyp == t.typ) {
        kalm::pages::AddComboItem(m_cbTyp, t.text, t.typ);
        break;
      }
    }
  }
}

void CErzeugerAuswahlDetail::FillProduktListe() {
  // The band around the wanted power, from two separate percentages. With 20 kW, 10 % below and 30
  // % above it runs from 18 to 26 kW: a product covering 19 to 25 stays, one covering 17 to 24 is
  // dropped.
  const double P = m_dLeistung;
  const double unten = (1.0 - m_dAbweichungUnten / 100.0) * P;
  const double oben = (1.0 + m_dAbweichungOben / 100.0) * P;
  CString titel;
  titel.Format(L"Erzeugerauswahl (%.0f-%.0f kW)", unten, oben);
  SetWindowText(titel);
  m_strObereGrenze.Format(L"(%.0f kW)", oben);
  m_strUntereGrenze.Format(L"(%.0f kW)", unten);

  m_lbProdukte.ResetContent();
  const CKalmErzeugerGruppe* gruppe = FindGruppe();
  if (gruppe == nullptr) return;
  for (CKalmErzeuger* p : gruppe->Produkte) {
    if (p == nullptr) continue;
    if (m_pVariante != nullptr && !p->IsVerwendbar(m_pVariante->enRegelwerk)) continue;
    // Both -1 and 0 let every type through, since codes start at 1.
    if (m_nTyp >= 1 && p->ErzeugerTyp != m_nTyp) continue;
    // One common bit is enough here, and -1 switches the filter off.
    if (m_nUebergabe != -1 && (p->StrangMaske & m_nUebergabe) == 0) continue;
    // An empty m_aTypen means no restriction, not that nothing is allowed.
    if (m_aTypen.GetSize() > 0 && m_aTypen.Find(p->ErzeugerTyp) < 0) continue;
    // The product must reach the line's flow temperature and, in the next check, must not need a
    // return warmer than the line's.
    if (p->MaxVorlauftemperatur < m_dVorlauf - kToleranz) continue;
    if (p->MinRuecklauftemperatur > m_dRuecklauf + kToleranz) continue;
    // Here every requested bit must be present: with m_nVerwendung 3, a product with mask 1 gives
    // 1 and is dropped, while one with mask 7 gives 3 and stays.
    if ((p->EinsatzMaske & m_nVerwendung) != m_nVerwendung) continue;
    double kleinste = -1.0, nenn = -1.0;
    // A smallest power left at -1 means that the product has no range, and it then passes the band
    // check below.
    p->GetLeistungsbereich(kleinste, nenn);
    // Only products whose whole range lies in the band (a range that merely overlaps it
    // would offer appliances too small or too large for the line).
    if (std::fabs(kleinste + 1.0) > kToleranz && (kleinste < unten - kToleranz || nenn > oben + kToleranz)) continue;
    // Only products with BerechnungsTyp 2 are tested for this; others stay in the list even when
    // the box is ticked.
    if (m_bNurRaumluftunabhaengig && p->BerechnungsTyp == 2 && !p->IsRaumluftunabhaengig()) continue;
    CString name = p->Name;
    WrapText(name, 40);
    // The item data is the catalogue's own product, not a copy, so the pointer taken from the list
    // is valid only as long as the catalogue.
    m_lbProdukte.AddItem(name, reinterpret_cast<DWORD_PTR>(p));
  }
}

// A load first brings selections, enabled states and the computed power in line with the members,
// then the DDX calls write the edits, so a new power is shown in the same pass. A save reads the
// edits first and the selections after them.
void CErzeugerAuswahlDetail::DoDataExchange(CDataExchange* pDX) {
  // Only a load enables OK: a save that no load follows (a value typed within the step)
  // must not leave OK enabled over an empty list.
  if (!pDX->m_bSaveAndValidate) EnableDlgItem(IDOK, true);
  // The DDX_Control calls further down attach the controls, so a load that comes before them has
  // no list windows yet and must skip this block.
  if (!pDX->m_bSaveAndValidate && m_cbGruppe.GetSafeHwnd() != nullptr) {
    if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
    SelectComboItemByData(&m_cbGruppe, m_nGruppe);
    // After a change of group the old type may be missing. The first entry then takes over, and
    // the products must be filtered again because the list was built for the old type. A fixed
    // type is kept even when it is not listed.
    if (SelectComboItemByData(&m_cbTyp, m_nTyp) < 0 && !m_bTypFest && m_cbTyp.GetCount() > 0) {
      m_cbTyp.SetCurSel(0);
      m_nTyp = static_cast<int>(m_cbTyp.GetItemData(0));
      FillProduktListe();
    }
    // From here on m_pErzeuger points into the catalogue, no longer to the object the caller
    // passed in. If the previous product was filtered out, the first one left replaces it.
    m_pErzeuger = kalm::pages::SelectSame(m_lbProdukte, m_pErzeuger);
    if (m_pErzeuger == nullptr) EnableDlgItem(IDOK, false);

    const bool ok = m_pErzeuger != nullptr;
    // The carriers depend on the product just selected, so this list is rebuilt at each such load
    // and only after SelectSame.
    m_cbEnergietraeger.ResetContent();
    if (ok && m_pVariante != nullptr) {
      m_pVariante->m_Brennstoffe.FillBrennstoffCombo(&m_cbEnergietraeger, m_pErzeuger->EnergietraegerMaske);
    }
    // The carrier chosen before is kept if the new product may burn it, otherwise the first one
    // offered replaces it.
    if (SelectComboItemByData(&m_cbEnergietraeger, m_nEnergietraeger) < 0 && m_cbEnergietraeger.GetCount() > 0) {
      m_cbEnergietraeger.SetCurSel(0);
      m_nEnergietraeger = static_cast<int>(m_cbEnergietraeger.GetItemData(0));
    }
    m_cbEnergietraeger.EnableWindow(ok && m_cbEnergietraeger.GetCount() > 0);

    EnableDlgItem(5182, MitRaumluftWahl(m_nTyp));

    EnableDlgItem(5178, m_bLeistungGesetzt != 0);
    if (CWnd* edit = GetDlgItem(5175)) edit->SetFont(m_bLeistungGesetzt ? htGetUserFont() : htGetNormalFont());
    // A power that the user has not set is recomputed from the area times the line's share: 200 m²
    // with a share of 0.5 gives the power for 100 m². Without a variant A stays 0, which also
    // keeps the calls below from using a null pointer.
    if (!m_bLeistungGesetzt) {
      double A = 0.0;
      if (m_pVariante != nullptr) A = m_pVariante->GetAN(false) * m_dAnteil;
      double P = 0.0;
      // No area (or none that is a number) gives no power, never a NaN in the band.
      if (std::isfinite(A) && A > 0.0) {
        P = m_pVariante->IsAnlageVor1995() ? CalcHeizleistungBestand(A, m_pVariante->GetBaujahrAnlage())
                                           : CalcHeizleistung(A);
      }
      // Rounded half up to one decimal: 12.34 becomes 12.3 and 12.35 about 12.4.
      m_dLeistung = std::isfinite(P) ? std::floor(P * 10.0 + 0.5) / 10.0 : 0.0;
    }
  }
  DDX_Control(pDX, 5027, m_cbTyp);
  DDX_Control(pDX, 5063, m_lbProdukte);
  DDX_Control(pDX, 5026, m_cbGruppe);
  DDX_Control(pDX, 5044, m_cbEnergietraeger);
  // Read into copies first: a field that fails changes none of them.
  double oben = m_dAbweichungOben, unten = m_dAbweichungUnten, leistung = m_dLeistung;
  DDX_BFText(pDX, 5066, oben);
  DDX_BFText(pDX, 5065, unten);
  DDX_BFText(pDX, 5175, leistung);
  DDX_Text(pDX, 5190, m_strObereGrenze);
  DDX_Text(pDX, 5189, m_strUntereGrenze);
  DDX_Text(pDX, 5183, m_strUebergabe);
  DDX_Check(pDX, 5182, m_bNurRaumluftunabhaengig);
  if (pDX->m_bSaveAndValidate) {
    m_dAbweichungOben = oben;
    m_dAbweichungUnten = unten;
    m_dLeistung = leistung;
    kalm::pages::TakeComboData(m_cbGruppe, m_nGruppe);
    kalm::pages::TakeComboData(m_cbTyp, m_nTyp);
    kalm::pages::TakeListItem(m_lbProdukte, m_pErzeuger);
    kalm::pages::TakeComboData(m_cbEnergietraeger, m_nEnergietraeger);
  }
}

// The save must come first, since both fill functions read the new group from the members. A
// failed save is not asked for: the members keep their values and the load shows them again.
void CErzeugerAuswahlDetail::OnSelchangeGruppe() {
  UpdateData(TRUE);
  FillTypListe();
  FillProduktListe();
  UpdateData(FALSE);
}

void CErzeugerAuswahlDetail::OnSelchangeTyp() {
  UpdateData(TRUE);
  FillProduktListe();
  UpdateData(FALSE);
}

void CErzeugerAuswahlDetail::OnKillfocusAbweichung() {
  UpdateData(TRUE);
  FillProduktListe();
  UpdateData(FALSE);
}

// The old power must be taken before the save overwrites it. Leaving the field without a real
// change keeps the list and its selection.
void CErzeugerAuswahlDetail::OnKillfocusLeistung() {
  const double vorher = m_dLeistung;
  if (!UpdateData(TRUE)) return;
  // With 12.3 shown, typing 12.4 leaves the state as it is, while 12.5 goes on to mark the power
  // and rebuild the list.
  if (std::fabs(m_dLeistung - vorher) <= kLeistungsSchritt + kToleranz) return;
  // A power typed over a shown 0 is the user's too; only clearing it to 0 hands it back.
  m_bLeistungGesetzt = (vorher > 0.0 || m_dLeistung > 0.0) ? 1 : 0;
  FillProduktListe();
  UpdateData(FALSE);
}

void CErzeugerAuswahlDetail::OnBerechneteLeistung() {
  m_bLeistungGesetzt = 0;
  FillProduktListe();
  UpdateData(FALSE);
}

void CErzeugerAuswahlDetail::OnRaumluftunabhaengig() {
  UpdateData(TRUE);
  FillProduktListe();
  UpdateData(FALSE);
}

void CErzeugerAuswahlDetail::OnOK() { kalm::pages::OkOderWeiter(*this); }
