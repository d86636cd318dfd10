// CKalmAllgemeineAnlagendatenPage: the fixed lists, load with its enable and show rules,
// save with the cooled-area and storey checks, and the new/existing, balancing and
// energy-type handlers.
#include "pages/allgemeine_anlagendaten_page.h"

#include <algorithm>
#include <cmath>

#include "QHTBase.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "model/brennstoff.h"
#include "model/textfunktionen.h"
#include "pages/seiten_rahmen.h"
#include "win/time.h"

namespace {

constexpr int kKalm2009 = 0;
constexpr int kNeubau = 0;
// Stored values of enAnlagenVerfahren, which do not match the radio index on the page: 3 (diagram)
// is radio 0 and 2 (lines) is radio 1. Laden and Speichern translate between the two.
constexpr int kAnlageStraenge = 2, kAnlageDiagramm = 3;
// Doubles typed back from their text read within this of the stored value.
constexpr double kEps = 1e-5;

// Years of an existing installation (until 1994) and of a new one.
constexpr int kBestandVon = 1900, kBestandBis = 1994;
// kNeuVon is also the threshold in OnAnlageNeuBestand and the floor in AktuellesJahrNeuanlage, so
// it has to stay one year above kBestandBis.
constexpr int kNeuVon = 1995, kNeuBis = 2100;

// Shown untranslated.
constexpr const wchar_t* kTWEArten[] = {
    L"konventionelle Trinkwassererw\u00e4rmung (\u00d6l, Gas,...)",
    L"\u00fcberwiegend elektrische Trinkwassererw\u00e4rmung",
};
// The list position is stored as the variant's cooling kind, 0 to 4, so the order in which the
// texts are added is part of the data.
constexpr int kKuehlArten = 5;

// The free carrier's energy types (the item data), shown untranslated.
constexpr struct {
  const wchar_t* text;
  // Goes into the carrier's Klasse through the item data, so entries may be reordered here without
  // changing the meaning of stored values.
  int typ;
} kEnergietypen[] = {
    {L"Nicht Regenerativ", 0},
    {L"Regenerativ: Biomasse (fest)", 1},
    {L"Regenerativ: Biomasse (fl\u00fcssig)", 2},
    {L"Regenerativ: Biomasse (gasf\u00f6rmig)", 3},
    {L"Regenerativ: Umweltw\u00e4rme (Luft/Wasser)", 4},
    {L"Regenerativ: Geothermie", 5},
    {L"Regenerativ: Solar", 6},
    {L"Mindestens 50% aus Abw\u00e4rme", 7},
    {L"Mindestens 50% aus KWK-Anlagen", 8},
    {L"Mindestens 50% aus Kombination o.g. Energien", 9},
};

// The controls of the PV block: shown for GEG 2020 only.
constexpr int kPVBlock[] = {5365, 5254, 5255, 5367, 5270, 5271, 5327, 5366, 5079, 5080, 5256, 5257, 5368};
// Of those, enabled only with the PV flag.
constexpr int kPVAbhaengig[] = {5365, 5254, 5367, 5366, 5079, 5080, 5271, 5257, 5368};

// A stored 33.333333 read back as 33.33333 differs by about 3e-6 and counts as unchanged, so
// passing through a field does not set off a calculation.
bool Verschieden(double a, double b) { return std::fabs(a - b) > kEps; }

}  // namespace

IMPLEMENT_DYNCREATE(CKalmAllgemeineAnlagendatenPage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmAllgemeineAnlagendatenPage, CQuoformView)
ON_CONTROL_CHANGED(CBN_SELCHANGE, 5045)
ON_CONTROL_CHANGED(CBN_SELCHANGE, 5046)
ON_CONTROL_CHANGED(BN_CLICKED, 5206)
ON_CONTROL_CHANGED(BN_CLICKED, 5207)
ON_CONTROL_CHANGED(EN_KILLFOCUS, 5249)
ON_CONTROL_CHANGED_RANGE(EN_KILLFOCUS, 5250, 5257)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5269)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5278)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5270)
ON_CONTROL_CHANGED_CHECKED(BN_CLICKED, 5271)
ON_BN_CLICKED(5208, OnAnlageNeuBestand)
ON_BN_CLICKED(5209, OnAnlageNeuBestand)
ON_BN_CLICKED(5266, OnHydraulischerAbgleich)
ON_CBN_SELCHANGE(5047, OnFernwaermeArt)
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
ON_VIEW_CREATE()
END_MESSAGE_MAP()

