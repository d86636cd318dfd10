// The print members of a JSON building description: checked whole, then applied.
#include "druck_json.h"

#include "QHTBase.h"
#include "frame/variante.h"
#include "model/tipp.h"

namespace kalm::beispiel {

namespace {

using Feld = std::function<void(const json&, const std::string&)>;

// A text; on success `setze` gets it as a CString.
Feld Text(Pruefer& p, std::function<void(const CString&)> setze) {
  // The handler keeps the checker by reference and the setter by copy, so it may outlive the call
  // that built it but not the checker. A value that is not a text is reported and `setze` is not
  // called, which leaves the target as it was.
  return [&p, setze](const json& w, const std::string& q) {
    if (!w.is_string()) return p.Fehler(q, "must be a text");
    setze(CString::FromUtf8(w.get<std::string>()));
  };
}

// A field of the print data: an int kept as 0 or 1 from true or false.
template <class Ziel>
Feld Kreuz(Pruefer& p, std::vector<std::function<void(Ziel&)>>& liste, int Ziel::*feld) {
  // The list is held by reference, so the handler has to run while the sDruck that owns the list
  // is alive. The member pointer is held by value.
  return [&p, &liste, feld](const json& w, const std::string& q) {
    if (!w.is_boolean()) return p.Fehler(q, "must be true or false");
    const int wert = w.get<bool>() ? 1 : 0;
    // Nothing is written to the print data yet: the change is queued as a small function that
    // carries its own value, and WendeDruck runs it later. It therefore no longer needs the JSON
    // tree, which is gone by then.
    liste.push_back([feld, wert](Ziel& z) { z.*feld = wert; });
  };
}

// The member's type is a template parameter of its own, so that the same helper fits text members
// of different types, as long as a CString can be assigned to them.
template <class Ziel, class Wert>
Feld Zeichen(Pruefer& p, std::vector<std::function<void(Ziel&)>>& liste, Wert Ziel::*feld) {
  // Text does the type check; the outer function queues and the inner one assigns. The inner one
  // holds the CString by value, because the converted text exists only during the check.
  return Text(p, [&liste, feld](const CString& text) { liste.push_back([feld, text](Ziel& z) { z.*feld = text; }); });
}

// An int member within min and max, both included. It is queued like the texts, after a check that
// the shared checker does.
template <class Ziel>
Feld GanzFeld(Pruefer& p, std::vector<std::function<void(Ziel&)>>& liste, int Ziel::*feld, int min, int max) {
  return [&p, &liste, feld, min, max](const json& w, const std::string& q) {
    // The checker writes to a target it is given, but the real target does not exist yet, so a
    // local takes the number and the queued function copies it.
    int wert = 0;
    bool gut = false;
    p.Ganz(wert, min, max)(w, q);
    // The call above hands back no verdict, so the condition is tested again to decide about
    // queueing. With 0 to 4, a 4 is queued and a 5 is not; 4.0 counts as a floating number and is
    // not queued either. The comparison is done in long long, so that 4294967296 is not cut down
    // to 0 and taken as in range.
    gut = w.is_number_integer() && w.get<long long>() >= min && w.get<long long>() <= max;
    if (gut) liste.push_back([feld, wert](Ziel& z) { z.*feld = wert; });
  };
}

// The counterpart of GanzFeld for double members, with the same local target and the same second
// test.
template <class Ziel>
Feld ZahlFeld(Pruefer& p, std::vector<std::function<void(Ziel&)>>& liste, double Ziel::*feld, double min, double max) {
  return [&p, &liste, feld, min, max](const json& w, const std::string& q) {
    double wert = 0.0;
    p.Zahl(wert, min, max)(w, q);
    // is_number also holds for whole numbers, so 12 is taken as 12.0. Both limits belong to the
    // range.
    if (w.is_number() && std::isfinite(w.get<double>()) && w.get<double>() >= min && w.get<double>() <= max) {
      liste.push_back([feld, wert](Ziel& z) { z.*feld = wert; });
    }
  };
}

// An address block of the project: the named members into their fields.
Feld Block(Pruefer& p, sDruck& ziel, std::initializer_list<std::pair<const char*, enPrjText>> felder) {
  // The table is built here and copied into the handler, because the array behind an
  // initializer_list ends with the calling expression and the handler must not depend on it.
  std::map<std::string, Feld> karte;
  for (const auto& [name, feld] : felder) {
    const int nummer = static_cast<int>(feld);
    // The field number is captured by value, so that each handler keeps its own after the loop has
    // moved on. It is an int because sDruck stores it that way, which spares its header the
    // enumeration; WendeDruck casts it back.
    karte[name] = [&p, &ziel, nummer](const json& w, const std::string& q) {
      if (!w.is_string()) return p.Fehler(q, "must be a text");
      ziel.projekt.emplace_back(nummer, w.get<std::string>());
    };
  }
  return [&p, karte](const json& w, const std::string& q) { p.NurBekannte(w, q, karte); };
}

// Queues the named fields of one recommendation. The variant's own one and the further ones both
// come through here, each with its own list; a field that is absent queues nothing.
void LiesTipp(Pruefer& p, const json& w, const std::string& pfad, std::vector<std::function<void(sTipp&)>>& liste) {
  p.NurBekannte(w, pfad,
                {{"name", Zeichen(p, liste, &sTipp::Name)},
                 {"description", Zeichen(p, liste, &sTipp::Beschreibung)},
                 {"component", Zeichen(p, liste, &sTipp::Bauteil)},
                 {"kind", GanzFeld(p, liste, &sTipp::Art, 0, 1)},
                 {"payback", ZahlFeld(p, liste, &sTipp::Amortisation, 0.0, 1000.0)},
                 {"cost_per_kwh", ZahlFeld(p, liste, &sTipp::KostenProKWh, 0.0, 1000.0)},
                 {"final_energy", ZahlFeld(p, liste, &sTipp::EndenergieGeschaetzt, 0.0, 10000.0)}});
}

}  // namespace

// The four address blocks and the date all append to the same list `ziel.projekt`, as pairs of
// field number and text. What tells a building's street from an owner's is the number alone, so a
// wrong enumerator here would put a text in another block.
void LiesProjekt(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel) {
  p.NurBekannte(
      w, pfad,
      {{"building", Block(p, ziel,
                          {{"name", enPrjText::GebBezeichnung},
                           {"street", enPrjText::GebStrasse},
                           {"postcode", enPrjText::GebPlz},
                           {"town", enPrjText::GebOrt}})},
       {"issuer", Block(p, ziel,
                        {{"name", enPrjText::AusName},
                         {"street", enPrjText::AusStrasse},
                         {"postcode", enPrjText::AusPlz},
                         {"town", enPrjText::AusOrt},
                         {"logo", enPrjText::AusLogo}})},
       {"owner", Block(p, ziel,
                       {{"name", enPrjText::EigName},
                        {"street", enPrjText::EigStrasse},
                        {"postcode", enPrjText::EigPlz},
                        {"town", enPrjText::EigOrt}})},
       {"client",
        Block(p, ziel, {{"name", enPrjText::AuftName}, {"street", enPrjText::AuftStrasse}, {"postcode", enPrjText::AuftPlz}})},
       {"date", [&p, &ziel](const json& d, const std::string& q) {
          // The date is only required to be a text; it is passed on as written and not checked as
          // a calendar date.
          if (!d.is_string()) return p.Fehler(q, "must be a text");
          ziel.projekt.emplace_back(static_cast<int>(enPrjText::Datum), d.get<std::string>());
        }}});
}

// The table ties each JSON name to a member and a range, and it is the place where the two namings
// meet: "modification_year" goes to Text1, "further_recommendations" to Int1. A member absent from
// the JSON queues no change, so the variant keeps its value.
void LiesDruckdaten(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel) {
  auto& l = ziel.druckdaten;
  using D = sDruckdaten;
  p.NurBekannte(
      w, pfad,
      {{"reason", GanzFeld(p, l, &D::Anlass, 0, 4)},
       {"collected_by", GanzFeld(p, l, &D::ErhobenVon, 0, 1)},
       {"building_part", Zeichen(p, l, &D::Gebaeudeteil)},
       {"modification_year", Zeichen(p, l, &D::Text1)},
       {"construction_year", Zeichen(p, l, &D::Baujahr)},
       {"dwellings", Zeichen(p, l, &D::Wohneinheiten)},
       {"photo", Zeichen(p, l, &D::PfadFoto)},
       {"signature", Zeichen(p, l, &D::PfadUnterschrift)},
       {"window_ventilation", Kreuz(p, l, &D::Fensterlueftung)},
       {"shaft_ventilation", Kreuz(p, l, &D::Schachtlueftung)},
       {"ventilation_with_recovery", Kreuz(p, l, &D::LueftungMitWrg)},
       {"ventilation_without_recovery", Kreuz(p, l, &D::LueftungOhneWrg)},
       {"cooling", Kreuz(p, l, &D::Kuehlung)},
       {"additional_info", Kreuz(p, l, &D::ZusatzInfo)},
       {"further_recommendations", Kreuz(p, l, &D::Int1)},
       {"savings_possible", Kreuz(p, l, &D::Int2)},
       {"alternatives_examined", Kreuz(p, l, &D::AlternativGeprueft)},
       {"alternative_heating", Kreuz(p, l, &D::AlternativHeizung)},
       {"alternative_ventilation", Kreuz(p, l, &D::AlternativLueftung)},
       {"alternative_hot_water", Kreuz(p, l, &D::AlternativWarmwasser)},
       {"alternative_cooling", Kreuz(p, l, &D::AlternativKuehlung)},
       {"summer_protection", Kreuz(p, l, &D::SommerlicherWaermeschutz)},
       {"district", Zeichen(p, l, &D::Gemarkung)},
       {"parcel", Zeichen(p, l, &D::Flurstueck)},
       {"generator_year", Zeichen(p, l, &D::Jahr2)},
       {"air_conditioning_year", Zeichen(p, l, &D::Jahr3)},
       {"electricity_includes",
        [&p, &l](const json& e, const std::string& q) {
          // The position in this list is the index into Ints: "heating" is 0, "other" is 5.
          // Changing the order would send the values to other elements, and a further name also
          // needs a higher loop limit.
          static const char* const kTeile[] = {"heating", "hot_water", "ventilation", "lighting", "cooling", "other"};
          std::map<std::string, Feld> felder;
          for (int i = 0; i < 6; ++i) {
            // `i` has to be captured by value, since the queued function runs long after the loop:
            // {"lighting": true} queues Ints[3] = 1.
            felder[kTeile[i]] = [&p, &l, i](const json& b, const std::string& r) {
              if (!b.is_boolean()) return p.Fehler(r, "must be true or false");
              const int wert = b.get<bool>() ? 1 : 0;
              l.push_back([i, wert](D& d) { d.Ints[i] = wert; });
            };
          }
          p.NurBekannte(e, q, felder);
        }},
       {"other_electricity", Zeichen(p, l, &D::Text2)},
       {"renewable_kind", Zeichen(p, l, &D::RegenerativArt)},
       {"renewable_use", Zeichen(p, l, &D::RegenerativVerwendung)},
       {"ventilation_text", Zeichen(p, l, &D::Lueftungsanlage)},
       {"explanations", Zeichen(p, l, &D::Erlaeuterungen)}});
}

void LiesEmpfehlungen(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel) {
  p.NurBekannte(w, pfad,
                {{"own",
                  [&](const json& t, const std::string& q) {
                    // The flag is set before the content is read. An empty object thus sets it
                    // too, but with an empty list of changes WendeDruck then alters nothing.
                    ziel.eigenerTipp = true;
                    LiesTipp(p, t, q, ziel.eigener);
                  }},
                 {"further", [&](const json& t, const std::string& q) {
                    if (!t.is_array()) return p.Fehler(q, "must be a list");
                    // One list per entry, even for an entry that names no field: WendeDruck makes
                    // a recommendation with the default values of sTipp from it, so number and
                    // order stay those of the JSON.
                    ziel.weitere.resize(t.size());
                    for (std::size_t i = 0; i < t.size(); ++i) LiesTipp(p, t[i], q + "[" + std::to_string(i) + "]", ziel.weitere[i]);
                  }}});
}

// The flag tells an absent member from an empty text: with "" the flag is set and WendeDruck
// empties the number, without the member the variant keeps its own.
void LiesRegistrierung(Pruefer& p, const json& w, const std::string& pfad, sDruck& ziel) {
  if (!w.is_string()) return p.Fehler(pfad, "must be a text");
  ziel.registrierung = true;
  ziel.registriernummer = w.get<std::string>();
}

// Expects data that has passed the checks, since no value is tested again here. The texts go to
// the host's current project, the rest to the variant.
void WendeDruck(CKalmVariante& v, const sDruck& d) {
  for (const auto& [feld, text] : d.projekt) htPrj()->SetText(static_cast<enPrjText>(feld), CString::FromUtf8(text));
  // The changes run in the order they were queued, so if two touch the same field the later one
  // stands.
  for (const auto& setze : d.druckdaten) setze(v.m_Druckdaten);
  if (d.eigenerTipp) {
    for (const auto& setze : d.eigener) setze(v.m_Tipp);
  }
  // Without further recommendations the variant's list stays; with at least one it is emptied
  // first, so that old and new ones do not mix.
  if (!d.weitere.empty()) {
    v.m_Tipps.RemoveAll();
    for (const auto& felder : d.weitere) {
      // A fresh object for each entry: fields the JSON leaves out have the defaults of sTipp and
      // not the values of the entry before.
      sTipp t;
      for (const auto& setze : felder) setze(t);
      v.m_Tipps.Add(t);
    }
  }
  if (d.registrierung) v.m_strRegistriernummer = CString::FromUtf8(d.registriernummer);
}

}  // namespace kalm::beispiel
