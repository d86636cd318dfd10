// The demand section of the control data: the building's and the installation's
// calculated figures in the schema's order.
#include "exchange/bedarfswerte.h"

#include <algorithm>
#include <cmath>

#include "exchange/anlagen_xml.h"
#include "exchange/bauteile_xml.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/energietraeger_xml.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/regenerativ.h"

namespace {

constexpr int kNeubau = 0;
// Areas up to this size count as zero before a division.
constexpr double kGleich = 1e-10;

CString Zahl(double wert, int stellen) { return CEnergieausweisXML::FormatXmlNumber(wert, stellen); }

CString GetAnbaugradText(int lage) {
  switch (lage) {
    case 1:
      return L"einseitig angebaut";
    case 2:
      return L"zweiseitig angebaut";
    // Any other value, not just one code, is written as detached.
    default:
      return L"freistehend";
  }
}

CString GetLuftdichtheitText(int art) {
  switch (art) {
    case 0:
      return L"normal";
    case 1:
      return L"geprüft";
    case 2:
      return L"undicht";
    // An unlisted value gives an empty text, and AddTextElement then writes the element without
    // content.
    default:
      return CString();
  }
}

// The variant's own final energy per A_N [kWh/(m²a)] for the maxima; A_N asked aloud.
double EndenergieProAN(CKalmVariante& v) {
  const double A_N = v.GetAN(false);
  // The negated comparison also catches a NaN area, which a plain A_N <= 0.0 would let through to
  // the division.
  if (!(A_N > 0.0) || std::fabs(A_N) <= kGleich) return 0.0;
  return v.m_dQE / A_N;
}

// The maxima the twin sets; "0" for each without a twin.
void WriteHoechstwerte(CEnergieausweisXML& xml, IXMLDOMNodePtr section, CKalmVariante& v) {
  // Decides the element names below: a new building fills the "-Neubau" maxima, any other state
  // the "-Bestand" ones. "Primaerenergiebedarf-Hoechstwert-Bestand" comes first in both cases.
  const bool neubau = v.enGebaeudeZustand == kNeubau;
  const CKalmVariante* twin = v.m_pReferenz;
  if (twin == nullptr) {
    AddTextElement(xml, section, L"Primaerenergiebedarf-Hoechstwert-Bestand", L"0");
    if (neubau) {
      AddTextElement(xml, section, L"Primaerenergiebedarf-Hoechstwert-Neubau", L"0");
      AddTextElement(xml, section, L"Endenergiebedarf-Hoechstwert-Neubau", L"0");
      AddTextElement(xml, section, L"Treibhausgasemissionen-Hoechstwert-Neubau", L"0");
    } else {
      AddTextElement(xml, section, L"Endenergiebedarf-Hoechstwert-Bestand", L"0");
      AddTextElement(xml, section, L"Treibhausgasemissionen-Hoechstwert-Bestand", L"0");
    }
    return;
  }
  // The twin's q_p as it stands; the end-energy maximum is the variant's own value.
  const CString qp = Zahl(twin->GetQp(), 2);
  const CString co2 = Zahl(twin->m_dCO2, 2);
  if (neubau) {
    // The existing-building maximum is written as zero for a new building, whose real
    // primary-energy maximum follows in the next element.
    AddTextElement(xml, section, L"Primaerenergiebedarf-Hoechstwert-Bestand", Zahl(0.0, 2));
    AddTextElement(xml, section, L"Primaerenergiebedarf-Hoechstwert-Neubau", qp);
    AddTextElement(xml, section, L"Endenergiebedarf-Hoechstwert-Neubau", Zahl(EndenergieProAN(v), 2));
    AddTextElement(xml, section, L"Treibhausgasemissionen-Hoechstwert-Neubau", co2);
  } else {
    AddTextElement(xml, section, L"Primaerenergiebedarf-Hoechstwert-Bestand", qp);
    AddTextElement(xml, section, L"Endenergiebedarf-Hoechstwert-Bestand", Zahl(EndenergieProAN(v), 2));
    AddTextElement(xml, section, L"Treibhausgasemissionen-Hoechstwert-Bestand", co2);
  }
}

}  // namespace

IXMLDOMNodePtr AddTextElement(CEnergieausweisXML& xml, IXMLDOMNodePtr parent, const wchar_t* name,
                              const CString& text) {
  IXMLDOMNodePtr element = xml.AddElement(parent, name);
  // An empty text leaves the element in place without content, so a missing value does not shift
  // the sequence of the section.
  if (!text.IsEmpty()) element->Puttext(_bstr_t(text.GetString()));
  return element;
}

