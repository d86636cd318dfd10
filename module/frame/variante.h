// CKalmVariante: one certificate variant of a certificate project, its inputs, its
// embedded installation data and the results of its last calculation.
#pragma once

#include "QHTBase.h"
#include "calc/strang.h"
#include "calc/strang_variante.h"
#include "catalogues/ep_diagramm.h"
#include "catalogues/ep_diagramm_filter.h"
#include "frame/variante_daten.h"
#include "frame/variante_ergebnis.h"
#include "model/arrayex.h"
#include "model/brennstoff.h"
#include "model/regenerativ.h"
#include "model/tipp.h"
#include "trav/datatree.h"

inline constexpr int kTypVariante = 6002;

class CKalmBauteil;
class CKalmHeizungStrang;
class CKalmLueftungStrang;
class CKalmVolumenKoerper;
class CKalmTrinkwasserStrang;
class CKalmProjektItem;

// Where the node reader keeps what it does not know: one list pair per node.
enum class enKnotenBereich : int {
  Variante = 0,
  Gebaeudedaten = 1,
  Druckdaten = 2,
  Volumenhuelle = 3,
  Flaechenhuelle = 4,
  Anlage = 5,
};
inline constexpr int kKnotenBereiche = 6;
// Filter lists of the installation-diagram page.
inline constexpr int kDiagrammFilter = 6;

// The host's code that asks a variant to refresh which input pages are shown.
inline constexpr int kNotifyEingabeSeiten = -451;

class CKalmVariante : public CProElement, public CStrangVariante {
  DECLARE_DYNCREATE(CKalmVariante)

 public:
  CKalmVariante();
  ~CKalmVariante() override;

  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  // "Kalm": the node's name and the child-class key below the certificate project.
  LPCTSTR getProKennung() const override;
  void PostLoad() override;
  int ReservedVirtual11() override;
  // A variant may be copied into a certificate project (type 6001) only.
  bool CanCopy(const CProElement* target) const override;
  int ReservedVirtual20() override;
  bool ReservedVirtual32() override;
  // Refuses, with a message, to delete the last variant or the base variant.
  bool UserWantToDelete() override;
  // The module's icon base, +2 for the base variant, + the icon offset.
  int GetIconIndex() override;
  bool ReservedVirtual38() override;
  // -451 refreshes the input pages (of the twin while it is shown); always 1.
  int Notify(int code, LPARAM lParam = 0) override;
  virtual bool ReservedVirtual51();

  // The inputs, results and dirty flags as a new variant has them (see variante_felder.cpp).
  void InitDefaults();
  // The four end-energy prices proposed by the certificate project.
  void UebernehmePreise(const CKalmProjektItem& projekt);
  // The certificate project this variant is a child of, or null.
  CKalmProjektItem* GetProjekt() const;

  void IncFehler() { SetZaehler(GetZaehler() + 1); }
  void ResetFehler() { SetZaehler(0); }
  int GetFehler() const { return GetZaehler(); }

  // Appends {kwh, traeger, verwendung} unless kwh <= 0, traeger == -1 or no use.
  void AddEndenergie(int traeger, double kwh, enEndenergieVerwendung verwendung);
  // Adds every later record of an equal (carrier, use) pair into the earliest one.
  void MergeEndenergie();
  void ClearEndenergie();
  void DeleteVerbrauchsdaten();
  void DeleteBauteile();
  void DeleteVolumenKoerper();

  // The invalidations: NeedToCalc, the flags of their group to 1, every line marked.
  void SetModified();
  // SetModified, and every volume body and component marked changed.
  void SetModifiedKomplett();
  // Components: all but volume, ventilation loss and internal gains.
  void SetModifiedBauteile();
  // Volume bodies: all but the consumption result and the area flags.
  void SetModifiedGeometrie();
  void SetModifiedAnlage() override;
  // The host's needs-calculation state of every line, those of the diagram included.
  void MarkStraengeModified();

