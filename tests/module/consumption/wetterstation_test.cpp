// The weather station of a postcode: the fixed table by two-digit block with its exceptions.
// The expected stations come from the table as published, held here in its own text form
// (block, station, exceptions) and read by a small parser of this test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "consumption/verbrauch.h"
#include "consumption/wetterstationen.h"

namespace {

// Both text forms matter: Station is a wide literal that CString takes directly, while Ausnahmen
// is narrow so that the std::string helpers can split it, and its station names are converted from
// UTF-8 afterwards.
struct TabellenZeile {
  const char* Block;        // "07" or a run of blocks "29-31"
  const wchar_t* Station;   // empty: no station
  const char* Ausnahmen;    // "Station: 07000-07330, 07337; Station: ..."
};

// The rows cover the blocks 00 to 99 without gap or overlap, and each exception lies inside the
// block of its own row. Erwartet relies on both: it picks one row by block and searches that row's
// exceptions only, so an exception entered under another block would never be found.
const TabellenZeile kTabelle[] = {
    {"00", L"", ""},
    {"01", L"Dresden", ""},
    {"02", L"Görlitz", ""},
    {"03", L"Lindenberg", ""},
    {"04", L"Leipzig", ""},
    {"05", L"", ""},
    {"06", L"Leipzig", ""},
    {"07", L"Erfurt", "Meiningen: 07000-07330, 07337-07380, 07426-07499, 07900-07930"},
    {"08", L"Meiningen", "Erfurt: 08000-08199, 08371-08499"},
    {"09", L"Erfurt", "Meiningen: 09357-09375, 09380-09384, 09390-09556, 09573-09576, 09579-09580, 09619-09623"},
    {"10", L"Berlin", ""},
    {"11", L"", ""},
    {"12-13", L"Berlin", ""},
    {"14", L"Potsdam", ""},
    {"15", L"Lindenberg", ""},
    {"16", L"Neuruppin", ""},
    {"17", L"Greifswald", ""},
    {"18", L"Rostock", ""},
    {"19", L"Schwerin", ""},
    {"20", L"Hamburg-Fuhlsbüttel", ""},
    {"21", L"Bremen", "Hamburg-Fuhlsbüttel: 21000-21150"},
    {"22", L"Hamburg-Fuhlsbüttel", ""},
    {"23", L"Schwerin", "Westermakelsdorf: 23769"},
    {"24", L"Schleswig", ""},
    {"25", L"Schleswig",
     "List auf Sylt: 25845, 25849, 25863, 25869, 25938, 25946, 25980, 25992, 25996-25997, 25999"},
    {"26", L"Emden-Flughafen", ""},
    {"27-28", L"Bremen", ""},
    {"29-31", L"Hannover", ""},
    {"32-37", L"Fritzlar", ""},
    {"38-39", L"Magdeburg", ""},
    {"40-42", L"Düsseldorf", ""},
    {"43", L"", ""},
    {"44-47", L"Düsseldorf", ""},
    {"48-49", L"Hannover", ""},
    {"50", L"Düsseldorf", ""},
    {"51", L"Nürburg-Barweiler", ""},
    {"52", L"Aachen", ""},
    {"53", L"Nürburg-Barweiler", ""},
    {"54", L"Trier-Petrisberg", ""},
    {"55", L"Trier-Petrisberg", "Karlsruhe: 55116-55131, 55246, 55252"},
    {"56-59", L"Nürburg-Barweiler", ""},
    {"60", L"Frankfurt Main", ""},
    {"61", L"Fritzlar", ""},
    {"62", L"", ""},
    {"63", L"Würzburg", ""},
    {"64", L"Würzburg",
     "Karlsruhe: 64347, 64521, 64560, 64569, 64577, 64579, 64584, 64589, 64653, 64665, 64683"},
    {"65", L"Nürburg-Barweiler",
     "Karlsruhe: 65239, 65428, 65439, 65451, 65462, 65468, 65479, 65795; Frankfurt Main: 65900-65999"},
    {"66-67", L"Saarbrücken/Ensheim", ""},
    {"68", L"Karlsruhe", ""},
    {"69", L"Würzburg", ""},
    {"70-75", L"Stuttgart", ""},
    {"76", L"Karlsruhe",
     "Stuttgart: 76257, 76307, 76327, 76337, 76356, 76359, 76646, 76669, 76684, 76698, 76703, 76709; "
     "Saarbrücken/Ensheim: 76835, 76846, 76848, 76855, 76857, 76887, 76889, 76891"},
    {"77", L"Karlsruhe",
     "Stuttgart: 77709, 77716, 77728, 77736, 77740, 77756, 77761, 77773, 77776, 77781, 77783-77784, "
     "77787, 77790, 77793-77794, 77796, 77883, 77887, 77889, 77978"},
    {"78", L"Stuttgart", "Konstanz: 78200-78499"},
    {"79", L"Stuttgart",
     "Karlsruhe: 79098-79117, 79189, 79194, 79206, 79219, 79224, 79227, 79232, 79235, 79238, 79241, "
     "79244, 79249, 79258, 79268, 79276, 79279-79280, 79282-79283, 79288, 79291, 79295, 79299, 79312, "
     "79331, 79336, 79341, 79346, 79353, 79356, 79359, 79361-79362, 79364-79365, 79367, 79369, 79379, "
     "79395, 79400, 79410, 79415, 79418, 79423-79424, 79426-79427, 79429, 79576, 79588-79589, 79595"},
    {"80-81", L"München-Flughafen", ""},
    {"82", L"Kempten", ""},
    {"83", L"Hohenpeißenberg", ""},
    {"84", L"Straubing", ""},
    {"85", L"München-Flughafen", ""},
    {"86", L"Augsburg", "Kempten: 86800-86999"},
    {"87", L"Kempten", "Augsburg: 87700-87999"},
    {"88", L"Stuttgart", "Konstanz: 88000-88214, 88662, 88690, 88709, 88718-88719"},
    {"89", L"Augsburg", ""},
    {"90-91", L"Nürnberg", ""},
    {"92", L"Nürnberg", "Hof: 92539, 92557, 92693, 92696-92697, 92709, 92714, 92726-92727"},
    {"93-94", L"Straubing", ""},
    {"95", L"Hof", ""},
    {"96", L"Bamberg", ""},
    {"97", L"Würzburg", ""},
    {"98", L"Meiningen", ""},
    {"99", L"Erfurt", "Meiningen: 99330-99333, 99338-99399, 99800-99819, 99834-99866, 99881-99899"},
};

// Written out separately from kTabelle, so that a misspelt or unreachable name shows up as a
// difference between the two. Konstanz, List auf Sylt and Westermakelsdorf occur in the table only
// as exceptions.
const wchar_t* const kAlleStationen[] = {
    L"Aachen", L"Augsburg", L"Bamberg", L"Berlin", L"Bremen", L"Dresden", L"Düsseldorf", L"Emden-Flughafen",
    L"Erfurt", L"Frankfurt Main", L"Fritzlar", L"Görlitz", L"Greifswald", L"Hamburg-Fuhlsbüttel", L"Hannover",
    L"Hof", L"Hohenpeißenberg", L"Kempten", L"Karlsruhe", L"Konstanz", L"Leipzig", L"Lindenberg",
    L"List auf Sylt", L"Magdeburg", L"Meiningen", L"München-Flughafen", L"Neuruppin", L"Nürburg-Barweiler",
    L"Nürnberg", L"Potsdam", L"Rostock", L"Saarbrücken/Ensheim", L"Schleswig", L"Schwerin", L"Straubing",
    L"Stuttgart", L"Trier-Petrisberg", L"Westermakelsdorf", L"Würzburg"};

// Five-digit codes with both ends included; a single code such as 23769 has Von equal to Bis.
struct Ausnahme {
  int Von, Bis;
  CString Station;
};

struct Block {
  int Von, Bis;  // two-digit blocks
  CString Station;
  std::vector<Ausnahme> Ausnahmen;
};

// Reads one number or an inclusive range: "29-31" gives {29, 31}, "07337" gives {7337, 7337}.
// std::stoi reads decimal here, so a leading zero does not make "08" octal, and it throws on text
// without a number.
std::pair<int, int> Spanne(const std::string& text) {
  const auto strich = text.find('-');
  if (strich == std::string::npos) return {std::stoi(text), std::stoi(text)};
  return {std::stoi(text.substr(0, strich)), std::stoi(text.substr(strich + 1))};
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  const auto b = s.find_last_not_of(' ');
  // Text that is empty or all blanks has no first non-blank; returning early keeps substr from
  // being called with npos, which would throw.
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Splits at each separator and trims the pieces. A text without the separator comes back as one
// piece, and so does an empty text: the result is never an empty list.
std::vector<std::string> Teile(const std::string& s, char trenner) {
  std::vector<std::string> teile;
  std::string::size_type start = 0;
  for (;;) {
    const auto pos = s.find(trenner, start);
    // For the last piece pos is npos, and the huge length pos - start is cut off by substr at the
    // end of the text.
    teile.push_back(Trim(s.substr(start, pos - start)));
    if (pos == std::string::npos) return teile;
    start = pos + 1;
  }
}

// Parsed once, on the first call, and kept until the program ends, so the pointers that BlockVon
// hands out into this vector stay valid.
const std::vector<Block>& Bloecke() {
  static const std::vector<Block> bloecke = [] {
    std::vector<Block> liste;
    for (const TabellenZeile& z : kTabelle) {
      const auto [von, bis] = Spanne(z.Block);
      Block b{von, bis, CString(z.Station), {}};
      // Needed because Teile turns "" into one empty piece: without the check that piece would
      // reach std::stoi through Spanne and throw.
      if (*z.Ausnahmen != '\0') {
        for (const std::string& gruppe : Teile(z.Ausnahmen, ';')) {
          const auto doppelpunkt = gruppe.find(':');
          // The group is already trimmed, so everything before the colon is the station name, with
          // no blank in front even for the second group of a row.
          const CString station = CString::FromUtf8(gruppe.substr(0, doppelpunkt).c_str());
          for (const std::string& eintrag : Teile(gruppe.substr(doppelpunkt + 1), ',')) {
            const auto [a, e] = Spanne(eintrag);
            b.Ausnahmen.push_back({a, e, station});
          }
        }
      }
      liste.push_back(b);
    }
    return liste;
  }();
  return bloecke;
}

// Finds the row by integer division: 79118 / 1000 is 79. The result is null outside 0 to 99999.
const Block* BlockVon(int plz) {
  // The lower bound is not redundant: division truncates towards zero, so -20 / 1000 is 0 and
  // would land in block 00.
  if (plz < 0 || plz > 99999) return nullptr;
  for (const Block& b : Bloecke()) {
    if (plz / 1000 >= b.Von && plz / 1000 <= b.Bis) return &b;
  }
  return nullptr;
}

// The station as the table text gives it; below 1000 and above 99999 none.
CString Erwartet(int plz) {
  const Block* b = BlockVon(plz);
  if (b == nullptr || plz < 1000) return CString();
  // Exceptions come before the block's own station. 79117 ends the range 79098-79117 and gives
  // Karlsruhe; 79118 is in no exception and falls through to Stuttgart.
  for (const Ausnahme& a : b->Ausnahmen) {
    if (plz >= a.Von && plz <= a.Bis) return a.Station;
  }
  return b->Station;
}

// Pads to five digits, so 1067 becomes "01067", the usual written form of a postcode.
CString Text(int plz) {
  CString text;
  text.Format(L"%05d", plz);
  return text;
}

TEST(WetterStation, FaelleDerTabelle) {
  struct Fall {
    const wchar_t* plz;
    const wchar_t* station;
  };
  // Besides table values these cases fix how the text is read as a number: "01067", " 01067" and
  // "1067" all mean 1067. Pairs such as 79117 and 79118 or 65899 and 65900 sit on either side of
  // an exception's edge.
  const Fall faelle[] = {
      {L"01067", L"Dresden"},
      {L"25845", L"List auf Sylt"},
      {L"25846", L"Schleswig"},
      {L"79098", L"Karlsruhe"},
      {L"79117", L"Karlsruhe"},
      {L"79118", L"Stuttgart"},
      {L"76835", L"Saarbrücken/Ensheim"},
      {L"66111", L"Saarbrücken/Ensheim"},
      {L"05000", L""},
      {L"123456", L""},
      {L"99999x", L"Erfurt"},  // the leading digits count
      {L" 01067", L"Dresden"},  // leading blanks are skipped
      {L"1067", L"Dresden"},
      {L"00999", L""},
      {L"01000", L"Dresden"},
      {L"99999", L"Erfurt"},
      {L"100000", L""},
      {L"-1067", L""},
      {L"", L""},
      {L"abc", L""},
      {L"23769", L"Westermakelsdorf"},
      {L"65900", L"Frankfurt Main"},
      {L"65899", L"Nürburg-Barweiler"},
  };
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.plz).ToUtf8());
    EXPECT_EQ(verbrauch->GetWetterStationByPlz(f.plz), CString(f.station));
  }
}

