// The fuel catalogue's tables and look-ups, the predefined carriers and the fuel-cost line.
#include "model/brennstoff.h"

#include <array>

#include "frame/globals.h"
#include "mfc/combobox.h"

namespace {

// Tells GetPrimaerenergiefaktor where a fuel's factor comes from. Fest reads the row's own Fp,
// NachRegelwerk picks from kFpBiogenNachRegelwerk by edition, and Strommix asks FpStrommix, which
// also weighs the issue date and the storage-heating flag. For the last two the 0.0 in the row's
// Fp is a filler that is not read.
enum class PeArt { Fest, NachRegelwerk, Strommix };

// A row's place in the table is its fuel index. The predefined carriers refer to rows by that
// number, so inserting or reordering rows would silently give them another fuel's factors.
struct BrennstoffArt {
  const wchar_t* Name;
  PeArt Art;
  double Fp;        // for PeArt::Fest
  double CO2Alt;    // [g/kWh] editions 2009 and 2014
  double CO2Geg;    // [g/kWh] GEG 2020
};

// Fuel kinds 0..25: name, non-renewable primary-energy factor, CO2 emission factor of the
// certificate by edition (for GEG 2020 those of its Anlage 4 and Anlage 9).
constexpr std::array<BrennstoffArt, 26> kBrennstoffArten = {{
    {L"Heizöl", PeArt::Fest, 1.1, 311, 310},
    {L"Erdgas", PeArt::Fest, 1.1, 247, 240},
    {L"Flüssiggas", PeArt::Fest, 1.1, 272, 270},
    {L"Steinkohle", PeArt::Fest, 1.1, 439, 400},
    {L"Braunkohle", PeArt::Fest, 1.2, 452, 430},
    {L"Biogas", PeArt::NachRegelwerk, 0.0, 43, 140},
    {L"Bioöl", PeArt::NachRegelwerk, 0.0, 43, 210},
    {L"Holz", PeArt::Fest, 0.2, 6, 20},
    {L"KWK (Fossil, fest)", PeArt::Fest, 0.7, 127, 300},
    {L"KWK (Erneuerbar)", PeArt::Fest, 0.0, 0, 40},
    {L"Heizwerk (Fossil, fest)", PeArt::Fest, 1.3, 406, 400},
    {L"Heizwerk (Erneuerbar)", PeArt::Fest, 0.1, 0, 60},
    {L"Strommix", PeArt::Strommix, 0.0, 683, 560},
    {L"Verdrängungsstrommix", PeArt::Fest, 2.8, 0, 0},
    {L"Solarenergie", PeArt::Fest, 0.0, 0, 0},
    {L"Erdwärme", PeArt::Fest, 0.0, 0, 0},
    {L"Umgebungswärme", PeArt::Fest, 0.0, 0, 0},
    {L"Windenergie", PeArt::Fest, 0.0, 0, 0},
    {L"gerechnet wie KWK (Fossil)", PeArt::Fest, 0.7, 127, 300},
    {L"Bioöl  (gebäudenah)", PeArt::NachRegelwerk, 0.0, 43, 210},  // two blanks, as stored
    {L"Biogas  (gebäudenah)", PeArt::NachRegelwerk, 0.0, 43, 140},
    {L"Flüssiggas (biogen)", PeArt::Fest, 1.1, 272, 270},
    {L"KWK (Fossil, gasförmig oder flüssig)", PeArt::Fest, 0.7, 127, 300},
    {L"Heizwerk (Fossil, gasförmig oder flüssig)", PeArt::Fest, 1.3, 406, 400},
    {L"KWK (gebäudeintegriert oder gebäudenah)", PeArt::Fest, 0.7, 0, 0},
    {L"Strom gebäudenah erzeugt", PeArt::Fest, 0.0, 0, 0},
}};

// Bio-oil and biogas: 0.2 under 2009, 0.5 under 2014, 1.1 under GEG 2020.
constexpr std::array<double, 3> kFpBiogenNachRegelwerk = {0.2, 0.5, 1.1};

// Name and factor of index -1 and of any index outside the catalogue.
constexpr const wchar_t* kKeinBrennstoffName = L"-";
// Without a fuel the primary-energy factor is a neutral 1.0, while GetCO2Faktor answers 0 for the
// same index.
constexpr double kKeinBrennstoffFp = 1.0;

// Ties a carrier's flag bit to a fuel index. Several carriers may share one fuel: "KWK: Bioöl" and
// "KWK: Biogas" both use index 9 and differ in flag and class (2 and 3). The flag is therefore
// what identifies a carrier, and it must stay unique in the table and differ from
// kBrennstoffFlagBenutzer.
struct VordefinierterTraeger {
  const wchar_t* Name;
  int Flag;
  int Index;
  int Klasse;
};

// The 26 predefined carriers of a variant, in list order.
constexpr std::array<VordefinierterTraeger, 26> kVordefinierteTraeger = {{
    {L"-", 1024, -1, 0},
    {L"Heizöl", 1, 0, 0},
    {L"Erdgas", 2, 1, 0},
    {L"Flüssiggas", 4, 2, 0},
    {L"Flüssiggas, biogen", 0x4000000, 21, 0},
    {L"Steinkohle", 8, 3, 0},
    {L"Braunkohle", 16, 4, 0},
    {L"KWK: Fossiler Brennstoff (fest)", 32, 8, 0},
    {L"KWK: Fossiler Brennstoff (gasf./flüssig)", 0x400000, 22, 0},
    {L"gerechnet wie KWK (fossil)", 0x100000, 18, 0},
    {L"KWK: Biomasse (fest)", 0x80000, 9, 1},
    {L"KWK: Biogas", 64, 9, 3},
    {L"KWK: Bioöl", 16384, 9, 2},
    {L"HWK: Fossiler Brennstoff (fest)", 128, 10, 0},
    {L"HWK: Fossiler Brennstoff (gasf./flüssig)", 0x800000, 23, 0},
    {L"HWK: Biomasse (fest)", 256, 11, 1},
    {L"HWK: Bioöl", 0x10000, 11, 2},
    {L"HWK: Biogas", 32768, 11, 3},
    {L"Strom-Mix, netzbezogen", 512, 12, 0},
    {L"Strom gebäudenah erzeugt", 0x200000, 25, 6},
    {L"Biomasse (Stückholz)", 2048, 7, 1},
    {L"Biomasse (Pellets)", 4096, 7, 1},
    {L"Biomasse (Bioöl)", 0x20000, 6, 2},
    {L"Biomasse (Bioöl, gebäudenah)", 0x1000000, 19, 2},
    {L"Biomasse (Biogas)", 0x40000, 5, 3},
    {L"Biomasse (Biogas, gebäudenah)", 0x2000000, 20, 3},
}};

// The "-" entry has a bit of its own, so a mask can include it in a combo box or leave it out.
constexpr int kFlagKeinBrennstoff = 1024;
// Pellets keep the biomass factor of the older editions in every edition, where the
// fuel kind "Holz" would give 6 or 20.
constexpr int kFlagPellets = 4096;
constexpr double kCO2Pellets = 43;  // [g/kWh]

// The user carrier of a new variant: district heat with 70 % combined heat and power.
constexpr const wchar_t* kBenutzerName = L"Fernwärme 70% KWK";
constexpr double kBenutzerFp = 0.78;
constexpr double kBenutzerCO2 = 241;  // [g/kWh]
constexpr int kBenutzerKlasse = 8;

// Editions and the dates on which the electricity factor changes.
constexpr int kRegelwerk2009 = 0;
constexpr int kRegelwerk2014 = 1;
constexpr int kRegelwerkGeg = 2;
constexpr double kFpStromGeg = 1.8;
constexpr double kFpStrom2014Ab2016 = 1.8;
constexpr double kFpStrom2014 = 2.4;
constexpr double kFpStrom2009Speicherheizung = 2.0;
constexpr double kFpStrom2009 = 2.6;
constexpr double kFpStromSonst = 2.8;

// Has to come before each cast to size_t: index -1 would otherwise turn into a huge array index.
bool IstIndex(int index) { return index >= 0 && index < static_cast<int>(kBrennstoffArten.size()); }

// The edition decides first; date and storage heating matter in one edition each. Edition 2 gives
// 1.8 whatever the date, edition 1 changes from 2.4 to 1.8 at g_StromFpDatum2016, and edition 0
// gives 2.6, or 2.0 for storage heating up to g_StromFpDatum2010.
double FpStrommix(const COleDateTime& datum, int regelwerk, int bSpeicherheizung) {
  switch (regelwerk) {
    case kRegelwerkGeg:
      return kFpStromGeg;
    case kRegelwerk2014:
      // The limit itself belongs to the new factor: a date equal to g_StromFpDatum2016 already
      // gives 1.8.
      return datum >= g_StromFpDatum2016 ? kFpStrom2014Ab2016 : kFpStrom2014;
    case kRegelwerk2009:
      // Here the limit still belongs to the old rule: with storage heating a date equal to
      // g_StromFpDatum2010 gives 2.0, a later one 2.6.
      return (bSpeicherheizung != 0 && datum <= g_StromFpDatum2010)
                 ? kFpStrom2009Speicherheizung
                 : kFpStrom2009;
    default:
      return kFpStromSonst;
  }
}

}  // namespace

