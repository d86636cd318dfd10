// The print-data dialogs of the three kinds of certificate. Each edits the current
// variant's print data directly: every click and every listed edit's focus loss stores at
// once, so what the user sees is what the variant holds. The caller switches the module's
// resources in for the run.
#pragma once

#include "afx.h"
#include "trav/dialogext.h"

class CKalmVariante;

// What the three share: the variant taken at each load, the store-and-show of a change,
// and the mark of the host project once something was stored (whether the dialog then
// ends with "Beenden" or Escape).
class CKalmDruckdatenBasisDlg : public CDialogExt {
  DECLARE_DYNAMIC(CKalmDruckdatenBasisDlg)

 public:
  using CDialogExt::CDialogExt;

  // Saves the controls, then shows what was stored.
  void OnDialogControlChanged();
  void OnOK() override;

  CKalmVariante* m_pVariante = nullptr;

 protected:
  // Loading: the current variant becomes the dialog's, when there is one. False without a
  // variant: the caller exchanges nothing.
  bool Vorbereiten(CDataExchange* pDX);
  // Every control of the template enabled or not (no variant: all but "Beenden" off).
  void AlleSperren();
  // Marks the host project modified when the variant's print data differ from what they
  // were at the last look.
  void MerkeAenderung();

 private:
  CString m_strStand;  // the print data as last seen, to tell a stored change
  bool m_bMarkiert = false;

  DECLARE_MESSAGE_MAP()
};

// Demand certificates.
class CKalmDruckdatenDlg : public CKalmDruckdatenBasisDlg {
  DECLARE_DYNCREATE(CKalmDruckdatenDlg)

 public:
  enum { IDD = 6055 };
  CKalmDruckdatenDlg();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAenderung() { OnDialogControlChanged(); }

  DECLARE_MESSAGE_MAP()
};

// Consumption certificates of residential buildings.
class CKalmDruckdatenVbDlg : public CKalmDruckdatenBasisDlg {
  DECLARE_DYNCREATE(CKalmDruckdatenVbDlg)

 public:
  enum { IDD = 6060 };
  CKalmDruckdatenVbDlg();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAenderung() { OnDialogControlChanged(); }

  DECLARE_MESSAGE_MAP()
};

// Consumption certificates of non-residential buildings.
class CKalmDruckdatenVbNWGDlg : public CKalmDruckdatenBasisDlg {
  DECLARE_DYNCREATE(CKalmDruckdatenVbNWGDlg)

 public:
  enum { IDD = 6062 };
  CKalmDruckdatenVbNWGDlg();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnAenderung() { OnDialogControlChanged(); }

  DECLARE_MESSAGE_MAP()
};

// The GEG 2020 rule for an entered text: leading characters that are neither digits nor
// letters are removed, with the first message when there were any; a rest shorter than
// two characters gives the second message. The text is stored cleaned either way.
void BereinigeTextGEG(CString& text, const char* ersteMeldung, const char* laengeMeldung);
