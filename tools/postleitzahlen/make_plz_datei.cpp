// Writes the shipped postcode file: every five-digit code from 01000 to 99999 that the
// station table covers, each with an empty station, which the reader then takes from the
// same table. No real postcode list is shipped (those are licensed data); the superset
// holds every real code, and codes that do not exist do no harm.
#include <cstdio>
#include <memory>
#include <string>

#include "TravV1.h"
#include "consumption/wetterstationen.h"
#include "win/atomic_write.h"

namespace {

constexpr int kErstePlz = 1000;
constexpr int kLetztePlz = 99999;

CProNodeBase* BaueBaum(int& anzahl) {
  auto* wurzel = new CProNodeBase(L"Postleitzahlen");
  CProAttBase liste;
  liste.setSubStringReset();
  liste.setSubString(1);
  liste.setSubStringFlush();
  wurzel->AddAttribut(new CProNodeAttribut(L"DATAVERSION", liste.GetValue()));
  CProNodeBase* daten = wurzel->AddChild(new CProNodeBase(L"DATA"));
  anzahl = 0;
  for (int plz = kErstePlz; plz <= kLetztePlz; ++plz) {
    if (*WetterStationFuerPlz(plz) == L'\0') continue;
    CString text;
    text.Format(L"%05d", plz);
    liste.setSubString(text);
    liste.setSubString(CString());
    liste.setSubStringFlush();
    daten->AddAttribut(new CProNodeAttribut(L"PLZ", liste.GetValue()));
    ++anzahl;
  }
  return wurzel;
}

// The writer lays the file out with a line break and indentation before every element;
// that white space is layout only, and leaving it out keeps the file about a tenth
// smaller. Every value here is digits and separators, so no value holds a line break.
std::string OhneLayout(const std::string& bytes) {
  std::string kompakt;
  kompakt.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      std::size_t j = i + 1;
      while (j < bytes.size() && bytes[j] == ' ') ++j;
      if (j < bytes.size() && bytes[j] == '<' && i > 0 && bytes[i - 1] == '>') {
        i = j - 1;
        continue;
      }
    }
    kompakt += bytes[i];
  }
  return kompakt;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.plzx\n", argv[0]);
    return 2;
  }
  int anzahl = 0;
  std::unique_ptr<CProNodeBase> baum(BaueBaum(anzahl));
  std::string bytes;
  if (!kalm::trav::WriteNodeTree(*baum, bytes)) return 1;
  bytes = OhneLayout(bytes);
  // The compact form must read back as the same tree.
  std::unique_ptr<CProNodeBase> zurueck(kalm::trav::ReadNodeTree(bytes, L"(postcode file)"));
  const CProNodeBase* daten = zurueck != nullptr ? zurueck->findChild(L"DATA") : nullptr;
  if (daten == nullptr || daten->GetAttributCount() != anzahl) {
    std::fprintf(stderr, "the compact postcode file does not read back\n");
    return 1;
  }
  std::wstring fehler;
  if (!kalm::win::WriteFileAtomic(argv[1], bytes, &fehler)) {
    std::fprintf(stderr, "%s\n", CString(std::wstring_view(fehler)).ToUtf8().c_str());
    return 1;
  }
  std::printf("%d postcodes written to %s (%zu bytes)\n", anzahl, argv[1], bytes.size());
  return 0;
}
