// The building envelope report: the volume bodies with their dimensions, Ve and A_N, then the
// components with boundary factor, orientation, areas, U-values and solar data, and the
// envelope totals.
#include <cmath>

#include "QHTBase.h"
#include "frame/variante.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

// Fills one static data tree for the envelope layout and hands it to the print engine. The tree
// has two branches, volume bodies first and components second; in both, the node two levels below
// the named one takes the rows as children and the totals as values. Koerper and Bauteil write one
// row per call, and FillGebaeudehuelle walks the variant's two lists to call them. The totals are
// asked of the variant and not added up from the rows, so its calculated figures must be up to
// date before the fill.
constexpr double kNull = 1e-10;
constexpr int kGegebenesVolumen = 6;

// The tolerance is absolute. A NaN is not within it, so it does not count as 0 and WennNicht0
// passes it on to SchreibeZahl.
bool Null(double x) { return std::fabs(x) <= kNull; }
CString Support(const CString& datei) { return htGetRootPath() + L"Kalm\\Support\\" + datei; }

// Written only when the value is not 0.
void WennNicht0(CDataTree* r, LPCTSTR name, double wert, const wchar_t* format) {
  if (!Null(wert)) SchreibeZahl(r, name, wert, format);
}

CString UWert(double u) {
  CString t;
  if (htPrj() != nullptr) htPrj()->uWertToString(t, u);
  return t;
}

void Koerper(CDataTree* zeile, CKalmVolumenKoerper& k) {
  // Kinds 0 to 5 have a picture numbered from 1, so kind 2 shows Vk3.bmp. A body with a given
  // volume, or a kind out of range, gets no TYPBILD at all.
  if (k.m_nArt >= 0 && k.m_nArt < kGegebenesVolumen) {
    CString datei;
    datei.Format(L"Vk%d.bmp", k.m_nArt + 1);
    zeile->AddValue(L"TYPBILD", Support(datei));
  }
  SchreibeZahl(zeile, L"FAKTOR", k.m_dFaktor, L"%.3g");
  // A dimension of 0 leaves its field out of the row, so a shape shows just the measures it has;
  // the factor and the volume are written in either case.
  WennNicht0(zeile, L"LAENGE", k.m_dLaenge, L"%.2f");
  WennNicht0(zeile, L"BREITE", k.m_dBreite, L"%.2f");
  WennNicht0(zeile, L"HOEHE", k.m_Hoehe.Value(), L"%.2f");
  WennNicht0(zeile, L"DURCHMESSER", k.m_dDurchmesser, L"%.2f");
  WennNicht0(zeile, L"A", k.m_dSeiteA, L"%.2f");
  WennNicht0(zeile, L"B", k.m_dSeiteB, L"%.2f");
  WennNicht0(zeile, L"VAR_C", k.m_dSeiteC, L"%.2f");
  SchreibeZahl(zeile, L"VOLUMEN", k.GetVolumen(), L"%.2f");
}

void Bauteil(CDataTree* zeile, const CKalmBauteil& b, const CKalmVariante& v, const sUebergangswiderstaende& w) {
  zeile->AddValue(L"KZ", b.GetKennung());
  double fx = 0.0;
  // GetFx reports by its return value whether there is a factor for this balance method and B';
  // without one the marker is printed and fx is not used.
  if (b.GetFx(fx, v.m_nBilanzVerfahren, v.m_dB)) {
    SchreibeZahl(zeile, L"FX", fx, L"%.2f");
  } else {
    zeile->AddValue(L"FX", L"-!-");
  }
  zeile->AddValue(L"HR", b.Himmelrichtung());
  SchreibeZahl(zeile, L"NG", b.GetNeigung(), L"%.0f");
  SchreibeZahl(zeile, L"AZ", b.m_fAnzahl, L"%.0f");
  SchreibeZahl(zeile, L"BREITE", b.GetfBreite(), L"%.2f");
  SchreibeZahl(zeile, L"HOEHE", b.GetfHoehe(), L"%.2f");
  SchreibeZahl(zeile, L"FLAECHE", b.GetfFlaeche(), L"%.2f");
  zeile->AddValue(L"ABZ", b.IsTeilbauteil() ? Support(L"okHaken.bmp") : CString());
  if (b.getfFlaecheNetto() > 0.0) {
    SchreibeZahl(zeile, L"IRECH", b.getfFlaecheNetto(), L"%.2f");
  } else {
    zeile->AddValue(L"IRECH", L"****");
  }
  // A negative count ends the row after the geometry: -1 stops here, while 0 and 2 go on to the
  // thermal values. A NaN count stops here too, as both tests fail for it.
  if (!(b.m_fAnzahl > 0.0 || Null(b.m_fAnzahl))) return;
  zeile->AddValue(L"UWERT", UWert(b.GetUWert(w)));
  WennNicht0(zeile, L"FXUA", b.m_dTransmission, L"%.2f");
  // The g-value is kept as a fraction; the column shows it in percent, as it is entered.
  WennNicht0(zeile, L"GS", 100.0 * b.GetGsWert(), L"%.0f");
  WennNicht0(zeile, L"FF", b.GetFfWert(), L"%.1f");
  WennNicht0(zeile, L"FS", b.GetFsWert(), L"%.1f");
  WennNicht0(zeile, L"FC", b.GetFcWert(), L"%.1f");
  WennNicht0(zeile, L"ALPHA", b.GetAlpha(), L"%.1f");
  const double ue = b.GetUeWert(w, true);
  if (!Null(ue)) zeile->AddValue(L"UEWERT", UWert(ue));
  WennNicht0(zeile, L"QSI", b.m_dSolar, L"%.1f");
}

}  // namespace

