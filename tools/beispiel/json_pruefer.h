// The checks of a JSON building description, shared by its members: each problem is kept
// with the path of its field, and every one is reported at once.
#pragma once

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "mfc/datetime.h"

namespace kalm::beispiel {

using json = nlohmann::json;

// Reads a description as JSON; where it is none, `fehler` names the member the reader was
// in (every error of the JSON library, a number too large for a double too) and false.
// A NUL byte ends the library's input unseen, so one anywhere refuses the text.
bool LiesJson(const std::string& text, json& wurzel, std::string& fehler);

// Collects the problems of one description, each with the path of its field.
class Pruefer {
 public:
  void Fehler(const std::string& pfad, const std::string& text) { m_text += pfad + ": " + text + "\n"; }
  bool Ok() const { return m_text.empty(); }
  const std::string& Text() const { return m_text; }

  // Every key of the object must be one of `felder`.
  void NurBekannte(const json& objekt, const std::string& pfad, const std::map<std::string, std::function<void(const json&, const std::string&)>>& felder) {
    if (!objekt.is_object()) {
      Fehler(pfad.empty() ? "(top)" : pfad, "must be an object");
      return;
    }
    for (const auto& [name, wert] : objekt.items()) {
      const std::string p = pfad.empty() ? name : pfad + "." + name;
      auto it = felder.find(name);
      if (it == felder.end()) {
        Fehler(p, "unknown field");
      } else {
        it->second(wert, p);
      }
    }
  }

  std::function<void(const json&, const std::string&)> Ganz(int& ziel, int min, int max) {
    return [this, &ziel, min, max](const json& w, const std::string& p) {
      if (!w.is_number_integer() || w.get<long long>() < min || w.get<long long>() > max) {
        Fehler(p, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return;
      }
      ziel = w.get<int>();
    };
  }
  std::function<void(const json&, const std::string&)> Zahl(double& ziel, double min, double max) {
    return [this, &ziel, min, max](const json& w, const std::string& p) {
      if (!w.is_number() || !std::isfinite(w.get<double>()) || w.get<double>() < min || w.get<double>() > max) {
        std::ostringstream s;
        s << "must be a number from " << min << " to " << max;
        Fehler(p, s.str());
        return;
      }
      ziel = w.get<double>();
    };
  }
  std::function<void(const json&, const std::string&)> Schalter(bool& ziel) {
    return [this, &ziel](const json& w, const std::string& p) {
      if (!w.is_boolean()) {
        Fehler(p, "must be true or false");
        return;
      }
      ziel = w.get<bool>();
    };
  }

  // A day "YYYY-MM-DD" that exists, from 1900 on.
  std::function<void(const json&, const std::string&)> Datum(int& jahr, int& monat, int& tag) {
    return [this, &jahr, &monat, &tag](const json& w, const std::string& p) {
      int y = 0, m = 0, d = 0;
      char rest = 0;
      // sscanf stops at a NUL: a text holding one is refused before it.
      if (!w.is_string() || w.get<std::string>().find('\0') != std::string::npos ||
          std::sscanf(w.get<std::string>().c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &rest) != 3 ||
          y < 1900 || COleDateTime(y, m, d, 0, 0, 0).GetStatus() != COleDateTime::valid) {
        Fehler(p, "must be a date YYYY-MM-DD");
        return;
      }
      jahr = y;
      monat = m;
      tag = d;
    };
  }

 private:
  std::string m_text;
};

}  // namespace kalm::beispiel