CKalmAllgemeineAnlagendatenPage::CKalmAllgemeineAnlagendatenPage() : CQuoformView(IDD) {}

CKalmAllgemeineAnlagendatenPage::~CKalmAllgemeineAnlagendatenPage() = default;

LRESULT CKalmAllgemeineAnlagendatenPage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  return kalm::pages::AnswerHelpStart(wParam, lParam, kalm::pages::kHilfeStartBackslash);
}

// A system clock set to 1980 gives 1995, so the result meets the lower bound that DoDataExchange
// checks for a new installation.
int CKalmAllgemeineAnlagendatenPage::AktuellesJahrNeuanlage() {
  SYSTEMTIME jetzt{};
  GetSystemTime(&jetzt);
  return std::max(static_cast<int>(jetzt.wYear), kNeuVon);
}

void CKalmAllgemeineAnlagendatenPage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  // The combo boxes are attached by DDX_Control during an exchange, which is why the code below
  // tests each window before filling its list.
  CQuoformView::OnInitialUpdate();
  if (m_cbTWEArt.GetSafeHwnd() != nullptr) {
    m_cbTWEArt.ResetContent();
    for (const wchar_t* text : kTWEArten) m_cbTWEArt.AddString(text);
  }
  if (m_cbKuehlung.GetSafeHwnd() != nullptr) {
    m_cbKuehlung.ResetContent();
    for (int art = 0; art < kKuehlArten; ++art) {
      CString text;
      CKalmVariante::GetKuehlungText(text, art);
      m_cbKuehlung.AddString(text);
    }
  }
  if (m_cbFernwaerme.GetSafeHwnd() != nullptr) {
    m_cbFernwaerme.ResetContent();
    for (const auto& e : kEnergietypen) {
      // The index returned is used for the item data instead of the loop position, which stays
      // right if the box sorts its entries. A negative result means the entry was not added.
      const int i = m_cbFernwaerme.AddString(e.text);
      if (i >= 0) m_cbFernwaerme.SetItemData(i, static_cast<DWORD_PTR>(e.typ));
    }
  }
  kalm::pages::SetContextHelpIds(*this, true);
  ShowDlgItem(5208, true);
  ShowDlgItem(5209, true);
  // Loads again now that the lists have entries; an index or item data selects nothing in an empty
  // list.
  UpdateData(FALSE);
}

void CKalmAllgemeineAnlagendatenPage::RefreshPageReport() { kalm::pages::ShowVariantReport(m_pVariante); }

void CKalmAllgemeineAnlagendatenPage::ApplyPageChanges() {
  kalm::pages::ApplyVariantChanges(m_pVariante, kalm::pages::Invalidierung::Komplett);
  RefreshPageReport();
}

// Relies on m_bBenutzerTraeger being loaded already. The edits become read-only so their text
// stays legible, while the combo box has no such mode and is disabled.
void CKalmAllgemeineAnlagendatenPage::TraegerZustand() {
  const bool frei = m_bBenutzerTraeger != 0;
  for (int id : {5250, 5251, 5252}) SetReadOnly(id, !frei);
  EnableDlgItem(5047, frei);
}

// The last two calls refine what the loop over kPVAbhaengig set, so they must follow it. 5255 is a
// display value and stays disabled; the battery capacity 5256 needs both flags. With PV but no
// battery, 5254 can be edited and 5256 cannot.
void CKalmAllgemeineAnlagendatenPage::PVZustand() {
  const bool geg = m_pVariante != nullptr && m_pVariante->IsEditionGEG();
  for (int id : kPVBlock) ShowDlgItem(id, geg);
  for (int id : kPVAbhaengig) EnableDlgItem(id, m_bPV);
  EnableDlgItem(5255, false);
  EnableDlgItem(5256, m_bPV && m_bBatterie);
}

