// The import of older variant data (data version 1): the older variant node of one building
// with its building data, volume, components, installation, print data and diagram
// products; the component conversions; the older "Koerper" components (docs/variant-file.md).
#include "frame/altdaten_import.h"

#include <cmath>

#include "QHTBase.h"
#include "calc/strang.h"
#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "calc/uebergabesystem.h"
#include "catalogues/ep_diagramm.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "frame/variante_knoten.h"
#include "model/bauteil.h"
#include "model/textfunktionen.h"
#include "model/volumenkoerper.h"

namespace {

// Used in two ways: two doubles this close count as equal, and a value within this distance of
// zero counts as not set.
constexpr double kEps = 1e-10;

// The general installation data page, where a new choice of the installation is made.
constexpr int kSeiteAnlagentechnik = 7;

// Installation methods of the older node "KalmAnlage" and the current ones they become.
constexpr int kAltDiagrammNeu = 0;      // the diagram must be chosen again
// LiesAnlage also uses 0 and 1 as an index into its pair of diagram numbers, so these two
// constants cannot be renumbered freely.
constexpr int kAltDiagrammEvtl = 1;     // the diagram may have to be chosen again
constexpr int kAnlageStraenge = 2;      // detailed lines
constexpr int kAnlageDiagramm = 3;      // installation diagram

bool Gleich(double a, double b) { return std::fabs(a - b) <= kEps; }

// The reader of one attribute's value.
struct Leser : CProAttBase {
  // Values are taken strictly in the order of the calls. Adding, dropping or swapping one read
  // shifts every value after it.
  explicit Leser(const CString& wert) { getSubStringReset(wert); }
  void Weg(int n = 1) {
    // Reads n values into a throwaway string, so that the next read meets the position it expects.
    for (CString t; n > 0; --n) getSubString(t, true);
  }
};

// A CValString field: set only when the value is there.
template <class Setzer>
void LiesText(Leser& l, Setzer setze) {
  // When the value is missing the setter is not called at all, so the field keeps what the
  // constructor or an earlier step put there.
  CString text;
  if (l.getSubString(text, true)) setze(text);
}

// ---- building data

// K of the older building kind to the host's building type; -1 leaves it.
int GebTypVonK(int K) {
  // Not a plain offset: 0 gives 1 but 1 gives 3, so type 2 never results. The caller starts K at
  // -1, which also lands in the default branch.
  switch (K) {
    case 0: return 1;
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    default: return -1;
  }
}

// Two layouts. A node with a single attribute holds the short one in attribute 0. Otherwise
// attribute 1 holds the long one, with one extra value before K and a further block after
// m_dSeAVe.
void LiesGebaeude(CKalmVariante& v, const CProNodeBase& alt) {
  const int n = alt.GetAttributCount();
  // Leaves before the monthly balance and the building type are set. The caller still reads the
  // child nodes.
  if (n == 0) return;
  const bool kurz = n == 1;
  Leser l(alt.GetAttribut(kurz ? 0 : 1)->GetValue());
  int K = -1;
  int ablage = 0;
  double ablageD = 0.0;
  // The long layout's extra leading value is dropped here; otherwise K would receive it and all
  // later fields would be off by one.
  if (!kurz) l.getSubString(ablage);
  l.getSubString(K);
  l.getSubString(ablage);
  l.getSubString(v.m_nDichtheit);
  l.getSubString(v.m_nBilanzVerfahren);
  l.getSubString(v.m_nWarmwasserArt);
  l.getSubString(v.enEingabeVerfahren);
  l.getSubString(v.m_dSeAN);
  l.getSubString(v.m_dSeQh);
  l.getSubString(v.m_dSeAVe);
  if (!kurz) {
    l.getSubString(v.enGebaeudeZustand);
    // Two integers and one floating-point value are read only to reach m_nWbNeubau at its
    // position.
    l.getSubString(ablage);
    l.getSubString(ablage);
    l.getSubString(ablageD);
    l.getSubString(v.m_nWbNeubau);
    l.getSubString(v.m_dWbNeubau);
    l.getSubString(v.m_nBauweise);
    l.getSubString(v.m_bNachtabsenkung);
    l.getSubString(v.m_bIntegrierteHeizflaechen);
    l.getSubString(v.m_dHtFh);
    l.getSubString(v.m_dAbschaltdauer);
    l.getSubString(v.m_dAbsenkTemperatur);
  }
  // The current reader always takes the monthly balance; so does the import, so that the
  // imported variant is the one every later save writes.
  v.m_nBilanzVerfahren = 1;
  // The building type belongs to the host's project and not to the variant, so this changes it
  // outside v. For example, K 2 sets type 4, while K 7 leaves the project's type alone.
  const int gebTyp = GebTypVonK(K);
  if (gebTyp >= 0) htPrj()->setGebTyp(gebTyp);
}

// ---- volume

void LiesKoerperWerte(CKalmVolumenKoerper& k, Leser& l) {
  l.getSubString(k.m_dFaktor);
  l.getSubString(k.m_dLaenge);
  l.getSubString(k.m_dBreite);
  LiesText(l, [&k](const CString& t) { k.m_Hoehe = t; });
  l.getSubString(k.m_dDurchmesser);
  l.getSubString(k.m_dSeiteA);
  l.getSubString(k.m_dSeiteB);
  l.getSubString(k.m_dSeiteC);
  l.getSubString(k.m_dRaumvolumen);
  l.getSubString(k.m_dFlaeche);
}

// The attribute's name carries the volume mode as a number, and its value carries the volumes. The
// child nodes follow the same pattern, with the kind of body in the name.
void LiesVolumen(CKalmVariante& v, const CProNodeBase& ve) {
  if (const CProNodeAttribut* a = ve.GetAttribut(0)) {
    v.m_nVolumenModus = _wtoi(a->GetName());
    Leser l(a->GetValue());
    l.getSubString(v.m_dVeBerechnet);
    l.getSubString(v.m_dVeManuell);
    l.getSubString(v.m_dANEingabe);
    // Cleared before the read, so that a file without this value cannot leave an earlier setting
    // standing.
    v.m_bANausVe = 0;
    l.getSubString(v.m_bANausVe, false);
  }
  for (int i = 0; i < ve.GetChildCount(); ++i) {
    const CProNodeAttribut* a = ve.GetChild(i)->GetAttribut(0);
    auto* k = new CKalmVolumenKoerper(&v);
    // Added to the list before the attribute is checked: a child without one still becomes a body
    // with its default values, and the variant gets one body per child.
    v.m_VolumenKoerper.AddTail(k);
    if (a == nullptr) continue;
    k->m_nArt = _wtoi(a->GetName());
    Leser l(a->GetValue());
    LiesKoerperWerte(*k, l);
  }
}

// ---- components

// Width, area and height; each set only when the file holds it.
void LiesMasse(CKalmBauteil& b, Leser& l) {
  double wert = 0.0;
  if (l.getSubString(wert)) b.SetBreite(wert);
  if (l.getSubString(wert)) b.SetFlaeche(wert);
  if (l.getSubString(wert)) b.SetHoehe(wert);
}

void LiesNetto(CKalmBauteil& b, Leser& l) {
  double netto = 0.0;
  if (l.getSubString(netto)) b.setfFlaecheNetto(netto);
}

void LiesZaehler(CKalmBauteil& b, Leser& l) {
  int zaehler = b.GetZaehler();
  if (l.getSubString(zaehler)) b.SetZaehler(zaehler);
}

// Layout "V02"; answers the sub-component flag B.
int LiesBauteilV02(CKalmBauteil& b, Leser& l) {
  int B = 0;
  l.Weg(2);
  l.getSubString(B);
  l.getSubString(b.hrtype);
  LiesText(l, [&b](const CString& t) { b.SetvFc(t); });
  LiesText(l, [&b](const CString& t) { b.SetvFf(t); });
  l.Weg();
  l.getSubString(b.m_dFs);
  l.Weg();
  LiesText(l, [&b](const CString& t) { b.SetvGs(t); });
  l.getSubString(b.m_dTransmission);
  l.getSubString(b.m_fAnzahl);
  LiesNetto(b, l);
  l.getSubString(b.m_fNeigung);
  LiesZaehler(b, l);
  l.getSubString(b.m_dSolar);
  l.getSubString(b.m_dUmfang);
  LiesMasse(b, l);
  LiesText(l, [&b](const CString& t) { b.SetvkWert(t); });
  // The qualified call runs the base class version and bypasses an override in CKalmBauteil. The
  // "ABF" mark in GemeinsamerSchluss is set through the unqualified call instead.
  LiesText(l, [&b](const CString& t) { b.CHtBauteil::SetKennung(t, false); });
  CString grenzcode;
  l.getSubString(grenzcode);
  LiesText(l, [&b](const CString& t) { b.m_Ue = t; });
  // _wtof gives 0 for text that does not start with a number, so such text sets 0, while a missing
  // value leaves the field alone.
  LiesText(l, [&b](const CString& t) { b.SetAlpha(_wtof(t)); });
  LiesText(l, [&b](const CString& t) { b.SetZusatzwert(_wtof(t)); });
  // Must follow all the reads: for a component with a reference, the conversion may replace the
  // absorption, sizes and texts just read with those of the reference.
  ConvertLegacyComponentV02(b, grenzcode);
  return B;
}

// The older layout; answers B.
int LiesBauteilAlt(CKalmBauteil& b, Leser& l) {
  int B = 0;
  // The start value 1.0 matches neither 0.8 nor 0.5, so without a factor ConvertLegacyComponent
  // treats the component as not reduced.
  double F = 1.0;
  l.Weg();
  l.getSubString(B);
  l.getSubString(b.hrtype);
  LiesText(l, [&b](const CString& t) { b.SetvFc(t); });
  LiesText(l, [&b](const CString& t) { b.SetvFf(t); });
  l.Weg(4);
  l.getSubString(F);
  LiesText(l, [&b](const CString& t) { b.SetvGs(t); });
  l.getSubString(b.m_dTransmission);
  l.getSubString(b.m_fAnzahl);
  LiesNetto(b, l);
  l.getSubString(b.m_nUnterTyp);
  l.getSubString(b.m_fNeigung);
  LiesZaehler(b, l);
  l.getSubString(b.m_dSolar);
  l.getSubString(b.m_dUmfang);
  LiesMasse(b, l);
  LiesText(l, [&b](const CString& t) { b.SetvkWert(t); });
  // The type comes last in this layout, and the conversion on the next line depends on it.
  l.getSubString(b.rbtypes);
  ConvertLegacyComponent(b, F);
  // Walls (2) and windows (3) stand upright and absorb half; doors (4) 0.8.
  if (b.rbtypes == 2 || b.rbtypes == 3) {
    // Tested after the conversion, so types it has moved to 6 or 7 are not reached. A type 2 with
    // F 1.0 gets a tilt of 90 whatever the file said; with F 0.5 it is type 6 by now and keeps the
    // tilt it was read with.
    b.m_fNeigung = 90.0;
    b.SetAlpha(0.5);
  } else if (b.rbtypes == 4) {
    b.SetAlpha(0.8);
  }
  return B;
}

// The older components in order, each main component before its sub-components.
void LiesBauteile(CKalmVariante& v, const CProNodeBase& a) {
  // The older file lists sub-components ahead of their main component. They are appended as they
  // come, and the main component is then inserted before the first of them: the file order a, b, M
  // becomes M, a, b. A run with no main component after it stays at the end.
  POSITION ersterTeil = nullptr;  // the first sub-component of a pending run
  for (int i = 0; i < a.GetChildCount(); ++i) {
    const CProNodeAttribut* attr = a.GetChild(i)->GetAttribut(0);
    if (attr == nullptr) continue;
    auto* b = new CKalmBauteil;
    b->m_pVariante = &v;
    Leser l(attr->GetValue());
    const int B = attr->GetName() == L"V02" ? LiesBauteilV02(*b, l) : LiesBauteilAlt(*b, l);
    // Done after the conversion, because the conversion may have taken this text from the
    // referenced component.
    CString u = b->CHtBauteil::GetvkWert();
    ReplaceText(u, L"K", L"B");
    b->SetvkWert(u);
    if (B != 0) {
      // In this list hrtype 10 is kept for sub-components: it is forced here for every flagged
      // one, and a main component read with 0 or 10 is set to 1 below.
      b->hrtype = 10;
      POSITION pos = v.m_Bauteile.AddTail(b);
      if (ersterTeil == nullptr) ersterTeil = pos;
      continue;
    }
    if (b->hrtype == 0 || b->hrtype == 10) b->hrtype = 1;
    if (ersterTeil != nullptr) {
      v.m_Bauteile.InsertBefore(ersterTeil, b);
      ersterTeil = nullptr;
    } else {
      v.m_Bauteile.AddTail(b);
    }
  }
}

// ---- installation

void LiesAnlage(CKalmVariante& v, const CProNodeBase& anlage) {
  const CProNodeAttribut* a = anlage.GetAttribut(0);
  if (a == nullptr) return;
  // The installation method is the attribute's name. A number other than 0, 1 or 2 changes nothing
  // and gives no warning.
  const int M = _wtoi(a->GetName());
  Leser l(a->GetValue());
  int D[2] = {-1, -1};
  l.getSubString(D[0]);
  l.getSubString(D[1]);
  if (M == kAnlageStraenge) {
    v.enAnlagenVerfahren = kAnlageStraenge;
    // The lines are in the child nodes, so the whole node is passed on and the two diagram numbers
    // are not used.
    ImportLegacyStrands(v, anlage);
  } else if (M == kAltDiagrammNeu || M == kAltDiagrammEvtl) {
    v.enAnlagenVerfahren = kAnlageDiagramm;
    // M is 0 or 1 here and picks the matching number: with 4 and 7 in the file, method 0 selects
    // diagram 4 and method 1 selects diagram 7.
    v.SelectEpDiagramm(D[M]);
    const char* warnung = M == kAltDiagrammNeu
                              ? "GEG/Kalm: Die Anlage muss neu ausgewählt werden. Die GEG/Kalm-Daten sind zu alt."
                              : "GEG/Kalm: Die Anlage muss evtl. neu ausgewählt werden. Die GEG/Kalm-Daten sind zu alt.";
    CAusgabePage::PrintWarning(&v, kSeiteAnlagentechnik, kKalmModulId, KalmText(warnung));
  }
}

// ---- print data

void LiesDruck(CKalmVariante& v, const CProNodeBase& druck) {
  const CProNodeAttribut* a = druck.GetAttribut(0);
  if (a == nullptr) return;
  CProAttBase l;
  l.getSubStringReset(a->GetValue());
  using kalm::frame::detail::PositionsLeser;
  if (a->GetName() == L"V02") {
    // Both position readers are given the same l, so the general block has to be read before the
    // contractor block.
    PositionsLeser allgemein(l, 1, 27);
    kalm::frame::detail::LiesDruckAllgemein(v, allgemein);
    PositionsLeser unternehmer(l, 1, 29);
    kalm::frame::detail::LiesDruckUnternehmer(v, unternehmer);
  } else {
    // This layout has only the general block; the contractor data of the variant are not touched.
    PositionsLeser allgemein(l, 2, 25);
    kalm::frame::detail::LiesDruckAllgemein(v, allgemein);
  }
}

// ---- the diagram with its products

void LiesDiagrammProdukte(CKalmVariante& v, const CProNodeBase& dp) {
  const CProNodeAttribut* a = dp.GetAttribut(0);
  if (a == nullptr) return;
  Leser l(a->GetValue());
  LegacyDPWerte werte;
  int D = -1;
  l.getSubString(D);
  l.getSubString(v.m_dLeistungNaeherung);
  l.getSubString(v.m_dSpeicherNaeherung);
  l.getSubString(v.m_dAbweichErzeugerUnten);
  l.getSubString(v.m_dAbweichErzeugerOben);
  l.getSubString(v.m_dAbweichSpeicherUnten);
  l.getSubString(v.m_dAbweichSpeicherOben);
  // The order is fixed: the diagram index, six approximation and tolerance values, then 47 product
  // numbers, 3 solar values and 6 thermostat numbers.
  for (int& p : werte.P) l.getSubString(p);
  for (double& q : werte.Q) l.getSubString(q);
  for (int& t : werte.T) l.getSubString(t, false);
  // An index outside the catalogue keeps the current diagram; its products are converted.
  v.SelectEpDiagramm(D);
  // Fetched only after the selection, since the products must be written to the lines of the
  // diagram that is now current.
  CKalmEpDiagramm* diagramm = v.GetAktuellesDiagramm();
  ConvertLegacyProducts(*diagramm, werte);
  v.CopyProduktwahlToEpDiagramme(diagramm);
}

// ---- conversions

// What a component whose type changed takes over from the component it refers to.
void UebernimmVonReferenz(CKalmBauteil& b, int typGelesen, bool v02) {
  CHtBauteil* ref = b.GetRefBauteil();
  if (ref == nullptr) return;
  // A changed type takes over every value the reference really has; zero numbers and empty texts
  // do not overwrite what was read.
  if (b.rbtypes != typGelesen) {
    if (std::fabs(ref->GetfBreite()) > kEps) b.SetBreite(ref->GetfBreite());
    if (std::fabs(ref->GetfHoehe()) > kEps) b.SetHoehe(ref->GetfHoehe());
    if (!ref->GetvkWert().IsEmpty()) b.SetvkWert(ref->GetvkWert());
    if (!ref->GetvFf().IsEmpty()) b.SetvFf(ref->GetvFf());
    if (!ref->GetvFc().IsEmpty()) b.SetvFc(ref->GetvFc());
    if (!ref->GetvGs().IsEmpty()) b.SetvGs(ref->GetvGs());
    if (std::fabs(ref->m_fAlpha) > kEps) b.SetAlpha(ref->m_fAlpha);
    if (!v02) return;
    // Dropped last, because all the copies above read from the reference.
    b.SetRefBauteil(nullptr);
    return;
  }
  // With an unchanged type only the absorption is taken over, and only in layout "V02".
  if (v02 && std::fabs(ref->m_fAlpha) > kEps) b.SetAlpha(ref->m_fAlpha);
}

// After the boundary is set: a negative count marks a deduction area "ABF".
void GemeinsamerSchluss(CKalmBauteil& b, int typGelesen, bool v02) {
  // A count of -2 becomes "ABF" with count 2; the sign is lost, so from here on only the mark
  // tells a deduction.
  if (b.m_fAnzahl < -kEps) {
    b.SetKennung(L"ABF", true);
    b.m_fAnzahl = -b.m_fAnzahl;
  }
  UebernimmVonReferenz(b, typGelesen, v02);
}

// Both conversions add 4 to exactly these types, giving 5 to 7.
bool IstWandFensterDach(int typ) { return typ >= 1 && typ <= 3; }

}  // namespace

