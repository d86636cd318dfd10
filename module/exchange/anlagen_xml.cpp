// The heating and hot-water systems of the demand section.
#include "exchange/anlagen_xml.h"

#include <cmath>

#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "exchange/bedarfswerte.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/energietraeger_xml.h"
#include "frame/variante.h"
#include "model/brennstoff.h"
#include "model/erzeuger.h"

namespace {

// The fallback of both construction texts when neither class nor kind bits lead to a more specific
// one.
constexpr wchar_t kSonstiges[] = L"Sonstiges";

// Catalogue classes of the generators.
constexpr int kKesselAb1995 = 2;
constexpr int kBiomasse = 3;
// The heat pumps are tested as one closed range, 4 to 7, so both ends belong to it.
constexpr int kWaermepumpeErste = 4;
constexpr int kWaermepumpeLetzte = 7;
constexpr int kGasSpeicherwasserheizer = 10;
constexpr int kSolar = 11;
constexpr int kElektroSpeicher = 16;
constexpr int kGasDurchlauf = 17;
constexpr int kKesselBis1994 = 19;

// A row of the construction texts: the kind bits (any of them) and the catalogue id it
// needs; 0 needs nothing.
struct sBauweise {
  int bits;
  int id;
  const wchar_t* text;
};

// DIN V 4701-10 constructions of the boilers before 1995, by product id first.
constexpr sBauweise kKesselBis1994Zeilen[] = {
    {1, 48, L"Umstell-/Wechselbrandkessel"},
    {1, 49, L"Feststoffkessel"},
    {1, 50, L"Standard-Heizkessel als Gas-Spezial-Heizkessel"},
    {8, 51, L"Niedertemperatur-Heizkessel als Gas-Spezial-Heizkessel"},
    {8, 52, L"Niedertemperatur-Heizkessel als Umlaufwasserheizer"},
    {1, 53, L"Standard-Heizkessel als Gebläsekessel mit Brennertausch"},
    {8, 54, L"Niedertemperatur-Heizkessel als Gebläsekessel mit Brennertausch"},
    {4, 0, L"Brennwertkessel (bis 1994)"},
    {1, 0, L"Standard-Heizkessel als Gebläsekessel"},
};
// A row matches on any one of its bits, so kind 8 and kind 16 both give the low-temperature text.
// The order decides when several bits are set: 1 together with 8 gives the standard boiler.
constexpr sBauweise kKesselAb1995Zeilen[] = {
    {1, 0, L"Standard-Heizkessel (ab 1995)"},
    {8 | 16, 0, L"Niedertemperatur-Heizkessel (ab 1995)"},
    {4 | 32, 0, L"Brennwertkessel (ab 1995)"},
};
// Taken when no row above matches, so a boiler of this class never ends up as "Sonstiges".
constexpr wchar_t kKesselAb1995Sonst[] = L"Brennwertkessel-verbessert";
constexpr sBauweise kWaermepumpenZeilen[] = {
    {256, 0, L"Elektrisch betriebene Luft/Wasser-Heizungswärmepumpe"},
    {512, 0, L"Elektrisch betriebene Abluft/Wasser-Heizungswärmepumpe"},
    {128, 0, L"Elektrisch betriebene Wasser/Wasser-Heizungswärmepumpe"},
    {64, 0, L"Elektrisch betriebene Sole/Wasser-Heizungswärmepumpe"},
};
// Every other class; a row with id and bits needs both.
constexpr sBauweise kSonstigeZeilen[] = {
    {0, 18, L"Dezentrale Kraft-Wärme-Kopplung"},
    {8192 | 16384, 0, L"Fern-/Nahwärme"},
    {0x40000, 31, L"Zentral elektrisch beheizte Wärmeerzeuger"},
    {0x800000, 31, L"Dezentrales elektrisches Direktheizgerät"},
    {0x80000, 32, L"Dezentrale Elektro-Speicherheizung"},
    {0x2000000, 55, L"Dezentrale Kraft-Wärme-Kopplung"},
};

// The first matching row wins, so rows with an id must stand before the general ones for the same
// bits. Of the boilers before 1995, kind 1 with id 50 gives the Gas-Spezial-Heizkessel, while kind
// 1 with id 99 falls through to the last row. Kind 8 with id 99 matches nothing and gives a null
// pointer, which the caller must replace.
template <size_t N>
const wchar_t* ErsteZeile(const sBauweise (&zeilen)[N], int k, int id) {
  for (const sBauweise& z : zeilen) {
    // The test for 0 is needed because k & 0 is always 0: without it a row that asks only for an
    // id, such as the one for id 18, could never match.
    if (z.bits != 0 && (k & z.bits) == 0) continue;
    if (z.id != 0 && id != z.id) continue;
    return z.text;
  }
  return nullptr;
}

// Turns a missing variant into a COM error exception, so the callers can use the reference without
// a test of their own.
CKalmVariante& Variante(const CEnergieausweisXML& xml) {
  if (xml.m_pVariante == nullptr) _com_issue_error(E_POINTER);
  return *xml.m_pVariante;
}

CString Zahl(double wert, int stellen) { return CEnergieausweisXML::FormatXmlNumber(wert, stellen); }

// The year comes from the variant and not from the single generator, so all systems of a variant
// carry the same text.
CString Baujahr(const CKalmVariante& v) {
  CString text;
  v.GetBaujahrWaermeerzeugerText(text);
  return text;
}

// Writes one Heizungsanlage element for a base or peak generator. The caller passes the energy
// carrier and primary-energy factor that belong to that generator, because the strand holds them
// separately for each.
void WriteErzeuger(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const CKalmHeizungStrang& strang,
                   const CKalmErzeuger& erzeuger, int traeger, double fp) {
  CKalmVariante& v = Variante(xml);
  const CBrennstoff* b = v.GetEnergietraeger(traeger);
  IXMLDOMNodePtr e = xml.AddElement(section, L"Heizungsanlage");
  AddTextElement(xml, e, L"Waermeerzeuger-Bauweise-4701", GetWaermeerzeugerBauweise(xml, erzeuger));
  AddTextElement(xml, e, L"Nennleistung", Zahl(erzeuger.GetRechenQN(), 0));
  AddTextElement(xml, e, L"Waermeerzeuger-Baujahr", Baujahr(v));
  AddTextElement(xml, e, L"Anzahl-baugleiche", CEnergieausweisXML::FormatXmlInt(strang.Anzahl));
  // The energy carrier may be unknown to the variant; index -1 then stands in for the missing
  // fuel.
  AddTextElement(xml, e, L"Energietraeger", GetEnergietraegerText(xml, b != nullptr ? b->Index : -1));
  AddTextElement(xml, e, L"Primaerenergiefaktor", Zahl(fp, 2));
  if (v.IsEditionGEG()) {
    // The cast cuts off decimals, so 240.9 is written as 240; without a fuel the value is 0.
    AddTextElement(xml, e, L"Emissionsfaktor",
                   b != nullptr ? CEnergieausweisXML::FormatXmlInt(static_cast<int>(b->CO2)) : CString(L"0"));
  }
}

// Takes the finished construction text instead of a generator, since the solar system has no
// generator object to derive it from.
void WriteTrinkwassererzeuger(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const CKalmTrinkwasserStrang& strang,
                              const CString& bauweise) {
  IXMLDOMNodePtr e = xml.AddElement(section, L"Trinkwarmwasseranlage");
  AddTextElement(xml, e, L"Trinkwarmwassererzeuger-Bauweise-4701", bauweise);
  AddTextElement(xml, e, L"Trinkwarmwassererzeuger-Baujahr", Baujahr(Variante(xml)));
  AddTextElement(xml, e, L"Anzahl-baugleiche", CEnergieausweisXML::FormatXmlInt(strang.Anzahl));
}

}  // namespace

