// The efficiency scale: the scale's maximum and step, the fitted rectangle, and the drawing
// on the recording canvas against coordinates worked out by hand from the design numbers
// (bar x 75..625, value at 75 + v / max x 550 x 0.95); on cairo the printed bitmap and a
// window painting itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "gdiplus/cairo_canvas.h"
#include "gdiplus/dc.h"
#include "gdiplus/picture.h"
#include "gdiplus/recording_canvas.h"
#include "print/druck_kopf.h"
#include "print/energieausweis_gdi.h"
#include "trav/datatree.h"
#include "druck_fixture.h"

using kalm::gdi::Align;
using kalm::gdi::Primitive;
using kalm::gdi::PrimitiveKind;

namespace {

constexpr std::uint32_t kWeiss = 0xFFFFFFFF;
constexpr std::uint32_t kSchwarz = 0xFF000000;
constexpr std::uint32_t kRot = 0xFFFF3232;
constexpr std::uint32_t kGruen = 0xFF32FF32;
constexpr std::uint32_t kGelb = 0xFFFFFF32;
constexpr double kEps = 1e-3;

// Comparison entries "V1", "V2", ... in the order given.
void Fuelle(CArray<EnergieDaten>& l, const std::vector<double>& werte) {
  l.RemoveAll();
  int n = 0;
  for (double w : werte) {
    CString name;
    name.Format(L"V%d", ++n);
    l.Add(EnergieDaten(0.0, w, name, CString(L"nie gezeigt")));
  }
}

std::vector<Primitive> Zeichne(CEnergieausweisGDI& skala, int l, int t, int r, int b) {
  kalm::gdi::RecordingCanvas canvas(1000, 1000, 96);
  CDC dc(&canvas);
  skala.SetZielRect(l, t, r, b);
  skala.DrawAusweisSkala(&dc, nullptr);
  return canvas.Primitives();
}

std::vector<Primitive> Von(const std::vector<Primitive>& p, PrimitiveKind kind) {
  std::vector<Primitive> out;
  for (const Primitive& x : p)
    if (x.kind == kind) out.push_back(x);
  return out;
}

const Primitive* Text(const std::vector<Primitive>& p, const std::wstring& text) {
  for (const Primitive& x : p)
    if (x.kind == PrimitiveKind::Text && x.text == text) return &x;
  return nullptr;
}

std::string U8(const std::wstring& w) { return CString(w.c_str()).ToUtf8(); }

struct Linie {
  double x1, y1, x2, y2;
};

void ErwarteLinien(const std::vector<Primitive>& linien, std::size_t ab, const std::vector<Linie>& soll) {
  ASSERT_GE(linien.size(), ab + soll.size());
  for (std::size_t i = 0; i < soll.size(); ++i) {
    const Primitive& l = linien[ab + i];
    EXPECT_NEAR(l.points[0].x, soll[i].x1, kEps) << "line " << i;
    EXPECT_NEAR(l.points[0].y, soll[i].y1, kEps) << "line " << i;
    EXPECT_NEAR(l.points[1].x, soll[i].x2, kEps) << "line " << i;
    EXPECT_NEAR(l.points[1].y, soll[i].y2, kEps) << "line " << i;
    EXPECT_EQ(l.paint.argb, kSchwarz);
    EXPECT_EQ(l.penWidth, 1.0);
  }
}

}  // namespace

