// CKalmAPage: the variant's page "Hüllfläche": the envelope components in one grid (one
// row per component of the variant's list), the sums derived from them, three column views
// and the building orientation. The grid's handlers are in a_page_gitter.cpp.
#pragma once

#include <vector>

#include "QuorelGL.h"
#include "afx.h"
#include "host/quoformview.h"

class CHtBauteil;
class CKalmBauteil;
class CKalmVariante;

class CKalmAPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmAPage)

 public:
  enum { IDD = 6004 };
  CKalmAPage();
  ~CKalmAPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The column view all instances share: 0 "Ansicht 1", 1 "Ansicht 2", 2 "Gesamtansicht".
  static int& Ansicht();
  static void ResetAnsichtForTests() { Ansicht() = 2; }

  void ApplyPageChanges();
  void RefreshPageReport();

  // The grid (a_page_gitter.cpp).
  void SetupColumns(int ansicht);
  void SetRowEditState(int zeile, CKalmBauteil* bauteil);
  static CString GetHimmelsrichtungListe(int typ);
  bool IsLastOfKind(int zeile) const;
  void ResetComponentFromPrototype(CKalmBauteil* bauteil, bool neubau);
  void StoreComponentAsPrototype(CKalmBauteil* bauteil, bool neubau);
  static void CopyComponentThroughNode(CKalmBauteil* ziel, const CKalmBauteil* quelle);
  CKalmBauteil* BauteilAt(int zeile) const;
  bool IstNeubau() const;

  void OnGridGetText(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCellEdited(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridLeaveRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridInsertRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridDeleteRows(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridCopyRow(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridPaste(NMHDR* pNotifyStruct, LRESULT* pResult);

  // The input aids, CAD picks, take-over and host jumps (a_page_hilfen.cpp).
  void OnGridInputAid(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnGridInputAidAlt(NMHDR* pNotifyStruct, LRESULT* pResult);
  void OnCellInputAid(int zeile, int spalte);
  bool PickStdFlaeche();
  bool PickHoeheVariable();
  bool PickBauteil();
  bool PickGsVariable();
  // The boundary cases a component of that kind may choose: translated texts and their
  // boundary numbers, in the order offered.
  static void GetGrenztAnListe(int typ, CStringArray& texte, CUIntArray& grenzen);
  void ImportRoomAreas();
  // The host's room components the take-over offers, each taken one followed by its own
  // sub-components; and their order for the list.
  static std::vector<CHtBauteil*> CollectEnvelopeComponents();
  static std::vector<CHtBauteil*> SortEnvelopeComponents(const std::vector<CHtBauteil*>& kandidaten);
  void OnUWertTausch();
  void OnSelectInHostTree();
  void OnVariableTable();
  // 12110 and F9 need the CAD link, 30210 only the grid's focus.
  void OnCadPick(UINT nId);
  void OnUpdateCadPick(CCmdUI* pCmdUI);
  void OnGeometryPick();
  void OnCommand30203();
  void OnUpdateCommand30203(CCmdUI* pCmdUI);

  void OnAnsicht();
  void OnAusrichtung();
  void OnShowWindow(BOOL bShow, UINT nStatus);
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);
  LRESULT OnHintText(WPARAM wParam, LPARAM lParam);

  CKalmVariante* m_pVariante = nullptr;  // not owned; refreshed by each load
  CQuoGridCtrl m_Grid;                   // 1370
  CImageList m_Images;                   // bitmap 342, the status column
  CComboBox m_cbAusrichtung;             // 1096, item data = orientation
  int m_nAnsicht = 2;                    // the radio group's value
  const CKalmVariante* m_pBerechnet = nullptr;  // the variant calculated at its first load

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // A cell edit: true when stored, false refused (the message shown).
  bool EditCell(CKalmBauteil* b, int spalte, const QUOGRIDVALUE& wert);
  bool PasteRow(CKalmBauteil* b, const CString& text);
  CString HintText(int spalte, CKalmBauteil* b) const;
};
