// CKalmSpeicherAuswahl: the generator dialog's twin for storage tanks; the volume band
// filters products only, the DIN group's entries follow their kind.
#include "pages/anlage/speicher_auswahl.h"

#include <cmath>

#include "calc/anlagenkennwerte.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "host/hostui.h"
#include "model/speicher.h"
#include "model/textfunktionen.h"
#include "pages/anlage/auswahl_hilfen.h"
#include "pages/seiten_rahmen.h"
#include "trav/bftext.h"

namespace {

// The text shown in the list of kinds and the code that a tank's GetArtCode is compared with.
struct SpeicherTyp {
  const wchar_t* text;
  int art;
};

// FillTypListe adds the kinds in this order.
constexpr SpeicherTyp kSpeicherTypen[] = {
    {L"Indirekt beheizte Speicher", CKalmSpeicher::kIndirekt},
    {L"Bivalente Solarspeicher", CKalmSpeicher::kBivalentSolar},
    {L"Elektro-Nachtspeicher", CKalmSpeicher::kElektroNacht},
    {L"Elektro-Tagesspeicher", CKalmSpeicher::kElektroTag},
    {L"Elektro-Kleinspeicher", CKalmSpeicher::kElektroKlein},
    {L"Heizungs-Pufferspeicher", CKalmSpeicher::kPuffer},
};

// Keeps a tank whose volume lies exactly on a limit from being lost to floating-point rounding,
// and serves to recognise the marker -1.
constexpr double kToleranz = 1e-10;

}  // namespace

IMPLEMENT_DYNAMIC(CKalmSpeicherAuswahl, CDialogExt)

BEGIN_MESSAGE_MAP(CKalmSpeicherAuswahl, CDialogExt)
ON_CBN_SELCHANGE(5026, OnSelchangeGruppe)
ON_CBN_SELCHANGE(5027, OnSelchangeTyp)
ON_DIALOG_CONTROL_CHANGED(LBN_SELCHANGE, 5063)
ON_EN_KILLFOCUS(5065, OnKillfocusAbweichung)
ON_EN_KILLFOCUS(5066, OnKillfocusAbweichung)
ON_EN_KILLFOCUS(5176, OnKillfocusVolumen)
ON_BN_CLICKED(5178, OnBerechnetesVolumen)
ON_HELP_TOPIC_DEFAULT()
END_MESSAGE_MAP()

CKalmSpeicherAuswahl::CKalmSpeicherAuswahl(int /*nVerwendungsCode*/, CWnd* pParent) : CDialogExt(IDD, pParent) {}

CKalmSpeicherAuswahl::~CKalmSpeicherAuswahl() = default;

// The first group with the chosen id, or null for no catalogue or an unknown id; the lists then
// stay empty and the next load disables OK.
CKalmSpeicherGruppe* CKalmSpeicherAuswahl::FindGruppe() const {
  if (m_pGruppen == nullptr) return nullptr;
  for (CKalmSpeicherGruppe* g : *m_pGruppen) {
    if (g != nullptr && g->GruppenId == m_nGruppe) return g;
  }
  return nullptr;
}

BOOL CKalmSpeicherAuswahl::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // With no catalogue there is nothing to choose from, so the dialog cancels itself before filling
  // its lists.
  if (m_pGruppen == nullptr) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  m_cbGruppe.ResetContent();
  for (CKalmSpeicherGruppe* g : *m_pGruppen) {
    if (g == nullptr) continue;
    CString name = g->Name;
    WrapText(name, 40);
    kalm::pages::AddComboItem(m_cbGruppe, name, g->GruppenId);
  }
  // The fill functions only build the lists. The load after them makes the selections, so it has
  // to come last.
  FillProduktListe();
  FillTypListe();
  if (m_bTypFest) m_cbTyp.EnableWindow(FALSE);
  UpdateData(FALSE);
  {
    CModulResourceGuard guard;
    kalm::pages::BindPfeilButton(*this, 5178, m_bmpPfeil);
  }
  return TRUE;
}