  // The installation-diagram catalogue (variante_diagramme.cpp), read at construction.
  // The filters of the diagram page from the filter file, in file order.
  void LoadEpDiagrammFilter();
  // The catalogues first (once per process), then the diagrams of the table files 1 to 10
  // in file and block order, up to the first file that cannot be read.
  void LoadEpDiagramme();
  // Copies catalogue entry index into the current diagram and invalidates the
  // installation: 1; 0, nothing changed, for an index outside the list.
  int SelectEpDiagramm(int index);
  // The first catalogue diagram of that number; 0 when none has it.
  int SelectEpDiagrammByNummer(int nummer);
  // As SelectEpDiagramm, on a list of the caller's (the page's filtered list).
  int SelectEpDiagrammFrom(int index, CTypedPtrArray<CPtrArray, CKalmEpDiagramm*>* liste);
  // Gives every catalogue diagram with a generator, storage or solar part of the same
  // kind as quelle's the product chosen there; a line either lacks is left alone.
  void CopyProduktwahlToEpDiagramme(CKalmEpDiagramm* quelle);
  // The current diagram; an empty name becomes its number ("%02d").
  CKalmEpDiagramm* GetAktuellesDiagramm();

  // What the lines ask of their variant.
  // A_N [m²] of the certificate kind and input method (variante_geometrie.cpp); bQuiet
  // keeps its messages out of the output pane.
  double GetAN(bool bQuiet) override;
  int GetAnlagenVerfahren() const override { return enAnlagenVerfahren; }
  // Only an existing installation of a residential building before 1995 counts; a new
  // building's is calculated as new (with a hint on the output pane).
  bool IsAnlageVor1995() override;
  // The installation year, held to 1900..1994 for an existing installation and to 1995 on
  // for a new one.
  int GetBaujahrAnlage() const override;
  bool IsAltanlage() const override;
  // 0 one- or two-family house, 1 other residential, 2 office, 3 other non-residential,
  // from the host's building type.
  int GetGebaeudeKategorie() const;
  bool IsWohngebaeude() const override { return GetGebaeudeKategorie() < 2; }
  CBrennstoff* GetEnergietraeger(int flag) override { return m_Brennstoffe.FindBrennstoffByFlag(flag); }
  int GetHeizungStrangAnzahl() const override { return static_cast<int>(m_HzStraenge.GetSize()); }
  CKalmHeizungStrang* GetHeizungStrang(int index) const override;
  int GetTrinkwasserStrangAnzahl() const override { return static_cast<int>(m_TwStraenge.GetSize()); }
  CKalmTrinkwasserStrang* GetTrinkwasserStrang(int index) const override;
  int GetLueftungStrangAnzahl() const override { return static_cast<int>(m_LuStraenge.GetSize()); }
  CKalmLueftungStrang* GetLueftungStrang(int index) const override;
  CKalmHeizungStrang* GetDiagrammHeizungStrang() const override { return m_Diagramm.pHzStrang; }
  CKalmTrinkwasserStrang* GetDiagrammTrinkwasserStrang() const override { return m_Diagramm.pTwStrang; }
  CKalmLueftungStrang* GetDiagrammLueftungStrang() const override { return m_Diagramm.pLuStrang; }
  // What the calculation chains read (variante_strang.cpp).
  double GetHeiztage() override;
  double GetGradtagzahl() override;
  double GetGradstunden() override;
  double GetUmgebungstemperatur(int lage) override;
  bool IsHydraulischAbgeglichen() const override { return m_bHydraulischAbgeglichen != 0; }
  double GetAuslegungsheizlast() override;

