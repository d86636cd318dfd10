// The recommendations dialog: the variants' own recommendations, the base variant's
// additional ones (at most 10, or 4 in the 2009 edition) and two print-data flags.
#include "print/zus_mod_tipp_dlg.h"

#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "model/bauteil_anlagenteil.h"
#include "model/tipp.h"
#include "print/druckdaten_dlg.h"

namespace {

// DDX_Radio works on a local int and the field is written only after it returns. The value is the
// zero-based position of the checked button in the group that starts at nIDC, or -1 when none is
// checked.
void Radio(CDataExchange* pDX, int nIDC, int& feld) {
  int wert = feld;
  DDX_Radio(pDX, nIDC, wert);
  feld = wert;
}

// Selects the entry whose text is the record's component name (none when absent).
void WaehleBauteil(CComboBox& liste, const sTipp& tipp) {
  // Before the control has a window there is no list to search, so the call does nothing.
  if (liste.GetSafeHwnd() == nullptr) return;
  liste.SetCurSel(liste.FindStringExact(-1, GetBauteilAnlagenteilName(tipp)));
}

// Saving: the selected entry's text becomes the component.
void SpeichereBauteil(const CComboBox& liste, sTipp& tipp) {
  if (liste.GetSafeHwnd() == nullptr) return;
  const int i = liste.GetCurSel();
  // With no selection the index is -1 and the record keeps its component, so a stored name that
  // the list does not contain survives a save.
  if (i >= 0) liste.GetLBText(i, tipp.Bauteil);
}

void PruefeBeschreibung(CString& text) {
  BereinigeTextGEG(text, "Die Ma\u00dfnahmenbeschreibung darf nur mit einer Ziffer oder einem Buchstaben beginnen.",
                   "Die Ma\u00dfnahmenbeschreibung muss mindestens zwei Zeichen lang sein.");
}

}  // namespace

// Dynamic creation needs the default constructor, which sets no variant; m_pVariante therefore has
// to be assigned separately before the dialog runs.
IMPLEMENT_DYNCREATE(CKalmZusModTippDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CKalmZusModTippDlg, CDialogExt)
ON_BN_CLICKED(5301, OnNeu)
ON_BN_CLICKED(5300, OnEntfernen)
ON_CBN_SELCHANGE(5299, OnSelchangeVariante)
ON_CBN_SELCHANGE(5039, OnSelchangeZusatz)
ON_CBN_SELCHANGE(5360, OnSelchangeBauteil)
ON_CBN_SELCHANGE(5361, OnSelchangeZusatzBauteil)
ON_EN_KILLFOCUS(5337, OnSpeichern)
ON_EN_KILLFOCUS(5339, OnSpeichern)
ON_EN_KILLFOCUS(5338, OnSpeichern)
ON_EN_KILLFOCUS(5340, OnSpeichern)
ON_EN_KILLFOCUS(5297, OnSpeichern)
ON_EN_KILLFOCUS(5265, OnSpeichern)
ON_EN_KILLFOCUS(5298, OnSpeichern)
END_MESSAGE_MAP()

CKalmZusModTippDlg::CKalmZusModTippDlg() : CDialogExt(IDD) {}

INT_PTR CKalmZusModTippDlg::DoModal() {
  // As a local, the guard lives through the whole modal loop and is released only on return.
  CModulResourceGuard guard;
  return CDialogExt::DoModal();
}

// The pointer leads into the base variant's list, so fetch it again after an Add or RemoveAt
// instead of keeping it. The bounds check covers both -1 and an index left over from a longer
// list.
sTipp* CKalmZusModTippDlg::AktuellerZusatz() const {
  CKalmVariante* basis = GetBasisVariante();
  if (basis == nullptr || m_nZusatz < 0 || m_nZusatz >= basis->m_Tipps.GetSize()) return nullptr;
  return &basis->m_Tipps[m_nZusatz];
}

// Each entry's item data is its index in m_Tipps, so the box must be refilled whenever that list
// changes. The refill leaves nothing selected; callers set m_nZusatz and the selection afterwards.
void CKalmZusModTippDlg::FuelleZusatz() {
  m_Zusatz.ResetContent();
  CKalmVariante* basis = GetBasisVariante();
  if (basis == nullptr) return;
  for (INT_PTR i = 0; i < basis->m_Tipps.GetSize(); ++i)
    m_Zusatz.AddItem(basis->m_Tipps[i].Name, static_cast<DWORD_PTR>(i));
}

