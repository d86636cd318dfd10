// The equivalent building of a quick-entry or short-procedure variant: a box of the given
// A_N and A/Ve with four walls, four windows, a floor slab and a roof, whose common opaque
// U-value is searched so that the monthly balance gives the entered q_h.
#pragma once

#include <functional>

#include "mfc/cstring.h"

class CKalmVariante;

// Ve := A_N / 0.32; A := Ve × A/Ve; h := storeys × 3.125 m; a: the edge of the square plan
// for A = 2a² + 4ah.
void ErsatzGeometrie(double A_N, double AVe, int geschosse, double& Ve, double& A, double& h, double& a);

// Appends the room-volume body and the ten components (count 1.0) to the variant.
void ErzeugeErsatzBauteile(CKalmVariante& v, double Ve, double a, double h, double fensteranteil,
                           const CString& uFenster);

// q_h [kWh/(m²a)] with U as the U-value of every wall, roof and floor slab, unclamped; 0
// when U < 0, the balance is not monthly or A or A_N is not above 0.
double ErsatzQh(CKalmVariante& v, double U);

// Newton search from U for the U-value whose trial gives the target; U is the last
// estimate either way. The second form takes the trial function (tests).
bool FindEquivalentU(CKalmVariante& v, double qhSoll, double& U);
bool FindEquivalentU(const std::function<double(double)>& versuch, double qhSoll, double& U);

// How the command ended.
enum class enErsatzErgebnis {
  Keins,        // nothing to build: the twin, another input method or the plausibility
  Abgebrochen,  // the dialog cancelled, the deletion refused or the model abandoned
  Behalten,     // the model is kept
};

// The command on that variant (CKalmVariante::BuildAequivalentesGebaeude).
enErsatzErgebnis BaueAequivalentesGebaeude(CKalmVariante& v);
