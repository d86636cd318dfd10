// The reference building of a variant: a twin of the same geometry with the component
// values and the installation the ordinance prescribes; its q_p and H_T' are the maxima.
#pragma once

class CKalmVariante;

// Creates, rebuilds and calculates the twin, or deletes it; true when a twin was calculated.
// When the reference diagram or the electric water heater is missing from the catalogues,
// the real variant gets a counted error and keeps no twin.
bool UpdateReferenceVariant(CKalmVariante& real);
// Creates the twin when the pointer is null.
void CreateReferenceVariant(CKalmVariante*& twin, CKalmVariante& real);
// Rebuilds the twin from the real variant; false when a catalogue lacks what it needs.
bool BuildReferenceBuilding(CKalmVariante& twin, const CKalmVariante& real);

// The reference values of one component (GEG 2020 Anlage 1 / EnEV Anlage 1 Tabelle 1); a
// value not above 0 is not set. gs is a fraction, as the components keep it.
struct sReferenzWerte {
  double U = 0.0;  // [W/(m²K)]
  double gs = 0.0;
  double Ff = 0.0;
  double Fs = 0.0;
  double Fc = 0.0;
};
sReferenzWerte ReferenzWerte(int art, int angrenzung, double neigung, bool hatGs);
// α of the twin's opaque component: 0.8 for a dark roof (kind 4, α above 0.6), else 0.5.
double ReferenzAlpha(int art, double alpha);

// The reference installation diagrams: one- or two-family house, every other building.
inline constexpr int kReferenzDiagrammEfh = 100;
inline constexpr int kReferenzDiagrammMfh = 101;
