// CKalmDiagrammeProduktePage: filter lists, refilter and sort, load with the product texts and
// button states, navigation, the product choices and the hand-over to detailed lines.
#include "pages/diagramme_produkte_page.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "QHTBase.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/containers.h"
#include "catalogues/ep_diagramm.h"
#include "catalogues/ep_diagramm_filter.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/variante.h"
#include "host/functions.h"
#include "host/hostui.h"
#include "mfc/ddx.h"
#include "mfc/modal.h"
#include "mfc/msgbox.h"
#include "model/erzeuger.h"
#include "model/hostauswahl.h"
#include "model/speicher.h"
#include "model/textfunktionen.h"
#include "pages/anlage/erzeuger_auswahl.h"
#include "pages/anlage/solar_auswahl.h"
#include "pages/anlage/speicher_auswahl.h"
#include "pages/anlage/thermostat_auswahl.h"
#include "pages/seiten_rahmen.h"
#include "pages/wnd_frm.h"

namespace kalm::pages {
namespace {

// The position in this array is also the filter's Typ and the index into the variant's
// m_nDiagrammFilter, so the order must not change.
constexpr int kFilterIds[6] = {5026, 5027, 5028, 5029, 5030, 5031};
// Bits of FilterFlags that tell for which kind of installation a diagram is offered; kNeuAlt
// counts for both kinds.
constexpr int kAlt = 0x80000, kNeu = 0x100000, kNeuAlt = 0x200000;

// The real dialogs, run modally; the caller holds the module's resources. Only OK hands
// the outs back.
INT_PTR WaehleErzeuger(ErzeugerWahl& w) {
  CErzeugerAuswahlDetail dlg(3, nullptr);
  dlg.m_dAnteil = w.dAnteil;
  dlg.m_pGruppen = w.pGruppen;
  dlg.m_nGruppe = w.nGruppe;
  dlg.m_pErzeuger = w.pErzeuger;
  dlg.m_nEnergietraeger = w.nEnergietraeger;
  dlg.m_nTyp = w.nTyp;
  dlg.m_bTypFest = w.bTypFest;
  dlg.m_dVorlauf = w.dVorlauf;
  dlg.m_dRuecklauf = w.dRuecklauf;
  dlg.m_bLeistungGesetzt = w.bLeistungGesetzt;
  dlg.m_dLeistung = w.dLeistung;
  dlg.m_dAbweichungOben = w.dAbweichungOben;
  dlg.m_dAbweichungUnten = w.dAbweichungUnten;
  dlg.m_nVerwendung = w.nVerwendung;
  dlg.m_nUebergabe = w.nUebergabe;
  const INT_PTR antwort = dlg.DoModal();
  if (antwort != IDOK) return antwort;
  // The share, the type, the temperatures, the use and the transfer system are inputs only; the
  // caller's values of these stay as they were.
  w.nGruppe = dlg.m_nGruppe;
  w.pErzeuger = dlg.m_pErzeuger;
  w.nEnergietraeger = dlg.m_nEnergietraeger;
  w.bLeistungGesetzt = dlg.m_bLeistungGesetzt;
  w.dLeistung = dlg.m_dLeistung;
  w.dAbweichungOben = dlg.m_dAbweichungOben;
  w.dAbweichungUnten = dlg.m_dAbweichungUnten;
  return antwort;
}

INT_PTR WaehleSpeicher(SpeicherWahl& w) {
  CKalmSpeicherAuswahl dlg(3, nullptr);
  dlg.m_pGruppen = w.pGruppen;
  dlg.m_nGruppe = w.nGruppe;
  dlg.m_pSpeicher = w.pSpeicher;
  dlg.m_nTyp = w.nTyp;
  dlg.m_bTypFest = w.bTypFest;
  dlg.m_bVolumenGesetzt = w.bVolumenGesetzt;
  dlg.m_dVolumen = w.dVolumen;
  dlg.m_dAbweichungOben = w.dAbweichungOben;
  dlg.m_dAbweichungUnten = w.dAbweichungUnten;
  dlg.m_nVolumenRegel = w.nVolumenRegel;
  const INT_PTR antwort = dlg.DoModal();
  if (antwort != IDOK) return antwort;
  w.nGruppe = dlg.m_nGruppe;
  // This may now point to another object than the line's own storage; OnSpeicher compares the two
  // and copies the content.
  w.pSpeicher = dlg.m_pSpeicher;
  w.bVolumenGesetzt = dlg.m_bVolumenGesetzt;
  w.dVolumen = dlg.m_dVolumen;
  w.dAbweichungOben = dlg.m_dAbweichungOben;
  w.dAbweichungUnten = dlg.m_dAbweichungUnten;
  return antwort;
}

INT_PTR WaehleSolar(SolarWahl& w) {
  CKalmSolarAuswahl dlg(nullptr);
  // The dialog gets the line itself and not a copy, which is why OnSolar keeps a copy of the solar
  // installation for a cancel.
  dlg.m_pStrang = w.pStrang;
  dlg.m_nGruppe = w.nGruppe;
  dlg.m_dKollektorflaeche = w.dKollektorflaeche;
  dlg.m_dNeigung = w.dNeigung;
  dlg.m_dAbweichungSued = w.dAbweichungSued;
  const INT_PTR antwort = dlg.DoModal();
  if (antwort != IDOK) return antwort;
  w.nGruppe = dlg.m_nGruppe;
  w.dKollektorflaeche = dlg.m_dKollektorflaeche;
  w.dNeigung = dlg.m_dNeigung;
  w.dAbweichungSued = dlg.m_dAbweichungSued;
  return antwort;
}

INT_PTR WaehleThermostat(ThermostatWahl& w) {
  CThermostatVentilAuswahl dlg(nullptr);
  dlg.m_nProportionalbereich = w.nProportionalbereich;
  dlg.m_pGruppen = w.pGruppen;
  dlg.m_nGruppe = w.nGruppe;
  dlg.m_pVentil = w.pVentil;
  dlg.m_pKopf = w.pKopf;
  const INT_PTR antwort = dlg.DoModal();
  if (antwort != IDOK) return antwort;
  w.nGruppe = dlg.m_nGruppe;
  w.pVentil = dlg.m_pVentil;
  w.pKopf = dlg.m_pKopf;
  return antwort;
}

// The handlers reach the dialogs only through this table, so an entry can be replaced by a
// function that opens no window.
ProduktwahlDialoge StandardDialoge() {
  ProduktwahlDialoge d;
  d.erzeuger = WaehleErzeuger;
  d.speicher = WaehleSpeicher;
  d.solar = WaehleSolar;
  d.thermostat = WaehleThermostat;
  return d;
}

// Negative values count as null too: -3.0 and 5e-11 are null, 0.01 is not.
bool Null(double x) { return x <= 0.0 || std::fabs(x) < 1e-10; }

// Only a plain file name is looked up below the picture folder.
bool IstDateiname(const CString& name) {
  // Two dots in a row are refused anywhere in the name, so "a..b" fails while "12.1" passes.
  if (name.IsEmpty() || name.Find(L"..") >= 0) return false;
  for (int i = 0; i < name.GetLength(); ++i) {
    // Separators and the colon would let the name leave the folder that BildPfad puts before it.
    const wchar_t c = name[i];
    if (c == L'\\' || c == L'/' || c == L':') return false;
  }
  return true;
}

// Works on its own copy, so the caller's text stays unchanged. The old line breaks become blanks
// before the text is wrapped at 40.
CString Umbrochen(CString text) {
  ReplaceText(text, L"\n", L" ");
  WrapText(text, 40);
  return text;
}

}  // namespace

// Built on the first call and returned by reference, so a change to an entry holds for later calls
// until the reset.
ProduktwahlDialoge& GetProduktwahlDialoge() {
  static ProduktwahlDialoge dialoge = StandardDialoge();
  return dialoge;
}
// Assigns into the same object, so references handed out earlier remain valid and see the standard
// dialogs again.
void ResetProduktwahlDialoge() { GetProduktwahlDialoge() = StandardDialoge(); }

}  // namespace kalm::pages