// The catalogue class picks the table, then kind bits and id pick the row. Whatever leaves text
// null ends as "Sonstiges" at the return.
CString GetWaermeerzeugerBauweise(const CEnergieausweisXML&, const CKalmErzeuger& erzeuger) {
  const int klasse = erzeuger.BerechnungsTyp;
  const int k = erzeuger.ErzeugerTyp;
  const int id = erzeuger.Id;
  const wchar_t* text = nullptr;
  if (klasse == kKesselBis1994) {
    text = ErsteZeile(kKesselBis1994Zeilen, k, id);
  } else if (klasse == kKesselAb1995) {
    text = ErsteZeile(kKesselAb1995Zeilen, k, id);
    if (text == nullptr) text = kKesselAb1995Sonst;
  } else if (klasse == kBiomasse) {
    // A generator of this class without the bit keeps the null text and is reported as
    // "Sonstiges"; the general table is not consulted for it.
    if ((k & 0x400000) != 0) text = L"Biomasse-Wärmeerzeuger";
  } else if (klasse == kSolar) {
    text = L"Solare Heizungsunterstützung";
  } else if (klasse >= kWaermepumpeErste && klasse <= kWaermepumpeLetzte) {
    text = ErsteZeile(kWaermepumpenZeilen, k, id);
  } else {
    text = ErsteZeile(kSonstigeZeilen, k, id);
  }
  return text != nullptr ? text : kSonstiges;
}