// The empty state is a carrier without a fuel: index -1 lies outside the catalogue, and flag 0
// shares no bit with any mask, so FillBrennstoffCombo would skip it.
void CBrennstoff::Init() {
  Name.Empty();
  Fp = 0.0;
  Index = -1;
  CO2 = 0.0;
  Klasse = 0;
  Flag = 0;
}

// The base constructor has already run Init; this fills the inherited fields as the user carrier
// and then builds the list. Its Index stays -1 because its factors are its own and not a catalogue
// row's.
CBrennstoffAuswahl::CBrennstoffAuswahl() {
  Name = kBenutzerName;
  Fp = kBenutzerFp;
  CO2 = kBenutzerCO2;
  Klasse = kBenutzerKlasse;
  Flag = kBrennstoffFlagBenutzer;
  Index = -1;
  InitBrennstoffListe();
}

CBrennstoffAuswahl::~CBrennstoffAuswahl() { ClearListe(); }

// Adds to whatever Liste holds. To rebuild the list, call ClearListe first, otherwise each carrier
// is present twice.
void CBrennstoffAuswahl::InitBrennstoffListe() {
  for (const VordefinierterTraeger& t : kVordefinierteTraeger) {
    CBrennstoff b;
    b.Name = t.Name;
    b.Flag = t.Flag;
    b.Index = t.Index;
    b.Klasse = t.Klasse;
    Liste.Add(b);
  }
  // Runs after the loop because it works on the records in Liste. Fp stays 0 in these records:
  // GetBrennstoffFp takes their factor from the catalogue by Index.
  SetCO2Faktoren(kRegelwerk2014);
}