using namespace kalm::pages;

// Shared by all objects of the page, so the order chosen outlives one page: 0 leaves the list
// unsorted, 1 sorts by falling value, any other value by rising value.
int CKalmDiagrammeProduktePage::s_nSortierung = 0;
double CKalmDiagrammeProduktePage::s_dFaktorX = 1.0;
double CKalmDiagrammeProduktePage::s_dFaktorY = 1.0;

// Resets only the static state; an existing page keeps its list and its radio member until it
// filters and loads again.
void CKalmDiagrammeProduktePage::ResetForTests() {
  s_nSortierung = 0;
  s_dFaktorX = s_dFaktorY = 1.0;
  ResetProduktwahlDialoge();
}

IMPLEMENT_DYNCREATE(CKalmDiagrammeProduktePage, CQuoformView)

BEGIN_MESSAGE_MAP(CKalmDiagrammeProduktePage, CQuoformView)
ON_CONTROL_RANGE(CBN_SELCHANGE, 5026, 5031, OnFilterChangeId)
ON_CONTROL_RANGE(BN_CLICKED, 5359, 5361, OnSortierungId)
ON_BN_CLICKED(5086, OnErstes)
ON_BN_CLICKED(5087, OnVoriges)
ON_BN_CLICKED(5088, OnNaechstes)
ON_BN_CLICKED(5089, OnLetztes)
ON_BN_CLICKED(5304, OnZuruecksetzen)
ON_BN_CLICKED(5114, OnUebergabe)
ON_BN_CLICKED(5191, OnErzeuger)
ON_BN_CLICKED(5193, OnSpeicher)
ON_BN_CLICKED(5047, OnSolar)
ON_BN_CLICKED(5198, OnThermostat)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_HT_HELPTOPIC, OnHelpTopic)
ON_VIEW_CREATE()
END_MESSAGE_MAP()

CKalmDiagrammeProduktePage::CKalmDiagrammeProduktePage() : CQuoformView(IDD) {}

// The page owns the frame, which exists only after a first mouse move; deleting a null pointer
// does nothing.
CKalmDiagrammeProduktePage::~CKalmDiagrammeProduktePage() { delete m_pFrame; }

LRESULT CKalmDiagrammeProduktePage::OnHelpTopic(WPARAM wParam, LPARAM lParam) {
  return AnswerHelpStart(wParam, lParam, kHilfeStart);
}

