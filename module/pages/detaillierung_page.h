// CKalmDetaillierungPage: the variant's page "Ergebnis": its scale with the display mode,
// the result views, the print data and recommendations, the economy comparison, the
// registration, the photo, signature and logo of the printout and the registration kind
// of a modernisation. Registered with the host by its runtime class.
#pragma once

#include <memory>

#include "afx.h"
#include "host/quoformview.h"
#include "trav/imagewnd.h"

class CEnergieausweisGDI;
class CKalmVariante;

class CKalmDetaillierungPage : public CQuoformView {
  DECLARE_DYNCREATE(CKalmDetaillierungPage)

 public:
  enum { IDD = 6022 };
  CKalmDetaillierungPage();
  ~CKalmDetaillierungPage() override;

  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override;

  void ApplyPageChanges();
  void DrawVariantLabel();
  // Opens the image menu of area 0 photo, 1 signature, 2 logo at the point (screen).
  void ShowImageMenu(int bereich, CPoint punkt);
  // The open-file dialog for a picture; true with the path replaced when the user chose one.
  bool SelectImageFile(CString& pfad);

  void OnGesamtergebnis();
  void OnHeizungErgebnis();
  void OnLueftungErgebnis();
  void OnTrinkwasserErgebnis();
  void OnDruckdaten();
  void OnModernisierung();
  void OnWirtschaftlichkeit();
  void OnRegistrierung();
  void OnDruckApplikation();
  void OnLabelTest();
  void OnImageCommand(UINT nID);
  void OnFotoClicked();
  void OnSignaturClicked();
  void OnLogoClicked();
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void doDraw(CDC* pDC) override;

  CKalmVariante* m_pVariante = nullptr;  // not owned
  std::unique_ptr<CEnergieausweisGDI> m_pSkala;
  CquoImageWnd m_Foto, m_Signatur, m_Logo;
  CPoint m_MausPunkt;
  int m_nAnzeige = 0;          // the display mode of the radios from 5263
  int m_nModernisierung = 0;   // the registration kind of the radios from 5264

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void Laden();
  void Speichern();
  void RelabelAnzeige();
  void ErgebnisAnsicht(const char* titel, int ansicht, bool strang);
  void BildBereichGeklickt(int bereich);
  CquoImageWnd* Bild(int bereich);
};