// Fixed scales by edition; the automatic one reaches about twice the largest comparison
// value: 137.4 -> t = 27.48 -> 270, steps 1..20 give 270, 135, 54, 27, 14 ticks, 50 gives 5
// -> 300/50; 37.2 -> 70/10; 5 -> 10/1; 999 -> 2000/200; 0.3 -> 10 at least (t 0.06 rounds
// to 0) with step 1; none, a first value <= 0 or not finite -> 1000/100.
TEST(EnergieausweisGDI, ScaleMaximumAndStep) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    const char* name;
    std::vector<double> liste;
    bool fest;
    int regelwerk;
    float max, schritt;
  };
  Fall faelle[] = {
      {"none", {}, false, 2, 1000, 100},
      {"137.4", {137.4}, false, 2, 300, 50},
      {"37.2", {37.2}, false, 1, 70, 10},
      {"5", {5}, false, 0, 10, 1},
      {"999 among smaller", {20, 999, 5}, false, 2, 2000, 200},
      {"0.3", {0.3}, false, 2, 10, 1},
      {"all <= 0", {0, -1}, false, 2, 1000, 100},
      {"not finite", {nan}, false, 2, 1000, 100},
      {"fixed GEG", {999}, true, 2, 250, 25},
      {"fixed 2014", {}, true, 1, 250, 25},
      {"fixed 2009", {999}, true, 0, 400, 50},
  };
  for (Fall& f : faelle) {
    CEnergieausweisGDI skala;
    CArray<EnergieDaten> liste;
    Fuelle(liste, f.liste);
    skala.SetDaten(EnergieDaten(1, 2, CString(), CString()), liste, 1, f.fest, &f.regelwerk);
    EXPECT_EQ(skala.GetSkalaMax(), f.max) << f.name;
    EXPECT_EQ(skala.GetSkalaSchritt(), f.schritt) << f.name;
    EXPECT_EQ(skala.GetRegelwerk(), f.regelwerk) << f.name;
  }
}