// Works through the text interface. A run such as "29-31" is opened into its single blocks, giving
// 29000, 29999, 30000, 30999, 31000 and 31999.
TEST(WetterStation, ErsteUndLetztePlzJedesBlocks) {
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  for (const TabellenZeile& z : kTabelle) {
    const auto [von, bis] = Spanne(z.Block);
    for (int block = von; block <= bis; ++block) {
      for (int plz : {block * 1000, block * 1000 + 999}) {
        SCOPED_TRACE(plz);
        // The block's own station unless an exception of the block covers the code.
        EXPECT_EQ(verbrauch->GetWetterStationByPlz(Text(plz)), Erwartet(plz));
      }
    }
  }
}

TEST(WetterStation, GrenzenJederAusnahmeUndIhreNachbarn) {
  const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
  int ausnahmen = 0;
  for (const Block& b : Bloecke()) {
    for (const Ausnahme& a : b.Ausnahmen) {
      ++ausnahmen;
      for (int plz : {a.Von, a.Bis}) {
        SCOPED_TRACE(plz);
        EXPECT_EQ(verbrauch->GetWetterStationByPlz(Text(plz)), a.Station);
      }
      // A neighbour need not belong to the block's own station, so Erwartet decides. After 87999
      // comes 88000, which is in the next block and there again an exception, for Konstanz.
      for (int plz : {a.Von - 1, a.Bis + 1}) {
        SCOPED_TRACE(plz);
        EXPECT_EQ(verbrauch->GetWetterStationByPlz(Text(plz)), Erwartet(plz));
      }
    }
  }
  // Guards the parser: if it dropped entries, the loop above would merely check fewer codes and
  // still pass.
  EXPECT_EQ(ausnahmen, 152);  // codes and ranges in the exception lists
}

