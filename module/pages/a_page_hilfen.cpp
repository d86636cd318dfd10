// CKalmAPage's ways to fill components from elsewhere: the input aid of a cell (F8), the
// pick from the CAD drawing (F9), the take-over of the host's room components, the host's
// U-value swap, and the jumps to the host's tree and variable table.
#include <algorithm>
#include <vector>

#include "QHTBase.h"
#include "afxwin.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/crt.h"
#include "mfc/msgbox.h"
#include "model/bauteil.h"
#include "pages/a_page.h"
#include "pages/gs_prozent.h"
#include "pages/seiten_rahmen.h"

namespace {

// Element types in the host's tree: the take-over walks elements of kTypRaum and reads their
// children of kTypRaumbauteil.
constexpr int kTypRaum = 5;
constexpr int kTypRaumbauteil = 6;
constexpr int kAusgeschlossen = 0x8;  // the host's flag of a room component left out
constexpr int kIdFs = 2054847137;     // the host's property: shading factor Fs
constexpr int kAuswahlArt = 0x100A0;

// One choice in the boundary dialog. The text is only shown, including its Fx range; grenze is the
// number that ends up in the component through SetAngrenzung.
struct Grenzfall {
  const char* text;
  int grenze;
};

// Each table lists the boundaries offered for a group of component types, in display order. The
// same grenze may stand in several tables, such as 13 and 14 in kUnbeheizt and kBoden, so a
// changed wording has to be changed in each of them.
constexpr Grenzfall kAussenluft[] = {{"Normal, zur Au\u00dfenluft. (Fx= 1.0)", 0}};
constexpr Grenzfall kWand[] = {{"Normal, zur Au\u00dfenluft. (Fx= 1.0)", 0},
                               {"Erdreichber\u00fchrte Wand (Fx= 0.40-0.60)", 2}};
constexpr Grenzfall kUnbeheizt[] = {
    {"Zu unbeheiztem Raum. (Fx= 0.5)", 1},
    {"Zu Abseitenraum (Fx= 0.80)", 9},
    {"Zu niedrig beheiztem Raum\n       in anderem Geb\u00e4ude. (Fx= 0.35)", 15},
    {"Zum Glasvorbau mit Einfachverglasung.\n       z.B. Wintergarten. (Fx= 0.8)", 10},
    {"Zum Glasvorbau mit Zweifachverglasung.\n       z.B. Wintergarten. (Fx= 0.7)", 11},
    {"Zum Glasvorbau mit W\u00e4rmeschutzverglasung.\n       z.B. Wintergarten. (Fx= 0.5)", 12},
    {"Zu unbeheiztem Keller\n       mit Perimeterd\u00e4mmung. (Fx= 0.45-0.55)", 13},
    {"Zu unbeheiztem Keller\n       ohne Perimeterd\u00e4mmung. (Fx= 0.55-0.70)", 14},
};
constexpr Grenzfall kBoden[] = {
    {"Bodenplatte eines beheizten Kellers ( Fx= 0.20-0.45 )", 2},
    {"Zu unbeheiztem Keller\n       mit Perimeterd\u00e4mmung. (Fx= 0.45-0.55)", 13},
    {"Zu unbeheiztem Keller\n       ohne Perimeterd\u00e4mmung. (Fx= 0.55-0.70)", 14},
    {"Bodenplatte eines beheizten Raumes (nicht Keller)\n       ohne Randd\u00e4mmung (Fx= 0.25-0.60)", 16},
    {"Bodenplatte eines beheizten Raumes (nicht Keller)\n       mit Randd\u00e4mmung waagerecht angeordnet (Fx= "
     "0.20-0.30)",
     17},
    {"Bodenplatte eines beheizten Raumes (nicht Keller)\n       mit Randd\u00e4mmung senkrecht angeordnet (Fx= "
     "0.15-0.25)",
     18},
    {"Bodenplatte eines niedrig\n       beheizten Raumes (nicht Keller) (Fx= 0.10-0.55)", 19},
    {"Zur Au\u00dfenluft.\n       z.B. Garagendurchfahrt. ( Fx= 1.0 )", 0},
    {"Aufgest\u00e4nderter Fu\u00dfboden. ( Fx= 0.9 )", 5},
};
constexpr Grenzfall kDecke[] = {
    {"Zu nicht ausgebautem Dachraum. (Fx= 0.8)", 6},
    {"Zu unbeheiztem Raum. (Fx= 0.5)", 1},
    {"Zu Abseitenraum (Fx= 0.80)", 9},
    {"Zu niedrig beheiztem Raum\n       in anderem Geb\u00e4ude. (Fx= 0.35)", 15},
};
constexpr Grenzfall kGlasvorbau[] = {{"Bodenplatte des Glasvorbaus.\n       Z.B. Wintergarten.", 2}};

// Appends one table to two parallel lists: entry i of texte belongs to entry i of grenzen, so both
// must grow together. Neither list is cleared first, so the caller passes empty ones. The array
// reference lets N be deduced from the table, and a longer table needs no other change.
template <std::size_t N>
void Fuelle(const Grenzfall (&faelle)[N], CStringArray& texte, CUIntArray& grenzen) {
  for (const Grenzfall& f : faelle) {
    texte.Add(KalmText(f.text));
    grenzen.Add(static_cast<UINT>(f.grenze));
  }
}

// Decides in PickBauteil which kind of construction the host's dialog offers: types 1, 2, 5, 6 and
// 12 ask for kind 1, other types for kind 0.
bool IstFensterTyp(int typ) { return typ == 1 || typ == 2 || typ == 5 || typ == 6 || typ == 12; }

// The take-over's rule: which boundary a room component of that kind may have.
bool IstKandidat(int grenze, int typ) {
  // The pair decides, not the type alone. Type 9 is taken with boundary 6 or 1 but dropped with 0,
  // while type 8 passes with 0, 1, 2 and 5. A boundary without a case here, such as 13, is refused
  // for every type.
  switch (grenze) {
    case 0: return typ == 1 || typ == 2 || typ == 3 || typ == 4 || typ == 8 || typ == 12;
    case 2: return typ == 3 || typ == 8;
    case 1: return typ >= 5 && typ <= 9;
    case 5: return typ == 8;
    case 6: return typ == 9;
    default: return false;
  }
}

// The children of type 6 the host has not left out.
std::vector<CHtBauteil*> Unterbauteile(CProElement* element) {
  std::vector<CHtBauteil*> out;
  // GetNextChild moves pos on, so the loop ends when it becomes null. The cast drops children that
  // are no CHtBauteil, and the flag test looks at one bit: flags 0xA are left out, flags 0x2 stay
  // in.
  for (POSITION pos = element->GetFirstChild(kTypRaumbauteil); pos != nullptr;) {
    auto* kind = dynamic_cast<CHtBauteil*>(element->GetNextChild(pos, kTypRaumbauteil));
    if (kind != nullptr && (kind->GetFlags() & kAusgeschlossen) == 0) out.push_back(kind);
  }
  return out;
}

}  // namespace

