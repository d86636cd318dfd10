// CKalmVePage: the body grid's notifications: cells, edit states by shape, edits with the
// remembered bodies, row insert, delete and leave, copy and paste, and the height aid.
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "QHTBase.h"
#include "frame/variante.h"
#include "model/volumenkoerper.h"
#include "pages/ve_page.h"

namespace {

// The columns 2 to 9 each shape takes its input from (0 and 1 besides, 10 for shape 5).
bool Eingabespalte(int art, int col) {
  // Shapes 0 to 2 take length, width and height, shape 3 height and diameter, shape 4 the depth
  // and three sides, shape 5 only a volume, shape 6 an area and a height. Shape 5 has no factor
  // column, which is why its factor is set to 1 elsewhere. An unknown shape has no input at all.
  switch (art) {
    case 0: case 1: case 2: return col >= 0 && col <= 4;
    case 3: return col == 0 || col == 1 || col == 4 || col == 5;
    case 4: return col == 0 || col == 1 || col == 3 || (col >= 6 && col <= 8);
    case 5: return col == 0 || col == 10;
    case 6: return col == 0 || col == 1 || col == 4 || col == 9;
    default: return false;
  }
}

// Ties go upward: 0.125 becomes floor(12.5 + 0.5) / 100 = 0.13, but -0.125 becomes -0.12.
double Runde2(double wert) { return std::floor(wert * 100.0 + 0.5) / 100.0; }

NMQUOGRID* Record(NMHDR* p) { return reinterpret_cast<NMQUOGRID*>(p); }

// A pasted number field; false when it is none.
bool Zahl(const CString& feld, double& wert) {
  // On failure wert keeps what it held. The number passes through a float, so about seven
  // significant digits survive.
  const CValString v(feld);
  if (!v.isNumber()) return false;
  wert = static_cast<double>(v.Float());
  return true;
}

// A pasted shape: digits only, 0 to 6.
bool Form(const CString& feld, int& art) {
  CString t = feld;
  t.Trim();
  // Two characters at most keep the conversion far from overflow: "06" gives shape 6, while "7"
  // and "12" fail the range test below.
  if (t.IsEmpty() || t.GetLength() > 2) return false;
  for (int i = 0; i < t.GetLength(); ++i)
    if (t[i] < L'0' || t[i] > L'9') return false;
  art = static_cast<int>(std::wcstol(t.GetString(), nullptr, 10));
  return art >= 0 && art <= 6;
}

}  // namespace

bool KoerperNutztSpalte(int art, int col) { return Eingabespalte(art, col); }

// The grid shows 0 for a dimension the shape does not use, so a value left behind by the former
// shape would stay in the body unseen. Clearing it here prevents that.
void SetKoerperArtMitBereinigung(CKalmVolumenKoerper& k, int art) {
  k.SetKoerperArt(art);
  const bool laenge = Eingabespalte(art, 2), breite = Eingabespalte(art, 3), hoehe = Eingabespalte(art, 4);
  if (!laenge) k.SetLaenge(0.0);
  if (!breite) k.SetBreite(0.0);
  if (!hoehe) k.SetHoeheText(CString());
  if (!Eingabespalte(art, 5)) k.SetDurchmesser(0.0);
  // Columns 6 to 8 are used together, by shape 4 alone, so testing one of them settles all three
  // sides.
  if (!Eingabespalte(art, 6)) {
    k.SetSeiteA(0.0);
    k.SetSeiteB(0.0);
    k.SetSeiteC(0.0);
  }
  if (art == 5) k.SetFaktor(1.0);
}

// A grid row is the position of its body in the variant's list, so inserting or deleting shifts
// all later rows. Pointers obtained here must not be kept across a deletion.
CKalmVolumenKoerper* CKalmVePage::KoerperAt(int row) const {
  if (m_pVariante == nullptr || row < 0) return nullptr;
  POSITION pos = m_pVariante->m_VolumenKoerper.FindIndex(row);
  return pos != nullptr ? m_pVariante->m_VolumenKoerper.GetAt(pos) : nullptr;
}

void CKalmVePage::SetRowEditState(int row) {
  const CKalmVolumenKoerper* k = KoerperAt(row);
  if (k == nullptr) return;
  for (int col = 0; col <= 10; ++col) m_Grid.EnableEdit(col, row, Eingabespalte(k->m_nArt, col));
}

