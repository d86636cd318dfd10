// The print-data dialogs: reason, data collector, ventilation and cooling, years and the
// other declarations of the issuer, exchanged directly with the variant's print data.
#include "print/druckdaten_dlg.h"

#include "QHTBase.h"
#include "frame/globals.h"
#include "frame/projekt_zugriff.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/ddx.h"
#include "mfc/msgbox.h"
#include "model/regenerativ.h"

namespace {

// Every id of the three templates; the absent ones are skipped by the by-id calls.
constexpr int kAlleIds[] = {5160, 5161, 5162, 5163, 5164, 5151, 5152, 5140, 5141, 5142, 5143, 5144, 5145, 5146,
                            5147, 5148, 5149, 5333, 5150, 5064, 5065, 5332, 5369, 5124, 5125, 5126, 5127, 5334,
                            5130, 5054, 5297, 5298, 5299, 5300, 5301, 5302, 5128};

// The separator after each field keeps neighbours apart: "ab" and "c" give another text than "a"
// and "bc". It is added for an empty field too, so a finished Stand is never empty.
void Zeichen(CString& s, const CString& feld) {
  s += feld;
  s += L'\x1f';
}

void Zahl(CString& s, int wert) {
  CString t;
  t.Format(L"%d", wert);
  Zeichen(s, t);
}

// The print data and the installation year as one text, to tell whether a save changed them.
CString Stand(const CKalmVariante& v) {
  const sDruckdaten& d = v.m_Druckdaten;
  CString s;
  // Only the fields listed in the loops of this function count as a change; a new print field left
  // out here would be stored without the project being marked modified.
  for (int wert : {d.Anlass, d.ErhobenVon, d.Fensterlueftung, d.Schachtlueftung, d.LueftungMitWrg, d.LueftungOhneWrg,
                   d.Kuehlung, d.ZusatzInfo, d.Int1, d.Int2, d.AlternativGeprueft, d.AlternativHeizung,
                   d.AlternativLueftung, d.AlternativWarmwasser, d.AlternativKuehlung, d.SommerlicherWaermeschutz})
    Zahl(s, wert);
  for (int wert : d.Ints) Zahl(s, wert);
  // The casts bring the two fields that are not plain CString to the pointer type of the others,
  // as one initializer list needs a single element type.
  for (const CString* t : {&d.Gebaeudeteil, &d.Text1, &d.Baujahr, static_cast<const CString*>(&d.Wohneinheiten),
                           &d.PfadFoto, &d.PfadUnterschrift, &d.Gemarkung, &d.Flurstueck, &d.Jahr2, &d.Jahr3, &d.Text2,
                           &d.RegenerativArt, &d.RegenerativVerwendung, &d.Lueftungsanlage, &d.Erlaeuterungen,
                           static_cast<const CString*>(&v.m_BaujahrAnlage)})
    Zeichen(s, *t);
  return s;
}

// Radio groups go through an int copy of their field.
void Radio(CDataExchange* pDX, int nIDC, int& feld) {
  // When saving, the copy receives the number of the ticked button; when loading, the field just
  // gets its own value back.
  int wert = feld;
  DDX_Radio(pDX, nIDC, wert);
  feld = wert;
}

// A notice only: the save that raised it goes on.
void Hinweis(const char* text) { AfxMessageBox(KalmText(text), MB_OK | MB_ICONINFORMATION); }

bool NeueEdition(const CKalmVariante& v) { return v.IsEdition2014() || v.IsEditionGEG(); }

// The reason, collector and attachment of all three.
void Gemeinsam(CDataExchange* pDX, sDruckdaten& d) {
  // The id is that of the group's first button; the field holds the zero-based place of the ticked
  // one, so with the buttons in id order 5162 gives 2.
  Radio(pDX, 5160, d.Anlass);
  Radio(pDX, 5151, d.ErhobenVon);
  DDX_Check(pDX, 5140, d.ZusatzInfo);
}

// The ids do not follow the order of the fields: 5147 belongs to LueftungMitWrg and 5148 to
// Schachtlueftung.
void Lueftung(CDataExchange* pDX, sDruckdaten& d) {
  DDX_Check(pDX, 5146, d.Fensterlueftung);
  DDX_Check(pDX, 5148, d.Schachtlueftung);
  DDX_Check(pDX, 5147, d.LueftungMitWrg);
  DDX_Check(pDX, 5149, d.LueftungOhneWrg);
  DDX_Check(pDX, 5333, d.Kuehlung);
}

}  // namespace

