// CKalmTrinkwasserStrang: one hot-water line of a variant (element type 6007):
// distribution, storage, basic and peak generator, solar system, their shares, and the
// link to the heating line whose basic generator heats the water.
#pragma once

#include "QHTBase.h"
#include "calc/strang.h"
#include "calc/strang_element.h"
#include "calc/strang_knoten.h"
#include "catalogues/containers.h"
#include "model/erzeuger.h"
#include "model/solaranlage.h"
#include "model/speicher.h"

class CKalmHeizungStrang;
class CKalmVariante;

// Heating-line link values besides an element number.
inline constexpr int kHeizungStrangKeiner = -1;
inline constexpr int kHeizungStrangAutomatisch = -2;

// Supply kinds.
inline constexpr int kVersorgungGebaeudezentral = 0;
inline constexpr int kVersorgungWohnungszentral = 1;
inline constexpr int kVersorgungDezentral = 2;

// Results of the line's own calculation; zero until it ran, never saved.
struct sTrinkwasserStrangErgebnis {
  double CO2Hilf = 0, CO2Grund = 0, CO2Spitze = 0, CO2Solar = 0, CO2Gesamt = 0;  // [kg/(m²a)]
  double qTWce = 0, qTWceHE = 0, qTWd = 0, qhTWd = 0, qTWdHE = 0, qTWs = 0, qhTWs = 0, qTWsHE = 0;
  double qhTW = 0, qTW = 0;
  double eTWg[3] = {}, qTWgHE[3] = {}, QTWE[3] = {}, fp[3] = {}, QTWP[3] = {};
  double Summen[7] = {};  // indices kSummeQE ... kSummeJahrQP
};

// The totals of sTrinkwasserStrangErgebnis::Summen: per m² of the line, then per year.
inline constexpr int kSummeQE = 0;       // Q(TW,E) [kWh/(m²a)]
inline constexpr int kSummeQP = 1;       // Q(TW,P)
inline constexpr int kSummeQHE = 2;      // Q(TW,HE)
inline constexpr int kSummeQPHE = 3;     // its primary energy
inline constexpr int kSummeJahrQE = 4;   // [kWh/a]
inline constexpr int kSummeJahrQHE = 5;
inline constexpr int kSummeJahrQP = 6;

class CKalmTrinkwasserStrang : public CKalmStrangElement, public CKalmStrang {
  DECLARE_DYNCREATE(CKalmTrinkwasserStrang)

 public:
  explicit CKalmTrinkwasserStrang(CProElement* owner = nullptr);
  ~CKalmTrinkwasserStrang() override;
  // Copies every saved field through the source's node; the element number stays.
  CKalmTrinkwasserStrang& operator=(const CKalmTrinkwasserStrang& quelle);

  // Host slots; the leaf slots are the line base's.
  LPCTSTR getProKennung() const override;
  // A link to an element the host copied takes the copy's number.
  void PostCopy() override;
  using CProElement::setProNode;
  bool setProNode(CProNodeBase* node, bool bNummer) override;
  // Node "TwStrang"; the caller owns it.
  CProNodeBase* getProNode() const override;
  int GetIconIndex() override;

  // Fills the line from one hot-water line of the diagram catalogue ("DATA_TW:...").
  void ReadDiagrammZeile(const wchar_t* zeile);
  CString& GetBeschreibung(CString& out, CKalmVariante* variante);

  // Set at construction and by every input setter; the calculation does not clear it.
  void SetBerechnungNoetig() { NeedCalc = 1; }
  bool IsBerechnungNoetig() const { return NeedCalc != 0; }

  // The heating line whose basic generator heats this line, or null; resolves the link
  // without writing it (a fixed link to a line that cannot heat water gives null for now).
  CKalmHeizungStrang* GetHeizungStrang();
  // The number an automatic link settles on (stored into the link); -1 when none.
  int FindHeizungStrangNummer();
  // With bPruefen a number must name a heating line whose basic generator may heat water.
  void SetHeizungStrangNummer(int nummer, bool bPruefen);

