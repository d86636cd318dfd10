// The line grammars of the diagram filter file and the diagram tables.
#include "catalogues/ep_diagramm_katalog.h"

#include <cwchar>
#include <span>
#include <string>
#include <string_view>

#include "QHTBase.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/variante.h"
#include "model/textfunktionen.h"
#include "win/utf8.h"

namespace kalm::diagramme {
namespace {

// Put directly behind the root path with no separator added, so the root path has to end with one.
constexpr const wchar_t* kSupport = L"Kalm\\Support\\";

// A keyword of the diagram tables and the number it stands for; SetzeStichwort does the search.
struct Stichwort {
  const wchar_t* Text;
  int Wert;
};

// Generator keywords of "ERZ:", their enRechenTyp bits.
constexpr Stichwort kErzeuger[] = {
    {L"KT", 1},           {L"BW", 4},           {L"NT", 8},          {L"NT_KOMBI", 16},     {L"BW_KOMBI", 32},
    {L"WP_SW", 64},       {L"WP_WW", 128},      {L"WP_LW", 256},     {L"WP_AW", 512},       {L"WP_AZ", 1024},
    {L"WP_AZ_WUET", 2048}, {L"WP_KL", 4096},    {L"FERN_HKW", 8192}, {L"KWK", 16384},       {L"ESTAB", 32768},
    {L"GSPEICH", 0x10000}, {L"ESPEICH", 0x20000}, {L"E_DI", 0x40000}, {L"E_SP", 0x80000},   {L"BW_VB", 0x100000},
    {L"BW_KOMBI_VB", 0x200000}, {L"BIO", 0x400000}, {L"EDURCHL", 0x800000}, {L"BSZ", 0x1000000},
};

// Storage keywords of "SPEICHER:", their kind codes.
constexpr Stichwort kSpeicher[] = {
    {L"IB", 12}, {L"BIV", 13}, {L"E_NACHTSP", 14}, {L"E_TAGSP", 15}, {L"E_KLEINSP", 16}, {L"G_SP", 17},
};

// Tags of "NAME:" and their filter bits; Position 0 counts anywhere, else only there
// (1 the first tag).
struct Etikett {
  const wchar_t* Text;
  int Bit;
  // "WP" as the first tag sets 0x4, as the fourth 0x800, and at any other place nothing.
  int Position;
};
constexpr Etikett kEtiketten[] = {
    {L"NT", 0x1, 0},      {L"BW", 0x2, 0},       {L"WP", 0x4, 1},      {L"WP", 0x800, 4},   {L"EH", 0x8, 1},
    {L"EH", 0x4000, 5},   {L"FW", 0x10, 0},      {L"zen", 0x20, 0},    {L"dez", 0x40, 0},   {L"TW", 0x80, 0},
    {L"TWH", 0x100, 0},   {L"Abl", 0x200, 0},    {L"WRG", 0x400, 0},   {L"HK", 0x1000, 0},  {L"HK opt", 0x1000, 0},
    {L"FBH", 0x2000, 0},  {L"LH", 0x8000, 0},    {L"a", 0x10000, 0},   {L"i", 0x20000, 0},  {L"KT", 0x40000, 0},
    {L"ALT", 0x80000, 0}, {L"NEU", 0x100000, 0}, {L"NEUALT", 0x200000, 0}, {L"BIO", 0x400000, 0},
};
// Tags after the seventh are not looked at.
constexpr int kMaxEtiketten = 7;

// The name text: six characters, the number in the next four, then the tags after "|".
constexpr int kNamePraefix = 6;
constexpr int kNummerStellen = 4;

constexpr const wchar_t* kStrangName = L"Strang 1";

// Case counts, and an indented line does not match, so callers pass the line through OhneEinzug
// first.
bool Beginnt(const CString& zeile, const wchar_t* schluessel) {
  return std::wstring_view(zeile.GetString(), static_cast<std::size_t>(zeile.GetLength())).starts_with(schluessel);
}

// Strips only the left side; blanks at the end stay part of the text.
CString OhneEinzug(const CString& zeile) {
  CString z = zeile;
  z.TrimLeft(L" \t");
  return z;
}

// Fields count from 1, so field 2 is the text after the keyword. _wtoi gives 0 for text that does
// not start with a number.
int Ganz(const CString& text, int feld, const wchar_t* trenner) { return _wtoi(substr(text, feld, trenner)); }

// An unlisted keyword leaves the value as it is.
void SetzeStichwort(const CString& zeile, std::span<const Stichwort> tabelle, int& wert) {
  // The whole word must match, but case does not count: "ERZ:bw" gives 4.
  const CString wort = substr(zeile, 2, L":");
  for (const Stichwort& s : tabelle) {
    if (wort.CompareNoCase(s.Text) == 0) {
      wert = s.Wert;
      return;
    }
  }
}

// The file has left, top, right, bottom, unlike the stored node: "KOORD_ERZ|10|20|110|80" gives
// left 10, top 20, right 110, bottom 80.
void LeseRect(const CString& zeile, RECT& r) {
  r.left = Ganz(zeile, 2, L"|");
  r.top = Ganz(zeile, 3, L"|");
  r.right = Ganz(zeile, 4, L"|");
  r.bottom = Ganz(zeile, 5, L"|");
}

// "NAME:ABCDEF0012|WP|FBH" gives the number 12 from "0012", then 0x4 for "WP" in position 1 and
// 0x2000 for "FBH", so FilterFlags becomes 0x2004.
void LeseName(const CString& zeile, CKalmEpDiagramm& d) {
  const CString name = substr(zeile, 2, L":");
  // The cut at "|" serves numbers of fewer than four digits: of "12|W" only "12" is left.
  d.Nummer = _wtoi(substr(name.Mid(kNamePraefix, kNummerStellen), 1, L"|"));
  for (int position = 1; position <= kMaxEtiketten; ++position) {
    const CString etikett = substr(name, position + 1, L"|");
    for (const Etikett& e : kEtiketten) {
      // Case counts here, unlike for the keywords. Bits are only added, so a second "NAME:" line
      // would keep those of the first.
      if ((e.Position == 0 || e.Position == position) && etikett == e.Text) d.FilterFlags |= e.Bit;
    }
  }
}

// A new line of the diagram in place of one read before.
template <class Strang>
Strang* NeuerStrang(Strang*& feld, CKalmEpDiagramm& d, CKalmVariante* variante, const CString& zeile) {
  // The field is a reference to the diagram's own pointer, so a repeated "DATA_" line replaces the
  // earlier line instead of leaking it.
  delete feld;
  feld = new Strang(variante);
  // The owner is set before the text is read, and the name after it, so the fixed name stands
  // whatever the reader does.
  feld->SetOwner(&d);
  feld->ReadDiagrammZeile(zeile);
  feld->setBezeichnung(kStrangName);
  return feld;
}

// Picks the reader by the start of the line, which must come without indentation. Each key
// includes its separator, and the reader called splits at that same character. A line with no
// known key changes nothing.
void LeseDiagrammZeile(const CString& z, CKalmEpDiagramm& d, CKalmVariante* variante) {
  if (Beginnt(z, L"DISPNAME:")) {
    d.Anzeigename = substr(z, 2, L":");
  } else if (Beginnt(z, L"ERZ:")) {
    SetzeStichwort(z, kErzeuger, d.ErzeugerTyp);
  } else if (Beginnt(z, L"SPEICHER:")) {
    SetzeStichwort(z, kSpeicher, d.SpeicherArt);
  } else if (Beginnt(z, L"SOLAR_TW:")) {
    d.SolarTW = Ganz(z, 2, L":");
  } else if (Beginnt(z, L"KOORD_ERZ|")) {
    LeseRect(z, d.RectErzeuger);
  } else if (Beginnt(z, L"KOORD_SPEICHER|")) {
    LeseRect(z, d.RectSpeicher);
  } else if (Beginnt(z, L"KOORD_SOLAR|")) {
    LeseRect(z, d.RectSolar);
  } else if (Beginnt(z, L"NAME:")) {
    LeseName(z, d);
  } else if (Beginnt(z, L"DATA_TW:")) {
    NeuerStrang(d.pTwStrang, d, variante, z);
  } else if (Beginnt(z, L"DATA_LU:")) {
    NeuerStrang(d.pLuStrang, d, variante, z);
  } else if (Beginnt(z, L"DATA_HZ:")) {
    // The link to the hot water is tested only here, so it is made only when "DATA_TW:" comes
    // before "DATA_HZ:" in the block.
    const CKalmHeizungStrang* hz = NeuerStrang(d.pHzStrang, d, variante, z);
    // The hot water heated by this line's generator: linked to it automatically.
    CKalmTrinkwasserStrang* tw = d.pTwStrang;
    // Both the group and the generator must agree; otherwise the hot-water line keeps the number
    // it has.
    if (tw != nullptr && tw->GrundErzeugerGruppe == hz->GrundErzeugerGruppe && tw->GrundErzeuger.IsSame(hz->GrundErzeuger)) {
      tw->HeizungStrangNummer = kHeizungStrangAutomatisch;
    }
  }
}

}  // namespace

CString FilterDateiPfad() {
  CString pfad;
  // Format takes variable arguments, so the CString is cast to a plain pointer; the temporary path
  // lives until the call ends.
  pfad.Format(L"%s%s", static_cast<LPCTSTR>(htGetRootPath() + kSupport), L"KalmEpDiagrammfilter.quotab");
  return pfad;
}

// The number goes in without leading zeros: n = 3 gives "KalmDiagramme_3.quotabX".
CString TabellenDateiPfad(int n) {
  CString pfad;
  pfad.Format(L"%s%s%d.quotabX", static_cast<LPCTSTR>(htGetRootPath() + kSupport), L"KalmDiagramme_", n);
  return pfad;
}

// Empty lines between others are kept, but a newline at the very end adds none: "a\n\nb\n" gives
// "a", "" and "b". Empty input gives no lines.
std::vector<CString> Zeilen(std::string_view bytes) {
  std::vector<CString> zeilen;
  std::size_t anfang = 0;
  while (anfang < bytes.size()) {
    std::size_t ende = bytes.find('\n', anfang);
    // Has to be worked out while ende can still be npos; the next statement replaces that by the
    // size.
    const std::size_t naechste = ende == std::string_view::npos ? bytes.size() : ende + 1;
    if (ende == std::string_view::npos) ende = bytes.size();
    std::string_view zeile = bytes.substr(anfang, ende - anfang);
    // A carriage return goes only when a newline followed it; at the end of a last line without
    // newline it stays.
    if (!zeile.empty() && zeile.back() == '\r' && ende < bytes.size()) zeile.remove_suffix(1);
    std::wstring breit = kalm::win::Cp1252ToWide(zeile);
    breit.resize(std::wcslen(breit.c_str()));  // a line ends at a NUL byte
    zeilen.emplace_back(std::move(breit));
    anfang = naechste;
  }
  return zeilen;
}

// The three nested loops share one index, so lines taken by an inner block are not seen again by
// the outer one. Filters are appended to what the array holds, and its owner has to free them.
void LeseFilter(const std::vector<CString>& zeilen, CTypedPtrArray<CPtrArray, CKalmEpDiagrammFilter*>& filter) {
  const std::size_t n = zeilen.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!Beginnt(OhneEinzug(zeilen[i]), L"BEGINN_FILTER:")) continue;
    auto* f = new CKalmEpDiagrammFilter;
    // Added before its lines are read, so a block cut off by the end of the file still leaves its
    // filter in the list.
    filter.Add(f);
    for (++i; i < n; ++i) {
      const CString z = OhneEinzug(zeilen[i]);
      // Without this line the block runs to the end of the file, and a further "BEGINN_FILTER:"
      // inside it starts no new filter.
      if (Beginnt(z, L"ENDE_FILTER:")) break;
      if (Beginnt(z, L"TYP:")) {
        f->Typ = Ganz(z, 2, L":");
      } else if (Beginnt(z, L"FLAG:")) {
        f->Flag = Ganz(z, 2, L":");
      } else if (Beginnt(z, L"BEGINN_BESCHREIBUNG:")) {
        // Until the end mark every line is text, even one that starts with "TYP:" or "FLAG:".
        for (++i; i < n; ++i) {
          const CString text = OhneEinzug(zeilen[i]);
          if (Beginnt(text, L"ENDE_BESCHREIBUNG:")) break;
          // No break before the first text, so empty lines at the start vanish while later ones
          // stay: "", "A", "", "B" gives "A\n\nB".
          if (!f->Beschreibung.IsEmpty()) f->Beschreibung += L"\n";
          f->Beschreibung += text;
        }
      }
      // "INDIZES:" and every other line change nothing.
    }
  }
}

// Reads blocks as LeseFilter does, with one index for both loops; lines outside a block are
// skipped. New diagrams are appended, and the catalogue's owner has to free them.
void LeseDiagramme(const std::vector<CString>& zeilen, CKalmVariante* variante,
                   CTypedPtrArray<CPtrArray, CKalmEpDiagramm*>& katalog) {
  const std::size_t n = zeilen.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!Beginnt(OhneEinzug(zeilen[i]), L"DIAGRAMM:")) continue;
    auto* d = new CKalmEpDiagramm;
    // The diagram gets its owner before its lines are read, as these are created for the same
    // variant.
    d->SetOwner(variante);
    katalog.Add(d);
    for (++i; i < n; ++i) {
      const CString z = OhneEinzug(zeilen[i]);
      // A "DIAGRAMM:" line before this mark does not start a new diagram; the lines after it still
      // go into the current one.
      if (Beginnt(z, L"ENDE_DIAGRAMM:")) break;
      if (!z.IsEmpty()) LeseDiagrammZeile(z, *d, variante);
    }
  }
}

}  // namespace kalm::diagramme
