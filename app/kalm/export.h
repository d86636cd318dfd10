// kalm export: the control-data document of the open project's current building.
#pragma once

#include <string>

namespace kalm::app {

// Through the module's export: 0 written to out; 1 the schema found violations (each on
// stderr) or the document could not be built, out untouched; 2 no variant, no schema
// setting, out not writable or no such export.
int ExportKontrolldaten(const std::string& out);

}  // namespace kalm::app
