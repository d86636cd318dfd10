// The plausibility checks of a variant's installation: limits of the table method of
// DIN V 4701-10, entered against computed design values, line shares and credits, the fit of
// the installation diagram, the evaluation basis of the fuel-cell device and the files of
// the print data. They report on the output pane; none changes the model.
#pragma once

#include "afxtempl.h"

class CKalmHeizungStrang;
class CKalmTrinkwasserStrang;
class CKalmVariante;

void CheckDruckdatenDateien(CKalmVariante* v);
void CheckHzLuBeziehungen(CKalmVariante* v);
// False when one of the three share sums is wrong.
bool CheckStrandShares(CKalmVariante* v);
// True when the current diagram fits the new/existing setting or the check does not apply.
bool CheckDiagrammAnlagenEinstellung(CKalmVariante* v, bool quiet);
// Always true.
bool CheckInstallationPlausibility(CKalmVariante* v);
bool CheckElektroSpeicherheizung(CKalmVariante* v);
void CheckEvaluationBasis(CKalmVariante* v, const CArray<CKalmHeizungStrang*, CKalmHeizungStrang*>& hz,
                          const CArray<CKalmTrinkwasserStrang*, CKalmTrinkwasserStrang*>& tw);
// True only for the fuel-cell device (product 12650) inside its table range.
bool IsBewertungsbereich(const double& qH, const double& A, int productId);
