// CKalmLueftungStrang: one ventilation line of a variant (element type 6009): the unit of
// the ventilation catalogue, air change, ducts, air-heating transfer settings and the
// heating lines it credits.
#pragma once

#include "QHTBase.h"
#include "calc/luftkanal.h"
#include "calc/strang.h"
#include "calc/strang_element.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_knoten.h"

class CKalmVariante;

// Results of the line's own calculation; zero until it ran, never saved.
struct sLueftungStrangErgebnis {
  double qhg[3] = {};  // heat recovery, heat pump, heating register
  double qhd = 0, qhce = 0, dqhn = 0, qhL = 0;
  double eLg[3] = {};
  double QLE_WP = 0, QLE_Register = 0;
  double fpStrom = 3.0;  // primary-energy factor of electricity until calculated
  double fpRegister = 0;
  double QLP_WP = 0, QLP_Register = 0, QLE_Summe = 0, QLP_Summe = 0;
  double qLgHE[3] = {};
  double qLceHE = 0, qLdHE = 0, QLHE = 0, QLHE_P = 0;
  double QE_Waerme = 0, QE_Hilf = 0, QP = 0;  // [kWh/a]
  double CO2Hilf = 0, CO2WP = 0, CO2Register = 0, CO2Gesamt = 0;
  double fG = 0;
};

class CKalmLueftungStrang : public CKalmStrangElement {
  DECLARE_DYNCREATE(CKalmLueftungStrang)

 public:
  explicit CKalmLueftungStrang(CProElement* owner = nullptr);
  ~CKalmLueftungStrang() override;
  // Copies every saved field through the source's node; the element number stays.
  CKalmLueftungStrang& operator=(const CKalmLueftungStrang& quelle);

  // Host slots; the leaf slots are the line base's.
  LPCTSTR getProKennung() const override;
  void PostCopy() override;
  using CProElement::setProNode;
  bool setProNode(CProNodeBase* node, bool bNummer) override;
  // The full node of WriteProNode, so that a copy the host makes through the node keeps
  // every field.
  CProNodeBase* getProNode() const override;
  int GetIconIndex() override;

  // Node "LuStrang"; the caller owns it. Fills an empty relation list first.
  CProNodeBase* WriteProNode();
  // Fills the line from one ventilation line of the diagram catalogue ("DATA_LU:...").
  void ReadDiagrammZeile(const wchar_t* zeile);
  CString& GetBeschreibung(CString& out);

  // The host's needs-calculation state: set by every setter, cleared by the calculation.
  void SetBerechnungNoetig() { m_nNeedCalc = 1; }
  bool IsBerechnungNoetig() const { return IsNeedToCalc(); }

  // The heating relations; an empty list first gets the variant's last heating line.
  CStrangBeziehungen& GetHzBeziehungen();
  // The same as a copy; the line keeps its own list.
  CStrangBeziehungen GetHzBeziehungenWirksam() const;
  // Replaces the list by a copy; always marks.
  void SetHzBeziehungen(const CStrangBeziehungen& liste);
  // The name of the unit, empty when the catalogue has no unit of that id.
  void GetLuErzeugerName(CString& name) const;
  bool IsGleicheAnlage(const CKalmLueftungStrang* andere) const;
  // q(h,ce) of the air heating [kWh/(m²a)] by the line's flags.
  double GetUebergabeVerlust() const;
  // Δq(h,n) [kWh/(m²a)] of the air change n [1/h], held to 0.35..1.0 with a warning (the
  // reference twin takes n as it is).
  static double CalcLuftwechselKorrektur(CKalmVariante& variante, const double& n);

  // The calculation (lueftung_berechnung.cpp): 1, or 0 when the unit id names no unit.
  // CalcEp runs the two halves apart: the heat part (q(h,ce), q(h,d), q(h,g), Δq(h,n),
  // q(h,L)) reads no expenditure figure, so the heating lines can take its credit; the
  // expenditure part (e(L,g), f_p, the totals, CO2 and records) reads their results.
  int Calculate();
  int CalculateWaerme();
  int CalculateAufwand();
  void CalcCO2();

  // Input setters: a changed value marks the line and invalidates the variant's
  // installation; an equal one changes nothing.
  void SetAktiv(int wert);
  void SetLuErzeugerId(int id);
  void SetKanalLage(int wert);
  void SetLuftwechsel(double wert);
  void SetLufttemperaturUeber20(int wert);
  void SetAuslaesseAussenwand(int wert);
  void SetEinzelraumregelung(int wert);
  void SetZentraleVorregelung(int wert);
  void SetZusatzVentilatoren(int wert);
  // Count of identical lines and share of A_N (the strand page's edits): compare, mark the
  // line and the variant, store.
  void SetAnzahl(int anzahl);
  void SetAnteil(double anteil);

  // Saved fields, in declaration order.
  int Aktiv = 0;
  int Anzahl = 1;
  double Anteil = 1.0;
  int LuErzeugerId = 1;
  int KanalLage = LuftKanalAbschnitt::kAussenDach;  // 0 inside, 3 cellar, 2 roof
  double Luftwechsel = 0.4;  // n [1/h]
  int LufttemperaturUeber20 = 1;
  int AuslaesseAussenwand = 1;
  int Einzelraumregelung = 1;
  int ZentraleVorregelung = 0;
  int ZusatzVentilatoren = 0;
  CArray<LuftKanalAbschnitt, const LuftKanalAbschnitt&> Kanaele;  // empty: simplified duct loss

  sErzeugerWaerme ErzeugerWaerme[3];  // heat recovery, heat pump, heating register
  sLueftungStrangErgebnis Ergebnis;

 private:
  void Markiere();
  template <class T>
  void Setze(T& feld, const T& wert) {
    if (feld == wert) return;
    Markiere();
    feld = wert;
  }

  CStrangBeziehungen m_HzBeziehungen;
  kalm::calc::detail::BehalteneKnoten m_Behalten;
  // Between the two halves of a run: the heat part ran and the expenditure part is due.
  bool m_bAufwandOffen = false;
  int m_nErgebnis = 1;
};

class CluErzeuger;
class CKalmErzeuger;
class CBrennstoff;
// The heating-register part of a unit of kind 5, 6 or 7 fed by the heating lines: the
// feeding generator (null when the register is independent or nothing feeds it), its
// carrier record and its primary-energy factor (electricity otherwise).
CKalmErzeuger* GetGekoppeltenHzErzeuger(const CluErzeuger& unit, CKalmVariante& variante, CKalmLueftungStrang& strang);
CBrennstoff* GetRegisterEnergietraeger(const CluErzeuger& unit, CKalmVariante& variante, CKalmLueftungStrang& strang);
double GetRegisterFp(const CluErzeuger& unit, CKalmVariante& variante, CKalmLueftungStrang& strang);