// The window keeps copies, the list sorted with the largest wert2 first (equal ones in
// their order), and the defaults before any data.
TEST(EnergieausweisGDI, SetDatenKeepsSortedCopies) {
  CEnergieausweisGDI skala;
  EXPECT_EQ(skala.GetGebaeude().wert1, -1.0);
  EXPECT_EQ(skala.GetGebaeude().wert2, -1.0);
  EXPECT_EQ(skala.GetModus(), 0);
  EXPECT_TRUE(skala.IsFesteSkala());
  EXPECT_EQ(skala.GetSkalaMax(), 450.0f);
  EXPECT_EQ(skala.GetSkalaSchritt(), 50.0f);

  EnergieDaten gebaeude(87.5, 112.0, CString(), CString(L"Dieses Geb\u00e4ude"));
  CArray<EnergieDaten> vergleich;
  Fuelle(vergleich, {60, 140, 60, -1, 200});
  int regelwerk = 2;
  skala.SetDaten(gebaeude, vergleich, 1, false, &regelwerk);
  gebaeude.wert1 = 5.0;
  vergleich.RemoveAll();
  regelwerk = 0;
  EXPECT_EQ(skala.GetGebaeude().wert1, 87.5);
  EXPECT_EQ(skala.GetGebaeude().text2, CString(L"Dieses Geb\u00e4ude"));
  ASSERT_EQ(skala.GetVergleich().GetSize(), 5);
  const char* reihe[] = {"V5", "V2", "V1", "V3", "V4"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(skala.GetVergleich()[i].text1.ToUtf8(), reihe[i]) << i;
  EXPECT_EQ(skala.GetModus(), 1);
  EXPECT_FALSE(skala.IsFesteSkala());
  EXPECT_EQ(skala.GetRegelwerk(), 2);
  EXPECT_EQ(CEnergieausweisGDI::VergleicheWert2(EnergieDaten(0, 3, L"", L""), EnergieDaten(0, 2, L"", L"")), -1);
  EXPECT_EQ(CEnergieausweisGDI::VergleicheWert2(EnergieDaten(0, 2, L"", L""), EnergieDaten(0, 3, L"", L"")), 1);
  EXPECT_EQ(CEnergieausweisGDI::VergleicheWert2(EnergieDaten(0, 2, L"", L""), EnergieDaten(0, 2, L"", L"")), 0);
}

// The largest 2:1 rectangle, centred: 800 x 200 -> 400 x 200 at x 200; 300 x 600 -> 300 x
// 150 at y 225. The drawing follows: the first segment's frame at 200 + 85 x 4/7.
TEST(EnergieausweisGDI, FittingKeepsTwoToOneCentred) {
  CEnergieausweisGDI skala;
  int geg = 2;
  skala.SetDaten(EnergieDaten(120, 180, L"", L""), CArray<EnergieDaten>(), 0, true, &geg);

  std::vector<Primitive> p = Zeichne(skala, 0, 0, 800, 200);
  Gdiplus::RectF z = skala.GetZeichenRect();
  EXPECT_FLOAT_EQ(z.X, 200);
  EXPECT_FLOAT_EQ(z.Y, 0);
  EXPECT_FLOAT_EQ(z.Width, 400);
  EXPECT_FLOAT_EQ(z.Height, 200);
  const std::vector<Primitive> rahmen = Von(p, PrimitiveKind::StrokeRect);
  ASSERT_FALSE(rahmen.empty());
  EXPECT_NEAR(rahmen[0].rect.x, 200 + 85 * 4.0 / 7, kEps);
  EXPECT_NEAR(rahmen[0].rect.y, 100 * 4.0 / 7, kEps);
  EXPECT_NEAR(rahmen[0].rect.w, 215 * 4.0 / 7, kEps);
  EXPECT_NEAR(skala.GetSchriftGroesse(), 11 * 4.0 / 7, 1e-5);
  ASSERT_NE(Text(p, L"0"), nullptr);
  EXPECT_NEAR(Text(p, L"0")->pt, 11 * 4.0 / 7, 1e-5);

  p = Zeichne(skala, 0, 0, 300, 600);
  z = skala.GetZeichenRect();
  EXPECT_FLOAT_EQ(z.X, 0);
  EXPECT_FLOAT_EQ(z.Y, 225);
  EXPECT_FLOAT_EQ(z.Width, 300);
  EXPECT_FLOAT_EQ(z.Height, 150);
  EXPECT_NEAR(Von(p, PrimitiveKind::StrokeRect)[0].rect.y, 225 + 100 * 3.0 / 7, kEps);

  // A target away from the origin moves the picture with it: the first pie's box (75, 100).
  p = Zeichne(skala, 100, 50, 800, 400);
  const std::vector<Primitive> pies = Von(p, PrimitiveKind::FillPie);
  ASSERT_FALSE(pies.empty());
  EXPECT_NEAR(pies[0].rect.x, 175, kEps);
  EXPECT_NEAR(pies[0].rect.y, 150, kEps);

  // Nothing to draw on.
  EXPECT_TRUE(Zeichne(skala, 0, 0, 0, 350).empty());
  EXPECT_TRUE(Zeichne(skala, 0, 0, 700, -5).empty());
  EXPECT_TRUE(Zeichne(skala, 10, 10, 5, 50).empty());
}

// The print drawing of a GEG demand certificate: fixed 250/25, mode 0, wert1 120 (class D),
// wert2 180, on 700 x 350 so that design and device units agree and s = 11 pt.
TEST(EnergieausweisGDI, DemandDrawingAtTheDesignCoordinates) {
  CEnergieausweisGDI skala;
  int geg = 2;
  skala.SetDaten(EnergieDaten(120, 180, L"", L""), CArray<EnergieDaten>(), 0, true, &geg);
  const std::vector<Primitive> p = Zeichne(skala, 0, 0, 700, 350);
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p[0].kind, PrimitiveKind::Clear);
  EXPECT_EQ(p[0].paint.argb, kWeiss);

  // The bands: each segment framed in its own paint, then filled with it.
  struct Segment {
    double x, w;
    kalm::gdi::PaintKind kind;
    std::uint32_t von, bis;
  };
  const Segment segmente[] = {{85, 215, kalm::gdi::PaintKind::Gradient, kGruen, kGelb},
                              {299, 102, kalm::gdi::PaintKind::Solid, kGelb, kGelb},
                              {400, 215, kalm::gdi::PaintKind::Gradient, kGelb, kRot}};
  std::size_t i = 1;
  for (double y : {100.0, 150.0}) {
    for (const Segment& s : segmente) {
      for (PrimitiveKind k : {PrimitiveKind::StrokeRect, PrimitiveKind::FillRect}) {
        ASSERT_LT(i, p.size());
        const Primitive& q = p[i++];
        EXPECT_EQ(q.kind, k) << s.x << "/" << y;
        EXPECT_NEAR(q.rect.x, s.x, kEps);
        EXPECT_NEAR(q.rect.y, y, kEps);
        EXPECT_NEAR(q.rect.w, s.w, kEps);
        EXPECT_NEAR(q.rect.h, 30, kEps);
        EXPECT_EQ(q.paint.kind, s.kind);
        EXPECT_EQ(q.paint.argb, s.von);
        EXPECT_EQ(q.paint.argb2, s.bis);
        if (s.kind == kalm::gdi::PaintKind::Gradient) {
          EXPECT_TRUE(q.paint.tile);
          EXPECT_NEAR(q.paint.rect.x, s.x, kEps);
          EXPECT_NEAR(q.paint.rect.w, s.w, kEps);
        }
        if (k == PrimitiveKind::StrokeRect) {
          EXPECT_EQ(q.penWidth, 1.0);
        }
      }
    }
  }
  // The rounded ends: a rectangle beside each pie, radius 10.
  const std::vector<Primitive> pies = Von(p, PrimitiveKind::FillPie);
  const std::vector<Primitive> boegen = Von(p, PrimitiveKind::StrokePie);
  struct Pie {
    double x, y, start, sweep;
    std::uint32_t farbe;
  };
  const Pie soll[] = {{75, 100, 180, 90, kGruen}, {75, 160, 90, 180, kGruen}, {605, 100, 0, -90, kRot}, {605, 160, 0, 90, kRot}};
  ASSERT_EQ(pies.size(), 4u);
  ASSERT_EQ(boegen.size(), 4u);
  for (std::size_t k = 0; k < 4; ++k) {
    for (const Primitive* q : {&pies[k], &boegen[k]}) {
      EXPECT_NEAR(q->rect.x, soll[k].x, kEps) << k;
      EXPECT_NEAR(q->rect.y, soll[k].y, kEps) << k;
      EXPECT_NEAR(q->rect.w, 20, kEps);
      EXPECT_NEAR(q->rect.h, 20, kEps);
      EXPECT_EQ(q->start, soll[k].start) << k;
      EXPECT_EQ(q->sweep, soll[k].sweep) << k;
      EXPECT_EQ(q->paint.argb, soll[k].farbe) << k;
    }
  }
  const std::vector<Primitive> ecken = Von(p, PrimitiveKind::FillRect);
  ASSERT_EQ(ecken.size(), 6u + 4u);
  const double eckeX[] = {75, 75, 615, 615};
  const double eckeY[] = {110, 150, 110, 150};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(ecken[6 + k].rect.x, eckeX[k], kEps);
    EXPECT_NEAR(ecken[6 + k].rect.y, eckeY[k], kEps);
    EXPECT_NEAR(ecken[6 + k].rect.w, 10, kEps);
    EXPECT_NEAR(ecken[6 + k].rect.h, 20, kEps);
  }

  // Class lines at g / 250 x 522.5 + 75, without smoothing; "H"'s far outside (20975).
  const std::vector<Primitive> linien = Von(p, PrimitiveKind::Line);
  const double grenzen[] = {137.7, 179.5, 231.75, 284, 346.7, 409.4, 493, 597.5, 20975};
  ASSERT_EQ(linien.size(), 9u + 7u + 7u);
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(linien[k].points[0].x, grenzen[k], 1e-2) << k;
    EXPECT_NEAR(linien[k].points[0].y, 100, kEps);
    EXPECT_NEAR(linien[k].points[1].y, 130, kEps);
    EXPECT_FALSE(linien[k].smoothing);
  }
  // Upper arrow at 120 / 250 x 522.5 + 75 = 325.8, L = int(313.8), R = int(337.8).
  ErwarteLinien(linien, 9,
                {{325.8, 97, 307.8, 60}, {325.8, 97, 343.8, 60}, {313, 35, 337, 35}, {337, 35, 337, 60},
                 {313, 60, 313, 35}, {313, 60, 307.8, 60}, {337, 60, 343.8, 60}});
  // Lower arrow at 180 / 250 x 522.5 + 75 = 451.2, L = 439, R = 463.
  ErwarteLinien(linien, 16,
                {{451.2, 183, 431.2, 220}, {451.2, 183, 471.2, 220}, {439, 245, 463, 245}, {463, 245, 463, 220},
                 {439, 220, 439, 245}, {439, 220, 431.2, 220}, {463, 220, 471.2, 220}});
  EXPECT_TRUE(linien[9].smoothing);

  // The class names between their boundaries, mid-band (y 115); the building's D at 2.4 s.
  const Primitive* a = Text(p, L"A+");
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->anchor.x, (75 + 137.7) / 2, 1e-2);
  EXPECT_NEAR(a->anchor.y, 115, kEps);
  EXPECT_NEAR(a->pt, 13.2, 1e-5);
  EXPECT_EQ(a->hAlign, Align::Center);
  EXPECT_EQ(a->vAlign, Align::Center);
  EXPECT_EQ(a->family, L"Arial");
  EXPECT_TRUE(a->bold);
  EXPECT_EQ(a->paint.argb, kSchwarz);
  const Primitive* d = Text(p, L"D");
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->anchor.x, (284 + 346.7) / 2, 1e-2);
  EXPECT_NEAR(d->pt, 26.4, 1e-4);
  EXPECT_NEAR(Text(p, L"C")->pt, 13.2, 1e-5);
  const Primitive* h = Text(p, L"H");
  ASSERT_NE(h, nullptr);
  EXPECT_NEAR(h->anchor.x, (597.5 + 625) / 2, 1e-2);  // up to the bar's end

  // Labels 0..225 every 52.25 and "≥250" at 597.5, tops at 132, the first left-aligned.
  for (int k = 0; k <= 10; ++k) {
    const std::wstring t = k < 10 ? std::to_wstring(25 * k) : std::wstring(L"\u2265") + L"250";
    const Primitive* l = Text(p, t);
    ASSERT_NE(l, nullptr) << U8(t);
    EXPECT_NEAR(l->anchor.x, 75 + 52.25 * k, 1e-2) << U8(t);
    EXPECT_NEAR(l->anchor.y, 132, kEps);
    EXPECT_NEAR(l->pt, 11, 1e-5);
    EXPECT_EQ(l->hAlign, k == 0 ? Align::Near : Align::Center) << U8(t);
    EXPECT_EQ(l->vAlign, Align::Near);
  }
  EXPECT_EQ(Text(p, L"250"), nullptr);

  // Upper texts right of the shaft (120/250 <= 0.5) at 337 + 10, from 35 + s down by 1.3 s.
  const Primitive* oben = Text(p, L"Endenergiebedarf dieses Geb\u00e4udes");
  ASSERT_NE(oben, nullptr);
  EXPECT_NEAR(oben->anchor.x, 347, kEps);
  EXPECT_NEAR(oben->anchor.y, 46, kEps);
  EXPECT_EQ(oben->hAlign, Align::Near);
  EXPECT_EQ(oben->vAlign, Align::Center);
  const Primitive* wertOben = Text(p, L"120.0 kWh/(m\u00b2a)");
  ASSERT_NE(wertOben, nullptr);
  EXPECT_NEAR(wertOben->anchor.x, 347, kEps);
  EXPECT_NEAR(wertOben->anchor.y, 60.3, kEps);
  // Lower texts left of the shaft (180/250 > 0.5), right-aligned at 439 - 10, from 245 up.
  const Primitive* wertUnten = Text(p, L"180.0 kWh/(m\u00b2a)");
  ASSERT_NE(wertUnten, nullptr);
  EXPECT_NEAR(wertUnten->anchor.x, 429, kEps);
  EXPECT_NEAR(wertUnten->anchor.y, 245 - 3.6 * 11, kEps);
  EXPECT_EQ(wertUnten->hAlign, Align::Far);
  const Primitive* unten = Text(p, L"Prim\u00e4renergiebedarf dieses Geb\u00e4udes");
  ASSERT_NE(unten, nullptr);
  EXPECT_NEAR(unten->anchor.y, 245 - 2.3 * 11, kEps);
  // No remark line on the new editions, no markers in mode 0.
  EXPECT_EQ(Text(p, L"(\"Gesamtenergieeffizienz\")"), nullptr);
  EXPECT_TRUE(Von(p, PrimitiveKind::FillPolygon).empty());
}