// The variant is set before the base class runs. An exchange that happens before the filter boxes
// are subclassed loads nothing, because DoDataExchange checks the first box.
void CKalmDiagrammeProduktePage::OnInitialUpdate() {
  m_pVariante = GetAktuelleVariante();
  CQuoformView::OnInitialUpdate();
  SetContextHelpIds(*this, false);
  {
    // The pictures below come from the module's resources, so the guard must live until the last
    // one is loaded.
    CModulResourceGuard guard;
    // A window can be subclassed only once per object, so a repeated initial update skips this.
    if (m_Bild.GetSafeHwnd() == nullptr) m_Bild.SubclassDlgItem(5053, this);
    m_Bild.SetAlignment(8);
    m_Bild.SetStretchMode(4);
    m_Bild.SetEraseMode(2);
    m_Bild.SetFrameMode(0);
    m_strBildOrdner.Format(L"%sKalmbmp\\", static_cast<LPCTSTR>(htGetRootPath() + L"Kalm\\Support\\"));
    // White pixels take the button face colour, so the pictures blend into the buttons.
    COLORMAP weiss{RGB(255, 255, 255), afxGlobalData.clrBtnFace};
    // These are bitmap numbers, not control ids: bitmap 5031 belongs to button 5088, while control
    // 5031 is the last filter box.
    m_bmpErstes.LoadMappedBitmap(5033, 0, &weiss, 1);
    m_bmpVoriges.LoadMappedBitmap(5032, 0, &weiss, 1);
    m_bmpNaechstes.LoadMappedBitmap(5031, 0, &weiss, 1);
    m_bmpLetztes.LoadMappedBitmap(5034, 0, &weiss, 1);
    m_bmpWarnung.LoadMappedBitmap(5030, 0, &weiss, 1);
    const struct {
      int id;
      CBitmap* bmp;
    } knoepfe[] = {{5086, &m_bmpErstes}, {5087, &m_bmpVoriges}, {5088, &m_bmpNaechstes}, {5089, &m_bmpLetztes}};
    // SetBitmap does not take the bitmap over, so the bitmaps are members and live as long as the
    // page.
    for (const auto& k : knoepfe)
      if (auto* b = dynamic_cast<CButton*>(GetDlgItem(k.id))) b->SetBitmap(*k.bmp);
    if (auto* s = dynamic_cast<CStatic*>(GetDlgItem(5085))) s->SetBitmap(m_bmpWarnung);
  }
  // The lists must be filled before the exchange: WaehleGespeicherteFilter gives up on an empty
  // box, and the stored filters would not show.
  FillFilterLists();
  UpdateData(FALSE);
}

// A refused name gives an empty path, and Laden then leaves the picture cleared. The name "12"
// becomes "12.bmp" below the picture folder.
CString CKalmDiagrammeProduktePage::BildPfad(const CString& name) const {
  if (!IstDateiname(name)) return CString();
  CString pfad;
  pfad.Format(L"%s%s.bmp", static_cast<LPCTSTR>(m_strBildOrdner), static_cast<LPCTSTR>(name));
  return pfad;
}

void CKalmDiagrammeProduktePage::FillFilterLists() {
  // Runs again for another variant, so each box is emptied first. Entry 0 is the text for no
  // filter and carries no filter pointer; Refilter therefore skips it.
  for (int k = 0; k < 6; ++k) {
    if (m_cbFilter[k].GetSafeHwnd() == nullptr) m_cbFilter[k].SubclassDlgItem(kFilterIds[k], this);
    m_cbFilter[k].ResetContent();
    m_cbFilter[k].AddString(L"kein Filter gesetzt");
  }
  if (m_pVariante == nullptr) return;
  for (int i = 0; i < m_pVariante->m_EpFilter.GetSize(); ++i) {
    CKalmEpDiagrammFilter* f = m_pVariante->m_EpFilter.GetAt(i);
    // Typ becomes an array index in the next step, so values outside 0 to 5 must be dropped here.
    if (f == nullptr || f->Typ < 0 || f->Typ > 5) continue;
    // The box only borrows the pointer from the variant's filter list. After a change of variant
    // the boxes must be refilled before Refilter reads them.
    m_cbFilter[f->Typ].AddItem(f->Beschreibung, reinterpret_cast<DWORD_PTR>(f));
  }
}

// Rebuilds the list from the variant's diagrams. It holds the same pointers as the variant's
// catalogue, so a Sortierwert written through the list lands in the catalogue entry.
void CKalmDiagrammeProduktePage::Refilter() {
  m_Liste.RemoveAll();
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  std::vector<const CKalmEpDiagrammFilter*> aktiv;
  for (auto& box : m_cbFilter) {
    if (box.GetSafeHwnd() == nullptr) continue;
    const int sel = box.GetCurSel();
    // Index 0 is the entry for no filter and -1 means no selection; neither restricts the list.
    if (sel > 0) aktiv.push_back(reinterpret_cast<const CKalmEpDiagrammFilter*>(box.GetItemData(sel)));
  }
  // An old installation accepts 0x280000 and a new one 0x300000. A diagram with 0x200000 alone
  // passes for both, one with 0x100000 only for the new one.
  const int alter = v->IsAltanlage() ? (kAlt | kNeuAlt) : (kNeu | kNeuAlt);
  for (int i = 0; i < v->m_EpDiagramme.GetSize(); ++i) {
    CKalmEpDiagramm* d = v->m_EpDiagramme.GetAt(i);
    d->Sortierwert = 0.0;
    bool passt = (d->FilterFlags & alter) != 0;
    // The filters are joined by AND: a diagram must share at least one bit with each active
    // filter.
    for (const CKalmEpDiagrammFilter* f : aktiv)
      if (f != nullptr && (d->FilterFlags & f->Flag) == 0) passt = false;
    if (passt) m_Liste.Add(d);
  }
  Sortiere();
}

