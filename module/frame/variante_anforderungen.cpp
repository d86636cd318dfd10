// CKalmVariante: the maxima, allowances, credits and surcharges of the ordinance editions
// for a demand certificate, and the electrical demand that the PV credit offsets.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "calc/geometrie.h"
#include "calc/rechentyp.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/globals.h"
#include "frame/projekt_item.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/anforderungswerte.h"

namespace {

// Supplies the limits, allowances, credits and surcharges that apply to a variant, chosen mainly
// by ordinance edition (enRegelwerk) and building state (enGebaeudeZustand). The reference variant
// m_pReferenz provides the comparison values for the transmission loss and the PV credit; its
// m_dQP is read as stored and not calculated here. The PV credit combines the minimum power, the
// battery test and the electrical demand summed over the installation's lines. The cooling
// surcharges pass through one lookup that decides whether cooling counts at all.
constexpr double kGleich = 1e-10;
constexpr int kKalm2009 = 0;
constexpr int kKalm2014 = 1;
constexpr int kGeg2020 = 2;
constexpr int kNeubau = 0;
constexpr int kTWEElektrisch = 1;
constexpr int kAnlageStraenge = 2;
constexpr int kAnlageDiagramm = 3;
// [m³] up to which a new building under the older editions gets the notice for small buildings.
constexpr double kKleinesVolumen = 100.0;

// Used as a format string after KalmText: the text that comes back must keep its single %s for the
// variant's name and write literal percent signs as %%.
const char* const kHinweisBestandGeg =
    "--Bestehende Gebäude und Anlagen-- (%s) \nEin Nachweis ist nur erforderlich , wenn mehr als 10%% der "
    "gesamten Fläche \nder jeweiligen Bauteilgruppe des Gebäudes verändert werden.\nIst ein Nachweis "
    "erforderlich, dürfen die U-Werte gemäß GEG Anlage 7\nnicht überschritten werden.\nAlternativ dürfen die "
    "Transmissionswärmeverluste und der Jahresprimärenergiebedarf die Maximalwerte\nnach Anlage 1 GEG um maximal "
    "40%% überschreiten.\n";
const char* const kHinweisBestand =
    "--Bestehende Gebäude und Anlagen-- (%s) \nEin Nachweis ist nur erforderlich, wenn mehr als 20%% der "
    "Außenbauteile gleicher\nOrientierung verändert oder ausgetauscht werden.\nIst ein Nachweis erforderlich, "
    "dürfen die maximalen U-Werte nach Kalm Anlage 3 Tabelle 1\nnicht überschritten werden.\nAlternativ dürfen "
    "der Transmissionswärmeverlust und der Jahresprimärenergiebedarf die Maximalwerte\nnach Kalm Anlage 1 Tabelle "
    "1 um maximal 40%% überschreiten.\n";
const char* const kHinweisKleinesVolumen =
    "--Gebäude mit geringem Volumen-- (%s) \nBei Gebäuden unter 100 m³ spezifischem Gebäudevolumen dürfen die "
    "maximalen U-Werte\nnach Kalm Anlage 3 Tabelle 1 nicht überschritten werden.\nAlternativ dürfen der "
    "Transmissionswärmeverlust und der Jahresprimärenergiebedarf\ndie Maximalwerte nach Kalm Anlage 1 Tabelle 1 "
    "nicht überschreiten.\n";

// The generator kinds whose heat is electricity the installation draws.
constexpr enRechenTyp kElektrischeErzeuger[] = {
    enRechenTyp::ElektroHeizstab,          enRechenTyp::ElektroSpeicherwasserheizer,
    enRechenTyp::ElektroDurchlauferhitzer, enRechenTyp::TwWpKellerluft,
    enRechenTyp::ElektroDirektheizung,     enRechenTyp::ElektroSpeicherheizung,
};

bool IsElektrischerErzeuger(const sErzeugerWaerme& erzeuger) {
  if (erzeuger.Energietraeger == nullptr) return false;
  for (enRechenTyp typ : kElektrischeErzeuger) {
    // The type is compared as a whole, not masked, so a value with several type bits set matches
    // none of the kinds.
    if (erzeuger.ErzeugerTyp == RechenTypBit(typ)) return true;
  }
  return false;
}

// A line's auxiliary energy and the heat of its electric generator parts [kWh/a].
template <class Strang>
double Strombedarf(const Strang& strang) {
  double summe = GetHilfsenergieJahr(strang);
  for (const sErzeugerWaerme& erzeuger : strang.ErzeugerWaerme) {
    if (IsElektrischerErzeuger(erzeuger)) summe += erzeuger.Waerme;
  }
  return summe;
}

}  // namespace