// The comparison needs the text as entered, so it comes before the assignment. "-Solar" is stored
// as "Solar" with the first message, "-" as the empty text with both messages, and an empty text
// brings only the second.
void BereinigeTextGEG(CString& text, const char* ersteMeldung, const char* laengeMeldung) {
  const CString rest = OhneFuehrendeZeichenGEG(text);
  if (rest != text) Hinweis(ersteMeldung);
  text = rest;
  if (text.GetLength() < 2) Hinweis(laengeMeldung);
}

// --- the common part ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CKalmDruckdatenBasisDlg, CDialogExt)

BEGIN_MESSAGE_MAP(CKalmDruckdatenBasisDlg, CDialogExt)
END_MESSAGE_MAP()

bool CKalmDruckdatenBasisDlg::Vorbereiten(CDataExchange* pDX) {
  // Only a load may change the variant. A save keeps the one whose values the controls show, so
  // they cannot end up in another variant that has become current meanwhile.
  if (!pDX->m_bSaveAndValidate) {
    if (CKalmVariante* aktuell = GetAktuelleVariante()) m_pVariante = aktuell;
    // An empty text means that no state was taken yet, so the first load sets the reference; later
    // loads leave it to MerkeAenderung.
    if (m_pVariante != nullptr && m_strStand.IsEmpty()) m_strStand = Stand(*m_pVariante);
  }
  return m_pVariante != nullptr;
}

void CKalmDruckdatenBasisDlg::AlleSperren() {
  for (int id : kAlleIds) EnableDlgItem(id, false);
}

// Run it after each save. The reference moves on with every change found, so an unchanged save
// returns early.
void CKalmDruckdatenBasisDlg::MerkeAenderung() {
  if (m_pVariante == nullptr) return;
  const CString jetzt = Stand(*m_pVariante);
  if (jetzt == m_strStand) return;
  m_strStand = jetzt;
  // The host is told once per dialog object, however many changes follow; setting a value back
  // does not withdraw the mark.
  if (!m_bMarkiert) htMarkModified();
  m_bMarkiert = true;
}

void CKalmDruckdatenBasisDlg::OnDialogControlChanged() {
  // A failed exchange may already have stored the fields before the failing one, so the comparison
  // runs whatever the result.
  const BOOL gespeichert = UpdateData(TRUE);
  MerkeAenderung();
  // Showing the stored values brings back texts cleaned during the save. After a failure it is
  // left out, as it would overwrite the entry the user has to correct.
  if (gespeichert) UpdateData(FALSE);
}

// A failed save keeps the dialog open with the entries as typed, though changes stored up to that
// point are still marked.
void CKalmDruckdatenBasisDlg::OnOK() {
  const BOOL gespeichert = UpdateData(TRUE);
  MerkeAenderung();
  if (gespeichert) EndDialog(IDOK);
}

// --- demand certificates -----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CKalmDruckdatenDlg, CKalmDruckdatenBasisDlg)

BEGIN_MESSAGE_MAP(CKalmDruckdatenDlg, CKalmDruckdatenBasisDlg)
ON_BN_CLICKED(5140, OnAenderung)
ON_BN_CLICKED(5151, OnAenderung)
ON_BN_CLICKED(5152, OnAenderung)
ON_BN_CLICKED(5160, OnAenderung)
ON_BN_CLICKED(5161, OnAenderung)
ON_BN_CLICKED(5162, OnAenderung)
ON_BN_CLICKED(5163, OnAenderung)
ON_BN_CLICKED(5141, OnAenderung)
ON_BN_CLICKED(5142, OnAenderung)
ON_BN_CLICKED(5143, OnAenderung)
ON_BN_CLICKED(5144, OnAenderung)
ON_BN_CLICKED(5145, OnAenderung)
ON_BN_CLICKED(5146, OnAenderung)
ON_BN_CLICKED(5147, OnAenderung)
ON_BN_CLICKED(5148, OnAenderung)
ON_BN_CLICKED(5149, OnAenderung)
END_MESSAGE_MAP()

CKalmDruckdatenDlg::CKalmDruckdatenDlg() : CKalmDruckdatenBasisDlg(IDD) {}

BOOL CKalmDruckdatenDlg::OnInitDialog() {
  // The base's initialisation loads the controls once, which takes the variant.
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  // Still null after the first load means there was no current variant; the dialog then opens with
  // its fields locked.
  if (m_pVariante == nullptr) {
    AlleSperren();
    return TRUE;
  }
  EnableDlgItem(5332, NeueEdition(*m_pVariante));
  // Loads a second time, now that the variant is known and the controls are enabled to suit it.
  UpdateData(FALSE);
  return TRUE;
}