  // The input setters (variante_setter.cpp): on a change they invalidate what depends on
  // the value, then store it. Equal within 1e-10 counts as unchanged where marked.
  void SetGebaeudeZustand(int zustand);
  void SetGebaeudeLage(int lage);
  void SetEingabeVerfahren(int verfahren);
  void SetLueftungsart(int art);
  void SetTWEArt(int art);
  void SetBauweise(int bauweise);
  void SetNachtabsenkung(int absenkung);
  void SetIntegrierteHeizflaechen(int integriert);
  void SetVerlustIntegrierteHeizflaechen(double verlust);
  // Compared unclamped, stored within 0..20 h.
  void SetAbschaltdauer(const double& stunden);
  // Compared unclamped, stored within 0..19 °C.
  void SetAbsenkTemperatur(const double& temperatur);
  // A change also resets the new-building thermal-bridge choice to 1.
  void SetMonatsbilanz(int monatsbilanz);
  // A change also gives the fuel choice the CO2 factors of the new edition.
  void SetRegelwerk(int regelwerk);
  void SetKuehlflaeche(const double& flaeche);
  // Into the set of the building status: new-building set for status 0, else existing.
  void SetWBZuschlagArt(int art);
  void SetWBZuschlagWert(const double& wert);
  void SetVolumen(const double& volumen);
  void SetVolumenModus(const int& modus);
  // By certificate kind and input method; a consumption certificate always invalidates.
  void SetAN(const double& an);
  // Input methods 1 and 2 only, within 1e-10.
  void SetAVe(const double& ave);
  void SetQh(const double& qh);
  // Quick entry only, within 1e-10.
  void SetHTStrich(const double& ht);
  void SetQhReferenz(const double& qh);
  // Stores without comparing and invalidates fully (demand and consumption certificates).
  void SetWohnflaeche(const double& flaeche);
  // Invalidates the installation even for the stored method.
  void SetAnlagenVerfahren(int verfahren);
  // Only while the user enters the number (host building type neither 0 nor 1); no
  // invalidation.
  void SetAnzahlWohneinheiten(CValString anzahl);
  bool IsWohneinheitenEditierbar() const;
  // Plain stores: the pages invalidate after their exchange.
  void SetAnzahlGeschosse(const int& anzahl) { m_nGeschosse = anzahl; }
  void SetPVVorhanden(const bool& vorhanden) { m_bPv = vorhanden; }
  void SetPVLeistung(const double& leistung) { m_dPvLeistung = leistung; }
  void SetBatteriespeicher(const bool& vorhanden) { m_bBatterie = vorhanden; }
  void SetBatterieKapazitaet(const double& kapazitaet) { m_dBatterieKapazitaet = kapazitaet; }
  void SetDiagrammHeizleistung(const double& leistung) { m_dLeistungNaeherung = leistung; }
  void SetDiagrammSpeichervolumen(const double& volumen) { m_dSpeicherNaeherung = volumen; }
  void SetDiagrammErzeugerAbweichungUnten(const double& a) { m_dAbweichErzeugerUnten = a; }
  void SetDiagrammErzeugerAbweichungOben(const double& a) { m_dAbweichErzeugerOben = a; }
  void SetDiagrammSpeicherAbweichungUnten(const double& a) { m_dAbweichSpeicherUnten = a; }
  void SetDiagrammSpeicherAbweichungOben(const double& a) { m_dAbweichSpeicherOben = a; }
  void SetModernisierungsart(const int& art) { m_nModernisierungAnzeige = art; }
  void SetRechtsstand(const int& rechtsstand) { m_nRechtsstand = rechtsstand; }

  // Turns every component by the difference to the stored step (1..8, 45° each) after
  // asking; No leaves components and stored step as they were.
  void RotateGebaeude(int neueRichtung);
  // Turns a quick-entry or short-procedure variant into an envelope model whose opaque
  // U-value reproduces its q_h (aequivalentes_gebaeude.cpp); every finding is a message box.
  void BuildAequivalentesGebaeude();

  // The issue date, with the offer of the edition it falls under (regelwerk.cpp): the
  // answer (IDYES, IDNO, IDCANCEL), IDYES when nothing was asked. Cancel stores nothing.
  int SetDatumMitRegelwerk(const COleDateTime& datum);
  // Shows and hides the variant's input pages by certificate kind, input method and
  // installation method.
  void UpdateEingabeSeiten();

