// The node "Druckdaten" of a variant: print data, economy, investments, recommendations.
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_knoten.h"
#include "model/attribut_schreiber.h"
#include "model/knoten_werkzeug.h"

using kalm::model::AttributSchreiber;
using kalm::model::LiesAnzahl;
using kalm::model::LiesWert;
using kalm::model::LoeseKinder;
namespace detail = kalm::frame::detail;

namespace {

const wchar_t kDruckdaten[] = L"Druckdaten";
const wchar_t kAllgemein[] = L"Allgemein";
const wchar_t kUnternehmer[] = L"Unternehmer";
const wchar_t kWirtschaft[] = L"Wirtschaft";
const wchar_t kInvestition[] = L"WirtschaftInvestition";
const wchar_t kZusatzTipps[] = L"ZusatzTipps";
const wchar_t kZusatzTipps2[] = L"ZusatzTipps2";
// The non-residential label mode of the results page; only written when not 0, so files
// without it save byte for byte as before.
const wchar_t kLabelNWG[] = L"LabelNWG";

// The investment items the node holds, whatever the count it stores says.
constexpr int kInvestitionen = 6;

constexpr enKnotenBereich kBereich = enKnotenBereich::Druckdaten;

// The whole of an attribute's layout.
constexpr int kAllePositionen = 1 << 30;

void SchreibeAllgemein(const CKalmVariante& v, CProNodeBase& knoten) {
  const sDruckdaten& d = v.m_Druckdaten;
  AttributSchreiber a(kAllgemein);
  a << CString() << v.m_dWohnflaeche;
  a << v.m_nDruckA[0] << v.m_nDruckA[1] << v.m_nDruckB[0] << v.m_nDruckB[1];
  for (const CString& s : v.m_strDruckC) a << s;
  a << v.m_nDruckC;
  for (const CString& s : v.m_strDruckD) a << s;
  a << v.m_nDruckD;
  for (const CString& s : v.m_strDruckE) a << s;
  a << v.m_nDruckE[0] << v.m_nDruckE[1];
  for (const CString& s : v.m_strDruckF) a << s;
  a << d.Baujahr << d.Text1 << v.m_nDruckOption << v.m_Tipp.Beschreibung << d.ZusatzInfo;
  a << d.AlternativGeprueft << d.AlternativHeizung << d.AlternativLueftung << d.AlternativWarmwasser
    << d.AlternativKuehlung;
  a << d.Fensterlueftung << d.Schachtlueftung << d.LueftungMitWrg << d.LueftungOhneWrg;
  a << d.Anlass << d.ErhobenVon << d.Gebaeudeteil << d.Kuehlung << d.Jahr2 << d.Jahr3;
  for (int wert : d.Ints) a << wert;
  a << d.Text2 << d.PfadFoto << d.Gemarkung << d.Flurstueck << d.SommerlicherWaermeschutz;
  a << d.RegenerativArt << d.Lueftungsanlage << d.Erlaeuterungen << d.RegenerativVerwendung;
  a << v.m_Tipp.Bauteil << v.m_Tipp.Amortisation << v.m_Tipp.KostenProKWh << v.m_Tipp.Art;
  a << d.PfadUnterschrift << d.Int1 << d.Int2;
  a.In(knoten);
}

}  // namespace

void detail::LiesDruckAllgemein(CKalmVariante& v, detail::PositionsLeser& r) {
  sDruckdaten& d = v.m_Druckdaten;
  CString leer;
  r.getSubString(leer);
  r.getSubString(v.m_dWohnflaeche);
  r.getSubString(v.m_nDruckA[0]);
  r.getSubString(v.m_nDruckA[1]);
  r.getSubString(v.m_nDruckB[0]);
  r.getSubString(v.m_nDruckB[1]);
  for (CString& s : v.m_strDruckC) r.getSubString(s);
  r.getSubString(v.m_nDruckC);
  for (CString& s : v.m_strDruckD) r.getSubString(s);
  r.getSubString(v.m_nDruckD);
  for (CString& s : v.m_strDruckE) r.getSubString(s);
  r.getSubString(v.m_nDruckE[0]);
  r.getSubString(v.m_nDruckE[1]);
  for (CString& s : v.m_strDruckF) r.getSubString(s);
  r.getSubString(d.Baujahr);
  r.getSubString(d.Text1);
  r.getSubString(v.m_nDruckOption, false);
  r.getSubString(v.m_Tipp.Beschreibung, false);
  r.getSubString(d.ZusatzInfo);
  for (int* wert : {&d.AlternativGeprueft, &d.AlternativHeizung, &d.AlternativLueftung, &d.AlternativWarmwasser,
                    &d.AlternativKuehlung, &d.Fensterlueftung, &d.Schachtlueftung, &d.LueftungMitWrg,
                    &d.LueftungOhneWrg, &d.Anlass, &d.ErhobenVon}) {
    r.getSubString(*wert);
  }
  r.getSubString(d.Gebaeudeteil);
  r.getSubString(d.Kuehlung);
  r.getSubString(d.Jahr2);
  r.getSubString(d.Jahr3);
  for (int& wert : d.Ints) r.getSubString(wert);
  for (CString* text : {&d.Text2, &d.PfadFoto, &d.Gemarkung, &d.Flurstueck}) r.getSubString(*text);
  r.getSubString(d.SommerlicherWaermeschutz);
  for (CString* text : {&d.RegenerativArt, &d.Lueftungsanlage, &d.Erlaeuterungen, &d.RegenerativVerwendung}) {
    r.getSubString(*text);
  }
  r.getSubString(v.m_Tipp.Bauteil, false);
  r.getSubString(v.m_Tipp.Amortisation, false);
  r.getSubString(v.m_Tipp.KostenProKWh, false);
  r.getSubString(v.m_Tipp.Art, false);
  r.getSubString(d.PfadUnterschrift, false);
  r.getSubString(d.Int1, false);
  r.getSubString(d.Int2, false);
}

