// The blocks of the consumption sections.
#include "exchange/verbrauchswerte_bloecke.h"

#include "exchange/energieausweis_xml.h"
#include "frame/variante.h"
#include "model/brennstoff.h"
#include "model/regenerativ.h"

namespace verbrauchswerte_detail {

// Writes the blocks both consumption sections share and groups the metered periods behind them.
// WriteEnergietraegerListe takes groups of like records out of a working list, notes their spans
// in sVerbrauchsZeitraeume and writes each group with its periods. The two vacancy writers take
// their dates from those spans, so they have to run after it. Elements are appended, so the order
// of calls is the order in the document. Variante throws when the document has no variant; the
// block writers dereference the pointer directly, so a section has to call Variante first.
CKalmVariante& Variante(const CEnergieausweisXML& xml) {
  if (xml.m_pVariante == nullptr) _com_issue_errorex(E_POINTER, L"The control data have no variant.");
  return *xml.m_pVariante;
}

IXMLDOMNodePtr AddText(CEnergieausweisXML& xml, IXMLDOMNodePtr parent, const wchar_t* name, const CString& text) {
  IXMLDOMNodePtr node = xml.AddElement(parent, name);
  node->Puttext(_bstr_t(text.GetString()));
  return node;
}

CString Bool(bool wert) { return wert ? L"true" : L"false"; }

// Copies the pointers, not the records: both lists then refer to the same records, and removing
// entries from the copy leaves the source list as it was.
void Kopiere(const CVerbrauchsdatenListe& von, CVerbrauchsdatenListe& nach) {
  nach.RemoveAll();
  for (INT_PTR i = 0; i < von.GetSize(); ++i) nach.Add(von[i]);
}

}  // namespace verbrauchswerte_detail

using namespace verbrauchswerte_detail;

