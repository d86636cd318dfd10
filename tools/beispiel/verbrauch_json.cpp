// The consumption member of a building description: checked field by field, then applied.
#include "verbrauch_json.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "frame/projekt_item.h"
#include "frame/variante.h"
#include "mfc/datetime.h"

namespace kalm::beispiel {

namespace {

using Leser = std::function<void(const json&, const std::string&)>;

// The returned reader holds references to the checker and the target, so both must outlive it;
// here it is used up within one NurBekannte call.
Leser Text(Pruefer& p, std::string& ziel) {
  return [&p, &ziel](const json& w, const std::string& pfad) {
    // The module's texts end at a NUL, so what follows one would be lost.
    if (!w.is_string() || w.get<std::string>().find('\0') != std::string::npos) {
      return p.Fehler(pfad, "must be a text without NUL");
    }
    ziel = w.get<std::string>();
  };
}

}  // namespace

// A bad field doesn't stop the reading: its problem is noted, its target keeps the default and the
// remaining fields are still checked. The result may therefore be half filled and is fit for
// WendeVerbrauch only if the checker stayed empty.
void LiesVerbrauch(Pruefer& p, const json& w, const std::string& pfad, sVerbrauch& b) {
  b.given = true;
  p.NurBekannte(
      w, pfad,
      {{"area", p.Zahl(b.area, 0.0, 1e7)},
       {"station",
        [&](const json& s, const std::string& q0) {
          // The type is tested first because get throws on a value that isn't a string. As text a
          // postcode keeps its leading zero: "01067" passes, while "1067" and the number 1067 are
          // refused.
          const bool ziffern = s.is_string() && s.get<std::string>().size() == 5 &&
                               s.get<std::string>().find_first_not_of("0123456789") == std::string::npos;
          if (!ziffern && !(s.is_string() && s.get<std::string>().empty())) {
            return p.Fehler(q0, "must be a postcode of five digits or empty");
          }
          b.station = s.get<std::string>();
        }},
       {"cooling", p.Schalter(b.cooling)},
       {"cooled_area", p.Zahl(b.cooled_area, 0.0, 1e7)},
       {"decentral_hot_water", p.Schalter(b.decentral_hot_water)},
       {"usage",
        [&](const json& u, const std::string& q0) {
          if (!u.is_array()) return p.Fehler(q0, "must be a list");
          // Sized once before the loop, since the readers keep references into the elements and
          // growing the vector later could move them.
          b.usage.resize(u.size());
          for (std::size_t i = 0; i < u.size(); ++i) {
            // The index counts from 0, so a bad share in the second entry is reported under
            // usage[1].share.
            const std::string q = q0 + "[" + std::to_string(i) + "]";
            p.NurBekannte(u[i], q,
                        {{"share", p.Zahl(b.usage[i].first, 0.0, 1.0)},
                         {"category", p.Ganz(b.usage[i].second, 1, 1042)}});
          }
        }},
       {"records", [&](const json& r, const std::string& q0) {
          if (!r.is_array()) return p.Fehler(q0, "must be a list");
          b.records.resize(r.size());
          for (std::size_t i = 0; i < r.size(); ++i) {
            sVerbrauchssatz& s = b.records[i];
            const std::string q = q0 + "[" + std::to_string(i) + "]";
            p.NurBekannte(r[i], q,
                        {{"kind", p.Ganz(s.kind, 0, 6)},
                         {"start", p.Datum(s.start[0], s.start[1], s.start[2])},
                         {"end", p.Datum(s.end[0], s.end[1], s.end[2])},
                         {"fuel", Text(p, s.fuel)},
                         {"unit", Text(p, s.unit)},
                         {"fuel_index", p.Ganz(s.fuel_index, -1, 25)},
                         {"heating_value", p.Zahl(s.heating_value, 0.0, 1e6)},
                         {"amount", p.Zahl(s.amount, 0.0, 1e12)},
                         {"energy", p.Zahl(s.energy, 0.0, 1e12)},
                         {"hot_water_share", p.Zahl(s.hot_water_share, 0.0, 1.0)},
                         {"occupancy", p.Zahl(s.occupancy, 0.0, 1.0)},
                         {"climate_factor", p.Zahl(s.climate_factor, 0.0, 10.0)},
                         {"primary_factor", p.Zahl(s.primary_factor, 0.0, 10.0)}});
            // NurBekannte visits only the keys that are present, so absent dates need their own
            // check. An entry that isn't an object has already been reported and gets no further
            // messages.
            if (r[i].is_object()) {
              for (const char* pflicht : {"start", "end"}) {
                if (!r[i].contains(pflicht)) p.Fehler(q + "." + pflicht, "missing");
              }
            }
          }
        }}});
}

void WendeVerbrauch(CKalmVariante& v, const sVerbrauch& b) {
  if (!b.given) return;
  // Read once, so that the area, the constructor of each record and the list it joins agree on the
  // building kind. The variant's kind must be set before this call.
  const bool wohnen = v.IsWohngebaeude();
  (wohnen ? v.m_Verbrauch.AnWohnen : v.m_Verbrauch.NgfNichtwohnen) = b.area;
  v.m_Druckdaten.Kuehlung = b.cooling ? 1 : 0;
  v.m_dKuehlflaeche = b.cooled_area;
  v.m_Verbrauch.DezentralWarmwasser = b.decentral_hot_water ? 1 : 0;
  // The two arrays run in parallel: entry i of one belongs to entry i of the other, so they are
  // emptied and filled together.
  v.m_Verbrauch.Nutzung.Anteile.RemoveAll();
  v.m_Verbrauch.Nutzung.Kategorien.RemoveAll();
  for (const auto& [anteil, kategorie] : b.usage) {
    v.m_Verbrauch.Nutzung.Anteile.Add(anteil);
    v.m_Verbrauch.Nutzung.Kategorien.Add(kategorie);
  }
  if (CKalmProjektItem* projekt = v.GetProjekt()) projekt->m_strWetterstation = CString::FromUtf8(b.station);
  // Has to come before the loop, or it would remove the new records as well.
  v.DeleteVerbrauchsdaten();
  for (const sVerbrauchssatz& s : b.records) {
    // The pointer is handed to the variant's list at the end of the pass and isn't deleted here.
    auto* d = new CVerbrauchsdaten(&v, wohnen);
    d->Art = s.kind;
    d->Beginn = COleDateTime(s.start[0], s.start[1], s.start[2], 0, 0, 0);
    d->Ende = COleDateTime(s.end[0], s.end[1], s.end[2], 0, 0, 0);
    d->Brennstoff.Name = CString::FromUtf8(s.fuel);
    d->Brennstoff.Einheit = CString::FromUtf8(s.unit);
    d->Brennstoff.Index = s.fuel_index;
    d->Brennstoff.Heizwert = s.heating_value;
    d->Menge = s.amount;
    d->Energie = s.energy;
    // A share of 0 is a real entry and is stored; only the -1 of an omitted field leaves what the
    // constructor set.
    if (s.hot_water_share >= 0.0) d->AnteilWarmwasser = s.hot_water_share;
    d->Belegung = s.occupancy;
    // Unlike the share, a 0 here counts as not entered: 0 becomes -1, while 1.1 stays 1.1. The
    // primary factor follows the same rule.
    d->Klimafaktor = s.climate_factor > 0.0 ? s.climate_factor : -1.0;
    d->Fp = s.primary_factor > 0.0 ? s.primary_factor : -1.0;
    (wohnen ? v.m_VerbrauchWohnen : v.m_VerbrauchNichtwohnen).Add(d);
  }
}

}  // namespace kalm::beispiel
