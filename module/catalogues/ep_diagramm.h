// CKalmEpDiagramm: a predefined installation (one heating, ventilation and hot-water line)
// with its number, name, filter properties and picture areas; its node "Diagramm".
#pragma once

#include "QHTBase.h"

class CKalmHeizungStrang;
class CKalmLueftungStrang;
class CKalmTrinkwasserStrang;

inline constexpr int kTypEpDiagramm = 6015;

class CKalmEpDiagramm : public CProElement {
 public:
  CKalmEpDiagramm();
  // Deletes the three lines and the kept node items.
  ~CKalmEpDiagramm() override;

  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;
  int ReservedVirtual11() override;
  int ReservedVirtual20() override;
  bool ReservedVirtual32() override;
  bool ReservedVirtual38() override;

  // False, the node left with the caller, unless it is "Diagramm"; otherwise reads it,
  // makes the missing lines for the owning variant, takes the node over and frees it.
  // The flag goes on to the lines' readers.
  using CProElement::setProNode;
  bool setProNode(CProNodeBase* node, bool flag) override;
  // A new node the caller owns; what was read and not understood is written back.
  CProNodeBase* getProNode() const override;

  static const char* GetNodeName() { return "Diagramm"; }

  CTypedPtrList<CPtrList, CProNodeBase*> UnbekannteKnoten;        // owned
  CTypedPtrList<CPtrList, CProNodeAttribut*> UnbekannteAttribute;  // owned
  int Nummer = -1;
  double Sortierwert = 0.0;  // for the choice page's order; not stored
  CString Anzeigename;
  int FilterFlags = 0;
  int ErzeugerTyp = 0;  // an enRechenTyp bit
  int SpeicherArt = 1;
  int SolarTW = 0;
  RECT RectSpeicher{};
  RECT RectErzeuger{};
  RECT RectSolar{};
  CKalmTrinkwasserStrang* pTwStrang = nullptr;  // owned
  CKalmLueftungStrang* pLuStrang = nullptr;     // owned
  CKalmHeizungStrang* pHzStrang = nullptr;      // owned

 private:
  void LoescheUnbekannte();
};

// Index of the first diagram with that number; -1 when none (or no list).
int FindEpDiagrammIndex(int nummer, const CTypedPtrArray<CPtrArray, CKalmEpDiagramm*>* liste);
