// The built-in generator groups as data: the two DIN groups, Dorvelant and the compact
// Buderus series table. Only the generator catalogue builder reads them.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "model/erzeuger.h"

namespace kalm::catalogues::detail {

// One entry: the columns every built-in group gives, then the fields whose value differs
// from the item's default (none when null).
struct ErzeugerEintrag {
  int Id;
  const char* Name;  // German, UTF-8; "\n" breaks the line
  int BerechnungsTyp;
  int ErzeugerTyp;
  int EnergietraegerMaske;
  int EinsatzMaske;
  int Eigenschaften;
  int StrangMaske;
  void (*Weitere)(CKalmErzeuger&);
};

struct ErzeugerGruppenTabelle {
  const char* Name;  // German group title
  int GruppenId;
  std::span<const ErzeugerEintrag> Eintraege;
};

// "nach DIN-Produktdaten" (2) and "nach BDH Tabellen" (1), in that order.
std::span<const ErzeugerGruppenTabelle> DinGruppen();
// "Dorvelant" (0x4F0044).
const ErzeugerGruppenTabelle& DorvelantGruppe();

// Buderus: second and third name line of a boiler, by the letter a series row names.
struct BuderusLinien {
  char Code;
  const char* Text;
};

inline constexpr std::size_t kMaxBuderusGroessen = 11;

// One row of the compact series table: one boiler per size, each with the Id in the same
// position. Its first name line is Text followed by the size, or Text alone for a row
// that gives its whole first line.
struct BuderusSerie {
  const char* Text;
  bool GanzeZeile;
  std::size_t Anzahl;
  std::array<int, kMaxBuderusGroessen> Groessen;
  std::array<int, kMaxBuderusGroessen> Ids;
  char Linien;
  int ErzeugerTyp;
  int EnergietraegerMaske;
  int EinsatzMaske;
};

// The four product values of a boiler the manufacturer's data give, keyed by Id and first
// name line (some Ids stand twice with different values).
struct BuderusWerte {
  int Id;
  const char* ErsteZeile;
  double Nennleistung;  // [kW]
  double Eta100;        // [%]
  double Eta30;         // [%]
  double qB70;          // [%]
};

inline constexpr int kBuderusId = 0x550042;  // packed short name BU
std::span<const BuderusLinien> BuderusLinienPaare();
std::span<const BuderusSerie> BuderusSerien();
std::span<const BuderusWerte> BuderusProduktwerte();
// EinsatzMaske of single boilers that differ from their row's.
struct BuderusEinsatzAusnahme {
  int Id;
  int EinsatzMaske;
};
std::span<const BuderusEinsatzAusnahme> BuderusEinsatzAusnahmen();

}  // namespace kalm::catalogues::detail