LegacyDPWerte::LegacyDPWerte() {
  for (int& p : P) p = -1;
  for (double& q : Q) q = -1.0;
  for (int& t : T) t = -1;
}

void ConvertLegacyComponentV02(CKalmBauteil& b, const CString& code) {
  // Kept before a rule changes rbtypes, because the closing step compares the two to decide what
  // to take from the reference.
  const int typGelesen = b.rbtypes;
  struct Regel {
    const wchar_t* code;
    int typ;         // -1 unchanged, 0 types 1..3 to 5..7, else the new type
    int angrenzung;
  };
  // Boundary codes of the older envelope input and the media they stand for.
  static constexpr Regel kRegeln[] = {
      {L"WBK", 7, 2},  {L"UR", 0, 1},   {L"NR", 0, 15},  {L"DW", 0, 9},   {L"WE", 0, 10},  {L"WZ", 0, 11},
      {L"WW", 0, 12},  {L"DA", 0, 6},   {L"MP", -1, 13}, {L"OP", -1, 14}, {L"BBK", 8, 2},  {L"ROR", 8, 16},
      {L"RRW", 8, 17}, {L"RRS", 8, 18}, {L"NBR", 8, 19}, {L"AFB", -1, 5},
  };
  if (code.IsEmpty()) {
    b.SetAngrenzung(b.rbtypes == 11 ? 2 : 0);
  } else {
    // "UR" turns type 2 into 6 with medium 1, but leaves type 9 as it is and only sets the medium.
    // "WBK" forces type 7 whatever was read. A code not in the table changes neither type nor
    // medium.
    for (const Regel& r : kRegeln) {
      if (code != r.code) continue;
      if (r.typ == 0 && IstWandFensterDach(b.rbtypes)) b.rbtypes += 4;
      if (r.typ > 0) b.rbtypes = r.typ;
      b.SetAngrenzung(r.angrenzung);
      break;
    }
  }
  GemeinsamerSchluss(b, typGelesen, true);
}