// Offers the kinds that the group really contains. A caller's m_aTypen narrows them and also
// removes the "all" entry, so that the user cannot widen the choice again.
void CKalmSpeicherAuswahl::FillTypListe() {
  m_cbTyp.ResetContent();
  const CKalmSpeicherGruppe* gruppe = FindGruppe();
  if (gruppe == nullptr) return;
  const bool alle = m_aTypen.GetSize() == 0;
  if (alle) kalm::pages::AddComboItem(m_cbTyp, L"Alle Speichertypen", -1);
  // With no restriction and a free kind, these groups show the "all" entry alone. A fixed kind
  // goes on so that its name can be shown in the disabled list.
  if (!m_bTypFest && m_nGruppe <= kGruppeDinProdukte && alle) return;
  for (const SpeicherTyp& t : kSpeicherTypen) {
    if (!alle && m_aTypen.Find(t.art) < 0) continue;
    for (const CKalmSpeicher* s : gruppe->Produkte) {
      // One tank of the kind is enough, and the break keeps the kind from being added twice.
      if (s != nullptr && s->GetArtCode() == t.art) {
        kalm::pages::AddComboItem(m_cbTyp, t.text, t.art);
        break;
      }
    }
  }
}

// Title, limit texts and list are built from the same band. With 200 litres, 10 % below and 20 %
// above it runs from 180 to 240: a tank of 180 stays, one of 250 is dropped. The texts reach the
// dialog only with the next load.
void CKalmSpeicherAuswahl::FillProduktListe() {
  const double V = m_dVolumen;
  const double unten = (1.0 - m_dAbweichungUnten / 100.0) * V;
  const double oben = (1.0 + m_dAbweichungOben / 100.0) * V;
  CString titel;
  titel.Format(L"Speicherauswahl (%.0f-%.0f ltr.)", unten, oben);
  SetWindowText(titel);
  m_strObereGrenze.Format(L"(%.0f ltr.)", oben);
  m_strUntereGrenze.Format(L"(%.0f ltr.)", unten);

  m_lbProdukte.ResetContent();
  const CKalmSpeicherGruppe* gruppe = FindGruppe();
  if (gruppe == nullptr) return;
  for (CKalmSpeicher* s : gruppe->Produkte) {
    if (s == nullptr) continue;
    // The entry with id 0 ("kein externer Speicher") stays under any kind while the list is free.
    if (m_nTyp != -1 && s->GetArtCode() != m_nTyp && (s->Id != 0 || m_bTypFest)) continue;
    // Entries with SpeicherArt 0 and tanks whose volume is -1 have no size to compare, so the band
    // does not apply to them.
    if (s->SpeicherArt != 0 && std::fabs(s->Volumen + 1.0) > kToleranz &&
        (s->Volumen < unten - kToleranz || s->Volumen > oben + kToleranz)) {
      continue;
    }
    m_lbProdukte.AddItem(s->GetBeschreibung(), reinterpret_cast<DWORD_PTR>(s));
  }
}

// Computes the volume from the area by the caller's rule. For 100 m², rule 1 gives about 100
// litres, rule 2 about 277 and rule 0 about 151 for a system not from before 1995. A rule outside
// 0 to 2 leaves the present volume unchanged.
double CKalmSpeicherAuswahl::BerechnetesVolumen() const {
  if (m_nVolumenRegel < 0 || m_nVolumenRegel > 2) return m_dVolumen;
  const double A = m_pVariante != nullptr ? m_pVariante->GetAN(false) : 0.0;
  // No area (or none that is a number) gives no volume, never a NaN in the band.
  if (!std::isfinite(A) || A <= 0.0) return 0.0;
  double V = 0.0;
  switch (m_nVolumenRegel) {
    case 1:
      V = 4.0 * std::pow(A, 0.7);
      break;
    case 2:
      V = 2.0 * std::pow(A, 0.9) + 6.0 * std::pow(A, 0.7);
      break;
    default:
      // The variant cannot be null here, since an area above 0 can only have come from it.
      V = m_pVariante->IsAnlageVor1995() ? CalcSpeichervolumenBestand(m_pVariante->GetBaujahrAnlage(), A, -1.0)
                                         : 6.0 * std::pow(A, 0.7);
      break;
  }
  return std::isfinite(V) ? V : 0.0;
}