// Runs at the start of a loading exchange and fills the members that the DDX calls then put into
// the controls. Without a current variant the previous one is kept; with none at all the members
// stay as they are.
void CKalmAllgemeineAnlagendatenPage::Laden() {
  if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  v->UpdateEingabeSeiten();

  m_nTWEArt = v->m_nWarmwasserArt;
  m_nBaujahr = v->GetBaujahrAnlage();
  EnableDlgItem(5249, true);
  // The lookup can give null; the carrier members then keep their previous values and Speichern
  // skips the carrier as well.
  if (CBrennstoff* traeger = v->GetEnergietraeger(kBrennstoffFlagBenutzer)) {
    m_dTraegerFp = traeger->Fp;
    m_dTraegerCO2 = traeger->CO2;
    m_strTraegerName = traeger->Name;
    // A type outside the list (a file from elsewhere) leaves nothing selected.
    if (m_cbFernwaerme.GetSafeHwnd() != nullptr && SelectComboItemByData(&m_cbFernwaerme, traeger->Klasse) < 0)
      m_cbFernwaerme.SetCurSel(-1);
  }
  m_dKuehlflaeche = v->GetKuehlflaeche();
  m_nKuehlArt = v->GetKuehlungsart();
  CString flaeche;
  flaeche.Format(L"Nutzfl\u00e4che %.2f m\u00b2", v->GetAN(false));
  SetDlgItemText(5014, flaeche);

  // Several lines of a kind exist: the flag follows them.
  if (v->m_bMehrereStraenge == 0 &&
      (v->GetHeizungStrangAnzahl() > 1 || v->GetLueftungStrangAnzahl() > 1 || v->GetTrinkwasserStrangAnzahl() > 1))
    v->m_bMehrereStraenge = 1;

  // Any other stored procedure leaves the radio index as it was. The index must be set here
  // because the enable rule for 5269 below reads it.
  if (v->enAnlagenVerfahren == kAnlageDiagramm)
    m_nAnlagenVerfahren = 0;
  else if (v->enAnlagenVerfahren == kAnlageStraenge)
    m_nAnlagenVerfahren = 1;

  // The flag is a free choice only while there is exactly one line of each kind. With two heating
  // lines, for example, it was forced to 1 above and the box is disabled.
  EnableDlgItem(5269, m_nAnlagenVerfahren == 1 && v->GetHeizungStrangAnzahl() == 1 &&
                          v->GetLueftungStrangAnzahl() == 1 && v->GetTrinkwasserStrangAnzahl() == 1);

  const bool kalm2009 = v->enRegelwerk == kKalm2009;
  const bool neubau = v->enGebaeudeZustand == kNeubau;
  EnableDlgItem(5045, v->IsWohngebaeude());
  for (int id : {5014, 5325, 5326, 5324}) EnableDlgItem(id, kalm2009);
  // Same three conditions as for the exchange of 5253 in DoDataExchange; change both together, or
  // the edit could be open while its value is not read.
  EnableDlgItem(5253, kalm2009 && neubau && m_nKuehlArt != 0);
  EnableDlgItem(5046, kalm2009 && neubau);

  m_bHydraulischAbgeglichen = v->m_bHydraulischAbgeglichen;
  m_nBestandsanlage = v->m_nBestandsanlage;
  m_bBenutzerTraeger = v->m_bBenutzerTraeger;
  m_bMehrereStraenge = v->m_bMehrereStraenge;
  TraegerZustand();

  // The two flags are bool members, so they go to the check boxes directly instead of through
  // DDX_Check. Speichern reads them back the same way.
  if (v->IsEditionGEG()) {
    m_bPV = v->IsPVVorhanden();
    m_dPVLeistung = v->GetPVLeistung();
    m_dElektrBedarf = v->GetElektrischerEnergiebedarf();
    m_bBatterie = v->HatBatteriespeicher();
    m_dBatterieKapazitaet = v->GetBatterieKapazitaet();
    m_nGeschosse = v->GetAnzahlGeschosse();
    CheckDlgButton(5270, m_bPV ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(5271, m_bBatterie ? BST_CHECKED : BST_UNCHECKED);
  }

  RefreshPageReport();
  PVZustand();
}

// Runs at the end of a saving exchange. Each member is compared with the variant and written if it
// differs; the differences are collected in geaendert so that one calculation at the end covers
// them together.
void CKalmAllgemeineAnlagendatenPage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  const bool geg = v->IsEditionGEG();
  bool geaendert = false;

  // Has to come before the PV comparisons further down, since DoDataExchange does not read these
  // two boxes.
  if (geg) {
    m_bPV = IsDlgButtonChecked(5270) == BST_CHECKED;
    m_bBatterie = IsDlgButtonChecked(5271) == BST_CHECKED;
  }

  if (m_bMehrereStraenge != v->m_bMehrereStraenge) {
    v->m_bMehrereStraenge = m_bMehrereStraenge;
    v->UpdateEingabeSeiten();  // the strand page follows at once
    geaendert = true;
  }

  if (m_bHydraulischAbgeglichen != v->m_bHydraulischAbgeglichen) {
    v->m_bHydraulischAbgeglichen = m_bHydraulischAbgeglichen;
    geaendert = true;
  }
  // A radio group with nothing chosen gives -1: nothing written.
  if (m_nBestandsanlage >= 0 && m_nBestandsanlage != v->m_nBestandsanlage) {
    v->m_nBestandsanlage = m_nBestandsanlage;
    geaendert = true;
  }
  if (m_bBenutzerTraeger != v->m_bBenutzerTraeger) {
    v->m_bBenutzerTraeger = m_bBenutzerTraeger;
    geaendert = true;
  }

  if (m_nBaujahr != v->GetBaujahrAnlage()) {
    v->m_BaujahrAnlage = m_nBaujahr;
    geaendert = true;
  }

  if (v->enRegelwerk == kKalm2009) {
    const bool neubau = v->enGebaeudeZustand == kNeubau;
    if (neubau) {
      // With A_N = 150, an entry of 180 is reported and becomes 150, and -5 becomes 0. A negative
      // A_N sets no upper limit.
      const double A_N = v->GetAN(true);
      if (m_dKuehlflaeche < 0.0) {
        AfxMessageBox(L"Die Nutzfl\u00e4che (K\u00fchlung) darf nicht kleiner Null sein.\nWert wird angepasst.", MB_OK);
        m_dKuehlflaeche = 0.0;
      } else if (A_N >= 0.0 && m_dKuehlflaeche > A_N) {
        AfxMessageBox(
            L"Die Nutzfl\u00e4che (K\u00fchlung) darf nicht gr\u00f6\u00dfer als die Geb\u00e4udenutzfl\u00e4che sein.\n"
            L"Wert wird angepasst.",
            MB_OK);
        m_dKuehlflaeche = A_N;
      }
      // Only a new building's area is written: an existing one shows 0 and keeps the stored
      // area for when it is new again.
      if (v->m_nKuehlArt != 0 && Verschieden(m_dKuehlflaeche, v->m_dKuehlflaeche)) {
        v->SetKuehlflaeche(m_dKuehlflaeche);
        geaendert = true;
      }
    }
    // Written after the area on purpose: the area test above must see the old kind. On a switch
    // from no cooling to kind 2 the edit still holds the 0 shown before, and the stored area of,
    // say, 80 would otherwise be overwritten with it.
    if (m_nKuehlArt >= 0 && m_nKuehlArt != v->m_nKuehlArt) {
      v->m_nKuehlArt = m_nKuehlArt;
      geaendert = true;
    }
  }

  if (m_nTWEArt >= 0 && m_nTWEArt != v->m_nWarmwasserArt) {
    v->SetTWEArt(m_nTWEArt);
    geaendert = true;
  }

  // An index of -1 matches neither branch, and an unchanged choice does not call
  // SetAnlagenVerfahren again.
  if (m_nAnlagenVerfahren == 0 && v->enAnlagenVerfahren != kAnlageDiagramm) {
    v->SetAnlagenVerfahren(kAnlageDiagramm);
    geaendert = true;
  } else if (m_nAnlagenVerfahren == 1 && v->enAnlagenVerfahren != kAnlageStraenge) {
    v->SetAnlagenVerfahren(kAnlageStraenge);
    geaendert = true;
  }

  // The figures are written straight into the carrier object that the variant returns. Its energy
  // type is not handled here but in OnFernwaermeArt.
  if (CBrennstoff* traeger = v->GetEnergietraeger(kBrennstoffFlagBenutzer)) {
    if (m_dTraegerFp != traeger->Fp || m_dTraegerCO2 != traeger->CO2 || m_strTraegerName != traeger->Name) {
      traeger->Fp = m_dTraegerFp;
      traeger->CO2 = m_dTraegerCO2;
      traeger->Name = m_strTraegerName;
      geaendert = true;
    }
  }

  if (geg) {
    if (m_bPV != v->IsPVVorhanden()) {
      v->SetPVVorhanden(m_bPV);
      geaendert = true;
    }
    if (Verschieden(m_dPVLeistung, v->GetPVLeistung())) {
      v->SetPVLeistung(m_dPVLeistung);
      geaendert = true;
    }
    if (m_bBatterie != v->HatBatteriespeicher()) {
      v->SetBatteriespeicher(m_bBatterie);
      geaendert = true;
    }
    if (Verschieden(m_dBatterieKapazitaet, v->GetBatterieKapazitaet())) {
      v->SetBatterieKapazitaet(m_dBatterieKapazitaet);
      geaendert = true;
    }
    if (m_nGeschosse != v->GetAnzahlGeschosse()) {
      // A valid count applies at once and returns; that one call also covers the changes collected
      // above. An entry of 0 is reported and the variant keeps its count, while other changes
      // still reach the call at the end.
      if (m_nGeschosse >= 1) {
        v->SetAnzahlGeschosse(m_nGeschosse);
        ApplyPageChanges();
        return;
      }
      AfxMessageBox(KalmText("Die Eingabe von weniger als einem Geschoss ist nicht zul\u00e4ssig"), MB_OK);
    }
  }
  if (geaendert) ApplyPageChanges();
}

