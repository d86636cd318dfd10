// CKalmStrangdatenPage: the variant's page "Strang anlegen": its heating, hot-water and
// ventilation lines in three grids, and under each heating line the credits it takes from
// every ventilation and hot-water line.
#pragma once

#include <functional>

#include "QuorelGL.h"
#include "afx.h"
#include "host/quoformview.h"

class CKalmVariante;
class CProElement;

class CKalmStrangdatenPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmStrangdatenPage)

 public:
  enum { IDD = 6044 };
  CKalmStrangdatenPage();
  ~CKalmStrangdatenPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  void ApplyPageChanges();
  bool IsEditierbar() const;
  bool IsTrinkwasserAngeboten() const;

  void OnHzGetText(NMHDR* pNMHDR, LRESULT* pResult);
  void OnHzCellEdited(NMHDR* pNMHDR, LRESULT* pResult);
  void OnHzInsertRow(NMHDR* pNMHDR, LRESULT* pResult);
  void OnHzDeleteRows(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLuGetText(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLuCellEdited(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLuInsertRow(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLuDeleteRows(NMHDR* pNMHDR, LRESULT* pResult);
  void OnTwGetText(NMHDR* pNMHDR, LRESULT* pResult);
  void OnTwCellEdited(NMHDR* pNMHDR, LRESULT* pResult);
  void OnTwInsertRow(NMHDR* pNMHDR, LRESULT* pResult);
  void OnTwDeleteRows(NMHDR* pNMHDR, LRESULT* pResult);
  LRESULT OnHelpTopic(WPARAM wParam, LPARAM lParam);

  CKalmVariante* m_pVariante = nullptr;  // not owned
  CQuoGridCtrl m_gridHz;  // 5225
  CQuoGridCtrl m_gridTw;  // 5226
  CQuoGridCtrl m_gridLu;  // 5227

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Neuladen(CQuoGridCtrl& grid);
  // One line of a small grid: its text, and its edit, true when accepted.
  void KleinerText(NMQUOGRID& r, CProElement* element, int anzahl, double anteil);
  // The edit of a line row, count and share through the line's setters.
  template <class Strang>
  bool StrangEdit(NMQUOGRID& r, Strang& strang);
  bool ZeilenEdit(NMQUOGRID& r, CProElement* element, int& anzahl, double& anteil);
  // The steps the three grids share: the end of an accepted append or edit, and the
  // selected rows of a delete, last to first (`loesche` deletes a row's line where it may
  // go; true when one went).
  void Angehaengt(NMQUOGRID& r, CQuoGridCtrl& grid);
  void Bearbeitet(NMQUOGRID& r, CQuoGridCtrl& grid);
  bool LoescheZeilen(const NMQUOGRID& r, const std::function<bool(int row)>& loesche);
  // A delete in the ventilation (lueftung) or hot-water grid.
  void KleineZeilenLoeschen(NMQUOGRID& r, CProElement& daten, bool lueftung);
  int AnzahlLu() const;
  int AnzahlTw() const;  // 0 while hot-water lines are not offered
};