  // Final energy, energy carriers and demands (variante_endenergie.cpp).
  double SumEndenergie() const;     // [kWh/a]
  double GetEndenergieProAN();      // [kWh/(m²a)], 0 without records or A_N
  // The distinct carrier flags of the final-energy list, in order of first appearance.
  void GetEndenergieTraeger(CArray<int, int>& out) const;
  // Of the variant's carrier with that flag (not a fuel index); 1.0 when none has it.
  double GetPrimaerenergiefaktor(int traeger);
  // ", "-lists of the carriers' names: heating and hot water, heating only, hot water only.
  void GetEnergietraegerText(CString& out);
  void GetEnergietraegerTextHeizung(CString& out);
  void GetEnergietraegerTextLueftung(CString& out);
  double GetQh() const;        // [kWh/(m²a)] of the input method
  double GetQhAbsolut();       // [kWh/a]
  double GetQtwAbsolut();      // [kWh/a]
  double GetQp() const;        // [kWh/(m²a)], to 0.01
  // Annual sums of the monthly arrays [kWh/a].
  double GetTransmissionsverlustJahr() const;
  double GetLueftungsverlustJahr() const;
  double GetInterneGewinneJahr() const;
  double GetSolareGewinneJahr() const;

  // Renewable use (variante_regenerativ.cpp): the generator parts' heat by renewable kind,
  // its shares and the GEG 2020 rules on biomass.
  using ErzeugerWaermeListe = CArray<sErzeugerWaerme, const sErzeugerWaerme&>;
  // Fills m_Regenerativ; true when the renewable requirement is met (always for the twin).
  bool BuildErzeugerWaerme();
  // Shares and fulfilment [%] from the collected heat; all 0 unless A_N and Q are above 0.
  void CalcRegenerativAnteile(sRegenerativNutzung& r, double A_N, bool einZweifamilienhaus) const;
  // Which biomass the parts use and whether each use is allowed; true when any biomass is
  // used or PV is in use.
  bool PruefeBiomasse(const ErzeugerWaermeListe& teile, bool& fest, bool& fluessig, bool& gasfoermig, bool& festOk,
                      bool& fluessigOk, bool& gasfoermigOk) const;
  // GEG 2020: one counted error per biomass used where it is not allowed.
  void CheckBiomasse(const ErzeugerWaermeListe& teile);

  // The requirement checks (variante_pruefungen.cpp). Each stores its maximum
  // [W/(m²K)], [kWh/(m²a)] and answers whether the value keeps it (within 1e-10).
  bool GetHTStrichMax();
  bool CheckHTStrich();
  bool GetQpMax();
  bool CheckQp();
  // The state of the q_p check before a run forms its maximum: not checked while a maximum
  // applies.
  enPruefung QpAnforderung() const;
  // False, with a warning, when a window share above 30 % rules out the simple proof.
  bool CheckFensteranteil();
  // Counted errors when the hot-water kind contradicts the lines' generators.
  void CheckTWEElektrisch();

  // Renewable texts and entries (variante_regenerativ_texte.cpp).
  void GetRegenerativText(CString& out);
  void GetRegenerativArtenText(CString& out);
  void GetRegenerativVerwendungText(CString& out);
  // Empties out and fills it; the number of entries.
  int GetRegenerativEintraege(CArray<sRegenerativEintrag, const sRegenerativEintrag&>& out, const bool& gegForm) const;
  // 1 "Heizung", 2 "Trinkwasser", 3 "Lüftung", else empty.
  static void GetVerwendungText(CString& out, int verwendung);

