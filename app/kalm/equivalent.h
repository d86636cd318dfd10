// kalm equivalent: the equivalent building of the open project's base variant.
#pragma once

#include <string>

namespace kalm::app {

// What the dialog is answered with; below 0 (or unset) the dialog's own value.
struct EquivalentRequest {
  int storeys = -1;
  int windowShare = -1;
  bool windowUSet = false;
  std::string windowU;
  int qh = -1;
  std::string out;
};

// Runs the module's command, then writes the project whole to request.out when the model
// was kept: 0 kept and written, 1 nothing built, refused or abandoned, 2 bad input or OUT
// not written.
int Equivalent(const EquivalentRequest& request);

}  // namespace kalm::app
