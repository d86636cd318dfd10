// The efficiency scale: scale choice, fitting and the drawing, all in design units of a
// 700 x 350 space mapped onto the target.
#include "print/energieausweis_gdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/uebersetzen.h"
#include "gdiplus/dc.h"

using namespace Gdiplus;

namespace {

// The top byte is the opacity, FF being opaque. The bars run from green over yellow to red with
// the last three.
constexpr ARGB kWeiss = 0xFFFFFFFF;
constexpr ARGB kSchwarz = 0xFF000000;
constexpr ARGB kRot = 0xFFFF3232;
constexpr ARGB kGruen = 0xFF32FF32;
constexpr ARGB kGelb = 0xFFFFFF32;

// Half up to a whole number.
double Runden(double x) { return std::floor(x + 0.5); }

// The whole part, kept within what the scale can use (the automatic maximum of an absurd
// comparison value would not fit an int).
long long Ganz(double x) {
  // Written as a negated comparison so that a value that is not a number is caught here too;
  // converting it, or one out of range, to an integer would be undefined. Otherwise the fraction
  // is cut off: 12.7 gives 12.
  if (!(x > -9.0e15)) return -9000000000000000LL;
  if (!(x < 9.0e15)) return 9000000000000000LL;
  return static_cast<long long>(x);
}

// The value's text beside an arrow or a marker.
CString WertText(double wert, bool gueltig) {
  CString t;
  if (gueltig) {
    t.Format(L"%.1f kWh/(m\u00b2a)", wert);
  } else {
    t = L"Wert ung\u00fcltig!";
  }
  return t;
}

}  // namespace

IMPLEMENT_DYNCREATE(CEnergieausweisGDI, CWnd)

