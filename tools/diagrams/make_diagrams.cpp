// Writes the installed diagram files from their plain UTF-8 sources: the filter file in
// Windows-1252, the diagram tables in Windows-1252 with the table substitution, and one
// picture per diagram with its generator, storage and solar areas drawn as frames.
//
//   kalm_diagrams SOURCE_DIR SUPPORT_DIR
//
// SOURCE_DIR holds KalmEpDiagrammfilter.txt and KalmDiagramme_1.txt, _2.txt, ... (up to
// 10, without gaps); SUPPORT_DIR receives KalmEpDiagrammfilter.quotab,
// KalmDiagramme_N.quotabX and Kalmbmp/<DISPNAME>.bmp. Every file is written whole.
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/tabellen_substitution.h"
#include "win/atomic_write.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxTabellen = 10;
// The picture grid of the diagram page's hot spots.
constexpr int kBreite = 270;
constexpr int kHoehe = 276;
constexpr int kRahmen = 2;  // [pixels] frame line width

struct Fehler : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Lies(const fs::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  if (!in) throw Fehler(pfad.string() + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Schreibe(const fs::path& pfad, const std::string& bytes) {
  std::wstring fehler;
  if (!kalm::win::WriteFileAtomic(pfad.string(), bytes, &fehler)) {
    throw Fehler(pfad.string() + ": " + kalm::win::WideToUtf8(fehler));
  }
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream in(text);
  for (std::string z; std::getline(in, z);) zeilen.push_back(z);
  return zeilen;
}

// The source in Windows-1252; a line that is not UTF-8, or a character the code page
// cannot hold, is refused with its file and line.
std::string Cp1252(const fs::path& quelle, const std::string& text) {
  std::string out;
  const std::vector<std::string> zeilen = Zeilen(text);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    const std::string ort = quelle.string() + ":" + std::to_string(i + 1);
    if (!kalm::win::IsValidUtf8(zeilen[i])) throw Fehler(ort + ": not UTF-8");
    std::string zeile;
    std::size_t bei = 0;
    const std::wstring breit = kalm::win::Utf8ToWide(zeilen[i]);
    if (!kalm::win::WideToCp1252(breit, zeile, &bei)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(breit[bei]));
      throw Fehler(ort + ": " + code + " has no Windows-1252 byte");
    }
    out += zeile;
    if (i + 1 < zeilen.size() || (!text.empty() && text.back() == '\n')) out += "\r\n";
  }
  return out;
}

std::string Verschluesselt(std::string bytes) {
  for (char& c : bytes) c = static_cast<char>(kalm::tabellen::Verschluessele(static_cast<std::uint8_t>(c)));
  return bytes;
}

std::string OhneEinzug(const std::string& z) {
  const std::size_t p = z.find_first_not_of(" \t");
  return p == std::string::npos ? std::string() : z.substr(p);
}

bool Beginnt(const std::string& z, const char* schluessel) { return z.rfind(schluessel, 0) == 0; }

struct Rechteck {
  int Links = 0, Oben = 0, Rechts = 0, Unten = 0;
};

struct Bild {
  std::string Name;
  std::vector<Rechteck> Rahmen;
};

Rechteck LiesRechteck(const std::string& z) {
  std::array<int, 4> w{};
  std::istringstream in(z);
  std::string feld;
  std::getline(in, feld, '|');
  for (int& v : w) {
    if (!std::getline(in, feld, '|')) break;
    v = std::atoi(feld.c_str());
  }
  return {w[0], w[1], w[2], w[3]};
}

// A display name names its picture file, so it must be a plain file name.
bool IstDateiname(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return name.find("..") == std::string::npos;
}

