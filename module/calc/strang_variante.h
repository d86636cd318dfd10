// What the lines ask of the variant that owns them: the installation's invalidation, A_N,
// the installation method and age, the energy carriers and the variant's lines.
#pragma once

#include "QHTBase.h"

class CBrennstoff;
class CKalmHeizungStrang;
class CKalmLueftungStrang;
class CKalmTrinkwasserStrang;
class CKalmVariante;

inline constexpr int kTypTrinkwasserStrang = 6007;
inline constexpr int kTypHeizungStrang = 6008;
inline constexpr int kTypLueftungStrang = 6009;

// The variant (type 6002) implements this beside CProElement; a line reaches it through
// its owners. Lines outside a variant (a catalogue diagram's) have none and skip what
// needs it.
class CStrangVariante {
 public:
  virtual ~CStrangVariante() = default;

  // Invalidates the installation after an input of a line changed.
  virtual void SetModifiedAnlage() = 0;
  // A_N [m²]; with bQuiet a missing value is not reported. 0 when not available.
  virtual double GetAN(bool bQuiet) = 0;
  // 2 detailed lines, 3 an installation diagram.
  virtual int GetAnlagenVerfahren() const = 0;
  virtual bool IsAnlageVor1995() = 0;
  virtual int GetBaujahrAnlage() const = 0;
  virtual bool IsWohngebaeude() const = 0;
  // The variant's energy carrier with that flag bit, or null.
  virtual CBrennstoff* GetEnergietraeger(int flag) = 0;

  // The variant's lines of each kind, in list order.
  virtual int GetHeizungStrangAnzahl() const = 0;
  virtual CKalmHeizungStrang* GetHeizungStrang(int index) const = 0;
  virtual int GetTrinkwasserStrangAnzahl() const = 0;
  virtual CKalmTrinkwasserStrang* GetTrinkwasserStrang(int index) const = 0;
  virtual int GetLueftungStrangAnzahl() const = 0;
  virtual CKalmLueftungStrang* GetLueftungStrang(int index) const = 0;

  // The heating and hot-water parts of the current installation diagram; null without one.
  virtual CKalmHeizungStrang* GetDiagrammHeizungStrang() const = 0;
  virtual CKalmTrinkwasserStrang* GetDiagrammTrinkwasserStrang() const = 0;

  // What the calculation chains read.
  virtual double GetHeiztage() = 0;                     // t(HP) [d/a]
  virtual double GetGradtagzahl() = 0;                  // G(t) [Kd/a]
  virtual double GetGradstunden() = 0;                  // [kKh/a]
  virtual double GetUmgebungstemperatur(int lage) = 0;  // θ(U,m) of a placement [°C]
  // An existing installation (the heating circuits' oversizing applies).
  virtual bool IsAltanlage() const = 0;
  // "Anlage ist hydraulisch abgeglichen".
  virtual bool IsHydraulischAbgeglichen() const = 0;
  // The design heat load of the building [W].
  virtual double GetAuslegungsheizlast() = 0;
  virtual CKalmLueftungStrang* GetDiagrammLueftungStrang() const = 0;
  virtual double GetQh() const = 0;              // q_h [kWh/(m²a)]
  virtual double GetQtwSpezifisch() const = 0;   // q_tw [kWh/(m²a)]
  // f_p of the variant's carrier with that flag.
  virtual double GetPrimaerenergiefaktor(int traeger) = 0;
  virtual double GetAnlagenLuftwechsel() = 0;    // [1/h]
};

// The services of the variant: null for null or when the variant gives none.
CStrangVariante* StrangVariante(CKalmVariante* variante);
// The services of the variant that owns the element (its owners walked up to type 6002).
CStrangVariante* StrangVariante(const CProElement* element);

// The project element with that number, when it has that element type; else null.
CProElement* FindElement(int nummer, int eleTyp);

// Lines of the element's own type that its owner holds (0 without an owner).
int ZaehleStraengeBeimOwner(CProElement* strang);