void ConvertLegacyComponent(CKalmBauteil& b, double F) {
  const int T = b.rbtypes;
  if (IstWandFensterDach(T)) {
    // F 0.8: against unheated rooms (medium 9), F 0.5: against the ground below (1).
    if (Gleich(F, 0.8) || Gleich(F, 0.5)) b.rbtypes = T + 4;
    // Type 2 with F 0.8 ends as type 6 with medium 9, and with F 1.0 as type 2 with medium 0.
    b.SetAngrenzung(Gleich(F, 0.8) ? 9 : Gleich(F, 0.5) ? 1 : 0);
  } else if (T == 4 || T == 8) {
    b.SetAngrenzung(0);
  } else if (T == 9) {
    b.SetAngrenzung(Gleich(F, 0.5) ? 1 : 6);
  } else if (T == 12 || T == 13) {
    // Types 12 and 13 merge into 8 and differ from a component read as 8 only by medium 2 instead
    // of 0.
    b.rbtypes = 8;
    b.SetAngrenzung(2);
  } else if (T == 17) {
    b.SetAngrenzung(2);
  } else {
    b.SetAngrenzung(0);
    GemeinsamerSchluss(b, T, false);
  }
}

CKalmBauteil* LiesKoerperBauteil(CKalmVariante& v, const CProNodeAttribut& attr) {
  // The new component is not added to any list here; the caller receives the pointer and has to
  // place it.
  auto* b = new CKalmBauteil;
  b->m_pVariante = &v;
  Leser l(attr.GetValue());
  l.Weg(2);
  l.getSubString(b->hrtype);
  LiesText(l, [b](const CString& t) { b->SetvFc(t); });
  LiesText(l, [b](const CString& t) { b->SetvFf(t); });
  l.Weg();
  l.getSubString(b->m_dFs);
  LiesText(l, [b](const CString& t) { b->SetvGs(t); });
  l.getSubString(b->m_dTransmission);
  l.getSubString(b->m_fAnzahl);
  LiesNetto(*b, l);
  l.getSubString(b->m_fNeigung);
  LiesZaehler(*b, l);
  l.getSubString(b->m_dSolar);
  l.getSubString(b->m_dUmfang);
  LiesMasse(*b, l);
  LiesText(l, [b](const CString& t) { b->SetvkWert(t); });
  CString kennung;
  l.getSubString(kennung);
  // This layout stores the medium as a number, so no boundary code is converted. The component's
  // present medium is the start value.
  int angrenzung = b->getGra();
  l.getSubString(angrenzung);
  // The layout holds this text a second time; when present, it replaces the one read above.
  LiesText(l, [b](const CString& t) { b->SetvkWert(t); });
  double wert = 0.0;
  if (l.getSubString(wert)) b->SetAlpha(wert);
  if (l.getSubString(wert)) b->SetZusatzwert(wert);
  b->CHtBauteil::SetKennung(kennung, false);
  b->SetAngrenzung(angrenzung);
  return b;
}

