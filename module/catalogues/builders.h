// The builders of the process-wide catalogues, which LoadKataloge runs once, and the
// freeing of what they built.
#pragma once

// The monthly irradiance tables of the 2009 and 2014 editions.
void BuildIrradianceTables();
// The generator catalogue, when g_ErzeugerGruppen is still empty.
void BuildErzeugerCatalogue();
// The storage catalogue; only the first call builds.
void BuildSpeicherCatalogue();
// The solar catalogue; builds the generator and storage catalogues first.
void BuildSolarCatalogue();
// The DIN factor tables, the heat-transfer systems and the thermostat catalogue; builds
// the generator and storage catalogues first.
void BuildUebergabeCatalogue();
// The ventilation-unit catalogue and its choice tree.
void BuildLueftungCatalogue();

// Frees what CKALMApp::ExitInstance frees, in its order: the generator, storage and solar
// groups, the thermostat groups and the ventilation units.
void FreeExitKataloge();
// Frees everything the builders built, so that building again starts from empty.
void FreeAlleKataloge();
