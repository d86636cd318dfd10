// The plausibility checks the driver calls. They are not part of this build: each reports
// nothing and answers that the check passed.
#pragma once

class CKalmVariante;

void CheckDruckdatenDateien(CKalmVariante* v);
void CheckHzLuBeziehungen(CKalmVariante* v);
bool CheckStrandShares(CKalmVariante* v);
bool CheckDiagrammAnlagenEinstellung(CKalmVariante* v, bool quiet);
bool CheckInstallationPlausibility(CKalmVariante* v);
bool CheckElektroSpeicherheizung(CKalmVariante* v);