// Sorts by the result each diagram would give in this variant. With mode 0 or a null Qh the list
// keeps the order of the catalogue.
void CKalmDiagrammeProduktePage::Sortiere() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr || Null(v->GetQh()) || s_nSortierung == 0) return;
  // The current diagram itself is kept, not its number: a project's diagram carries the
  // products chosen for it, which the catalogue entry lacks.
  CKalmEpDiagramm behalten;
  CopyProElementByNode(&behalten, &v->m_Diagramm);
  // There is no calculation beside the variant: each diagram is selected into it, calculated and
  // its m_deP noted. This overwrites m_Diagramm, hence the copy taken above.
  for (int i = 0; i < m_Liste.GetSize(); ++i) {
    v->SelectEpDiagrammFrom(i, &m_Liste);
    v->CalcEp(true);
    m_Liste.GetAt(i)->Sortierwert = v->m_deP;
  }
  if (m_Liste.GetSize() >= 2) {
    std::vector<CKalmEpDiagramm*> l(m_Liste.GetData(), m_Liste.GetData() + m_Liste.GetSize());
    const bool fallend = s_nSortierung == 1;
    // The sort is stable, so equal values keep their catalogue order: 0.9, 1.2, 1.2 becomes 1.2,
    // 1.2, 0.9 in mode 1, with the two equal diagrams in their old sequence.
    std::stable_sort(l.begin(), l.end(), [fallend](const CKalmEpDiagramm* a, const CKalmEpDiagramm* b) {
      return fallend ? a->Sortierwert > b->Sortierwert : a->Sortierwert < b->Sortierwert;
    });
    for (int i = 0; i < m_Liste.GetSize(); ++i) m_Liste.SetAt(i, l[static_cast<size_t>(i)]);
  }
  // The copy goes back before the last calculation; otherwise the variant would keep the diagram
  // and the result of the last trial.
  CopyProElementByNode(&v->m_Diagramm, &behalten);
  v->SetModifiedAnlage();
  v->CalcEp(true);
}

// Looks the current diagram up by its number. The callers read a negative result as not in the
// list, which happens when the filters exclude the current diagram.
int CKalmDiagrammeProduktePage::Position() {
  if (m_pVariante == nullptr || m_Liste.GetSize() == 0) return -1;
  return FindEpDiagrammIndex(m_pVariante->m_Diagramm.Nummer, &m_Liste);
}

