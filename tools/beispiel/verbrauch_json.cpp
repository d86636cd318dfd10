// The consumption member of a building description: checked field by field, then applied.
#include "verbrauch_json.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "frame/projekt_item.h"
#include "frame/variante.h"
#include "mfc/datetime.h"

namespace kalm::beispiel {

namespace {

using json = nlohmann::json;
using Fehlerliste = std::vector<std::pair<std::string, std::string>>;
using Leser = std::function<void(const json&, const std::string&)>;

void NurBekannte(const json& objekt, const std::string& pfad, const std::map<std::string, Leser>& felder,
                 Fehlerliste& fehler) {
  if (!objekt.is_object()) {
    fehler.emplace_back(pfad, "must be an object");
    return;
  }
  for (const auto& [name, wert] : objekt.items()) {
    const auto it = felder.find(name);
    if (it == felder.end()) {
      fehler.emplace_back(pfad + "." + name, "unknown field");
    } else {
      it->second(wert, pfad + "." + name);
    }
  }
}

Leser Zahl(double& ziel, double min, double max, Fehlerliste& fehler) {
  return [&ziel, min, max, &fehler](const json& w, const std::string& p) {
    if (!w.is_number() || !std::isfinite(w.get<double>()) || w.get<double>() < min || w.get<double>() > max) {
      char text[96];
      std::snprintf(text, sizeof text, "must be a number from %g to %g", min, max);
      fehler.emplace_back(p, text);
      return;
    }
    ziel = w.get<double>();
  };
}

Leser Ganz(int& ziel, int min, int max, Fehlerliste& fehler) {
  return [&ziel, min, max, &fehler](const json& w, const std::string& p) {
    if (!w.is_number_integer() || w.get<long long>() < min || w.get<long long>() > max) {
      fehler.emplace_back(p, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
      return;
    }
    ziel = w.get<int>();
  };
}

Leser Text(std::string& ziel, Fehlerliste& fehler) {
  return [&ziel, &fehler](const json& w, const std::string& p) {
    if (!w.is_string()) return fehler.emplace_back(p, "must be a text"), void();
    ziel = w.get<std::string>();
  };
}

Leser Schalter(bool& ziel, Fehlerliste& fehler) {
  return [&ziel, &fehler](const json& w, const std::string& p) {
    if (!w.is_boolean()) return fehler.emplace_back(p, "must be true or false"), void();
    ziel = w.get<bool>();
  };
}

Leser Datum(int (&ziel)[3], Fehlerliste& fehler) {
  return [&ziel, &fehler](const json& w, const std::string& p) {
    int y = 0, m = 0, d = 0;
    char rest = 0;
    if (!w.is_string() || std::sscanf(w.get<std::string>().c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &rest) != 3 ||
        COleDateTime(y, m, d, 0, 0, 0).GetStatus() != COleDateTime::valid) {
      fehler.emplace_back(p, "must be a date YYYY-MM-DD");
      return;
    }
    ziel[0] = y;
    ziel[1] = m;
    ziel[2] = d;
  };
}

}  // namespace

void LiesVerbrauch(const json& w, const std::string& pfad, sVerbrauch& b, Fehlerliste& fehler) {
  b.given = true;
  NurBekannte(
      w, pfad,
      {{"area", Zahl(b.area, 0.0, 1e7, fehler)},
       {"station",
        [&](const json& s, const std::string& p) {
          const bool ziffern = s.is_string() && s.get<std::string>().size() == 5 &&
                               s.get<std::string>().find_first_not_of("0123456789") == std::string::npos;
          if (!ziffern && !(s.is_string() && s.get<std::string>().empty())) {
            return fehler.emplace_back(p, "must be a postcode of five digits or empty"), void();
          }
          b.station = s.get<std::string>();
        }},
       {"cooling", Schalter(b.cooling, fehler)},
       {"cooled_area", Zahl(b.cooled_area, 0.0, 1e7, fehler)},
       {"decentral_hot_water", Schalter(b.decentral_hot_water, fehler)},
       {"usage",
        [&](const json& u, const std::string& p) {
          if (!u.is_array()) return fehler.emplace_back(p, "must be a list"), void();
          b.usage.resize(u.size());
          for (std::size_t i = 0; i < u.size(); ++i) {
            const std::string q = p + "[" + std::to_string(i) + "]";
            NurBekannte(u[i], q,
                        {{"share", Zahl(b.usage[i].first, 0.0, 1.0, fehler)},
                         {"category", Ganz(b.usage[i].second, 1, 1042, fehler)}},
                        fehler);
          }
        }},
       {"records", [&](const json& r, const std::string& p) {
          if (!r.is_array()) return fehler.emplace_back(p, "must be a list"), void();
          b.records.resize(r.size());
          for (std::size_t i = 0; i < r.size(); ++i) {
            sVerbrauchssatz& s = b.records[i];
            const std::string q = p + "[" + std::to_string(i) + "]";
            NurBekannte(r[i], q,
                        {{"kind", Ganz(s.kind, 0, 6, fehler)},
                         {"start", Datum(s.start, fehler)},
                         {"end", Datum(s.end, fehler)},
                         {"fuel", Text(s.fuel, fehler)},
                         {"unit", Text(s.unit, fehler)},
                         {"fuel_index", Ganz(s.fuel_index, -1, 25, fehler)},
                         {"heating_value", Zahl(s.heating_value, 0.0, 1e6, fehler)},
                         {"amount", Zahl(s.amount, 0.0, 1e12, fehler)},
                         {"energy", Zahl(s.energy, 0.0, 1e12, fehler)},
                         {"hot_water_share", Zahl(s.hot_water_share, 0.0, 1.0, fehler)},
                         {"occupancy", Zahl(s.occupancy, 0.0, 1.0, fehler)},
                         {"climate_factor", Zahl(s.climate_factor, 0.0, 10.0, fehler)},
                         {"primary_factor", Zahl(s.primary_factor, 0.0, 10.0, fehler)}},
                        fehler);
            if (r[i].is_object()) {
              for (const char* pflicht : {"start", "end"}) {
                if (!r[i].contains(pflicht)) fehler.emplace_back(q + "." + pflicht, "missing");
              }
            }
          }
        }}},
      fehler);
}

void WendeVerbrauch(CKalmVariante& v, const sVerbrauch& b) {
  if (!b.given) return;
  const bool wohnen = v.IsWohngebaeude();
  (wohnen ? v.m_Verbrauch.AnWohnen : v.m_Verbrauch.NgfNichtwohnen) = b.area;
  v.m_Druckdaten.Kuehlung = b.cooling ? 1 : 0;
  v.m_dKuehlflaeche = b.cooled_area;
  v.m_Verbrauch.DezentralWarmwasser = b.decentral_hot_water ? 1 : 0;
  v.m_Verbrauch.Nutzung.Anteile.RemoveAll();
  v.m_Verbrauch.Nutzung.Kategorien.RemoveAll();
  for (const auto& [anteil, kategorie] : b.usage) {
    v.m_Verbrauch.Nutzung.Anteile.Add(anteil);
    v.m_Verbrauch.Nutzung.Kategorien.Add(kategorie);
  }
  if (CKalmProjektItem* projekt = v.GetProjekt()) projekt->m_strWetterstation = CString::FromUtf8(b.station);
  v.DeleteVerbrauchsdaten();
  for (const sVerbrauchssatz& s : b.records) {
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
    if (s.hot_water_share >= 0.0) d->AnteilWarmwasser = s.hot_water_share;
    d->Belegung = s.occupancy;
    d->Klimafaktor = s.climate_factor > 0.0 ? s.climate_factor : -1.0;
    d->Fp = s.primary_factor > 0.0 ? s.primary_factor : -1.0;
    (wohnen ? v.m_VerbrauchWohnen : v.m_VerbrauchNichtwohnen).Add(d);
  }
}

}  // namespace kalm::beispiel
