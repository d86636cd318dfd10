// Initialisers of the variant's embedded records.
#include "frame/variante_daten.h"

#include "mfc/datetime.h"

namespace {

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
  ZuschlagKuehlung = ZuschlagWarmwasser = -1.0;
  Summe = SummeNichtwohnen = AnteilZuschlagKuehlung = AnteilZuschlagWarmwasser = 0.0;
  PrimaerStrom = PrimaerHeizung = PrimaerWarmwasser = PrimaerKuehlung = -1.0;
  KlimafaktorMittel = 1.0;
  Letzter = 0.0;
  Gueltig = Flag1 = Flag2 = 0;
}
