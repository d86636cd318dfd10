// The print-topic callbacks the module offers the host's print dialog. Asked with a null
// context whether the topic can be printed now for the base variant (the reference topics:
// its twin); with both contexts set, they choose the layout, empty the topic's tree and let
// the page's filler write it. False, with nothing touched, when the layout is refused or
// the variant to print from is missing.
#pragma once

#include "win/types.h"

class CKalmVariante;
class CPrintEngine;

bool PrintDeckblattWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintDeckblattNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintBedarfWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintBedarfNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintVerbrauchWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintVerbrauchNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintModernisierung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintModernisierungZusatz(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintErlaeuterungenWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintErlaeuterungenNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintAushangNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintErgebnisse(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintGebaeudedaten(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintAnlageAllgemein(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintHeizung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintTrinkwasser(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintLueftung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
// The common body of the six strand topics: kind 1 heating, 2 hot water, 3 ventilation.
// They share one tree, so one preparation must be printed before the next.
bool PrintAnlageStrang(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine, CKalmVariante* variante, int art);
bool PrintLueftungWaermeverlust(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintErgebnisseRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintGebaeudedatenRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintAnlageAllgemeinRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintHeizungRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintTrinkwasserRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintLueftungRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintUnternehmererklaerung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintWirtschaftlichkeit(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
bool PrintKfWNachweis(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine);