// Answers one cell at a time. The record is accepted only when a value was supplied; outside mode
// 1 and in rows without a body it stays unanswered.
void CKalmVePage::OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (m_nVolumenModus != 1 || r->pValue == nullptr) return;
  CKalmVolumenKoerper* k = KoerperAt(r->row);
  if (k == nullptr) return;
  QUOGRIDVALUE& w = *r->pValue;
  const bool genutzt = Eingabespalte(k->m_nArt, r->col);
  switch (r->col) {
    case 0:
      // Fetching the shape cell also renews the row's edit states, so they follow the shape
      // whenever the row is read again.
      SetRowEditState(r->row);
      // The choice cell counts in steps of 16 per shape: shape 3 is sent as 48, and
      // OnGridCellEdited divides by 16 to get 3 back.
      w.nValue = k->m_nArt * 16;
      break;
    case 1:
      // A row with a negative factor, a deduction, is indented by one level.
      m_Grid.setTreeDepth(r->row, k->m_dFaktor < 0.0 ? 1 : 0);
      w.dValue = k->m_dFaktor;
      break;
    case 2: w.dValue = genutzt ? k->m_dLaenge : 0.0; break;
    case 3: w.dValue = genutzt ? k->m_dBreite : 0.0; break;
    case 4:
      // A height of zero leaves the cell empty. The text is duplicated, so the cell does not point
      // into the body.
      if (genutzt && std::fabs(k->m_Hoehe.Value()) > 1e-10) w.pszText = _wcsdup(k->m_Hoehe.GetString());
      break;
    case 5: w.dValue = genutzt ? k->m_dDurchmesser : 0.0; break;
    case 6: w.dValue = genutzt ? k->m_dSeiteA : 0.0; break;
    case 7: w.dValue = genutzt ? k->m_dSeiteB : 0.0; break;
    case 8: w.dValue = genutzt ? k->m_dSeiteC : 0.0; break;
    case 9: w.dValue = Runde2(k->GetGrundflaeche()); break;
    case 10: w.dValue = Runde2(k->GetVolumen()); break;
    case 11: w.nValue = k->HasVolumen() ? 1 : 0; break;
    default: return;
  }
  r->accept = 1;
}

// Stores the edited cell in the body. Input that breaks the cell's rule is dropped without a
// message, and the row is then left unchanged.
void CKalmVePage::OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  r->accept = 1;
  CKalmVolumenKoerper* k = KoerperAt(r->row);
  if (k == nullptr || r->pValue == nullptr) return;
  const QUOGRIDVALUE& w = *r->pValue;
  const double d = w.dValue;
  // Zero passes, NaN does not. The factor in column 1 is the exception among the numbers, as it
  // may be negative.
  const bool positiv = !std::isnan(d) && d >= 0.0;
  // The setters mark a body whose inputs change; its dirty flag is also its volume cache's.
  const CKalmVolumenKoerper vorher = *k;
  switch (r->col) {
    case 0:
      // Values from 0 to 111 map to the shapes 0 to 6; 112 / 16 would already be 7.
      if (w.nValue != INT_MIN && w.nValue >= 0 && w.nValue / 16 < 7) {
        SetKoerperArtMitBereinigung(*k, w.nValue / 16);
        m_Grid.UpdateValues(-1, r->row);
        SetRowEditState(r->row);
      }
      break;
    case 1:
      if (!std::isnan(d)) {
        k->SetFaktor(d);
        m_Grid.setTreeDepth(r->row, d < 0.0 ? 1 : 0);
      }
      break;
    case 2: if (positiv) k->SetLaenge(d); break;
    case 3: if (positiv) k->SetBreite(d); break;
    case 4:
      if (w.pszText != nullptr) {
        const CValString hoehe(w.pszText);
        if (hoehe.ValidateFloat() != 0 && hoehe.Value() >= 0.0) k->SetHoeheText(hoehe);
      }
      break;
    case 5: if (positiv) k->SetDurchmesser(d); break;
    case 6: if (positiv) k->SetSeiteA(d); break;
    case 7: if (positiv) k->SetSeiteB(d); break;
    case 8: if (positiv) k->SetSeiteC(d); break;
    case 9: if (positiv) k->SetFlaeche(d); break;
    case 10: if (positiv) k->SetRaumvolumen(d); break;
    default: break;
  }
  // Re-entering the same value ends here and costs no recalculation.
  if (*k == vorher) return;
  m_pVariante->SetModifiedGeometrie();
  // The last row's complete body is what a new row of its shape starts from.
  if (r->row == static_cast<int>(m_pVariante->m_VolumenKoerper.GetCount()) - 1 && k->HasVolumen()) {
    CKalmKoerperVorlagen& vorlagen = KoerperVorlagen();
    // Shapes 0, 3 and 4 are remembered as whole bodies. Shapes 0 to 2 also share one set of
    // length, width and height, from which shapes 1 and 2 are filled in OnGridCellChanged.
    if (k->m_nArt == 0 || k->m_nArt == 3 || k->m_nArt == 4) vorlagen.Art[k->m_nArt].Assign(*k);
    if (k->m_nArt <= 2) {
      vorlagen.Laenge = k->m_dLaenge;
      vorlagen.Breite = k->m_dBreite;
      vorlagen.Hoehe = k->m_Hoehe;
    }
  }
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, r->row);
  UpdateData(FALSE);
}

