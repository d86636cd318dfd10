// CKalmVariante: the checks of H_T' and q_p against their maxima (tightened while a new
// building's renewables fall short), the window share and the electric hot water.
#include <algorithm>

#include "calc/rechentyp.h"
#include "calc/strang_trinkwasser.h"
#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/erzeuger.h"
#include "model/regenerativ.h"

namespace {

constexpr double kGleich = 1e-10;
constexpr int kNeubau = 0;
constexpr int kKurzverfahren = 2;
constexpr int kMonatsbilanz = 1;
constexpr int kBedarfsausweis = 0;
constexpr int kTWEElektrisch = 1;
constexpr int kAnlageStraenge = 2;
constexpr int kAnlageDiagramm = 3;
constexpr int kSeiteHuelle = 6;
constexpr int kSeiteAnlagentechnik = 7;
// Up to this window share the simple proof is allowed.
constexpr double kFensteranteilMax = 0.3;
// Relief for existing buildings: the maxima may be exceeded by 40 % (EnEV § 9 Abs. 1;
// GEG 2020 § 50 Abs. 1).
constexpr double kBestandFaktor = 1.4;
// Since 01.01.2016 (EnEV 2014, Anlage 1 Nr. 1.1) and under GEG 2020 (§ 15 Abs. 1) q_p may
// reach 0.75 of the reference building's.
constexpr double kQpReferenzFaktor = 0.75;

// The carrier flags of electricity: "Strom-Mix, netzbezogen" and "Strom gebäudenah erzeugt".
constexpr int kTraegerStrom = 0x200 | 0x200000;
constexpr enRechenTyp kElektrischeTWE[] = {
    enRechenTyp::ElektroHeizstab,      enRechenTyp::ElektroSpeicherwasserheizer, enRechenTyp::ElektroDirektheizung,
    enRechenTyp::ElektroSpeicherheizung, enRechenTyp::ElektroDurchlauferhitzer,
};

// The hot water is heated directly by electricity: the generator may burn electricity and
// is one of the electric heaters.
bool IsElektrischeTWE(CKalmTrinkwasserStrang& strang) {
  const CKalmErzeuger* e = strang.GetGrundErzeuger();
  if (e == nullptr || (e->EnergietraegerMaske & kTraegerStrom) == 0) return false;
  for (enRechenTyp typ : kElektrischeTWE) {
    if (e->ErzeugerTyp == RechenTypBit(typ)) return true;
  }
  return false;
}

bool Einhalten(double maximum, double wert) { return maximum >= wert - kGleich; }

}  // namespace

bool CKalmVariante::GetHTStrichMax() {
  m_dHTMaxTabelle = 0.0;
  if (!IsWohngebaeude()) return false;
  double maximum = GetHTStrichMaxRegelwerk(m_nGebaeudeLage, GetAN(false));
  if (IsBestandsnachweis(nullptr) == 1) maximum *= kBestandFaktor;
  m_dHTMaxTabelle = maximum;
  const double HT = GetHTStrich();
  if (!(HT > 0.0)) return false;
  return Einhalten(maximum, HT);
}

namespace {

// The maximum a new building must keep while its renewables fall short.
double Angewandt(const CKalmVariante& v, double maximum) {
  const bool erfuellt = v.m_nRechenStatus[StatusIndex(enRechenStatus::Regenerativ)] != 0;
  if (erfuellt || v.enGebaeudeZustand != kNeubau) return maximum;
  return (1.0 - GetVerschaerfungsanteil(v.m_Regenerativ)) * maximum;
}

}  // namespace

bool CKalmVariante::CheckHTStrich() {
  m_dHTMax = 0.0;
  if (m_bIstReferenz) {
    m_dHTMax = GetHTStrich();
    return true;
  }
  GetHTStrichMax();
  m_dHTMax = Angewandt(*this, m_dHTMaxTabelle);
  const double HT = GetHTStrich();
  if (!(HT > 0.0)) return false;
  return Einhalten(m_dHTMax, HT);
}

namespace {

// The twin's q_p is a maximum only when its own run formed it.
bool ZwillingBerechnet(const CKalmVariante* twin) {
  return twin != nullptr && twin->m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] != 0 &&
         twin->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] != 0;
}

}  // namespace