// Picks the table for a component type and appends it to the caller's lists. A type without a
// case, such as 10, adds nothing, so the lists stay empty.
void CKalmAPage::GetGrenztAnListe(int typ, CStringArray& texte, CUIntArray& grenzen) {
  switch (typ) {
    case 1: case 2: case 4: case 12: Fuelle(kAussenluft, texte, grenzen); break;
    case 3: Fuelle(kWand, texte, grenzen); break;
    case 5: case 6: case 7: Fuelle(kUnbeheizt, texte, grenzen); break;
    case 8: Fuelle(kBoden, texte, grenzen); break;
    case 9: Fuelle(kDecke, texte, grenzen); break;
    case 11: Fuelle(kGlasvorbau, texte, grenzen); break;
    default: break;
  }
}

// Grid notification for the input aid. It sets accept to 0 before the aid runs, which the
// alternative handler below does not do; both then take the same path through OnCellInputAid.
void CKalmAPage::OnGridInputAid(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  n->accept = 0;
  OnCellInputAid(n->row, n->col);
}

void CKalmAPage::OnGridInputAidAlt(NMHDR* pNotifyStruct, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  auto* n = reinterpret_cast<NMQUOGRID*>(pNotifyStruct);
  OnCellInputAid(n->row, n->col);
}

