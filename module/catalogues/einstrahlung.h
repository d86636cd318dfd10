// The monthly solar irradiance tables of the 2009 edition and of the 2014 edition and
// GEG 2020, and the lookup of the monthly balance.
#pragma once

#include "model/interpolation.h"

// 12 months × 9 orientation columns; index = month × 9 + column, month 0 = January.
inline constexpr int kEinstrahlungSpalten = 9;
inline constexpr int kEinstrahlungTabellen = 12 * kEinstrahlungSpalten;

// Each table: x the inclination [°] (0 horizontal, 90 vertical), y the mean irradiance
// over the month [W/m²]. Column 0 (horizontal) holds (0, v) and (90, v); the others hold
// the points at 30°, 45°, 60° and 90°.
extern CInterpolationTable g_IrradianceTables2014[kEinstrahlungTabellen];
extern CInterpolationTable g_IrradianceTables2009[kEinstrahlungTabellen];

// Appends the 408 points of one set, table by table in index order.
void FillIrradianceTables2009();
void FillIrradianceTables2014();
// Empties every table of both sets.
void FreeIrradianceTables();

// The column of a component's orientation code (1 N, 2 NO, 3 O, 4 SO, 5 S, 6 SW, 7 W,
// 8 NW, 9 horizontal): 9 → 0, 5 → 1, 4 → 2, 6 → 3, 3 → 4, 7 → 5, 8 → 6, 2 → 7, anything
// else → 8 (north).
int MapOrientierung(const int& orientierung);

// The mean irradiance [W/m²] of the month (0 = January .. 11) on a surface of that
// orientation code and inclination [°], clamped to 0..90 (NaN counts as 0). A non-zero
// set selects the 2014 tables. A month outside 0..11 throws CInvalidArgException*.
double GetSolareEinstrahlung(const int& set2014, const int& monat, const int& orientierung, double neigung);
