// CKalmHeizungStrang: one heating line of a variant (element type 6008): heat transfer,
// distribution, buffer storage, basic and peak generator, solar support, thermostat items,
// the choice filters and the lists of hot-water and ventilation lines it takes credits from.
#pragma once

#include "QHTBase.h"
#include "calc/strang.h"
#include "calc/strang_element.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_knoten.h"
#include "catalogues/containers.h"
#include "model/erzeuger.h"
#include "model/pritem.h"
#include "model/speicher.h"

class CKalmErzeugerGruppe;
class CKalmSpeicherGruppe;
class CKalmTrinkwasserStrang;
class CKalmVariante;
class CWaermeuebergabeSystem;

// Pump control of the heating circuit.
inline constexpr int kPumpeGeregelt = 0;
inline constexpr int kPumpeUngeregelt = 1;
inline constexpr int kPumpeImErzeuger = 2;

// Results of the line's own calculation; zero until it ran, never saved.
struct sHeizungStrangErgebnis {
  double CO2Grund = 0, CO2Spitze = 0, CO2Solar = 0, CO2Hilf = 0, CO2Gesamt = 0;  // [kg/(m²a)]
  double qhTW = 0, qhL = 0;        // credits of hot-water and ventilation lines
  double qce = 0, qceHE = 0, qd = 0, qdHE = 0, qs = 0, qsHE = 0;
  double qhNetto = 0, qH = 0;
  double eg[3] = {}, qgHE[3] = {}, qE[3] = {}, qHE[3] = {};
  double qHEGesamt = 0;
  double qEGesamt = 0, Reserve1 = 0;
  double fp[3] = {};
  double Reserve2 = 0;
  double qP[3] = {};
  double qPHE = 0, qPGesamt = 0;
  double QE = 0, QHE = 0, QP = 0;  // [kWh/a]
};

class CKalmHeizungStrang : public CKalmStrang, public CKalmStrangElement {
  DECLARE_DYNCREATE(CKalmHeizungStrang)

 public:
  explicit CKalmHeizungStrang(CProElement* owner = nullptr);
  ~CKalmHeizungStrang() override;
  // Copies every saved field through the source's node; the element number stays.
  CKalmHeizungStrang& operator=(const CKalmHeizungStrang& quelle);

  // Host slots; the leaf slots are the line base's.
  LPCTSTR getProKennung() const override;
  // Relations to elements the host copied take the copies' numbers.
  void PostCopy() override;
  using CProElement::setProNode;
  // False, the node untouched, unless it is "HzStrang"; otherwise reads it, consumes it,
  // true. With bNummer the saved element number is taken.
  bool setProNode(CProNodeBase* node, bool bNummer) override;
  // The full node of WriteProNode, so that a copy the host makes through the node keeps
  // every field.
  CProNodeBase* getProNode() const override;
  // Only while the owner holds at least two lines.
  int GetIconIndex() override;

  // Node "HzStrang"; the caller owns it. An empty relation list is written as the getters
  // would fill it, and stays empty in the line.
  CProNodeBase* WriteProNode();
  // Fills the line from one heating line of the diagram catalogue ("DATA_HZ:...").
  void ReadDiagrammZeile(const wchar_t* zeile);
  CString& GetBeschreibung(CString& out, CKalmVariante* variante);

  // Needs calculation: set by every input setter, cleared by the calculation.
  void SetBerechnungNoetig() { m_nNeedCalc = 1; }
  bool IsBerechnungNoetig() const { return IsNeedToCalc(); }

  CKalmErzeuger* GetGrundErzeuger() { return &GrundErzeuger; }
  CKalmErzeuger* GetSpitzenErzeuger() { return &SpitzenErzeuger; }
  CKalmThermostatVentil* GetThermostatVentil() { return &ThermostatVentil; }
  CKalmThermostatKopf* GetThermostatKopf() { return &ThermostatKopf; }
  bool IsPufferspeicherVorhanden() const { return Pufferspeicher.Id > 0; }