// Dispatches the input aid by column. Each picker writes straight into the component and reports
// whether it changed something; only then does the shared ending mark, check, apply and redraw. A
// cancelled dialog therefore leaves the component untouched and just puts the cursor back on its
// cell.
void CKalmAPage::OnCellInputAid(int zeile, int spalte) {
  CKalmBauteil* b = BauteilAt(zeile);
  CProjekt* projekt = htPrj();
  if (b == nullptr || projekt == nullptr || m_Grid.m_hWnd == nullptr) return;
  // The pickers work on the grid's current row.
  if (m_Grid.GetCurrentRow() != zeile || m_Grid.GetCurrentCol() != spalte) m_Grid.SetCursor(spalte, zeile, 0);
  bool geaendert = false;
  switch (spalte) {
    case 0:
      m_Grid.EndCellInput();
      geaendert = PickStdFlaeche();
      break;
    case 1: {
      CString liste = b->Himmelrichtung();
      // The orientation list starts with the component's own value, followed by those possible for
      // its type. Types 0 and 10, and components without an orientation, get an empty list.
      if (!liste.IsEmpty() && b->rbtypes != 0 && b->rbtypes != 10) {
        b->ParseHimmelsrichtung(liste);
        liste += CHtBauteil::getPossHimmelsrichtung(b->rbtypes);
      } else {
        liste.Empty();
      }
      m_Grid.ChoseFromList(_wcsdup(liste.GetString()));
      // Leaves without the shared ending, since this branch has written no choice into the
      // component; the list has only been handed to the grid.
      return;
    }
    case 2: {
      CStringArray texte;
      CUIntArray grenzen;
      GetGrenztAnListe(b->rbtypes, texte, grenzen);
      // The dialog starts from the component's present boundary. Only a result of 1 passes the
      // value on, and SetAngrenzung then decides whether that counts as a change.
      int grenze = b->typesMedAngrenz;
      if (projekt->DialogSelectGrenztAn(this, KalmText("Temperatur-Korrekturfaktor Fx"), texte, grenzen, grenze) == 1)
        geaendert = b->SetAngrenzung(grenze);
      break;
    }
    case 6:
      geaendert = PickHoeheVariable();
      break;
    case 11:
      geaendert = PickBauteil();
      break;
    case 14:
      geaendert = PickGsVariable();
      break;
    case 17: {
      const CString text = projekt->DialogFcWert();
      if (!text.IsEmpty()) {
        b->SetFc(text);
        geaendert = true;
      }
      break;
    }
    case 19: {
      // The flag tells the dialog whether the component is of type 3, one of the two types for
      // which the take-over also presets an absorption value.
      const CString text = projekt->DialogalphaWert(b->rbtypes == 3);
      if (!text.IsEmpty()) {
        b->SetAlpha(CValString(text).Value());
        geaendert = true;
      }
      break;
    }
    default:
      m_Grid.SetCursor(spalte, zeile, 0);
      return;
  }
  if (!geaendert) {
    m_Grid.SetCursor(spalte, zeile, 0);
    return;
  }
  b->m_bGeaendert = 1;
  const double b0 = -1.0;
  // Only a component that passes the check is handed on as prototype for later ones. A failing one
  // skips this call and nothing else.
  if (b->Pruefen(-1, 0, b0)) StoreComponentAsPrototype(b, IstNeubau());
  // The change is the component's whether it checks or not: marked and applied, so that it
  // is saved and calculated as a typed one.
  if (m_pVariante != nullptr) m_pVariante->SetModifiedBauteile();
  ApplyPageChanges();
  SetRowEditState(zeile, b);
  // After a pick the cursor moves one column on, from 2 to 3 for example, so that entry can
  // continue. Column 0 keeps the cursor, as its pick may have refilled the whole row.
  m_Grid.SetCursor(spalte == 0 ? 0 : spalte + 1, zeile, 0);
  m_Grid.UpdateValues(-1, -1);
}

