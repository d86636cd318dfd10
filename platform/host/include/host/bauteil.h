// The host's building components: CHtBauteil (a room component, element type 6, the base
// of the module's envelope components) and the construction catalogue with its
// constructions CBauteilElement, which U-value texts may name.
#pragma once

#include "host/element.h"
#include "trav/valstring.h"

// A building component. Its constructor touches no project, so components may be made
// during static initialisation (the module's prototypes).
class CHtBauteil : public CProElement {
  DECLARE_DYNCREATE(CHtBauteil)

 public:
  CHtBauteil();
  // Type, boundary medium, orientation, width and height in m, area in m² (0: width ×
  // height), inclination in degrees, frame share Ff, reduction factor Fc and the total
  // energy transmittance gs in per cent.
  CHtBauteil(int typ, int angrenzung, int richtung, double breite, double hoehe, double flaeche, double neigung,
             double ff, double fc, double gsProzent);

  LPCTSTR getProKennung() const override;
  // Takes kHostAttribut and the component attribute "HtBauteil".
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  using CProElement::setProNode;
  CProNodeBase* getProNode() const override;

  // Slots 51 to 56, after those of CProElement.
  // 51: the type is 0 to 13 and width, height and area are empty or numbers.
  virtual bool IsValid() const;
  // 52: true.
  virtual bool BrauchtUWert() const;
  // 53: IsValid.
  virtual bool IstGueltig() const;
  // 54: IsValid.
  virtual bool Pruefen(int zeile, int verfahren, const double& b);
  // 55, 56: true.
  virtual bool ReservedVirtual55();
  virtual bool ReservedVirtual56();

  // Property 2054847137 is the shading factor Fs (0 when not given); the others answer 0.
  double GetDoubleProp(int id) const override;
  BOOL SetDoubleProp(int id, double value) override;

  // The orientations a component of that kind may take, each led by "|" (empty: none).
  static CString getPossHimmelsrichtung(int typ);

  // Boundary media 2 (ground) and 16 to 19 (floor slabs) touch the ground.
  bool IsErdreichBauteil() const;

  // Geometry. The referenced component's width and height win when they are not 0; the
  // area is the entered one when it is not 0, else width × height.
  double GetfBreite() const;
  double GetfHoehe() const;
  double GetfFlaeche() const;
  const CValString& GetvBreite() const noexcept { return m_vBreite; }
  const CValString& GetvHoehe() const noexcept { return m_vHoehe; }
  const CValString& GetvFlaeche() const noexcept { return m_vFlaeche; }
  void SetBreite(double breite);
  void SetBreite(const CValString& breite);
  void SetHoehe(double hoehe);
  void SetHoehe(const CValString& hoehe);
  void SetFlaeche(double flaeche);
  void SetFlaeche(const CValString& flaeche);
  // Back to "not given": the area then follows width × height again.
  void resetBreite() { m_vBreite.Empty(); }
  void resetHoehe() { m_vHoehe.Empty(); }
  void resetFlaeche() { m_vFlaeche.Empty(); }
  // The area was entered itself (a text that is not 0), not taken from width × height.
  bool istFlaecheManuell() const;
  // There is an area at all (entered, or width × height), beyond 1e-10.
  bool HaveArea() const;
  // The values as the host shows them: a referenced component's number where it wins,
  // else the text as entered (a variable name stays a name).
  CString getBreiteAsString() const;
  CString getHoeheAsString() const;
  CString getFlaecheAsString() const;
  double getfFlaecheNetto() const noexcept { return m_fFlaecheNetto; }
  void setfFlaecheNetto(double flaeche) noexcept { m_fFlaecheNetto = flaeche; }

  // The U-value text and the window texts; the referenced component's text wins when it
  // is not empty.
  const CValString& GetvkWert() const;
  const CValString& GetvFf() const;
  const CValString& GetvFc() const;
  const CValString& GetvGs() const;
  void SetvkWert(const CValString& text) { m_vkWert = text; }
  void SetvFf(const CValString& text) { m_vFf = text; }
  void SetvFc(const CValString& text) { m_vFc = text; }
  void SetvGs(const CValString& text) { m_vGs = text; }