namespace {

constexpr int kMaxEnergietraeger = 8;
constexpr int kMaxZeitraeume = 40;
constexpr int kNamenLaenge = 40;
// The GEG schema's amounts lie below 10^9; whatever would print as 10^9 or more is held
// to the largest whole number it admits.
constexpr double kGrenzeGEG = 999999999.0;

// The limit sits half a unit above the largest number because amounts are written without
// decimals: 999999999.4 still fits and passes, 999999999.5 would round up to ten digits and is
// held. Other editions pass unchanged.
double Gekappt(double wert, bool geg) { return geg && wert >= kGrenzeGEG + 0.5 ? kGrenzeGEG : wert; }

CString Datum(const COleDateTime& d) { return CEnergieausweisXML::FormatXmlDate(d); }

// Not calculated (-1) is written as no allowance: the schema admits none below 0.
double Zuschlag(double wert) { return wert < 0.0 ? 0.0 : wert; }

void WriteZeitraum(CEnergieausweisXML& xml, IXMLDOMNodePtr traeger, const CVerbrauchsdaten& r, bool geg,
                   bool wohngebaeude) {
  IXMLDOMNodePtr z = xml.AddElement(traeger, L"Zeitraum");
  AddText(xml, z, L"Startdatum", Datum(r.Beginn));
  AddText(xml, z, L"Enddatum", Datum(r.Ende));
  AddText(xml, z, L"Verbrauchte-Menge", CEnergieausweisXML::FormatXmlNumber(Gekappt(r.Menge, geg), 0));
  // The parts are shares of the energy as written, so none exceeds it.
  const double energie = Gekappt(r.Energie, geg);
  AddText(xml, z, L"Energieverbrauch", CEnergieausweisXML::FormatXmlNumber(energie, 0));
  // With an energy of 10000 and a hot-water share of 0.18 this writes 1800; for kind 0 the heating
  // part below is then the remaining 8200.
  AddText(xml, z, L"Energieverbrauchsanteil-Warmwasser-zentral",
          CEnergieausweisXML::FormatXmlNumber(r.AnteilWarmwasser * energie, 0));
  AddText(xml, z, L"Warmwasserwertermittlung", r.GetWarmwasserText());
  if (geg && !wohngebaeude) AddText(xml, z, L"Energieverbrauchsanteil-thermisch-erzeugte-Kaelte", L"0");
  if (geg) {
    // Kind 1 is heating alone and takes the whole energy, kind 0 takes what hot water leaves, and
    // other kinds state 0.
    double heizung = 0.0;
    if (r.Art == 1) heizung = energie;
    if (r.Art == 0) heizung = (1.0 - r.AnteilWarmwasser) * energie;
    AddText(xml, z, L"Energieverbrauchsanteil-Heizung",
            r.Art == 0 || r.Art == 1 ? CEnergieausweisXML::FormatXmlNumber(heizung, 0) : CString(L"0"));
  }
  AddText(xml, z, L"Klimafaktor", CEnergieausweisXML::FormatXmlNumber(r.GetKlimafaktor(), 2));
}

void WriteEnergietraeger(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const CVerbrauchsdatenListe& gruppe,
                         bool wohngebaeude) {
  const CKalmVariante& v = *xml.m_pVariante;
  const bool geg = v.IsEditionGEG();
  // The records of a group agree in fuel, heating value and factor, so the first can stand for all
  // in the carrier's own elements. The group must not be empty.
  const CVerbrauchsdaten& erster = *gruppe[0];
  IXMLDOMNodePtr traeger = xml.AddElement(section, L"Energietraeger");
  // The cut to 40 characters comes before the GEG adjustment of the beginning, so a long name can
  // end up shorter than 40.
  CString name = erster.Brennstoff.Name.Left(kNamenLaenge);
  // The GEG schema wants the name to begin with a letter or digit, in both sections.
  if (geg) name = OhneFuehrendeZeichenGEG(name);
  AddText(xml, traeger, L"Sonstiger-Energietraeger-Verbrauch", name);
  AddText(xml, traeger, L"Unterer-Heizwert", CEnergieausweisXML::FormatXmlNumber(erster.Brennstoff.Heizwert, 2));
  AddText(xml, traeger, L"Primaerenergiefaktor", CEnergieausweisXML::FormatXmlNumber(erster.GetPrimaerenergiefaktor(), 2));
  if (geg) {
    const double co2 = GetCO2Faktor(erster.Brennstoff.Index, v.enRegelwerk);
    // The cast drops decimals instead of rounding: a factor of 240.9 would be written as 240.
    AddText(xml, traeger, L"Emissionsfaktor", CEnergieausweisXML::FormatXmlInt(static_cast<int>(co2)));
  }
  // The group runs from the last list position down: entries m-1..0 are ascending list order.
  const INT_PTR m = gruppe.GetSize() < kMaxZeitraeume ? gruppe.GetSize() : kMaxZeitraeume;
  for (INT_PTR i = m - 1; i >= 0; --i) WriteZeitraum(xml, traeger, *gruppe[i], geg, wohngebaeude);
}

void WriteBekanntmachung(CEnergieausweisXML& xml, IXMLDOMNodePtr parent, double faktor, const COleDateTime& beginn,
                         const COleDateTime& ende, double kwh, double fp) {
  IXMLDOMNodePtr b = xml.AddElement(parent, L"Leerstandszuschlag-nach-Bekanntmachung");
  AddText(xml, b, L"Leerstandsfaktor", CEnergieausweisXML::FormatXmlNumber(faktor, 2));
  AddText(xml, b, L"Startdatum", Datum(beginn));
  AddText(xml, b, L"Enddatum", Datum(ende));
  AddText(xml, b, L"Leerstandszuschlag-kWh", CEnergieausweisXML::FormatXmlNumber(Zuschlag(kwh), 0));
  AddText(xml, b, L"Primaerenergiefaktor", CEnergieausweisXML::FormatXmlNumber(fp, 2));
}

}  // namespace