// Sets the identifier from the host's dialog and then refills the component from the prototype.
// The order matters, because the prototype reset works on the component with its new identifier.
// An empty choice or an identifier that SetKennung refuses with 0 changes nothing further.
bool CKalmAPage::PickStdFlaeche() {
  CKalmBauteil* b = BauteilAt(m_Grid.GetCurrentRow());
  if (b == nullptr) return false;
  const CString text = htPrj()->DialogStdFlaeche(b->GetKennung(), true, false);
  if (text.IsEmpty() || b->SetKennung(text, true) == 0) return false;
  ResetComponentFromPrototype(b, IstNeubau());
  return true;
}

// Stores the chosen variable as text in a CValString rather than as a number, then resets the
// area, since the height it goes with has changed.
bool CKalmAPage::PickHoeheVariable() {
  CKalmBauteil* b = BauteilAt(m_Grid.GetCurrentRow());
  if (b == nullptr) return false;
  const CString text = htPrj()->DialogVariable(L"H");
  if (text.IsEmpty()) return false;
  b->SetHoehe(CValString(text));
  b->resetFlaeche();
  return true;
}

bool CKalmAPage::PickBauteil() {
  // Brings pending input into the page before the component is read; if the exchange fails, the
  // pick ends without opening the dialog.
  if (!UpdateData(TRUE)) return false;
  CKalmBauteil* b = BauteilAt(m_Grid.GetCurrentRow());
  if (b == nullptr) return false;
  // Looks up the construction behind the present U-value, so the dialog can open with it
  // preselected.
  CBauteilElement* vorgewaehlt = CBauteilElement::findBauteil(b->GetKWert());
  const CString text = htPrj()->DialogBauteil(IstFensterTyp(b->rbtypes) ? 1 : 0, true, vorgewaehlt);
  // SetUWertText runs only for a non-empty choice, and its result is what tells OnCellInputAid
  // whether the component changed.
  return !text.IsEmpty() && b->SetUWertText(text);
}

bool CKalmAPage::PickGsVariable() {
  CKalmBauteil* b = BauteilAt(m_Grid.GetCurrentRow());
  if (b == nullptr) return false;
  const CString text = htPrj()->DialogVariable(L"G");
  // A value chosen is in per cent, as typed into the cell.
  CString gs;
  // The value goes through the same conversion from per cent as a typed one. If there is no choice
  // or the conversion fails, the component keeps its gs.
  if (text.IsEmpty() || !kalm::pages::GsAusProzent(text, false, gs)) return false;
  b->SetGs(gs);
  return true;
}

// CAD picks.

void CKalmAPage::OnUpdateCadPick(CCmdUI* pCmdUI) {
  bool an = m_Grid.m_hWnd != nullptr && htAcadAvailable(true, true) && m_Grid.HasFocus();
  if (an) {
    const int spalte = m_Grid.GetCurrentCol();
    // Command 30210 belongs to the area in column 7; the other pick commands serve the lengths in
    // columns 5, 6 and 8. These are the columns OnGeometryPick has a case for, so a new one must
    // be added in both places.
    an = pCmdUI->m_nID == 30210 ? spalte == 7 : (spalte == 5 || spalte == 6 || spalte == 8);
  }
  pCmdUI->Enable(an ? TRUE : FALSE);
}

void CKalmAPage::OnCadPick(UINT nId) {
  if (m_Grid.m_hWnd == nullptr || !m_Grid.HasFocus()) return;
  if (nId != 30210 && !htAcadAvailable(true, true)) return;
  OnGeometryPick();
}

