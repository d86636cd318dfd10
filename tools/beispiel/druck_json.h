// The print members of a JSON building description (fields in examples/README.md): the host
// project's texts, the variant's print data, its recommendations and its registration number.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "json_pruefer.h"

class CKalmVariante;
struct sDruckdaten;
struct sTipp;

namespace kalm::beispiel {

struct sDruck {
  std::vector<std::pair<int, std::string>> projekt;               // enPrjText field, UTF-8 text
  std::vector<std::function<void(sDruckdaten&)>> druckdaten;      // applied in order
  bool eigenerTipp = false;
  std::vector<std::function<void(sTipp&)>> eigener;
  std::vector<std::vector<std::function<void(sTipp&)>>> weitere;  // one list per recommendation
  bool registrierung = false;
  std::string registriernummer;
};

// Each reads its member into `ziel`; every problem goes to the checker with its path.
void LiesProjekt(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel);
void LiesDruckdaten(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel);
void LiesEmpfehlungen(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel);
void LiesRegistrierung(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel);
// Applies them: the project's texts, the print data's fields named, the variant's own
// recommendation and the further ones (which replace the variant's list), the number.
void WendeDruck(CKalmVariante& v, const sDruck& d);

}  // namespace kalm::beispiel
