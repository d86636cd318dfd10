// The monthly irradiance tables, transcribed as 33 rows × 12 months each, and their lookup.
#include "catalogues/einstrahlung.h"

#include "afx.h"
#include "catalogues/builders.h"

// The tables themselves are defined with the module's other start-up objects
// (frame/entry.cpp), so their order of construction and destruction is fixed.

namespace {

// Rows: horizontal, then for S, SO, SW, O, W, NW, NO, N (columns 1 to 8) the inclinations
// 30°, 45°, 60° and 90°.
constexpr double kNeigungen[4] = {30, 45, 60, 90};  // [°]

// DIN V 4108-6:2003-06, Anhang D: mean monthly irradiance [W/m²] of the reference climate
// for Germany, by orientation and inclination.
// One row per orientation and inclination, one column per month from January.
constexpr double kEinstrahlung2009[33][12] = {
    { 33,  52,  82, 190, 211, 256, 255, 179, 135,  75,  39,  22},  // horizontal
    { 51,  67,  99, 210, 213, 250, 252, 186, 157,  93,  55,  31},  // S 30°
    { 57,  71, 101, 205, 200, 231, 235, 178, 157,  97,  59,  34},  // S 45°
    { 60,  71,  98, 190, 179, 203, 208, 162, 150,  95,  60,  35},  // S 60°
    { 56,  61,  80, 137, 119, 130, 135, 112, 115,  81,  54,  33},  // S 90°
    { 45,  62,  93, 203, 211, 248, 251, 183, 149,  87,  49,  28},  // SO 30°
    { 49,  64,  92, 198, 200, 232, 236, 175, 148,  88,  51,  30},  // SO 45°
    { 49,  62,  88, 185, 182, 208, 213, 161, 140,  85,  51,  30},  // SO 60°
    { 44,  52,  70, 140, 132, 146, 153, 120, 109,  69,  44,  26},  // SO 90°
    { 45,  62,  93, 203, 211, 248, 251, 183, 149,  87,  49,  28},  // SW 30°
    { 49,  64,  92, 198, 200, 232, 236, 175, 148,  88,  51,  30},  // SW 45°
    { 49,  62,  88, 185, 182, 208, 213, 161, 140,  85,  51,  30},  // SW 60°
    { 44,  52,  70, 140, 132, 146, 153, 120, 109,  69,  44,  26},  // SW 90°
    { 33,  51,  78, 181, 199, 238, 240, 170, 129,  72,  38,  21},  // O 30°
    { 32,  49,  74, 172, 187, 221, 224, 160, 123,  69,  37,  20},  // O 45°
    { 30,  46,  68, 160, 171, 201, 205, 148, 114,  65,  35,  19},  // O 60°
    { 25,  37,  53, 125, 131, 150, 156, 115,  90,  51,  28,  15},  // O 90°
    { 33,  51,  78, 181, 199, 238, 240, 170, 129,  72,  38,  21},  // W 30°
    { 32,  49,  74, 172, 187, 221, 224, 160, 123,  69,  37,  20},  // W 45°
    { 30,  46,  68, 160, 171, 201, 205, 148, 114,  65,  35,  19},  // W 60°
    { 25,  37,  53, 125, 131, 150, 156, 115,  90,  51,  28,  15},  // W 90°
    { 22,  39,  63, 151, 180, 222, 221, 150, 105,  57,  28,  16},  // NW 30°
    { 20,  35,  56, 132, 158, 194, 194, 133,  91,  51,  26,  14},  // NW 45°
    { 18,  32,  49, 116, 139, 168, 170, 118,  81,  46,  23,  13},  // NW 60°
    { 14,  25,  38,  89, 105, 124, 128,  90,  62,  35,  18,  10},  // NW 90°
    { 22,  39,  63, 151, 180, 222, 221, 150, 105,  57,  28,  16},  // NO 30°
    { 20,  35,  56, 132, 158, 194, 194, 133,  91,  51,  26,  14},  // NO 45°
    { 18,  32,  49, 116, 139, 168, 170, 118,  81,  46,  23,  13},  // NO 60°
    { 14,  25,  38,  89, 105, 124, 128,  90,  62,  35,  18,  10},  // NO 90°
    { 20,  34,  54, 137, 173, 217, 214, 142,  90,  49,  26,  15},  // N 30°
    { 19,  32,  47, 101, 143, 184, 180, 115,  66,  45,  24,  14},  // N 45°
    { 17,  29,  44,  79, 109, 143, 139,  90,  59,  41,  22,  13},  // N 60°
    { 14,  23,  34,  64,  81,  99, 100,  70,  48,  33,  18,  10},  // N 90°
};

// DIN V 18599-10:2011-12: mean monthly irradiance [W/m²] of the reference climate Potsdam,
// by orientation and inclination.
// One row per orientation and inclination, one column per month from January.
constexpr double kEinstrahlung2014[33][12] = {
    { 29,  44,  97, 189, 221, 241, 210, 180, 127,  77,  31,  17},  // horizontal
    { 50,  55, 121, 217, 230, 241, 208, 199, 157, 110,  41,  26},  // S 30°
    { 57,  56, 124, 214, 218, 224, 194, 193, 160, 119,  44,  29},  // S 45°
    { 61,  55, 121, 201, 196, 197, 172, 178, 155, 121,  44,  31},  // S 60°
    { 59,  47,  98, 147, 132, 124, 113, 127, 123, 106,  39,  29},  // S 90°
    { 46,  52, 114, 214, 227, 242, 212, 194, 147, 102,  38,  23},  // SO 30°
    { 51,  53, 116, 212, 217, 229, 201, 188, 148, 107,  39,  25},  // SO 45°
    { 54,  51, 112, 201, 198, 207, 183, 175, 141, 107,  38,  26},  // SO 60°
    { 50,  42,  90, 156, 143, 146, 132, 130, 111,  91,  32,  23},  // SO 90°
    { 40,  49, 110, 201, 222, 234, 201, 188, 145,  96,  37,  23},  // SW 30°
    { 43,  48, 110, 195, 209, 218, 188, 181, 145,  99,  38,  24},  // SW 45°
    { 44,  46, 105, 181, 190, 195, 169, 167, 138,  97,  37,  25},  // SW 60°
    { 40,  36,  83, 136, 137, 135, 120, 123, 108,  80,  31,  22},  // SW 90°
    { 31,  43,  95, 189, 211, 231, 205, 173, 122,  77,  30,  17},  // O 30°
    { 31,  41,  91, 181, 198, 217, 194, 163, 115,  74,  28,  16},  // O 45°
    { 30,  38,  85, 170, 180, 198, 179, 150, 106,  70,  26,  15},  // O 60°
    { 25,  29,  68, 134, 137, 150, 138, 115,  83,  55,  20,  12},  // O 90°
    { 25,  40,  90, 172, 202, 219, 188, 165, 120,  70,  29,  16},  // W 30°
    { 24,  36,  84, 159, 187, 201, 174, 153, 112,  65,  27,  16},  // W 45°
    { 22,  33,  78, 146, 169, 181, 157, 139, 103,  60,  25,  14},  // W 60°
    { 17,  24,  60, 114, 127, 136, 117, 105,  79,  47,  19,  11},  // W 90°
    { 16,  32,  68, 139, 178, 199, 173, 138,  91,  47,  22,  12},  // NW 30°
    { 15,  28,  58, 116, 151, 169, 149, 116,  77,  40,  20,  11},  // NW 45°
    { 13,  25,  50, 101, 130, 144, 128,  99,  66,  35,  18,   9},  // NW 60°
    { 11,  18,  38,  78,  96, 108,  95,  74,  51,  28,  13,   7},  // NW 90°
    { 17,  34,  71, 151, 185, 209, 187, 144,  93,  50,  22,  12},  // NO 30°
    { 15,  29,  61, 131, 160, 181, 167, 123,  79,  42,  20,  11},  // NO 45°
    { 14,  26,  54, 114, 139, 157, 148, 107,  68,  36,  18,   9},  // NO 60°
    { 11,  19,  41,  87, 104, 116, 112,  81,  52,  29,  13,   7},  // NO 90°
    { 16,  29,  56, 128, 172, 197, 175, 129,  77,  36,  21,  11},  // N 30°
    { 15,  26,  43,  90, 136, 161, 145,  95,  56,  33,  19,  10},  // N 45°
    { 13,  24,  39,  71, 101, 119, 113,  72,  50,  30,  17,   9},  // N 60°
    { 10,  18,  31,  58,  75,  83,  81,  57,  41,  25,  13,   7},  // N 90°
};

void Fill(CInterpolationTable (&tabellen)[kEinstrahlungTabellen], const double (&werte)[33][12]) {
  for (int monat = 0; monat < 12; ++monat) {
    // Two equal points, so the horizontal table answers its value at every inclination.
    CInterpolationTable& horizontal = tabellen[monat * kEinstrahlungSpalten];
    horizontal.AddPoint(0.0, werte[0][monat]);
    horizontal.AddPoint(90.0, werte[0][monat]);
    for (int spalte = 1; spalte < kEinstrahlungSpalten; ++spalte) {
      CInterpolationTable& tabelle = tabellen[monat * kEinstrahlungSpalten + spalte];
      for (int k = 0; k < 4; ++k) tabelle.AddPoint(kNeigungen[k], werte[1 + (spalte - 1) * 4 + k][monat]);
    }
  }
}

}  // namespace

