// The building category and text of a host building type, the typology of the short
// procedure for existing buildings, and the usage groups of GEG 2020 with their texts.
#pragma once

#include "mfc/cstring.h"

// What the module makes of the host's building type; stored as int.
enum class enGebaeudeKategorie : int {
  EinZweifamilienhaus = 0,  // residential
  Wohngebaeude = 1,         // other residential
  Buero = 2,                // office or administration (non-residential)
  Nichtwohngebaeude = 3,    // other non-residential
};

struct sGebaeudeTyp {
  int HostTyp;
  enGebaeudeKategorie Kategorie;
  const char* Text;  // German source text (translated when shown); null: the untranslated "-"
};

// The host building types the module names; every other type is other residential with
// the text "-".
inline constexpr sGebaeudeTyp kGebaeudeTypen[] = {
    {0, enGebaeudeKategorie::EinZweifamilienhaus, "Einfamilienhaus/ Wohnen"},
    {1, enGebaeudeKategorie::EinZweifamilienhaus, "Zweifamilienhaus/ Wohnen"},
    {2, enGebaeudeKategorie::Wohngebaeude, nullptr},
    {3, enGebaeudeKategorie::Wohngebaeude, "Mehrfamilienhaus/ Wohnen"},
    {4, enGebaeudeKategorie::Buero, "Büro-/Verwaltungsgebäude"},
    {5, enGebaeudeKategorie::Nichtwohngebaeude, "Nichtwohngebäude"},
    {6, enGebaeudeKategorie::Nichtwohngebaeude, "Mischgebäude"},
    {7, enGebaeudeKategorie::Nichtwohngebaeude, "Industriegebäude"},
};
inline constexpr sGebaeudeTyp kGebaeudeTypSonstiger{-1, enGebaeudeKategorie::Wohngebaeude, nullptr};

// The row of the host type, kGebaeudeTypSonstiger for a type the table does not name.
constexpr const sGebaeudeTyp& GebaeudeTypVon(int hostTyp) {
  for (const sGebaeudeTyp& typ : kGebaeudeTypen) {
    if (typ.HostTyp == hostTyp) return typ;
  }
  return kGebaeudeTypSonstiger;
}

// Typology of the short procedure: the typical heat demand q_h of a residential building by
// region (0 old, 1 new federal states), house type (0 detached one- and two-family houses,
// 1 row houses, 2 small and 3 large multi-family houses, 4 high-rise buildings) and
// construction-age class (the position in its row).
struct sTypologieEintrag {
  const char* Baualter;  // German source text
  double qh;             // [kWh/(m²a)]
};
inline constexpr int kTypologieRegionen = 2;
inline constexpr int kTypologieHaustypen = 5;
inline constexpr int kTypologieMaxBaualter = 8;
struct sTypologieZeile {
  int Region;
  int Haustyp;
  int Anzahl;  // age classes of the row
  sTypologieEintrag Eintraege[kTypologieMaxBaualter];
};
// Old federal states first, house types 0 to 4, then the new federal states. An entry's
// running number counts the entries in this order from 0.
inline constexpr sTypologieZeile kTypologie[kTypologieRegionen * kTypologieHaustypen] = {
    {0, 0, 8, {{"Fachwerk bis 1918", 238}, {"Massivbau bis 1918", 185}, {"Massivbau 1919-1948", 204},
               {"Massivbau 1949-1957", 253}, {"Massivbau 1958-1968", 146}, {"Massivbau 1969-1978", 141},
               {"Massivbau 1979-1983", 119}, {"Massivbau 1984-1990", 120}}},
    {0, 1, 7, {{"Massivbau bis 1918", 203}, {"Massivbau 1919-1948", 166}, {"Massivbau 1949-1957", 163},
               {"Massivbau 1958-1968", 171}, {"Massivbau 1969-1978", 162}, {"Massivbau 1979-1983", 121},
               {"Massivbau 1984-1990", 94}}},
    {0, 2, 8, {{"Fachwerk bis 1918", 190}, {"Massivbau bis 1918", 163}, {"Massivbau 1919-1948", 179},
               {"Massivbau 1949-1957", 184}, {"Massivbau 1958-1968", 173}, {"Massivbau 1969-1978", 127},
               {"Massivbau 1979-1983", 98}, {"Massivbau 1984-1990", 76}}},
    {0, 3, 5, {{"Massivbau bis 1918", 161}, {"Massivbau 1919-1948", 164}, {"Massivbau 1949-1957", 151},
               {"Massivbau 1958-1968", 153}, {"Massivbau 1969-1978", 123}}},
    {0, 4, 2, {{"Massivbau 1958-1968", 105}, {"Massivbau 1969-1978", 120}}},
    {1, 0, 5, {{"Massivbau bis 1918", 312}, {"Massivbau 1919-1945", 283}, {"Massivbau 1946-1970", 335},
               {"Massivbau 1971-1985", 181}, {"Massivbau 1986-1990", 152}}},
    {1, 1, 0, {}},
    {1, 2, 5, {{"Fachwerk bis 1918", 227}, {"Massivbau bis 1918", 189}, {"Massivbau 1919-1945", 161},
               {"Massivbau 1946-1965", 175}, {"Massivbau 1971-1985", 174}}},
    {1, 3, 4, {{"Massivbau bis 1918", 195}, {"Massivbau 1965-1980", 109}, {"Massivbau 1981-1985", 106},
               {"Massivbau 1986-1990", 87}}},
    {1, 4, 2, {{"Massivbau 1965-1980", 111}, {"Massivbau 1971-1985", 159}}},
};