CString GetTrinkwassererzeugerBauweise(const CEnergieausweisXML&, const CKalmErzeuger& erzeuger, bool beheizt) {
  const int klasse = erzeuger.BerechnungsTyp;
  const int k = erzeuger.ErzeugerTyp;
  // Being fed by a heating strand outranks the generator's own class and kind, so this test has to
  // come first.
  if (beheizt) return L"über Heizungsanlage beheizter Speicher";
  if (klasse == kElektroSpeicher || (k & 0x20000) != 0) return L"Elektro-Speicher";
  if (klasse == kGasSpeicherwasserheizer || klasse == kGasDurchlauf) {
    return L"Direkt beheizter Trinkwarmwasserspeicher (Gas)";
  }
  // Tested after the storage kinds: a generator with both bits 0x20000 and 0x800000 is reported as
  // "Elektro-Speicher".
  if ((k & 0x800000) != 0) return L"Elektro-Durchlauferhitzer";
  return kSonstiges;
}

// Writes up to three elements for a strand: base generator, peak generator and solar support.
// Their primary-energy factors are fp[0], fp[1] and fp[2] in that order.
void WriteHeizungsanlage(CEnergieausweisXML& xml, IXMLDOMNodePtr section, CKalmHeizungStrang& strang) {
  if (IsErzeugerVorhanden(strang.GrundErzeuger)) {
    WriteErzeuger(xml, section, strang, strang.GrundErzeuger, strang.GrundEnergietraeger, strang.Ergebnis.fp[0]);
  }
  if (IsErzeugerVorhanden(strang.SpitzenErzeuger)) {
    WriteErzeuger(xml, section, strang, strang.SpitzenErzeuger, strang.SpitzenEnergietraeger, strang.Ergebnis.fp[1]);
  }
  if (strang.SolarUnterstuetzung == 0) return;
  CKalmVariante& v = Variante(xml);
  // Solar support has no generator object, so the element is built here with fixed texts and a
  // nominal output of 0. Its child elements follow the same sequence as in WriteErzeuger and need
  // to be kept in step with it.
  IXMLDOMNodePtr e = xml.AddElement(section, L"Heizungsanlage");
  AddTextElement(xml, e, L"Waermeerzeuger-Bauweise-4701", L"Solare Heizungsunterstützung");
  AddTextElement(xml, e, L"Nennleistung", L"0");
  AddTextElement(xml, e, L"Waermeerzeuger-Baujahr", Baujahr(v));
  AddTextElement(xml, e, L"Anzahl-baugleiche", CEnergieausweisXML::FormatXmlInt(strang.Anzahl));
  AddTextElement(xml, e, L"Energietraeger", GetSolarEnergietraegerText(xml));
  AddTextElement(xml, e, L"Primaerenergiefaktor", Zahl(strang.Ergebnis.fp[2], 2));
  if (v.IsEditionGEG()) AddTextElement(xml, e, L"Emissionsfaktor", L"0");
}

void WriteHeizungsanlagen(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  HeizungsStraenge straenge;
  GetHeizungsStraenge(xml, straenge);
  for (int i = 0; i < straenge.GetSize(); ++i) WriteHeizungsanlage(xml, section, *straenge[i]);
}

void WriteTrinkwarmwasseranlage(CEnergieausweisXML& xml, IXMLDOMNodePtr section, CKalmTrinkwasserStrang& strang) {
  const CKalmErzeuger* grund = strang.GetGrundErzeuger();
  if (IsErzeugerVorhanden(*grund)) {
    // A linked heating strand matters only for the base generator; the peak generator below is
    // always described by its own class and kind.
    const bool beheizt = strang.GetHeizungStrang() != nullptr;
    WriteTrinkwassererzeuger(xml, section, strang, GetTrinkwassererzeugerBauweise(xml, *grund, beheizt));
  }
  if (IsErzeugerVorhanden(strang.SpitzenErzeuger)) {
    WriteTrinkwassererzeuger(xml, section, strang, GetTrinkwassererzeugerBauweise(xml, strang.SpitzenErzeuger, false));
  }
  // An Id of 0 means that the strand has no solar system.
  if (strang.Solaranlage.Id != 0) WriteTrinkwassererzeuger(xml, section, strang, L"Solare Trinkwarmwasserbereitung");
}