namespace {

void SchreibeUnternehmer(const CKalmVariante& v, CProNodeBase& knoten) {
  AttributSchreiber a(kUnternehmer);
  for (int wert : v.m_nDruckF) a << wert;
  a << v.m_nDruckG[0] << v.m_strDruckG << v.m_nDruckG[1] << CString() << v.m_strDruckAllgemein;
  a.In(knoten);
}

}  // namespace

void detail::LiesDruckUnternehmer(CKalmVariante& v, detail::PositionsLeser& r) {
  for (int& wert : v.m_nDruckF) r.getSubString(wert);
  r.getSubString(v.m_nDruckG[0]);
  r.getSubString(v.m_strDruckG);
  r.getSubString(v.m_nDruckG[1]);
  CString leer;
  r.getSubString(leer);
  r.getSubString(v.m_strDruckAllgemein);
}

namespace {

void SchreibeWirtschaft(const CKalmVariante& v, CProNodeBase& knoten) {
  AttributSchreiber a(kWirtschaft);
  a << v.m_dWirtErgebnis[0] << 0.0 << 0;
  for (int i = 1; i < 10; ++i) a << v.m_dWirtErgebnis[i];
  a << v.m_dRate2 << v.m_dRate3 << v.m_dPreisHeizung << v.m_dPreisLueftung << v.m_dPreisWarmwasser << v.m_dPreisStrom
    << v.m_dKapitalzins << v.m_dRate1;
  a.In(knoten);
}

void LiesWirtschaft(CKalmVariante& v, CProAttBase& r) {
  double nullWert = 0.0;
  int nullZahl = 0;
  LiesWert(r, v.m_dWirtErgebnis[0]);
  LiesWert(r, nullWert);
  LiesWert(r, nullZahl);
  for (int i = 1; i < 10; ++i) LiesWert(r, v.m_dWirtErgebnis[i]);
  for (double* wert : {&v.m_dRate2, &v.m_dRate3, &v.m_dPreisHeizung, &v.m_dPreisLueftung, &v.m_dPreisWarmwasser,
                       &v.m_dPreisStrom, &v.m_dKapitalzins, &v.m_dRate1}) {
    LiesWert(r, *wert);
  }
}

void SchreibeInvestition(const CKalmVariante& v, CProNodeBase& knoten) {
  AttributSchreiber a(kInvestition);
  a << kInvestitionen;
  for (int i = 0; i < kInvestitionen; ++i) {
    a << (i < v.m_InvestNamen.GetSize() ? v.m_InvestNamen[i] : CString());
    a << (i < v.m_InvestWartung.GetSize() ? v.m_InvestWartung[i] : 0.0);
  }
  a.In(knoten);
}

void LiesInvestition(CKalmVariante& v, CProAttBase& r) {
  int anzahl = 0;
  LiesWert(r, anzahl);  // always six items, whatever it says
  for (int i = 0; i < kInvestitionen && i < v.m_InvestNamen.GetSize() && i < v.m_InvestWartung.GetSize(); ++i) {
    LiesWert(r, v.m_InvestNamen[i]);
    LiesWert(r, v.m_InvestWartung[i]);
  }
}

void SchreibeTipps(const CKalmVariante& v, CProNodeBase& knoten) {
  const int n = static_cast<int>(v.m_Tipps.GetSize());
  {
    AttributSchreiber a(kZusatzTipps);
    a << n;
    for (int i = 0; i < n; ++i)
      a << v.m_Tipps[i].Name << v.m_Tipps[i].EndenergieGeschaetzt << v.m_Tipps[i].Beschreibung;
    a.In(knoten);
  }
  AttributSchreiber a(kZusatzTipps2);
  a << n;
  for (int i = 0; i < n; ++i) {
    const sTipp& t = v.m_Tipps[i];
    a << t.Bauteil << t.Amortisation << t.KostenProKWh << t.Art;
  }
  a.In(knoten);
}

// Appends the recommendations the attribute holds. The count bounds the loop, but only
// recommendations actually present are appended, so a damaged count cannot make a huge list.
void LiesTipps(CKalmVariante& v, CProAttBase& r) {
  int n = 0;
  if (!LiesAnzahl(r, n)) return;
  for (int i = 0; i < n; ++i) {
    sTipp t;
    if (!LiesWert(r, t.Name)) break;  // a text reads any value: false only past the end
    LiesWert(r, t.EndenergieGeschaetzt);
    LiesWert(r, t.Beschreibung);
    v.m_Tipps.Add(t);
  }
}

// Completes the recommendations already in the list, by index.
void LiesTipps2(CKalmVariante& v, CProAttBase& r) {
  int n = 0;
  if (!LiesAnzahl(r, n)) return;
  for (int i = 0; i < n && i < v.m_Tipps.GetSize(); ++i) {
    sTipp t = v.m_Tipps[i];
    if (!LiesWert(r, t.Bauteil)) break;
    LiesWert(r, t.Amortisation);
    LiesWert(r, t.KostenProKWh);
    LiesWert(r, t.Art);
    v.m_Tipps.SetAt(i, t);
  }
}

// The certificate project whose older values apply: the one the variant belongs to, else
// the current building's.
CKalmProjektItem* ProjektFuer(const CKalmVariante& v) {
  if (CKalmProjektItem* eigenes = v.GetProjekt()) return eigenes;
  return GetProjektItem();
}

}  // namespace

