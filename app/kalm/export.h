// kalm export: the control-data document of the open project's current building.
#pragma once

#include <string>

namespace kalm::app {

// Through the module's export: 0 written to out; 1 the schema found violations (each on
// stderr) or the document could not be built, out untouched; 2 no variant, no schema
// setting, out not writable or no such export.
int ExportKontrolldaten(const std::string& out);
// kalm register (operation 0) and kalm upload (1) with the stored account: 0 done; 1 the
// call failed or brought no number; 2 refused before sending (the message on stderr).
int Registrierung(int operation);

}  // namespace kalm::app