BEGIN_MESSAGE_MAP(CEnergieausweisGDI, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

CEnergieausweisGDI::CEnergieausweisGDI() {
  // The class table is filled once and kept for the object's life. GDI+ is started per object, and
  // the token must reach the matching shutdown in the destructor.
  AppendEnergieeffizienzklassen(m_Klassen);
  GdiplusStartupInput input;
  GdiplusStartup(&m_gdiplusToken, &input, nullptr);
}

CEnergieausweisGDI::~CEnergieausweisGDI() { GdiplusShutdown(m_gdiplusToken); }

// Orders descending: 120 against 80 gives -1. A value that is not a number counts as equal to any
// other.
int CEnergieausweisGDI::VergleicheWert2(const EnergieDaten& a, const EnergieDaten& b) {
  if (a.wert2 > b.wert2) return -1;
  if (a.wert2 < b.wert2) return 1;
  return 0;
}

// Takes copies of the building and the list, then settles the edition and the scale. Call it
// before drawing, as the positions of arrows, markers and labels divide by the maximum chosen
// here.
void CEnergieausweisGDI::SetDaten(const EnergieDaten& gebaeude, const CArray<EnergieDaten>& vergleich, int modus,
                                  bool festeSkala, const int* regelwerk) {
  m_Vergleich.RemoveAll();
  for (INT_PTR i = 0; i < vergleich.GetSize(); ++i) m_Vergleich.Add(vergleich[i]);
  if (m_Vergleich.GetSize() > 1) {
    // A value that is not a number sorts last, so the order stays a strict one.
    auto schluessel = [](const EnergieDaten& e) { return std::isnan(e.wert2) ? -INFINITY : e.wert2; };
    // Largest first is relied on twice: the automatic scale reads entry 0 as the maximum, and the
    // marker labels are stacked in this order. Equal values keep the caller's order.
    std::stable_sort(m_Vergleich.GetData(), m_Vergleich.GetData() + m_Vergleich.GetSize(),
                     [&](const EnergieDaten& a, const EnergieDaten& b) { return schluessel(a) > schluessel(b); });
  }
  m_Gebaeude = gebaeude;
  m_nModus = modus;
  m_bFesteSkala = festeSkala;
  // Without a pointer the edition is 0, which sets neither flag and so gives the old layout.
  const int ausgabe = regelwerk != nullptr ? *regelwerk : 0;
  m_bIs2014 = ausgabe == 1;
  m_bIsGEG = ausgabe == 2;

  if (m_bFesteSkala) {
    // Ten steps of 25 or eight steps of 50; the comparison values have no influence on the fixed
    // scale.
    m_fSkalaMax = IsNeueAusgabe() ? 250.0f : 400.0f;
    m_fSkalaSchritt = IsNeueAusgabe() ? 25.0f : 50.0f;
    return;
  }
  // The automatic scale looks at the comparison list alone, not at the building's own values. An
  // empty list, or a largest value that is not positive and finite, gets 0 to 1000 in hundreds.
  const float w = m_Vergleich.GetSize() > 0 ? static_cast<float>(m_Vergleich[0].wert2) : 0.0f;
  if (!(w > 0.0f) || !std::isfinite(w)) {
    m_fSkalaMax = 1000.0f;
    m_fSkalaSchritt = 100.0f;
    return;
  }
  // The maximum becomes about twice the largest value, rounded to tens: 87 gives 17.4, then 17,
  // then 170. A small value such as 2 would round to 0 and is lifted to 10.
  float t = w * 0.1f;
  t = t + t;
  float max = 10.0f * static_cast<float>(Runden(t));
  if (max < 10.0f) max = 10.0f;
  static constexpr float kSchritte[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
  // Kept only when no step of the table fits, which happens for very large maxima: 12000 is still
  // 12 steps of 1000, so it gets steps of 1200.
  float schritt = static_cast<float>(Runden(max / 10.0f));
  for (float s : kSchritte) {
    const double n = Runden(max / s);
    // The first, and so the smallest, step that gives 5 to 11 divisions wins. For 170, steps of 10
    // give 17, too many; steps of 20 give 8.5, rounded to 9, and are taken.
    if (n > 4 && n <= 11) {
      schritt = s;
      break;
    }
  }
  const long long m = Ganz(max);
  const long long st = std::max(1LL, Ganz(schritt));
  const long long r = m % st;
  // Raises the maximum to a whole multiple of the step, so that the last label falls on it: 170
  // with steps of 20 leaves 10 and becomes 180. The lower bound of 1 on the step keeps the
  // remainder from dividing by zero.
  if (r > 0) max = static_cast<float>(m - r + st);
  m_fSkalaMax = max;
  m_fSkalaSchritt = schritt;
}

void CEnergieausweisGDI::SetZielRect(int left, int top, int right, int bottom) {
  // Takes edges, not a size. It is meant for drawing on a foreign device context, as OnPaint
  // replaces the target by the client area at each paint.
  m_Ziel = RectToRectF(left, top, right, bottom);
}

RectF CEnergieausweisGDI::RectToRectF(int left, int top, int right, int bottom) {
  return RectF(static_cast<REAL>(left), static_cast<REAL>(top), static_cast<REAL>(right - left),
               static_cast<REAL>(bottom - top));
}

// The largest rectangle of the wanted height-to-width ratio, centred in the target. At a ratio of
// 0.5, a 700 x 700 target gives 700 x 350 moved down by 175, and 1000 x 350 gives 700 x 350 moved
// right by 150. The target's width must not be zero.
RectF CEnergieausweisGDI::GetZeichenRect() const {
  const RectF& z = m_Ziel;
  if (z.Height / z.Width >= m_fSeitenverhaeltnis) {
    const REAL h = m_fSeitenverhaeltnis * z.Width;
    return RectF(z.X, z.Y + (z.Height - h) / 2, z.Width, h);
  }
  const REAL w = z.Height / m_fSeitenverhaeltnis;
  return RectF(z.X + (z.Width - w) / 2, z.Y, w, z.Height);
}

// A target away from the origin moves the picture by its left and top.
PointF CEnergieausweisGDI::TransformPunkt(const PointF& p) const {
  // Design units to device pixels. The factors and m_Zeichen must belong to the current target, so
  // DrawAusweisSkala sets them before anything is drawn.
  return PointF(m_fSx * p.X + (m_Ziel.Width - m_Zeichen.Width) / 2 + m_Ziel.X,
                m_fSy * p.Y + (m_Ziel.Height - m_Zeichen.Height) / 2 + m_Ziel.Y);
}

RectF CEnergieausweisGDI::TransformRect(const RectF& r) const {
  const PointF o = TransformPunkt(PointF(r.X, r.Y));
  return RectF(o.X, o.Y, r.Width * m_fSx, r.Height * m_fSy);
}

float CEnergieausweisGDI::WertPosition(double wert) const {
  // Something that is not a number would pass through the limits below unpredictably, so it goes
  // to the left end.
  if (!std::isfinite(wert)) return 75.0f;
  // The bar is 550 units wide from 75, and the maximum sits at 95 percent of it: 125 on a scale to
  // 250 gives 75 + 261.25 = 336.25, and 250 gives 597.5. Larger values use the last stretch and
  // stop at 625, negative ones at 75.
  const float q = static_cast<float>(wert) / m_fSkalaMax * 550.0f * 0.95f;
  return 75.0f + std::min(std::max(q, 0.0f), 550.0f);
}

void CEnergieausweisGDI::OnPaint() {
  CPaintDC dc(this);
  // The buffer copies its picture to the paint context when it is destroyed, so it must be
  // declared after dc.
  CMemDC mem(dc, this);
  CRect client;
  GetClientRect(&client);
  m_Ziel = RectToRectF(client.left, client.top, client.right, client.bottom);
  DrawAusweisSkala(nullptr, &mem);
}

void CEnergieausweisGDI::DrawAusweisSkala(CDC* pDC, CMemDC* pMemDC) {
  // The buffer wins when both are given, and it also decides the background: button colour for the
  // window, white for a plain device context.
  CDC* dc = pMemDC != nullptr ? &pMemDC->GetDC() : pDC;
  if (dc == nullptr || dc->GetSafeHdc() == nullptr) return;
  // An empty target would lead to a division by zero in GetZeichenRect.
  if (!(m_Ziel.Width > 0) || !(m_Ziel.Height > 0)) return;

  Graphics g(dc->GetSafeHdc());
  Color hintergrund;
  hintergrund.SetFromCOLORREF(afxGlobalData.clrBtnFace);
  m_Hintergrund = hintergrund.GetValue();
  // The transformed coordinates are pixels; the default page unit would scale them again on a
  // printer.
  g.SetPageUnit(UnitPixel);
  g.SetSmoothingMode(SmoothingModeHighQuality);
  g.Clear(Color(pMemDC != nullptr ? m_Hintergrund : kWeiss));

  m_Zeichen = GetZeichenRect();
  m_fSy = m_Zeichen.Height / m_fHoehe;
  m_fSx = m_Zeichen.Width / m_fBreite;

  DrawFarbbalken(g);
  const bool klassenModus = m_nModus == 0 || m_nModus == 3 || m_nModus == 4 || m_nModus == 5;
  // The class letters have limits that suit only the fixed scale of the newer editions, so other
  // scales show the plain bars.
  if (klassenModus && m_bFesteSkala && IsNeueAusgabe()) DrawKlassen(g);
  DrawSkalenwerte(g);

  // The building's own texts replace both lines of every arrow.
  const bool eigeneTexte = !m_Gebaeude.text1.IsEmpty() || !m_Gebaeude.text2.IsEmpty();
  // One own text is enough to drop both standard lines: with only text1 set, the second line stays
  // empty.
  auto oben = [&](double wert, const CString& z1, const CString& z2) {
    DrawPfeilOben(g, wert, eigeneTexte ? m_Gebaeude.text1 : z1, eigeneTexte ? m_Gebaeude.text2 : z2);
  };
  auto unten = [&](const CString& z1, const CString& z2) {
    DrawPfeilUnten(g, m_Gebaeude.wert2, eigeneTexte ? m_Gebaeude.text1 : z1, eigeneTexte ? m_Gebaeude.text2 : z2);
  };
  const CString anmerkung(L"(\"Gesamtenergieeffizienz\")");
  switch (m_nModus) {
    case 0:
      oben(m_Gebaeude.wert1, CString(), KalmText("Endenergiebedarf dieses Geb\u00e4udes"));
      unten(KalmText("Prim\u00e4renergiebedarf dieses Geb\u00e4udes"),
            IsNeueAusgabe() ? CString() : KalmText("(\"Gesamtenergieeffizienz\")"));
      break;
    case 1:
    // Here the upper arrow carries wert2, not wert1, and the space under the bars belongs to the
    // comparison markers.
    case 2:
      oben(m_Gebaeude.wert2, CString(L"Prim\u00e4renergiebedarf dieses Geb\u00e4udes"),
           IsNeueAusgabe() ? CString() : anmerkung);
      DrawVergleichswerte(g);
      break;
    case 3:
    case 4:
    case 5:
      oben(m_Gebaeude.wert1,
           CString(IsNeueAusgabe() ? L"Endenergieverbrauch dieses Geb\u00e4udes" : L"Dieses Geb\u00e4ude"), CString());
      // The lower arrow and the comparison markers share the space under the bars, and the
      // conditions here never allow both. Mode 3 on the fixed scale of the old edition shows
      // neither.
      if (m_nModus == 3 && m_bFesteSkala && IsNeueAusgabe()) {
        unten(CString(L"Prim\u00e4renergieverbrauch dieses Geb\u00e4udes"), CString());
      }
      if (m_nModus != 3 || !m_bFesteSkala) DrawVergleichswerte(g);
      break;
    default:
      break;
  }
}

void CEnergieausweisGDI::DrawFarbbalken(Graphics& g) {
  for (const REAL y : {100.0f, 150.0f}) {
    // The three parts of a bar overlap by one unit, 85 to 300, 299 to 401 and 400 to 615, so that
    // no gap opens between them after scaling.
    const RectF links = TransformRect(RectF(85, y, 215, 30));
    LinearGradientBrush gruenGelb(links, Color(kGruen), Color(kGelb), 0);
    gruenGelb.SetWrapMode(WrapModeTile);
    Pen randLinks(&gruenGelb, 1);
    g.DrawRectangle(&randLinks, links);
    g.FillRectangle(&gruenGelb, links);

    const RectF mitte = TransformRect(RectF(299, y, 102, 30));
    SolidBrush gelb{Color(kGelb)};
    Pen randMitte(&gelb, 1);
    g.DrawRectangle(&randMitte, mitte);
    g.FillRectangle(&gelb, mitte);

    const RectF rechts = TransformRect(RectF(400, y, 215, 30));
    LinearGradientBrush gelbRot(rechts, Color(kGelb), Color(kRot), 0);
    gelbRot.SetWrapMode(WrapModeTile);
    Pen randRechts(&gelbRot, 1);
    g.DrawRectangle(&randRechts, rechts);
    g.FillRectangle(&gelbRot, rechts);
  }

  // The rounded ends: rectangles beside the pies, radius 10.
  struct Stueck {
    ARGB farbe;
    RectF rechteck;
    RectF kreis;
    REAL start;
    REAL winkel;
  };
  // Angles are in degrees, clockwise from the right. The first entry sweeps from 180 to 270, the
  // upper left quarter. The upper bar is rounded at its top corners and the lower bar at its
  // bottom ones; the rectangles fill what the pies leave open.
  const Stueck enden[] = {
      {kGruen, RectF(75, 110, 10, 20), RectF(75, 100, 20, 20), 180, 90},
      {kGruen, RectF(75, 150, 10, 20), RectF(75, 160, 20, 20), 90, 180},
      {kRot, RectF(615, 110, 10, 20), RectF(605, 100, 20, 20), 0, -90},
      {kRot, RectF(615, 150, 10, 20), RectF(605, 160, 20, 20), 0, 90},
  };
  for (const Stueck& e : enden) {
    SolidBrush pinsel{Color(e.farbe)};
    Pen stift(Color(e.farbe), 1);
    const RectF r = TransformRect(e.rechteck);
    g.FillRectangle(&pinsel, r);
    g.DrawRectangle(&stift, r);
    const RectF k = TransformRect(e.kreis);
    g.FillPie(&pinsel, k, e.start, e.winkel);
    g.DrawPie(&stift, k, e.start, e.winkel);
  }
}

// Walks the classes with the previous limit as the lower one, so m_Klassen must be in ascending
// order. Smoothing is off for sharp dividing lines and put back at the end.
void CEnergieausweisGDI::DrawKlassen(Graphics& g) {
  const SmoothingMode vorher = g.GetSmoothingMode();
  g.SetSmoothingMode(SmoothingModeNone);
  const float s = GetSchriftGroesse();
  const PointF ende = TransformPunkt(PointF(625, 100));
  const REAL yOben = TransformPunkt(PointF(0, 100)).Y;
  const REAL yUnten = TransformPunkt(PointF(0, 130)).Y;
  Pen schwarz(Color(kSchwarz), 1);
  REAL grenzeVorher = TransformPunkt(PointF(75, 100)).X;
  float limitVorher = 0.0f;
  const double w = m_Gebaeude.wert1;
  for (INT_PTR i = 0; i < m_Klassen.GetSize(); ++i) {
    const Kategorie& k = m_Klassen[i];
    const REAL xg = k.Grenze / m_fSkalaMax * 550.0f * 0.95f + 75.0f;
    g.DrawLine(&schwarz, TransformPunkt(PointF(xg, 100)), TransformPunkt(PointF(xg, 130)));
    const REAL xt = TransformPunkt(PointF(xg, 100)).X;
    // A class that reaches beyond the bar has its letter centred in the visible part only.
    const REAL bis = std::min(xt, ende.X);
    // The lower limit belongs to the class and the upper does not: with limits 30 and 50, a value
    // of 50 falls into the next class. The building's class gets a letter twice as large; a
    // negative value marks none.
    const bool eigene = w >= 0 && w >= limitVorher && w < k.Grenze;
    DrawTextArial(g, k.Bezeichnung, eigene ? 2.4f * s : 1.2f * s, PointF((grenzeVorher + bis) / 2, (yOben + yUnten) / 2),
                  StringAlignmentCenter, StringAlignmentCenter);
    grenzeVorher = xt;
    limitVorher = k.Grenze;
  }
  g.SetSmoothingMode(vorher);
}

void CEnergieausweisGDI::DrawSkalenwerte(Graphics& g) {
  const float s = GetSchriftGroesse();
  const long long schritt = Ganz(m_fSkalaSchritt);
  // Same scaling as WertPosition, so labels and arrows agree: 25 of 250 gives 52.25 units.
  const REAL dx = m_fSkalaSchritt / m_fSkalaMax * 550.0f * 0.95f;
  // A step of zero would keep the loop below from ever ending.
  if (!(dx > 0)) return;
  REAL x = 75.0f;
  double v = 0.0;
  bool erster = true;
  while (x <= 625.0f) {
    CString text;
    // Compared as whole numbers, so small float errors cannot hide the end. On the scale to 250
    // the eleventh label stands at 597.5 and reads as "at least 250"; the next would be at 649.75,
    // past the bar.
    if (Ganz(Runden(v)) < Ganz(Runden(m_fSkalaMax))) {
      text.Format(L"%.0f", v);
    } else {
      CString zeichen;
      zeichen.Format(L"%c", static_cast<wchar_t>(0x2265));
      text.Format(L"%s%.0f", zeichen.GetString(), static_cast<double>(m_fSkalaMax));
    }
    // The first label starts at the bar's edge instead of being centred on it, so it does not
    // stick out to the left.
    DrawTextArial(g, text, s, TransformPunkt(PointF(x, 132)), erster ? StringAlignmentNear : StringAlignmentCenter,
                  StringAlignmentNear);
    erster = false;
    v += static_cast<double>(schritt);
    x += dx;
  }
}

// Draws the outline for both arrows and returns where their texts go. The first three lengths are
// heights in design units: tip, base of the head, end of the shaft; halb is half the head's width.
CEnergieausweisGDI::PfeilText CEnergieausweisGDI::DrawPfeilRahmen(Graphics& g, double wert, REAL spitze,
                                                                   REAL schulter, REAL ende, REAL halb) {
  const REAL x = WertPosition(wert);
  // The shaft's sides are cut to whole units while the tip stays exact: a tip at 336.25 has its
  // sides at 324 and 348.
  const REAL l = static_cast<REAL>(static_cast<int>(x - 12));
  const REAL r = static_cast<REAL>(static_cast<int>(x + 12));
  Pen schwarz(Color(kSchwarz), 1);
  auto linie = [&](REAL x1, REAL y1, REAL x2, REAL y2) {
    g.DrawLine(&schwarz, TransformPunkt(PointF(x1, y1)), TransformPunkt(PointF(x2, y2)));
  };
  linie(x, spitze, x - halb, schulter);
  linie(x, spitze, x + halb, schulter);
  linie(l, ende, r, ende);
  linie(r, ende, r, schulter);
  linie(l, schulter, l, ende);
  linie(l, schulter, x - halb, schulter);
  linie(r, schulter, x + halb, schulter);

  PfeilText t;
  // The upper arrow's shaft ends above its shoulder and the lower one's below, so the smaller
  // height is taken for the top corner.
  t.lo = TransformPunkt(PointF(l, std::min(schulter, ende)));
  t.ru = TransformPunkt(PointF(r, std::max(schulter, ende)));
  // In the right half of the scale the text stands left of the shaft, aligned to its right edge,
  // to stay inside the picture. Exactly half still goes to the right; the distance of 10 is in
  // pixels.
  const bool links = m_fSkalaMax > 0 && std::isfinite(wert) && wert / m_fSkalaMax > 0.5;
  t.x = links ? t.lo.X - 10 : t.ru.X + 10;
  t.h = links ? StringAlignmentFar : StringAlignmentNear;
  return t;
}

void CEnergieausweisGDI::DrawPfeilOben(Graphics& g, double wert, const CString& zeile1, const CString& zeile2) {
  const PfeilText t = DrawPfeilRahmen(g, wert, 97, 60, 35, 18);
  const float s = GetSchriftGroesse();
  REAL y = t.lo.Y + s;
  for (const CString* z : {&zeile1, &zeile2}) {
    // An empty line takes no space, so the value below it moves up.
    if (z->IsEmpty()) continue;
    DrawTextArial(g, *z, s, PointF(t.x, y), t.h, StringAlignmentCenter);
    y += 1.3f * s;
  }
  DrawTextArial(g, WertText(wert, wert >= 0 && std::isfinite(wert)), s, PointF(t.x, y), t.h, StringAlignmentCenter);
}

void CEnergieausweisGDI::DrawPfeilUnten(Graphics& g, double wert, const CString& zeile1, const CString& zeile2) {
  const PfeilText t = DrawPfeilRahmen(g, wert, 183, 220, 245, 20);
  const float s = GetSchriftGroesse();
  const REAL y1 = t.ru.Y;
  DrawTextArial(g, WertText(wert, wert >= 0 && std::isfinite(wert)), s, PointF(t.x, y1 - 3.6f * s), t.h,
                StringAlignmentCenter);
  if (!zeile1.IsEmpty()) DrawTextArial(g, zeile1, s, PointF(t.x, y1 - 2.3f * s), t.h, StringAlignmentCenter);
  if (!zeile2.IsEmpty()) {
    DrawTextArial(g, zeile2, s, PointF(t.x, zeile1.IsEmpty() ? y1 - 2.3f * s : y1 - s), t.h,
                  StringAlignmentCenter);
  }
}

void CEnergieausweisGDI::DrawVergleichswerte(Graphics& g) {
  const float s = 0.7f * GetSchriftGroesse();
  SolidBrush schwarzPinsel{Color(kSchwarz)};
  Pen schwarz(Color(kSchwarz), 1);
  for (INT_PTR i = 0; i < m_Vergleich.GetSize(); ++i) {
    const EnergieDaten& e = m_Vergleich[i];
    REAL x = 75.0f;
    if (std::isfinite(e.wert2)) {
      const REAL q = static_cast<REAL>(e.wert2 / m_fSkalaMax) * 550.0f * 0.95f;
      x = 75.0f + std::min(std::max(q, 0.0f), 550.0f);
    }
    const PointF kopf[] = {TransformPunkt(PointF(x, 180)), TransformPunkt(PointF(x + 5, 190)),
                           TransformPunkt(PointF(x, 186)), TransformPunkt(PointF(x - 5, 190))};
    g.DrawPolygon(&schwarz, kopf, 4);
    g.FillPolygon(&schwarzPinsel, kopf, 4);
    // Each marker's line ends 3 font sizes lower than the one before. As the largest value comes
    // first, the longer lines stand further left, and their labels pass below the shorter ones on
    // the right. At s = 7 the ends are 210, 231 and 252.
    const int zeile = static_cast<int>(210 + 3 * s * static_cast<float>(i));
    // Only the position and width of this rectangle are used; its height is negative.
    const RectF feld = TransformRect(RectF(static_cast<REAL>(static_cast<int>(x - 1)), static_cast<REAL>(zeile),
                                           static_cast<REAL>(static_cast<int>(x + 1) - static_cast<int>(x - 1)),
                                           static_cast<REAL>(200 - zeile)));
    g.DrawLine(&schwarz, TransformPunkt(PointF(x, 180)), TransformPunkt(PointF(x, static_cast<REAL>(zeile))));
    const REAL xt = feld.X + feld.Width + 3;
    DrawTextArial(g, e.text1, s, PointF(xt, feld.Y - 1.3f * s), StringAlignmentNear, StringAlignmentNear);
    // Zero counts as invalid for a comparison value, while the arrows accept it.
    DrawTextArial(g, WertText(e.wert2, e.wert2 > 0 && std::isfinite(e.wert2)), s, PointF(xt, feld.Y),
                  StringAlignmentNear, StringAlignmentNear);
  }
}

// The position is in pixels, already transformed, and h and v say which side of the text lies on
// it. The size is in points, so its size in pixels follows the resolution of the device context.
void CEnergieausweisGDI::DrawTextArial(Graphics& g, const CString& text, float groesse, const PointF& at,
                                       StringAlignment h, StringAlignment v) {
  if (text.IsEmpty()) return;
  Font font(L"Arial", groesse, FontStyleBold, UnitPoint);
  SolidBrush schwarz{Color(kSchwarz)};
  StringFormat format;
  format.SetAlignment(h);
  format.SetLineAlignment(v);
  g.DrawString(text.GetString(), -1, &font, at, &format, &schwarz);
}
