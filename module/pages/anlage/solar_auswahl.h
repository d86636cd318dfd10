// CKalmSolarAuswahl: the modal dialog "Solaranlage", the solar system of a hot-water line
// with its collector area, inclination and deviation from south, each the user's or a default.
#pragma once

#include "afx.h"
#include "catalogues/containers.h"
#include "mfc/combobox.h"
#include "mfc/gdiobj.h"
#include "trav/dbllist.h"
#include "trav/dialogext.h"

class CKalmTrinkwasserStrang;

class CKalmSolarAuswahl : public CDialogExt {
  DECLARE_DYNAMIC(CKalmSolarAuswahl)

 public:
  enum { IDD = 6029 };
  explicit CKalmSolarAuswahl(CWnd* pParent);
  ~CKalmSolarAuswahl() override;

  BOOL OnInitDialog() override;
  // Load: the shown values from the fields; save: a value typed equal to its default (or to
  // the computed area) keeps the default state.
  void DoDataExchange(CDataExchange* pDX) override;
  // Ends with OK only after a save that passed its range checks.
  void OnOK() override;

  void FillListe();

  // The catalogue read; tests give their own.
  CKalmSolarGruppen* m_pGruppen = &g_SolarGruppen;
  // The line whose solar system a list pick replaces at once (the caller restores it on Cancel).
  CKalmTrinkwasserStrang* m_pStrang = nullptr;
  int m_nGruppe = 0;
  double m_dKollektorflaeche = -1.0;  // [m²], below 0: the line computes it
  double m_dNeigung = -1.0;           // [°], below 0: 30°
  double m_dAbweichungSued = -100.0;  // [°], below -90: -20°

  double m_dFlaecheAnzeige = 0.0;
  double m_dNeigungAnzeige = 0.0;
  double m_dAbweichungAnzeige = 0.0;

  CComboBox m_cbGruppe;
  CDblListBox m_lbAnlagen;

  static constexpr double kNeigungVorgabe = 30.0;
  static constexpr double kAbweichungVorgabe = -20.0;

 protected:
  void OnSelchangeGruppe();
  void OnSelchangeAnlage();
  void OnFlaecheVorgabe();
  void OnNeigungVorgabe();
  void OnAbweichungVorgabe();
  DECLARE_MESSAGE_MAP()

 private:
  double BerechneteFlaeche() const;
  CBitmap m_bmpPfeil;
};