// These overloads hide where each kind of line keeps its annual auxiliary energy, so that
// Strombedarf can treat the lines alike. For hot water, index 5 is the sixth total in the order
// given below.
double GetHilfsenergieJahr(const CKalmHeizungStrang& strang) { return strang.Ergebnis.QHE; }
// The hot-water line's totals: final energy and primary energy per m², auxiliary energy and
// its primary energy per m², then the annual final energy, auxiliary energy, primary energy.
double GetHilfsenergieJahr(const CKalmTrinkwasserStrang& strang) { return strang.Ergebnis.Summen[5]; }
double GetHilfsenergieJahr(const CKalmLueftungStrang& strang) { return strang.Ergebnis.QE_Hilf; }

double CKalmVariante::GetHTStrichReferenz() {
  // The reference has no limit above itself; the largest double keeps any comparison or minimum
  // from being bound by this value.
  if (m_bIstReferenz) return std::numeric_limits<double>::max();
  return m_pReferenz != nullptr ? m_pReferenz->GetHTStrichBerechnet() : 0.0;
}

double CKalmVariante::GetHTStrichMaxRegelwerk(int lage, double A_N) {
  // The reference is measured against its own value and so meets its limit exactly. This has to
  // come before the switch, where GetHTStrichReferenz would give the largest double.
  if (m_bIstReferenz) return GetHTStrichBerechnet();
  switch (enRegelwerk) {
    case kGeg2020:
      return GetHTStrichReferenz();
    case kKalm2014: {
      // Needed on both sides of the date: alone before it, and from it on as one of the two values
      // of which the smaller counts.
      const double tabelle = GetHTStrichMaxTabelle(lage, A_N);
      // EnEV 2014, Anlage 1 Nr. 1.2: from 01.01.2016 the reference building's H_T' as well.
      if (m_Ausstellungsdatum >= g_RegelwerkDatum2016) return std::min(GetHTStrichReferenz(), tabelle);
      return tabelle;
    }
    default:
      return GetHTStrichMaxTabelle(lage, A_N);
  }
}

// Returns 1 only for a residential building in state 1 or 2. The notices are a by-product: the
// list may be null, and it is emptied only once the building is known to be residential.
int CKalmVariante::IsBestandsnachweis(CStringArray* hinweise) {
  if (!IsWohngebaeude()) return 0;
  if (hinweise != nullptr) hinweise->RemoveAll();
  auto hinweis = [&](const char* text) {
    // The reference variant gets the same return value but adds no text.
    if (hinweise == nullptr || m_bIstReferenz) return;
    CString zeile;
    zeile.Format(KalmText(text), Bezeichnung().GetString());
    hinweise->Add(zeile);
  };
  if (enGebaeudeZustand == 1 || enGebaeudeZustand == 2) {
    hinweis(enRegelwerk == kGeg2020 ? kHinweisBestandGeg : kHinweisBestand);
    return 1;
  }
  if (enGebaeudeZustand == kNeubau && enRegelwerk != kGeg2020) {
    const double ve = GetVe(true);
    // A volume of 0 gives no notice, and the limit itself is included: 100.0 m³ gives the notice,
    // 100.1 m³ does not. The return value stays 0 either way.
    if (!(std::fabs(ve) <= kGleich) && ve <= kKleinesVolumen + kGleich) hinweis(kHinweisKleinesVolumen);
  }
  return 0;
}

// The project's switch comes first, then the date limit, then the kind of hot-water heating. The
// 2009 edition skips the date limit.
bool CKalmVariante::IsTWEElektrischZuschlag() const {
  const CKalmProjektItem* projekt = GetProjekt();
  if (projekt == nullptr || projekt->m_bElektrWarmwasserReferenz == 0) return false;
  if (enRegelwerk == kKalm2014 || enRegelwerk == kGeg2020) {
    // The allowance ended on 31.12.2015; an invalid date is never before it.
    if (m_Ausstellungsdatum.GetStatus() != COleDateTime::valid || !(m_Ausstellungsdatum < g_RegelwerkDatum2016)) {
      return false;
    }
  }
  return m_nWarmwasserArt == kTWEElektrisch;
}

double CKalmVariante::GetTWEElektrischZuschlag() const {
  // The edition indexes the table directly, so the range check must stay and the table must keep
  // the order of the edition numbers 0 to 2.
  if (!IsTWEElektrischZuschlag() || enRegelwerk < kKalm2009 || enRegelwerk > kGeg2020) return 0.0;
  return kTWEElektrischZuschlag[enRegelwerk];
}

double CKalmVariante::GetPVMindestleistung() {
  // Also keeps the division below from meeting zero storeys.
  if (m_nGeschosse < 1) return 0.0;
  // The area per storey counts: 300 m² on 3 storeys gives 100 times the constant.
  return kPVMindestleistungJeAN * GetAN(true) / m_nGeschosse;
}

double CKalmVariante::GetPVAnrechnung() {
  const double P = m_dPvLeistung;
  // A power below 0 is no installation: it would make the credit a debit.
  if (!m_bPv || !(P > kGleich) || enRegelwerk != kGeg2020) return 0.0;
  const double Q_p_ref = m_pReferenz != nullptr ? m_pReferenz->m_dQP : 0.0;
  // P is above 0 here because of the check before, so the division is defined. The tolerance lets
  // a ratio that rounding left just under the threshold still count as storage.
  const bool speicher = m_bBatterie && m_dBatterieKapazitaet / P >= kPVSpeicherJeKW - kGleich;
  return PVAnrechnung(P, GetPVMindestleistung(), GetElektrischerEnergiebedarf(), Q_p_ref,
                      speicher ? kPVMitSpeicher : kPVOhneSpeicher);
}