// Serves both directions: m_bSaveAndValidate is true for controls to fields and false for fields
// to controls. Without a variant there is no target, so it ends before the first field.
void CKalmDruckdatenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!Vorbereiten(pDX)) return;
  sDruckdaten& d = m_pVariante->m_Druckdaten;
  if (!pDX->m_bSaveAndValidate) {
    // The boxes for alternatives are locked under GEG at each load. They are still exchanged
    // below, so a locked box hands its stored value back unchanged.
    const bool alternativ = !m_pVariante->IsEditionGEG();
    for (int id : {5141, 5142, 5143, 5144, 5145, 5369}) EnableDlgItem(id, alternativ);
  }
  Gemeinsam(pDX, d);
  DDX_Check(pDX, 5141, d.AlternativGeprueft);
  DDX_Check(pDX, 5142, d.AlternativHeizung);
  DDX_Check(pDX, 5143, d.AlternativLueftung);
  DDX_Check(pDX, 5144, d.AlternativWarmwasser);
  DDX_Check(pDX, 5145, d.AlternativKuehlung);
  Lueftung(pDX, d);
  DDX_Check(pDX, 5150, d.SommerlicherWaermeschutz);
  DDX_Text(pDX, 5064, d.Gemarkung);
  DDX_Text(pDX, 5065, d.Flurstueck);
  DDX_Text(pDX, 5332, d.Erlaeuterungen);
}

// --- consumption certificates, residential -----------------------------------------------

IMPLEMENT_DYNCREATE(CKalmDruckdatenVbDlg, CKalmDruckdatenBasisDlg)

BEGIN_MESSAGE_MAP(CKalmDruckdatenVbDlg, CKalmDruckdatenBasisDlg)
ON_BN_CLICKED(5140, OnAenderung)
ON_BN_CLICKED(5151, OnAenderung)
ON_BN_CLICKED(5152, OnAenderung)
ON_BN_CLICKED(5160, OnAenderung)
ON_BN_CLICKED(5161, OnAenderung)
ON_BN_CLICKED(5162, OnAenderung)
ON_BN_CLICKED(5163, OnAenderung)
ON_EN_KILLFOCUS(5124, OnAenderung)
ON_EN_KILLFOCUS(5125, OnAenderung)
ON_EN_KILLFOCUS(5126, OnAenderung)
ON_EN_KILLFOCUS(5127, OnAenderung)
ON_EN_KILLFOCUS(5334, OnAenderung)
ON_EN_KILLFOCUS(5130, OnAenderung)
END_MESSAGE_MAP()

CKalmDruckdatenVbDlg::CKalmDruckdatenVbDlg() : CKalmDruckdatenBasisDlg(IDD) {}

namespace {

// 5054 for the 2009 edition; the ventilation boxes, the explanations and the renewable use
// for the new ones.
void VerbrauchFreigaben(CDialogExt& dlg, const CKalmVariante& v) {
  // The two sets exclude each other: the 2009 edition describes the ventilation system as free
  // text in 5054, the newer ones tick boxes instead.
  const bool neu = NeueEdition(v);
  dlg.EnableDlgItem(5054, !neu);
  for (int id : {5146, 5147, 5148, 5149, 5332, 5130}) dlg.EnableDlgItem(id, neu);
}

}  // namespace

BOOL CKalmDruckdatenVbDlg::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  if (m_pVariante == nullptr) {
    AlleSperren();
    return TRUE;
  }
  // Has to follow the base's initialisation, which creates the first load and with it m_pVariante.
  VerbrauchFreigaben(*this, *m_pVariante);
  UpdateData(FALSE);
  return TRUE;
}

void CKalmDruckdatenVbDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!Vorbereiten(pDX)) return;
  CKalmVariante& v = *m_pVariante;
  sDruckdaten& d = v.m_Druckdaten;
  Gemeinsam(pDX, d);
  DDX_Text(pDX, 5124, d.Baujahr);
  // The number of dwellings is not bound to its print field but passes through this local text, so
  // that the variant's getter and setter decide what is shown and stored.
  CValString einheiten;
  if (!pDX->m_bSaveAndValidate) {
    v.GetAnzahlWohneinheiten(einheiten);
    // Set at each load, as whether the number may be edited depends on the variant.
    SetReadOnly(5126, !v.IsWohneinheitenEditierbar());
  }
  DDX_Text(pDX, 5126, static_cast<CString&>(einheiten));
  // Only valid after the exchange above has filled the local text. It runs for a read-only edit
  // too, then with the text the load put there.
  if (pDX->m_bSaveAndValidate) v.SetAnzahlWohneinheiten(einheiten);
  DDX_Text(pDX, 5127, d.Gebaeudeteil);
  // The installation year lives in the variant itself, outside the print data, which is why Stand
  // adds it separately.
  DDX_Text(pDX, 5125, static_cast<CString&>(v.m_BaujahrAnlage));
  DDX_Text(pDX, 5334, d.RegenerativArt);
  DDX_Text(pDX, 5130, d.RegenerativVerwendung);
  Lueftung(pDX, d);
  DDX_Text(pDX, 5054, d.Lueftungsanlage);
  DDX_Text(pDX, 5332, d.Erlaeuterungen);
  // Cleaning waits until both texts have been read from their controls. It changes the fields
  // only; the cleaned form appears with the next load.
  if (pDX->m_bSaveAndValidate && v.IsEditionGEG()) {
    BereinigeTextGEG(d.RegenerativArt,
                     "Der Text f\u00fcr die Art der erneuerbaren Energien darf nur mit einer Ziffer oder einem "
                     "Buchstaben beginnen.",
                     "Der Text f\u00fcr die Art der erneuerbaren Energien muss mindestens zwei Zeichen lang sein.");
    BereinigeTextGEG(d.RegenerativVerwendung,
                     "Der Text f\u00fcr die Verwendung der erneuerbaren Energien darf nur mit einer Ziffer oder "
                     "einem Buchstaben beginnen.",
                     "Der Text f\u00fcr die Verwendung der erneuerbaren Energien muss mindestens zwei Zeichen lang "
                     "sein.");
  }
}

// --- consumption certificates, non-residential -------------------------------------------

IMPLEMENT_DYNCREATE(CKalmDruckdatenVbNWGDlg, CKalmDruckdatenBasisDlg)

BEGIN_MESSAGE_MAP(CKalmDruckdatenVbNWGDlg, CKalmDruckdatenBasisDlg)
ON_BN_CLICKED(5140, OnAenderung)
ON_BN_CLICKED(5151, OnAenderung)
ON_BN_CLICKED(5152, OnAenderung)
ON_BN_CLICKED(5160, OnAenderung)
ON_BN_CLICKED(5161, OnAenderung)
ON_BN_CLICKED(5162, OnAenderung)
ON_BN_CLICKED(5163, OnAenderung)
ON_BN_CLICKED(5164, OnAenderung)
ON_EN_KILLFOCUS(5124, OnAenderung)
ON_EN_KILLFOCUS(5125, OnAenderung)
ON_EN_KILLFOCUS(5126, OnAenderung)
ON_EN_KILLFOCUS(5127, OnAenderung)
ON_EN_KILLFOCUS(5128, OnAenderung)
END_MESSAGE_MAP()

CKalmDruckdatenVbNWGDlg::CKalmDruckdatenVbNWGDlg() : CKalmDruckdatenBasisDlg(IDD) {}

BOOL CKalmDruckdatenVbNWGDlg::OnInitDialog() {
  DialogEx::OnInitDialog(static_cast<DWORD>(IDD) << 16, g_pTranslation);
  if (m_pVariante == nullptr) {
    AlleSperren();
    return TRUE;
  }
  VerbrauchFreigaben(*this, *m_pVariante);
  UpdateData(FALSE);
  return TRUE;
}

void CKalmDruckdatenVbNWGDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!Vorbereiten(pDX)) return;
  sDruckdaten& d = m_pVariante->m_Druckdaten;
  Gemeinsam(pDX, d);
  DDX_Text(pDX, 5124, d.Baujahr);
  // The ids are shared with the residential dialog but not their meaning: there 5125 is the
  // installation year and 5126 the number of dwellings, here they are Jahr2 and Jahr3.
  DDX_Text(pDX, 5125, d.Jahr2);
  DDX_Text(pDX, 5126, d.Jahr3);
  DDX_Text(pDX, 5127, d.Gebaeudeteil);
  // Heating, hot water, ventilation, lighting, cooling, other.
  const int strom[6] = {5297, 5298, 5299, 5300, 5302, 5301};
  // The position in the array picks the element of Ints, not the id: cooling, 5302, goes to
  // Ints[4] and other, 5301, to Ints[5]. Sorting the ids would swap the two in stored data.
  for (int i = 0; i < 6; ++i) DDX_Check(pDX, strom[i], d.Ints[i]);
  DDX_Text(pDX, 5128, d.Text2);
  Lueftung(pDX, d);
  DDX_Text(pDX, 5054, d.Lueftungsanlage);
  DDX_Text(pDX, 5334, d.RegenerativArt);
  DDX_Text(pDX, 5130, d.RegenerativVerwendung);
  DDX_Text(pDX, 5332, d.Erlaeuterungen);
}
