// kalm calc: calculates every variant of the open project and prints one block per variant.
#pragma once

#include <string>

class CString;

namespace kalm::app {

// Calculates every variant of the open project (CProjekt::CalculateAll); the module's
// messages go to the output pane. False, calculating nothing, when the loaded module gives
// no calculation results.
bool CalculateProject();

// The result blocks of every certificate variant after CProjekt::CalculateAll, on stdout.
// 0 when all are valid; 1 when a variant counted errors or its heat balance (demand) or its
// consumption results are not valid; 2 when the module gives no results.
int CalcBericht(std::string& out);

}  // namespace kalm::app
