// The plausibility checks, empty until they are built.
#include "calc/plausibilitaet.h"

void CheckDruckdatenDateien(CKalmVariante*) {}
void CheckHzLuBeziehungen(CKalmVariante*) {}
bool CheckStrandShares(CKalmVariante*) { return true; }
bool CheckDiagrammAnlagenEinstellung(CKalmVariante*, bool) { return true; }
bool CheckInstallationPlausibility(CKalmVariante*) { return true; }
bool CheckElektroSpeicherheizung(CKalmVariante*) { return true; }
