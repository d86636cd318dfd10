// The thermostat groups "nach DIN" and of three valve makers, with their valves (and the
// design proportional band of each) and the heads each valve takes.
#include "catalogues/thermostat_katalog.h"

#include <initializer_list>
#include <span>

#include "catalogues/containers.h"
#include "frame/uebersetzen.h"
#include "model/pritem.h"

namespace {

// Turns constant tables into a tree of group, valve and head. For each table row a group item is
// created, its heads are built once as templates in a local item, and each valve then receives
// clones of the heads whose ids it lists. Head and valve ids repeat from group to group, so an id
// means something only inside its own group. Building appends without looking for earlier content,
// so a second call on a filled catalogue would add every group again.
struct sKopf {
  int Id;
  const char* Name;
};

// Two valves can carry the same name and differ only in Xp, as DIN entries 1 and 2 do with 1.0 and
// 2.0, so the Id has to tell them apart.
struct sVentil {
  int Id;
  const char* Name;  // two lines are one text with a line feed between them
  double Xp;         // design proportional band [K]
  std::initializer_list<int> Koepfe;  // head ids, in order
};

// The spans only point at the head and valve arrays, which therefore have to stay at namespace
// scope and be defined above the group table.
struct sGruppe {
  const char* Name;
  int Id;
  std::span<const sKopf> Koepfe;
  std::span<const sVentil> Ventile;
};

const sKopf kDinKoepfe[] = {{1, "DIN Thermostat"}};
const sVentil kDinVentile[] = {
    {1, "DIN Thermostatventil", 1.0, {1}},
    {2, "DIN Thermostatventil", 2.0, {1}},
};

const sKopf kOventropKoepfe[] = {
    {1, "Oventrop Thermostat \"Uni XH\""},
    {2, "Oventrop Thermostat \"Uni XH\" mit Fernfühler"},
    {3, "Oventrop Thermostat \"Uni LH\""},
    {4, "Oventrop Thermostat \"Uni LH\" mit Fernfühler"},
};
const sVentil kOventropVentile[] = {
    {1, "Oventrop Thermostatventil \"Baureihe AV 6\"\nkv-Wert 0.32", 1.0, {1, 2, 3, 4}},
    {2, "Oventrop Thermostatventil \"Baureihe AV 6\"\nkv-Wert 0.65", 2.0, {1, 2, 3, 4}},
    {3, "Oventrop Thermostatventil \"Baureihe F\"\nkv-Wert 0.20", 1.0, {1, 2, 3, 4}},
    {4, "Oventrop Thermostatventil \"Baureihe F\"\nkv-Wert 0.32", 2.0, {1, 2, 3, 4}},
    {5, "Oventrop Thermostatventil \"Baureihe A\"\nkv-Wert 0.48", 1.0, {1, 2, 3, 4}},
    {6, "Oventrop Thermostatventil \"Baureihe A\"\nkv-Wert 0.80", 2.0, {1, 2, 3, 4}},
    {7, "Oventrop Ventileinsatz \"GH\" für Ventil-HK\nkv-Wert 0.35", 1.0, {1, 2, 3, 4}},
    {8, "Oventrop Ventileinsatz \"GH\" für Ventil-HK\nkv-Wert 0.70", 2.0, {1, 2, 3, 4}},
};

const sKopf kDanfossKoepfe[] = {
    {1, "Danfoss Fühlerelement RA 2990, eingebauter Fühler"},
    {2, "Danfoss Fühlerelement RA 2992, Fernfühler 0 - 2 m"},
    {3, "Danfoss Fühlerelement RA 2920, eingebauter Fühler, Behördenmodell"},
    {4, "Danfoss Fühlerelement RA 2922, Fernfühler 0 - 2 m, Behördenmodell"},
    {5, "Danfoss Fühlerelement RAW 5010, eingebauter Fühler"},
    {6, "Danfoss Fühlerelement RAW 5012, Fernfühler 2 m"},
    {7, "Danfoss programmierbarer HK-Thermostat RA PLUS"},
};
// The head lists split by sensor series: valves 1 to 4 take heads 1 to 4, valves 5 to 8 take heads
// 5 to 7. Renumbering a head above means changing these lists too.
const sVentil kDanfossVentile[] = {
    {1, "Danfoss RA-N mit Fühler RA 2000", 1.0, {1, 2, 3, 4}},
    {2, "Danfoss RA-N mit Fühler RA 2000", 2.0, {1, 2, 3, 4}},
    {3, "Danfoss RA-UN mit Fühler RA 2000", 1.0, {1, 2, 3, 4}},
    {4, "Danfoss RA-UN mit Fühler RA 2000", 2.0, {1, 2, 3, 4}},
    {5, "Danfoss RA-N mit Fühler RAW", 1.0, {5, 6, 7}},
    {6, "Danfoss RA-N mit Fühler RAW", 2.0, {5, 6, 7}},
    {7, "Danfoss RA-UN mit Fühler RAW", 1.0, {5, 6, 7}},
    {8, "Danfoss RA-UN mit Fühler RAW", 2.0, {5, 6, 7}},
};

const sKopf kKermiKoepfe[] = {
    {1, "Thermostatkopf neutral (1-K) Hub 0,22 mm\nmit M30 x 1,5 mm Innengewinde"},
    {2, "Thermostatkopf neutral (2-K) Hub 0,22 mm\nmit M30 x 1,5 mm Innengewinde"},
};
// Here the head must match the valve's band: 1-K valves list only head 1 with Xp 1.0, 2-K valves
// only head 2 with Xp 2.0.
const sVentil kKermiVentile[] = {
    {1, "Kermi/Arbonia V3K-S (1-K) Ventileinsatz\nRegelbereich kv-Wert 0,12 bis 0,40", 1.0, {1}},
    {2, "Kermi/Arbonia V3K-S (2-K) Ventileinsatz\nRegelbereich kv-Wert 0,13 bis 0,75", 2.0, {2}},
    {3, "Kermi/Arbonia V3K-F (1-K) Feinregulierventil\nRegelbereich kv-Wert 0,06 bis 0,26", 1.0, {1}},
    {4, "Kermi/Arbonia V3K-F (2-K) Feinregulierventil\nRegelbereich kv-Wert 0,06 bis 0,26", 2.0, {2}},
    {5, "Kermi/Arbonia V4K-S (1-K) Ventileinsatz\nRegelbereich kv-Wert 0,12 bis 0,40", 1.0, {1}},
    {6, "Kermi/Arbonia V4K-S (2-K) Ventileinsatz\nRegelbereich kv-Wert 0,13 bis 0,75", 2.0, {2}},
    {7, "Kermi/Arbonia V4K-F (1-K) Feinregulierventil\nRegelbereich kv-Wert 0,06 bis 0,26", 1.0, {1}},
    {8, "Kermi/Arbonia V4K-F (2-K) Feinregulierventil\nRegelbereich kv-Wert 0,06 bis 0,26", 2.0, {2}},
};

// Row order is the order in which groups are added; the Id is independent of it, so the second row
// has Id 5.
const sGruppe kGruppen[] = {
    {"nach DIN", 0, kDinKoepfe, kDinVentile},
    {"Oventrop", 5, kOventropKoepfe, kOventropVentile},
    {"Danfoss", 6, kDanfossKoepfe, kDanfossVentile},
    {"Kermi/Arbonia", 7, kKermiKoepfe, kKermiVentile},
};

}  // namespace