void CBrennstoffAuswahl::SetCO2Faktoren(const int& regelwerk) {
  // Walks Liste and not the object itself, so a change of edition leaves the CO2 value of the user
  // carrier alone.
  for (CBrennstoff& b : Liste) SetCO2Faktor(b, regelwerk);
}

CBrennstoff* CBrennstoffAuswahl::FindBrennstoffByFlag(int flag) {
  // The user carrier is this object, not a list record. A pointer to a list record, by contrast,
  // holds only while Liste is neither cleared nor enlarged.
  if (flag == kBrennstoffFlagBenutzer) return this;
  for (CBrennstoff& b : Liste) {
    // Compares the whole value, unlike the bit test of FillBrennstoffCombo: a mask of several bits
    // such as 3 finds nothing here.
    if (b.Flag == flag) return &b;
  }
  return nullptr;
}

void CBrennstoffAuswahl::FillBrennstoffCombo(CComboBox* combo, int maske) const {
  if (combo == nullptr) return;
  combo->ResetContent();
  for (const CBrennstoff& b : Liste) {
    // One common bit is enough: mask 3 lets "Heizöl" (1) and "Erdgas" (2) through.
    if ((b.Flag & maske) == 0) continue;
    const int i = combo->AddString(b.Name);
    // The item data go to the index AddString returned, since a sorting combo box may put the text
    // somewhere other than the end. The flag lets a selection be traced back through
    // FindBrennstoffByFlag without relying on the displayed name.
    combo->SetItemData(i, static_cast<DWORD_PTR>(b.Flag));
  }
  if ((Flag & maske) != 0) {
    const int i = combo->AddString(Name);
    combo->SetItemData(i, static_cast<DWORD_PTR>(kBrennstoffFlagBenutzer));
  }
}

void Brennstoffkosten::Init() {
  Name.Empty();
  Einheit.Empty();
  Index = -1;
  Heizwert = 0.0;
  Preis = 0.0;
  PreisKWh = 0.0;
  PreisEinheit.Empty();
}

// Describes the heating value alone; the line counts as complete without a price and without a
// fuel index.
bool Brennstoffkosten::IsComplete() const { return !Name.IsEmpty() && Heizwert > 0.0 && !Einheit.IsEmpty(); }

CString Brennstoffkosten::FormatBrennstoff() const {
  CString text;
  // Both branches of each choice are CString, so the %s arguments have one type, and the
  // temporaries live until Format returns. With "Erdgas", 10 and "kWh/m³" the text is "Erdgas mit
  // 10.00 kWh/m³"; the decimal sign depends on the locale.
  text.Format(L"%s mit %.2f %s", Name.IsEmpty() ? CString(L"?") : Name, Heizwert,
              Einheit.IsEmpty() ? CString(L"?") : Einheit);
  return text;
}