  // Installation values and the calculation phase (variante_anlagenwerte.cpp).
  bool phaseCalculate(enCalcPhase phase) override;
  // The calculation driver; false with a counted error while it is not built.
  bool Calculate(bool full);
  bool IsEdition2014() const { return enRegelwerk == 1; }
  bool IsEditionGEG() const { return enRegelwerk == 2; }
  CKalmHeizungStrang* GetDiagrammHZStrang() const { return m_Diagramm.pHzStrang; }
  CKalmLueftungStrang* GetDiagrammLUStrang() const { return m_Diagramm.pLuStrang; }
  CKalmTrinkwasserStrang* GetDiagrammTWStrang() const { return m_Diagramm.pTwStrang; }
  // The first catalogue diagram equal to the variant's one line of each kind, or null.
  CKalmEpDiagramm* FindPassendesEpDiagramm();
  double GetDiagrammHeizleistung();  // [kW]
  bool HatDiagrammHeizleistung() const;
  double GetDiagrammSpeichervolumen(CKalmEpDiagramm* diagramm);  // [l]
  bool HatDiagrammSpeichervolumen() const;
  double GetDiagrammErzeugerAbweichungUnten() const { return m_dAbweichErzeugerUnten; }
  double GetDiagrammErzeugerAbweichungOben() const { return m_dAbweichErzeugerOben; }
  double GetDiagrammSpeicherAbweichungUnten() const { return m_dAbweichSpeicherUnten; }
  double GetDiagrammSpeicherAbweichungOben() const { return m_dAbweichSpeicherOben; }
  // The air-tightness choice: 0 untested, 1 tested, 2 obvious leaks.
  int GetLueftungsart() const { return m_nDichtheit; }
  double GetLuftwechsel();          // n [1/h]
  double GetAnlagenLuftwechsel();   // [1/h]
  void GetLueftungsanlageText(CString& out);
  void GetBaujahrWaermeerzeugerText(CString& out) const;
  int GetModernisierungsart() const { return enGebaeudeZustand == 0 ? 0 : m_nModernisierungAnzeige; }
  int GetRechtsstand() const { return m_nRechtsstand; }

  // The node of the variant (variante_knoten.cpp).
  CProNodeBase* getProNode() const override;
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  bool setProNode(CProNodeBase* node, bool flag) override;

  // Geometry (variante_geometrie.cpp). bStill keeps the geometry's own messages out of the
  // output pane; a message not shown is not counted. The twin never reports.
  // A [m²] of the envelope input, 0 for the other input methods. Recomputing it reruns
  // every component's own check, whose findings are reported also in a quiet call.
  double GetHuellflaeche(bool bStill);
  double GetFensterflaeche();         // [m²]
  double GetFensterflaechenanteil();  // window area / (window + opaque wall area)
  double GetVe(bool bStill);          // [m³]
  double GetAVe();                    // [1/m]
  double GetHTStrich();               // [W/(m²K)] of the input method
  double GetHTStrichBerechnet();      // [W/(m²K)] H_T / A whatever the input method
  // [Wh/K]; bNachtabsenkung: the values for night set-back when that option is on.
  double GetWaermespeicherfaehigkeit(bool bNachtabsenkung);
  double GetGeschosshoehe() const;    // [m]
  int GetAnzahlGeschosse() const { return m_nGeschosse; }
  double GetWohnflaeche();            // [m²] reference area of a consumption certificate
  // From b's position on, the first component that is no sub-component; null when b is not
  // in the list or only sub-components follow.
  CKalmBauteil* FindFolgeBauteil(CKalmBauteil* b) const;
  // The components' net areas (gross area × count, less their sub-components'); true.
  bool CalcNettoFlaechen();
  // B' [m] of the ground floors with the monthly balance, else the stored one.
  double CalcFloorDimension();

  // Building category, typology and usage (variante_kategorie.cpp).
  bool IsEinZweifamilienhaus() const;
  bool IsKellerBeheizt() const;
  void GetAnzahlWohneinheiten(CValString& out) const;
  void GetGebaeudetypText(CString& out) const;
  // The typology of the short procedure by age class, house type and region: the number
  // of age classes (-1 outside the table), the running number (0 outside), the translated
  // age-class text ("error" outside) and q_h [kWh/(m²a)] (0 outside).
  static int GetTypologieAnzahl(int haustyp, int region);
  static int GetTypologieIndex(int baualter, int haustyp, int region);
  static void GetTypologieBezeichnung(CString& out, int baualter, int haustyp, int region);
  static double GetTypologieWert(int baualter, int haustyp, int region);
  // "-" for a residential building; the category's name (cut to 40 characters) or, for GEG
  // 2020 and not kurz, the text of its usage group.
  void GetNutzungsartText(CString& out, const int& nummer, const bool& kurz) const;
  // The usage text of the first entry of the usage mix.
  void GetHauptnutzungText(CString& out, const bool& kurz = false) const;

