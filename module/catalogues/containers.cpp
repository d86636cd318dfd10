// The product-catalogue containers, their groups and the manufacturer ids.
#include "catalogues/containers.h"

#include <cstdint>

// The containers themselves are defined with the module's other start-up objects
// (frame/entry.cpp), so their order of construction and destruction is fixed.

CKalmErzeugerGruppe::~CKalmErzeugerGruppe() {
  // The group owns its products; RemoveAll alone would drop only the pointers.
  for (CKalmErzeuger* p : Produkte) delete p;
  Produkte.RemoveAll();
}

CKalmSpeicherGruppe::~CKalmSpeicherGruppe() {
  for (CKalmSpeicher* p : Produkte) delete p;
  Produkte.RemoveAll();
}

CKalmSolarGruppe::~CKalmSolarGruppe() {
  for (INT_PTR i = Produkte.GetSize() - 1; i >= 0; --i) delete Produkte[i];
  Produkte.RemoveAll();
}

namespace {

// Only the id decides: a group that is found keeps its own name and the one passed is ignored. A
// new group belongs to the container. pbErzeugt may be null; its value is what RemoveWennLeer
// later needs as bErzeugt.
template <class Gruppe, class Gruppen>
Gruppe* FindOrCreate(Gruppen& gruppen, int gruppenId, const CString& name, bool* pbErzeugt) {
  if (pbErzeugt != nullptr) *pbErzeugt = false;
  for (Gruppe* g : gruppen) {
    if (g->GruppenId == gruppenId) return g;
  }
  auto* g = new Gruppe;
  g->GruppenId = gruppenId;
  g->Name = name;
  gruppen.Add(g);
  if (pbErzeugt != nullptr) *pbErzeugt = true;
  return g;
}

template <class Gruppe, class Gruppen>
bool RemoveWennLeer(Gruppen& gruppen, Gruppe* gruppe, bool bErzeugt) {
  // Only a group that the caller itself created and that stayed empty is removed; one that existed
  // before stays even without products. After true the caller's pointer is dangling.
  if (gruppe == nullptr || !bErzeugt || gruppe->Produkte.GetSize() > 0) return false;
  for (INT_PTR i = 0; i < gruppen.GetSize(); ++i) {
    if (gruppen[i] == gruppe) {
      gruppen.RemoveAt(i);
      delete gruppe;
      return true;
    }
  }
  return false;
}

template <class Gruppen>
void FreeAlle(Gruppen& gruppen) {
  // Deleting a group also deletes its products through its destructor. The container is emptied
  // afterwards, so a second call finds nothing to delete.
  for (auto* g : gruppen) delete g;
  gruppen.RemoveAll();
}

int Pack(std::uint16_t erstes, std::uint16_t zweites) {
  // The first unit goes into the low half: "AB" gives 0x00420041 = 4325441. Shifting as unsigned
  // avoids signed overflow for units from 0x8000 up.
  return static_cast<int>(static_cast<std::uint32_t>(erstes) | (static_cast<std::uint32_t>(zweites) << 16));
}

}  // namespace

CKalmErzeugerGruppe* FindOrCreateErzeugerGruppe(int gruppenId, const CString& name, CKalmErzeugerGruppen& gruppen,
                                                bool* pbErzeugt) {
  return FindOrCreate<CKalmErzeugerGruppe>(gruppen, gruppenId, name, pbErzeugt);
}

bool RemoveLeereGruppe(CKalmErzeugerGruppe* gruppe, bool bErzeugt, CKalmErzeugerGruppen& gruppen) {
  return RemoveWennLeer(gruppen, gruppe, bErzeugt);
}

CKalmSpeicherGruppe* FindOrCreateSpeicherGruppe(int gruppenId, const CString& name, CKalmSpeicherGruppen& gruppen,
                                                bool* pbErzeugt) {
  return FindOrCreate<CKalmSpeicherGruppe>(gruppen, gruppenId, name, pbErzeugt);
}

bool RemoveLeereGruppe(CKalmSpeicherGruppe* gruppe, bool bErzeugt, CKalmSpeicherGruppen& gruppen) {
  return RemoveWennLeer(gruppen, gruppe, bErzeugt);
}

CKalmSolarGruppe* FindOrCreateSolarGruppe(int gruppenId, const CString& name, CKalmSolarGruppen& gruppen,
                                                bool* pbErzeugt) {
  return FindOrCreate<CKalmSolarGruppe>(gruppen, gruppenId, name, pbErzeugt);
}

bool RemoveLeereGruppe(CKalmSolarGruppe* gruppe, bool bErzeugt, CKalmSolarGruppen& gruppen) {
  return RemoveWennLeer(gruppen, gruppe, bErzeugt);
}

// Only the first two UTF-16 units count, so names that share them get the same id. A missing unit
// counts as 0, and an empty name gives 0.
int PackHerstellerId(const CString& kurzname) {
  const std::u16string einheiten = kurzname.ToUtf16();
  const std::uint16_t erstes = einheiten.size() > 0 ? einheiten[0] : 0;
  const std::uint16_t zweites = einheiten.size() > 1 ? einheiten[1] : 0;
  return Pack(erstes, zweites);
}

int PackHerstellerIdSchmal(const CString& kurzname) {
  const std::u16string einheiten = kurzname.ToUtf16();
  auto schmal = [&](std::size_t i) -> std::uint16_t {
    if (i >= einheiten.size()) return 0;
    // Keeps the low byte and extends its sign: "Ö" (0x00D6) becomes 0xFFD6, whereas
    // PackHerstellerId keeps 0x00D6. For ASCII names both functions return the same id.
    const auto byte = static_cast<std::int8_t>(static_cast<std::uint8_t>(einheiten[i] & 0xFFu));
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(byte));
  };
  return Pack(schmal(0), schmal(1));
}

void FreeProduktKataloge() {
  FreeAlle(g_ErzeugerGruppen);
  FreeAlle(g_SpeicherGruppen);
  FreeAlle(g_SolarGruppen);
  FreeAlle(g_ThermostatGruppen);
}