// Brings the page in line with the variant and fills the members that the exchange then shows. It
// runs on each UpdateData(FALSE), so handlers refresh the whole page with that one call.
void CKalmDiagrammeProduktePage::Laden() {
  CKalmVariante* aktuell = GetAktuelleVariante();
  if (aktuell != nullptr && aktuell != m_pVariante) {
    // The filter pointers in the boxes belong to the previous variant, so the boxes are refilled
    // and the stored choices set before Refilter reads them.
    m_pVariante = aktuell;
    FillFilterLists();
    WaehleGespeicherteFilter();
    Refilter();
  } else if (m_pVariante != nullptr && static_cast<int>(m_pVariante->IsAltanlage()) != m_nAltanlage) {
    // Refilter accepts other flags for old than for new installations, so the list must be rebuilt
    // when the kind has changed.
    WaehleGespeicherteFilter();
    Refilter();
    // Remembered so that the next load of the same kind can skip the refilter.
    m_nAltanlage = m_pVariante->IsAltanlage() ? 1 : 0;
  }
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  v->UpdateEingabeSeiten();
  WaehleGespeicherteFilter();
  const bool sortierbar = !Null(v->GetQh());
  for (int id : {5359, 5360, 5361}) EnableDlgItem(id, sortierbar);
  m_nSortRadio = s_nSortierung;
  // Without the picture window the page's controls are not set up yet, so the rest has nothing to
  // fill.
  if (m_Bild.GetSafeHwnd() == nullptr) return;

  CString ep;
  ep.Format(L"%.2f", v->m_deP);
  SetDlgItemText(5020, ep);
  ShowDlgItem(5085, !v->CheckQp());
  CKalmEpDiagramm* d = v->GetAktuellesDiagramm();
  m_Bild.EnableWindow(TRUE);
  // Cleared first, so that a refused file name does not leave the previous diagram's picture
  // standing.
  m_Bild.Clear();
  const CString pfad = BildPfad(d->Anzeigename);
  if (!pfad.IsEmpty()) m_Bild.Load(pfad);
  m_Bild.SetTransparentFarbe(RGB(255, 255, 255));
  // Kept in units of the picture grid; the mouse handlers scale them for each hit test. A right
  // edge of 0 marks a spot the diagram lacks.
  m_RectSpeicher = d->RectSpeicher;
  m_RectErzeuger = d->RectErzeuger;
  m_RectSolar = d->RectSolar;

  CString tw, lu, hz;
  // A missing line leaves its text empty, but its heading still appears in the description.
  if (d->pTwStrang != nullptr) d->pTwStrang->GetBeschreibung(tw, v);
  if (d->pLuStrang != nullptr) d->pLuStrang->GetBeschreibung(lu);
  if (d->pHzStrang != nullptr) d->pHzStrang->GetBeschreibung(hz, v);
  CString linien;
  linien.Format(L"Trinkwassererw\u00e4rmung:\r\n\r\n%s\r\n\r\n\r\nL\u00fcftung:\r\n\r\n%s\r\n\r\n\r\nHeizung:\r\n\r\n%s",
                static_cast<LPCTSTR>(Umbrochen(tw)), static_cast<LPCTSTR>(Umbrochen(lu)),
                static_cast<LPCTSTR>(Umbrochen(hz)));

  // A missing line leaves its texts out and its buttons disabled.
  CString tErz, tSp, tSol, tTh;
  bool bErz = false, bSp = false, bSol = false, bTh = false;
  if (CKalmHeizungStrang* h = d->pHzStrang) {
    CKalmErzeugerGruppe* g = CKalmHeizungStrang::FindErzeugerGruppe(h->GrundErzeugerGruppe);
    // The button needs both a known product group and a spot in the picture.
    if (g != nullptr && m_RectErzeuger.right != 0) {
      tErz.Format(L"Erzeuger:\t\t%s\r\n", static_cast<LPCTSTR>(g->Name));
      bErz = true;
    }
    // The button depends on the transfer system alone; a product that is not yet chosen only
    // leaves the text out.
    if (CKalmHeizungStrang::IsRegelventilSystem(h->GetUebergabeSystem())) {
      bTh = true;
      if (CKalmPrItem* p = h->GetThermostatProdukt())
        tTh.Format(L"Thermostatventil: \t%s\r\n", static_cast<LPCTSTR>(p->Name));
    }
  }
  if (CKalmTrinkwasserStrang* t = d->pTwStrang) {
    CKalmHeizungStrang* heizer = t->GetHeizungStrang();
    CKalmErzeuger* erz = heizer != nullptr ? heizer->GetGrundErzeuger() : nullptr;
    // A storage built into the generator comes first: it is named in the text, but the button
    // stays disabled because bSp remains false.
    if (erz != nullptr && erz->Speicher != nullptr && erz->Speicher->Id > 0) {
      tSp = L"Speicher:\t\tIm Erzeuger integriert\r\n";
    } else if (CKalmSpeicherGruppe* g = t->FindSpeicherGruppe(); g != nullptr && m_RectSpeicher.right != 0) {
      tSp.Format(L"Speicher:\t\t%s\r\n", static_cast<LPCTSTR>(g->Name));
      bSp = true;
    }
    // A group alone is not enough; the line must also hold a solar installation with a positive
    // Id.
    if (CKalmSolarGruppe* g = t->FindSolarGruppe(); g != nullptr && t->GetSolaranlage()->Id > 0) {
      tSol.Format(L"Solaranlage:\t%s\r\n", static_cast<LPCTSTR>(g->Name));
      bSol = true;
    }
  }
  EnableDlgItem(5191, bErz);
  EnableDlgItem(5193, bSp);
  EnableDlgItem(5047, bSol);
  EnableDlgItem(5198, bTh);
  m_strBeschreibung = tErz + tSp + tSol + tTh + L"\r\n\r\n" + linien;
  m_strLabel.Format(L"Anlage Nr. %s", static_cast<LPCTSTR>(d->Anzeigename));

  const int i = Position();
  const int n = static_cast<int>(m_Liste.GetSize());
  // The reset button appears only while the current diagram is outside the filtered list, where
  // the navigation buttons have no position to start from.
  ShowDlgItem(5304, i < 0);
  EnableDlgItem(5114, i >= 0 && d->pHzStrang != nullptr);
  for (int id : {5359, 5360, 5361}) EnableDlgItem(id, i >= 0);
  // With n = 5, position 0 disables first and previous, position 4 disables next and last, and
  // position -1 disables all four.
  EnableDlgItem(5086, i >= 1 && n > 0);
  EnableDlgItem(5087, i >= 1 && n > 0);
  EnableDlgItem(5088, i >= 0 && i < n - 1);
  EnableDlgItem(5089, i >= 0 && i < n - 1);
  ShowVariantReport(v);
}

// The lists show the stored filters before a refilter reads them: the list then matches
// what the filter boxes show. A stored index past its list selects nothing, no filter.
void CKalmDiagrammeProduktePage::WaehleGespeicherteFilter() {
  if (m_pVariante == nullptr || m_cbFilter[0].GetSafeHwnd() == nullptr || m_cbFilter[0].GetCount() == 0) return;
  // SetCurSel sends no selection message, so setting the boxes here does not start OnFilterChange.
  for (int k = 0; k < 6; ++k) m_cbFilter[k].SetCurSel(m_pVariante->m_nDiagrammFilter[k]);
}

// Stores only indices that differ from the variant's, so an exchange without a new choice applies
// nothing. A box without a selection leaves the stored index alone.
bool CKalmDiagrammeProduktePage::Speichern() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return true;
  bool geaendert = false;
  for (int k = 0; k < 6; ++k) {
    if (m_cbFilter[k].GetSafeHwnd() == nullptr) continue;
    const int sel = m_cbFilter[k].GetCurSel();
    if (sel >= 0 && sel != v->m_nDiagrammFilter[k]) {
      v->m_nDiagrammFilter[k] = sel;
      geaendert = true;
    }
  }
  if (geaendert) Anwenden();
  return true;
}

void CKalmDiagrammeProduktePage::Anwenden() {
  ApplyVariantChanges(m_pVariante, Invalidierung::Keine);
  ShowVariantReport(m_pVariante);
}