void BuildThermostatKatalog() {
  for (const sGruppe& g : kGruppen) {
    auto* gruppe = new CKalmPrItem;
    gruppe->Name = KalmText(g.Name);
    gruppe->Id = g.Id;
    g_ThermostatGruppen.Add(gruppe);

    // The heads once per group; each valve gets fresh copies, so no item is shared.
    CKalmPrItem vorlagen;
    // The templates hang under a separate item, not under the group, because the group's children
    // are its valves.
    for (const sKopf& k : g.Koepfe) {
      auto* kopf = new CKalmThermostatKopf;
      kopf->Name = KalmText(k.Name);
      kopf->Id = k.Id;
      vorlagen.Kinder.Add(kopf);
    }
    for (const sVentil& v : g.Ventile) {
      auto* ventil = new CKalmThermostatVentil;
      ventil->Name = KalmText(v.Name);
      ventil->Id = v.Id;
      ventil->Xp = v.Xp;
      gruppe->Kinder.Add(ventil);
      for (int kopfId : v.Koepfe) {
        // An id with no matching head in this group gives null and is skipped, leaving the valve
        // without that head. Clones follow the order of the valve's list: Danfoss valve 5 gets
        // heads 5, 6, 7.
        if (const CKalmPrItem* vorlage = vorlagen.FindChild(kopfId)) ventil->Kinder.Add(vorlage->Clone());
      }
    }
  }
}