// The modes' texts and what each mode draws.
TEST(EnergieausweisGDI, ModesTextsAndMarkers) {
  struct Fall {
    const char* name;
    int modus;
    bool fest;
    int regelwerk;
    EnergieDaten gebaeude;
    std::vector<double> vergleich;
    std::size_t linien;  // arrow and marker lines, class lines apart
    bool klassen;
    std::vector<std::wstring> texte;
    std::vector<std::wstring> nicht;
  };
  const std::wstring wert = L" kWh/(m\u00b2a)";
  const Fall faelle[] = {
      {"0, 2009: the remark under the lower line", 0, true, 0, EnergieDaten(120, 180, L"", L""), {}, 14, false,
       {L"Endenergiebedarf dieses Geb\u00e4udes", L"Prim\u00e4renergiebedarf dieses Geb\u00e4udes",
        L"(\"Gesamtenergieeffizienz\")"},
       {L"A+"}},
      {"3 older fixed: no classes, no lower arrow", 3, true, 0, EnergieDaten(120, 180, L"", L""), {}, 7, false,
       {L"Dieses Geb\u00e4ude", L"120.0" + wert},
       {L"180.0" + wert, L"A+", L"Endenergieverbrauch dieses Geb\u00e4udes"}},
      {"3 new fixed: classes and the primary arrow", 3, true, 1, EnergieDaten(120, 180, L"", L""), {}, 14, true,
       {L"Endenergieverbrauch dieses Geb\u00e4udes", L"Prim\u00e4renergieverbrauch dieses Geb\u00e4udes"},
       {}},
      {"3 automatic: markers, no lower arrow", 3, false, 1, EnergieDaten(120, 180, L"", L""), {100}, 8, false,
       {L"V1", L"100.0" + wert}, {L"180.0" + wert}},
      {"4 fixed new: classes and markers", 4, true, 2, EnergieDaten(120, 180, L"", L""), {100}, 8, true,
       {L"V1"}, {}},
      {"1: the primary value on top, markers", 1, true, 2, EnergieDaten(120, 180, L"", L""), {140, 0, -1}, 10,
       false, {L"Prim\u00e4renergiebedarf dieses Geb\u00e4udes", L"180.0" + wert, L"Wert ung\u00fcltig!"},
       {L"120.0" + wert, L"nie gezeigt", L"A+"}},
      {"one building text replaces both lines", 0, true, 2, EnergieDaten(120, 180, L"Eigen", L""), {}, 14, true,
       {L"Eigen"}, {L"Endenergiebedarf dieses Geb\u00e4udes", L"Prim\u00e4renergiebedarf dieses Geb\u00e4udes"}},
      {"another mode draws no arrow", 7, true, 2, EnergieDaten(120, 180, L"", L""), {100}, 0, false, {L"0"},
       {L"V1", L"120.0" + wert}},
  };
  for (const Fall& f : faelle) {
    CEnergieausweisGDI skala;
    CArray<EnergieDaten> liste;
    Fuelle(liste, f.vergleich);
    int rw = f.regelwerk;
    skala.SetDaten(f.gebaeude, liste, f.modus, f.fest, &rw);
    const std::vector<Primitive> p = Zeichne(skala, 0, 0, 700, 350);
    std::size_t linien = 0;
    for (const Primitive& l : Von(p, PrimitiveKind::Line))
      if (l.smoothing) ++linien;
    EXPECT_EQ(linien, f.linien) << f.name;
    EXPECT_EQ(Text(p, L"A+") != nullptr, f.klassen) << f.name;
    for (const std::wstring& t : f.texte) EXPECT_NE(Text(p, t), nullptr) << f.name << ": " << U8(t);
    for (const std::wstring& t : f.nicht) EXPECT_EQ(Text(p, t), nullptr) << f.name << ": " << U8(t);
  }
}