// When showing, Laden must run before the exchange, since it fills the members shown. When saving,
// the order is reversed: the sort radio is known only after the exchange.
void CKalmDiagrammeProduktePage::DoDataExchange(CDataExchange* pDX) {
  if (!pDX->m_bSaveAndValidate && m_cbFilter[0].GetSafeHwnd() != nullptr) Laden();
  CQuoformView::DoDataExchange(pDX);
  DDX_Text(pDX, 5052, m_strLabel);
  DDX_Text(pDX, 5054, m_strBeschreibung);
  DDX_Radio(pDX, 5359, m_nSortRadio);
  if (pDX->m_bSaveAndValidate) {
    // DDX_Radio gives -1 when no button of the group is set; the last order then stays.
    if (m_nSortRadio >= 0) s_nSortierung = m_nSortRadio;
    Speichern();
  }
}

// The index counts in the filtered and sorted list, not in the catalogue. A result of 0 from the
// selection ends the call with nothing applied.
void CKalmDiagrammeProduktePage::Waehle(int index) {
  if (m_pVariante == nullptr || m_pVariante->SelectEpDiagrammFrom(index, &m_Liste) == 0) return;
  Anwenden();
  UpdateData(FALSE);
}

void CKalmDiagrammeProduktePage::OnFilterChange() {
  // This stores the new box choices in the variant; without it the reload at the end would set the
  // boxes back to the old ones.
  if (!UpdateData(TRUE)) return;
  Refilter();
  // The current diagram stays if it still passes the filters. Otherwise the first of the new list
  // replaces it, and with an empty list it is kept and the user is told.
  if (Position() < 0) {
    if (m_Liste.GetSize() > 0) {
      m_pVariante->SelectEpDiagrammFrom(0, &m_Liste);
      Anwenden();
    } else {
      AfxMessageBox(L"Die Filterkriterien f\u00fchren zu keiner g\u00fcltigen Anlage.\nDie aktuelle Anlage wird beibhalten.\n"
                    L"Bitte w\u00e4hlen Sie andere Filterkriterien.",
                    MB_OK);
    }
  }
  UpdateData(FALSE);
}

void CKalmDiagrammeProduktePage::OnSortierung() {
  // The exchange moves the radio into s_nSortierung, which Refilter needs for sorting. Going back
  // to mode 0 works because Refilter starts again from the catalogue order.
  if (!UpdateData(TRUE)) return;
  Refilter();
  UpdateData(FALSE);
}

void CKalmDiagrammeProduktePage::OnErstes() {
  if (m_Liste.GetSize() > 0) Waehle(0);
}
void CKalmDiagrammeProduktePage::OnLetztes() {
  if (m_Liste.GetSize() > 0) Waehle(static_cast<int>(m_Liste.GetSize()) - 1);
}
void CKalmDiagrammeProduktePage::OnNaechstes() {
  const int i = Position();
  // There is no wrap-around: at the last diagram, or with the current one outside the list,
  // nothing happens.
  if (i >= 0 && i < m_Liste.GetSize() - 1) Waehle(i + 1);
}
void CKalmDiagrammeProduktePage::OnVoriges() {
  const int i = Position();
  if (i >= 1) Waehle(i - 1);
}

// Leads back into the list from a diagram outside it by choosing the first entry.
void CKalmDiagrammeProduktePage::OnZuruecksetzen() {
  if (!UpdateData(TRUE)) return;
  if (m_Liste.GetSize() > 0) {
    Waehle(0);
    return;
  }
  AfxMessageBox(L"Es sind keine Anlagen vorhanden. Bitte pr\u00fcfen Sie die Filtereinstellungen.",
                MB_OK | MB_ICONINFORMATION);
}

// The keys page through the diagrams and the message still goes on to the base class, so the
// focused control can receive it too.
BOOL CKalmDiagrammeProduktePage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_PRIOR: OnVoriges(); break;
      case VK_NEXT: OnNaechstes(); break;
      case VK_HOME: OnErstes(); break;
      case VK_END: OnLetztes(); break;
      default: break;
    }
  }
  return CQuoformView::PreTranslateMessage(pMsg);
}

void CKalmDiagrammeProduktePage::OnErzeuger() {
  CKalmVariante* v = m_pVariante;
  CKalmEpDiagramm* d = v != nullptr ? v->GetAktuellesDiagramm() : nullptr;
  CKalmHeizungStrang* h = d != nullptr ? d->pHzStrang : nullptr;
  if (h == nullptr) return;
  // The hover frame would otherwise stay on the picture while the modal dialog is open.
  if (m_pFrame != nullptr) m_pFrame->ShowWindow(SW_HIDE);
  ErzeugerWahl w;
  w.dAnteil = h->Anteil;
  w.pGruppen = &g_ErzeugerGruppen;
  w.nGruppe = h->GrundErzeugerGruppe;
  w.pErzeuger = h->GetGrundErzeuger();
  w.nEnergietraeger = h->GrundEnergietraeger;
  w.nTyp = d->ErzeugerTyp;
  w.dVorlauf = h->VorlaufTemperatur;
  w.dRuecklauf = h->RuecklaufTemperatur;
  w.bLeistungGesetzt = v->HatDiagrammHeizleistung();
  w.dLeistung = v->GetDiagrammHeizleistung();
  // The variant holds the deviations as fractions and the dialog takes percent: 0.1 goes in as
  // 10.0 and is divided by 100 on the way back.
  w.dAbweichungOben = v->GetDiagrammErzeugerAbweichungOben() * 100.0;
  w.dAbweichungUnten = v->GetDiagrammErzeugerAbweichungUnten() * 100.0;
  w.nVerwendung = v->IsAnlageVor1995() ? 37 : 69;
  w.nUebergabe = h->WaermeuebergabeSystem;
  // The resource guard lives only for the dialog, so the answer is declared outside its block.
  INT_PTR antwort = IDCANCEL;
  {
    CModulResourceGuard guard;
    antwort = GetProduktwahlDialoge().erzeuger(w);
  }
  if (antwort != IDOK) return;
  h->GrundErzeugerGruppe = w.nGruppe;
  // The content is copied into the line's own generator, so the line never holds the dialog's
  // pointer. An unchanged pointer is skipped, which avoids assigning the object to itself.
  if (w.pErzeuger != nullptr && w.pErzeuger != h->GetGrundErzeuger()) h->GetGrundErzeuger()->Assign(*w.pErzeuger);
  h->SetGrundEnergietraeger(w.nEnergietraeger);
  // -1.0 stands for a power that is not set; OnUebergabe passes on the same mark.
  v->SetDiagrammHeizleistung(w.bLeistungGesetzt ? w.dLeistung : -1.0);
  v->SetDiagrammErzeugerAbweichungOben(w.dAbweichungOben / 100.0);
  v->SetDiagrammErzeugerAbweichungUnten(w.dAbweichungUnten / 100.0);
  v->CopyProduktwahlToEpDiagramme(d);
  v->SetModifiedAnlage();
  Anwenden();
  UpdateData(FALSE);
}

