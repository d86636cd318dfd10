// Reading the manufacturers' product-data files.
#include "catalogues/produktdaten.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "calc/rechentyp.h"
#include "catalogues/produkt_duplikat.h"
#include "frame/uebersetzen.h"
#include "mfc/msgbox.h"
#include "trav/regutil.h"
#include "win/path.h"

namespace {

constexpr int kMaxKuerzelLaenge = 4;  // characters (UTF-16 units) of a short name
constexpr double kToleranz = 1e-10;

// Energy-carrier flag bits of EnergietraegerMaske.
constexpr int kMaskeHeizoel = 0x1;
constexpr int kMaskeErdgas = 0x2;
constexpr int kMaskeGasBit2 = 0x4;
constexpr int kMaskeFluessiggas = 0x4000004;
constexpr int kMaskeGasBit26 = 0x4000000;
constexpr int kMaskeHolz = 0x800;
constexpr int kMaskePellets = 0x1000;
constexpr int kMaskeStrom = 0x200200;

constexpr int kStrangMaskeErzeuger = 3;

constexpr int RT(enRechenTyp typ) { return RechenTypBit(typ); }

// "KESSEL" kind codes 1 to 9.
struct KesselArt {
  int BerechnungsTyp;
  int ErzeugerTyp;
};
constexpr KesselArt kKesselArten[] = {
    {2, RT(enRechenTyp::Konstanttemperaturkessel)},
    {2, RT(enRechenTyp::Niedertemperaturkessel)},
    {2, RT(enRechenTyp::Brennwertkessel)},
    {2, RT(enRechenTyp::NiedertemperaturKombikessel)},
    {2, RT(enRechenTyp::BrennwertKombikessel)},
    {0, RT(enRechenTyp::ElektroDurchlauferhitzer)},
    {0, RT(enRechenTyp::ElektroSpeicherwasserheizer)},
    {10, RT(enRechenTyp::GasSpeicherwasserheizer)},
    {3, RT(enRechenTyp::Biomasse)},
};
// "KESSEL" use codes 1 to 3: heating and hot water, heating alone, hot water alone.
constexpr int kKesselEinsatz[] = {111, 103, 107};
constexpr int kKesselEinsatzSonst = 99;
// "KESSEL" fuel codes 1 to 6.
constexpr int kKesselBrennstoffe[] = {kMaskeErdgas, kMaskeFluessiggas, kMaskeHeizoel,
                                      kMaskeStrom,  kMaskePellets,     kMaskeHolz};
constexpr int kAnzahlBrennstoffcodes = 4;

// "WPUMPE" kind codes 1 to 7; any other gives 0, 0, 0 and the heat pump is still added.
struct WpArt {
  int ErzeugerTyp;
  int BerechnungsTyp;
  int EinsatzMaske;
};
constexpr WpArt kWpArten[] = {
    {RT(enRechenTyp::WpSoleWasser), 4, 127},       {RT(enRechenTyp::WpWasserWasser), 5, 127},
    {RT(enRechenTyp::WpLuftWasser), 6, 127},       {RT(enRechenTyp::WpAbluftWasser), 7, 127},
    {RT(enRechenTyp::TwWpAbluftZuluft), 8, 123},   {RT(enRechenTyp::TwWpAbluftZuluftWrg), 8, 123},
    {RT(enRechenTyp::TwWpKellerluft), 0, 127},
};
// SystemtemperaturMaske from the return and flow temperatures of the heat pump.
constexpr int kSystemtemperatur35_28 = 8;
constexpr int kSystemtemperatur55_45 = 4;
constexpr int kSystemtemperaturAlle = 15;

// "SPEICHER" kind codes 1 to 7 give SpeicherArt 12 to 18.
constexpr int kSpeicherArtCodes = 7;

template <std::size_t N>
const auto* Eintrag(const auto (&tabelle)[N], int code) {
  return code >= 1 && code <= static_cast<int>(N) ? &tabelle[code - 1] : nullptr;
}

bool Gleich(double a, double b) { return std::fabs(a - b) <= kToleranz; }

// The manufacturer's three groups and whether this manufacturer's reading created them.
struct HerstellerGruppen {
  CKalmErzeugerGruppe* Erzeuger;
  CKalmSpeicherGruppe* Speicher;
  CKalmSolarGruppe* Solar;
};

// Every product begins with its name and kind code, the positions without a starting
// value: a product lacking one is passed over like one of an invalid kind.
bool LiesNameUndArt(CProAttBase& leser, const CString& wert, CString& name, int& art) {
  leser.getSubStringReset(wert);
  return leser.getSubString(name, false) && leser.getSubString(art, false);
}

std::unique_ptr<CKalmErzeuger> LiesKessel(const CString& wert) {
  CProAttBase leser;
  CString name;
  int art = 0, einsatz = 0;
  // The use code has no starting value either.
  if (!LiesNameUndArt(leser, wert, name, art) || !leser.getSubString(einsatz, false)) return nullptr;
  const KesselArt* kesselArt = Eintrag(kKesselArten, art);
  if (kesselArt == nullptr) return nullptr;

  auto e = std::make_unique<CKalmErzeuger>();
  e->BerechnungsTyp = kesselArt->BerechnungsTyp;
  e->ErzeugerTyp = kesselArt->ErzeugerTyp;
  const int* maske = Eintrag(kKesselEinsatz, einsatz);
  e->EinsatzMaske = maske != nullptr ? *maske : kKesselEinsatzSonst;

  double nennleistung = -1.0, nennleistungMin = -1.0, reserviert = -1.0, nennleistungTW = -1.0, kennwert04 = -1.0;
  double eta100 = -1.0, eta30 = -1.0, qB70 = -1.0, kennwert07 = -1.0, kennwert08 = -1.0, kleinspeicher = -1.0;
  int raumluftunabhaengig = 0, kennzahl05 = -1;
  leser.getSubString(nennleistung, false);
  leser.getSubString(nennleistungMin, false);
  leser.getSubString(reserviert, false);
  leser.getSubString(nennleistungTW, false);
  leser.getSubString(kennwert04, false);
  leser.getSubString(reserviert, false);
  leser.getSubString(eta100, false);
  leser.getSubString(eta30, false);
  leser.getSubString(qB70, false);
  leser.getSubString(kennwert07, false);
  leser.getSubString(kennwert08, false);
  leser.getSubString(kleinspeicher, false);
  leser.getSubString(raumluftunabhaengig, false);
  leser.getSubString(kennzahl05, false);
  int brennstoffe[kAnzahlBrennstoffcodes] = {};
  for (int& code : brennstoffe) leser.getSubString(code, false);
  // Positions 22 and 23 are reserved; nothing after the fuel codes is used.

  e->Nennleistung = nennleistung;
  e->NennleistungMin = nennleistungMin;
  e->NennleistungTW = nennleistungTW;
  e->Kennwert04 = kennwert04;
  e->Eta100 = eta100;
  e->Eta30 = eta30;
  e->qB70 = qB70;
  e->Kennwert07 = kennwert07;
  e->Kennwert08 = kennwert08;
  e->MitKleinspeicher = kleinspeicher > 2.0 + kToleranz ? 1 : 0;
  if (raumluftunabhaengig != 0) e->Eigenschaften |= CKalmErzeuger::kRaumluftunabhaengig;
  e->Kennzahl05 = kennzahl05;
  e->EnergietraegerMaske = 0;
  for (int code : brennstoffe) {
    if (code == 0) break;
    // Codes outside the table add nothing; the list goes on.
    if (const int* bits = Eintrag(kKesselBrennstoffe, code)) e->EnergietraegerMaske |= *bits;
  }
  e->StrangMaske = kStrangMaskeErzeuger;

  e->Name.Format(L"%s - %1gkW", name.GetString(), e->Nennleistung);
  const int m = e->EnergietraegerMaske;
  const wchar_t* wort = nullptr;
  if ((m & (kMaskeErdgas | kMaskeGasBit2 | kMaskeGasBit26)) != 0) {
    wort = L"Gas";
  } else if ((m & kMaskeHeizoel) != 0) {
    wort = L"Öl";
  } else if ((m & kMaskeHolz) != 0) {
    wort = L"Holz";
  } else if ((m & kMaskePellets) != 0) {
    wort = L"Pellets";
  }
  if (wort != nullptr) e->Name += CString(L" (") + wort + L")";
  e->GetProduktKey(name);
  return e;
}

std::unique_ptr<CKalmErzeuger> LiesWaermepumpe(const CString& wert) {
  CProAttBase leser;
  CString name;
  int art = 0;
  if (!LiesNameUndArt(leser, wert, name, art)) return nullptr;

  auto e = std::make_unique<CKalmErzeuger>();
  if (const WpArt* wpArt = Eintrag(kWpArten, art)) {
    e->ErzeugerTyp = wpArt->ErzeugerTyp;
    e->BerechnungsTyp = wpArt->BerechnungsTyp;
    e->EinsatzMaske = wpArt->EinsatzMaske;
  } else {
    e->ErzeugerTyp = 0;
    e->BerechnungsTyp = 0;
    e->EinsatzMaske = 0;
  }
  double werte[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  for (double& w : werte) leser.getSubString(w, false);
  double ruecklauf = 10.0, vorlauf = 100.0;
  leser.getSubString(ruecklauf, false);
  leser.getSubString(vorlauf, false);
  e->Nennleistung = werte[0];
  e->NennleistungTW = werte[1];
  e->Epsilon1 = werte[2];
  e->Epsilon2 = werte[3];
  e->Epsilon3 = werte[4];
  e->Epsilon4 = werte[5];
  e->MinRuecklauftemperatur = ruecklauf;
  e->MaxVorlauftemperatur = vorlauf;
  e->EnergietraegerMaske = kMaskeStrom;
  e->StrangMaske = kStrangMaskeErzeuger;
  if (Gleich(ruecklauf, 28.0) && Gleich(vorlauf, 35.0)) {
    e->SystemtemperaturMaske = kSystemtemperatur35_28;
  } else if (Gleich(ruecklauf, 45.0) && Gleich(vorlauf, 55.0)) {
    e->SystemtemperaturMaske = kSystemtemperatur55_45;
  } else {
    e->SystemtemperaturMaske = kSystemtemperaturAlle;
  }
  e->Name = name;
  e->GetProduktKey(name);
  return e;
}

std::unique_ptr<CKalmSpeicher> LiesSpeicher(const CString& wert) {
  CProAttBase leser;
  CString name;
  int art = 0;
  if (!LiesNameUndArt(leser, wert, name, art)) return nullptr;
  if (art < 1 || art > kSpeicherArtCodes) return nullptr;

  auto s = std::make_unique<CKalmSpeicher>();
  s->SpeicherArt = CKalmSpeicher::kIndirekt + art - 1;
  double volumen = -1.0, kennwert = -1.0, hilfsvolumen = -1.0;
  leser.getSubString(volumen, false);
  leser.getSubString(kennwert, false);
  leser.getSubString(hilfsvolumen, false);
  s->Volumen = volumen;
  s->SpeicherKennwert = kennwert;
  // The back-up part is a share of the volume: without a volume, or with a back-up part
  // larger than the whole, there is no share to give, and it stays not given.
  s->Hilfsanteil = hilfsvolumen > 0.0 && hilfsvolumen <= volumen ? hilfsvolumen / volumen : -1.0;
  s->Name = name;
  s->GetProduktKey(name);
  return s;
}

std::unique_ptr<CKalmSolaranlage> LiesSolar(const CString& wert) {
  CProAttBase leser;
  CString name;
  int kollektor = 0;
  if (!LiesNameUndArt(leser, wert, name, kollektor)) return nullptr;

  auto s = std::make_unique<CKalmSolaranlage>();
  s->KollektorTyp = kollektor == 2 ? 1 : 0;  // 1 flat-plate, 2 evacuated-tube
  double werte[6] = {-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
  for (double& w : werte) leser.getSubString(w, false);
  s->Absorberflaeche = werte[0];
  s->SolarWert2 = werte[1];
  s->SolarWert3 = werte[2];
  s->SolarWert4 = werte[3];
  s->SolarWert5 = werte[4];
  s->SolarWert6 = werte[5];
  s->Name = name;
  s->GetProduktKey(name);
  return s;
}

// Appends the product unless the group already holds it; the product added, else null.
template <class Gruppe, class Produkt>
Produkt* Fuege(Gruppe& gruppe, std::unique_ptr<Produkt> produkt) {
  if (produkt == nullptr || FindDuplikat(gruppe, *produkt) != nullptr) return nullptr;
  gruppe.Produkte.Add(produkt.get());
  return produkt.release();
}

CKalmErzeuger* LiesErzeuger(const CProNodeAttribut& a, CKalmErzeugerGruppe& gruppe) {
  if (a.GetName() == L"KESSEL") return Fuege(gruppe, LiesKessel(a.GetValue()));
  return Fuege(gruppe, LiesWaermepumpe(a.GetValue()));
}

// A generator with its built-in storage: each "SPEICHER" belongs to the generator just
// before it, and only one storage to one generator.
void LiesKombi(const CProNodeBase& knoten, const HerstellerGruppen& gruppen) {
  CKalmErzeuger* erzeuger = nullptr;
  for (int i = 0; i < knoten.GetAttributCount(); ++i) {
    const CProNodeAttribut& a = *knoten.GetAttribut(i);
    if (a.GetName() == L"KESSEL" || a.GetName() == L"WPUMPE") {
      erzeuger = LiesErzeuger(a, *gruppen.Erzeuger);
    } else if (a.GetName() == L"SPEICHER" && erzeuger != nullptr) {
      erzeuger->Speicher = LiesSpeicher(a.GetValue()).release();
      erzeuger = nullptr;
    }
  }
}

// The node's groupings first, then its own products. The recursion over "GRP" is bounded:
// the node reader refuses, whole, any file nested deeper than its 64 levels.
void LiesKnoten(const CProNodeBase& knoten, const HerstellerGruppen& gruppen) {
  for (int i = 0; i < knoten.GetChildCount(); ++i) {
    const CProNodeBase& kind = *knoten.GetChild(i);
    if (kind.GetName() == L"GRP") {
      LiesKnoten(kind, gruppen);
    } else if (kind.GetName() == L"ERZEUGER_SPEICHER_KOMBI") {
      LiesKombi(kind, gruppen);
    }
  }
  for (int i = 0; i < knoten.GetAttributCount(); ++i) {
    const CProNodeAttribut& a = *knoten.GetAttribut(i);
    if (a.GetName() == L"KESSEL" || a.GetName() == L"WPUMPE") {
      LiesErzeuger(a, *gruppen.Erzeuger);
    } else if (a.GetName() == L"SPEICHER") {
      Fuege(*gruppen.Speicher, LiesSpeicher(a.GetValue()));
    } else if (a.GetName() == L"SOLAR") {
      Fuege(*gruppen.Solar, LiesSolar(a.GetValue()));
    }
  }
}

CString LiesText(const CProNodeAttribut& a) {
  CProAttBase leser;
  leser.getSubStringReset(a.GetValue());
  CString text;
  leser.getSubString(text, true);
  return text;
}

}  // namespace

void ReadProductDataFile(const CProNodeBase& hersteller, CKalmErzeugerGruppen& erzeuger,
                         CKalmSpeicherGruppen& speicher, CKalmSolarGruppen& solar) {
  CString name, kuerzel;
  bool mitKuerzel = false;
  for (int i = 0; i < hersteller.GetAttributCount(); ++i) {
    const CProNodeAttribut& a = *hersteller.GetAttribut(i);
    if (a.GetName() == L"Name") {
      name = LiesText(a);
    } else if (a.GetName() == L"HERSTELLER-KUERZEL (4 Zeichen)") {
      kuerzel = LiesText(a);
      mitKuerzel = true;
      if (kuerzel.ToUtf16().size() > static_cast<std::size_t>(kMaxKuerzelLaenge)) {
        CString meldung;
        meldung.Format(KalmText("Das Hersteller-Kürzel \"%s\" ist zu lang.\nEs darf maximal 4 Zeichen haben"),
                       kuerzel.GetString());
        AfxMessageBox(meldung, MB_OK);
        return;
      }
    }
  }
  if (!mitKuerzel) return;
  const int gruppenId = PackHerstellerIdSchmal(kuerzel);
  if (gruppenId == 0) return;

  bool erzeugerNeu = false, speicherNeu = false, solarNeu = false;
  const HerstellerGruppen gruppen{FindOrCreateErzeugerGruppe(gruppenId, name, erzeuger, &erzeugerNeu),
                                  FindOrCreateSpeicherGruppe(gruppenId, name, speicher, &speicherNeu),
                                  FindOrCreateSolarGruppe(gruppenId, name, solar, &solarNeu)};
  LiesKnoten(hersteller, gruppen);
  RemoveLeereGruppe(gruppen.Erzeuger, erzeugerNeu, erzeuger);
  RemoveLeereGruppe(gruppen.Speicher, speicherNeu, speicher);
  RemoveLeereGruppe(gruppen.Solar, solarNeu, solar);
}

void ReadProductDataFiles(CKalmErzeugerGruppen& erzeuger, CKalmSpeicherGruppen& speicher, CKalmSolarGruppen& solar) {
  CStringList ordner;
  CRegUtil::getAllHerstellerDirsReversed(ordner, true);
  for (POSITION pos = ordner.GetHeadPosition(); pos != nullptr;) {
    const CString pfad = ordner.GetNext(pos) + L"ZFD\\KalmProduktdaten.prx";
    // Most manufacturers ship no such file; only a file that is there is read (and
    // reported when the node reader refuses it).
    std::error_code fehler;
    if (!std::filesystem::exists(kalm::win::PosixPath(std::wstring_view(pfad.GetString())), fehler)) continue;
    std::unique_ptr<CProNodeBase> wurzel(CProNodeBase::ReadFromFile(pfad, true));
    if (wurzel == nullptr) continue;
    for (int i = 0; i < wurzel->GetChildCount(); ++i) ReadProductDataFile(*wurzel->GetChild(i), erzeuger, speicher, solar);
  }
}
