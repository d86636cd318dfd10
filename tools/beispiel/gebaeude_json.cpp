// The JSON building description: checked whole first, then applied through the setters.
#include "gebaeude_json.h"

#include "druck_json.h"
#include "json_pruefer.h"
#include "schnell_json.h"
#include "verbrauch_json.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "QHTBase.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/datetime.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

namespace kalm::beispiel {

namespace {

// The upper limit for each of the three line counts on its own, not for their sum.
constexpr int kMaxStraenge = 20;

// One component as read, for the variant's list as well as for rooms. `orientation` is 0 until a
// valid direction has been read, then 1 to 10. `U` stays a text so that the host gets the number
// as the description writes it; it can be empty only for the kinds LiesBauteil lets through
// without it.
struct sBauteil {
  int kind = 0, boundary = 0, orientation = 0;
  double inclination = 90.0, width = 0.0, height = 0.0, count = 1.0;
  std::string U;
  double gs = 0.0, Ff = 0.0, Fs = 0.0, Fc = 0.0, alpha = 0.0;
  std::string id;  // the identifier of a room component
};

// A room of the host's room table with its components; one of orientation "-" belongs to
// the component before it.
struct sRaum {
  std::string name;
  std::vector<sBauteil> components;
};

struct sKoerper {
  double length = 0.0, width = 0.0, height = 0.0;
};

// Lines per kind the variant ends with; 0: as the variant has them.
struct sStraenge {
  int heating = 0, ventilation = 0, hot_water = 0;
};

// The stage between reading and applying: Lies fills it, Wende carries it over. A member absent
// from the JSON keeps the default given here, and Wende writes most of these to the variant all
// the same: without "edition" the variant is set to 2. Changing a default therefore changes the
// result for descriptions that leave the member out.
struct sBeschreibung {
  int building_type = 0, edition = 2, certificate = 0, status = 0, position = 0, input_method = 0, balance = 1;
  int ventilation = 0, construction = 1, volume_mode = 0, installation_method = 3;
  int diagram = 0;  // the catalogue diagram of installation method 3; 0 the variant's default
  bool night_setback = false, remove_default_lines = false, several_lines = false;
  // A year of 0 means no issue date; Wende then leaves the variant's date and year texts alone.
  int issue_year = 0, issue_month = 0, issue_day = 0;
  int state = -1;  // federal-state code of the exchange, -1 none
  double volume = 0.0, storey_height = 3.0;
  // Thermal bridges of the new- and the existing-building set (choice, own value in
  // W/(m²K)), night set-back (hours, °C) and integrated heating surfaces (ΔH_T in W/K), with
  // the variant's defaults.
  int thermal_bridges_new = 1, thermal_bridges_existing = 1;
  double thermal_bridges_new_value = 0.1, thermal_bridges_existing_value = 0.1;
  double setback_hours = 7.0, setback_temperature = 15.0;
  bool heating_surfaces = false;
  double heating_surfaces_dH_T = 0.0;
  std::vector<sKoerper> bodies;
  std::vector<sBauteil> components;
  sStraenge lines;
  std::vector<sRaum> rooms;
  sVerbrauch consumption;
  sSchnelleingabe quick_entry;
  sKurzverfahren short_procedure;
  // Holds queued changes rather than values, unlike the plain members above, so fields that are
  // not named stay untouched.
  sDruck druck;
};


// Hands the parse on to the library's own tree builder and keeps the path of the member
// being read, for the message of an error.
class PfadLeser {
 public:
  // With false the tree builder throws no exceptions of its own on errors; a failed parse comes
  // back as false from sax_parse instead. The builder writes straight into `ziel`, which has to
  // outlive the reader.
  explicit PfadLeser(json& ziel) : m_dom(ziel, false) {}

