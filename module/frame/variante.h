// CKalmVariante: one certificate variant of a certificate project, its inputs, its
// embedded installation data and the results of its last calculation.
#pragma once

#include "QHTBase.h"
#include "catalogues/ep_diagramm.h"
#include "frame/variante_daten.h"
#include "model/arrayex.h"
#include "model/brennstoff.h"
#include "model/tipp.h"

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

class CKalmVariante : public CProElement {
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
  void SetModifiedAnlage();
  // The host's needs-calculation state of every line, those of the diagram included.
  void MarkStraengeModified();

  // The node of the variant (variante_knoten.cpp).
  CProNodeBase* getProNode() const override;
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  bool setProNode(CProNodeBase* node, bool flag) override;

  // 1 reference twin, owned; 2, 3 twin flags; 4 the seven step states.
  CKalmVariante* m_pReferenz = nullptr;
  int m_bIstReferenz = 0;
  int m_bZeigeReferenz = 0;
  int m_nSchrittStatus[7];
  // 5 to 8
  sRegenerativNutzung m_Regenerativ;
  int m_nDatenVersion = 0;
  int m_nDruckOption = 0;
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
  // 33 short procedure
  double m_dKvAN, m_dKvAVe, m_dKvQh;
  int m_nKvRegion, m_nKvHaustyp, m_nKvBaualter, m_nKvFlaecheAls;
  // 34 quick entry
  double m_dSeAN, m_dSeAVe, m_dSeQh, m_dSeHT, m_dSeQhRef;
  // 36, 37
  int m_nOrientierung;      // 1..8, 0 not set
  double m_dQP, m_dqp, m_dQPVe, m_dKuehlQP, m_dKuehlQPAN, m_dKuehlQPVe, m_dQh, m_dqh, m_deP;
  double m_dHTMaxTabelle, m_dHTMax, m_dqpMax, m_dqpMaxAngewandt, m_dCO2;
  // 38, 39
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
  int m_nEpAnzahl;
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
};

// Copies the source into the target through the node tree; answers the target.
CProElement* CopyProElementByNode(CProElement* ziel, CProElement* quelle);