CString GetBrennstoffName(int index) {
  return IstIndex(index) ? CString(kBrennstoffArten[static_cast<std::size_t>(index)].Name)
                         : CString(kKeinBrennstoffName);
}

// Reverse of GetBrennstoffName. The comparison is exact, so "Bioöl  (gebäudenah)" is found only
// with its two blanks, and the names in the list of predefined carriers need not match, for
// example "Flüssiggas, biogen".
int GetBrennstoffIndex(const CString& name) {
  if (name.IsEmpty() || name == kKeinBrennstoffName) return -1;
  for (int i = 0; i < static_cast<int>(kBrennstoffArten.size()); ++i) {
    if (name == kBrennstoffArten[static_cast<std::size_t>(i)].Name) return i;
  }
  return -1;
}

CString GetBrennstoffNamenListe() {
  CString liste;
  // Starting at -1 puts "-" first, so the place in the list, counted from 0, is the fuel index
  // plus 1: "Heizöl", index 0, stands at place 1.
  for (int i = -1; i < static_cast<int>(kBrennstoffArten.size()); ++i) {
    liste += L'|';
    liste += GetBrennstoffName(i);
  }
  return liste;
}

double GetPrimaerenergiefaktor(int index, const COleDateTime& ausstellungsdatum, const int& regelwerk,
                               int bSpeicherheizung) {
  // Handles "no fuel" before the table is touched; from here on the index is known to be 0 to 25.
  if (!IstIndex(index)) return kKeinBrennstoffFp;
  const BrennstoffArt& art = kBrennstoffArten[static_cast<std::size_t>(index)];
  switch (art.Art) {
    case PeArt::Fest:
      return art.Fp;
    case PeArt::NachRegelwerk:
      // Any edition value beyond the three counts as the newest, as the CO2 column does.
      return regelwerk == kRegelwerk2009   ? kFpBiogenNachRegelwerk[0]
             : regelwerk == kRegelwerk2014 ? kFpBiogenNachRegelwerk[1]
                                           : kFpBiogenNachRegelwerk[2];
    case PeArt::Strommix:
      return FpStrommix(ausstellungsdatum, regelwerk, bSpeicherheizung);
  }
  // Each listed PeArt has returned by now; this line gives the function a result for a value
  // outside the enumeration.
  return kKeinBrennstoffFp;
}

double GetCO2Faktor(int index, const int& regelwerk) {
  if (!IstIndex(index)) return 0.0;
  const BrennstoffArt& art = kBrennstoffArten[static_cast<std::size_t>(index)];
  // Edition 2 reads the GEG column and each other value the older one: "Erdgas" has 240 under
  // edition 2 and 247 under editions 0 and 1.
  return regelwerk == kRegelwerkGeg ? art.CO2Geg : art.CO2Alt;
}

double GetBrennstoffFp(const CBrennstoff& brennstoff, const COleDateTime& ausstellungsdatum, const int& regelwerk,
                       int bSpeicherheizung) {
  // The user carrier must branch off before the catalogue: with its index -1 the look-up would
  // answer 1.0 instead of its own factor, 0.78 at the start.
  if ((brennstoff.Flag & kBrennstoffFlagBenutzer) != 0) return brennstoff.Fp;
  return GetPrimaerenergiefaktor(brennstoff.Index, ausstellungsdatum, regelwerk, bSpeicherheizung);
}

void SetCO2Faktor(CBrennstoff& brennstoff, const int& regelwerk) {
  if (brennstoff.Flag == kFlagKeinBrennstoff) {
    brennstoff.CO2 = 0.0;
    return;
  }
  // Must precede the table search. The pellets row is in that table with index 7 ("Holz"), so the
  // loop would set 20 under edition 2 instead of 43.
  if (brennstoff.Flag == kFlagPellets) {
    brennstoff.CO2 = kCO2Pellets;
    return;
  }
  // The flag, not brennstoff.Index, chooses the fuel. The user carrier's flag is in no row, so the
  // loop ends without writing and an entered value survives.
  for (const VordefinierterTraeger& t : kVordefinierteTraeger) {
    if (t.Flag == brennstoff.Flag) {
      brennstoff.CO2 = GetCO2Faktor(t.Index, regelwerk);
      return;
    }
  }
}
