// The quick-entry and short-procedure members of a building description.
#include "schnell_json.h"

#include "calc/anlagenkennwerte.h"
#include "frame/variante.h"

namespace kalm::beispiel {

// Each field is stored as it is checked, so a bad one keeps its -1 while the others still arrive.
// The ranges start at 0 or above, so an accepted value can't be mistaken for the -1 that
// WendeSchnell skips.
void LiesSchnelleingabe(Pruefer& p, const json& w, const std::string& pfad, sSchnelleingabe& b) {
  b.given = true;
  p.NurBekannte(w, pfad,
                {{"an", p.Zahl(b.an, 0.0, 1e8)},
                 {"ave", p.Zahl(b.ave, 0.2, 1.05)},
                 {"qh", p.Zahl(b.qh, 0.0, 1000.0)},
                 {"ht", p.Zahl(b.ht, 0.0, 1000.0)},
                 {"qh_ref", p.Zahl(b.qh_ref, 0.0, 1000.0)}});
}

void LiesKurzverfahren(Pruefer& p, const json& w, const std::string& pfad, sKurzverfahren& b) {
  b.given = true;
  // The checker holds the problems of the whole description, so Ok() could be false because of
  // another member; only growth of the text shows an error in this one.
  const std::size_t vorher = p.Text().size();
  p.NurBekannte(w, pfad,
                {{"region", p.Ganz(b.region, 0, 1)},
                 {"house_type", p.Ganz(b.house_type, 0, 4)},
                 {"age_class", p.Ganz(b.age_class, 0, 7)},
                 {"area_mode", p.Ganz(b.area_mode, 0, 1)},
                 {"living_area", p.Zahl(b.living_area, 0.0, 1e8)},
                 {"an", p.Zahl(b.an, 0.0, 1e8)},
                 {"ave", p.Zahl(b.ave, 0.2, 1.05)}});
  if (p.Text().size() != vorher) return;  // the fields themselves are wrong
  // The typology has fewer classes in some rows, none for row houses in the new states.
  const int anzahl = CKalmVariante::GetTypologieAnzahl(b.house_type, b.region);
  // Classes count from 0: with 5 of them, 4 passes and 5 is refused. With none, even the default 0
  // is refused.
  if (b.age_class >= anzahl) {
    p.Fehler(pfad + ".age_class", anzahl > 0 ? "must be below " + std::to_string(anzahl) + " for this house type and region"
                                             : "the typology has no age class for this house type and region");
  }
  // An explicit 0 counts as given and is refused too.
  if (b.area_mode == 1 && b.an >= 0.0) p.Fehler(pfad + ".an", "is derived from living_area in area_mode 1");
  if (b.area_mode == 1 && b.living_area < 0.0) p.Fehler(pfad + ".living_area", "missing (area_mode 1)");
}

void PruefeSchnell(Pruefer& p, int eingabeVerfahren, const sSchnelleingabe& s, const sKurzverfahren& k) {
  if (s.given && eingabeVerfahren != 1) p.Fehler("quick_entry", "needs variant.input_method 1");
  if (k.given && eingabeVerfahren != 2) p.Fehler("short_procedure", "needs variant.input_method 2");
}

void WendeSchnell(CKalmVariante& v, const sSchnelleingabe& s, const sKurzverfahren& k) {
  if (s.given) {
    if (s.an >= 0.0) v.SetAN(s.an);
    if (s.ave >= 0.0) v.SetAVe(s.ave);
    if (s.qh >= 0.0) v.SetQh(s.qh);
    if (s.ht >= 0.0) v.SetHTStrich(s.ht);
    if (s.qh_ref >= 0.0) v.SetQhReferenz(s.qh_ref);
  }
  // Without this return the defaults of an absent member would overwrite region, house type, age
  // class and q_h.
  if (!k.given) return;
  v.m_nKvRegion = k.region;
  v.m_nKvHaustyp = k.house_type;
  v.m_nKvBaualter = k.age_class;
  v.m_nKvFlaecheAls = k.area_mode;
  // The page shows the age class's typical q_h and stores it.
  v.SetQh(CKalmVariante::GetTypologieWert(k.age_class, k.house_type, k.region));
  if (k.ave >= 0.0) v.SetAVe(k.ave);
  // Both area conversions depend on this, so the variant's cellar setting must be in place before
  // this function runs.
  const bool keller = v.IsKellerBeheizt();
  if (k.area_mode == 1) {
    v.m_dWohnflaeche = k.living_area;
    v.SetAN(NutzflaecheAusWohnflaeche(k.living_area, keller));
  } else if (k.an >= 0.0) {
    v.SetAN(k.an);
    // An entered living area is kept as it is beside A_N; with an = 150 alone it is computed from
    // the 150.
    v.m_dWohnflaeche = k.living_area >= 0.0 ? k.living_area : WohnflaecheAusNutzflaeche(k.an, keller);
  }
}

}  // namespace kalm::beispiel
