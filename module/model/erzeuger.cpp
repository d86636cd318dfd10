// The generator product item: defaults, copy, key, kind tests and the catalogue look-up.
#include "model/erzeuger.h"

#include <cmath>

#include "catalogues/containers.h"
#include "model/speicher.h"

namespace {

using E = CKalmErzeuger;

// Builds a table row for an integer field: the flag is true, the pointer to a double member is
// null, and the default is carried as a double so that both kinds of row share one type.
constexpr ErzeugerProduktwert Zahl(int pos, const char* feld, int vorgabe, int E::*zahl, const char* zugriff,
                                   const char* bedeutung) {
  return {pos, feld, true, static_cast<double>(vorgabe), nullptr, zahl, zugriff, bedeutung};
}
// Counterpart for a double field: here the pointer to an int member is null. Code that walks the
// table must check Ganzzahl before it follows either pointer.
constexpr ErzeugerProduktwert Wert(int pos, const char* feld, double vorgabe, double E::*wert, const char* zugriff,
                                   const char* bedeutung) {
  return {pos, feld, false, vorgabe, wert, nullptr, zugriff, bedeutung};
}

// Marks a product value as missing, because 0 could be a real entry. GetLeistungsbereich tests for
// this value.
constexpr double kNichtAngegeben = -1.0;

// Combination boilers of the DIN tables (table method) by entry id.
constexpr int kKombikesselIds[] = {4, 5, 35, 36, 37};
// This and the next two are values of ErzeugerTyp and are compared as a whole, not tested as bits.
constexpr int kKombikesselNT = 0x10;
constexpr int kKombikesselBW = 0x20;
constexpr int kBiomasse = 0x400000;
// Editions 0 to 2, which are also the bit numbers in RegelwerkMaske.
constexpr int kAnzahlRegelwerke = 3;

}  // namespace

// The meanings follow what the catalogues fill in and the calculation reads; the sources
// of each row are in docs/product-values.md.
const std::array<ErzeugerProduktwert, kAnzahlErzeugerProduktwerte> kErzeugerProduktwerte = {{
    Wert(1, "Nennleistung", kNichtAngegeben, &E::Nennleistung, "", "nominal heat output [kW], upper end of the power range"),
    Wert(2, "NennleistungMin", kNichtAngegeben, &E::NennleistungMin, "", "smallest heat output [kW], lower end of the power range"),
    Wert(3, "NennleistungTW", kNichtAngegeben, &E::NennleistungTW, "", "nominal hot-water output [kW]"),
    Wert(4, "Kennwert04", kNichtAngegeben, &E::Kennwert04, "GetNennleistungTWMin", "smallest hot-water output [kW]"),
    Zahl(5, "Kennzahl05", 0, &E::Kennzahl05, "", "unused"),
    Zahl(6, "Kennzahl06", 0, &E::Kennzahl06, "GetUmwaelzpumpeImErzeuger", "circulation pump built into the generator (flag)"),
    Wert(7, "Kennwert07", kNichtAngegeben, &E::Kennwert07, "GetHilfsleistungWaermepumpe", "auxiliary power P(HE) of heat pumps and solar pumps [W]"),
    Wert(8, "Kennwert08", kNichtAngegeben, &E::Kennwert08, "GetHilfsleistungKessel", "auxiliary power P(HE) of boilers [W]"),
    Wert(9, "Eta100", kNichtAngegeben, &E::Eta100, "", "boiler efficiency at full load [%]"),
    Wert(10, "Eta30", kNichtAngegeben, &E::Eta30, "", "boiler efficiency at 30 % part load [%]"),
    Wert(11, "qB70", kNichtAngegeben, &E::qB70, "", "standby heat loss at 70 °C [%]"),
    Zahl(12, "MitKleinspeicher", 1, &E::MitKleinspeicher, "", "combination boiler with a small storage (1) or a heat exchanger (0)"),
    Zahl(13, "Kennzahl13", 0, &E::Kennzahl13, "GetMitDirekterWaermeabgabe", "biomass generator with direct heat output into the room (flag)"),
    Wert(14, "Kennwert14", kNichtAngegeben, &E::Kennwert14, "GetBiomasseJ", "biomass value j"),
    Wert(15, "Kennwert15", kNichtAngegeben, &E::Kennwert15, "GetBiomasseK", "biomass value k"),
    Wert(16, "Kennwert16", kNichtAngegeben, &E::Kennwert16, "GetBiomasseA", "biomass value a"),
    Wert(17, "Kennwert17", kNichtAngegeben, &E::Kennwert17, "GetBiomasseB", "biomass value b [kW]"),
    Wert(18, "Kennwert18", kNichtAngegeben, &E::Kennwert18, "GetBiomasseG", "biomass value g [kW]"),
    Wert(19, "Kennwert19", kNichtAngegeben, &E::Kennwert19, "GetBiomasseE", "biomass value e"),
    Zahl(20, "Kennzahl20", -1, &E::Kennzahl20, "GetMitVentilatorZuendhilfe", "biomass generator with fan or ignition aid (flag)"),
    Wert(21, "Kennwert21", kNichtAngegeben, &E::Kennwert21, "GetBiomasseZusatzleistung", "biomass: auxiliary power added to P(el,sb) [W]"),
    Wert(22, "Kennwert22", kNichtAngegeben, &E::Kennwert22, "GetBiomasseQHEgz", "biomass: auxiliary power in operation Q(HE,g,z) [kW]"),
    Wert(23, "Kennwert23", kNichtAngegeben, &E::Kennwert23, "GetBiomassePelSb", "biomass: standby auxiliary power P(el,sb) [W]"),
    Wert(24, "Epsilon1", kNichtAngegeben, &E::Epsilon1, "", "first coefficient of performance of a heat pump"),
    Wert(25, "Epsilon2", kNichtAngegeben, &E::Epsilon2, "", "second coefficient of performance (air/water heat pump)"),
    Wert(26, "Epsilon3", kNichtAngegeben, &E::Epsilon3, "", "third coefficient of performance (air/water heat pump)"),
    Wert(27, "Epsilon4", kNichtAngegeben, &E::Epsilon4, "GetFDeltaThetaHersteller", "manufacturer's spread correction F(Δθ) of a heat pump"),
    Wert(28, "EtaWRG", 0.0, &E::EtaWRG, "", "heat-recovery efficiency of an exhaust-air hot-water heat pump"),
    Wert(29, "EtaSpeicherWWE", kNichtAngegeben, &E::EtaSpeicherWWE, "", "efficiency of a gas-fired storage water heater [%]"),
}};