  // Wert() is true in every case; the && only makes sure that the value is counted before it is
  // handed on. The other scalar handlers follow the same pattern.
  bool null() { return Wert() && m_dom.null(); }
  bool boolean(bool v) { return Wert() && m_dom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Wert() && m_dom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Wert() && m_dom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return Wert() && m_dom.number_float(v, s); }
  bool string(json::string_t& v) { return Wert() && m_dom.string(v); }
  bool binary(json::binary_t& v) { return Wert() && m_dom.binary(v); }
  bool start_object(std::size_t n) {
    // The object is first counted as an element of the list around it and only then gets a level
    // of its own. The other way round, Wert() would look at the new level and the index of the
    // list would stay one behind.
    Wert();
    m_pfad.push_back({false, 0, {}});
    return m_dom.start_object(n);
  }
  bool key(json::string_t& k) {
    // A level keeps just the latest name, so the next key replaces it and the path follows the
    // parser through the object.
    m_pfad.back().name = k;
    return m_dom.key(k);
  }
  bool end_object() {
    // The level goes with its container, so the path again ends at the member or element that held
    // it.
    m_pfad.pop_back();
    return m_dom.end_object();
  }
  bool start_array(std::size_t n) {
    Wert();
    // The new level starts at 0 values, and its elements are counted as they begin.
    m_pfad.push_back({true, 0, {}});
    return m_dom.start_array(n);
  }
  bool end_array() {
    m_pfad.pop_back();
    return m_dom.end_array();
  }
  template <class Ausnahme>
  bool parse_error(std::size_t, const std::string&, const Ausnahme& e) {
    // The text is copied because the exception belongs to the caller. Returning false ends the
    // parse at once and leaves m_pfad as it is, which is what lets Pfad() name the place
    // afterwards.
    m_fehler = e.what();
    return false;
  }

  // "variant.volume", "components[3].U"; empty at the top.
  std::string Pfad() const {
    // Built from the outermost level inwards. With the levels "components", a list with 4 values
    // begun and an object at "U", it grows from "components" over "components[3]" to
    // "components[3].U".
    std::string p;
    for (const Ebene& e : m_pfad) {
      if (e.liste) {
        // `werte` counts the values begun, so the index is one less. A list in which no value has
        // begun adds nothing, and the path ends at the list's name.
        if (e.werte > 0) p += "[" + std::to_string(e.werte - 1) + "]";
      } else if (!e.name.empty()) {
        p += (p.empty() ? "" : ".") + e.name;
      }
    }
    return p;
  }
  const std::string& Fehler() const { return m_fehler; }

 private:
  // One open object or list. `liste` decides which of the other two members is in use.
  struct Ebene {
    bool liste;
    std::size_t werte;  // values begun in a list
    std::string name;   // the member's name in an object
  };
  // A value begins: in a list, it is the next element.
  bool Wert() {
    // Inside an object nothing is counted, since key() has already named the value; at the top
    // there is no level yet.
    if (!m_pfad.empty() && m_pfad.back().liste) ++m_pfad.back().werte;
    return true;
  }