// The pictures the diagram blocks of one source name.
std::vector<Bild> Bilder(const fs::path& quelle, const std::string& text) {
  std::vector<Bild> bilder;
  bool imBlock = false;
  const std::vector<std::string> zeilen = Zeilen(text);
  for (std::size_t i = 0; i < zeilen.size(); ++i) {
    std::string z = OhneEinzug(zeilen[i]);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    if (!imBlock) {
      if (Beginnt(z, "DIAGRAMM:")) {
        bilder.emplace_back();
        imBlock = true;
      }
      continue;
    }
    Bild& b = bilder.back();
    if (Beginnt(z, "ENDE_DIAGRAMM:")) {
      imBlock = false;
    } else if (Beginnt(z, "DISPNAME:")) {
      const std::string rest = z.substr(9);
      b.Name = rest.substr(0, rest.find(':'));
      if (!IstDateiname(b.Name)) {
        throw Fehler(quelle.string() + ":" + std::to_string(i + 1) + ": \"" + b.Name + "\" is not a plain file name");
      }
    } else if (Beginnt(z, "KOORD_ERZ|") || Beginnt(z, "KOORD_SPEICHER|") || Beginnt(z, "KOORD_SOLAR|")) {
      b.Rahmen.push_back(LiesRechteck(z));
    }
  }
  for (const Bild& b : bilder) {
    if (b.Name.empty()) throw Fehler(quelle.string() + ": a diagram without DISPNAME");
  }
  return bilder;
}

void Le16(std::string& s, unsigned v) {
  for (int i = 0; i < 2; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Le32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 24-bit BMP, white, each non-empty rectangle as a black frame (y counts from the top).
std::string Bmp(const Bild& bild) {
  const int zeile = (kBreite * 3 + 3) & ~3;
  std::vector<std::uint8_t> pixel(static_cast<std::size_t>(zeile) * kHoehe, 0xFF);
  auto setze = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= kBreite || y >= kHoehe) return;
    const std::size_t p = static_cast<std::size_t>(kHoehe - 1 - y) * zeile + static_cast<std::size_t>(x) * 3;
    pixel[p] = pixel[p + 1] = pixel[p + 2] = 0;
  };
  for (const Rechteck& r : bild.Rahmen) {
    if (r.Rechts <= r.Links || r.Unten <= r.Oben) continue;
    for (int y = r.Oben; y < r.Unten; ++y) {
      for (int x = r.Links; x < r.Rechts; ++x) {
        const bool rand = x < r.Links + kRahmen || x >= r.Rechts - kRahmen || y < r.Oben + kRahmen || y >= r.Unten - kRahmen;
        if (rand) setze(x, y);
      }
    }
  }
  std::string s;
  const std::uint32_t daten = static_cast<std::uint32_t>(pixel.size());
  s += "BM";
  Le32(s, 54 + daten);
  Le32(s, 0);
  Le32(s, 54);
  Le32(s, 40);
  Le32(s, kBreite);
  Le32(s, kHoehe);
  Le16(s, 1);
  Le16(s, 24);
  Le32(s, 0);  // no compression
  Le32(s, daten);
  Le32(s, 2835);  // 72 dpi [pixels/m]
  Le32(s, 2835);
  Le32(s, 0);
  Le32(s, 0);
  s.append(reinterpret_cast<const char*>(pixel.data()), pixel.size());
  return s;
}

// Every source is checked before anything is written, so a refused source leaves the
// installed files as they were.
void Erzeuge(const fs::path& quellen, const fs::path& ziel) {
  std::vector<std::pair<fs::path, std::string>> dateien;
  const fs::path filter = quellen / "KalmEpDiagrammfilter.txt";
  dateien.emplace_back(ziel / "KalmEpDiagrammfilter.quotab", Cp1252(filter, Lies(filter)));

  std::set<std::string> namen;
  for (int n = 1; n <= kMaxTabellen; ++n) {
    const fs::path quelle = quellen / ("KalmDiagramme_" + std::to_string(n) + ".txt");
    if (!fs::exists(quelle)) break;
    const std::string text = Lies(quelle);
    dateien.emplace_back(ziel / ("KalmDiagramme_" + std::to_string(n) + ".quotabX"), Verschluesselt(Cp1252(quelle, text)));
    for (const Bild& b : Bilder(quelle, text)) {
      if (!namen.insert(b.Name).second) throw Fehler(quelle.string() + ": DISPNAME \"" + b.Name + "\" twice");
      dateien.emplace_back(ziel / "Kalmbmp" / (b.Name + ".bmp"), Bmp(b));
    }
  }
  fs::create_directories(ziel / "Kalmbmp");
  for (const auto& [pfad, bytes] : dateien) Schreibe(pfad, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kalm_diagrams SOURCE_DIR SUPPORT_DIR\n");
    return 2;
  }
  try {
    Erzeuge(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kalm_diagrams: %s\n", e.what());
    return 1;
  }
  return 0;
}
