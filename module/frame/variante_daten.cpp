// Initialisers of the variant's embedded records.
#include "frame/variante_daten.h"

#include <algorithm>

#include "frame/variante.h"
#include "mfc/datetime.h"

namespace {

// Sets the starting values of the records a variant embeds and derives the certificate's
// consumption figures. Negative numbers mark results not yet determined, since 0 can be a real
// result. The four figure methods therefore ask IsVollstaendig first and return -1 until the block
// is complete.
CString AktuellesJahr() {
  CString jahr;
  jahr.Format(L"%d", COleDateTime::GetCurrentTime().GetYear());
  return jahr;
}

}  // namespace

void sRegenerativNutzung::Reset() {
  Verwendungen.RemoveAll();
  Waermebedarf = PvLeistung = PvLeistungMin = Kollektorflaeche = 0.0;
  for (double& w : Waerme) w = 0.0;
  for (double& a : Anteile) a = 0.0;
  for (double& e : Erfuellung) e = 0.0;
}

// The constructor relies on this for members without an initialiser in the class; a new number
// added there needs its default here, or it starts undefined.
void sDruckdaten::Init() {
  Anlass = ErhobenVon = 0;
  Gebaeudeteil = L"Gebäudeteil";
  Text1.Empty();
  Baujahr = AktuellesJahr();
  Wohneinheiten = L"4";
  PfadFoto.Empty();
  PfadUnterschrift.Empty();
  Fensterlueftung = Schachtlueftung = LueftungMitWrg = LueftungOhneWrg = Kuehlung = ZusatzInfo = 0;
  Int1 = Int2 = 0;
  AlternativGeprueft = AlternativHeizung = AlternativLueftung = AlternativWarmwasser = AlternativKuehlung = 0;
  SommerlicherWaermeschutz = 0;
  Gemarkung.Empty();
  Flurstueck.Empty();
  Jahr2 = Jahr3 = AktuellesJahr();
  for (int& i : Ints) i = 0;
  Text2.Empty();
  RegenerativArt.Empty();
  RegenerativVerwendung.Empty();
  Lueftungsanlage.Empty();
  Erlaeuterungen.Empty();
}

void sVerbrauchskennwerte::Reset() {
  Strom = Heizung = Warmwasser = -1.0;
  PrimaerStrom = PrimaerHeizung = PrimaerWarmwasser = -1.0;
  FpHeizung = FpWarmwasser = -1.0;
  // Below 0: not calculated (a calculation writes 0 where no allowance applies).
  ZuschlagKuehlung = ZuschlagWarmwasser = PrimaerKuehlung = PrimaerZuschlagWarmwasser = -1.0;
  MitWarmwasser = MitLeerstand = KuehlungGemessen = 0;
  LeerstandSummeHeizung = LeerstandSummeWarmwasser = LeerstandSummeStrom = 0.0;
  LeerstandMaxHeizung = LeerstandMaxWarmwasser = LeerstandMaxStrom = 0.0;
  CO2 = 0.0;
  // With this flag at 0 the figure methods return -1, even if a value above were set.
  Gueltig = 0;
}

namespace {

// A block without an owner counts as residential: electricity is then not required, and the
// cooling allowance is included.
bool WohnenBeiOwner(const sVerbrauchskennwerte& k) { return k.Owner == nullptr || k.Owner->IsWohngebaeude(); }

// A value below 0 is one the consumption calculation has not given.
double Gegeben(double wert) { return wert >= 0.0 ? wert : 0.0; }

}  // namespace

bool sVerbrauchskennwerte::IsVollstaendig() const {
  return Gueltig != 0 && Heizung > 0.0 && Warmwasser >= 0.0 && (WohnenBeiOwner(*this) || Strom > 0.0);
}

double sVerbrauchskennwerte::GetEndenergieWaerme() const {
  if (!IsVollstaendig()) return -1.0;
  // Heating 80, hot water 20 and cooling 6 give 106 for a residential owner and 100 for another; a
  // cooling value of -1 adds nothing.
  return std::max(Heizung, 0.0) + Gegeben(Warmwasser) + (WohnenBeiOwner(*this) ? Gegeben(ZuschlagKuehlung) : 0.0);
}

// A residential block can be complete with electricity still at -1; the figure is then 0, not -1.
double sVerbrauchskennwerte::GetEndenergieStrom() const { return IsVollstaendig() ? std::max(Strom, 0.0) : -1.0; }

double sVerbrauchskennwerte::GetPrimaerenergieWaerme() const {
  if (!IsVollstaendig()) return -1.0;
  // IsVollstaendig does not test the primary-energy values, so an undetermined one is raised to 0
  // rather than lowering the sum.
  return std::max(PrimaerHeizung, 0.0) + Gegeben(PrimaerWarmwasser) +
         (WohnenBeiOwner(*this) ? Gegeben(PrimaerKuehlung) : 0.0);
}

double sVerbrauchskennwerte::GetPrimaerenergieStrom() const {
  return IsVollstaendig() ? std::max(PrimaerStrom, 0.0) : -1.0;
}