  // Filter values of the product choice.
  double GetGrundErzeugerAbweichungUnten() const { return FilterGrundErzeuger.Unten; }
  double GetGrundErzeugerAbweichungOben() const { return FilterGrundErzeuger.Oben; }
  double GetSpitzenErzeugerAbweichungUnten() const { return FilterSpitzenErzeuger.Unten; }
  double GetSpitzenErzeugerAbweichungOben() const { return FilterSpitzenErzeuger.Oben; }
  double GetSpeicherAbweichungUnten() const { return FilterSpeicher.Unten; }
  double GetSpeicherAbweichungOben() const { return FilterSpeicher.Oben; }
  bool IsGrundErzeugerLeistungGesetzt() const { return FilterGrundErzeuger.IsGesetzt(); }
  bool IsSpitzenErzeugerLeistungGesetzt() const { return FilterSpitzenErzeuger.IsGesetzt(); }
  bool IsSpeichervolumenGesetzt() const { return FilterSpeicher.IsGesetzt(); }
  // [kW]: the user's power, or with bBerechnet (or none set) the design output for A.
  double GetGrundErzeugerLeistung(double A, bool bBerechnet) const;
  double GetSpitzenErzeugerLeistung(double A, bool bBerechnet) const;
  // [l]: the user's volume, or the rule for installations before 1995 or 4 · A^0.7.
  double GetSpeichervolumen(double A, bool bBerechnet);
  // Stored without marking the line.
  void SetGrundErzeugerLeistung(const double& wert) { FilterGrundErzeuger.Wert = wert; }
  void SetSpeichervolumen(const double& wert) { FilterSpeicher.Wert = wert; }
  void SetGrundErzeugerAbweichungUnten(const double& wert) { FilterGrundErzeuger.Unten = wert; }
  void SetGrundErzeugerAbweichungOben(const double& wert) { FilterGrundErzeuger.Oben = wert; }
  void SetSpitzenErzeugerAbweichungUnten(const double& wert) { FilterSpitzenErzeuger.Unten = wert; }
  void SetSpitzenErzeugerAbweichungOben(const double& wert) { FilterSpitzenErzeuger.Oben = wert; }
  void SetSpeicherAbweichungUnten(const double& wert) { FilterSpeicher.Unten = wert; }
  void SetSpeicherAbweichungOben(const double& wert) { FilterSpeicher.Oben = wert; }

  // Input setters: a changed value marks the line and invalidates the variant's
  // installation; an equal one changes nothing.
  void SetWaermeuebergabeSystem(int id);
  void SetVerteilungHorizontal(int wert);
  void SetVerteilungVertikal(int wert);
  bool SetVorlaufTemperatur(const double& wert);
  bool SetRuecklaufTemperatur(const double& wert);
  void SetZusatzVentilatoren(bool wert);
  void SetSpeicherAufstellung(int wert);
  void SetPumpenRegelung(int wert);
  void SetGrundErzeugerGruppe(int gruppe);
  void SetGrundErzeugerAusserhalb(bool wert);
  void SetSpitzenErzeugerAusserhalb(bool wert);
  void SetGrundEnergietraeger(int flag);
  void SetSpitzenEnergietraeger(int flag);
  // The names older callers use for the carrier setters: the positions they fill hold the
  // energy carriers, so there is no generator-type field of its own.
  void SetGrundErzeugerTyp(int flag) { SetGrundEnergietraeger(flag); }
  void SetSpitzenErzeugerTyp(int flag) { SetSpitzenEnergietraeger(flag); }
  // Also the coverage mode back to automatic.
  void SetSolarUnterstuetzung(bool wert);
  // A different product: coverage automatic, the copy, and the pump follows whether the
  // generator has it built in.
  void SetGrundErzeuger(const CKalmErzeuger& erzeuger);
  // New share min(x, 1 - other share); the basic share takes the difference.
  void SetSolarAnteil(double x);
  // Count of identical lines and share of A_N (the strand page's edits): compare, mark the
  // line and the variant, store.
  void SetAnzahl(int anzahl);
  void SetAnteil(double anteil);
  void SetSpitzenlastAnteil(double x);

  // Replace a relation list by a copy; always mark.
  void SetTwBeziehungen(const CStrangBeziehungen& liste);
  void SetLuBeziehungen(const CStrangBeziehungen& liste);
  // The lists; an empty one first gets the variant's last line of its kind with share 1.0
  // (the hot-water list only with bFuellen).
  CStrangBeziehungen& GetTwBeziehungen(bool bFuellen);
  CStrangBeziehungen& GetLuBeziehungen();
  // The same lists as copies, filled as the getters would fill them; the line keeps its own
  // (checks and writers change nothing).
  CStrangBeziehungen GetTwBeziehungenWirksam() const;
  CStrangBeziehungen GetLuBeziehungenWirksam() const;

  // Lookups in the catalogues.
  CWaermeuebergabeSystem* GetUebergabeSystem() const;
  bool IsZentral() const;
  static bool IsRegelventilSystem(const CWaermeuebergabeSystem* system);
  static CKalmErzeugerGruppe* FindErzeugerGruppe(int id);
  CKalmSpeicherGruppe* FindSpeicherGruppe() const;
  CKalmSpeicher* FindSpeicherProdukt() const;
  CKalmPrItem* GetThermostatProdukt() const;
  // Equal in every input an installation diagram fixes.
  bool IsGleicheAnlage(const CKalmHeizungStrang* andere) const;

  // Collector areas of the solar support [m²].
  CKalmTrinkwasserStrang* FindSolarTwStrang() const;
  double GetKollektorflaeche() const;
  double GetMindestKollektorflaeche() const;

