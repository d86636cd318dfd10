// "Verbrauchswerte-NWG": the consumption section of a non-residential building.
#include "consumption/verbrauch.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/verbrauchswerte.h"
#include "exchange/verbrauchswerte_bloecke.h"
#include "frame/variante.h"
#include "model/brennstoff.h"

using namespace verbrauchswerte_detail;

namespace {

constexpr int kStrommix = 12;  // fuel index of the electricity mix
constexpr int kMaxZeitraeumeStrom = 40;
constexpr int kMaxNutzungen = 3;

// The print data's "In der elektrischen Energie sind enthalten:" flags, in this order in
// sDruckdaten::Ints.
constexpr const wchar_t* kStromEnthaelt[6] = {
    L"Stromverbrauch-enthaelt-Zusatzheizung", L"Stromverbrauch-enthaelt-Warmwasser",
    L"Stromverbrauch-enthaelt-Lueftung",      L"Stromverbrauch-enthaelt-Beleuchtung",
    L"Stromverbrauch-enthaelt-Kuehlung",      L"Stromverbrauch-enthaelt-Sonstiges",
};

CString Zahl(double wert, int stellen) { return CEnergieausweisXML::FormatXmlNumber(wert, stellen); }

// The electricity periods of every group, last record first within the list taken from
// the back, at most 40 across groups; the span of the last group.
void WriteStromDaten(CEnergieausweisXML& xml, IXMLDOMNodePtr section, CVerbrauchsdatenListe& strom,
                     COleDateTime& beginn, COleDateTime& ende) {
  const CKalmVariante& v = *xml.m_pVariante;
  IXMLDOMNodePtr block = xml.AddElement(section, L"Strom-Daten");
  for (int i = 0; i < 6; ++i) AddText(xml, block, kStromEnthaelt[i], Bool(v.m_Druckdaten.Ints[i] != 0));
  CVerbrauchsdatenListe gruppe;
  int anzahl = 0;
  while (ExtractEnergietraegerGruppe(strom, gruppe) != 0) {
    GetGesamtzeitraum(gruppe, beginn, ende);
    for (INT_PTR i = gruppe.GetSize() - 1; i >= 0; --i) {
      const CVerbrauchsdaten& r = *gruppe[i];
      IXMLDOMNodePtr z = xml.AddElement(block, L"Zeitraum-Strom");
      AddText(xml, z, L"Startdatum", CEnergieausweisXML::FormatXmlDate(r.Beginn));
      AddText(xml, z, L"Enddatum", CEnergieausweisXML::FormatXmlDate(r.Ende));
      AddText(xml, z, L"Energieverbrauch-Strom", Zahl(r.Energie, 0));
      if (++anzahl == kMaxZeitraeumeStrom) return;
    }
  }
}

void WriteLeerstandStrom(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const COleDateTime& beginn,
                         const COleDateTime& ende) {
  const CKalmVariante& v = *xml.m_pVariante;
  const sVerbrauchskennwerte& k = v.m_Verbrauch;
  IXMLDOMNodePtr block = xml.AddElement(section, L"Leerstandszuschlag-Strom");
  if (!k.MitLeerstand || !(k.LeerstandMaxStrom > 0.0)) {
    AddText(xml, block, L"kein-Leerstand", L"Kein längerer Leerstand Strom zu berücksichtigen.");
    return;
  }
  IXMLDOMNodePtr b = xml.AddElement(block, L"Leerstandszuschlag-nach-Bekanntmachung");
  AddText(xml, b, L"Leerstandsfaktor", Zahl(k.LeerstandMaxStrom, 2));
  AddText(xml, b, L"Startdatum", CEnergieausweisXML::FormatXmlDate(beginn));
  AddText(xml, b, L"Enddatum", CEnergieausweisXML::FormatXmlDate(ende));
  AddText(xml, b, L"Leerstandszuschlag-kWh", Zahl(k.LeerstandSummeStrom < 0.0 ? 0.0 : k.LeerstandSummeStrom, 0));
  // An electricity allowance is weighted with the factor of electricity, not of the
  // hot-water fuel.
  AddText(xml, b, L"Primaerenergiefaktor",
          Zahl(GetPrimaerenergiefaktor(kStrommix, v.m_Ausstellungsdatum, v.enRegelwerk, 0), 2));
}

// The first three entries of the usage mix; an entry whose category is not in the table is
// left out, and the older numbered names count the entries written.
void WriteNutzungen(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  const CKalmVariante& v = *xml.m_pVariante;
  const CNutzungsanteile& mix = v.m_Verbrauch.Nutzung;
  const INT_PTR n = mix.Kategorien.GetSize() < kMaxNutzungen ? mix.Kategorien.GetSize() : kMaxNutzungen;
  int geschrieben = 0;
  for (INT_PTR i = 0; i < n; ++i) {
    const double anteil = i < mix.Anteile.GetSize() ? mix.Anteile[i] : -1.0;
    const sGebaeudeKategorie* kat = GetKalmVerbrauch()->FindGebaeudeKategorie(mix.Kategorien[i]);
    if (kat == nullptr) continue;
    ++geschrieben;
    if (v.IsEditionGEG()) {
      IXMLDOMNodePtr e = xml.AddElement(section, L"Nutzung-Gebaeudekategorie");
      CString text;
      v.GetNutzungsartText(text, kat->Nummer, false);
      AddText(xml, e, L"Gebaeudekategorie", text);
      AddText(xml, e, L"Flaechenanteil-Nutzung", Zahl(anteil * 100.0, 0));
      AddText(xml, e, L"Vergleichswert-Waerme", Zahl(kat->VergleichswertWaerme, 1));
      AddText(xml, e, L"Vergleichswert-Strom", Zahl(kat->VergleichswertStrom, 1));
    } else {
      const CString nr = CEnergieausweisXML::FormatXmlInt(geschrieben);
      AddText(xml, section, L"Nutzung-" + nr, kat->Name.Left(40));
      AddText(xml, section, L"Flaechenanteil-Nutzung-" + nr, Zahl(anteil * 100.0, 0));
      AddText(xml, section, L"Vergleichswert-Heizung-TWW-" + nr, Zahl(kat->VergleichswertWaerme, 1));
      AddText(xml, section, L"Vergleichswert-Strom-" + nr, Zahl(kat->VergleichswertStrom, 1));
    }
  }
}

}  // namespace

