// The members of a JSON building description for the two inputs without envelope (fields in
// examples/README.md): the quick entry (A_N, A/Ve, q_h, H_T', q_h of the reference building)
// and the short procedure (region, house type, age class, which area is entered, the areas).
#pragma once

#include <string>

#include "json_pruefer.h"

class CKalmVariante;

namespace kalm::beispiel {

struct sSchnelleingabe {
  bool given = false;
  double an = -1.0, ave = -1.0, qh = -1.0, ht = -1.0, qh_ref = -1.0;  // -1: not given
};

struct sKurzverfahren {
  bool given = false;
  int region = 0, house_type = 0, age_class = 0, area_mode = 0;
  double living_area = -1.0, an = -1.0, ave = -1.0;  // -1: not given
};

void LiesSchnelleingabe(Pruefer& p, const json& w, const std::string& pfad, sSchnelleingabe& ziel);
void LiesKurzverfahren(Pruefer& p, const json& w, const std::string& pfad, sKurzverfahren& ziel);
// The checks across fields, once the whole description is read: each member needs its input
// method.
void PruefeSchnell(Pruefer& p, int eingabeVerfahren, const sSchnelleingabe& s, const sKurzverfahren& k);
// Applied through the variant's setters, after its input method is set.
void WendeSchnell(CKalmVariante& v, const sSchnelleingabe& s, const sKurzverfahren& k);

}  // namespace kalm::beispiel