// Two markers (given smallest first): the larger at row 210, the next at int(210 + 2.1 s)
// = 233; heads and labels beside the stem's right edge int(x + 1) + 3, 7.7 pt.
TEST(EnergieausweisGDI, MarkerRowsAndHeads) {
  CEnergieausweisGDI skala;
  int geg = 2;
  CArray<EnergieDaten> liste;
  Fuelle(liste, {60, 140});
  skala.SetDaten(EnergieDaten(0, 100, L"", L""), liste, 2, true, &geg);
  const std::vector<Primitive> p = Zeichne(skala, 0, 0, 700, 350);
  // 140 / 250 x 522.5 + 75 = 367.6; 60 -> 200.4.
  const std::vector<Primitive> koepfe = Von(p, PrimitiveKind::FillPolygon);
  ASSERT_EQ(koepfe.size(), 2u);
  ASSERT_EQ(Von(p, PrimitiveKind::StrokePolygon).size(), 2u);
  const double kopf[4][2] = {{367.6, 180}, {372.6, 190}, {367.6, 186}, {362.6, 190}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(koepfe[0].points[k].x, kopf[k][0], kEps);
    EXPECT_NEAR(koepfe[0].points[k].y, kopf[k][1], kEps);
  }
  EXPECT_EQ(koepfe[0].paint.argb, kSchwarz);
  EXPECT_NEAR(koepfe[1].points[0].x, 200.4, kEps);

  const Primitive* v2 = Text(p, L"V2");
  const Primitive* w2 = Text(p, L"140.0 kWh/(m\u00b2a)");
  const Primitive* v1 = Text(p, L"V1");
  const Primitive* w1 = Text(p, L"60.0 kWh/(m\u00b2a)");
  ASSERT_TRUE(v2 && w2 && v1 && w1);
  EXPECT_NEAR(w2->anchor.x, 371, kEps);  // int(368.6) + 3
  EXPECT_NEAR(w2->anchor.y, 210, kEps);
  EXPECT_NEAR(v2->anchor.y, 210 - 1.3 * 7.7, kEps);
  EXPECT_NEAR(w1->anchor.x, 204, kEps);  // int(201.4) + 3
  EXPECT_NEAR(w1->anchor.y, 233, kEps);
  EXPECT_NEAR(w1->pt, 7.7, 1e-5);
  EXPECT_EQ(w1->hAlign, Align::Near);
  EXPECT_EQ(w1->vAlign, Align::Near);
  // The stems run from the head down to the rows.
  std::vector<Primitive> stiele;
  for (const Primitive& l : Von(p, PrimitiveKind::Line))
    if (std::fabs(l.points[0].y - 180) < kEps) stiele.push_back(l);
  ASSERT_EQ(stiele.size(), 2u);
  EXPECT_NEAR(stiele[0].points[1].y, 210, kEps);
  EXPECT_NEAR(stiele[1].points[1].y, 233, kEps);
}

