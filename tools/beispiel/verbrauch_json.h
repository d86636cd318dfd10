// The consumption member of a JSON building description (fields in examples/README.md):
// the entered area, the station, cooling, decentral hot water, the usage mix and the
// metered records.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "json_pruefer.h"

class CKalmVariante;

namespace kalm::beispiel {

struct sVerbrauchssatz {
  int kind = 0;
  int start[3] = {0, 0, 0}, end[3] = {0, 0, 0};  // year, month, day
  std::string fuel, unit;
  int fuel_index = -1;
  double heating_value = 0.0, amount = 0.0, energy = 0.0;
  double hot_water_share = -1.0;  // -1: the record's default
  double occupancy = 1.0, climate_factor = -1.0, primary_factor = -1.0;
};

struct sVerbrauch {
  bool given = false;
  double area = -1.0;  // A_N (residential) or net floor area [m²]; -1 not entered
  std::string station;
  bool cooling = false, decentral_hot_water = false;
  double cooled_area = 0.0;
  std::vector<std::pair<double, int>> usage;  // share, category running number
  std::vector<sVerbrauchssatz> records;
};

// Reads the member into `ziel`; every problem goes to the checker with its path.
void LiesVerbrauch(Pruefer& p, const json& w, const std::string& pfad, sVerbrauch& ziel);
// Applies it: records and mix replace the variant's, the station goes to its project.
void WendeVerbrauch(CKalmVariante& v, const sVerbrauch& b);

}  // namespace kalm::beispiel
