// CKalmVariante: the heat that renewable sources deliver, its shares of the demand, whether
// the renewable requirement is met, and the GEG 2020 rules on where biomass may burn.
#include <algorithm>

#include "calc/rechentyp.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/regenerativ.h"

namespace {

// Gathers the heat parts of the heating, hot-water and ventilation lines, books them by renewable
// kind and turns the sums into shares of the demand and percentages of the requirement.
// BuildErzeugerWaerme drives this: it resets m_Regenerativ, fills it, calls CalcRegenerativAnteile
// and then CheckBiomasse. Heat sums and demand must be complete before the shares are calculated,
// because every share is divided by the final demand. CheckBiomasse reports biomass burnt in the
// wrong generator as errors, but does not alter the result returned.
constexpr int kAnlageStraenge = 2;
constexpr int kBedarfsausweis = 0;
constexpr int kSeiteAllgemein = 0;
// Slack in percentage points, so that a sum which rounding leaves just under 100 still counts as
// met.
constexpr double kGleich = 1e-10;

// Renewable classes of the carriers (CBrennstoff::Klasse).
constexpr int kKlasseKeine = 0;
constexpr int kKlasseFest = 1;
constexpr int kKlasseFluessig = 2;
constexpr int kKlasseGasfoermig = 3;
constexpr int kKlasseUmweltwaerme = 4;
constexpr int kKlasseGeothermie = 5;
constexpr int kKlasseStromGebaeudenah = 6;
constexpr int kKlasseFernwaermeVon = 7;
constexpr int kKlasseFernwaermeBis = 9;

// Generator kinds of the line calculation (sErzeugerWaerme::BerechnungsTyp).
constexpr int kArtTabelle = 0;
constexpr int kArtKessel = 2;
constexpr int kArtBiomasse = 3;
constexpr int kArtSolar = 11;
constexpr int kArtenGeothermie[] = {4, 5, 23};
constexpr int kArtenUmweltwaerme[] = {6, 7, 8, 9, 22};

// Tests for equality with one listed type, not for bits in a mask, so a value combining two types
// matches neither.
bool IsTyp(int typ, std::initializer_list<enRechenTyp> typen) {
  return std::any_of(typen.begin(), typen.end(), [typ](enRechenTyp t) { return typ == RechenTypBit(t); });
}

// Where GEG 2020 lets liquid and gaseous biomass burn: CHP and condensing boilers.
bool IsKwk(int typ) { return IsTyp(typ, {enRechenTyp::FernwaermeKwk, enRechenTyp::KwkImGebaeude}); }
bool IsBrennwert(int typ) { return IsTyp(typ, {enRechenTyp::Brennwertkessel, enRechenTyp::BrennwertkesselVerbessert}); }
bool IsKwkOderBrennwert(int typ) { return IsKwk(typ) || IsBrennwert(typ); }

template <std::size_t N>
bool IsArt(int art, const int (&arten)[N]) {
  return std::find(std::begin(arten), std::end(arten), art) != std::end(arten);
}

// Keeps the uses free of duplicates and in order of first appearance, which is the order the
// certificate text prints. The range test relies on Heizung and Lueftung being the lowest and
// highest uses; a value outside is dropped.
void AddVerwendung(sRegenerativNutzung& r, int nutzung) {
  if (nutzung < static_cast<int>(enRegenerativVerwendung::Heizung) ||
      nutzung > static_cast<int>(enRegenerativVerwendung::Lueftung)) {
    return;
  }
  for (INT_PTR i = 0; i < r.Verwendungen.GetSize(); ++i) {
    if (r.Verwendungen[i] == nutzung) return;
  }
  r.Verwendungen.Add(nutzung);
}

// The renewable kind a carrier's class gives a part of kind 0 or 2; false for none.
bool ArtNachKlasse(const sErzeugerWaerme& teil, bool geg, enRegenerativArt& art) {
  const int typ = teil.ErzeugerTyp;
  // The carrier must not be null; the caller checks that. The kind may be written even when the
  // result is false, so it is valid only after true. Under GEG a biomass class counts only if the
  // generator suits it too, otherwise the class alone decides.
  switch (teil.Energietraeger->Klasse) {
    case kKlasseFest:
      art = enRegenerativArt::BiomasseFest;
      return !geg || (teil.BerechnungsTyp == kArtKessel && typ == RechenTypBit(enRechenTyp::Biomasse));
    case kKlasseFluessig:
      art = enRegenerativArt::BiomasseFluessig;
      return !geg || IsKwkOderBrennwert(typ);
    case kKlasseGasfoermig:
      // The older rules know one gas kind. GEG needs two, because CalcRegenerativAnteile applies a
      // different fulfilment formula to CHP than to condensing boilers.
      if (!geg) {
        art = enRegenerativArt::BiomasseGasfoermig;
        return true;
      }
      if (IsKwk(typ)) {
        art = enRegenerativArt::BiomasseGasKwk;
        return true;
      }
      art = enRegenerativArt::BiomasseGasBrennwert;
      return IsBrennwert(typ);
    case kKlasseUmweltwaerme:
      art = enRegenerativArt::Umweltwaerme;
      return true;
    case kKlasseGeothermie:
      art = enRegenerativArt::Geothermie;
      return true;
    case kKlasseStromGebaeudenah:
      // Electricity made near the building: its fulfilment comes from the PV power, so its
      // heat counts towards no kind (it would count twice).
      return false;
    // Classes 7 to 9 are district heat; a class without a case of its own outside that range
    // counts towards no kind.
    default: {
      const int klasse = teil.Energietraeger->Klasse;
      art = enRegenerativArt::FernwaermeKwkAbwaerme;
      return klasse >= kKlasseFernwaermeVon && klasse <= kKlasseFernwaermeBis;
    }
  }
}

// A template because the three kinds of line are separate types that share only the ErzeugerWaerme
// list. A null line adds nothing.
template <class Strang>
void Sammle(CKalmVariante::ErzeugerWaermeListe& teile, const Strang* strang) {
  if (strang == nullptr) return;
  for (const sErzeugerWaerme& teil : strang->ErzeugerWaerme) teile.Add(teil);
}

}  // namespace

