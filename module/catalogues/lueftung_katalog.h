// The ventilation-unit catalogue g_LuErzeuger and its choice tree g_LuErzeugerWahlRoot
// (declared with the calculation, in calc/lu_erzeuger.h); the builder
// BuildLueftungCatalogue is declared in builders.h and freed by FreeLuErzeuger.
#pragma once
