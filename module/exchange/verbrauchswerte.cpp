// "Verbrauchswerte": the consumption section of a residential building.
#include "exchange/verbrauchswerte.h"

#include "exchange/energieausweis_xml.h"
#include "exchange/verbrauchswerte_bloecke.h"
#include "frame/variante.h"
#include "model/brennstoff.h"

using namespace verbrauchswerte_detail;

namespace {

// Fills the consumption section of a residential building from the variant's measured figures. The
// carrier list has to be written before the two vacancy blocks, because it sets the spans they are
// dated with. The hot-water and cooling allowances use a separate span over the whole record list,
// and each appears only when its flag is set. The closing averages and the efficiency class come
// ready from the key figures and the document; nothing is summed here.
constexpr int kStrommix = 12;  // fuel index of the electricity mix

}  // namespace

bool WriteVerbrauchswerte(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  // Throws without a variant. The vacancy and carrier writers called below use the pointer
  // unchecked, so this has to stay first.
  CKalmVariante& v = Variante(xml);
  const sVerbrauchskennwerte& k = v.m_Verbrauch;
  AddText(xml, section, L"Flaechenermittlung-AN-aus-Wohnflaeche", Bool(v.m_byWohnflaecheAusAN != 0));
  AddText(xml, section, L"Wohnflaeche", CEnergieausweisXML::FormatXmlNumber(v.GetWohnflaeche(), 0));
  AddText(xml, section, L"Keller-beheizt", Bool(v.m_bKellerBeheizt != 0));

  sVerbrauchsZeitraeume zeitraeume;
  // The flag marks a residential building: its periods go without the share for thermally
  // generated cooling.
  WriteEnergietraegerListe(xml, section, v.m_VerbrauchWohnen, true, zeitraeume);
  WriteLeerstandHeizung(xml, section, zeitraeume);
  WriteLeerstandWarmwasser(xml, section, zeitraeume);

  // The allowances cover the span of every record, written or not.
  COleDateTime beginn, ende;
  GetGesamtzeitraum(v.m_VerbrauchWohnen, beginn, ende);
  if (k.DezentralWarmwasser) {
    IXMLDOMNodePtr ww = xml.AddElement(section, L"Warmwasserzuschlag");
    AddText(xml, ww, L"Startdatum", CEnergieausweisXML::FormatXmlDate(beginn));
    AddText(xml, ww, L"Enddatum", CEnergieausweisXML::FormatXmlDate(ende));
    // This allowance carries the heating's primary-energy factor, whereas the cooling allowance
    // below takes that of the electricity mix for the date of issue.
    AddText(xml, ww, L"Primaerenergiefaktor", CEnergieausweisXML::FormatXmlNumber(k.FpHeizung, 2));
    AddText(xml, ww, L"Warmwasserzuschlag-kWh", CEnergieausweisXML::FormatXmlNumber(20.0, 0));
  }
  if (v.m_Druckdaten.Kuehlung) {
    IXMLDOMNodePtr kz = xml.AddElement(section, L"Kuehlzuschlag");
    AddText(xml, kz, L"Startdatum", CEnergieausweisXML::FormatXmlDate(beginn));
    AddText(xml, kz, L"Enddatum", CEnergieausweisXML::FormatXmlDate(ende));
    AddText(xml, kz, L"Gebaeudenutzflaeche-gekuehlt", CEnergieausweisXML::FormatXmlNumber(v.m_dKuehlflaeche, 0));
    AddText(xml, kz, L"Primaerenergiefaktor",
            CEnergieausweisXML::FormatXmlNumber(
                GetPrimaerenergiefaktor(kStrommix, v.m_Ausstellungsdatum, v.enRegelwerk, 0), 2));
    // Not calculated (-1) is no allowance: the schema admits none below 0.
    const double zuschlag = k.ZuschlagKuehlung < 0.0 ? 0.0 : k.ZuschlagKuehlung;
    AddText(xml, kz, L"Kuehlzuschlag-kWh", CEnergieausweisXML::FormatXmlNumber(zuschlag, 0));
  }
  AddText(xml, section, L"Mittlerer-Endenergieverbrauch", CEnergieausweisXML::FormatXmlNumber(k.GetEndenergieWaerme(), 1));
  AddText(xml, section, L"Mittlerer-Primaerenergieverbrauch",
          CEnergieausweisXML::FormatXmlNumber(k.GetPrimaerenergieWaerme(), 1));
  AddText(xml, section, L"Energieeffizienzklasse", xml.GetEnergieeffizienzklasse());
  return true;
}