BOOL CKalmZusModTippDlg::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // DoDataExchange has the same null test, because both read the edition and print data through
  // this pointer.
  if (m_pVariante == nullptr) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  GetProjektItem();
  CKalmVariante* basis = GetBasisVariante();

  m_Varianten.ResetContent();
  int eigener = -1;
  for (int i = 0; i < GetVariantenAnzahl(); ++i) {
    CKalmVariante* v = GetVarianteAt(i);
    // The base variant is left out here; its recommendations are edited through the second combo
    // box.
    if (v == nullptr || v == basis) continue;
    const int pos = m_Varianten.AddItem(v->Bezeichnung(), reinterpret_cast<DWORD_PTR>(v));
    if (v == m_pVariante) eigener = pos;
  }
  // The placeholder carries item data 0, so selecting it later gives a null m_pGewaehlt, the same
  // state as set here.
  if (m_Varianten.GetCount() == 0) {
    m_Varianten.AddItem(KalmText("Keine Varianten verf\u00fcgbar"), 0);
    m_Varianten.SetCurSel(0);
    m_pGewaehlt = nullptr;
  } else {
    // If the page's variant is the base variant it is not in the list, eigener stays -1 and the
    // first entry is taken.
    const int pos = eigener >= 0 ? eigener : 0;
    m_Varianten.SetCurSel(pos);
    m_pGewaehlt = reinterpret_cast<CKalmVariante*>(m_Varianten.GetItemData(pos));
  }

  FuelleZusatz();
  m_nZusatz = m_Zusatz.GetCount() > 0 ? 0 : -1;
  m_Zusatz.SetCurSel(m_nZusatz);

  // Both boxes must be filled before UpdateData(FALSE) below, since WaehleBauteil searches them
  // for the stored name. The map's value is fetched only because GetNextAssoc requires it.
  for (CComboBox* liste : {&m_Bauteil, &m_ZusatzBauteil}) {
    liste->ResetContent();
    CBauteilAnlagenteilMap& namen = GetBauteilAnlagenteilMap();
    POSITION pos = namen.GetStartPosition();
    while (pos != nullptr) {
      CString name;
      void* wert = nullptr;
      namen.GetNextAssoc(pos, name, wert);
      liste->AddString(name);
    }
  }
  UpdateData(FALSE);
  return TRUE;
}

// Loads or saves whichever records m_pGewaehlt and m_nZusatz denote at that moment. Handlers that
// change either one therefore save first and load afterwards.
void CKalmZusModTippDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, 5299, m_Varianten);
  DDX_Control(pDX, 5039, m_Zusatz);
  DDX_Control(pDX, 5360, m_Bauteil);
  DDX_Control(pDX, 5361, m_ZusatzBauteil);
  if (m_pVariante == nullptr) return;
  const bool neu = m_pVariante->enRegelwerk != 0;
  sTipp* zusatz = AktuellerZusatz();
  const bool gewaehlt = m_pGewaehlt != nullptr;
  const bool mitZusatz = zusatz != nullptr;

  if (!pDX->m_bSaveAndValidate) {
    // The hint is never read back as a description: without a chosen variant the DDX_Text block
    // for this field is skipped.
    if (!gewaehlt) SetDlgItemText(5297, KalmText("Es wurden bisher keine Geb\u00e4ude-Varianten angelegt"));
    if (!mitZusatz)
      SetDlgItemText(5265, KalmText("Es wurden bisher keine zus\u00e4tzlichen Geb\u00e4ude-Varianten angelegt") +
                               L"\r\n" + KalmText("Zum Anlegen unten auf \"Neu\" klicken."));
    for (int id : {5297, 5337, 5338}) SetReadOnly(id, !gewaehlt);
    for (int id : {5265, 5298, 5339, 5340}) SetReadOnly(id, !mitZusatz);
    EnableDlgItem(5151, gewaehlt);
    EnableDlgItem(5160, gewaehlt);
    for (int id : {5153, 5161, 5300}) EnableDlgItem(id, mitZusatz);
    EnableDlgItem(5360, gewaehlt && neu);
    EnableDlgItem(5361, mitZusatz && neu);
    for (int id : {5362, 5363, 5151, 5160, 5153, 5161, 5337, 5338, 5339, 5340, 5341, 5342, 5345, 5346})
      ShowDlgItem(id, neu);
    for (int id : {5298, 5343, 5344}) ShowDlgItem(id, !neu);
  }

  // The two flags belong to the page's variant and are exchanged even when no variant is chosen in
  // the list.
  DDX_Check(pDX, 5362, m_pVariante->m_Druckdaten.Int2);
  DDX_Check(pDX, 5363, m_pVariante->m_Druckdaten.Int1);

  if (gewaehlt) {
    // The reference makes each save write straight into the variant, so changes are stored while
    // the dialog is still open.
    sTipp& t = m_pGewaehlt->m_Tipp;
    if (!pDX->m_bSaveAndValidate) WaehleBauteil(m_Bauteil, t);
    DDX_Text(pDX, 5297, t.Beschreibung);
    if (pDX->m_bSaveAndValidate) SpeichereBauteil(m_Bauteil, t);
    DDX_Text(pDX, 5337, t.Amortisation);
    DDX_Text(pDX, 5338, t.KostenProKWh);
    Radio(pDX, 5151, t.Art);
    if (pDX->m_bSaveAndValidate && m_pGewaehlt->IsEditionGEG()) PruefeBeschreibung(t.Beschreibung);
  }

  if (mitZusatz) {
    if (!pDX->m_bSaveAndValidate) WaehleBauteil(m_ZusatzBauteil, *zusatz);
    DDX_Text(pDX, 5265, zusatz->Beschreibung);
    if (pDX->m_bSaveAndValidate) SpeichereBauteil(m_ZusatzBauteil, *zusatz);
    DDX_Text(pDX, 5339, zusatz->Amortisation);
    DDX_Text(pDX, 5340, zusatz->KostenProKWh);
    Radio(pDX, 5153, zusatz->Art);
    if (!neu) {
      // Through a copy: a value out of range is refused, not kept in the record.
      double geschaetzt = zusatz->EndenergieGeschaetzt;
      DDX_Text(pDX, 5298, geschaetzt);
      // On saving, a value such as 12000 makes the check throw, which skips the assignment below
      // and makes UpdateData return FALSE. Fields exchanged before this point are already stored.
      DDV_MinMaxDouble(pDX, geschaetzt, 0.0, 10000.0);
      zusatz->EndenergieGeschaetzt = geschaetzt;
    }
    // No variant chosen: the base variant's edition, whose list this is, decides.
    const CKalmVariante* edition = gewaehlt ? m_pGewaehlt : GetBasisVariante();
    if (pDX->m_bSaveAndValidate && edition != nullptr && edition->IsEditionGEG())
      PruefeBeschreibung(zusatz->Beschreibung);
  }
}