enPruefung CKalmVariante::QpAnforderung() const {
  if (m_bIstReferenz == 0 && (enAusweisArt != kBedarfsausweis || !IsWohngebaeude() || enEingabeVerfahren == kKurzverfahren)) {
    return enPruefung::KeineAnforderung;
  }
  return enPruefung::NichtGeprueft;
}

bool CKalmVariante::GetQpMax() {
  m_dqpMax = 0.0;
  m_QpPruefung = enPruefung::KeineAnforderung;
  if (!IsWohngebaeude()) return false;
  if (m_bIstReferenz) {
    m_dqpMax = GetQp();
    m_QpPruefung = enPruefung::Geprueft;
    return true;
  }
  if (enEingabeVerfahren == kKurzverfahren) return false;
  // Without the twin's q_p there is no maximum: not checked, which is never "met".
  m_QpPruefung = enPruefung::NichtGeprueft;
  if (!ZwillingBerechnet(m_pReferenz)) return false;
  double maximum = m_pReferenz->GetQp();
  if (IsEditionGEG() || (IsEdition2014() && m_Ausstellungsdatum >= g_RegelwerkDatum2016)) maximum *= kQpReferenzFaktor;
  if (IsBestandsnachweis(nullptr) == 1) maximum *= kBestandFaktor;
  if (IsTWEElektrischZuschlag()) maximum = std::max(0.0, maximum - GetTWEElektrischZuschlag());
  m_dqpMax = maximum;
  m_QpPruefung = enPruefung::Geprueft;
  return Einhalten(maximum, GetQp());
}

bool CKalmVariante::CheckQp() {
  m_dqpMaxAngewandt = 0.0;
  if (m_bIstReferenz) {
    m_dqpMaxAngewandt = GetQp();
    return true;
  }
  GetQpMax();
  if (m_QpPruefung == enPruefung::NichtGeprueft) return false;
  m_dqpMaxAngewandt = Angewandt(*this, m_dqpMax);
  return Einhalten(m_dqpMaxAngewandt, GetQp());
}

bool CKalmVariante::CheckFensteranteil() {
  if (!IsWohngebaeude()) return false;
  if (m_bIstReferenz || m_nBilanzVerfahren == kMonatsbilanz) return true;
  if (GetFensterflaechenanteil() <= kFensteranteilMax + kGleich) return true;
  CString text;
  text.Format(L" (%s) Der Fensteranteil liegt über 30 %% => vereinfachter Nachweis nicht zugelassen!",
              Bezeichnung().GetString());
  CAusgabePage::PrintWarning(this, kSeiteHuelle, kKalmModulId, text);
  return false;
}

void CKalmVariante::CheckTWEElektrisch() {
  if (enAusweisArt != kBedarfsausweis || m_bIstReferenz) return;
  int n = 0;
  int e = 0;
  if (enAnlagenVerfahren == kAnlageStraenge) {
    for (INT_PTR i = 0; i < m_TwStraenge.GetSize(); ++i) {
      if (m_TwStraenge[i] == nullptr) continue;
      ++n;
      if (IsElektrischeTWE(*m_TwStraenge[i])) ++e;
    }
  } else if (enAnlagenVerfahren == kAnlageDiagramm && m_Diagramm.pTwStrang != nullptr) {
    n = 1;
    if (IsElektrischeTWE(*m_Diagramm.pTwStrang)) e = 1;
  }
  const wchar_t* fehler = nullptr;
  if (m_nWarmwasserArt == kTWEElektrisch && e == 0) {
    fehler =
        L"Die Trinkwassererwärmung ist auf überwiegend elektrisch (Beheizung direkt über Heizdraht) eingestellt.\n"
        L"Bei den Strang-Erzeugern wurden allerdings keine elektrischen WWB ausgewählt.";
  } else if (m_nWarmwasserArt != kTWEElektrisch && n > 0 && e == n) {
    fehler =
        L"Die Trinkwassererwärmung ist auf konventionelle Trinkwassererwärmung eingestellt.\n"
        L"Bei den Strang-Erzeugern wurden allerdings nur elektrische TWE (Beheizung direkt über Heizdraht) ausgewählt.";
  }
  if (fehler == nullptr) return;
  CAusgabePage::PrintError(this, kSeiteAnlagentechnik, kKalmModulId, fehler);
  IncFehler();
}