void CKalmDiagrammeProduktePage::OnSpeicher() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  // Asked before anything is read or changed, so any answer but yes leaves the variant as it was.
  if (!v->IsWohngebaeude() &&
      AfxMessageBox(L"Bei nicht-Wohngeb\u00e4uden wird der Trinkwasserstrang nicht ber\u00fccksichtigt.\nDaher wird Ihre "
                    L"Auswahl das Ergebnis nicht beeinflussen. Wollen Sie dennoch\nden Speicher ausw\u00e4hlen ?",
                    MB_YESNO | MB_ICONINFORMATION) != IDYES)
    return;
  CKalmEpDiagramm* d = v->GetAktuellesDiagramm();
  CKalmTrinkwasserStrang* t = d->pTwStrang;
  if (t == nullptr) return;
  if (m_pFrame != nullptr) m_pFrame->ShowWindow(SW_HIDE);
  SpeicherWahl w;
  w.pGruppen = &g_SpeicherGruppen;
  w.nGruppe = t->SpeicherGruppe;
  w.pSpeicher = t->GetSpeicher();
  w.nTyp = d->SpeicherArt;
  w.bVolumenGesetzt = v->HatDiagrammSpeichervolumen();
  w.dVolumen = v->GetDiagrammSpeichervolumen(d);
  w.dAbweichungOben = v->GetDiagrammSpeicherAbweichungOben() * 100.0;
  w.dAbweichungUnten = v->GetDiagrammSpeicherAbweichungUnten() * 100.0;
  // The volume rule depends on the line: 2 with a solar installation of positive Id, otherwise 0.
  w.nVolumenRegel = t->GetSolaranlage()->Id > 0 ? 2 : 0;
  INT_PTR antwort = IDCANCEL;
  {
    CModulResourceGuard guard;
    antwort = GetProduktwahlDialoge().speicher(w);
  }
  if (antwort != IDOK) return;
  t->SpeicherGruppe = w.nGruppe;
  // As with the generator, the content is copied into the line's own storage and the same object
  // is left alone.
  if (w.pSpeicher != nullptr && w.pSpeicher != t->GetSpeicher()) t->GetSpeicher()->Assign(*w.pSpeicher);
  v->SetDiagrammSpeichervolumen(w.bVolumenGesetzt ? w.dVolumen : -1.0);
  v->SetDiagrammSpeicherAbweichungOben(w.dAbweichungOben / 100.0);
  v->SetDiagrammSpeicherAbweichungUnten(w.dAbweichungUnten / 100.0);
  v->CopyProduktwahlToEpDiagramme(d);
  v->SetModifiedAnlage();
  Anwenden();
  UpdateData(FALSE);
}

void CKalmDiagrammeProduktePage::OnSolar() {
  CKalmVariante* v = m_pVariante;
  CKalmEpDiagramm* d = v != nullptr ? v->GetAktuellesDiagramm() : nullptr;
  CKalmTrinkwasserStrang* t = d != nullptr ? d->pTwStrang : nullptr;
  if (t == nullptr) return;
  // The dialog works on the line itself, so its solar installation is saved first and put back on
  // any answer but OK.
  CKalmSolaranlage kopie;
  kopie.Assign(*t->GetSolaranlage());
  if (m_pFrame != nullptr) m_pFrame->ShowWindow(SW_HIDE);
  SolarWahl w;
  w.pStrang = t;
  w.nGruppe = t->SolarGruppe;
  w.dKollektorflaeche = t->Kollektorflaeche;
  w.dNeigung = t->KollektorNeigung;
  w.dAbweichungSued = t->KollektorAusrichtung;
  INT_PTR antwort = IDCANCEL;
  {
    CModulResourceGuard guard;
    antwort = GetProduktwahlDialoge().solar(w);
  }
  if (antwort != IDOK) {
    t->GetSolaranlage()->Assign(kopie);
    return;
  }
  // The group and the three collector values travel in the struct; the installation itself is not
  // assigned here, because the dialog had the line.
  t->SolarGruppe = w.nGruppe;
  t->Kollektorflaeche = w.dKollektorflaeche;
  t->KollektorNeigung = w.dNeigung;
  t->KollektorAusrichtung = w.dAbweichungSued;
  v->CopyProduktwahlToEpDiagramme(d);
  v->SetModifiedAnlage();
  Anwenden();
  UpdateData(FALSE);
}