// These are the values the carrier element states once for all its periods, so a difference in one
// of them needs a carrier of its own. The numbers are compared without tolerance: heating values
// of 10.0 and 10.01 give two carriers.
bool IsGleicherEnergietraeger(const CVerbrauchsdaten& a, const CVerbrauchsdaten& b) {
  return a.Art == b.Art && a.Brennstoff.Name == b.Brennstoff.Name && a.Brennstoff.Einheit == b.Brennstoff.Einheit &&
         a.Brennstoff.Index == b.Brennstoff.Index && a.Brennstoff.Heizwert == b.Brennstoff.Heizwert &&
         a.GetPrimaerenergiefaktor() == b.GetPrimaerenergiefaktor();
}

// From the list A1, B, A2 the first call takes A2, then A1, returns 2 and leaves B; the second
// returns B alone and the third 0. Callers loop until 0. Only pointers move, so the records stay
// with their owner.
int ExtractEnergietraegerGruppe(CVerbrauchsdatenListe& arbeit, CVerbrauchsdatenListe& gruppe) {
  gruppe.RemoveAll();
  if (arbeit.GetSize() == 0) return 0;
  CVerbrauchsdaten* letzter = arbeit[arbeit.GetSize() - 1];
  arbeit.RemoveAt(arbeit.GetSize() - 1);
  gruppe.Add(letzter);
  // Running backwards keeps the index right: RemoveAt shifts only entries behind i, which have
  // been looked at already.
  for (INT_PTR i = arbeit.GetSize() - 1; i >= 0; --i) {
    if (!IsGleicherEnergietraeger(*arbeit[i], *letzter)) continue;
    gruppe.Add(arbeit[i]);
    arbeit.RemoveAt(i);
  }
  return static_cast<int>(gruppe.GetSize());
}

void GetGesamtzeitraum(const CVerbrauchsdatenListe& liste, COleDateTime& beginn, COleDateTime& ende) {
  beginn = COleDateTime(2100, 1, 1, 0, 0, 0);
  ende = COleDateTime(2000, 1, 1, 0, 0, 0);
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
    const CVerbrauchsdaten& r = *liste[i];
    // A record with one invalid date still counts with its other one, since start and end are
    // tested separately.
    if (r.Beginn.GetStatus() == COleDateTime::valid && r.Beginn.m_dt < beginn.m_dt) beginn = r.Beginn;
    if (r.Ende.GetStatus() == COleDateTime::valid && r.Ende.m_dt > ende.m_dt) ende = r.Ende;
  }
}

void WriteEnergietraegerListe(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const CVerbrauchsdatenListe& liste,
                              bool wohngebaeude, sVerbrauchsZeitraeume& zeitraeume) {
  CVerbrauchsdatenListe arbeit, gruppe;
  Kopiere(liste, arbeit);
  // Carriers beyond the eighth stay in the working list; they are not written and do not affect
  // the spans.
  for (int n = 0; n < kMaxEnergietraeger; ++n) {
    if (ExtractEnergietraegerGruppe(arbeit, gruppe) == 0) break;
    const int art = gruppe[0]->Art;
    // Each matching group overwrites the span instead of widening it. With one record of kind 1
    // followed by one of kind 0, the kind 0 group comes first and sets both spans; the kind 1
    // group then replaces the heating span, and hot water keeps its own.
    if (art == 0 || art == 1) GetGesamtzeitraum(gruppe, zeitraeume.HeizungBeginn, zeitraeume.HeizungEnde);
    if (art == 0 || art == 2) GetGesamtzeitraum(gruppe, zeitraeume.WarmwasserBeginn, zeitraeume.WarmwasserEnde);
    WriteEnergietraeger(xml, section, gruppe, wohngebaeude);
  }
}

