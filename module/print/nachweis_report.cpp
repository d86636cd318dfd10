// ShowNachweisReport: the seam the input pages call; its filler is not built yet.
#include "print/nachweis_report.h"

void ShowNachweisReport(CKalmVariante*) {}
