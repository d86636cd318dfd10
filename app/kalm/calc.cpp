// kalm calc: the results of each certificate variant, read through the module's export.
#include "calc.h"

#include <cstdio>

#include "QHTBase.h"
#include "consumption/verbrauch_export.h"
#include "frame/kalm_ergebnis.h"
#include "pages/projekt_export.h"
#include "win/module.h"

namespace kalm::app {

namespace {

std::string Zahl(const char* format, double wert) {
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, format, wert);
  return puffer;
}

// Names are padded to 14 columns, so with two leading blanks and one after, values line up from
// column 18. A longer name shifts its value to the right.
void Zeile(std::string& out, const char* name, const std::string& wert) {
  char puffer[32];
  std::snprintf(puffer, sizeof puffer, "  %-14s ", name);
  out += puffer + wert + "\n";
}

// A value of a step that may have failed.
void Wert(std::string& out, const char* name, bool ok, const char* format, double wert, const char* einheit) {
  // Without a unit the separating blank is dropped too, so e_P prints as a bare number.
  const std::string einheitText = *einheit != '\0' ? std::string(" ") + einheit : std::string();
  Zeile(out, name, ok ? Zahl(format, wert) + einheitText : std::string("not calculated"));
}

// The order of the tests matters: "not checked" wins over a failed calculation, and that over a
// maximum of 0, which stands for no limit. Otherwise 0.5 with erfuellt set prints "0.500 W/(m²K),
// met".
void Maximum(std::string& out, const char* name, bool ok, double max, bool erfuellt, const char* einheit,
             bool geprueft = true) {
  if (!geprueft) return Zeile(out, name, "not checked");
  if (!ok) return Zeile(out, name, "not calculated");
  if (max == 0.0) return Zeile(out, name, "none");
  Zeile(out, name, Zahl("%.3f", max) + " " + einheit + (erfuellt ? ", met" : ", not met"));
}

// The economy line; cells as docs/economy.md lists them.
std::string Wirtschaft(const sKalmErgebnis& e) {
  const double* w = e.wirtschaft;
  std::string text = "energy costs now " + Zahl("%.0f", w[3]) + " €/a, capital " + Zahl("%.0f", w[6]) +
                     ", energy " + Zahl("%.0f", w[4]) + ", maintenance " + Zahl("%.0f", w[5]) + ", total " +
                     Zahl("%.0f", w[7]) + " €/a; ";
  // This cell holds either years or a negative marker. -2 leaves out both difference and payback,
  // so it is tested before w[9] is used; -1 prints the period as a lower bound, "> 20 a" for a
  // zeitraum of 20; -3 prints "none".
  const double payback = w[8];
  if (payback == -2.0) return text + "difference ---, payback ---";
  text += "difference " + Zahl("%.0f", w[9]) + " €/a; payback ";
  if (payback == -1.0) return text + "> " + std::to_string(e.zeitraum) + " a";
  if (payback == -3.0) return text + "none";
  return text + Zahl("%.1f", payback) + " a";
}

// Asks the loaded modules in turn and takes the first that has the export; null when none does.
// Proc must match the real signature, as the cast checks nothing.
template <class Proc>
Proc FindeExport(const char* name) {
  for (CHtExtensionModule* modul : kalm::host::LoadedModules()) {
    HMODULE handle = kalm::host::ModuleOfAddress(modul);
    if (handle == nullptr) continue;
    if (auto f = reinterpret_cast<Proc>(GetProcAddress(handle, name))) return f;
  }
  return nullptr;
}

// The consumption block of the index-th variant; false when it is not complete.
bool Verbrauch(std::string& out, KalmVerbrauchErgebnisProc verbrauch, int index) {
  int vollstaendig = 0;
  // The first call, without a buffer, only asks for the size, which counts a closing byte. For 120
  // the buffer gets 120 bytes and the text keeps 119.
  const int noetig = verbrauch(index, &vollstaendig, nullptr, 0);
  if (noetig <= 0) return false;
  std::string text(static_cast<std::size_t>(noetig), '\0');
  // A different size on the second call means the text cannot be relied on, and nothing is
  // appended.
  if (verbrauch(index, &vollstaendig, text.data(), noetig) != noetig) return false;
  text.resize(static_cast<std::size_t>(noetig - 1));
  out += text;
  // An incomplete block has still been added to out; false only tells the caller that it is not
  // valid.
  return vollstaendig != 0;
}

}  // namespace

bool CalculateProject() {
  if (FindeExport<KalmVariantenErgebnisProc>(kKalmErgebnisFunktion) == nullptr) return false;
  htPrj()->CalculateAll(true);
  return true;
}

