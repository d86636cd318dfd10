// The use of a final-energy record. These values are stored in project files, so they
// never change; 2 is never written.
#pragma once

enum class enEndenergieVerwendung : int {
  Keine = 0,
  Heizung = 1,
  Warmwasser = 3,
  Kuehlung = 4,
  Hilfsenergie = 5,
};

// A use that renewable energy covers (sErzeugerWaerme::Nutzung, sRegenerativNutzung's use
// list). Not the final-energy codes: here 2 is hot water and 3 ventilation.
enum class enRegenerativVerwendung : int {
  Heizung = 1,
  Warmwasser = 2,
  Lueftung = 3,
};