// Speicher has to be null before Reset runs, because Reset deletes what it points to.
CKalmErzeuger::CKalmErzeuger() : Speicher(nullptr) { Reset(); }

// Starts from the defaults because Assign does not set every field. A null source leaves a default
// item.
CKalmErzeuger::CKalmErzeuger(const CKalmErzeuger* quelle) : CKalmErzeuger() {
  if (quelle != nullptr) Assign(*quelle);
}

// When the group or the id is not in the catalogue, the item keeps its defaults, with Id -1.
CKalmErzeuger::CKalmErzeuger(int gruppenId, int id) : CKalmErzeuger() { SetFromKatalog(gruppenId, id); }

CKalmErzeuger::~CKalmErzeuger() { FreeSpeicher(); }

// The item owns its storage. Resetting the pointer to null makes repeated calls harmless, as when
// Reset has freed the storage and the destructor follows.
void CKalmErzeuger::FreeSpeicher() {
  delete Speicher;
  Speicher = nullptr;
}

// Brings a used item back to its starting state, including its curves and its storage. The product
// values get their defaults through kErzeugerProduktwerte, so a new row there is covered here and
// in Assign without further code.
void CKalmErzeuger::Reset() {
  Id = -1;
  BerechnungsTyp = 0;
  ErzeugerTyp = 0;
  EnergietraegerMaske = 0;
  EinsatzMaske = 0;
  Eigenschaften = 0;
  RegelwerkMaske = 0;
  SystemtemperaturMaske = 15;
  MaxVorlauftemperatur = 100.0;
  MinRuecklauftemperatur = 10.0;
  StrangMaske = 0;
  FreeSpeicher();
  eTWgAn.RemoveAll();
  eTWg = 0.0;
  qTWgHEAn.RemoveAll();
  qTWgHE = 0.0;
  egAn.RemoveAll();
  egAn2.RemoveAll();
  eg = 0.0;
  qgHEAn.RemoveAll();
  qgHE = 0.0;
  for (const ErzeugerProduktwert& w : kErzeugerProduktwerte) {
    // Ganzzahl tells which of the row's two member pointers is set; following the other one would
    // dereference null.
    if (w.Ganzzahl) {
      this->*w.Zahl = static_cast<int>(w.Vorgabe);
    } else {
      this->*w.Wert = w.Vorgabe;
    }
  }
  Rechenkennzahl = 0;
  Rechenwerte.fill(0.0);
}