  // The generator that heats the water: the linked heating line's basic generator, else
  // the own one; never null.
  CKalmErzeuger* GetGrundErzeuger();
  CKalmErzeuger* GetSpitzenErzeuger() { return &SpitzenErzeuger; }
  CKalmSolaranlage* GetSolaranlage() { return &Solaranlage; }
  // The storage built into GetGrundErzeuger(), else the own one; never null.
  CKalmSpeicher* GetSpeicher();
  int GetGrundEnergietraeger();
  int GetSpitzenEnergietraeger() const { return SpitzenEnergietraeger; }
  int GetGrundErzeugerGruppe();
  // The names older callers use: the carrier of the generator that heats the water.
  int GetGrundErzeugerTyp() { return GetGrundEnergietraeger(); }
  void SetGrundErzeugerTyp(int flag) { SetGrundEnergietraeger(flag); }
  CKalmSolarGruppe* FindSolarGruppe() const;
  CKalmSpeicherGruppe* FindSpeicherGruppe() const;

  double GetGrundErzeugerLeistung(double A, bool bBerechnet) const;
  double GetSpitzenErzeugerLeistung(double A, bool bBerechnet) const;
  double GetSpeichervolumen(double A, bool bBerechnet);
  bool IsGrundErzeugerLeistungGesetzt() const { return FilterGrundErzeuger.IsGesetzt(); }
  bool IsSpitzenErzeugerLeistungGesetzt() const { return FilterSpitzenErzeuger.IsGesetzt(); }
  bool IsSpeichervolumenGesetzt() const { return FilterSpeicher.IsGesetzt(); }
  double GetGrundErzeugerAbweichungOben() const { return FilterGrundErzeuger.Oben; }
  double GetGrundErzeugerAbweichungUnten() const { return FilterGrundErzeuger.Unten; }
  double GetSpitzenErzeugerAbweichungOben() const { return FilterSpitzenErzeuger.Oben; }
  double GetSpitzenErzeugerAbweichungUnten() const { return FilterSpitzenErzeuger.Unten; }
  double GetSpeicherAbweichungOben() const { return FilterSpeicher.Oben; }
  double GetSpeicherAbweichungUnten() const { return FilterSpeicher.Unten; }

  // [m²]: 0 without a solar system; the user's value when it is 0 or more; else computed.
  double GetKollektorflaeche();
  double CalcKollektorflaeche();
  // [°]: the user's tilt when 0 or more, else 30; the orientation when -90 or more, else -20.
  double GetKollektorNeigung() const;
  double GetKollektorAusrichtung() const;
  // Equal in every input an installation diagram fixes. Compares the storages and
  // generators in effect, so it resolves both lines' heating-line links.
  bool IsGleicheAnlage(const CKalmTrinkwasserStrang* andere);

  // Input setters: a changed value marks the line and invalidates the variant's
  // installation; an equal one changes nothing.
  void SetZirkulation(int wert);
  void SetLeitungsverlegung(int wert);
  // Count of identical lines and share of A_N (the strand page's edits): compare, mark the
  // line and the variant, store.
  void SetAnzahl(int anzahl);
  void SetAnteil(double anteil);
  void SetVersorgungsart(int wert);
  // When all three counts are then 0, the next type's count becomes 1.
  void SetAnzahlTyp1(int wert);
  void SetAnzahlTyp2(int wert);
  void SetAnzahlTyp3(int wert);
  // Also the coverage mode back to automatic.
  void SetGrundErzeugerGruppe(int gruppe);
  void SetGrundErzeuger(const CKalmErzeuger& erzeuger);
  void SetGrundEnergietraeger(int flag);
  void SetSpitzenEnergietraeger(int flag);
  void SetSpeicherGruppe(int gruppe);
  void SetSpeicher(const CKalmSpeicher& speicher);
  void SetSpeicherAufstellung(int wert);
  void SetPumpeImErzeuger(int wert);
  // New share min(v, 1 - other share); the basic share takes the difference.
  void SetSpitzenlastAnteil(double v);
  void SetSolarAnteil(double v);
  // Stored without marking the line.
  void SetGrundErzeugerLeistung(double wert) { FilterGrundErzeuger.Wert = wert; }
  void SetSpeichervolumen(double wert) { FilterSpeicher.Wert = wert; }
  void SetGrundErzeugerAbweichungOben(double wert) { FilterGrundErzeuger.Oben = wert; }
  void SetGrundErzeugerAbweichungUnten(double wert) { FilterGrundErzeuger.Unten = wert; }
  void SetSpitzenErzeugerAbweichungOben(double wert) { FilterSpitzenErzeuger.Oben = wert; }
  void SetSpitzenErzeugerAbweichungUnten(double wert) { FilterSpitzenErzeuger.Unten = wert; }
  void SetSpeicherAbweichungOben(double wert) { FilterSpeicher.Oben = wert; }
  void SetSpeicherAbweichungUnten(double wert) { FilterSpeicher.Unten = wert; }