void FillIrradianceTables2009() { Fill(g_IrradianceTables2009, kEinstrahlung2009); }

void FillIrradianceTables2014() { Fill(g_IrradianceTables2014, kEinstrahlung2014); }

void BuildIrradianceTables() {
  FillIrradianceTables2009();
  FillIrradianceTables2014();
}

void FreeIrradianceTables() {
  for (CInterpolationTable& t : g_IrradianceTables2009) t.Clear();
  for (CInterpolationTable& t : g_IrradianceTables2014) t.Clear();
}

int MapOrientierung(const int& orientierung) {
  switch (orientierung) {
    case 9: return 0;
    case 5: return 1;
    case 4: return 2;
    case 6: return 3;
    case 3: return 4;
    case 7: return 5;
    case 8: return 6;
    case 2: return 7;
    default: return 8;
  }
}

double GetSolareEinstrahlung(const int& set2014, const int& monat, const int& orientierung, double neigung) {
  // A month outside the year would read beyond the 108 tables.
  if (monat < 0 || monat > 11) AfxThrowInvalidArgException();
  if (!(neigung >= 0.0)) neigung = 0.0;  // also NaN
  if (neigung > 90.0) neigung = 90.0;
  const CInterpolationTable* tabellen = set2014 != 0 ? g_IrradianceTables2014 : g_IrradianceTables2009;
  double wert = 0.0;
  tabellen[monat * kEinstrahlungSpalten + MapOrientierung(orientierung)].Lookup(neigung, &wert);
  return wert;
}