  // This class lives in the library's internal namespace `detail`, so a change of library version
  // can alter its constructor or its handlers, and the forwarding above would have to follow.
  nlohmann::detail::json_sax_dom_parser<json> m_dom;
  // One entry per container still open, the innermost last; empty before the first and after the
  // last one.
  std::vector<Ebene> m_pfad;
  std::string m_fehler;
};

// "N", "NO", "O", "SO", "S", "SW", "W", "NW", "H" (horizontal) or "-" (sub-component).
int Richtung(const std::string& text) {
  // The order fixes the codes: "N" is 1, "S" 5, "H" 9 and "-" 10. Wende relies on the 10 to
  // recognise sub-components, so new names cannot simply be put in between.
  static const char* const kNamen[] = {"N", "NO", "O", "SO", "S", "SW", "W", "NW", "H", "-"};
  for (int i = 0; i < 10; ++i) {
    // An exact comparison: "n" or "N " falls through to 0, which LiesBauteil reports.
    if (text == kNamen[i]) return i + 1;
  }
  return 0;
}

// Reads one component into `bt` and reports what is wrong or missing under `pfad`. `imRaum` is set
// for components of rooms, the only ones that may have an "id".
void LiesBauteil(Pruefer& p, sBauteil& bt, const json& w, const std::string& pfad, bool imRaum = false) {
  // Notes that the member was there, whatever its value, so that a wrong direction is reported
  // once and not a second time as missing.
  bool richtung = false;
  p.NurBekannte(w, pfad,
                {{"id",
                  [&](const json& t, const std::string& q) {
                    if (!imRaum) return p.Fehler(q, "belongs to room components");
                    if (!t.is_string() || t.get<std::string>().empty()) return p.Fehler(q, "must be a text");
                    bt.id = t.get<std::string>();
                  }},
                 {"kind", p.Ganz(bt.kind, 1, 13)},
                 {"boundary", p.Ganz(bt.boundary, 0, 30)},
                 {"orientation",
                  [&](const json& o, const std::string& q) {
                    // A value that is not a text is turned into 0 as well, so one message covers a
                    // wrong type and an unknown name.
                    bt.orientation = o.is_string() ? Richtung(o.get<std::string>()) : 0;
                    richtung = true;
                    if (bt.orientation == 0) p.Fehler(q, "must be one of N, NO, O, SO, S, SW, W, NW, H, -");
                  }},
                 {"inclination", p.Zahl(bt.inclination, 0.0, 180.0)},
                 {"width", p.Zahl(bt.width, 0.0, 1e6)},
                 {"height", p.Zahl(bt.height, 0.0, 1e6)},
                 {"count", p.Zahl(bt.count, -1e6, 1e6)},
                 {"U",
                  [&](const json& u, const std::string& q) {
                    // Set by strtod alone. If the text is refused before that, it stays null, and
                    // the order of the tests below keeps it from being read.
                    char* ende = nullptr;
                    const std::string text = u.is_string() ? u.get<std::string>() : std::string();
                    // strtod alone would take leading blanks, hexadecimal and stop at a NUL.
                    const bool dezimal = !text.empty() && text.front() != 'e' && text.front() != 'E' &&
                                         text.find_first_not_of("0123456789.eE+-") == std::string::npos;
                    const double wert = dezimal ? std::strtod(text.c_str(), &ende) : 0.0;
                    // The character test lets "1.2.3" pass, but strtod stops at the second dot and
                    // `ende` then points to ".3", so it is refused here. "1e999" fails as not
                    // finite, "-0.2" and "0" as not above 0.
                    if (!dezimal || *ende != '\0' || !std::isfinite(wert) || wert <= 0.0) {
                      p.Fehler(q, "must be a U-value text above 0, such as \"0.24\"");
                      return;
                    }
                    bt.U = text;
                  }},
                 {"gs", p.Zahl(bt.gs, 0.0, 100.0)},
                 {"Ff", p.Zahl(bt.Ff, 0.0, 1.0)},
                 {"Fs", p.Zahl(bt.Fs, 0.0, 1.0)},
                 {"Fc", p.Zahl(bt.Fc, 0.0, 1.0)},
                 {"alpha", p.Zahl(bt.alpha, 0.0, 1.0)}});
  // Only an object can lack members. For another type each of these tests would fail as well and
  // add several "missing" messages about a single wrong value.
  if (w.is_object()) {
    if (!w.contains("kind")) p.Fehler(pfad + ".kind", "missing");
    if (!richtung) p.Fehler(pfad + ".orientation", "missing");
    // Kinds 11 and 13 may leave U out; Wende then passes "0". If "kind" itself is missing it is
    // still 0 here, so U is asked for too.
    if (!w.contains("U") && bt.kind != 11 && bt.kind != 13) p.Fehler(pfad + ".U", "missing");
  }
}

// The counts start at 1 because 0 stands for "not given" in sStraenge; an explicit 0 is reported.
void LiesStraenge(Pruefer& p, const json& w, const std::string& pfad, sStraenge& s) {
  p.NurBekannte(w, pfad,
                {{"heating", p.Ganz(s.heating, 1, kMaxStraenge)},
                 {"ventilation", p.Ganz(s.ventilation, 1, kMaxStraenge)},
                 {"hot_water", p.Ganz(s.hot_water, 1, kMaxStraenge)}});
}

// Parses the text and fills `b`, without touching the variant. A syntax error ends it at once,
// while the checks after that share one Pruefer, so that the problems of the whole description
// come back together. On false, `b` may be partly filled and is not to be applied.
bool Lies(const std::string& text, sBeschreibung& b, std::string& fehler) {
  json wurzel;
  if (!LiesJson(text, wurzel, fehler)) return false;
  Pruefer p;
  p.NurBekannte(
      wurzel, "",
      {{"variant",
        [&](const json& w, const std::string& pfad) {
          p.NurBekannte(w, pfad,
                        {{"building_type", p.Ganz(b.building_type, 0, 9)},
                         {"edition", p.Ganz(b.edition, 0, 2)},
                         {"issue_date", p.Datum(b.issue_year, b.issue_month, b.issue_day)},
                         {"state", p.Ganz(b.state, -1, 15)},
                         {"certificate", p.Ganz(b.certificate, 0, 1)},
                         {"status", p.Ganz(b.status, 0, 2)},
                         {"position", p.Ganz(b.position, 0, 2)},
                         {"input_method", p.Ganz(b.input_method, 0, 2)},
                         {"balance", p.Ganz(b.balance, 0, 1)},
                         {"ventilation", p.Ganz(b.ventilation, 0, 2)},
                         {"night_setback", p.Schalter(b.night_setback)},
                         {"construction", p.Ganz(b.construction, 0, 1)},
                         {"volume_mode", p.Ganz(b.volume_mode, 0, 1)},
                         {"volume", p.Zahl(b.volume, 0.0, 1e9)},
                         {"storey_height", p.Zahl(b.storey_height, 1.0, 10.0)},
                         {"installation_method", p.Ganz(b.installation_method, 2, 3)},
                         {"remove_default_lines", p.Schalter(b.remove_default_lines)},
                         {"several_lines", p.Schalter(b.several_lines)},
                         {"diagram", p.Ganz(b.diagram, 0, 9999)},
                         {"thermal_bridges_new", p.Ganz(b.thermal_bridges_new, 0, 3)},
                         {"thermal_bridges_new_value", p.Zahl(b.thermal_bridges_new_value, 0.0, 1.0)},
                         {"thermal_bridges_existing", p.Ganz(b.thermal_bridges_existing, 0, 3)},
                         {"thermal_bridges_existing_value", p.Zahl(b.thermal_bridges_existing_value, 0.0, 1.0)},
                         {"setback_hours", p.Zahl(b.setback_hours, 0.0, 20.0)},
                         {"setback_temperature", p.Zahl(b.setback_temperature, 0.0, 19.0)},
                         {"heating_surfaces", p.Schalter(b.heating_surfaces)},
                         {"heating_surfaces_dH_T", p.Zahl(b.heating_surfaces_dH_T, 0.0, 1e6)}});
        }},
       {"bodies",
        [&](const json& w, const std::string& pfad) {
          if (!w.is_array()) return p.Fehler(pfad, "must be a list");
          for (std::size_t i = 0; i < w.size(); ++i) {
            // The reference holds only until the next emplace_back, which can move the vector; it
            // is used within this pass alone.
            sKoerper& k = b.bodies.emplace_back();
            const std::string q = pfad + "[" + std::to_string(i) + "]";
            p.NurBekannte(w[i], q,
                          {{"length", p.Zahl(k.length, 0.0, 1e6)},
                           {"width", p.Zahl(k.width, 0.0, 1e6)},
                           {"height", p.Zahl(k.height, 0.0, 1e6)}});
          }
        }},
       {"components", [&](const json& w, const std::string& pfad) {
          if (!w.is_array()) return p.Fehler(pfad, "must be a list");
          // One default component per entry first, so that index i means the same in the JSON and
          // in the result, even if an entry turns out to be faulty.
          b.components.resize(w.size());
          for (std::size_t i = 0; i < w.size(); ++i) {
            LiesBauteil(p, b.components[i], w[i], pfad + "[" + std::to_string(i) + "]");
          }
        }},
       {"lines", [&](const json& w, const std::string& pfad) { LiesStraenge(p, w, pfad, b.lines); }},
       {"rooms", [&](const json& w, const std::string& pfad) {
          if (!w.is_array()) return p.Fehler(pfad, "must be a list");
          b.rooms.resize(w.size());
          for (std::size_t i = 0; i < w.size(); ++i) {
            sRaum& r = b.rooms[i];
            const std::string q = pfad + "[" + std::to_string(i) + "]";
            // Makes a text handler for a given target. The inner function refers to the string
            // itself, here the room's name, and not to the parameter, so it stays valid after
            // `text` has returned.
            const auto text = [&](std::string& ziel) {
              return [&p, &ziel](const json& t, const std::string& tq) {
                if (!t.is_string()) return p.Fehler(tq, "must be a text");
                ziel = t.get<std::string>();
              };
            };
            p.NurBekannte(w[i], q,
                          {{"name", text(r.name)},
                           {"components", [&](const json& c, const std::string& cq) {
                              if (!c.is_array()) return p.Fehler(cq, "must be a list");
                              r.components.resize(c.size());
                              // The final true allows "id". The path grows with each level, for
                              // instance to "rooms[0].components[2]".
                              for (std::size_t k = 0; k < c.size(); ++k)
                                LiesBauteil(p, r.components[k], c[k], cq + "[" + std::to_string(k) + "]", true);
                            }}});
          }
        }},
       {"consumption", [&](const json& w, const std::string& pfad) {
          LiesVerbrauch(p, w, pfad, b.consumption);
        }},
       {"quick_entry", [&](const json& w, const std::string& pfad) { LiesSchnelleingabe(p, w, pfad, b.quick_entry); }},
       {"short_procedure",
        [&](const json& w, const std::string& pfad) { LiesKurzverfahren(p, w, pfad, b.short_procedure); }},
       {"project", [&](const json& w, const std::string& pfad) { LiesProjekt(p, w, pfad, b.druck); }},
       {"print_data", [&](const json& w, const std::string& pfad) { LiesDruckdaten(p, w, pfad, b.druck); }},
       {"recommendations", [&](const json& w, const std::string& pfad) { LiesEmpfehlungen(p, w, pfad, b.druck); }},
       {"registration", [&](const json& w, const std::string& pfad) { LiesRegistrierung(p, w, pfad, b.druck); }}});
  // This check compares several members, so it can run only after all of them are read,
  // independent of their order in the JSON.
  PruefeSchnell(p, b.input_method, b.quick_entry, b.short_procedure);
  // BaueGebaeude later takes an empty `fehler` as success, so this text has to be empty when Ok()
  // is true.
  fehler = p.Text();
  return p.Ok();
}

// Removes the lines a new variant gets, so that the description alone says what is there.
void EntferneStandardStraenge(CKalmVariante& v) {
  // The casts bring the three folders to one type, which the list in the loop needs.
  for (CProElement* ordner : {static_cast<CProElement*>(GetHeizungDaten(&v)), static_cast<CProElement*>(GetLueftungDaten(&v)),
                              static_cast<CProElement*>(GetTrinkwasserDaten(&v))}) {
    if (ordner == nullptr) continue;
    // The children are collected before the first one is removed, since removing during the walk
    // would change the list that `pos` runs through.
    std::vector<CProElement*> kinder;
    for (POSITION pos = ordner->GetFirstChild(); pos != nullptr;) kinder.push_back(ordner->GetNextChild(pos));
    for (CProElement* k : kinder) ordner->RemoveChild(k, true);
  }
}

// Adds lines to a folder through its AddChild, named and related as a user's new line is,
// until it holds `anzahl` (a new variant has one of each kind, so there is never a surplus).
void Straenge(CProElement* ordner, int anzahl) {
  // A null folder gets here only with a count of 0, because BaueGebaeude refuses a positive count
  // without a folder. With one line present and a count of 3, AddChild is called twice; with a
  // count of 0 not at all.
  if (ordner == nullptr) return;
  while (ordner->GetChildCount() < anzahl) ordner->AddChild(nullptr);
}

// Heating first: a ventilation or hot-water line added beside a single heating line is
// credited to it.
void WendeStraenge(CKalmVariante& v, const sStraenge& s) {
  Straenge(GetHeizungDaten(&v), s.heating);
  Straenge(GetLueftungDaten(&v), s.ventilation);
  Straenge(GetTrinkwasserDaten(&v), s.hot_water);
}

// Carries the checked description over to the variant and the host project. It reports no errors,
// so everything that can be refused has to be found before; the order of several steps matters.
void Wende(CKalmVariante& v, const sBeschreibung& b) {
  // The building type belongs to the host's project, not to this variant.
  htPrj()->setGebTyp(b.building_type);
  v.enAusweisArt = b.certificate;
  v.SetRegelwerk(b.edition);
  if (b.issue_year != 0) {
    v.m_Ausstellungsdatum = COleDateTime(b.issue_year, b.issue_month, b.issue_day, 0, 0, 0);
    // The year texts a new variant takes from the clock take the issue year, so that a
    // description gives the same file in every year.
    CString jahr;
    jahr.Format(L"%d", b.issue_year);
    v.m_BaujahrAnlage = jahr;
    // Only a preset: WendeDruck runs later, so "construction_year", "generator_year" and
    // "air_conditioning_year" of the print data win over the issue year.
    v.m_Druckdaten.Baujahr = v.m_Druckdaten.Jahr2 = v.m_Druckdaten.Jahr3 = jahr;
  }
  v.m_nBundesland = b.state;
  v.SetGebaeudeZustand(b.status);
  v.SetGebaeudeLage(b.position);
  v.SetEingabeVerfahren(b.input_method);
  v.SetMonatsbilanz(b.balance);
  v.SetLueftungsart(b.ventilation);
  // Both sets as they stand; the setters reach only the set of the current status.
  v.m_nWbNeubau = b.thermal_bridges_new;
  v.m_dWbNeubau = b.thermal_bridges_new_value;
  v.m_nWbBestand = b.thermal_bridges_existing;
  v.m_dWbBestand = b.thermal_bridges_existing_value;
  v.SetNachtabsenkung(b.night_setback ? 1 : 0);
  v.SetAbschaltdauer(b.setback_hours);
  v.SetAbsenkTemperatur(b.setback_temperature);
  v.SetIntegrierteHeizflaechen(b.heating_surfaces ? 1 : 0);
  v.SetVerlustIntegrierteHeizflaechen(b.heating_surfaces_dH_T);
  v.SetBauweise(b.construction);
  v.SetVolumenModus(b.volume_mode);
  v.SetVolumen(b.volume);
  v.m_dGeschosshoehe = b.storey_height;
  v.SetAnlagenVerfahren(b.installation_method);
  // Has to come before the lines are added, or it would remove those too. With "heating": 2 the
  // folder goes from one line to none and then to two; with no count it stays empty.
  if (b.remove_default_lines) EntferneStandardStraenge(v);
  WendeStraenge(v, b.lines);
  // Several lines of a kind: the variant shows its strand page.
  if (b.several_lines) v.m_bMehrereStraenge = 1;
  for (const sKoerper& k : b.bodies) {
    // The body is created for this variant and its pointer handed to the variant's list; nothing
    // here deletes it. The same goes for the components below.
    auto* koerper = new CKalmVolumenKoerper(0, &v);
    koerper->m_dLaenge = k.length;
    koerper->m_dBreite = k.width;
    koerper->m_Hoehe = CValString(k.height);
    v.m_VolumenKoerper.AddTail(koerper);
  }
  for (const sBauteil& c : b.components) {
    auto* bt = new CKalmBauteil(c.kind, c.boundary, c.orientation, c.width, c.height, 0.0, c.inclination, c.gs, c.Ff,
                                c.Fs, c.Fc, c.alpha);
    bt->m_pVariante = &v;
    // An empty U can only come from kinds 11 and 13 and becomes "0".
    bt->SetvkWert(CValString(CString::FromUtf8(c.U.empty() ? "0" : c.U)));
    bt->m_fAnzahl = c.count;
    v.m_Bauteile.AddTail(bt);
  }
  // The host's rooms, under the variant's building.
  CProElement* gebaeude = htCurGeb();
  for (const sRaum& r : b.rooms) {
    if (gebaeude == nullptr) break;
    auto* raum = new Raum;
    raum->setBezeichnung(CString::FromUtf8(r.name));
    gebaeude->AddChild(raum);
    htPrj()->DefinePin(raum);
    // Starts at null for each room, so that a sub-component is never hung under a component of the
    // room before.
    CHtBauteil* haupt = nullptr;
    for (const sBauteil& c : r.components) {
      // This constructor takes its last arguments in another order than CKalmBauteil above, Ff,
      // Fc, gs, and has no place for Fs and alpha. These follow below, one as a numbered property
      // and one as a member.
      auto* bt = new CHtBauteil(c.kind, c.boundary, c.orientation, c.width, c.height, 0.0, c.inclination, c.Ff, c.Fc,
                                c.gs);
      bt->SetvkWert(CValString(CString::FromUtf8(c.U.empty() ? "0" : c.U)));
      bt->m_fAnzahl = c.count;
      bt->m_fAlpha = c.alpha;
      bt->SetDoubleProp(2054847137, c.Fs);
      // Without an id the component keeps the identifier and name it was created with; with one,
      // both take the same text.
      if (!c.id.empty()) {
        bt->SetKennung(CString::FromUtf8(c.id), false);
        bt->setBezeichnung(CString::FromUtf8(c.id));
      }
      // The order in the JSON decides the parent. With S, -, -, N both "-" entries go under the S
      // component, while N goes under the room. A "-" with no component before it goes under the
      // room as well.
      CProElement* owner = c.orientation == 10 && haupt != nullptr ? static_cast<CProElement*>(haupt) : raum;
      owner->AddChild(bt);
      htPrj()->DefinePin(bt);
      // Sub-components do not become `haupt`, so several in a row share one parent and are not
      // nested in each other.
      if (c.orientation != 10) haupt = bt;
    }
  }
  WendeVerbrauch(v, b.consumption);
  WendeSchnell(v, b.quick_entry, b.short_procedure);
  WendeDruck(v, b.druck);
  // Comes last because many values above are written straight to members, without a setter.
  v.SetModifiedKomplett();
}

}  // namespace

bool LiesJson(const std::string& text, json& wurzel, std::string& fehler) {
  // The library's lexer takes a NUL for the end of the input, so whatever follows it would go
  // unread without a message. Hence the search beforehand; the position is counted from 1, so a
  // NUL as the first character is "byte 1".
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
    fehler = "not JSON: byte " + std::to_string(nul + 1) + " is a NUL\n";
    return false;
  }
  PfadLeser leser(wurzel);
  if (json::sax_parse(text, &leser)) return true;
  // Only meaningful after a failed parse: the levels that were open at the error are still there.
  // After a complete parse the path is empty.
  const std::string pfad = leser.Pfad();
  fehler = "not JSON: " + (pfad.empty() ? std::string() : pfad + ": ") + leser.Fehler() + "\n";
  return false;
}