// Measures in the drawing and writes the result into the current row. The column alone decides
// what is measured: a distance for 5, 6 and 8, an area for 7. A pick that returns 0 leaves at
// once, before anything is written or marked.
void CKalmAPage::OnGeometryPick() {
  // Row and column are read before the edit is cancelled, so the target of the pick is fixed
  // first. Cancelling drops a half-typed text that could otherwise compete with the measured
  // value.
  const int spalte = m_Grid.GetCurrentCol();
  const int zeile = m_Grid.GetCurrentRow();
  m_Grid.CancelEdit();
  CKalmBauteil* b = BauteilAt(zeile);
  if (b == nullptr) return;
  double wert = 0.0;
  // The column the cursor goes to afterwards. Width leads to height, height to area and perimeter
  // to column 9; the area pick leaves it unchanged and stays in column 7.
  int weiter = spalte;
  switch (spalte) {
    case 5:
      if (CAds::AdsGetDistance(wert) == 0) return;
      b->SetBreite(wert);
      weiter = 6;
      break;
    case 6:
      if (CAds::AdsGetDistance(wert) == 0) return;
      b->SetHoehe(wert);
      weiter = 7;
      break;
    case 7: {
      if (CAds::AdsGetArea(wert) == 0) return;
      CString text;
      // The area is stored as text with two decimals, so 12.3456 becomes 12.35. The width of 5
      // pads short numbers with a blank, 3.5 to " 3.50", which Trim removes.
      text.Format(L"%5.2f", wert);
      text.Trim();
      b->SetFlaeche(CValString(text));
      break;
    }
    case 8:
      if (CAds::AdsGetDistance(wert) == 0) return;
      b->m_dUmfang = wert;
      weiter = 9;
      break;
    default:
      AfxMessageBox(KalmText("Kein Geometrieabgriff m\u00f6glich!"), MB_OK);
      return;
  }
  b->m_bGeaendert = 1;
  if (m_pVariante != nullptr) m_pVariante->SetModifiedBauteile();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, zeile);
  m_Grid.SetCursor(weiter, zeile, 0);
}

// The room take-over.

std::vector<CHtBauteil*> CKalmAPage::CollectEnvelopeComponents() {
  std::vector<CHtBauteil*> out;
  CProjekt* projekt = htPrj();
  if (projekt == nullptr) return out;
  for (POSITION pos = projekt->GetFirstProEle(kTypRaum); pos != nullptr;) {
    CProElement* raum = projekt->GetNextProEle(kTypRaum, pos);
    if (raum == nullptr) continue;
    for (CHtBauteil* k : Unterbauteile(raum)) {
      const int typ = k->rbtypes;
      if (!((typ >= 1 && typ <= 9) || typ == 12) || !IstKandidat(k->typesMedAngrenz, typ)) continue;
      out.push_back(k);
      // Sub-components come along with an accepted component without a boundary test of their own,
      // so they also fall away when their parent is refused.
      for (CHtBauteil* kind : Unterbauteile(k)) out.push_back(kind);
    }
  }
  return out;
}

// Orders the candidates by hrtype and puts each one's sub-components right behind it. With A of
// hrtype 3, its child F of hrtype 10 and B of hrtype 1, the input A, F, B becomes B, A, F. A
// component of hrtype 10 gets in only through its parent.
std::vector<CHtBauteil*> CKalmAPage::SortEnvelopeComponents(const std::vector<CHtBauteil*>& kandidaten) {
  std::vector<CHtBauteil*> haupt;
  for (CHtBauteil* k : kandidaten)
    if (k->hrtype != 10) haupt.push_back(k);
  // A stable sort keeps components of equal hrtype in the order in which the rooms delivered them.
  std::stable_sort(haupt.begin(), haupt.end(),
                   [](const CHtBauteil* a, const CHtBauteil* b) { return a->hrtype < b->hrtype; });
  std::vector<CHtBauteil*> out;
  auto schon = [&out](const CHtBauteil* k) { return std::find(out.begin(), out.end(), k) != out.end(); };
  for (CHtBauteil* k : haupt) {
    // A sub-component that is not marked as one stands once, after its own.
    if (schon(k)) continue;
    out.push_back(k);
    for (CHtBauteil* kind : Unterbauteile(k))
      if (!schon(kind)) out.push_back(kind);
  }
  return out;
}