bool CKalmVariante::BuildErzeugerWaerme() {
  sRegenerativNutzung& r = m_Regenerativ;
  // The sums below are built with +=, so without the reset a second run would add to the first.
  r.Reset();
  // The reference building has no requirement to meet: its record stays as reset and the answer is
  // true.
  if (m_bIstReferenz) return true;

  ErzeugerWaermeListe alle;
  // The lines come either from the three lists or from the single diagram, never from both, so no
  // heat is counted twice.
  if (enAnlagenVerfahren == kAnlageStraenge) {
    for (INT_PTR i = 0; i < m_HzStraenge.GetSize(); ++i) Sammle(alle, m_HzStraenge[i]);
    for (INT_PTR i = 0; i < m_TwStraenge.GetSize(); ++i) {
      // The line is dereferenced for its collector area, so the null test inside Sammle would come
      // too late.
      if (m_TwStraenge[i] == nullptr) continue;
      Sammle(alle, m_TwStraenge[i]);
      r.Kollektorflaeche += m_TwStraenge[i]->GetKollektorflaeche();
    }
    for (INT_PTR i = 0; i < m_LuStraenge.GetSize(); ++i) Sammle(alle, m_LuStraenge[i]);
  } else {
    Sammle(alle, m_Diagramm.pHzStrang);
    if (m_Diagramm.pTwStrang != nullptr) {
      Sammle(alle, m_Diagramm.pTwStrang);
      r.Kollektorflaeche += m_Diagramm.pTwStrang->GetKollektorflaeche();
    }
    Sammle(alle, m_Diagramm.pLuStrang);
  }

  ErzeugerWaermeListe teile;
  const bool geg = IsEditionGEG();
  for (INT_PTR i = 0; i < alle.GetSize(); ++i) {
    const sErzeugerWaerme& teil = alle[i];
    // Written as a negation so that a NaN is dropped along with zero and negative heat.
    if (!(teil.Waerme > 0.0)) continue;
    teile.Add(teil);
    // Heat from non-renewable parts belongs to the demand too, so this comes before the tests that
    // skip a part. With 3000 kWh solar and 17000 kWh gas the demand is 20000 and the solar share
    // 15 %.
    r.Waermebedarf += teil.Waerme;
    enRegenerativArt art = enRegenerativArt::Solarthermie;
    bool zaehlt = false;
    const int kind = teil.BerechnungsTyp;
    // For these two generator kinds the carrier decides the renewable kind; for the kinds in the
    // next branch the generator itself does, whatever its carrier.
    if (kind == kArtTabelle || kind == kArtKessel) {
      if (teil.Energietraeger == nullptr || teil.Energietraeger->Klasse == kKlasseKeine) continue;
      AddVerwendung(r, teil.Nutzung);
      zaehlt = ArtNachKlasse(teil, geg, art);
    } else if (kind == kArtBiomasse || kind == kArtSolar || IsArt(kind, kArtenGeothermie) ||
               IsArt(kind, kArtenUmweltwaerme)) {
      art = kind == kArtBiomasse ? enRegenerativArt::BiomasseFest
            : kind == kArtSolar  ? enRegenerativArt::Solarthermie
            : IsArt(kind, kArtenGeothermie) ? enRegenerativArt::Geothermie
                                            : enRegenerativArt::Umweltwaerme;
      AddVerwendung(r, teil.Nutzung);
      zaehlt = true;
    }
    if (zaehlt) Waerme(r, art) += teil.Waerme;
  }

  // Cooling counts into the demand with the area it cools, as the calculation books it.
  r.Waermebedarf += GetKuehlflaeche() * GetKuehlZuschlagEndenergie();
  // Photovoltaic power enters only under GEG; otherwise both fields keep their reset values.
  if (geg && IsPVVorhanden()) {
    r.PvLeistung = GetPVLeistung();
    r.PvLeistungMin = GetPVMindestleistung();
  }

  const double A_N = GetAN(true);
  // Without a usable area or demand no share can be formed. The result is then false and the
  // biomass check is not run.
  if (!(A_N > 0.0) || !(r.Waermebedarf > 0.0)) return false;
  CalcRegenerativAnteile(r, A_N, IsEinZweifamilienhaus());
  // Fulfilments of different kinds add up: 60 % from one and 40 % from another meet the
  // requirement.
  const bool erfuellt = GetErfuellungSumme(r) >= 100.0 - kGleich;
  CheckBiomasse(teile);
  return erfuellt;
}