// Every code from 0 to 99999 and a margin around it, against the table text; together
// this reaches every one of the 39 stations.
TEST(WetterStation, JedePlzUndAlleStationen) {
  std::set<std::wstring> erreicht;
  // The margins reach negative numbers and six-digit ones, where no station is expected.
  for (int plz = -20; plz <= 100020; ++plz) {
    // Calls the lookup by number directly, without the text reading that the other tests go
    // through.
    const CString station(WetterStationFuerPlz(plz));
    if (station != Erwartet(plz)) {
      ADD_FAILURE() << plz << ": " << station.ToUtf8() << " instead of " << Erwartet(plz).ToUtf8();
      // Stops at the first difference, since one shifted boundary could otherwise report thousands
      // of codes. The set comparison below may then fail as a consequence.
      break;
    }
    // Codes without a station, such as those of block 43, are left out because the list of
    // stations has no empty name.
    if (!station.IsEmpty()) erreicht.insert(station.GetString());
  }
  const std::set<std::wstring> alle(std::begin(kAlleStationen), std::end(kAlleStationen));
  // A set drops duplicates, so 39 here also shows that no name is listed twice.
  EXPECT_EQ(alle.size(), 39u);
  // Equality works both ways: every listed station is reached, and no station outside the list
  // turns up.
  EXPECT_EQ(erreicht, alle);
}

}  // namespace
