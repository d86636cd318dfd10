// The installation data folders below a variant: the installation data (6005), the
// schemata (6006) and the hot-water, heating and ventilation data that hold the lines.
#pragma once

#include "QHTBase.h"

class CKalmVariante;

inline constexpr int kTypAnlageDaten = 6005;
inline constexpr int kTypDPDaten = 6006;
inline constexpr int kTypTrinkwasserDaten = 6012;
inline constexpr int kTypHeizungDaten = 6013;
inline constexpr int kTypLueftungDaten = 6014;

// The host's code that asks the schemata to recalculate their variant.
inline constexpr int kNotifyNeuBerechnen = -402;

class CKalmAnlageDaten : public CProElement {
  DECLARE_DYNCREATE(CKalmAnlageDaten)

 public:
  CKalmAnlageDaten();
  int ReservedVirtual11() override;
  // Not stored itself: the variant's node carries the installation.
  CProNodeBase* getProNode() const override;
  int ReservedVirtual20() override;
  bool ReservedVirtual32() override;
  bool UserWantToDelete() override;
  int GetIconIndex() override;
  bool ReservedVirtual38() override;
  virtual void ReservedVirtual51();
};

// Holds the lines of the diagrams; they stay out of the variant's line arrays.
class CKalmDPDaten : public CProElement {
  DECLARE_DYNCREATE(CKalmDPDaten)

 public:
  CKalmDPDaten();
  // Deletes every child.
  ~CKalmDPDaten() override;
  int ReservedVirtual11() override;
  int ReservedVirtual20() override;
  CProElement* AddChild(CProElement* child, int copy = 0, int pos = -1) override;
  bool RemoveChild(CProElement* child, bool bDelete = false) override;
  bool ReservedVirtual32() override;
  bool UserWantToDelete() override;
  int GetIconIndex() override;
  bool ReservedVirtual38() override;
  // -402 recalculates the owning variant (Calculate(false)); always 0.
  int Notify(int code, LPARAM lParam = 0) override;
  virtual void ReservedVirtual51();
};

// A folder of one line kind. Adding keeps the variant's line array of that kind and the
// heating lines' relations in step; removing a heating line drops it from every
// ventilation line's relations.
class CKalmStrangDaten : public CProElement {
 public:
  explicit CKalmStrangDaten(int eleTyp);

  // A loaded folder without lines gets one default line.
  void PostLoad() override;
  int ReservedVirtual11() override;
  int ReservedVirtual20() override;
  // Null makes a new line; with copy set a new line takes the given one's data.
  CProElement* AddChild(CProElement* child, int copy = 0, int pos = -1) override;
  bool RemoveChild(CProElement* child, bool bDelete = false) override;
  bool ReservedVirtual32() override;
  bool UserWantToDelete() override;
  bool ReservedVirtual38() override;
  virtual void ReservedVirtual51();

 protected:
  virtual CProElement* NeuerStrang(CKalmVariante* variante) = 0;
  virtual void Kopiere(CProElement* ziel, const CProElement* quelle) = 0;
  virtual void InArray(CKalmVariante& variante, CProElement* strang) = 0;
  virtual void AusArray(CKalmVariante& variante, CProElement* strang) = 0;
  virtual const wchar_t* NamensFormat() const = 0;
  // Relates a new line to the variant's only heating line (ventilation and hot water).
  virtual void BeziehenAufHeizung(CKalmVariante& variante, CProElement* strang);
};

class CKalmTrinkwasserDaten : public CKalmStrangDaten {
  DECLARE_DYNCREATE(CKalmTrinkwasserDaten)

 public:
  CKalmTrinkwasserDaten();
  int GetIconIndex() override;

 protected:
  CProElement* NeuerStrang(CKalmVariante* variante) override;
  void Kopiere(CProElement* ziel, const CProElement* quelle) override;
  void InArray(CKalmVariante& variante, CProElement* strang) override;
  void AusArray(CKalmVariante& variante, CProElement* strang) override;
  const wchar_t* NamensFormat() const override { return L"TW-Strang %d"; }
  void BeziehenAufHeizung(CKalmVariante& variante, CProElement* strang) override;
};

class CKalmHeizungDaten : public CKalmStrangDaten {
  DECLARE_DYNCREATE(CKalmHeizungDaten)

 public:
  CKalmHeizungDaten();
  int GetIconIndex() override;
  bool RemoveChild(CProElement* child, bool bDelete = false) override;

 protected:
  CProElement* NeuerStrang(CKalmVariante* variante) override;
  void Kopiere(CProElement* ziel, const CProElement* quelle) override;
  void InArray(CKalmVariante& variante, CProElement* strang) override;
  void AusArray(CKalmVariante& variante, CProElement* strang) override;
  const wchar_t* NamensFormat() const override { return L"HZ-Strang %d"; }
};

class CKalmLueftungDaten : public CKalmStrangDaten {
  DECLARE_DYNCREATE(CKalmLueftungDaten)

 public:
  CKalmLueftungDaten();
  int GetIconIndex() override;

 protected:
  CProElement* NeuerStrang(CKalmVariante* variante) override;
  void Kopiere(CProElement* ziel, const CProElement* quelle) override;
  void InArray(CKalmVariante& variante, CProElement* strang) override;
  void AusArray(CKalmVariante& variante, CProElement* strang) override;
  const wchar_t* NamensFormat() const override { return L"LU-Strang %d"; }
  void BeziehenAufHeizung(CKalmVariante& variante, CProElement* strang) override;
};
