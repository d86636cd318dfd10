// The VDI 3805 import: generators from catalogues "VDI_3:WZ_VDI", storages from "VDI_20",
// one group per manufacturer.
#include "catalogues/vdi_import.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "catalogues/produkt_duplikat.h"
#include "catalogues/vdi_katalog.h"
#include "frame/uebersetzen.h"
#include "mfc/msgbox.h"

using kalm::catalogues::vdi::AppendKopie;
using kalm::catalogues::vdi::Feld;
using kalm::catalogues::vdi::FuerJedenKatalog;
using kalm::catalogues::vdi::HerstellerGruppe;
using kalm::catalogues::vdi::IndexNummer;
using kalm::catalogues::vdi::LeseWert;
using kalm::catalogues::vdi::LeseZahl;
using kalm::catalogues::vdi::Saetze;
using kalm::catalogues::vdi::Zahl;

namespace {

constexpr double kToleranz = 1e-10;
constexpr double kNichtAngegeben = -1.0;
// The sheet of the generator catalogues in TGA texts.
constexpr int kTgaBlatt = 3;

// TGA positions of a generator product.
constexpr int kTgaProduktgruppe = 0;
constexpr int kTgaProduktlinie = 1;
constexpr int kTga700 = 15;
constexpr int kTga710_01 = 17;
constexpr int kTga710_11 = 18;
constexpr int kTga710_07 = 20;
constexpr int kTga710_08 = 21;

// Carrier bits of EnergietraegerMaske.
constexpr int kOel = 0x1;
constexpr int kErdgas = 0x2;
constexpr int kFluessiggas = 0x4000004;
constexpr int kStrom = 0x200200;
constexpr int kGasBit = 0x4000000;     // bit 26
constexpr int kGasArten = 0x4000006;  // any gas

// Fuel codes of the "710_11" records and the carriers they stand for.
struct Brennstoffcode {
  int Von;
  int Bis;
  int Bits;
  bool Ueberspringen;  // the module cannot calculate the product
};
constexpr Brennstoffcode kBrennstoffcodes[] = {
    {1, 3, kErdgas, false}, {4, 5, kFluessiggas, false}, {6, 9, kOel, false},
    {12, 12, 0, true},      {13, 13, kStrom, false},     {15, 15, 0, true},
};

// Generator types of the "700" record; a type not listed is skipped. Type 8 depends on
// whether the first fuel code is 13 (electricity).
struct Erzeugerart {
  int Typ;
  const wchar_t* Text;
  int BerechnungsTyp;
  int ErzeugerTyp;
  int BerechnungsTypStrom;
  int ErzeugerTypStrom;
};
constexpr Erzeugerart kErzeugerarten[] = {
    {1, L"Standard-Kessel ", 2, 0x1, 2, 0x1},
    {2, L"Niedertemperatur-Kessel ", 2, 0x8, 2, 0x8},
    {3, L"Brennwert-Kessel ", 2, 0x4, 2, 0x4},
    {5, L"Niedertemperatur-Kombi-Kessel ", 2, 0x10, 2, 0x10},
    {6, L"Brennwert-Kombi-Kessel ", 2, 0x20, 2, 0x20},
    {7, L"Durchlauferhitzer ", 0, 0x800000, 0, 0x800000},
    {8, L"Trinkwasserspeicher ", 10, 0x10000, 0, 0x20000},
};

// Product groups (index of the "100" record) and the base of EinsatzMaske.
struct Produktgruppe {
  int Von;
  int Bis;
  int Einsatz;
};
constexpr Produktgruppe kProduktgruppen[] = {{1, 2, 4}, {3, 4, 12}, {5, 8, 8}};
// Roles every imported generator has besides its base.
constexpr int kEinsatzImmer = 99;
constexpr int kStrangMaske = 3;
// The "710_08" value above which the generator has a small storage.
constexpr double kKleinspeicherGrenze = 2.0;

const Brennstoffcode* FindeCode(int code) {
  for (const Brennstoffcode& c : kBrennstoffcodes) {
    if (code >= c.Von && code <= c.Bis) return &c;
  }
  return nullptr;
}

// The label of the carriers, in the order of its tests.
const wchar_t* Brennstofflabel(int maske) {
  if ((maske & kOel) && (maske & kGasArten)) return L"(Öl/Gas) ";
  if (maske & kGasBit) return L"(Gas) ";
  if (maske & kErdgas) return L"(Erdgas) ";
  if (maske & kOel) return L"(Öl) ";
  return L"";
}

// Fills gen from the current records; false when the product is skipped.
bool FuelleErzeuger(const VdiImportDaten& d, CKalmErzeuger& gen) {
  const Produktgruppe* gruppe = nullptr;
  for (const Produktgruppe& g : kProduktgruppen) {
    if (d.Produktgruppe >= g.Von && d.Produktgruppe <= g.Bis) gruppe = &g;
  }
  if (!gruppe) return false;

  CString name;
  if (d.NennleistungMin > 0.0 && d.NennleistungMin != d.Nennleistung) {
    name.Format(L"%s - %1g-%1g kW ", d.ProduktName, d.NennleistungMin, d.Nennleistung);
  } else {
    name.Format(L"%s - %1g kW ", d.ProduktName, d.Nennleistung);
  }
  if (d.NennleistungTW > 0.0 && d.NennleistungTW != d.Nennleistung) {
    // No-break spaces keep number and unit together.
    name.AppendFormat(L"(TW:\u00A0%1g\u00A0kW) ", d.NennleistungTW);
  }
  const Erzeugerart* art = nullptr;
  for (const Erzeugerart& a : kErzeugerarten) {
    if (a.Typ == d.ErzeugerArt) art = &a;
  }
  if (!art) return false;
  const bool strom = d.Brennstoffcodes.GetSize() > 0 && d.Brennstoffcodes[0] == 13;
  name += art->Text;
  gen.BerechnungsTyp = strom ? art->BerechnungsTypStrom : art->BerechnungsTyp;
  gen.ErzeugerTyp = strom ? art->ErzeugerTypStrom : art->ErzeugerTyp;

  gen.Nennleistung = d.Nennleistung;
  gen.NennleistungMin = d.NennleistungMin;
  gen.NennleistungTW = d.NennleistungTW;
  gen.qB70 = d.qB70;
  gen.Eta100 = d.Eta100;
  gen.Eta30 = d.Eta30;
  gen.Kennwert07 = d.Kennwert07;
  gen.Kennwert08 = d.Kennwert08;
  gen.Kennzahl05 = d.Kennzahl05;
  gen.Kennzahl06 = d.Kennzahl06;
  if (d.Betriebsart == 1 || d.Betriebsart == 3) gen.Eigenschaften |= CKalmErzeuger::kRaumluftunabhaengig;
  gen.MitKleinspeicher = d.Kleinspeicherwert > kKleinspeicherGrenze + kToleranz ? 1 : 0;
  for (INT_PTR i = 0; i < d.Brennstoffcodes.GetSize(); ++i) {
    const Brennstoffcode* code = FindeCode(d.Brennstoffcodes[i]);
    if (!code) continue;
    if (code->Ueberspringen) return false;
    gen.EnergietraegerMaske |= code->Bits;
  }
  name += Brennstofflabel(gen.EnergietraegerMaske);
  gen.Name = name;
  gen.EinsatzMaske = gruppe->Einsatz | kEinsatzImmer;
  gen.StrangMaske = kStrangMaske;
  gen.GetProduktKey(d.ProduktName);
  return true;
}

void MeldeVeraltet() {
  if (g_bVdiVeraltetGemeldet) return;
  g_bVdiVeraltetGemeldet = true;
  CString text;
  text.Format(KalmText("Fehler beim Einlesen der VDI-Daten.\n\"%s\" scheint veraltet zu sein."), L"QuomatDll.dll");
  AfxMessageBox(text, MB_OK);
}

// Steps 6 to 8 for the current records: the fuel codes of the products that have an order
// number, then the generator.
void ImportiereProdukt(VdiImportDaten& d, CMatTable* t110, CMatTable* t71001, int v, CKalmErzeugerGruppe& gruppe) {
  Cvdi3805Man* tga = Cvdi3805Man::getInstance();
  d.Brennstoffcodes.RemoveAll();
  for (CMatTable* t71011 : Saetze(t71001, L"710_11")) {
    CString text;
    tga->setTGAIndex(text, kTgaProduktgruppe, d.Produktgruppe, kTgaBlatt);
    tga->setTGAIndex(text, kTgaProduktlinie, d.Produktlinie, kTgaBlatt);
    tga->setTGAIndex(text, kTga700, d.Index700, kTgaBlatt);
    tga->setTGAIndex(text, kTga710_01, d.Index710_01, kTgaBlatt);
    tga->setTGAIndex(text, kTga710_11, IndexNummer(t71011), kTgaBlatt);
    if (d.Index710_07 >= 0) tga->setTGAIndex(text, kTga710_07, d.Index710_07, kTgaBlatt);
    if (d.Index710_08 >= 0) tga->setTGAIndex(text, kTga710_08, d.Index710_08, kTgaBlatt);
    if (text.Find(L'?') < 0) MeldeVeraltet();
    CString bestellnummer;
    if (tga->getBestellNummer(bestellnummer, text, t110, kTgaBlatt)) d.Brennstoffcodes.Add(Zahl(t71011, 4 - v));
  }
  if (d.Brennstoffcodes.GetSize() == 0) return;

  CKalmErzeuger gen;
  if (!FuelleErzeuger(d, gen)) return;
  if (CKalmErzeuger* vorhanden = FindDuplikat(gruppe, gen)) {
    // The key holds the mask, so this changes nothing; kept as the import defines it.
    vorhanden->EnergietraegerMaske |= gen.EnergietraegerMaske;
    return;
  }
  AppendKopie(gruppe, gen);
}

void ImportiereErzeugerKatalog(VdiImportDaten& d, CKalmErzeugerGruppen& gruppen) {
  CMatManager* mat = CMatManager::getInstance();
  CMatTable* haupt = nullptr;
  int v = 1;
  if (mat->FindTable(&haupt, nullptr, L"VDI-Waermeerzeuger") != 0) {
    v = 2;
    if (mat->FindTable(&haupt, nullptr, L"VDI-Waermeerzeuger-2") != 0) return;
  }
  HerstellerGruppe<CKalmErzeugerGruppe> gruppe(gruppen, d.GruppenId, d.HerstellerName);
  for (CMatTable* t100 : Saetze(haupt, L"100")) {
    d.Produktgruppe = IndexNummer(t100);
    for (CMatTable* t110 : Saetze(t100, L"110")) {
      d.Produktlinie = IndexNummer(t110);
      d.Reset700();
      for (CMatTable* t700 : Saetze(t110, L"700")) {
        d.Index700 = IndexNummer(t700);
        // Like the numbers, an empty name keeps the one of the record before.
        if (const CString name = Feld(t700, 5 - v); !name.IsEmpty()) d.ProduktName = name;
        LeseWert(t700, 6 - v, d.Nennleistung);
        LeseZahl(t700, 14 - v, d.ErzeugerArt);
        LeseWert(t700, 18 - v, d.qB70);
        LeseZahl(t700, 19 - v, d.Betriebsart);
        const std::vector<CMatTable*> s07 = Saetze(t700, L"710_07");
        const std::vector<CMatTable*> s08 = Saetze(t700, L"710_08");
        d.Reset710_01();
        for (CMatTable* t71001 : Saetze(t700, L"710_01")) {
          d.Index710_01 = IndexNummer(t71001);
          LeseWert(t71001, 4 - v, d.NennleistungMin);
          LeseWert(t71001, 7 - v, d.Eta100);
          LeseWert(t71001, 8 - v, d.Eta30);
          LeseWert(t71001, 9 - v, d.Kennwert08);
          d.Kennzahl05 = Zahl(t71001, 10 - v);
          // Without a record the loop runs once with the values "not given".
          d.NennleistungTW = kNichtAngegeben;
          d.Kennwert07 = kNichtAngegeben;
          d.Kennzahl06 = 0;
          for (std::size_t i07 = 0; i07 < std::max<std::size_t>(s07.size(), 1); ++i07) {
            d.Index710_07 = -1;
            if (i07 < s07.size()) {
              d.Index710_07 = IndexNummer(s07[i07]);
              LeseWert(s07[i07], 3 - v, d.NennleistungTW);
              LeseWert(s07[i07], 5 - v, d.Kennwert07);
              d.Kennzahl06 = Zahl(s07[i07], 6 - v);
            }
            d.Kleinspeicherwert = kNichtAngegeben;
            for (std::size_t i08 = 0; i08 < std::max<std::size_t>(s08.size(), 1); ++i08) {
              d.Index710_08 = -1;
              if (i08 < s08.size()) {
                d.Index710_08 = IndexNummer(s08[i08]);
                LeseWert(s08[i08], 8 - v, d.Kleinspeicherwert);
              }
              ImportiereProdukt(d, t110, t71001, v, *gruppe);
            }
          }
        }
      }
    }
  }
  gruppe.Abschliessen();
}

// Storage kinds.
constexpr int kArtOhne = 0;
// Volume up to which an electric storage counts as small [l].
constexpr double kKleinspeicherVolumen = 30.0;

// A double field, 0.0 when empty.
double Wert(CMatTable* table, int feld) {
  double wert = 0.0;
  LeseWert(table, feld, wert);
  return wert;
}

// SpeicherArt from the TGA number (a, b) and the volume; none when the product is skipped.
std::optional<int> SpeicherArt(int a, int b, double volumen) {
  const int elektro = volumen <= kKleinspeicherVolumen ? CKalmSpeicher::kElektroKlein : CKalmSpeicher::kElektroTag;
  switch (a) {
    case 1:
      if (b == 1) return CKalmSpeicher::kIndirekt;
      if (b == 2) return CKalmSpeicher::kGasbeheizt;
      if (b == 3) return elektro;
      return kArtOhne;
    case 2:
      if (b == 1) return CKalmSpeicher::kPuffer;
      return std::nullopt;
    case 3:
      return CKalmSpeicher::kIndirekt;
    case 4:
      return elektro;
    default:
      return std::nullopt;
  }
}

// The storage of the TGA number (a, b, c); false when it adds nothing.
bool FuelleSpeicher(CMatTable* haupt, int a, int b, int c, CKalmSpeicher& sp) {
  CMatManager* mat = CMatManager::getInstance();
  CString pfad;
  pfad.Format(L"100-%i.110-%i.700-%i", a, b, c);
  CMatTable* produkt = nullptr;
  if (mat->FindTable(&produkt, haupt, pfad) != 0) return false;
  sp.Name = Feld(produkt, 2);
  sp.Volumen = 0.0;
  sp.SpeicherKennwert = 0.0;
  // The share of the volume heated by the back-up heating, when a record gives one; NaN
  // when it cannot be calculated (a volume of 0).
  std::optional<double> anteil;
  for (CMatTable* t = mat->GetHeadTab(produkt); t; t = mat->GetNextTab(t)) {
    const CString key = mat->HdlToKey(t);
    if (key.Left(6) == L"710_01") {
      sp.Volumen += Wert(t, 1) + Wert(t, 2);
      sp.SpeicherKennwert += Wert(t, 13);
    } else if (key.Left(6) == L"710_03") {
      LeseWert(t, 1, sp.Volumen);
      if (Wert(t, 9) > 0.0) anteil = sp.Volumen != 0.0 ? Wert(t, 4) / sp.Volumen : std::nan("");
      sp.SpeicherKennwert += Wert(t, 16);
    } else if (key.Left(6) == L"710_10") {
      LeseWert(t, 1, sp.Volumen);
    }
  }

  const std::optional<int> art = SpeicherArt(a, b, sp.Volumen);
  if (!art) return false;
  sp.SpeicherArt = *art;
  if (anteil) {
    // A share the module cannot use is skipped, as a product it cannot calculate.
    if (!std::isfinite(*anteil) || *anteil < 0.0 || *anteil > 1.0) return false;
    if (a % 2 == 0) return false;
    sp.Hilfsanteil = *anteil;
    sp.SpeicherArt = CKalmSpeicher::kBivalentSolar;
  }
  if (sp.SpeicherKennwert == 0.0) sp.SpeicherKennwert = kNichtAngegeben;
  if (sp.Volumen == 0.0) sp.Volumen = kNichtAngegeben;
  sp.GetProduktKey(CString());
  return true;
}

void ImportiereSpeicherKatalog(VdiImportDaten& d, CKalmSpeicherGruppen& gruppen) {
  CMatManager* mat = CMatManager::getInstance();
  CMatTable* haupt = nullptr;
  if (mat->FindTable(&haupt, nullptr, L"VDI-Speicher und Durchlauferhitzer") != 0) return;
  HerstellerGruppe<CKalmSpeicherGruppe> gruppe(gruppen, d.GruppenId, d.HerstellerName);
  CMatTable* nummern = nullptr;
  if (mat->FindTable(&nummern, haupt, L"TGA-Nummer") == 0) {
    Cvdi3805Man* tga = Cvdi3805Man::getInstance();
    for (CMatItem* item = mat->GetFirstItem(nummern); item; item = mat->GetNextItem(nummern, item)) {
      MATHDL hdl = 0;
      mat->GetHdlValue(&hdl, nummern, item, 0, 0);
      int stellen[Cvdi3805Man::kTgaStellen];
      tga->ExpandTGA(stellen, mat->HdlToKey(hdl));
      const int a = stellen[0];
      const int b = stellen[1];
      const int c = stellen[15];
      if (a <= 0 || b <= 0 || c <= 0 || a >= 5 || b >= 4) continue;
      CKalmSpeicher sp;
      if (!FuelleSpeicher(haupt, a, b, c, sp)) continue;
      // The name is not part of the key: storages of other names but equal data are one.
      if (!FindDuplikat(*gruppe, sp)) AppendKopie(*gruppe, sp);
    }
  }
  gruppe.Abschliessen();
}

}  // namespace

void VdiImportDaten::Reset700() {
  ProduktName.Empty();
  Nennleistung = kNichtAngegeben;
  qB70 = kNichtAngegeben;
  ErzeugerArt = -1;
  Betriebsart = -1;
}

void VdiImportDaten::Reset710_01() {
  NennleistungMin = kNichtAngegeben;
  Eta100 = kNichtAngegeben;
  Eta30 = kNichtAngegeben;
  Kennwert08 = kNichtAngegeben;
}

void ReadVdiGeneratorCatalogues(VdiImportDaten& daten, CKalmErzeugerGruppen& gruppen) {
  FuerJedenKatalog(L"VDI_3:WZ_VDI", [&](const CString& hersteller, int gruppenId) {
    daten.HerstellerName = hersteller;
    daten.GruppenId = gruppenId;
    ImportiereErzeugerKatalog(daten, gruppen);
  });
}

void ReadVdiStorageCatalogues(VdiImportDaten& daten, CKalmSpeicherGruppen& gruppen) {
  FuerJedenKatalog(L"VDI_20", [&](const CString& hersteller, int gruppenId) {
    daten.HerstellerName = hersteller;
    daten.GruppenId = gruppenId;
    ImportiereSpeicherKatalog(daten, gruppen);
  });
}
