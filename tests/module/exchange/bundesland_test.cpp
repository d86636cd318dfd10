// Federal states: the names by code against the schemas' list, and the postcode table at
// every row's first and last value and at each exception and its neighbours.
#include "exchange/bundesland.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support/schema_listen.h"
#include "exchange/fuehrende_zahl.h"

namespace {

// Codes 0 to 15 carry a state name, and -1 has a text of its own. Other codes outside the range,
// such as -2 and 16, give an empty string, so a caller cannot treat all invalid codes alike.
TEST(Bundesland, NamenNachCode) {
  struct Fall {
    int code;
    const wchar_t* name;
  } const faelle[] = {
      {-2, L""}, {-1, L"Ungültige Auswahl"}, {0, L"Baden-Württemberg"}, {1, L"Rheinland-Pfalz"}, {2, L"Sachsen"},
      {3, L"Sachsen-Anhalt"}, {12, L"Nordrhein-Westfalen"}, {15, L"Thüringen"}, {16, L""}, {1000, L""},
  };
  for (const Fall& f : faelle) EXPECT_EQ(GetBundeslandName(f.code), CString(f.name)) << f.code;

  // The sixteen names are the values of both schemas' "Bundesland-enum"; -1's is in neither.
  for (const auto& datei : {kalm::test::kSchemaGEG2020, kalm::test::kSchema2016}) {
    SCOPED_TRACE(datei.string());
    std::vector<CString> schema = kalm::test::SchemaEnumeration(datei, "Bundesland-enum");
    // ASSERT ends the test here, so a schema list that was not read in full shows up as a wrong
    // size and not as a long mismatch of names.
    ASSERT_EQ(schema.size(), 16u);
    std::vector<CString> unsere;
    for (int code = 0; code < kBundeslaender; ++code) unsere.push_back(GetBundeslandName(code));
    // The schema's order need not follow the codes, so both lists are sorted first. Equal sorted
    // lists mean that no name is missing, extra or doubled; which code a name belongs to is
    // settled by the rows above.
    std::sort(schema.begin(), schema.end());
    std::sort(unsere.begin(), unsere.end());
    EXPECT_EQ(unsere, schema);
    EXPECT_EQ(std::count(schema.begin(), schema.end(), GetBundeslandName(-1)), 0);
  }
}

// The rows meet without a gap from 0 to 99999, so moving a border changes two neighbouring
// entries: 21150 gives 8 and 21151 gives 7. Ranges without a state, such as 5000 to 5999, are rows
// too and give -1. An exception wins over the row around it: 23769 gives 14 although 23000 to
// 23999 gives 10.
TEST(Bundesland, PostleitzahlTabelle) {
  struct Fall {
    // The postcode is a plain number, so leading zeros are gone and 01067 appears as 1067.
    int plz;
    int code;
  } const faelle[] = {
      // Outside 0 .. 99999.
      {-5, -1}, {-1, -1}, {100000, -1}, {2147483647, -1},
      // The first and last value of every row.
      {0, -1}, {999, -1}, {1000, 2}, {2999, 2}, {3000, 6}, {3999, 6}, {4000, 2}, {4999, 2}, {5000, -1},
      {5999, -1}, {6000, 2}, {6999, 2}, {7000, 15}, {9999, 15}, {10000, 5}, {10999, 5}, {11000, -1},
      {11999, -1}, {12000, 5}, {13999, 5}, {14000, 6}, {16999, 6}, {17000, 10}, {19999, 10}, {20000, 8},
      {21150, 8}, {21151, 7}, {21999, 7}, {22000, 8}, {22999, 8}, {23000, 10}, {23999, 10}, {24000, 14},
      {25999, 14}, {26000, 11}, {26999, 11}, {27000, 7}, {28999, 7}, {29000, 11}, {31999, 11}, {32000, 9},
      {37999, 9}, {38000, 3}, {39999, 3}, {40000, 12}, {42999, 12}, {43000, -1}, {43999, -1}, {44000, 12},
      {47999, 12}, {48000, 11}, {49999, 11}, {50000, 12}, {50999, 12}, {51000, 1}, {51999, 1}, {52000, 12},
      {52999, 12}, {53000, 1}, {59999, 1}, {60000, 9}, {61999, 9}, {62000, -1}, {62999, -1}, {63000, 4},
      {64999, 4}, {65000, 1}, {65899, 1}, {65900, 9}, {65999, 9}, {66000, 13}, {67999, 13}, {68000, 0},
      {68999, 0}, {69000, 4}, {69999, 4}, {70000, 0}, {79999, 0}, {80000, 4}, {87999, 4}, {88000, 0},
      {88999, 0}, {89000, 4}, {97999, 4}, {98000, 15}, {99999, 15},
      // Every exception and both its neighbours.
      {23768, 10}, {23769, 14}, {23770, 10},
      {55115, 1}, {55116, 0}, {55117, 0}, {55130, 0}, {55131, 0}, {55132, 1},
      {55245, 1}, {55246, 0}, {55247, 1}, {55251, 1}, {55252, 0}, {55253, 1},
      {64346, 4}, {64347, 0}, {64348, 4}, {64520, 4}, {64521, 0}, {64522, 4}, {64559, 4}, {64560, 0},
      {64561, 4}, {64568, 4}, {64569, 0}, {64570, 4}, {64576, 4}, {64577, 0}, {64578, 4}, {64579, 0},
      {64580, 4}, {64583, 4}, {64584, 0}, {64585, 4}, {64588, 4}, {64589, 0}, {64590, 4}, {64652, 4},
      {64653, 0}, {64654, 4}, {64664, 4}, {64665, 0}, {64666, 4}, {64682, 4}, {64683, 0}, {64684, 4},
      {65238, 1}, {65239, 0}, {65240, 1}, {65427, 1}, {65428, 0}, {65429, 1}, {65438, 1}, {65439, 0},
      {65440, 1}, {65450, 1}, {65451, 0}, {65452, 1}, {65461, 1}, {65462, 0}, {65463, 1}, {65467, 1},
      {65468, 0}, {65469, 1}, {65478, 1}, {65479, 0}, {65480, 1}, {65794, 1}, {65795, 0}, {65796, 1},
      {76834, 0}, {76835, 13}, {76836, 0}, {76845, 0}, {76846, 13}, {76847, 0}, {76848, 13}, {76849, 0},
      {76854, 0}, {76855, 13}, {76856, 0}, {76857, 13}, {76858, 0}, {76886, 0}, {76887, 13}, {76888, 0},
      {76889, 13}, {76890, 0}, {76891, 13}, {76892, 0},
      // The examples: 01067 and 04103 in Saxony, 00999 none.
      {1067, 2}, {4103, 2},
  };
  for (const Fall& f : faelle) EXPECT_EQ(GetBundeslandAusPlz(f.plz), f.code) << f.plz;
}

// Runs the two steps in sequence, text to number and number to state. L"abc" and L"" both become
// 0, which lies in the row 0 to 999 and so gives -1 without separate error handling. L"-5" keeps
// its sign and falls below the range.
TEST(Bundesland, PostleitzahlTexte) {
  struct Fall {
    const wchar_t* text;
    int code;
  } const faelle[] = {{L"abc", -1}, {L"", -1}, {L" 01067 ", 2}, {L"-5", -1}, {L"100000", -1}, {L"00999", -1},
                      {L"99999", 15}};
  for (const Fall& f : faelle) {
    // PrintToString puts the text in quotes, so the empty string and outer blanks can be seen in a
    // failure message.
    SCOPED_TRACE(testing::PrintToString(std::wstring(f.text)));
    EXPECT_EQ(GetBundeslandAusPlz(GetFuehrendeZahl(f.text)), f.code);
  }
}

}  // namespace