bool WriteVerbrauchswerteNWG(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  CKalmVariante& v = Variante(xml);
  const sVerbrauchskennwerte& k = v.m_Verbrauch;
  const bool geg = v.IsEditionGEG();

  CVerbrauchsdatenListe waerme, strom;
  for (INT_PTR i = 0; i < v.m_VerbrauchNichtwohnen.GetSize(); ++i) {
    CVerbrauchsdaten* r = v.m_VerbrauchNichtwohnen[i];
    (r->Art <= 2 ? waerme : strom).Add(r);
  }
  sVerbrauchsZeitraeume zeitraeume;
  WriteEnergietraegerListe(xml, section, waerme, false, zeitraeume);
  AddText(xml, section, L"Warmwasser-enthalten", Bool(k.MitWarmwasser != 0));
  if (geg) AddText(xml, section, L"Kuehlung-enthalten", Bool(k.KuehlungGemessen != 0));
  COleDateTime stromBeginn, stromEnde;
  WriteStromDaten(xml, section, strom, stromBeginn, stromEnde);
  WriteLeerstandHeizung(xml, section, zeitraeume);
  WriteLeerstandWarmwasser(xml, section, zeitraeume);
  if (geg) {
    // The model keeps no vacancy of thermally generated cooling, and every period states
    // that share as 0; the schema admits the notice block only with its figures.
    IXMLDOMNodePtr kaelte = xml.AddElement(section, L"Leerstandszuschlag-thermisch-erzeugte-Kaelte");
    AddText(xml, kaelte, L"kein-Leerstand", L"Kein längerer Leerstand thermisch erzeugte Kälte zu berücksichtigen.");
  }
  WriteLeerstandStrom(xml, section, stromBeginn, stromEnde);
  WriteNutzungen(xml, section);
  AddText(xml, section, L"Endenergieverbrauch-Waerme", Zahl(k.GetEndenergieWaerme(), 1));
  AddText(xml, section, L"Endenergieverbrauch-Strom", Zahl(k.GetEndenergieStrom(), 1));
  AddText(xml, section, L"Endenergieverbrauch-Waerme-Vergleichswert", Zahl(k.Nutzung.GetVergleichswertWaerme(), 1));
  AddText(xml, section, L"Endenergieverbrauch-Strom-Vergleichswert", Zahl(k.Nutzung.GetVergleichswertStrom(), 1));
  const double primaer = k.IsVollstaendig() ? k.GetPrimaerenergieWaerme() + k.GetPrimaerenergieStrom() : 0.0;
  AddText(xml, section, L"Primaerenergieverbrauch", Zahl(primaer, 1));
  return true;
}