void CKalmVePage::OnGridCellChanged(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  r->accept = 1;
  if (r->col != 1) return;
  CKalmVolumenKoerper* k = KoerperAt(r->row);
  // Only an empty body is filled in, so values already entered are never replaced.
  if (k == nullptr || !k->IsLeer()) return;
  const CKalmKoerperVorlagen& vorlagen = KoerperVorlagen();
  switch (k->m_nArt) {
    case 0: case 3: case 4: k->Assign(vorlagen.Art[k->m_nArt]); break;
    case 1: case 2:
      // Set one by one instead of assigning a whole body, which leaves the shape chosen in the row
      // as it is.
      k->SetLaenge(vorlagen.Laenge);
      k->SetBreite(vorlagen.Breite);
      k->SetHoeheText(vorlagen.Hoehe);
      break;
    default: return;
  }
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
}

// The new body goes before the given row, or to the end when the row is negative or past the list.
// From then on the variant's list owns it.
void CKalmVePage::OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (m_nVolumenModus != 1 || m_pVariante == nullptr) return;
  auto* neu = new CKalmVolumenKoerper(m_pVariante);
  auto& liste = m_pVariante->m_VolumenKoerper;
  POSITION vor = r->row >= 0 ? liste.FindIndex(r->row) : nullptr;
  if (vor != nullptr)
    liste.InsertBefore(vor, neu);
  else
    liste.AddTail(neu);
  m_pVariante->SetModifiedGeometrie();
  ApplyPageChanges();
  r->accept = 1;
}

void CKalmVePage::OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  if (m_pVariante == nullptr) return;
  auto& liste = m_pVariante->m_VolumenKoerper;
  // The record's col field holds the number of rows here. Each round deletes at the same index
  // because the rest moves up: row 2 with a count of 3 removes the former rows 2, 3 and 4. Running
  // past the end stops the loop.
  for (int i = 0; i < r->col; ++i) {
    POSITION pos = liste.FindIndex(r->row);
    if (pos == nullptr) break;
    delete liste.GetAt(pos);
    liste.RemoveAt(pos);
  }
  m_pVariante->SetModifiedGeometrie();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, -1);
  UpdateData(FALSE);
  r->accept = 1;
}

void CKalmVePage::OnGridLeaveRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  r->accept = 1;
  // The body is looked up again after each deletion, since the old pointer is no longer valid and
  // the next row has moved up. A refused deletion must end the loop, or it would meet the same
  // empty row for ever.
  for (CKalmVolumenKoerper* k = KoerperAt(r->row); k != nullptr && k->IsLeer(); k = KoerperAt(r->row))
    if (!m_Grid.DeleteZeile(r->row)) break;
}