  // Requirements, allowances and credits (variante_anforderungen.cpp).
  // [W/(m²K)] for the edition: the table, the twin's H_T' or the smaller of both.
  double GetHTStrichMaxRegelwerk(int lage, double A_N);
  // The twin's computed H_T'; the largest double for the twin itself; 0 without a twin.
  double GetHTStrichReferenz();
  // 1 when the relief for existing buildings applies, else 0; fills the notices (may be null).
  int IsBestandsnachweis(CStringArray* hinweise);
  bool IsTWEElektrischZuschlag() const;
  double GetTWEElektrischZuschlag() const;  // [kWh/(m²a)]
  double GetPVAnrechnung();                 // [kWh/a]
  double GetPVMindestleistung();            // [kW]
  // [kWh/a], a whole number: the lines' auxiliary energy and their electric generators' heat.
  double GetElektrischerEnergiebedarf() const;
  double GetPVLeistung() const { return m_dPvLeistung; }
  double GetBatterieKapazitaet() const { return m_dBatterieKapazitaet; }
  bool IsPVVorhanden() const { return m_bPv; }
  bool HatBatteriespeicher() const { return m_bBatterie; }
  int GetKuehlungsart() const;
  static void GetKuehlungText(CString& out, int art);
  double GetKuehlflaeche() const;                 // [m²]
  double GetKuehlZuschlagEndenergie() const;      // [kWh/(m²a)]
  double GetKuehlZuschlagPrimaerenergie() const;  // [kWh/(m²a)]
  double GetWBZuschlag() const;                   // ΔU_WB [W/(m²K)]
  int GetWBZuschlagArt() const;
  double GetQtwSpezifisch() const override;       // [kWh/(m²a)]

  // The expenditure step of the calculation (calc/berechnung.cpp): e(P) over the lines of
  // the installation method; cached by the installation flag.
  bool CalcEp(bool qhOk);
  // The name the twin takes from its real variant.
  void SetBezeichnung(const CString& name) { m_strBezeichnung = name; }

