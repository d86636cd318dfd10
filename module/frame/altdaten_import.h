// The import of a variant stored by older versions (data version 1): building data, volume
// bodies, components, the installation (detailed lines or a diagram with its products) and
// print data, with the older codes mapped to the current ones (docs/variant-file.md).
#pragma once

#include "QHTBase.h"

class CKalmBauteil;
class CKalmEpDiagramm;
class CKalmVariante;

// The product, solar and thermostat values of an older diagram's product choice
// ("KalmDPData"). One record per import; -1 (not given) until a value is read.
struct LegacyDPWerte {
  static constexpr int kProdukte = 47;
  static constexpr int kSolar = 3;
  static constexpr int kThermostat = 6;
  int P[kProdukte];     // P1..P47: code, group and type filter per generator kind, ...
  double Q[kSolar];     // collector area [m²], collector tilt [°], further solar angle [°]
  int T[kThermostat];   // family, valve and head entry, for 2 K and for 1 K valves

  LegacyDPWerte();
  // P value n, counting from 1 as the layout does.
  int Wert(int n) const { return P[n - 1]; }
};

// Fills the variant from one older variant node (one building); the node stays with the
// caller. Always true.
bool ImportLegacyVariantData(CKalmVariante& variante, const CProNodeBase& alt);

// Creates the lines of the older detailed installation ("KalmAnlage" with method 2) in the
// folders of that variant.
void ImportLegacyStrands(CKalmVariante& variante, const CProNodeBase& anlage);

// Sets the product choices of the diagram's lines from the older values.
void ConvertLegacyProducts(CKalmEpDiagramm& diagramm, const LegacyDPWerte& werte);

// The component conversions: type and boundary medium from the older boundary code (layout
// "V02") or from the older type and reduction factor F.
void ConvertLegacyComponentV02(CKalmBauteil& bauteil, const CString& grenzcode);
void ConvertLegacyComponent(CKalmBauteil& bauteil, double F);

// One component of the older attribute "Koerper" of a current "Flaechenhuelle" node.
CKalmBauteil* LiesKoerperBauteil(CKalmVariante& variante, const CProNodeAttribut& attr);