// The row of a region and house type, or null outside the table.
const sTypologieZeile* FindTypologieZeile(int haustyp, int region);
// The running number of an entry (0 outside the table) and the entry itself (null outside).
int TypologieIndex(int baualter, int haustyp, int region);
const sTypologieEintrag* FindTypologieEintrag(int baualter, int haustyp, int region);

// The usage groups of a GEG 2020 certificate, index 0 to 52: the enumeration
// "Nutzung-Gebaeudekategorie-enum" of the DIBt control-system schema for GEG 2020
// (zusatzdatenerfassung.xsd, version 1.0), which numbers the categories of Anlage 1 Tabelle 1
// of the "Bekanntmachung der Regeln für Energieverbrauchswerte und der Vergleichswerte im
// Nichtwohngebäudebestand". Schema values: copied verbatim, never translated.
inline constexpr int kNutzungsGruppen = 53;
inline constexpr int kNutzungsGruppeSonstiges = 52;
inline constexpr const wchar_t* kNutzungsGruppenTexte[kNutzungsGruppen] = {
    L"1:Verwaltungsgebäude (allgemein)",
    L"2:Parlaments- und Gerichtsgebäude",
    L"3:Ministerien u. Ämter u. Behörden",
    L"4:Polizeidienstgebäude",
    L"5:Gebäude für öffentliche Bereitschaftsdienste",
    L"6:Feuerwehrdienstgebäude",
    L"7:Bürogebäude",
    L"8:Bürogebäude - überwiegend Großraumbüros",
    L"9:Bankgebäude",
    L"10:Hochschule und Forschung (allgemein)",
    L"11:Gebäude für Lehre",
    L"12:Institute für Lehre und Forschung",
    L"13:Gebäude für Forschung ohne Lehre",
    L"14:Laborgebäude",
    L"15:Gesundheitswesen (allgemein)",
    L"16:Krankenhäuser (ohne Forschung und Lehre)",
    L"17:Krankenhäuser (ohne Forschung und Lehre) und teilstationäre Versorgung",
    L"18:Medizinische Einrichtungen für nicht stationäre Versorgung",
    L"19:Gebäude für Reha, Kur und Genesung",
    L"20:Bildungseinrichtungen (allgemein)",
    L"21:Schulen",
    L"22:Kinderbetreuungseinrichtungen",
    L"23:Kultureinrichtungen (allgemein)",
    L"24:Bibliotheken / Archive",
    L"25:Ausstellungsgebäude",
    L"26:Veranstaltungsgebäude",
    L"27:Gemeinschafts- / Gemeindehäuser",
    L"28:Opern / Theater",
    L"29:Sporteinrichtungen (allgemein)",
    L"30:Sporthallen",
    L"31:Fitnessstudios",
    L"32:Schwimmhallen",
    L"33:Gebäude für Sportaußenanlagen",
    L"34:Verpflegungseinrichtungen (allgemein)",
    L"35:Beherbergungsstätten (allgemein)",
    L"36:Hotels / Pensionen",
    L"37:Jugendherbergen u. Ferienhäuser",
    L"38:Gaststätten",
    L"39:Mensen u. Kantinen",
    L"40:Gewerbliche und industrielle Gebäude (allgemein)",
    L"41:Gewerbliche und industrielle Gebäude - schwere Arbeit, stehende Tätigkeit",
    L"42:Gewerbliche und industrielle Gebäude - Mischung aus leichter u. schwerer Arbeit",
    L"43:Gewerbliche und industrielle Gebäude - leichte Arbeit, überwiegend sitzende Tätigkeit",
    L"44:Gebäude für Lagerung",
    L"45:Verkaufsstätten (allgemein)",
    L"46:Kaufhäuser",
    L"47:Kaufhauszentren / Einkaufszentren",
    L"48:Märkte",
    L"49:Märkte mit sehr hohem Anteil von Kühlung für Lebensmittel",
    L"50:Läden",
    L"51:Läden mit sehr hohem Anteil von Kühlung für Lebensmittel",
    L"52:Fernmeldetechnik",
    L"53:Sonstiges",
};