void WriteLeerstandHeizung(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const sVerbrauchsZeitraeume& zeitraeume) {
  const CKalmVariante& v = *xml.m_pVariante;
  const sVerbrauchskennwerte& k = v.m_Verbrauch;
  IXMLDOMNodePtr block = xml.AddElement(section, L"Leerstandszuschlag-Heizung");
  // The negated comparison sends zero, negative values and NaN alike to the statement that there
  // is no vacancy. The weather correction is then left out too.
  if (!k.MitLeerstand || !(k.LeerstandMaxHeizung > 0.0)) {
    AddText(xml, block, L"kein-Leerstand", L"Kein längerer Leerstand Heizung zu berücksichtigen.");
    return;
  }
  WriteBekanntmachung(xml, block, k.LeerstandMaxHeizung, zeitraeume.HeizungBeginn, zeitraeume.HeizungEnde,
                      k.LeerstandSummeHeizung, k.FpHeizung);
  if (v.IsEditionGEG()) WriteWitterungsbereinigung(xml, block, 1);
}

void WriteLeerstandWarmwasser(CEnergieausweisXML& xml, IXMLDOMNodePtr section, const sVerbrauchsZeitraeume& zeitraeume) {
  const sVerbrauchskennwerte& k = xml.m_pVariante->m_Verbrauch;
  IXMLDOMNodePtr block = xml.AddElement(section, L"Leerstandszuschlag-Warmwasser");
  // Written ahead of the branch, so it is stated with and without a vacancy.
  AddText(xml, block, L"keine-Nutzung-von-WW", Bool(!k.MitWarmwasser));
  if (!k.MitLeerstand || !(k.LeerstandMaxWarmwasser > 0.0)) {
    AddText(xml, block, L"kein-Leerstand", L"Kein längerer Leerstand Warmwasser zu berücksichtigen.");
    return;
  }
  WriteBekanntmachung(xml, block, k.LeerstandMaxWarmwasser, zeitraeume.WarmwasserBeginn, zeitraeume.WarmwasserEnde,
                      k.LeerstandSummeWarmwasser, k.FpWarmwasser);
}

void WriteWitterungsbereinigung(CEnergieausweisXML& xml, IXMLDOMNodePtr parent, int art) {
  if (parent == nullptr) return;
  const CKalmVariante& v = *xml.m_pVariante;
  const bool wohngebaeude = v.IsWohngebaeude();
  const CVerbrauchsdatenListe& liste = wohngebaeude ? v.m_VerbrauchWohnen : v.m_VerbrauchNichtwohnen;
  // The surcharge formula takes the heating part of twelve months (the schema's
  // eVhb,12mth): the mean over the periods with a heating part. Their plain sum would
  // make the factor of three ordinary years negative, which the schema refuses.
  double summe = 0.0;
  int anzahl = 0;
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
    const CVerbrauchsdaten& r = *liste[i];
    // Records of other kinds add neither to the sum nor to the count, so they do not pull the mean
    // down.
    if (r.Art == art) {
      summe += r.Wert;
      ++anzahl;
    } else if (r.Art == 0) {
      summe += (1.0 - r.AnteilWarmwasser) * r.Wert;
      ++anzahl;
    }
  }
  // Three residential periods of kind 0 with a value of 100 and a hot-water share of 0.2 give 80
  // each, a mean of 80 and a factor of 0.9147 - 0.224 = 0.6907. Without a matching period the mean
  // is 0, which avoids the division and leaves the constant term as the factor.
  const double s = anzahl > 0 ? summe / anzahl : 0.0;
  const double faktor = wohngebaeude ? 0.9147 - 0.0028 * s : 1.3982 - 0.0083 * s;
  AddText(xml, parent, L"Zuschlagsfaktor", CEnergieausweisXML::FormatXmlNumber(faktor, 2));
  AddText(xml, parent, L"witterungsbereinigter-Endenergieverbrauchsanteil-fuer-Heizung",
          CEnergieausweisXML::FormatXmlNumber(s, 2));
}
