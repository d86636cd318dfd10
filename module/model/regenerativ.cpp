// The renewable kinds' cells, the shortfall fraction and the GEG form of carrier texts.
#include "model/regenerativ.h"

#include <algorithm>
#include <cmath>

#include "frame/variante_daten.h"

double& Waerme(sRegenerativNutzung& r, enRegenerativArt art) { return r.Waerme[WaermeIndex(art)]; }
double Waerme(const sRegenerativNutzung& r, enRegenerativArt art) { return r.Waerme[WaermeIndex(art)]; }
double& Anteil(sRegenerativNutzung& r, enRegenerativArt art) { return r.Anteile[AnteilIndex(art)]; }
double Anteil(const sRegenerativNutzung& r, enRegenerativArt art) { return r.Anteile[AnteilIndex(art)]; }
double& Erfuellung(sRegenerativNutzung& r, enRegenerativArt art) { return r.Erfuellung[WaermeIndex(art)]; }
double Erfuellung(const sRegenerativNutzung& r, enRegenerativArt art) { return r.Erfuellung[WaermeIndex(art)]; }

double GetErfuellungSumme(const sRegenerativNutzung& r) {
  double F = 0.0;
  for (double e : r.Erfuellung) F += e;
  return std::floor(F * 10.0 + 0.5) / 10.0;
}

// Share by which a new building must stay below its q_p and H_T' maxima while renewables
// fall short: 15 % (EEWärmeG Anlage VI Nr. 1; GEG 2020 § 45), in proportion to the shortfall
// when measures are combined (EEWärmeG § 8; GEG 2020 § 34 Abs. 2).
double GetVerschaerfungsanteil(const sRegenerativNutzung& r) {
  constexpr double kVerschaerfung = 0.15;
  return kVerschaerfung * (1.0 - GetErfuellungSumme(r) / 100.0);
}

namespace {

bool IsBuchstabeOderZiffer(wchar_t c) {
  if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) return true;
  if (c > 0xFF) return true;
  // Latin-1: ª µ º and the letters from À, without × and ÷.
  if (c == 0xAA || c == 0xB5 || c == 0xBA) return true;
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

}  // namespace

CString OhneFuehrendeZeichenGEG(const CString& text) {
  int i = 0;
  while (i < text.GetLength() && !IsBuchstabeOderZiffer(text[i])) ++i;
  return text.Mid(i);
}

void SchneideVorLetztemKomma(CString& text) {
  const int komma = text.ReverseFind(L',');
  if (komma >= 0) text = text.Left(komma);
}

// EEWärmeG § 5 Abs. 1; GEG 2020 § 35 Abs. 1 and 2.
double ErfuellungSolarthermie(double anteilWaerme, double anteilFlaeche, bool einZweifamilienhaus) {
  const double jeFlaeche = einZweifamilienhaus ? 100.0 / 4.0 : 100.0 / 3.0;
  return std::max(100.0 / 15.0 * anteilWaerme, anteilFlaeche * jeFlaeche);
}

// EEWärmeG § 5 Abs. 3 and 4, § 7 Nr. 1 and 3; GEG 2020 §§ 37 to 39, § 40 Abs. 2, § 44.
double ErfuellungHalbeDeckung(double anteil) { return 100.0 / 50.0 * anteil; }

// EEWärmeG § 5 Abs. 2; GEG 2020 § 40 Abs. 1.
double ErfuellungBiogasKwk(double anteil) { return 100.0 / 30.0 * anteil; }

// GEG 2020 § 36.
double ErfuellungPhotovoltaik(double anteil, double P, double P_min) {
  const double jeWaerme = 100.0 / 15.0 * anteil;
  return P_min > 0.0 ? std::max(jeWaerme, P / P_min * 100.0) : jeWaerme;
}