void FillGebaeudehuelle(CPrintEngine* engine, CKalmVariante* variante) {
  // Static because the engine receives just the address and the tree has to outlive this call. The
  // next call empties it, so pointers to its nodes must not be kept.
  static CDataTree baum;
  baum.cleanUp();
  // Handed over before the variant is checked, so that a null variant leaves the engine with an
  // empty tree and not with the rows of an earlier report.
  if (engine != nullptr) engine->SetDataPtr(&baum);
  if (variante == nullptr) return;
  CKalmVariante& v = *variante;
  const CString name = v.m_bIstReferenz ? CString(L"Referenzgeb\u00e4ude") : CString();
  CDataTree* vk = baum.AddChild();
  vk->AddValue(L"NAME", name);
  CDataTree* volumen = vk->AddChild()->AddChild();
  CDataTree* bt = baum.AddChild();
  bt->AddValue(L"NAME", name);
  CDataTree* bauteile = bt->AddChild()->AddChild();

  for (POSITION pos = v.m_VolumenKoerper.GetHeadPosition(); pos != nullptr;) {
    if (CKalmVolumenKoerper* k = v.m_VolumenKoerper.GetNext(pos)) Koerper(volumen->AddChild(), *k);
  }
  SchreibeZahl(volumen, L"VE", v.GetVe(false), L"%.1f m\u00b3");
  SchreibeZahl(volumen, L"AN", v.GetAN(false), L"%.0f m\u00b2");

  SchreibeZahl(bauteile, L"UMFANG", v.m_dP, L"%.1f");
  SchreibeZahl(bauteile, L"BSTRICH", v.m_dB, L"%.1f");
  // Taken from the project once and used for the U-values of all rows.
  const sUebergangswiderstaende w = sUebergangswiderstaende::Von(v.GetProjekt());
  for (POSITION pos = v.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    if (const CKalmBauteil* b = v.m_Bauteile.GetNext(pos)) Bauteil(bauteile->AddChild(), *b, v, w);
  }
  SchreibeZahl(bauteile, L"GES_A", v.GetHuellflaeche(false), L"%.1f");
  CString af;
  // The window share is a fraction: 0.25 is printed as 25.0%, the doubled percent sign giving the
  // literal one.
  af.Format(L"%.1f m\u00b2 (%.1f%%)", v.GetFensterflaeche(), 100.0 * v.GetFensterflaechenanteil());
  bauteile->AddValue(L"GES_AF", af);
  SchreibeZahl(bauteile, L"GES_HT", v.m_dHT, L"%.1f");
  SchreibeZahl(bauteile, L"GES_QS", v.m_dSolar1, L"%.1f");
  SchreibeZahl(bauteile, L"GES_AZUVE", v.GetAVe(), L"%.1f");
  bauteile->AddValue(L"GES_WB_ZUS", UWert(v.GetWBZuschlag()));
  SchreibeZahl(bauteile, L"GES_FXUA", v.m_dHTSumme, L"%.1f");
}