// A value above the maximum stops at the bar's end and shows its number; one that is
// negative or not a number stands at the bar's start as not available.
TEST(EnergieausweisGDI, ValuesOutsideTheScale) {
  struct Fall {
    double wert;
    double x;
    std::wstring text;
    Align h;
  };
  const Fall faelle[] = {{300, 625, L"300.0 kWh/(m\u00b2a)", Align::Far},
                         {-1, 75, L"Wert ung\u00fcltig!", Align::Near},
                         {std::numeric_limits<double>::quiet_NaN(), 75, L"Wert ung\u00fcltig!", Align::Near},
                         {std::numeric_limits<double>::infinity(), 75, L"Wert ung\u00fcltig!", Align::Near}};
  for (const Fall& f : faelle) {
    CEnergieausweisGDI skala;
    int geg = 2;
    skala.SetDaten(EnergieDaten(f.wert, 50, L"", L""), CArray<EnergieDaten>(), 3, true, &geg);
    const std::vector<Primitive> p = Zeichne(skala, 0, 0, 700, 350);
    std::vector<Primitive> linien;
    for (const Primitive& l : Von(p, PrimitiveKind::Line))
      if (l.smoothing) linien.push_back(l);
    ASSERT_GE(linien.size(), 1u);
    EXPECT_NEAR(linien[0].points[0].x, f.x, kEps) << f.wert;
    const Primitive* t = Text(p, f.text);
    ASSERT_NE(t, nullptr) << f.wert;
    EXPECT_EQ(t->hAlign, f.h) << f.wert;
  }
}