// Works in stages: read and check everything, look for the folders, then apply. A false from the
// first two leaves the variant as it was; the diagram is chosen after Wende, when the other values
// are already set. The parameter `json` hides the type of that name, so the type is written in
// full inside.
bool BaueGebaeude(CKalmVariante& v, const std::string& json, std::string& fehler) {
  sBeschreibung b;
  // The checks ask for each type before they take it; should one still meet a library
  // error, it is a problem of the description like the others.
  try {
    if (!Lies(json, b, fehler)) return false;
  } catch (const nlohmann::json::exception& e) {
    fehler = std::string("the description cannot be read: ") + e.what() + "\n";
    return false;
  }
  // A variant without the folders cannot take lines: said, never passed over, and nothing
  // applied.
  const struct {
    // Count, folder and JSON name side by side, so that one loop checks the three kinds and the
    // message names the right member.
    int anzahl;
    const CProElement* ordner;
    const char* name;
  } straenge[] = {{b.lines.heating, GetHeizungDaten(&v), "heating"},
                  {b.lines.ventilation, GetLueftungDaten(&v), "ventilation"},
                  {b.lines.hot_water, GetTrinkwasserDaten(&v), "hot_water"}};
  for (const auto& s : straenge) {
    // Messages are added up, so several missing folders are reported at once. A count of 0 asks
    // for nothing and needs no folder.
    if (s.anzahl > 0 && s.ordner == nullptr) fehler += std::string("lines.") + s.name + ": the variant has no folder of these lines\n";
  }
  if (!fehler.empty()) return false;
  Wende(v, b);
  if (b.diagram > 0) {
    // A result other than 0 is not enough: the diagram now current must also have the number asked
    // for. It is looked at only if the selection did not return 0.
    if (v.SelectEpDiagrammByNummer(b.diagram) == 0 || v.GetAktuellesDiagramm()->Nummer != b.diagram) {
      fehler = "variant.diagram: the catalogue has no installation diagram " + std::to_string(b.diagram) + "\n";
      return false;
    }
  }
  return true;
}

bool BaueGebaeudeAusDatei(CKalmVariante& v, const std::string& pfad, std::string& fehler) {
  // Binary, so that the bytes arrive unchanged and the byte position in LiesJson's message fits
  // the file.
  std::ifstream in(pfad, std::ios::binary);
  if (!in) {
    fehler = pfad + ": cannot be read\n";
    return false;
  }
  std::ostringstream text;
  // An empty file gives an empty text, which the parser then refuses as not being JSON.
  text << in.rdbuf();
  if (!BaueGebaeude(v, text.str(), fehler)) {
    // The file's path gets a line of its own, since the message below it can have several lines.
    fehler = pfad + ":\n" + fehler;
    return false;
  }
  return true;
}

}  // namespace kalm::beispiel
