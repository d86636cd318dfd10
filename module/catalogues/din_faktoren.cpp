// The DIN factor tables, transcribed in the standard's layout.
#include "catalogues/din_faktoren.h"

#include "catalogues/tabellen_fuellen.h"

// The objects themselves are defined with the module's other start-up objects
// (frame/entry.cpp), so their order of construction and destruction is fixed.

namespace {

// DIN V 4701-10:2003-08, Tabelle 5.3-8: F(Δθ). Each row is the row above shifted one
// column; 0.96 before 0.959 stands so in every row.
constexpr double kDeltaThetaM[13] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};  // [K]
constexpr double kDeltaThetaB[8] = {3, 4, 5, 6, 7, 8, 9, 10};                        // [K]
constexpr double kFDeltaTheta[8][13] = {
    {1.0, 0.99, 0.98, 0.96, 0.959, 0.949, 0.939, 0.928, 0.918, 0.908, 0.898, 0.887, 0.877},
    {1.01, 1.0, 0.99, 0.98, 0.96, 0.959, 0.949, 0.939, 0.928, 0.918, 0.908, 0.898, 0.887},
    {1.02, 1.01, 1.0, 0.99, 0.98, 0.96, 0.959, 0.949, 0.939, 0.928, 0.918, 0.908, 0.898},
    {1.031, 1.02, 1.01, 1.0, 0.99, 0.98, 0.96, 0.959, 0.949, 0.939, 0.928, 0.918, 0.908},
    {1.041, 1.031, 1.02, 1.01, 1.0, 0.99, 0.98, 0.96, 0.959, 0.949, 0.939, 0.928, 0.918},
    {1.051, 1.041, 1.031, 1.02, 1.01, 1.0, 0.99, 0.98, 0.96, 0.959, 0.949, 0.939, 0.928},
    {1.061, 1.051, 1.041, 1.031, 1.02, 1.01, 1.0, 0.99, 0.98, 0.96, 0.959, 0.949, 0.939},
    {1.072, 1.061, 1.051, 1.041, 1.031, 1.02, 1.01, 1.0, 0.99, 0.98, 0.96, 0.959, 0.949},
};

// DIN V 4701-10:2003-08, coverage share of an exhaust-air/water heat pump as basic
// generator with an electric peak generator.
constexpr double kDeckungX[16] = {0.19, 0.23, 0.27, 0.31, 0.35, 0.38, 0.42, 0.46,
                                  0.5,  0.54, 0.58, 0.62, 0.65, 0.69, 0.73, 0.77};
constexpr double kDeckungY[16] = {0.61, 0.7,  0.77, 0.83, 0.87, 0.9,  0.93, 0.95,
                                  0.96, 0.97, 0.98, 0.99, 0.99, 0.99, 0.99, 1.0};

}  // namespace

void FillDinFaktoren() {
  kalm::kataloge::FillTable(g_DinTable1dA, kDeckungX, kDeckungY);
  kalm::kataloge::FillGrid(g_FDeltaThetaGrid, kDeltaThetaM, kDeltaThetaB, kFDeltaTheta);
}

void FreeDinFaktoren() {
  g_DinTable1dA.Clear();
  kalm::kataloge::ClearGrid(g_FDeltaThetaGrid);
}