// Takes over what the source's node carries, as reading that node would, without building
// it: fields the node leaves out keep their values (the curves too, unless the source uses
// the table values), the kept node data and the built-in storage are copies of the source's.
void CKalmErzeuger::Assign(const CKalmErzeuger& quelle) {
  // More than a shortcut: with itself as the source, the item would free its storage below before
  // copying it.
  if (&quelle == this) return;
  KopiereKopf(quelle);
  BerechnungsTyp = quelle.BerechnungsTyp;
  ErzeugerTyp = quelle.ErzeugerTyp;
  EnergietraegerMaske = quelle.EnergietraegerMaske;
  EinsatzMaske = quelle.EinsatzMaske;
  Eigenschaften = quelle.Eigenschaften;
  MaxVorlauftemperatur = quelle.MaxVorlauftemperatur;
  MinRuecklauftemperatur = quelle.MinRuecklauftemperatur;
  StrangMaske = quelle.StrangMaske;
  RegelwerkMaske = quelle.RegelwerkMaske;
  // Type 0 is the table method, which works with these curves and single values. For other types
  // the target's own stay as they were, so a reused item that should have none needs a Reset
  // first.
  if (quelle.BerechnungsTyp == 0) {
    eTWg = quelle.eTWg;
    eTWgAn.Copy(quelle.eTWgAn);
    qTWgHE = quelle.qTWgHE;
    qTWgHEAn.Copy(quelle.qTWgHEAn);
    eg = quelle.eg;
    egAn.Copy(quelle.egAn);
    egAn2.Copy(quelle.egAn2);
    qgHE = quelle.qgHE;
    qgHEAn.Copy(quelle.qgHEAn);
  }
  for (const ErzeugerProduktwert& w : kErzeugerProduktwerte) {
    if (w.Ganzzahl) {
      this->*w.Zahl = quelle.*w.Zahl;
    } else {
      this->*w.Wert = quelle.*w.Wert;
    }
  }
  KopiereUnbekannte(quelle);
  // The old storage goes even when the source has none, so that the target then has none either.
  // The new one is a separate object, because each item deletes its own in the destructor.
  FreeSpeicher();
  if (quelle.Speicher != nullptr) {
    // The storage as its node gives it: a fresh one reads it.
    auto* speicher = new CKalmSpeicher;
    speicher->ReadNode(quelle.Speicher->WriteNode());
    Speicher = speicher;
  }
}

// Joins name, types, outputs and flags with backslashes, stores the result in ProduktKey and
// returns 1. Outputs are written with two significant digits: 24 appears as "24", 120 as
// "1.2E+02".
int CKalmErzeuger::GetProduktKey(const CString& name) {
  CString key;
  key.Format(L"%s\\%d\\%d\\%.2g\\%.2g\\%d\\%d", name, BerechnungsTyp, ErzeugerTyp, Nennleistung, NennleistungTW,
             EnergietraegerMaske, MitKleinspeicher);
  if (ErzeugerTyp == kKombikesselNT || ErzeugerTyp == kKombikesselBW) key.AppendFormat(L"\\%d", MitKleinspeicher);
  // For biomass generators the flag for direct heat output into the room becomes part of the key,
  // so two that differ only in it get different keys.
  if (ErzeugerTyp == kBiomasse) key.AppendFormat(L"\\%d", Kennzahl13);
  // Comes last so that it covers the whole key; names that differ only in upper and lower case
  // give the same one.
  key.MakeUpper();
  ProduktKey = key;
  return 1;
}

bool CKalmErzeuger::IsVerwendbar(const int& regelwerk) const {
  if (!IsRegelwerkBeschraenkt()) return true;
  // An edition outside 0 to 2 has no bit in the mask and counts as permitted. The test also keeps
  // a negative shift count from the next line.
  if (regelwerk < 0 || regelwerk >= kAnzahlRegelwerke) return true;
  // Bit n stands for edition n: mask 4 permits edition 2 and excludes 0 and 1, mask 3 the reverse.
  return (RegelwerkMaske & (1 << regelwerk)) != 0;
}

// What identifies a combination boiler depends on the calculation type: with type 0 it is the
// entry id, with type 2 the generator type. Items of other types are not combination boilers.
bool CKalmErzeuger::IsKombikessel() const {
  if (BerechnungsTyp == 0) {
    for (int id : kKombikesselIds) {
      if (Id == id) return true;
    }
    return false;
  }
  return BerechnungsTyp == 2 && (ErzeugerTyp == kKombikesselNT || ErzeugerTyp == kKombikesselBW);
}

// The property is examined for types 2 and 10 alone. An item of another type yields true even when
// the bit is missing from Eigenschaften.
bool CKalmErzeuger::IsRaumluftunabhaengig() const {
  const bool kessel = BerechnungsTyp == 2 || BerechnungsTyp == 10;
  return !(kessel && (Eigenschaften & kRaumluftunabhaengig) == 0);
}

// Looks for the group first, then for the product within it. If either is missing, the item stays
// as it was, and the caller gets no signal.
void CKalmErzeuger::SetFromKatalog(int gruppenId, int id) {
  for (const CKalmErzeugerGruppe* g : g_ErzeugerGruppen) {
    if (g->GruppenId != gruppenId) continue;
    for (const CKalmErzeuger* e : g->Produkte) {
      if (e->Id == id) {
        // Copies the entry, storage included, so later changes to this item do not reach the
        // catalogue.
        Assign(*e);
        return;
      }
    }
    // The first group with this id settles the search; groups after it are not tried even if the
    // product was not found.
    return;
  }
}

void CKalmErzeuger::GetLeistungsbereich(double& kleinste, double& nenn) const {
  // Not given: within 1e-10 of -1.
  auto angegeben = [](double w) { return std::fabs(w + 1.0) > 1e-10; };
  // Without a nominal output there is no range at all: both results are -1, even if a smallest
  // output is given.
  if (!angegeben(Nennleistung)) {
    kleinste = nenn = -1.0;
    return;
  }
  nenn = Nennleistung;
  // Without a smallest output the range shrinks to one point: nominal 20 gives 20 to 20, and with
  // a smallest output of 5 it is 5 to 20.
  kleinste = angegeben(NennleistungMin) ? NennleistungMin : Nennleistung;
}