// The usage group of the running numbers of the consumption category table: one row per
// group, each with up to three ranges of running numbers (Von to Bis, both included). Every
// number no row holds belongs to group 52, "53:Sonstiges".
struct sNummernBereich {
  int Von;
  int Bis;
};
struct sNutzungsGruppenZeile {
  int Gruppe;
  int Bereiche;  // ranges in use
  sNummernBereich Bereich[3];
};
inline constexpr sNutzungsGruppenZeile kNutzungsGruppenZuordnung[] = {
    {0, 2, {{4, 5}, {12, 12}}},
    {1, 2, {{1, 3}, {80, 80}}},
    {2, 1, {{6, 11}}},
    {3, 1, {{13, 17}}},
    {4, 1, {{67, 68}}},
    {5, 1, {{71, 72}}},
    {6, 1, {{1034, 1036}}},
    {9, 1, {{30, 30}}},
    {10, 1, {{19, 20}}},
    {11, 1, {{21, 29}}},
    {14, 2, {{31, 32}, {1040, 1040}}},
    {15, 1, {{1024, 1028}}},
    {19, 1, {{47, 47}}},
    {20, 1, {{33, 45}}},
    {21, 2, {{46, 46}, {56, 56}}},
    {22, 1, {{74, 75}}},
    {23, 1, {{77, 77}}},
    {24, 1, {{76, 76}}},
    {25, 2, {{78, 78}, {1012, 1012}}},
    {26, 3, {{53, 55}, {79, 79}, {1014, 1014}}},
    {27, 1, {{1010, 1011}}},
    {28, 1, {{48, 48}}},
    {29, 2, {{49, 49}, {1015, 1016}}},
    {30, 1, {{1037, 1037}}},
    {31, 2, {{50, 50}, {1017, 1017}}},
    {32, 2, {{51, 52}, {1018, 1018}}},
    {34, 2, {{59, 59}, {1006, 1006}}},
    {35, 1, {{1001, 1004}}},
    {36, 1, {{1005, 1005}}},
    {37, 2, {{57, 57}, {1007, 1008}}},
    {38, 2, {{58, 58}, {1009, 1009}}},
    {39, 1, {{60, 62}}},
    {41, 1, {{64, 64}}},
    {43, 2, {{65, 65}, {1038, 1038}}},
    {44, 1, {{63, 63}}},
    {46, 1, {{1023, 1023}}},
    {47, 1, {{1020, 1020}}},
    {48, 1, {{1022, 1022}}},
    {49, 1, {{1019, 1019}}},
    {50, 1, {{1021, 1021}}},
};

// The group index (0 to 52) of a category's running number.
int GetNutzungsGruppe(const int& nummer);
// The group text; empty outside 0..52.
void GetGebaeudekategorieText(CString& out, const int& gruppe);