// A load restores the selections from the members and settles the volume before the DDX calls
// write the edits. A save takes the numbers first, then the selections.
void CKalmSpeicherAuswahl::DoDataExchange(CDataExchange* pDX) {
  // Only a load enables OK: a save that no load follows (a value typed within the step)
  // must not leave OK enabled over an empty list.
  if (!pDX->m_bSaveAndValidate) EnableDlgItem(IDOK, true);
  // Skipped until the DDX_Control calls below have attached the lists in an earlier pass.
  if (!pDX->m_bSaveAndValidate && m_cbGruppe.GetSafeHwnd() != nullptr) {
    if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
    SelectComboItemByData(&m_cbGruppe, m_nGruppe);
    // A kind missing from the rebuilt list gives way to the first entry. The tanks were filtered
    // by the old kind, so they have to be listed again before one is selected.
    if (SelectComboItemByData(&m_cbTyp, m_nTyp) < 0 && m_cbTyp.GetCount() > 0) {
      m_cbTyp.SetCurSel(0);
      m_nTyp = static_cast<int>(m_cbTyp.GetItemData(0));
      FillProduktListe();
    }
    // Replaces the caller's tank by the same one in the catalogue, or by the first entry if the
    // filters removed it. An empty list gives null and blocks OK.
    m_pSpeicher = kalm::pages::SelectSame(m_lbProdukte, m_pSpeicher);
    if (m_pSpeicher == nullptr) EnableDlgItem(IDOK, false);

    EnableDlgItem(5178, m_bVolumenGesetzt != 0);
    if (CWnd* edit = GetDlgItem(5176)) edit->SetFont(m_bVolumenGesetzt ? htGetUserFont() : htGetNormalFont());
    // Only a volume that is not the user's is recomputed, and this has to happen before DDX_BFText
    // shows it.
    if (!m_bVolumenGesetzt) m_dVolumen = BerechnetesVolumen();
  }
  DDX_Control(pDX, 5027, m_cbTyp);
  DDX_Control(pDX, 5063, m_lbProdukte);
  DDX_Control(pDX, 5026, m_cbGruppe);
  DDX_Text(pDX, 5190, m_strObereGrenze);
  DDX_Text(pDX, 5189, m_strUntereGrenze);
  // Read into copies first: a field that fails changes none of them.
  double oben = m_dAbweichungOben, unten = m_dAbweichungUnten, volumen = m_dVolumen;
  DDX_BFText(pDX, 5066, oben);
  DDX_BFText(pDX, 5065, unten);
  DDX_BFText(pDX, 5176, volumen);
  if (pDX->m_bSaveAndValidate) {
    m_dAbweichungOben = oben;
    m_dAbweichungUnten = unten;
    m_dVolumen = volumen;
    kalm::pages::TakeComboData(m_cbGruppe, m_nGruppe);
    kalm::pages::TakeComboData(m_cbTyp, m_nTyp);
    kalm::pages::TakeListItem(m_lbProdukte, m_pSpeicher);
  }
}

// The group must be saved before the lists are rebuilt from it. The load comes last because it
// selects in both and refills the tanks if the kind has gone.
void CKalmSpeicherAuswahl::OnSelchangeGruppe() {
  UpdateData(TRUE);
  FillTypListe();
  FillProduktListe();
  UpdateData(FALSE);
}

void CKalmSpeicherAuswahl::OnSelchangeTyp() {
  UpdateData(TRUE);
  FillProduktListe();
  UpdateData(FALSE);
}

void CKalmSpeicherAuswahl::OnKillfocusAbweichung() {
  UpdateData(TRUE);
  FillProduktListe();
  UpdateData(FALSE);
}

// The old volume is read before the save replaces it. A failed save or an unchanged number ends
// here, so merely passing through the field does not mark the volume as the user's.
void CKalmSpeicherAuswahl::OnKillfocusVolumen() {
  const double vorher = m_dVolumen;
  if (!UpdateData(TRUE)) return;
  if (std::fabs(m_dVolumen - vorher) <= kToleranz) return;
  // A volume typed over a shown 0 is the user's too; only clearing it to 0 hands it back.
  m_bVolumenGesetzt = (vorher > 0.0 || m_dVolumen > 0.0) ? 1 : 0;
  FillProduktListe();
  UpdateData(FALSE);
}

// The first load, with the mark cleared, computes the volume; the list can then be filtered with
// the new band. The second load is needed to show the new limits and to select a tank in the
// rebuilt list.
void CKalmSpeicherAuswahl::OnBerechnetesVolumen() {
  m_bVolumenGesetzt = 0;
  UpdateData(FALSE);
  FillProduktListe();
  UpdateData(FALSE);
}

void CKalmSpeicherAuswahl::OnOK() { kalm::pages::OkOderWeiter(*this); }