double CKalmVariante::GetElektrischerEnergiebedarf() const {
  double summe = 0.0;
  if (enAnlagenVerfahren == kAnlageStraenge) {
    for (INT_PTR i = 0; i < m_HzStraenge.GetSize(); ++i) summe += Strombedarf(*m_HzStraenge[i]);
    for (INT_PTR i = 0; i < m_TwStraenge.GetSize(); ++i) summe += Strombedarf(*m_TwStraenge[i]);
    for (INT_PTR i = 0; i < m_LuStraenge.GetSize(); ++i) summe += Strombedarf(*m_LuStraenge[i]);
  } else if (enAnlagenVerfahren == kAnlageDiagramm) {
    if (m_Diagramm.pHzStrang != nullptr) summe += GetHilfsenergieJahr(*m_Diagramm.pHzStrang);
    if (m_Diagramm.pTwStrang != nullptr) summe += GetHilfsenergieJahr(*m_Diagramm.pTwStrang);
    if (m_Diagramm.pLuStrang != nullptr) summe += GetHilfsenergieJahr(*m_Diagramm.pLuStrang);
  }
  // Rounded once, after the sum: lines of 100.4 and 200.4 give 301, whereas rounding each line
  // would give 300. A procedure other than lines or diagram gives 0.
  return RundeHalbAuf(summe, 0);
}

// Kind 0 under the later editions also switches off the cooled area and both cooling surcharges,
// which all ask this method.
int CKalmVariante::GetKuehlungsart() const { return enRegelwerk == kKalm2009 ? m_nKuehlArt : 0; }

void CKalmVariante::GetKuehlungText(CString& out, int art) {
  out = art >= 0 && art < static_cast<int>(std::size(kKuehlungen)) ? KalmText(kKuehlungen[art].Text) : CString();
}

double CKalmVariante::GetKuehlflaeche() const {
  return GetKuehlungsart() != 0 && enGebaeudeZustand == kNeubau ? m_dKuehlflaeche : 0.0;
}

namespace {

// The surcharges of the variant's cooling kind, or null where none applies: an existing
// building, no cooled area, kind 0 or an unknown kind.
const sKuehlung* Kuehlzuschlag(const CKalmVariante& v) {
  if (v.enGebaeudeZustand != kNeubau || !(v.GetKuehlflaeche() > 0.0)) return nullptr;
  const int art = v.GetKuehlungsart();
  // Kind 0 is excluded here although GetKuehlungText accepts it as an index. The pointer refers to
  // the table entry itself, so callers must not free it.
  return art >= 1 && art < static_cast<int>(std::size(kKuehlungen)) ? &kKuehlungen[art] : nullptr;
}

}  // namespace

double CKalmVariante::GetKuehlZuschlagEndenergie() const {
  const sKuehlung* k = Kuehlzuschlag(*this);
  return k != nullptr ? k->Endenergie : 0.0;
}

double CKalmVariante::GetKuehlZuschlagPrimaerenergie() const {
  const sKuehlung* k = Kuehlzuschlag(*this);
  return k != nullptr ? k->Primaerenergie : 0.0;
}

namespace {

// Choice 0 takes the user's own value; a choice other than 0, 1 or 2 falls back to Sonst.
double WBZuschlagNachWahl(int wahl, double eigenerWert, const sWBZuschlagWahl& werte) {
  switch (wahl) {
    case 0: return eigenerWert;
    case 1: return werte.Wahl1;
    case 2: return werte.Wahl2;
    default: return werte.Sonst;
  }
}

}  // namespace

double CKalmVariante::GetWBZuschlag() const {
  // Existing buildings are settled first, whatever the balance procedure. A new building's choice
  // counts only with procedure 1; otherwise the fixed heating-period value applies and m_nWbNeubau
  // has no effect.
  if (enGebaeudeZustand == 1 || enGebaeudeZustand == 2) return WBZuschlagNachWahl(m_nWbBestand, m_dWbBestand, kWBZuschlagBestand);
  if (m_nBilanzVerfahren == 1) return WBZuschlagNachWahl(m_nWbNeubau, m_dWbNeubau, kWBZuschlagNeubau);
  return kWBZuschlagHeizperiode;
}

// Reports the stored choice without looking at m_nBilanzVerfahren, so for a new building it can
// name a choice that GetWBZuschlag does not use.
int CKalmVariante::GetWBZuschlagArt() const { return enGebaeudeZustand == kNeubau ? m_nWbNeubau : m_nWbBestand; }

double CKalmVariante::GetQtwSpezifisch() const { return IsWohngebaeude() ? kQtwWohngebaeude : 0.0; }