  // The calculation (trinkwasser_berechnung.cpp). calc 0: only the shares, result 0. Else
  // the whole line from zeroed results; 1 when every step succeeded or the line has no
  // area (A_N × share × count not above 0), else 0. Stored as BerechnungErfolgreich.
  int Calculate(int calc);
  // The basic generator against the variant's edition; a counted error when refused.
  void CheckErzeuger();
  // The steps; each returns 1, CalcErzeuger 0 when a generator part failed.
  int CalcVerteilung(CKalmVariante& v);
  int CalcSpeicher(CKalmVariante& v);
  int CalcDeckungsanteile(CKalmVariante& v);
  int CalcErzeuger(CKalmVariante& v);
  void CalcCO2(CKalmVariante& v);
  // The demand part, which reads inputs only: distribution, storage, Σq, shares and q(h,TW).
  // A heating line's biomass generator runs it for the lines it serves before its e(H,g).
  int CalcBedarf(CKalmVariante& v);
  // f_p of a fuel-cell device on its primary-energy table (product 12650 only; fp stays else).
  static void KorrigiereFpTabelle(double& fp, const double& qh, const double& A, bool niedertemperatur,
                                  bool zirkulation, int produktId);
  // The table value at (A [m²], q_h [kWh/(m²a)]); the result is IsKwkTabellenbereich.
  static bool GetFpTabellenwert(double& fp, const double& qh, const double& A, bool niedertemperatur,
                                bool zirkulation, bool flag);

  // Saved fields, in declaration order (count and share in CKalmStrang).
  int BerechnungErfolgreich = 1;  // of the last calculation
  int Zirkulation = 0;
  int Leitungsverlegung = 0;  // 0 inside, 1 outside the thermal envelope
  int Versorgungsart = kVersorgungGebaeudezentral;
  int AnzahlTyp1 = 1;  // decentral: 1 room, 1 tap
  int AnzahlTyp2 = 0;  // 1 room, several taps
  int AnzahlTyp3 = 0;  // 2 rooms with a common installation wall
  int HeizungStrangNummer = kHeizungStrangAutomatisch;
  int NurHeizperiode = 0;  // the heating boiler heats the water only in the heating period
  int GrundErzeugerGruppe = kGruppeDinProdukte;
  CKalmErzeuger GrundErzeuger;
  int GrundEnergietraeger = kEnergietraegerHeizoel;
  int SpitzenEnergietraeger = kEnergietraegerKeiner;
  int SpitzenErzeugerGruppe = kGruppeDinProdukte;
  CKalmErzeuger SpitzenErzeuger;  // id 0: none
  int SpeicherGruppe = kGruppeDinProdukte;
  CKalmSpeicher Speicher;
  int SpeicherAufstellung = 0;  // 0 inside, 3 outside in the cellar, 2 in the roof
  int PumpeImErzeuger = 0;
  int DeckungsModus = kDeckungAutomatisch;
  double GrundAnteil = 0.0;
  double SpitzenAnteil = 0.0;
  double SolarAnteil = 0.0;
  int SolarGruppe = kGruppeDinProdukte;
  CKalmSolaranlage Solaranlage;    // id 0: none
  double Kollektorflaeche = -1.0;  // [m²] negative: computed
  double KollektorNeigung = -1.0;  // [°] negative: 30
  double KollektorAusrichtung = -100.0;  // [°] below -90: -20
  sFilterWert FilterGrundErzeuger;    // [kW]
  sFilterWert FilterSpitzenErzeuger;  // [kW]
  sFilterWert FilterSpeicher;         // [l]
  int NeedCalc = 1;

  sTrinkwasserStrangErgebnis Ergebnis;
  sErzeugerWaerme ErzeugerWaerme[3];  // basic, peak, solar
  CString Texte[5];  // distribution, storage name, two empty, solar marker

 private:
  void Markiere();
  // The heating line an automatic link resolves to now; -1 when none.
  int SucheHeizungStrangNummer();
  template <class T>
  void Setze(T& feld, const T& wert) {
    if (feld == wert) return;
    Markiere();
    feld = wert;
  }
  // The count of type n (1..3) set, then the rule that one count stays above 0.
  void SetAnzahlTyp(int& feld, int wert, int& naechster);

  kalm::calc::detail::BehalteneKnoten m_Behalten;
};