  // The calculation (heizung_berechnung.cpp). 1 when nothing was to do or the full run
  // ended without a generator error; 0 without a variant, after the shares alone (full
  // false, which leaves the line marked) or after such an error.
  int Calculate(bool full);
  // The demand part, which reads inputs only (strang_bedarf.cpp): credits, transfer, buffer,
  // distribution, q(H) and the shares. The hot-water lines' biomass generator runs it first.
  int CalcBedarf(CKalmVariante& v);
  // The basic generator against the variant's edition; a counted error when it may not be used.
  void CheckErzeuger();
  // θ(HK,m) [°C] of the design temperatures and the kind of the heat-transfer system.
  static double CalcHeizkreistemperatur(CKalmVariante& variante, double vorlauf, double ruecklauf,
                                        const int& systemArt);
  // Emitter exponent n: 1.1 for underfloor heating (kind 2), 1.3 otherwise.
  static double GetHeizkoerperExponent(const int& systemArt);
  // q(d) and q(d,HE) [kWh/(m²a)] over the area A [m²] (A_N × share × count).
  static double CalcVerteilverlust(CKalmVariante& variante, const CWaermeuebergabeSystem& system, int horizontal,
                                   int vertikal, double vorlauf, double ruecklauf, double A);
  static double CalcVerteilHilfsenergie(CKalmVariante& variante, const CWaermeuebergabeSystem& system,
                                        int pumpenRegelung, double vorlauf, double ruecklauf, double A);
  // The hot-water heat x2 [kWh/a] the basic generator supplies to the lines it heats.
  double GetTwWaermeMenge();
  // The heating-load figure x1 of the net demand after the ventilation credits.
  double CalcWpKennwert();
  // The buffer volume [l] the calculation takes: the user's volume when above 0, else
  // V(puffer) of the line's catalogue storage for the basic generator's calculation type.
  double CalcPufferspeicherVolumen(double A, int berechnungsTyp);

  // Saved fields, in declaration order (count and share in CKalmStrang).
  int WaermeuebergabeSystem = 1;
  int VerteilungHorizontal = 0;  // 0 inside, 1 outside the thermal envelope
  int VerteilungVertikal = 0;
  double VorlaufTemperatur = 70.0;   // [°C]
  double RuecklaufTemperatur = 55.0;  // [°C]
  int ZusatzVentilatoren = 0;
  int SpeicherAufstellung = 3;  // 0 inside, 3 outside in the cellar, 2 in the roof
  int PumpenRegelung = kPumpeGeregelt;
  int GrundErzeugerGruppe = kGruppeDinProdukte;
  int SpitzenErzeugerGruppe = kGruppeDinProdukte;
  CKalmErzeuger GrundErzeuger;
  CKalmErzeuger SpitzenErzeuger;  // id 0: none
  int GrundEnergietraeger = kEnergietraegerHeizoel;
  int SpitzenEnergietraeger = kEnergietraegerKeiner;
  int GrundErzeugerAusserhalb = 1;
  int SpitzenErzeugerAusserhalb = 1;
  int SolarUnterstuetzung = 0;
  int SpeicherGruppe = kGruppeDinProdukte;
  CKalmSpeicher Pufferspeicher;  // present with an id above 0
  int DeckungsModus = kDeckungAutomatisch;
  double GrundAnteil = 1.0;
  double SpitzenAnteil = 0.0;
  double SolarAnteil = 0.0;
  int ThermostatProduktId = 0;  // family of the thermostat catalogue; 0 none chosen
  CKalmThermostatVentil ThermostatVentil;
  CKalmThermostatKopf ThermostatKopf;
  sFilterWert FilterGrundErzeuger;    // [kW]
  sFilterWert FilterSpitzenErzeuger;  // [kW]
  sFilterWert FilterSpeicher;         // [l]

  sHeizungStrangErgebnis Ergebnis;
  sErzeugerWaerme ErzeugerWaerme[3];  // basic, peak, solar
  CString Texte[5];                   // not filled or saved by the line

 private:
  void Markiere();
  template <class T>
  void Setze(T& feld, const T& wert) {
    if (feld == wert) return;
    Markiere();
    feld = wert;
  }

  // The steps of Calculate, in their order.
  bool PruefeErzeuger(CKalmVariante& v);
  void CalcGutschriften(CKalmVariante& v);
  void CalcUebergabe(CKalmVariante& v);
  void CalcPufferspeicher(CKalmVariante& v);
  void CalcVerteilung(CKalmVariante& v);
  void CalcDeckungsanteile(CKalmVariante& v);
  bool CalcErzeuger(CKalmVariante& v);
  void CalcSummen(CKalmVariante& v);
  void CalcCO2(CKalmVariante& v);
  void BildeErzeugerWaerme(CKalmVariante& v);
  // The relation list's credit of each related line, removing entries that name no line of
  // that kind and starting over (the list holds only live lines afterwards).
  template <class Strang, class Wert>
  double SummeUeberBeziehungen(CStrangBeziehungen& liste, Wert wert);

  CStrangBeziehungen m_TwBeziehungen;
  CStrangBeziehungen m_LuBeziehungen;
  kalm::calc::detail::BehalteneKnoten m_Behalten;
};