  // 1 reference twin, owned; 2, 3 twin flags; 4 the seven step states.
  CKalmVariante* m_pReferenz = nullptr;
  int m_bIstReferenz = 0;
  int m_bZeigeReferenz = 0;
  int m_nSchrittStatus[7];
  // 5 to 8
  sRegenerativNutzung m_Regenerativ;
  int m_nDatenVersion = 0;
  int m_nDruckOption = 0;  // also the residential label mode of the results page
  // The non-residential consumption label mode (0 heat, 1 electricity) of the results page.
  int m_nLabelModusNWG = 0;
  CTypedPtrList<CPtrList, CProNodeBase*> m_KeptKnoten[kKnotenBereiche];
  CTypedPtrList<CPtrList, CProNodeAttribut*> m_KeptAttribute[kKnotenBereiche];
  // 9 to 19: certificate and building settings
  int enGebaeudeZustand;    // 0 new, 1 existing from 1995, 2 existing before 1995
  int m_nGebaeudeLage;      // 0 detached, 1 attached on one side, 2 on two sides
  int enEingabeVerfahren;   // 0 envelope input, 1 quick entry, 2 short procedure
  int m_nDichtheit;         // 0 untested, 1 tested, 2 obvious leaks
  int m_nBilanzVerfahren;   // 0 heating period, 1 monthly balance
  int m_nWarmwasserArt;     // 0 conventional, 1 mostly electric
  int enAusweisArt;         // 0 demand, 1 consumption
  int enRegelwerk;          // 0 Kalm 2009, 1 Kalm 2014, 2 GEG 2020
  int m_nBundesland;        // -1 not chosen
  CString m_strRegistriernummer;
  COleDateTime m_Ausstellungsdatum;
  // 20 to 31
  sTipp m_Tipp;
  int m_bSpeicherheizung;
  int m_nWbNeubau;
  double m_dWbNeubau;       // [W/(m²K)]
  int m_nWbBestand;
  double m_dWbBestand;      // [W/(m²K)]
  int m_nBauweise;          // 0 light, 1 heavy
  int m_bNachtabsenkung;
  int m_bIntegrierteHeizflaechen;
  double m_dHtFh;           // [W/K]
  double m_dAbschaltdauer;  // [h], 0..20
  double m_dAbsenkTemperatur;  // [°C], 0..19
  int m_bHydraulischAbgeglichen;
  int m_bKellerBeheizt;
  // 32 calculation status: heat balance, installation, transmission only, q_p max,
  // q_p applied max, H_T' max, H_T' applied max, renewable requirement
  int m_nRechenStatus[8];
  // Whether the q_p entries of the status hold a check (variante_ergebnis.h).
  enPruefung m_QpPruefung = enPruefung::KeineAnforderung;
  // 33 short procedure
  double m_dKvAN, m_dKvAVe, m_dKvQh;
  int m_nKvRegion, m_nKvHaustyp, m_nKvBaualter, m_nKvFlaecheAls;
  // 34 quick entry
  double m_dSeAN, m_dSeAVe, m_dSeQh, m_dSeHT, m_dSeQhRef;
  // 35 the print variables
  CDataTree m_Druckbaum;
  // 36, 37
  int m_nOrientierung;      // 1..8, 0 not set
  double m_dQP, m_dqp, m_dQPVe, m_dKuehlQP, m_dKuehlQPAN, m_dKuehlQPVe, m_dQh, m_dqh, m_deP;
  double m_dHTMaxTabelle, m_dHTMax, m_dqpMax, m_dqpMaxAngewandt, m_dCO2;
  // 38, 39. Dirty flags, 1: recompute. They are also the calculation's step flags: q(h)
  // heating demand, Q(i) internal gains, H(V) ventilation loss, H(T) transmission, Q(s)
  // solar gains, e(P) installation (m_bAnlageGeaendert); its full-recalculation flag is
  // the needs-calculation flag (m_bErgebnisGeaendert).
  int m_bVerbrauchGeaendert, m_bErgebnisGeaendert, m_bHeizwaermeGeaendert;
  double m_dMonat[13][12];
  // 40 to 42, 44 to 46
  int m_nVolumenModus;      // 0 manual, 1 sum of the volume bodies
  double m_dVeManuell;      // [m³]
  double m_dANEingabe;      // [m²]
  int m_bANausVe;
  CTypedPtrList<CPtrList, CKalmVolumenKoerper*> m_VolumenKoerper;  // owned
  int m_bVeGeaendert, m_bLueftungGeaendert, m_bInnereGeaendert;
  double m_dBilanz1, m_dBilanz2;
  double m_dVeBerechnet, m_dANBerechnet;
  double m_dGeschosshoehe;  // [m]
  double m_dKuehlflaeche;   // [m²]
  int m_nKuehlArt;          // 0 none .. 4 other
  // 47, 48
  CTypedPtrList<CPtrList, CKalmBauteil*> m_Bauteile;  // owned
  int m_bAGeaendert, m_bFensterGeaendert, m_bSolarGeaendert, m_bTransmissionGeaendert;
  double m_dHTSumme, m_dHT, m_dHTTyp12, m_dSolar1, m_dSolar2, m_dA, m_dAWand, m_dAFenster, m_dP, m_dB;
  double m_dReduktion, m_dAVe;
  // 49 to 51: 2 detailed lines, 3 a predefined installation diagram
  int enAnlagenVerfahren;
  CArrayEx<CKalmTrinkwasserStrang*, CKalmTrinkwasserStrang*> m_TwStraenge{8};
  CArrayEx<CKalmHeizungStrang*, CKalmHeizungStrang*> m_HzStraenge{8};
  CArrayEx<CKalmLueftungStrang*, CKalmLueftungStrang*> m_LuStraenge{8};
  int m_nAnlage1;
  // 52 the current installation diagram, owned by this variant
  CKalmEpDiagramm m_Diagramm;
  // 53 to 55
  double m_dAnlageErgebnis[10];
  double m_dAbweichErzeugerUnten, m_dAbweichErzeugerOben, m_dAbweichSpeicherUnten, m_dAbweichSpeicherOben;
  CBrennstoffAuswahl m_Brennstoffe;
  CTypedPtrArray<CPtrArray, CKalmEpDiagramm*> m_EpDiagramme;  // the diagram catalogue, owned
  CTypedPtrArray<CPtrArray, CKalmEpDiagrammFilter*> m_EpFilter;  // its filters, owned
  int m_nEpAnzahl;
  int m_nDiagrammFilter[kDiagrammFilter];  // the choice of each filter list of the diagram page, 0 none
  int m_bAnlageGeaendert;
  double m_dQE, m_dHilfsenergie;  // [kWh/a]
  int m_nAnlage2;
  // 56 installation results per use
  CString m_strHzText[5], m_strTwText[5], m_strLuText[4];
  double m_dHzWert[5], m_dTwWert[5], m_dLuWert[4];
  // 57 to 59
  double m_dLeistungNaeherung;  // [kW], -1 not entered
  double m_dSpeicherNaeherung;  // [l], -1 not entered
  CValString m_BaujahrAnlage;
  int m_nBestandsanlage;        // 0 from 1995, 1 until 1994
  int m_bBenutzerTraeger;
  double m_dWohnflaeche;        // [m²], negative: not entered
  BYTE m_byWohnflaecheAusAN;
  int m_bMehrereStraenge;
  // 60 general print data
  int m_nDruckA[2];
  CString m_strDruckAllgemein;
  int m_nDruckB[2];
  CString m_strDruckC[3];
  int m_nDruckC;
  CString m_strDruckD[3];
  int m_nDruckD;
  CString m_strDruckE[3];
  int m_nDruckE[2];
  CString m_strDruckF[6];
  int m_nDruckF[24];
  int m_nDruckG[2];
  CString m_strDruckG;
  // 61 economy
  double m_dWirtErgebnis[10];
  double m_dRate1, m_dRate2, m_dRate3;
  double m_dPreisHeizung = 0.03, m_dPreisLueftung = 0.03, m_dPreisWarmwasser = 0.03, m_dPreisStrom = 0.05;  // [€/kWh]
  double m_dKapitalzins;
  CStringArray m_InvestNamen;
  CArray<double, double> m_InvestKosten;
  CArray<int, int> m_InvestDauer;
  CArray<double, double> m_InvestKosten2;
  CArray<int, int> m_InvestInt2;
  CArray<double, double> m_InvestWartung;
  // 62 to 66
  int m_nIconOffset;
  CArray<sTipp, const sTipp&> m_Tipps;
  sDruckdaten m_Druckdaten;
  CTypedPtrList<CPtrList, sEndenergie*> m_Endenergie;  // owned
  CTypedPtrArray<CPtrArray, CVerbrauchsdaten*> m_VerbrauchWohnen;       // owned
  CTypedPtrArray<CPtrArray, CVerbrauchsdaten*> m_VerbrauchNichtwohnen;  // owned
  sVerbrauchskennwerte m_Verbrauch;
  bool m_bPv;
  double m_dPvLeistung;       // [kW]
  bool m_bBatterie;
  double m_dBatterieKapazitaet;  // [kWh]
  int m_nGeschosse;
  int m_nModernisierungAnzeige;  // 0 none, 1 notifiable, 2 permit required
  int m_nRechtsstand;            // legal-status choice, 0..4
  // A quiet call found A = 0: the next loud call reports the missing envelope.
  bool m_bHuelleFehltMelden = false;
  // Set when the storage-heating flag changed within a run: e(P) is computed once more.
  int m_bEpWiederholung = 0;
};

// The annual auxiliary energy [kWh/a] of a line as its calculation leaves it; 0 until the
// line is calculated.
double GetHilfsenergieJahr(const CKalmHeizungStrang& strang);
double GetHilfsenergieJahr(const CKalmTrinkwasserStrang& strang);
double GetHilfsenergieJahr(const CKalmLueftungStrang& strang);

// Copies the source into the target through the node tree; answers the target.
CProElement* CopyProElementByNode(CProElement* ziel, CProElement* quelle);