// Works only on the record passed in and clears both arrays first, so an early return leaves
// zeros, not old shares. Example: 8 m² of collectors on an A_N of 200 m² give an area share of 4
// %.
void CKalmVariante::CalcRegenerativAnteile(sRegenerativNutzung& r, double A_N, bool einZweifamilienhaus) const {
  for (double& a : r.Anteile) a = 0.0;
  for (double& e : r.Erfuellung) e = 0.0;
  const double Q = r.Waermebedarf;
  if (!(A_N > 0.0) || !(Q > 0.0)) return;

  r.Anteile[kAnteilSolarFlaeche] = r.Kollektorflaeche / A_N * 100.0;
  for (int k = 0; k < kRegenerativArten; ++k) {
    const auto art = static_cast<enRegenerativArt>(k);
    Anteil(r, art) = Waerme(r, art) / Q * 100.0;
  }

  using A = enRegenerativArt;
  // The fulfilments read the shares set above, so this order must stay. Solar heat is the one kind
  // judged with its collector area and the building type as well.
  Erfuellung(r, A::Solarthermie) =
      ErfuellungSolarthermie(Anteil(r, A::Solarthermie), r.Anteile[kAnteilSolarFlaeche], einZweifamilienhaus);
  for (A art : {A::Geothermie, A::Umweltwaerme, A::BiomasseFest, A::BiomasseFluessig, A::BiomasseGasBrennwert,
                A::FernwaermeKwkAbwaerme}) {
    Erfuellung(r, art) = ErfuellungHalbeDeckung(Anteil(r, art));
  }
  for (A art : {A::BiomasseGasfoermig, A::BiomasseGasKwk}) Erfuellung(r, art) = ErfuellungBiogasKwk(Anteil(r, art));
  Erfuellung(r, A::Photovoltaik) = ErfuellungPhotovoltaik(Anteil(r, A::Photovoltaik), r.PvLeistung, r.PvLeistungMin);
}