namespace kalm::test {
namespace {

// The printed picture: a 2800 x 1400 PNG of the 700 x 350 drawing; green at the bar's left,
// yellow in its middle, red at its right, black on the upper arrow's shaft top (y 35).
TEST_F(DruckTest, ScaleBitmapIsFourTimesSharper) {
  CDataTree baum;
  int geg = 2;
  SchreibeSkalaBild(&baum, L"VAR_PICTURE", htPrj(), EnergieDaten(120.0, 180.0, L"", L""), CArray<EnergieDaten>(), 0,
                    true, &geg);
  const std::string datei = Wert(&baum, L"VAR_PICTURE");
  ASSERT_NE(datei, "<none>");
  kalm::gdi::Picture bild;
  std::string warum;
  ASSERT_TRUE(kalm::gdi::LoadPicture(datei, bild, warum)) << warum;
  ASSERT_EQ(bild.width, 2800);
  ASSERT_EQ(bild.height, 1400);
  auto at = [&](double x, double y) {
    return bild.pixels[static_cast<std::size_t>(y * 4) * 2800 + static_cast<std::size_t>(x * 4)];
  };
  EXPECT_EQ(at(5, 5), kWeiss);
  EXPECT_EQ(at(80, 165), kGruen);                  // the left end's rectangle
  const std::uint32_t fastGruen = at(90, 172);     // the gradient near its green end
  EXPECT_LT((fastGruen >> 16) & 0xFF, 0x40u) << std::hex << fastGruen;
  EXPECT_EQ((fastGruen >> 8) & 0xFF, 0xFFu) << std::hex << fastGruen;
  EXPECT_EQ(at(350, 172), kGelb);                  // the solid middle
  const std::uint32_t fastRot = at(612, 172);     // the gradient near its red end
  EXPECT_EQ((fastRot >> 16) & 0xFF, 0xFFu) << std::hex << fastRot;
  EXPECT_LT((fastRot >> 8) & 0xFF, 0x50u) << std::hex << fastRot;
  const std::uint32_t rot = at(620, 165);          // the right end's rectangle
  EXPECT_EQ(rot, kRot);
  const std::uint32_t pfeil = at(325, 35);
  EXPECT_LT((pfeil >> 16) & 0xFF, 0x40u) << std::hex << pfeil;
  EXPECT_LT(pfeil & 0xFF, 0x40u) << std::hex << pfeil;
  if (const char* ablage = std::getenv("KALM_SKALA_PNG")) {
    std::filesystem::copy_file(datei, ablage, std::filesystem::copy_options::overwrite_existing);
  }

  // Mode 2 with four KfW markers: the head of the 80 marker (x 242.2) is black.
  CArray<EnergieDaten> marken;
  for (double w : {32.0, 80.0, 56.0, 44.0}) {
    CString titel;
    titel.Format(L"KfW-Effizienzhaus %.0f", w / 0.8);
    marken.Add(EnergieDaten(0.0, w, titel, CString()));
  }
  CDataTree kfw;
  SchreibeSkalaBild(&kfw, L"VAR_PICTURE", htPrj(), EnergieDaten(0.0, 107.5, L"Variante 1", L""), marken, 2, true, &geg);
  const std::string datei2 = Wert(&kfw, L"VAR_PICTURE");
  ASSERT_TRUE(kalm::gdi::LoadPicture(datei2, bild, warum)) << warum;
  const std::uint32_t kopf = at(242.2, 183.5);
  EXPECT_LT((kopf >> 8) & 0xFF, 0x40u) << std::hex << kopf;
  if (const char* ablage = std::getenv("KALM_SKALA2_PNG")) {
    std::filesystem::copy_file(datei2, ablage, std::filesystem::copy_options::overwrite_existing);
  }
}

// A window paints itself on WM_PAINT through a memory DC over its client area, cleared to
// the button face; a window without size paints nothing.
TEST_F(DruckTest, ScaleWindowPaintsWithTheButtonFace) {
  CWnd eltern;
  ASSERT_TRUE(eltern.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
  CEnergieausweisGDI skala;
  ASSERT_TRUE(skala.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &eltern, kEnergieausweisGDIId));
  EXPECT_EQ(eltern.GetDlgItem(123), &skala);
  int geg = 2;
  skala.SetDaten(EnergieDaten(120.0, 180.0, L"", L""), CArray<EnergieDaten>(), 0, true, &geg);
  kalm::gdi::SetClientImageSize(&skala, 400, 200);
  skala.SendMessage(WM_PAINT);
  kalm::gdi::CairoCanvas* bild = kalm::gdi::ClientImage(&skala);
  ASSERT_NE(bild, nullptr);
  const std::uint32_t knopf = 0xFF000000u | (GetRValue(afxGlobalData.clrBtnFace) << 16) |
                              (GetGValue(afxGlobalData.clrBtnFace) << 8) | GetBValue(afxGlobalData.clrBtnFace);
  EXPECT_EQ(bild->PixelAt(2, 2), knopf);
  // 400 / 700 of the design: the solid yellow middle at (350, 172) -> (200, 98).
  EXPECT_EQ(bild->PixelAt(200, 98), kGelb);
  skala.DestroyWindow();
  eltern.DestroyWindow();
  kalm::gdi::ForgetClientImage(&skala);
}

}  // namespace
}  // namespace kalm::test