// Loading runs Laden before the DDX calls, saving runs Speichern after them. A failed DDV check
// leaves the exchange by an exception, so Speichern is not reached and the variant stays
// untouched.
void CKalmAllgemeineAnlagendatenPage::DoDataExchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate) Laden();
  // The year's bounds follow the new/existing state of the last load: the radios are read
  // later in this exchange.
  const bool bestand = m_nBestandsanlage != 0;
  CQuoformView::DoDataExchange(pDX);
  // The boxes must be attached before OnInitialUpdate can fill them and before code here uses them
  // as objects.
  DDX_Control(pDX, 5045, m_cbTWEArt);
  DDX_Control(pDX, 5046, m_cbKuehlung);
  DDX_CBIndex(pDX, 5045, m_nTWEArt);
  DDX_CBIndex(pDX, 5046, m_nKuehlArt);
  DDX_Radio(pDX, 5206, m_nAnlagenVerfahren);
  DDX_Text(pDX, 5249, m_nBaujahr);
  if (bestand)
    DDV_MinMaxInt(pDX, m_nBaujahr, kBestandVon, kBestandBis);
  else
    DDV_MinMaxInt(pDX, m_nBaujahr, kNeuVon, kNeuBis);
  DDX_Check(pDX, 5269, m_bMehrereStraenge);
  DDX_Control(pDX, 5047, m_cbFernwaerme);
  DDX_Check(pDX, 5266, m_bHydraulischAbgeglichen);
  // Index 0 is 5208 (new) and 1 is 5209 (existing).
  DDX_Radio(pDX, 5208, m_nBestandsanlage);
  DDX_Check(pDX, 5278, m_bBenutzerTraeger);
  DDX_Text(pDX, 5250, m_strTraegerName);
  DDX_Text(pDX, 5251, m_dTraegerFp);
  DDV_MinMaxDouble(pDX, m_dTraegerFp, 0.0, 5.0);
  DDX_Text(pDX, 5252, m_dTraegerCO2);
  DDV_MinMaxDouble(pDX, m_dTraegerCO2, 0.0, 1000.0);
  // Read after Laden, which may have replaced the pointer. For other editions the PV fields are
  // hidden and their members keep their values.
  CKalmVariante* v = m_pVariante;
  if (v != nullptr && v->IsEditionGEG()) {
    DDX_Text(pDX, 5254, m_dPVLeistung);
    // Exchanged in both directions, but Speichern does not write it to the variant.
    DDX_Text(pDX, 5255, m_dElektrBedarf);
    DDX_Text(pDX, 5256, m_dBatterieKapazitaet);
    DDX_Text(pDX, 5257, m_nGeschosse);
  }
  // The cooled area is a value only of a new 2009 building with cooling; the edit shows 0
  // otherwise.
  if (v != nullptr && v->enRegelwerk == kKalm2009 && m_nKuehlArt != 0 && v->enGebaeudeZustand == kNeubau)
    DDX_Text(pDX, 5253, m_dKuehlflaeche);
  else
    SetDlgItemText(5253, L"0");
  if (pDX->m_bSaveAndValidate) Speichern();
}