void CKalmDiagrammeProduktePage::OnThermostat() {
  CKalmVariante* v = m_pVariante;
  CKalmEpDiagramm* d = v != nullptr ? v->GetAktuellesDiagramm() : nullptr;
  CKalmHeizungStrang* h = d != nullptr ? d->pHzStrang : nullptr;
  CWaermeuebergabeSystem* s = h != nullptr ? h->GetUebergabeSystem() : nullptr;
  if (s == nullptr) return;
  ThermostatWahl w;
  // The valve's proportional band is read from the exact text of the control. Any other text, even
  // one differing by a blank, opens no dialog.
  if (s->Regelung == L"Regelventile mit Auslegungsproportionalbereich: 2 Kelvin")
    w.nProportionalbereich = 2;
  else if (s->Regelung == L"Regelventile mit Auslegungsproportionalbereich: 1 Kelvin")
    w.nProportionalbereich = 1;
  else
    return;
  w.pGruppen = &g_ThermostatGruppen;
  w.nGruppe = h->ThermostatProduktId;
  w.pVentil = h->GetThermostatVentil();
  w.pKopf = h->GetThermostatKopf();
  INT_PTR antwort = IDCANCEL;
  {
    CModulResourceGuard guard;
    antwort = GetProduktwahlDialoge().thermostat(w);
  }
  if (antwort != IDOK) return;
  h->ThermostatProduktId = w.nGruppe;
  // With their child items.
  if (w.pVentil != nullptr && w.pVentil != h->GetThermostatVentil()) h->GetThermostatVentil()->CopyFrom(*w.pVentil);
  if (w.pKopf != nullptr && w.pKopf != h->GetThermostatKopf()) h->GetThermostatKopf()->CopyFrom(*w.pKopf);
  v->CopyProduktwahlToEpDiagramme(d);
  Anwenden();
  UpdateData(FALSE);
}

void CKalmDiagrammeProduktePage::OnUebergabe() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr || RefuseOnReferenz(v)) return;
  // Stores the filters and the sort order still pending on the page before the question is asked.
  UpdateData(TRUE);
  if (AfxMessageBox(L"Die evtl. zuvor in der detaillierten Eingabe eingestellten Daten gehen durch diese\n"
                    L"System\u00fcbernahme verloren. Wollen Sie das Anlagensystem trotzdem \u00fcbernehmen?",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CKalmEpDiagramm* d = v->GetAktuellesDiagramm();
  if (d->pTwStrang == nullptr || d->pHzStrang == nullptr || d->pLuStrang == nullptr) return;
  // The order drinking water, ventilation, heating must match the casts of erste[0] to erste[2]
  // below.
  CProElement* daten[3] = {GetTrinkwasserDaten(v), GetLueftungDaten(v), GetHeizungDaten(v)};
  CProElement* erste[3] = {};
  for (int k = 0; k < 3; ++k) {
    if (daten[k] == nullptr) return;
    std::vector<CProElement*> weitere;
    POSITION pos = daten[k]->GetFirstChild();
    // The first child is kept as the target of the hand-over. The others are collected and removed
    // after the loop, because removing them inside it would disturb the position being walked.
    while (pos != nullptr) {
      CProElement* c = daten[k]->GetNextChild(pos);
      if (erste[k] == nullptr)
        erste[k] = c;
      else
        weitere.push_back(c);
    }
    for (CProElement* c : weitere) daten[k]->RemoveChild(c, true);
  }
  auto* tw = dynamic_cast<CKalmTrinkwasserStrang*>(erste[0]);
  auto* lu = dynamic_cast<CKalmLueftungStrang*>(erste[1]);
  auto* hz = dynamic_cast<CKalmHeizungStrang*>(erste[2]);
  // A container without a child leaves a null pointer, and the cast of null is null again, so this
  // check covers both an empty container and a child of another type.
  if (tw == nullptr || lu == nullptr || hz == nullptr) return;
  *tw = *d->pTwStrang;
  *lu = *d->pLuStrang;
  *hz = *d->pHzStrang;
  // These values are held by the variant and not by the diagram's lines, so they are set after the
  // lines are copied; -1.0 again means not set.
  tw->SetSpeichervolumen(v->HatDiagrammSpeichervolumen() ? v->GetDiagrammSpeichervolumen(d) : -1.0);
  tw->SetSpeicherAbweichungOben(v->GetDiagrammSpeicherAbweichungOben());
  tw->SetSpeicherAbweichungUnten(v->GetDiagrammSpeicherAbweichungUnten());
  hz->SetGrundErzeugerLeistung(v->HatDiagrammHeizleistung() ? v->GetDiagrammHeizleistung() : -1.0);
  hz->SetGrundErzeugerAbweichungOben(v->GetDiagrammErzeugerAbweichungOben());
  hz->SetGrundErzeugerAbweichungUnten(v->GetDiagrammErzeugerAbweichungUnten());
  // The heating line gets fresh relations of type 2 and 3 in place of those it received with the
  // copy.
  CStrangBeziehungen leerTw, leerLu;
  leerTw.SetTyp(2);
  leerLu.SetTyp(3);
  hz->SetTwBeziehungen(leerTw);
  hz->SetLuBeziehungen(leerLu);
  v->SetAnlagenVerfahren(2);
  v->SetModifiedAnlage();
  htMarkModified();
  // Comes last, so that the host moves to the element only when the lines and the procedure are
  // complete.
  SelectProElementInHost(v, 32, 7);
}
