// The renewable kinds of a variant's renewable-use record, one entry of the printed
// renewable list, the shortfall that tightens the requirements and the GEG form of the
// carrier texts.
#pragma once

#include "afx.h"

struct sRegenerativNutzung;

// The ten renewable kinds in the order of the record's cells: they index Waerme and
// Erfuellung directly, Anteile after its first cell (the solar share by collector area).
enum class enRegenerativArt : int {
  Solarthermie = 0,
  Geothermie = 1,
  Umweltwaerme = 2,
  BiomasseFest = 3,
  BiomasseFluessig = 4,
  BiomasseGasfoermig = 5,     // editions before GEG 2020
  BiomasseGasKwk = 6,         // GEG 2020: in combined heat and power
  BiomasseGasBrennwert = 7,   // GEG 2020: in condensing boilers
  FernwaermeKwkAbwaerme = 8,  // district heat from CHP or waste heat
  Photovoltaik = 9,           // no generator delivers heat into this cell
};
inline constexpr int kRegenerativArten = 10;
// Anteile[0]: the solar share measured by collector area.
inline constexpr int kAnteilSolarFlaeche = 0;

constexpr int WaermeIndex(enRegenerativArt art) { return static_cast<int>(art); }
constexpr int AnteilIndex(enRegenerativArt art) { return static_cast<int>(art) + 1; }

double& Waerme(sRegenerativNutzung& r, enRegenerativArt art);
double Waerme(const sRegenerativNutzung& r, enRegenerativArt art);
double& Anteil(sRegenerativNutzung& r, enRegenerativArt art);
double Anteil(const sRegenerativNutzung& r, enRegenerativArt art);
double& Erfuellung(sRegenerativNutzung& r, enRegenerativArt art);
double Erfuellung(const sRegenerativNutzung& r, enRegenerativArt art);

// The sum of the ten fulfilment shares [%], rounded half up to one decimal.
double GetErfuellungSumme(const sRegenerativNutzung& r);
// The fraction by which the requirements of a new building tighten while renewables fall
// short: 0.15 · (1 - F / 100), F = GetErfuellungSumme. 0.15 without renewables, 0 at
// 100 %, negative above.
double GetVerschaerfungsanteil(const sRegenerativNutzung& r);

// One entry of the renewable list of the certificate: the kind and one or two shares [%].
struct sRegenerativEintrag {
  CString Art;
  double Wert1 = 0.0;
  double Wert2 = 0.0;  // 0 when there is no second value
};

// A GEG carrier text without its leading characters that are neither letters nor digits.
// Letters are those of ASCII and Latin-1, as the registry schema's \w takes them, so
// "Ökostrom" stays whole; characters beyond Latin-1 are kept.
CString OhneFuehrendeZeichenGEG(const CString& text);

// Cuts a ", "-list before its last comma; a text without one stays.
void SchneideVorLetztemKomma(CString& text);

// Fulfilment of the renewable obligation [%] by one kind, from its share [%] of the heat
// demand. Solar thermal: 15 % of the heat, or a collector area share [m²/m² · 100] of
// 4 % (one- or two-family house) or 3 % (other buildings).
double ErfuellungSolarthermie(double anteilWaerme, double anteilFlaeche, bool einZweifamilienhaus);
// Geothermal, ambient heat, solid and liquid biomass, gaseous biomass in condensing boilers
// and district heat: 50 % of the heat.
double ErfuellungHalbeDeckung(double anteil);
// Gaseous biomass (before GEG 2020 and in CHP): 30 % of the heat.
double ErfuellungBiogasKwk(double anteil);
// Photovoltaics: 15 % of the heat, or the nominal power against the minimum power [kW]
// (the latter only with a minimum above 0).
double ErfuellungPhotovoltaik(double anteil, double P, double P_min);