void CKalmZusModTippDlg::OnSpeichern() {
  // After a refused save the fields are not reloaded, so the typed text stays there to be
  // corrected.
  if (UpdateData(TRUE)) UpdateData(FALSE);
}

void CKalmZusModTippDlg::OnNeu() {
  if (!UpdateData(TRUE)) return;
  CKalmVariante* basis = GetBasisVariante();
  if (basis == nullptr) return;
  const int grenze = basis->enRegelwerk != 0 ? 10 : 4;
  if (basis->m_Tipps.GetSize() >= grenze) {
    CString text;
    text.Format(KalmText("Mehr als %d Modernisierungstipps sind nicht m\u00f6glich."), grenze);
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    UpdateData(FALSE);
    return;
  }
  sTipp neu;
  // Takes the lowest free number: with "Tipp 1" and "Tipp 3" present, the new entry becomes "Tipp
  // 2", though it is still appended at the end. The loop ends because a finite list cannot occupy
  // every number.
  for (int n = 1;; ++n) {
    neu.Name.Format(KalmText("Tipp %d"), n);
    bool vergeben = false;
    for (INT_PTR i = 0; i < basis->m_Tipps.GetSize() && !vergeben; ++i) vergeben = basis->m_Tipps[i].Name == neu.Name;
    if (!vergeben) break;
  }
  basis->m_Tipps.Add(neu);
  FuelleZusatz();
  m_nZusatz = m_Zusatz.GetCount() - 1;
  m_Zusatz.SetCurSel(m_nZusatz);
  UpdateData(FALSE);
}

void CKalmZusModTippDlg::OnEntfernen() {
  // A non-null AktuellerZusatz implies a base variant and a valid index, so neither is tested
  // again below.
  if (!UpdateData(TRUE) || AktuellerZusatz() == nullptr) return;
  CKalmVariante* basis = GetBasisVariante();
  basis->m_Tipps.RemoveAt(m_nZusatz);
  FuelleZusatz();
  // The last remaining entry is selected, not the neighbour: removing the second of five gives
  // index 3. An emptied list gives -1, meaning none.
  m_nZusatz = m_Zusatz.GetCount() - 1;
  m_Zusatz.SetCurSel(m_nZusatz);
  UpdateData(FALSE);
}

void CKalmZusModTippDlg::OnSelchangeVariante() {
  // Must run before m_pGewaehlt changes; otherwise the old variant's texts would be written into
  // the newly chosen one.
  UpdateData(TRUE);
  const int i = m_Varianten.GetCurSel();
  m_pGewaehlt = i >= 0 ? reinterpret_cast<CKalmVariante*>(m_Varianten.GetItemData(i)) : nullptr;
  UpdateData(FALSE);
}

void CKalmZusModTippDlg::OnSelchangeZusatz() {
  // Saves into the entry being left, while m_nZusatz still points to it.
  UpdateData(TRUE);
  const int i = m_Zusatz.GetCurSel();
  m_nZusatz = i >= 0 ? static_cast<int>(m_Zusatz.GetItemData(i)) : -1;
  UpdateData(FALSE);
}

void CKalmZusModTippDlg::OnSelchangeBauteil() {
  const int i = m_Bauteil.GetCurSel();
  // The name goes directly into the chosen variant's record; the null test covers the placeholder
  // entry.
  if (i >= 0 && m_pGewaehlt != nullptr) m_Bauteil.GetLBText(i, m_pGewaehlt->m_Tipp.Bauteil);
  UpdateData(FALSE);
}

void CKalmZusModTippDlg::OnSelchangeZusatzBauteil() {
  const int i = m_ZusatzBauteil.GetCurSel();
  // The pointer is fetched inside the condition, so it is current and confined to this statement.
  if (sTipp* t = AktuellerZusatz(); i >= 0 && t != nullptr) m_ZusatzBauteil.GetLBText(i, t->Bauteil);
  UpdateData(FALSE);
}