// Copies the host's room components into the variant. All questions and checks come before the
// first copy is made: a cancel at the first question changes nothing, and an invalid component
// among those kept stops the take-over before anything is added.
void CKalmAPage::ImportRoomAreas() {
  if (kalm::pages::RefuseOnReferenz(m_pVariante)) return;
  CModulResourceGuard guard;
  CKalmVariante* v = m_pVariante;
  if (v == nullptr) return;
  const std::vector<CHtBauteil*> kandidaten = CollectEnvelopeComponents();
  if (kandidaten.empty()) {
    AfxMessageBox(KalmText("Es sind keine Raumfl\u00e4chen vorhanden!"), MB_OK);
    return;
  }
  CString frage;
  frage.Format(KalmText("Es existieren %d g\u00fcltige Raumfl\u00e4chen f\u00fcr die Kalm.\nM\u00f6chten Sie die "
                        "Fl\u00e4chen einf\u00fcgen?")
                   .GetString(),
               static_cast<int>(kandidaten.size()));
  if (AfxMessageBox(frage, MB_OKCANCEL) == IDCANCEL) return;
  if (!v->m_Bauteile.IsEmpty() &&
      AfxMessageBox(KalmText("Es sind bereits Fl\u00e4chen in der Kalm-Fl\u00e4chenliste vorhanden.\nM\u00f6chten die "
                             "vorhandenen Fl\u00e4chen behalten?"),
                    MB_YESNO) == IDNO) {
    // The variant owns its components, and links go by element number: gone at once.
    for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;) delete v->m_Bauteile.GetNext(pos);
    v->m_Bauteile.RemoveAll();
  }
  // The components that are kept must all be valid. If the list was just emptied, the loop has
  // nothing to test and the take-over goes on.
  for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    if (!v->m_Bauteile.GetNext(pos)->IsValid()) {
      AfxMessageBox(KalmText("Abbruch: Unter den vorhandenen Raumbauteil-Fl\u00e4chen befindet sich ein "
                             "Ung\u00fcltiges! Bitte pr\u00fcfen!"),
                    MB_OK | MB_ICONEXCLAMATION);
      return;
    }
  }
  const std::vector<CHtBauteil*> reihe = SortEnvelopeComponents(kandidaten);
  int ungueltig = 0;
  for (CHtBauteil* k : reihe) {
    auto* neu = new CKalmBauteil;
    neu->m_pVariante = v;
    CProElement* raum = k->GetOwner();
    // A sub-component is owned by another component, not by the room, so one step further up is
    // needed to reach the room. For a component directly in the room the first owner already fits.
    if (raum != nullptr && raum->GetEleTyp() != kTypRaum) raum = raum->GetOwner();
    // The kind first: the identifier keeps a kind once set, and the rules below read it.
    neu->rbtypes = k->rbtypes;
    neu->SetKennung(k->GetKennung(), true);
    neu->setBezeichnung(k->Bezeichnung());
    neu->hrtype = k->hrtype;
    neu->m_fAnzahl = k->m_fAnzahl;
    neu->setfFlaecheNetto(k->getfFlaecheNetto());
    neu->SetAngrenzung(k->getGra());
    neu->m_fNeigung = k->m_fNeigung;
    // As the host holds them: a name this host cannot resolve makes the component invalid.
    neu->SetBreite(k->GetvBreite());
    neu->SetHoehe(k->GetvHoehe());
    neu->SetFlaeche(k->GetvFlaeche());
    neu->SetvkWert(k->GetvkWert());
    neu->SetvFc(k->GetvFc());
    neu->SetvFf(k->GetvFf());
    neu->SetvGs(k->GetvGs());
    // The room's short name and name go into the free text, so the user can tell in the list where
    // an area comes from.
    if (raum != nullptr) neu->m_strFreitext = raum->Kurzbezeichnung() + L" " + raum->Bezeichnung();
    neu->SetFs(k->GetDoubleProp(kIdFs));
    // Absorption is not read from the host but preset by type, 0.8 for type 4 and 0.5 for type 3.
    // The closing message therefore asks the user to check these values.
    if (neu->rbtypes == 4) neu->SetAlpha(0.8);
    if (neu->rbtypes == 3) neu->SetAlpha(0.5);
    neu->m_bGeaendert = 1;
    // A valid copy passes into the variant's ownership. An invalid one is held by nobody else, so
    // it is deleted here and only counted.
    if (neu->IsValid()) {
      v->m_Bauteile.AddTail(neu);
    } else {
      delete neu;
      ++ungueltig;
    }
  }
  // Marked even if every copy was invalid, because the previous components may have been deleted
  // above.
  v->SetModifiedBauteile();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
  const int anzahl = static_cast<int>(reihe.size());
  CString info;
  // With 12 components in reihe and 2 invalid ones the text says 10 of 12. The total may be lower
  // than in the first question, since sorting removes duplicates and drops components of hrtype 10
  // without a listed parent.
  info.Format(KalmText("Es werden %d von %d Fl\u00e4chen eingef\u00fcgt.\n%d Fl\u00e4chen sind ung\u00fcltig!").GetString(),
              anzahl - ungueltig, anzahl, ungueltig);
  info += L"\n\n";
  info += L"Bitte \u00fcberpr\u00fcfen Sie die Bauteildaten wie zum Beispiel:";
  info += L"\n";
  info += L"-Neigung";
  info += L"\n";
  info += L"-Absorptionskoeffizienten";
  info += L"\n";
  info += L"-Fensterdaten (gs, Ff, Fs, Fc)";
  info += L"\n\n";
  info += L"Diese Daten wurden vom Programm vorgeschlagen.";
  AfxMessageBox(info, MB_OK | MB_ICONINFORMATION);
}

