// The heat-transfer catalogue g_UebergabeSysteme (declared with the calculation, in
// calc/uebergabesystem.h); its builder BuildUebergabeCatalogue is declared in builders.h.
#pragma once

// Appends the 17 heat-transfer systems in display order.
void FillUebergabeSysteme();
// Empties g_UebergabeSysteme.
void FreeUebergabeSysteme();