void CKalmVePage::OnGridCopyRow(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CKalmVolumenKoerper* k = KoerperAt(r->row);
  if (k == nullptr || r->pValue == nullptr) return;
  CString text;
  // OnGridPaste reads these fields by index, so both must change together: 0 shape, 1 factor, 2
  // length, 3 width, 4 height as text, 5 diameter, 6 to 8 the sides, 9 area, 10 volume. Numbers
  // travel with two decimals, so 1.234 arrives as 1.23.
  text.Format(L"%d:%.2f:%.2f:%.2f:%s:%.2f:%.2f:%.2f:%.2f:%.2f:%.2f:", k->m_nArt, k->m_dFaktor, k->m_dLaenge,
              k->m_dBreite, k->m_Hoehe.GetString(), k->m_dDurchmesser, k->m_dSeiteA, k->m_dSeiteB, k->m_dSeiteC,
              k->GetGrundflaeche(), k->GetVolumen());
  r->pValue->pszText = _wcsdup(text.GetString());
  r->accept = 1;
}

void CKalmVePage::OnGridPaste(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  CKalmVolumenKoerper* k = KoerperAt(r->row);
  if (k == nullptr || r->pValue == nullptr || r->pValue->pszText == nullptr) return;
  const CValString zeile(r->pValue->pszText);
  // Every field must pass its cell's rule, else nothing of the row is stored.
  int art = 0;
  double faktor = 0.0, masse[8] = {};
  if (!Form(zeile.SubStr(0), art) || !Zahl(zeile.SubStr(1), faktor)) return;
  // masse[i] comes from field felder[i], for example masse[2] is the diameter from field 5. Field
  // 4 is missing because the height is text and is checked separately.
  const int felder[8] = {2, 3, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 8; ++i) {
    if (!Zahl(zeile.SubStr(felder[i]), masse[i])) return;
    // The copy's area and volume carry the factor's sign; only given ones are stored.
    const bool eingabe = i < 6 || (i == 6 && art == 6) || (i == 7 && art == 5);
    if (eingabe && masse[i] < 0.0) return;
  }
  const CValString hoehe(zeile.SubStr(4));
  // An empty height is valid: bodies of shapes without one are copied that way.
  if (!hoehe.IsEmpty() && (hoehe.ValidateFloat() == 0 || hoehe.Value() < 0.0)) return;

  k->SetFaktor(faktor);
  k->SetLaenge(masse[0]);
  k->SetBreite(masse[1]);
  k->SetHoeheText(hoehe);
  k->SetDurchmesser(masse[2]);
  k->SetSeiteA(masse[3]);
  k->SetSeiteB(masse[4]);
  k->SetSeiteC(masse[5]);
  if (art == 6) k->SetFlaeche(masse[6]);
  if (art == 5) k->SetRaumvolumen(masse[7]);
  // The shape comes last so that its clean-up also removes pasted dimensions it does not use, and
  // resets the factor to 1 for shape 5.
  SetKoerperArtMitBereinigung(*k, art);
  k->m_bDirty = 1;
  if (m_pVariante != nullptr) m_pVariante->SetModifiedGeometrie();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, r->row);
  r->accept = 1;
}

void CKalmVePage::OnGridInputAid(NMHDR* pNotifyStruct, LRESULT* pResult) {
  *pResult = 0;
  NMQUOGRID* r = Record(pNotifyStruct);
  OnCellInputAid(r->col, r->row);
  r->accept = 0;
}

// Shared by F8 and the grid's own input aid request; cells outside the height column have no aid.
void CKalmVePage::OnCellInputAid(int col, int row) {
  if (col != 4 || KoerperAt(row) == nullptr) return;
  PickHoeheVariable(row);
  // Also when nothing was chosen: a spurious mark loses nothing.
  if (m_pVariante != nullptr) m_pVariante->SetModifiedGeometrie();
  ApplyPageChanges();
  m_Grid.UpdateValues(-1, -1);
}

void CKalmVePage::PickHoeheVariable(int row) {
  CKalmVolumenKoerper* k = KoerperAt(row);
  CProjekt* projekt = htPrj();
  if (k == nullptr || projekt == nullptr) return;
  const CString name = projekt->DialogVariable(L"H");
  // Without a choice the cursor returns to the height cell and the body keeps its height.
  if (name.IsEmpty()) {
    m_Grid.SetCursor(4, row, 0);
    return;
  }
  // The variable's name is stored, not its present number. The cursor then moves on to the next
  // column.
  k->SetHoeheText(name);
  m_Grid.UpdateValues(-1, row);
  m_Grid.SetCursor(5, row, 0);
  ApplyPageChanges();
}