// The host's U-value swap and jumps.

void CKalmAPage::OnUWertTausch() {
  CKalmVariante* v = m_pVariante;
  if (v == nullptr || kalm::pages::RefuseOnReferenz(v)) return;
  CPtrList liste;
  for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* b = v->m_Bauteile.GetNext(pos);
    if (!b->IsValid() || b->rbtypes == 11 || b->rbtypes == 13) continue;
    const CHtBauteil* ref = b->GetRefBauteil();
    // A component whose reference component has a U-value of its own is left out; without a
    // reference, or with an empty value there, it takes part.
    if (ref != nullptr && !ref->GetvkWert().IsEmpty()) continue;
    // CPtrList stores void pointers, so the cast to CHtBauteil must happen before the address
    // loses its type; a reader has to cast back to exactly that type. The list does not own its
    // entries, so the components remain the variant's.
    liste.AddTail(static_cast<CHtBauteil*>(b));
  }
  htPrj()->DialogUWertTausch(L"GEG/Kalm-H\u00fcllfl\u00e4che", liste);
  v->SetModifiedBauteile();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
}

// Selects the construction of the current row in the host's tree. Without a row, or if the U-value
// leads to no construction, it falls back to the root of the constructions, and to pin 0 if there
// is no root either.
void CKalmAPage::OnSelectInHostTree() {
  static CAusgabePageHelper auswahl;
  auswahl.m_nArt = kAuswahlArt;
  const CKalmBauteil* b = m_Grid.m_hWnd != nullptr ? BauteilAt(m_Grid.GetCurrentRow()) : nullptr;
  const CBauteilElement* konstruktion = b != nullptr ? CBauteilElement::findBauteil(b->GetKWert()) : nullptr;
  if (konstruktion != nullptr) {
    auswahl.m_nPin = konstruktion->GetPin();
  } else {
    const CProElement* wurzel = htPrj()->getBauteilRootItem();
    auswahl.m_nPin = wurzel != nullptr ? wurzel->GetPin() : 0;
  }
  htSelectProElement(&auswahl);
}

// Opens the variable table that fits the current cell: the tables H and G for the columns whose
// input aid offers the same variables, otherwise the owner of the component's reference component.
void CKalmAPage::OnVariableTable() {
  static CAusgabePageHelper auswahl;
  auswahl.m_nArt = kAuswahlArt;
  const CProElement* haupt = htGetMainVariableTab();
  // A missing element becomes pin 0, which the fallback further down recognises as nothing found.
  auto pin = [](const CProElement* e) { return e != nullptr ? e->GetPin() : 0; };
  if (const CKalmBauteil* b = m_Grid.m_hWnd != nullptr ? BauteilAt(m_Grid.GetCurrentRow()) : nullptr) {
    switch (m_Grid.GetCurrentCol()) {
      case 6: auswahl.m_nPin = pin(htFindVariableTab(L"H")); break;
      case 14: auswahl.m_nPin = pin(htFindVariableTab(L"G")); break;
      default: {
        const CHtBauteil* ref = b->GetRefBauteil();
        auswahl.m_nPin = ref != nullptr ? pin(ref->GetOwner()) : pin(haupt);
        break;
      }
    }
  }
  // If the wanted table does not exist, the main table is selected instead.
  if (auswahl.m_nPin == 0) auswahl.m_nPin = pin(haupt);
  htSelectProElement(&auswahl);
}