int CalcBericht(std::string& out) {
  // Looked up before the check but used only after it: CalculateProject returns false when this
  // same export is missing. The consumption export is optional and tested where it is used.
  const auto ergebnis = FindeExport<KalmVariantenErgebnisProc>(kKalmErgebnisFunktion);
  const auto verbrauch = FindeExport<KalmVerbrauchErgebnisProc>(kKalmVerbrauchFunktion);
  if (!CalculateProject()) {
    out = "the loaded module has no calculation results\n";
    return 2;
  }
  int code = 0;
  sKalmErgebnis e{};
  // No count is asked for; the export ends the loop by returning 0. With no variants at all the
  // code stays 0.
  for (int i = 0; ergebnis(i, &e) != 0; ++i) {
    // Tested before any other field is read, since another version may lay the record out
    // differently. The message replaces the blocks collected so far.
    if (e.version != kKalmErgebnisVersion) {
      out = "the module's result record has another version\n";
      return 2;
    }
    out += std::string("variant \"") + e.name + "\"\n";
    // Kind 0 is the demand certificate; other kinds are judged by their consumption results below.
    const bool bedarf = e.ausweisArt == 0;
    Zeile(out, "A", Zahl("%.1f", e.A) + " m²");
    Zeile(out, "Ve", Zahl("%.1f", e.Ve) + " m³");
    Zeile(out, "A_N", Zahl("%.1f", e.A_N) + " m²");
    Wert(out, "H_T", e.htOk, "%.1f", e.H_T, "W/K");
    Wert(out, "H_T'", e.htOk, "%.3f", e.H_T_strich, "W/(m²K)");
    Wert(out, "H_V", e.hvOk, "%.1f", e.H_V, "W/K");
    Wert(out, "Q_i", e.qiOk, "%.1f", e.Q_i, "kWh/a");
    Wert(out, "Q_s", e.qsOk, "%.1f", e.Q_s, "kWh/a");
    Wert(out, "Q_h", e.heizwaermeOk, "%.1f", e.Q_h, "kWh/a");
    Wert(out, "q_h", e.heizwaermeOk, "%.2f", e.q_h, "kWh/(m²a)");
    Wert(out, "e_P", e.anlageOk, "%.3f", e.e_P, "");
    Wert(out, "Q_P", e.anlageOk, "%.1f", e.Q_P, "kWh/a");
    Wert(out, "q_P", e.anlageOk, "%.2f", e.q_P, "kWh/(m²a)");
    if (e.anzahlEndenergie == 0) Zeile(out, "final energy", "none");
    // The second bound keeps the loop inside the record's array if the count is larger than it.
    for (int t = 0; t < e.anzahlEndenergie && t < kKalmErgebnisTraeger; ++t) {
      Zeile(out, "final energy", std::string(e.endenergie[t].traeger) + ": " + Zahl("%.1f", e.endenergie[t].kwh) + " kWh/a");
    }
    Maximum(out, "H_T',max", e.heizwaermeOk, e.HT_max, e.HT_erfuellt, "W/(m²K)");
    // A q_p maximum that could not be formed is neither met nor not met.
    const bool qpGeprueft = e.qp_pruefung != 1;
    Maximum(out, "q_p,max", e.anlageOk, e.qp_max, e.qp_erfuellt, "kWh/(m²a)", qpGeprueft);
    // The maxima of the requirement itself, before a renewable shortfall tightens them.
    Maximum(out, "H_T',max req.", e.heizwaermeOk, e.HT_max_anforderung, e.HT_anforderung_erfuellt, "W/(m²K)");
    Maximum(out, "q_p,max req.", e.anlageOk, e.qp_max_anforderung, e.qp_anforderung_erfuellt, "kWh/(m²a)",
            qpGeprueft);
    if (bedarf) Zeile(out, "renewables", e.regenerativ_erfuellt ? "duty met" : "duty not met");
    Wert(out, "CO2", e.anlageOk, "%.2f", e.CO2, "kg/(m²a)");
    // A consumption block that is not complete is not valid, even without an error.
    const bool verbrauchVollstaendig = bedarf || (verbrauch != nullptr && Verbrauch(out, verbrauch, i));
    Zeile(out, "economy", Wirtschaft(e));
    Zeile(out, "errors", std::to_string(e.fehler));
    // Once set, 1 stays for the whole run. Demand variants need the heat balance, the others valid
    // consumption results with a complete block. A missed maximum does not count: a demand variant
    // without errors but with H_T' "not met" still gives 0.
    if (e.fehler > 0 || (bedarf && !e.heizwaermeOk) || (!bedarf && (!e.verbrauchOk || !verbrauchVollstaendig))) code = 1;
  }
  // The project page's list of every variant's primary energy, the base variant last.
  if (const auto liste = FindeExport<KalmProjektListeProc>(kKalmProjektListeFunktion)) {
    const int noetig = liste(nullptr, 0);
    if (noetig > 0) {
      std::string text(static_cast<std::size_t>(noetig), '\0');
      if (liste(text.data(), noetig) == noetig) out += text.substr(0, static_cast<std::size_t>(noetig - 1));
    }
  }
  return code;
}

}  // namespace kalm::app
