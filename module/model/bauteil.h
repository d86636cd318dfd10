// CKalmBauteil: one component of a variant's thermal envelope on the host's CHtBauteil, with
// its solar values, temperature factor Fx, check and node attribute "BtKalm"; the prototypes.
#pragma once

#include <cstdint>

#include "QHTBase.h"

class CKalmProjektItem;
class CKalmVariante;

// Surface resistances R_si, R_se [m²K/W] for heat flow upwards, horizontal, downwards.
struct sUebergangswiderstaende {
  double Rsi[3];
  double Rse[3];
  // Those of the certificate project; the project's defaults without one.
  static sUebergangswiderstaende Von(const CKalmProjektItem* projekt);
};

class CKalmBauteil : public CHtBauteil {
  DECLARE_DYNCREATE(CKalmBauteil)

 public:
  CKalmBauteil();
  // d1 to d4 width, height, area, inclination; d5 gs [%], d6 Ff, d7 Fs, d8 Fc, d9 alpha.
  CKalmBauteil(int typ, int angrenzung, int richtung, double d1, double d2, double d3, double d4, double d5,
               double d6, double d7, double d8, double d9);
  ~CKalmBauteil() override;

  void Dump(CDumpContext& dc) const override;
  int ReservedVirtual11() override;
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  bool setProNode(CProNodeBase* node, bool flag) override;
  // The host's node with the attribute "BtKalm" appended.
  CProNodeBase* getProNode() const override;
  int ReservedVirtual20() override;
  // A component has no children to remove.
  bool RemoveChild(CProElement* child, bool bDelete = false) override;
  bool ReservedVirtual32() override;
  bool ReservedVirtual38() override;
  // Types 11 and 13 need no U-value.
  bool BrauchtUWert() const override;
  bool IstGueltig() const override;
  // zeile: the grid row + 1; negative for a quiet check (same result and error count).
  // b: B' [m]; negative skips the Fx check.
  bool Pruefen(int zeile, int verfahren, const double& b) override;
  bool ReservedVirtual55() override;
  bool ReservedVirtual56() override;

  // Getters.
  double GetUmfang() const;  // [m]
  double GetFsWert() const;
  CValString GetFc() const;
  CValString GetFf() const;
  CValString GetGs() const;
  double GetFcWert() const { return GetFc().Value(); }
  double GetFfWert() const { return GetFf().Value(); }
  double GetGsWert() const { return GetGs().Value(); }
  bool HasGs() const;
  bool KannGsHaben() const;
  bool IsFensterArtig() const;
  bool IsTeilbauteil() const { return hrtype == 10; }
  bool IsTyp(int typ) const { return rbtypes == typ; }
  CValString GetKWert() const { return GetvkWert(); }
  CValString GetUeText() const { return m_Ue; }
  CKalmBauteil* GetHauptbauteil() const;
  double GetNeigung() const;  // [°]
  int GetHauptbauteilRichtung() const;
  double GetEmissionsgrad() const { return 0.8; }
  double GetAlpha() const;
  // [W/(m²K)]; 0 when the project cannot compute one.
  double GetUWert(const sUebergangswiderstaende& r) const;
  double GetUeWert(const sUebergangswiderstaende& r, bool auchUeText) const;
  // r [m²K/W] = 1/U of the layers alone.
  bool GetRWert(double& r) const;
  // verfahren 0 heating-period procedure, 1 monthly balance; b is B' [m]. A missing B'
  // is reported and counted; bStill keeps the report out of the output pane (it still
  // counts, so a quiet check ends with the same error count as a loud one).
  bool GetFx(double& fx, int verfahren, const double& b) const;
  bool GetFx(double& fx, int verfahren, const double& b, bool bStill) const;
  CString GetFxText(int verfahren, const double& b) const;

  // Setters: on a change they mark the component and the owner variant.
  void SetAlpha(const double& alpha);
  void SetZusatzwert(const double& wert);
  void SetFs(const double& fs);
  void SetFc(const CString& fc);
  void SetFf(const CString& ff);
  bool SetGs(const CString& gs);
  bool SetAngrenzungKz(const CString& kennzeichen);
  bool SetAngrenzung(int angrenzung);
  int SetKennung(const wchar_t* kennung, bool flag);
  bool SetUWertText(CString text);
  bool SetUeText(CString text);

  // Sets the orientation from "N", "NO", ..., "H", "-" without marking; false leaves it.
  bool ParseHimmelsrichtung(const wchar_t* text);

  // Which columns of the envelope grid the user may edit.
  bool IsFcEditierbar() const;
  bool IsGsEditierbar() const;
  bool IsFfEditierbar() const;
  bool IsFsEditierbar() const;

  CKalmVariante* m_pVariante = nullptr;
  double m_dTransmission = 0.0;  // H_T share of the last calculation [W/K]
  double m_dSolar = 0.0;         // solar gain of the last calculation
  int m_bGeaendert = 0;
  int m_bGueltig = 0;
  double m_dUmfang = 0.0;        // [m], 0: 2 × width + 2 × height
  CString m_strFreitext;
  double m_dFs = 0.0;            // shading factor of frame and surroundings
  double m_dZusatzwert = 0.0;    // only from older data
  CValString m_Ue{L"0"};         // U-value of transparent insulation

 private:
  void Geaendert();
  // Gives the components of the owner variant's list their places there, from the tail as
  // far as this one; ganz: from the tail whatever the tail kept.
  void IndiziereListe(bool ganz) const;
  // Error of the owner variant on the envelope grid; counts unless zaehlt is false.
  void Melde(int zeile, const char* text, bool zaehlt = true) const;
  bool HatEditierbareSpalten() const;

  // The component's place in the owner variant's list, valid while the list's stamp is
  // m_nListenStand, so that the main component is found without a walk.
  mutable POSITION m_posListe = nullptr;
  mutable std::uint64_t m_nListenStand = 0;
  // On the list's tail: the first place of the list that has a place of this stamp.
  mutable POSITION m_posTiefste = nullptr;
};

// The defaults of a new component of that type (type 1: variant a or b); null for type 10
// and unknown types. Built on first use.
const CKalmBauteil* GetBauteilPrototyp(int typ, bool varianteA = false);
// The same prototype to store into (the envelope page keeps the last checked one of each type).
CKalmBauteil* GetBauteilPrototypZumAendern(int typ, bool varianteA = false);
// The prototypes as at start-up (tests).
void ResetBauteilPrototypen();