// The first exchange checks the year against the bounds of the state before the click, then takes
// over the new radio choice. The year is moved into the new range afterwards, so the next exchange
// does not reject it.
void CKalmAllgemeineAnlagendatenPage::OnAnlageNeuBestand() {
  if (!UpdateData(TRUE)) return;
  CKalmVariante* v = m_pVariante;
  // Switching to existing with 2005 gives 1994; switching to new with 1980 gives the current year.
  if (m_nBestandsanlage == 1 && m_nBaujahr >= kNeuVon) {
    m_nBaujahr = kBestandBis;
    // Must reach the variant before UpdateData(FALSE), because Laden reloads the year from there
    // and would discard a change made to the member alone.
    if (v != nullptr) v->m_BaujahrAnlage = m_nBaujahr;
  } else if (m_nBestandsanlage == 0 && m_nBaujahr < kNeuVon) {
    m_nBaujahr = AktuellesJahrNeuanlage();
    if (v != nullptr) v->m_BaujahrAnlage = m_nBaujahr;
  }
  UpdateData(FALSE);
}

void CKalmAllgemeineAnlagendatenPage::OnHydraulischerAbgleich() {
  if (!UpdateData(TRUE)) return;
  // Speichern has already stored the flag during the exchange above; this marks the variant in
  // addition, whether or not the flag differed.
  if (m_pVariante != nullptr) m_pVariante->SetModifiedKomplett();
  UpdateData(FALSE);
}

void CKalmAllgemeineAnlagendatenPage::OnFernwaermeArt() {
  UpdateData(TRUE);
  // Read before the closing UpdateData(FALSE), whose load selects the entry again from the
  // carrier's Klasse. Without a selection or a variant nothing is written.
  const int i = m_cbFernwaerme.GetSafeHwnd() != nullptr ? m_cbFernwaerme.GetCurSel() : -1;
  if (i < 0 || m_pVariante == nullptr) return;
  const int typ = static_cast<int>(m_cbFernwaerme.GetItemData(i));
  if (CBrennstoff* traeger = m_pVariante->GetEnergietraeger(kBrennstoffFlagBenutzer)) {
    traeger->Klasse = typ;
    ApplyPageChanges();
  }
  UpdateData(FALSE);
}
