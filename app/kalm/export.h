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
// kalm hand-over: the base variant to the print application in mode 0 preview, 1 create or
// 2 create and register; the exit-code text on stdout. 0 the program ended with 0; 1 it
// ended otherwise, could not start, or the document failed; 2 bad input.
int Uebergabe(int modus);

}  // namespace kalm::app