bool ImportLegacyVariantData(CKalmVariante& v, const CProNodeBase& alt) {
  // Every variant read has its installation data, as the current reader makes them.
  kalm::frame::detail::AnlageDaten(v);
  LiesGebaeude(v, alt);
  for (int i = 0; i < alt.GetChildCount(); ++i) {
    const CProNodeBase& kind = *alt.GetChild(i);
    const CString& name = kind.GetName();
    if (name == L"KalmVe") {
      LiesVolumen(v, kind);
    } else if (name == L"KalmA") {
      LiesBauteile(v, kind);
    } else if (name == L"KalmAnlage") {
      LiesAnlage(v, kind);
    } else if (name == L"KalmPrint") {
      LiesDruck(v, kind);
    } else if (name == L"KalmDPData") {
      LiesDiagrammProdukte(v, kind);
    }
  }
  // Runs after the loop, because the child nodes may come in any order and may have selected a
  // diagram or changed its lines.
  kalm::frame::detail::NummeriereDiagrammStraenge(v);
  v.SetModifiedKomplett();
  return true;
}

namespace {

// One generator row of the older product values: the P numbers of code, group and type
// filter, by the kind of the diagram's generator.
struct ErzeugerZeile {
  int art;
  int code, gruppe, filter;
};
// The rows use up P1 to P33 in groups of three. Kinds 16384 and 0x1000000 share P31 to P33, so
// twelve rows need only eleven groups.
constexpr ErzeugerZeile kErzeugerZeilen[] = {
    {8, 1, 2, 3},         {16, 4, 5, 6},        {4, 7, 8, 9},         {32, 10, 11, 12},
    {128, 13, 14, 15},    {64, 16, 17, 18},     {256, 19, 20, 21},    {512, 22, 23, 24},
    {0x80000, 25, 26, 27}, {0x40000, 28, 29, 30}, {16384, 31, 32, 33}, {0x1000000, 31, 32, 33},
};

// Storage rows: the P numbers of code and group by the diagram's storage kind.
struct SpeicherZeile {
  int art;
  int code, gruppe;
};
// Continues with P34 to P45; P46 and P47 are left for solar. Kind 16 comes before 15 in the
// layout, so the P numbers do not follow the order of the kinds.
constexpr SpeicherZeile kSpeicherZeilen[] = {
    {12, 34, 35}, {13, 36, 37}, {14, 38, 39}, {16, 40, 41}, {15, 42, 43}, {17, 44, 45},
};
constexpr int kSolarCode = 46;
constexpr int kSolarGruppe = 47;

void ErzeugerProdukt(CKalmHeizungStrang& hz, int art, const LegacyDPWerte& w) {
  for (const ErzeugerZeile& z : kErzeugerZeilen) {
    if (z.art != art) continue;
    int gruppe = w.Wert(z.gruppe);
    int code = w.Wert(z.code);
    // Group and code are mapped together before either is used, and the tests for -1 below see the
    // mapped values.
    MapLegacyCodes(gruppe, code);
    if (gruppe != -1) hz.SetGrundErzeugerGruppe(gruppe);
    // The group must be set first, as the entry is looked up in the line's own group. If the file
    // gives only a code, the group already in the line applies.
    if (code != -1) hz.GrundErzeuger.SetFromKatalog(hz.GrundErzeugerGruppe, code);
    if (w.Wert(z.filter) != -1) hz.SetGrundErzeugerTyp(w.Wert(z.filter));
    return;
  }
}

void SpeicherProdukt(CKalmTrinkwasserStrang& tw, int art, const LegacyDPWerte& w) {
  for (const SpeicherZeile& z : kSpeicherZeilen) {
    if (z.art != art) continue;
    // Group before entry here too, but storage codes are used as read, without mapping.
    if (w.Wert(z.gruppe) != -1) tw.SetSpeicherGruppe(w.Wert(z.gruppe));
    if (w.Wert(z.code) != -1) tw.Speicher.SetFromKatalog(tw.SpeicherGruppe, w.Wert(z.code));
    return;
  }
}

void SolarProdukt(CKalmTrinkwasserStrang& tw, const LegacyDPWerte& w) {
  if (w.Wert(kSolarGruppe) != -1) tw.SolarGruppe = w.Wert(kSolarGruppe);
  if (w.Wert(kSolarCode) != -1) tw.Solaranlage.SetFromKatalog(tw.SolarGruppe, w.Wert(kSolarCode));
  // An area or tilt of 0 counts as given; the start value -1 leaves the line's own value.
  if (w.Q[0] > -kEps) tw.Kollektorflaeche = w.Q[0];
  if (w.Q[1] > -kEps) tw.KollektorNeigung = w.Q[1];
  if (w.Q[2] > -90.0 - kEps) tw.KollektorAusrichtung = w.Q[2];
}

void ThermostatProdukt(CKalmHeizungStrang& hz, const LegacyDPWerte& w) {
  const CWaermeuebergabeSystem* system = hz.GetUebergabeSystem();
  if (!CKalmHeizungStrang::IsRegelventilSystem(system)) return;
  const int* t = nullptr;
  // The control text must match exactly. The 2 Kelvin text selects T[0] to T[2] and the 1 Kelvin
  // text T[3] to T[5]; with another text the thermostat choice stays as it is.
  if (system->Regelung == L"Regelventile mit Auslegungsproportionalbereich: 2 Kelvin") t = &w.T[0];
  if (system->Regelung == L"Regelventile mit Auslegungsproportionalbereich: 1 Kelvin") t = &w.T[3];
  if (t == nullptr) return;
  // Family, valve and head build on each other: the valve is looked up in the family and the head
  // for the valve, so this order must stay.
  if (t[0] != -1) hz.ThermostatProduktId = t[0];
  if (t[1] != -1) hz.ThermostatVentil.SelectProdukt(hz.ThermostatProduktId, t[1]);
  if (t[2] != -1) hz.ThermostatKopf.SelectProdukt(&hz.ThermostatVentil, t[2]);
}

}  // namespace

void ConvertLegacyProducts(CKalmEpDiagramm& d, const LegacyDPWerte& w) {
  // The diagram's own kinds decide which of the older values count; those for other kinds of
  // generator or storage are ignored. A diagram without a heating or hot-water line skips that
  // part.
  if (d.pHzStrang != nullptr) ErzeugerProdukt(*d.pHzStrang, d.ErzeugerTyp, w);
  if (d.pTwStrang != nullptr) {
    SpeicherProdukt(*d.pTwStrang, d.SpeicherArt, w);
    if (d.SolarTW != 0) SolarProdukt(*d.pTwStrang, w);
  }
  if (d.pHzStrang != nullptr) ThermostatProdukt(*d.pHzStrang, w);
}
