// The fillers of the certificate pages and the reports: each writes the print variables of
// its page. The certificate pages get the record the topic made; the reports that own their
// tree get the topic's engine and attach their tree themselves.
#pragma once

class CDataTree;
class CKalmVariante;
class CKalmHeizungStrang;
class CKalmLueftungStrang;
class CKalmTrinkwasserStrang;
class CPrintEngine;
class CProjekt;

// Cover page: the newer editions, and 2009.
void FillDeckblatt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillDeckblattAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
// Demand page.
void FillBedarf(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillBedarfAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
// Modernisation pages; the additional one exists in 2009 only.
void FillModernisierung(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillModernisierungAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillModernisierungZusatzAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
// Explanations pages (erlaeuterungen.cpp).
void FillErlaeuterungen(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillErlaeuterungenAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
// Consumption pages; the ...AltWerte fill the second record of the 2009 extended form.
void FillVerbrauchWG(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillVerbrauchWGAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillVerbrauchWGAltWerte(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillVerbrauchNWG(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillVerbrauchNWGAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillVerbrauchNWGAltWerte(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
// Notice page of a non-residential building.
void FillAushang(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillAushangAlt(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);

// Results and building-envelope reports: they own their trees.
void FillErgebnisse(CPrintEngine* engine, CKalmVariante* variante);
void FillGebaeudehuelle(CPrintEngine* engine, CKalmVariante* variante);
// Installation reports. FillAnlagenbild's flag says on entry whether the graphic layout was
// chosen, on return whether a diagram picture was written.
void FillKopfdaten(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
void FillAnlagenbild(CDataTree* record, CKalmVariante* variante, int* grafik);
void FillHeizungStrang(CDataTree* record, CKalmVariante* variante, CKalmHeizungStrang* strang);
void FillTrinkwasserStrang(CDataTree* record, CKalmVariante* variante, CKalmTrinkwasserStrang* strang);
void FillLueftungStrang(CDataTree* record, CKalmVariante* variante, CKalmLueftungStrang* strang);
// Ventilation heat-loss rows of one line, appended to the record.
void FillLueftungWaermeverlust(CDataTree* record, CKalmVariante* variante, CKalmLueftungStrang* strang);
// Contractor declaration and economy page: they own their trees.
void FillUnternehmererklaerung(CPrintEngine* engine, CKalmVariante* variante, CProjekt* projekt);
void PrepareWirtschaftlichkeit(CPrintEngine* engine, CKalmVariante* variante, CProjekt* projekt);
// The economy page's head and one child record per variant, into the record.
void FillWirtschaftlichkeit(CDataTree* record, CKalmVariante* basis, CProjekt* projekt);
// KfW proof page: appends its record to the given one.
void FillKfWNachweis(CDataTree* record, CKalmVariante* variante, CProjekt* projekt);