// Sets a found flag for each biomass class that occurs and clears its ok flag as soon as one part
// breaks the rule; later parts cannot restore it. The result says whether there is anything to
// judge.
bool CKalmVariante::PruefeBiomasse(const ErzeugerWaermeListe& teile, bool& fest, bool& fluessig, bool& gasfoermig,
                                   bool& festOk, bool& fluessigOk, bool& gasfoermigOk) const {
  // Set before the first return, because the caller passes uninitialised variables.
  fest = fluessig = gasfoermig = false;
  festOk = fluessigOk = gasfoermigOk = true;
  if (teile.GetSize() == 0) return false;
  for (INT_PTR i = 0; i < teile.GetSize(); ++i) {
    const sErzeugerWaerme& teil = teile[i];
    if (teil.Nutzung == 0 || !(teil.Waerme > 0.0) || teil.Energietraeger == nullptr) continue;
    const int typ = teil.ErzeugerTyp;
    switch (teil.Energietraeger->Klasse) {
      case kKlasseFest:
        fest = true;
        if (teil.BerechnungsTyp != kArtKessel && teil.BerechnungsTyp != kArtBiomasse &&
            typ != RechenTypBit(enRechenTyp::Biomasse)) {
          festOk = false;
        }
        break;
      case kKlasseFluessig:
        fluessig = true;
        if (!IsKwkOderBrennwert(typ)) fluessigOk = false;
        break;
      case kKlasseGasfoermig:
        gasfoermig = true;
        if (!IsKwkOderBrennwert(typ)) gasfoermigOk = false;
        break;
      default:
        break;
    }
  }
  return fest || fluessig || gasfoermig || m_bPv;
}

void CKalmVariante::CheckBiomasse(const ErzeugerWaermeListe& teile) {
  // The rules apply to demand certificates under GEG only.
  if (!IsEditionGEG() || enAusweisArt != kBedarfsausweis || teile.GetSize() == 0) return;
  bool fest, fluessig, gasfoermig, festOk, fluessigOk, gasfoermigOk;
  if (!PruefeBiomasse(teile, fest, fluessig, gasfoermig, festOk, fluessigOk, gasfoermigOk)) return;
  struct Regel {
    bool verstoss;
    const char* text;
  } const regeln[] = {
      {fest && !festOk, "GEG 2020, § 38 Absatz 2: Der Einsatz von fester Biomasse darf nur in Biomasseerzeugern erfolgen."},
      {fluessig && !fluessigOk,
       "GEG 2020, § 39 Absatz 2: Der Einsatz von flüssiger Biomasse darf nur in KWK-Anlagen oder Brennwertkesseln "
       "erfolgen."},
      {gasfoermig && !gasfoermigOk,
       "GEG 2020, § 40 Absatz 2: Der Einsatz von gasförmiger Biomasse darf nur in KWK-Anlagen oder Brennwertkesseln "
       "erfolgen."},
  };
  // One error for each broken rule, however many parts break it, and each one raises the error
  // count.
  for (const Regel& regel : regeln) {
    if (!regel.verstoss) continue;
    CAusgabePage::PrintError(this, kSeiteAllgemein, kKalmModulId, KalmText(regel.text));
    IncFehler();
  }
}
