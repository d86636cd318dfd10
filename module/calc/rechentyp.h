// enRechenTyp: the kind of a generator product as one flag bit (CKalmErzeuger::ErzeugerTyp,
// the storages' lists of fitting generators, the generator choice filter).
#pragma once

enum class enRechenTyp : int {
  Keiner = 0,  // the entry "keine Zusatzheizung"
  Konstanttemperaturkessel = 0x1,
  Brennwertkessel = 0x4,
  Niedertemperaturkessel = 0x8,
  NiedertemperaturKombikessel = 0x10,
  BrennwertKombikessel = 0x20,
  WpSoleWasser = 0x40,
  WpWasserWasser = 0x80,
  WpLuftWasser = 0x100,
  // Exhaust-air/water heat pump, as the generator catalogue names the kind (keyword WP_AW).
  WpAbluftWasser = 0x200,
  TwWpAbluftZuluft = 0x400,
  TwWpAbluftZuluftWrg = 0x800,
  TwWpKellerluft = 0x1000,
  FernwaermeHeizwerk = 0x2000,
  FernwaermeKwk = 0x4000,
  ElektroHeizstab = 0x8000,
  GasSpeicherwasserheizer = 0x10000,
  ElektroSpeicherwasserheizer = 0x20000,
  ElektroDirektheizung = 0x40000,
  ElektroSpeicherheizung = 0x80000,
  BrennwertkesselVerbessert = 0x100000,
  BrennwertKombikesselVerbessert = 0x200000,
  Biomasse = 0x400000,
  ElektroDurchlauferhitzer = 0x800000,
  Brennstoffzelle = 0x1000000,
  KwkImGebaeude = 0x2000000,
};

// The bit as the int fields store it.
constexpr int RechenTypBit(enRechenTyp typ) { return static_cast<int>(typ); }
