// The thermostat catalogue: g_ThermostatGruppen (catalogues/containers.h) holds one group
// per source, valves under each group, heads under each valve.
#pragma once

// Appends the four groups with their valves and heads. Every valve owns its own heads.
void BuildThermostatKatalog();