bool WriteBedarfswerte(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  // Checked once here; the blocks called below get the same xml and so the same variant.
  if (xml.m_pVariante == nullptr) _com_issue_error(E_POINTER);
  CKalmVariante& v = *xml.m_pVariante;
  const bool geg = v.IsEditionGEG();
  const bool neubau = v.enGebaeudeZustand == kNeubau;

  // Each call appends at the end of section, so the order of the statements is the order in the
  // document. Moving a line moves its element out of the schema's sequence.
  AddTextElement(xml, section, L"Wohngebaeude-Anbaugrad", GetAnbaugradText(v.m_nGebaeudeLage));
  AddTextElement(xml, section, L"Bruttovolumen", Zahl(v.GetVe(true), 0));
  AddTextElement(xml, section, L"durchschnittliche-Geschosshoehe", Zahl(v.GetGeschosshoehe(), 2));
  WriteBauteile(xml, section);
  AddTextElement(xml, section, L"Waermebrueckenzuschlag", Zahl(v.GetWBZuschlag(), 3));
  // The yearly sums are cut at zero before formatting: a result of -12.4 is written as 0, while
  // 8450.3 stays and is rounded to a whole number.
  AddTextElement(xml, section, L"Transmissionswaermeverlust", Zahl(std::max(0.0, v.GetTransmissionsverlustJahr()), 0));
  AddTextElement(xml, section, L"Luftdichtheit", GetLuftdichtheitText(v.GetLueftungsart()));
  AddTextElement(xml, section, L"Lueftungswaermeverlust", Zahl(std::max(0.0, v.GetLueftungsverlustJahr()), 0));
  AddTextElement(xml, section, L"Solare-Waermegewinne", Zahl(std::max(0.0, v.GetSolareGewinneJahr()), 0));
  AddTextElement(xml, section, L"Interne-Waermegewinne", Zahl(std::max(0.0, v.GetInterneGewinneJahr()), 0));
  WriteHeizungsanlagen(xml, section);
  AddTextElement(xml, section, L"Pufferspeicher-Nenninhalt", Zahl(GetPufferspeicherVolumen(xml), 0));
  AddTextElement(xml, section, L"Heizkreisauslegungstemperatur", GetAuslegungstemperaturText(xml));
  AddTextElement(xml, section, L"Heizungsanlage-innerhalb-Huelle", GetHeizungInnerhalbHuelleText(xml));
  WriteTrinkwarmwasseranlagen(xml, section);
  AddTextElement(xml, section, L"Trinkwarmwasserspeicher-Nenninhalt", Zahl(GetTrinkwasserspeicherVolumen(xml), 0));
  AddTextElement(xml, section, L"Trinkwarmwasserverteilung-Zirkulation", GetZirkulationText(xml));
  AddTextElement(xml, section, L"Vereinfachte-Datenaufnahme", L"false");
  AddTextElement(xml, section, L"spezifischer-Transmissionswaermeverlust-Ist", Zahl(v.GetHTStrich(), 2));
  // The maximum of the specific transmission loss and the credited renewable electricity are left
  // out entirely for an existing building.
  if (neubau) {
    AddTextElement(xml, section, L"spezifischer-Transmissionswaermeverlust-Hoechstwert", Zahl(v.m_dHTMaxTabelle, 2));
    // GEG 2020: the fulfilment credited for on-site renewable electricity, a whole percent.
    const CString strom =
        geg ? CEnergieausweisXML::FormatXmlInt(static_cast<int>(Erfuellung(v.m_Regenerativ, enRegenerativArt::Photovoltaik)))
            : CString(L"0");
    // The cast drops the fraction, so 15.9 becomes 15; editions other than GEG write a plain 0.
    AddTextElement(xml, section, L"angerechneter-lokaler-erneuerbarer-Strom", strom);
  }
  // These elements exist in the GEG edition only; the other editions go straight on to the figures
  // per A_N.
  if (geg) {
    AddTextElement(xml, section, L"Innovationsklausel", L"false");
    // No input states that the district provision applies.
    AddTextElement(xml, section, L"Quartiersregelung", L"false");
    WriteHoechstwerte(xml, section, v);
    WriteEnergietraegerListe(xml, section);
  }

  // Per A_N only after a whole successful calculation; stale results give 0.
  const int stellen = geg ? 2 : 1;
  // The quiet form of the question: a missing area shows no message here and only makes ok false.
  const double A_N = v.GetAN(true);
  // Both the heat balance and the installation must have a non-zero status. A_N > 0.0 comes last
  // and guards the three divisions below: with m_dQE = 15000 and A_N = 150 the value is 100, and
  // with either status at 0 it is 0 although m_dQE still holds a number.
  const bool ok = v.m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] != 0 &&
                  v.m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] != 0 && A_N > 0.0;
  AddTextElement(xml, section, L"Endenergiebedarf-Waerme-AN", Zahl(ok ? v.m_dQE / A_N : 0.0, stellen));
  AddTextElement(xml, section, L"Endenergiebedarf-Hilfsenergie-AN", Zahl(ok ? v.m_dHilfsenergie / A_N : 0.0, stellen));
  if (geg) {
    // The total keeps its own quiet A_N; asked aloud here, so that a missing area reaches
    // the pane also without lines or twin.
    v.GetAN(false);
    AddTextElement(xml, section, L"Endenergiebedarf-Gesamt", Zahl(v.GetEndenergieProAN(), 2));
  }
  AddTextElement(xml, section, L"Primaerenergiebedarf", Zahl(ok ? v.m_dQP / A_N : 0.0, stellen));
  // In the GEG edition WriteHoechstwerte has already written this element for a new building, so
  // the condition keeps it from appearing twice.
  if (!geg) AddTextElement(xml, section, L"Primaerenergiebedarf-Hoechstwert-Neubau", Zahl(v.m_dqpMax, 1));
  // Asked from xml and not from the variant, unlike the figures around it.
  AddTextElement(xml, section, L"Energieeffizienzklasse", xml.GetEnergieeffizienzklasse());
  WriteErneuerbareEnergien(xml, section);
  AddTextElement(xml, section, L"Sommerlicher-Waermeschutz", v.m_Druckdaten.SommerlicherWaermeschutz != 0 ? L"true" : L"false");
  // The only result there is; failures leave as COM errors, not as false.
  return true;
}
