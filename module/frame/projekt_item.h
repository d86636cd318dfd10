// CKalmProjektItem: the certificate project of a building, holding its variants as children
// and the settings that apply to all of them.
#pragma once

#include "QHTBase.h"
#include "frame/brennstoffkosten_datei.h"
#include "model/tipp.h"

inline constexpr int kTypProjektItem = 6001;
inline constexpr const wchar_t* kAttributKalmdaten = L"KALMDATEN";

class CKalmVariante;

// One KfW class marker of the energy scale: its title and its value [kWh/(m²a)].
struct sKfWMarke {
  CString Titel;
  double Wert = 0.0;
};

// The markers for a reference value q [kWh/(m²a)]: two fixed ones when q <= 0, else the
// classes of an existing or a new building, each q × factor in single precision, rounded
// half up to two decimals.
void GetKfWText(const CKalmVariante& variante, double q, CArray<sKfWMarke, const sKfWMarke&>& marken);

class CKalmProjektItem : public CProElement {
  DECLARE_DYNCREATE(CKalmProjektItem)

 public:
  CKalmProjektItem();
  ~CKalmProjektItem() override;

  // "KalmProjekt": the node's name and the child-class key below the building.
  LPCTSTR getProKennung() const override;
  // The first of the module's own icons.
  int GetIconIndex() override;
  // Reads the attribute "KALMDATEN"; other names go to the base.
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  using CProElement::setProNode;
  // The base's node plus the attribute "KALMDATEN".
  CProNodeBase* getProNode() const override;
  // Adds the variant (a new one for null) with number 0; a variant added without copying
  // takes the project's proposed prices.
  CProElement* AddChild(CProElement* child, int copy = 0, int pos = -1) override;
  // Removes a variant, keeping the same variant the base when one before it goes.
  bool RemoveChild(CProElement* child, bool bDelete = false) override;
  void PostLoad() override;
  // Refused, with a message: the project goes only with its building.
  bool UserWantToDelete() override;
  // The summary of the module item: emptied in phase 0, filled in phase 3.
  bool phaseCalculate(enCalcPhase phase) override;

  // The price of one use (0 heating, 1 hot water, 2 ventilation, 3 electricity) [€/kWh]
  // into every variant; other uses change nothing.
  void SetEndenergiepreisAlleVarianten(int verwendung, double preis);

  // One variant's values; outside 0..count-1 an empty text, a default record or 0.
  CString GetVarianteName(int index) const;
  CString GetVarianteTippText(int index) const;
  sTipp GetVarianteTipp(int index) const;
  double GetVarianteCO2(int index) const;  // [kg/(m²a)]
  // [kWh/(m²a)]; 0 when A_N is 0 or less, or the consumption results are not complete.
  double GetVarianteEndenergie(int index) const;
  double GetVariantePrimaerenergieangabe(int index) const;

  // The comparison lists: first one entry per further recommendation of the base variant,
  // then one per other variant; the base variant itself is no entry. Each empties its
  // out array first.
  void GetVariantenNamen(CStringArray& namen);
  void GetTippTexte(CStringArray& texte);
  // Only records whose description, name and component are not all empty.
  void GetTippListe(CArray<sTipp, const sTipp&>& tipps);
  // -1 for a recommendation.
  void GetVariantenCO2(CArray<double, double>& werte);
  // A recommendation's estimated final-energy value.
  void GetVariantenEndenergie(CArray<double, double>& werte);
  // -1 for a recommendation.
  void GetVariantenPrimaerenergieangabe(CArray<double, double>& werte);

  int GetVariantenAnzahl() const;
  // The variant at that index, or null outside 0..count-1.
  CKalmVariante* GetVariante(int index) const;
  int GetVariantenIndex(const CProElement* element) const;
  // The base index is first pulled back to the last variant when it lies beyond it (and
  // raised to 0 when negative); null without variants.
  CKalmVariante* GetBasisVariante();
  bool IsBasisVariante(const CProElement* element);

  int m_nBasisIndex = 0;
  // Older files' economy values; writing marks them as not given (-1) first.
  mutable double m_dAltWirtschaft[7] = {0.03, 0.02, 0.03, 0.03, 0.03, 0.05, 0.06};
  double m_dPreisHeizung = 0.04;  // [€/kWh], proposed for new variants
  double m_dPreisLueftung = 0.04;
  double m_dPreisWarmwasser = 0.04;
  double m_dPreisStrom = 0.16;
  int m_nZeitraum = 20;  // [a]
  // R_si, R_se [m²K/W] for heat flow upward, horizontal, downward (DIN EN ISO 6946).
  double m_dRsi[3] = {0.10, 0.13, 0.17};
  double m_dRse[3] = {0.04, 0.04, 0.04};
  CBrennstoffkostenListe m_Brennstoffkosten;
  double m_dHeiztageVor1995 = 275.0;  // [d/a]
  double m_dHeiztageAb1995 = 185.0;   // [d/a]
  double m_dGradtageVor1995 = 3600.0;  // G_t 19/15 [Kd/a]
  double m_dGradtageAb1995 = 2900.0;   // G_t 19/10 [Kd/a]
  CString m_strWetterstation;
  int m_bElektrWarmwasserReferenz = 1;

  void ClearBrennstoffkosten();
  // Fills the table from the user's "Kosten.dat". A missing file, or one that holds no
  // record, is replaced by the default table (answers whether it was written). A file
  // that cannot be read is kept as it is: the defaults are used in memory, a message
  // says so, and the answer is false.
  bool InitBrennstoffkosten();
};