  // The boundary medium (typesMedAngrenz) and its code text. SetGra refuses (false) a
  // medium or code the host does not know; codes compare without regard to case.
  int getGra() const noexcept { return typesMedAngrenz; }
  CString GetGraKz() const;
  bool SetGra(int angrenzung, bool b1 = true, bool b2 = true, bool b3 = false);
  bool SetGra(LPCTSTR kennzeichen, bool b1 = true, bool b2 = true, bool b3 = false);
  // The code text of a boundary medium, empty when there is none.
  static CString GraKz(int angrenzung);

  // The identifier. SetKennung answers 0 and changes nothing for an empty text, one longer
  // than 16 characters, or one with other characters than letters, digits, blank, '-',
  // '_' and '.'; else 1. With bTyp, a component of type 0 takes its type from the
  // identifier (KennungTyp) and one naming no type is refused; a type once given stays.
  const CString& GetKennung() const noexcept { return m_strKennung; }
  int SetKennung(LPCTSTR kennung, bool bTyp = true);
  // The type an identifier names: its leading letters as a type code ("AW 5": 3), else its
  // leading number when that is a type (1 to 9, 11 to 13); 0 for none.
  static int KennungTyp(LPCTSTR kennung);

  // The orientation as text: "N", "NO", ..., "NW", "H" (horizontal), "-" (sub-component).
  CString Himmelrichtung() const;
  static CString HimmelrichtungName(int richtung);

  // The component this one takes its values from (kept by element number), or null.
  CHtBauteil* GetRefBauteil() const;
  void SetRefBauteil(CHtBauteil* ref);

  int rbtypes = 0;            // component type
  int m_nUnterTyp = 0;        // the host's further kind of the component
  int hrtype = 0;             // orientation: 0 none, 1 N ... 8 NW, 9 horizontal, 10 sub-component
  int typesMedAngrenz = 0;    // boundary medium
  double m_fAnzahl = 1.0;     // count of identical components
  double m_fNeigung = 0.0;    // inclination [°]
  double m_fAlpha = 0.0;      // absorption coefficient

 protected:
  CValString m_vBreite;
  CValString m_vHoehe;
  CValString m_vFlaeche;
  double m_fFlaecheNetto = 0.0;
  CValString m_vkWert;
  CValString m_vFf;
  CValString m_vFc;
  CValString m_vGs;
  CString m_strKennung;
  int m_nRefPin = 0;
  double m_fFs = 0.0;  // shading factor Fs of the room component
};

// A construction of the project's catalogue: a name and the thermal resistance of its
// layers. Element type 9, a child of the catalogue root (getBauteilRootItem).
class CBauteilElement : public CProElement {
  DECLARE_DYNCREATE(CBauteilElement)

 public:
  CBauteilElement();
  CBauteilElement(const CString& name, double rWert, bool bFenster);

  LPCTSTR getProKennung() const override;
  bool setProNode(const wchar_t* name, const wchar_t* value, bool flag) override;
  using CProElement::setProNode;
  CProNodeBase* getProNode() const override;

  // The construction of that name (blanks around it and case do not count) in the current
  // project's catalogue, or null.
  static CBauteilElement* findBauteil(LPCTSTR name);

  // 1 / (rsi + R + rse); 0 when that sum is not above 0.
  double GetUWert(double rsi, double rse) const;

  double m_fRWert = 0.0;  // thermal resistance of the layers [m²K/W]
  bool m_bFenster = false;
};

// The root of the construction catalogue (element type 8).
class CBauteilKatalog : public CProElement {
  DECLARE_DYNCREATE(CBauteilKatalog)

 public:
  CBauteilKatalog();
  LPCTSTR getProKennung() const override;
};