CProNodeBase* WriteDruckdatenNode(const CKalmVariante& variante) {
  auto* knoten = new CProNodeBase(kDruckdaten);
  SchreibeAllgemein(variante, *knoten);
  SchreibeUnternehmer(variante, *knoten);
  SchreibeWirtschaft(variante, *knoten);
  SchreibeInvestition(variante, *knoten);
  SchreibeTipps(variante, *knoten);
  if (variante.m_nLabelModusNWG != 0) {
    AttributSchreiber a(kLabelNWG);
    a << variante.m_nLabelModusNWG;
    a.In(*knoten);
  }
  // What the reader did not know goes back after the node's own content, so data of a
  // newer version survive a save.
  detail::SchreibeBehalteneAttribute(variante, kBereich, *knoten);
  detail::SchreibeBehalteneKnoten(variante, kBereich, *knoten);
  return knoten;
}

bool ReadDruckdatenNode(CKalmVariante& variante, CProNodeBase* node, bool flag) {
  if (node == nullptr || node->GetName() != kDruckdaten) return false;
  // The node carries what was kept before (the writer puts it back), so the lists are
  // replaced, not added to.
  detail::VergissBehaltene(variante, kBereich);
  variante.m_nLabelModusNWG = 0;

  for (int i = 0; i < node->GetAttributCount(); ++i) {
    const CProNodeAttribut* attribut = node->GetAttribut(i);
    const CString& name = attribut->GetName();
    CProAttBase leser;
    leser.getSubStringReset(attribut->GetValue());
    if (name == kAllgemein) {
      detail::PositionsLeser alle(leser, 1, kAllePositionen);
      detail::LiesDruckAllgemein(variante, alle);
    } else if (name == kUnternehmer) {
      detail::PositionsLeser alle(leser, 1, kAllePositionen);
      detail::LiesDruckUnternehmer(variante, alle);
    } else if (name == kWirtschaft) {
      LiesWirtschaft(variante, leser);
      // The project's older values come only from a file; a copy (read without the flag)
      // keeps the rates and prices of its source.
      if (flag) UebernehmeAlteWirtschaftswerte(variante);
    } else if (name == kInvestition) {
      LiesInvestition(variante, leser);
    } else if (name == kZusatzTipps) {
      LiesTipps(variante, leser);
    } else if (name == kZusatzTipps2) {
      LiesTipps2(variante, leser);
    } else if (name == kLabelNWG) {
      int modus = 0;
      LiesWert(leser, modus);
      variante.m_nLabelModusNWG = modus == 1 ? 1 : 0;  // heat 0, electricity 1; else 0
    } else {
      detail::Behalte(variante, kBereich, *attribut);
    }
  }
  for (CProNodeBase* kind : LoeseKinder(*node)) detail::Behalte(variante, kBereich, kind);
  delete node;
  return true;
}

void UebernehmeAlteWirtschaftswerte(CKalmVariante& variante) {
  const CKalmProjektItem* projekt = ProjektFuer(variante);
  if (projekt == nullptr) return;
  // -1 marks a value as not given (the project's writer stores all seven so); only a
  // complete set of older values is taken, so no rate ever becomes -1.
  for (double wert : projekt->m_dAltWirtschaft) {
    if (wert < 0.0) return;
  }
  variante.m_dRate2 = projekt->m_dAltWirtschaft[0];
  variante.m_dRate3 = projekt->m_dAltWirtschaft[1];
  variante.m_dKapitalzins = projekt->m_dAltWirtschaft[6];
  variante.m_dPreisHeizung = projekt->m_dPreisHeizung;
  variante.m_dPreisLueftung = projekt->m_dPreisLueftung;
  variante.m_dPreisWarmwasser = projekt->m_dPreisWarmwasser;
  variante.m_dPreisStrom = projekt->m_dPreisStrom;
}
