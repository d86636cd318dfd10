// A building from a short JSON description (fields in examples/README.md): the variant's
// settings, its volume bodies and its components, applied through the variant's setters.
// The tests describe their buildings this way, and make_beispiel turns the sample into a
// project file.
#pragma once

#include <string>

class CKalmVariante;

namespace kalm::beispiel {

// Reads the description and, when every field is known and every value valid, applies it
// to the variant (its components and bodies are appended). Otherwise the variant is left
// as it was and `fehler` lists every problem, one per line, each naming its field.
bool BaueGebaeude(CKalmVariante& v, const std::string& json, std::string& fehler);

// The same from a file; a file that cannot be read is one problem.
bool BaueGebaeudeAusDatei(CKalmVariante& v, const std::string& pfad, std::string& fehler);

}  // namespace kalm::beispiel