void WriteTrinkwarmwasseranlagen(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  TrinkwasserStraenge straenge;
  GetTrinkwasserStraenge(xml, straenge);
  for (int i = 0; i < straenge.GetSize(); ++i) WriteTrinkwarmwasseranlage(xml, section, *straenge[i]);
}

// Adds up the buffer storage volumes of all heating strands.
double GetPufferspeicherVolumen(CEnergieausweisXML& xml) {
  HeizungsStraenge straenge;
  GetHeizungsStraenge(xml, straenge);
  CKalmVariante& v = Variante(xml);
  double summe = 0.0;
  for (INT_PTR i = straenge.GetSize() - 1; i >= 0; --i) {
    CKalmHeizungStrang& s = *straenge[i];
    // The area served by all identical strands together: 2 strands with a share of 0.25 each in a
    // building of 400 m² give 200 m². The number of strands is thus already in A, and the volume
    // is not multiplied by it again.
    const double A = s.Anzahl * s.Anteil * v.GetAN(false);
    const double V = s.CalcPufferspeicherVolumen(A, s.GrundErzeuger.BerechnungsTyp);
    // A volume of 0 or less adds nothing, so a negative result cannot reduce the sum of the other
    // strands.
    if (V > 0.0) summe += V;
  }
  return summe;
}

// Works like GetPufferspeicherVolumen, but over the hot-water strands, again with the area of all
// identical strands together.
double GetTrinkwasserspeicherVolumen(CEnergieausweisXML& xml) {
  TrinkwasserStraenge straenge;
  GetTrinkwasserStraenge(xml, straenge);
  CKalmVariante& v = Variante(xml);
  double summe = 0.0;
  for (INT_PTR i = straenge.GetSize() - 1; i >= 0; --i) {
    CKalmTrinkwasserStrang& s = *straenge[i];
    const double A = s.Anzahl * s.Anteil * v.GetAN(false);
    const double V = s.GetSpeichervolumen(A, false);
    if (V > 0.0) summe += V;
  }
  return summe;
}

// Only the first heating strand decides, even when others run at different temperatures.
CString GetAuslegungstemperaturText(CEnergieausweisXML& xml) {
  HeizungsStraenge straenge;
  GetHeizungsStraenge(xml, straenge);
  // Without this return the access to the first strand below would reach into an empty list.
  if (straenge.GetSize() == 0) return CString();
  // Rounding to whole degrees comes before the limits: 55.4 becomes 55 and gives "55/45", while
  // 55.5 becomes 56 and gives "70/55". Above 90 the text stays empty.
  const double t = std::floor(straenge[0]->VorlaufTemperatur + 0.5);
  if (t <= 35.0) return L"35/28";
  if (t <= 55.0) return L"55/45";
  if (t <= 70.0) return L"70/55";
  if (t <= 90.0) return L"90/70";
  return CString();
}

// A single generator outside the envelope is enough for "false"; a building without heating
// strands gives "true".
CString GetHeizungInnerhalbHuelleText(CEnergieausweisXML& xml) {
  HeizungsStraenge straenge;
  GetHeizungsStraenge(xml, straenge);
  for (int i = 0; i < straenge.GetSize(); ++i) {
    const CKalmHeizungStrang& s = *straenge[i];
    // The location flag counts only when the generator exists, so a flag set for an absent one has
    // no effect.
    if (IsErzeugerVorhanden(s.GrundErzeuger) && s.GrundErzeugerAusserhalb != 0) return L"false";
    if (IsErzeugerVorhanden(s.SpitzenErzeuger) && s.SpitzenErzeugerAusserhalb != 0) return L"false";
  }
  return L"true";
}

CString GetZirkulationText(CEnergieausweisXML& xml) {
  TrinkwasserStraenge straenge;
  GetTrinkwasserStraenge(xml, straenge);
  for (int i = 0; i < straenge.GetSize(); ++i) {
    // One strand without circulation settles the answer for the whole building; "true" remains
    // when all strands have it or there are none.
    if (straenge[i]->Zirkulation == 0) return L"false";
  }
  return L"true";
}
