// The carrier texts, the GEG carrier list and the renewable block of the demand section.
#include "exchange/energietraeger_xml.h"

#include <algorithm>
#include <cmath>

#include "calc/strang_heizung.h"
#include "calc/strang_trinkwasser.h"
#include "exchange/bedarfswerte.h"
#include "exchange/energieausweis_xml.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/brennstoff.h"
#include "model/erzeuger.h"
#include "model/regenerativ.h"

using EnergieausweisDruckApplikation::sEnergietraegerXML;

namespace {

// Serves as table entry and as the answer for an index outside the tables.
constexpr wchar_t kSonstiges[] = L"Sonstiges";
constexpr wchar_t kWaermeGEG[] = L"Wärme (Erdwärme, Geothermie, Solarthermie, Umgebungswärme)";
constexpr wchar_t kStromNahGEG[] = L"Strom gebäudenah erzeugt (aus Photovoltaik, Windkraft)";

// "Energietraeger-enum" of the GEG 2020 schema by fuel index. Solar, geothermal and ambient
// heat share one value; wind power is electricity generated near the building; the schema
// has no "Sonstiges", so index 18 keeps a text the check refuses.
constexpr const wchar_t* kTexteGEG[] = {
    L"Heizöl",
    L"Erdgas",
    L"Flüssiggas",
    L"Steinkohle",
    L"Braunkohle",
    L"Biogas",
    L"Bioöl",
    L"Holz",
    L"Nah-/Fernwärme aus KWK, fossiler Brennstoff (Stein-/Braunkohle) bzw. Energieträger",
    L"Nah-/Fernwärme aus KWK, erneuerbarer Brennstoff bzw. Energieträger",
    L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff (Stein-/Braunkohle) bzw. Energieträger",
    L"Nah-/Fernwärme aus Heizwerken, erneuerbarer Brennstoff bzw. Energieträger",
    L"Strom netzbezogen",
    L"Verdrängungsstrommix für KWK",
    kWaermeGEG,
    kWaermeGEG,
    kWaermeGEG,
    kStromNahGEG,
    kSonstiges,
    L"Bioöl, gebäudenah erzeugt",
    L"Biogas, gebäudenah erzeugt",
    L"biogenes Flüssiggas",
    L"Nah-/Fernwärme aus KWK, fossiler Brennstoff (Gasförmige und flüssige Brennstoffe) bzw. Energieträger",
    L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff (Gasförmige und flüssige Brennstoffe) bzw. Energieträger",
    L"Wärme aus KWK, gebäudeintegriert oder gebäudenah",
    kStromNahGEG,
};

// "Energietraeger-enum" of the schema of 2016-06-30: its 21 values know neither the
// building-near fuels nor the kinds of fossil district heat, which fall back to their
// family; what has no value there is "Sonstiges".
constexpr const wchar_t* kTexteAlt[] = {
    L"Heizöl EL",
    L"Erdgas H",
    L"Flüssiggas",
    L"Steinkohle",
    L"Braunkohle",
    L"Biogas",
    L"Bioöl",
    L"Holz",
    L"Nah-/Fernwärme aus KWK, fossiler Brennstoff",
    L"Nah-/Fernwärme aus KWK, erneuerbarer Brennstoff",
    L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff",
    L"Nah-/Fernwärme aus Heizwerken, erneuerbarer Brennstoff",
    L"allgemeiner Strommix",
    kSonstiges,
    L"Solarenergie",
    L"Erdwärme, Geothermie",
    L"Umgebungswärme",
    kSonstiges,
    kSonstiges,
    L"Bioöl",
    L"Biogas",
    kSonstiges,
    L"Nah-/Fernwärme aus KWK, fossiler Brennstoff",
    L"Nah-/Fernwärme aus Heizwerken, fossiler Brennstoff",
    kSonstiges,
    kSonstiges,
};
// One fuel index reads both tables, and the range check in GetEnergietraegerText measures only the
// first. Equal sizes keep the second in bounds; a new fuel needs an entry at the same position in
// both.
static_assert(std::size(kTexteGEG) == 26 && std::size(kTexteAlt) == 26);

// Used in two ways: as the tolerance around 100 percent and as the limit below which a maximum
// counts as zero.
constexpr double kGleich = 1e-10;
constexpr double kHundert = 100.0;
// Text of a slot that no renewable entry fills in the GEG block.
constexpr wchar_t kOhneErneuerbare[] = L"Maßnahmen zur Einsparung von Energie";
constexpr int kStraengeDetailliert = 2;
constexpr int kStraengeDiagramm = 3;
constexpr int kKeinErzeugerKlasse = 1;
constexpr int kNeubau = 0;

// The writer's own accessor is private, so the free functions here check the pointer themselves
// and raise the same E_POINTER.
CKalmVariante& Variante(const CEnergieausweisXML& xml) {
  if (xml.m_pVariante == nullptr) _com_issue_error(E_POINTER);
  return *xml.m_pVariante;
}

bool IsGEG(const CEnergieausweisXML& xml) { return Variante(xml).IsEditionGEG(); }

CString Zahl(double wert, int stellen) { return CEnergieausweisXML::FormatXmlNumber(wert, stellen); }

const wchar_t* Wahr(bool wert) { return wert ? L"true" : L"false"; }

// Both requirement checks of the last calculation kept their tightened maxima.
bool PruefungenEingehalten(const CKalmVariante& v) {
  return v.m_nRechenStatus[StatusIndex(enRechenStatus::HTStrichMaxAngewandt)] != 0 &&
         v.m_nRechenStatus[StatusIndex(enRechenStatus::QpMaxAngewandt)] != 0;
}

// Writes only the entries that exist, at most three, numbered from 1. The GEG counterpart differs:
// it fills a fixed number of slots.
void WriteErneuerbareAlt(CEnergieausweisXML& xml, IXMLDOMNodePtr section,
                         const CArray<sRegenerativEintrag, const sRegenerativEintrag&>& eintraege) {
  const int n = std::min(static_cast<int>(eintraege.GetSize()), 3);
  for (int i = 0; i < n; ++i) {
    const sRegenerativEintrag& e = eintraege[i];
    CString name;
    name.Format(L"EEWaermeG-Nutzung-%d", i + 1);
    // The kind is cut to 30 characters here; the GEG block writes it uncut.
    AddTextElement(xml, section, name, e.Art.Left(30));
    name.Format(L"Deckungsanteil-%d", i + 1);
    // Capped at 100 and rounded to whole percent: 37.6 gives "38", 120 gives "100".
    AddTextElement(xml, section, name, Zahl(std::min(e.Wert1, kHundert), 0));
  }
  CKalmVariante& v = Variante(xml);
  const bool erfuellt = v.m_nRechenStatus[StatusIndex(enRechenStatus::Regenerativ)] != 0;
  // The tightened values below are written only for a new building whose renewable status is 0; in
  // every other case the block ends after the entries.
  if (v.enGebaeudeZustand != kNeubau || erfuellt) return;
  AddTextElement(xml, section, L"verschaerft-nach-EEWaermeG-7-1-2-eingehalten", Wahr(PruefungenEingehalten(v)));
  // The share arrives as a fraction and is written in percent: 0.15 gives "15", and anything above
  // 1 gives "100".
  AddTextElement(xml, section, L"verschaerft-nach-EEWaermeG-8",
                 Zahl(std::min(kHundert * GetVerschaerfungsanteil(v.m_Regenerativ), kHundert), 0));
  AddTextElement(xml, section, L"Primaerenergiebedarf-Hoechstwert-verschaerft", Zahl(v.m_dqpMaxAngewandt, 1));
  AddTextElement(xml, section, L"spezifischer-Transmissionswaermeverlust-verschaerft", Zahl(v.m_dHTMax, 2));
}

void WriteErneuerbareGEG(CEnergieausweisXML& xml, IXMLDOMNodePtr section,
                         const CArray<sRegenerativEintrag, const sRegenerativEintrag&>& eintraege) {
  // Both slots start with the default text and zeros, so with a single entry the second slot still
  // writes the energy-saving text, "0" and "0".
  struct sArt {
    CString Text = kOhneErneuerbare;
    double Deckung = 0.0;
    double Erfuellung = 0.0;
  } arten[2];
  // Entries after the second are not written and do not count towards the fulfilment sum below.
  const int n = std::min(static_cast<int>(eintraege.GetSize()), 2);
  for (int i = 0; i < n; ++i) {
    arten[i].Text = eintraege[i].Art;
    arten[i].Deckung = std::min(eintraege[i].Wert1, kHundert);
    arten[i].Erfuellung = std::min(eintraege[i].Wert2, kHundert);
  }
  // Runs over both slots, not over n, so the six elements appear however many entries there are.
  for (int i = 0; i < 2; ++i) {
    CString name;
    name.Format(L"Art-der-Nutzung-erneuerbaren-Energie-%d", i + 1);
    AddTextElement(xml, section, name, arten[i].Text);
    name.Format(L"Deckungsanteil-%d", i + 1);
    AddTextElement(xml, section, name, Zahl(arten[i].Deckung, 0));
    name.Format(L"Anteil-der-Pflichterfuellung-%d", i + 1);
    AddTextElement(xml, section, name, Zahl(arten[i].Erfuellung, 0));
  }
  // Each share was capped before the sum is capped again: 60 and 30 give 90, while 80 and 50 give
  // 100.
  const double F = std::min(arten[0].Erfuellung + arten[1].Erfuellung, kHundert);

  CKalmVariante& v = Variante(xml);
  AddTextElement(xml, section, L"verschaerft-nach-GEG-45-eingehalten", Wahr(PruefungenEingehalten(v)));
  // The tolerance lets shares that add up to 100 except for floating-point rounding count as full.
  // With F at 90 the other branch runs and writes "90" together with the comparison of H_T'.
  if (F > kHundert || std::fabs(F - kHundert) <= kGleich) {
    AddTextElement(xml, section, L"nicht-verschaerft-nach-GEG-34", L"true");
  } else {
    AddTextElement(xml, section, L"verschaerft-nach-GEG-34", Zahl(F, 0));
    // How far H_T' stays below its maximum [%]; nothing to compare without a maximum.
    const double maximum = v.m_dHTMaxTabelle;
    // With H_T' 0.36 and a maximum of 0.45 the result is (1 - 0.8) * 100, written as "20". An H_T'
    // above the maximum would turn negative and is held at 0. A maximum of practically zero skips
    // the division and leaves 0.
    double unterschritten = 0.0;
    if (std::fabs(maximum) > kGleich) unterschritten = std::max(0.0, (1.0 - v.GetHTStrich() / maximum) * kHundert);
    AddTextElement(xml, section, L"Anforderung-nach-GEG-16-unterschritten", Zahl(unterschritten, 0));
  }
  // Written after either branch, so it does not depend on the fulfilment sum.
  AddTextElement(xml, section, L"spezifischer-Transmissionswaermeverlust-verschaerft", Zahl(v.m_dHTMax, 2));
}

// The strands the document describes: every detailed strand, or the diagram method's one.
template <class Liste, class Anzahl, class Strang, class Diagramm>
void SammleStraenge(const CEnergieausweisXML& xml, Liste& out, Anzahl anzahl, Strang strang, Diagramm diagramm) {
  // Emptied before the variant is checked, so earlier contents are gone even when the check
  // throws, and a method without lines leaves an empty list.
  out.RemoveAll();
  CKalmVariante& v = Variante(xml);
  if (v.GetAnlagenVerfahren() == kStraengeDetailliert) {
    for (int i = 0; i < anzahl(v); ++i) {
      // Null lines are left out, so callers may dereference every entry. A position in the list
      // can therefore differ from the line's index in the variant.
      if (auto* s = strang(v, i)) out.Add(s);
    }
  } else if (v.GetAnlagenVerfahren() == kStraengeDiagramm) {
    if (auto* s = diagramm(v)) out.Add(s);
  }
}

}  // namespace

// The range test comes first, so an index outside the tables is answered even without a variant; a
// valid index needs one to tell the edition. Index 15 gives the shared heat text under GEG 2020
// and "Erdwärme, Geothermie" otherwise.
CString GetEnergietraegerText(const CEnergieausweisXML& xml, int fuelIndex) {
  if (fuelIndex < 0 || fuelIndex >= static_cast<int>(std::size(kTexteGEG))) return kSonstiges;
  return IsGEG(xml) ? kTexteGEG[fuelIndex] : kTexteAlt[fuelIndex];
}

// The same text that the tables hold for index 14, so a solar part and a carrier of that index
// compare equal in either edition.
CString GetSolarEnergietraegerText(const CEnergieausweisXML& xml) {
  return IsGEG(xml) ? CString(kWaermeGEG) : CString(L"Solarenergie");
}

// The lambdas tell the shared collector how to count and fetch heating lines. The list only
// borrows the pointers; nothing here deletes the lines.
void GetHeizungsStraenge(const CEnergieausweisXML& xml, HeizungsStraenge& out) {
  SammleStraenge(
      xml, out, [](CKalmVariante& v) { return v.GetHeizungStrangAnzahl(); },
      [](CKalmVariante& v, int i) { return v.GetHeizungStrang(i); },
      [](CKalmVariante& v) { return v.GetDiagrammHZStrang(); });
}

// The same selection by method as for heating, with the hot-water accessors.
void GetTrinkwasserStraenge(const CEnergieausweisXML& xml, TrinkwasserStraenge& out) {
  SammleStraenge(
      xml, out, [](CKalmVariante& v) { return v.GetTrinkwasserStrangAnzahl(); },
      [](CKalmVariante& v, int i) { return v.GetTrinkwasserStrang(i); },
      [](CKalmVariante& v) { return v.GetDiagrammTWStrang(); });
}

bool IsErzeugerVorhanden(const CKalmErzeuger& erzeuger) {
  return erzeuger.BerechnungsTyp != kKeinErzeugerKlasse && erzeuger.Id != 0;
}

// Records are matched by text, not by fuel index, so under GEG 2020 the indices 14 and 16 end in
// one record. Two carriers of the same text with 40.0 and 25.5 for heating give a single record
// with 65.5. The fp of the later one is ignored.
void AddEnergietraeger(CEnergieausweisXML& xml, const CBrennstoff& brennstoff, double fp, double heizung,
                       double trinkwasser, double lueftung, EnergietraegerListe& liste) {
  const CString text = GetEnergietraegerText(xml, brennstoff.Index);
  if (sEnergietraegerXML* vorhanden = FindEnergietraeger(xml, text, liste)) {
    vorhanden->Heizung += heizung;
    vorhanden->Trinkwasser += trinkwasser;
    vorhanden->Lueftung += lueftung;
    return;
  }
  // The list holds a raw pointer, so this record lives until ClearEnergietraegerListe deletes it.
  liste.Add(new sEnergietraegerXML(text, fp, heizung, trinkwasser, lueftung));
}

// Enters the final energy of the line's two generators as heating; the hot-water and ventilation
// shares are passed as zero.
void AddStrangEnergietraeger(CEnergieausweisXML& xml, EnergietraegerListe& liste, CKalmHeizungStrang& strang) {
  CKalmVariante& v = Variante(xml);
  struct sTeil {
    const CKalmErzeuger& erzeuger;
    int traeger;
    int index;  // of the line's results: 0 basic, 1 peak
  };
  // The order matters when both generators burn the same carrier: the basic one is entered first,
  // so its fp is the one kept and the peak part only adds its energy.
  const sTeil teile[] = {{strang.GrundErzeuger, strang.GrundEnergietraeger, 0},
                         {strang.SpitzenErzeuger, strang.SpitzenEnergietraeger, 1}};
  for (const sTeil& t : teile) {
    // A missing generator, or below a carrier the variant does not know, skips only this part; the
    // other one is still entered.
    if (!IsErzeugerVorhanden(t.erzeuger)) continue;
    const CBrennstoff* b = v.GetEnergietraeger(t.traeger);
    if (b == nullptr) continue;
    AddEnergietraeger(xml, *b, strang.Ergebnis.fp[t.index], strang.Ergebnis.qE[t.index], 0.0, 0.0, liste);
  }
}

// Adds to what the list already holds without clearing it, and the order of the lines decides the
// order of the records.
void CollectEnergietraeger(CEnergieausweisXML& xml, EnergietraegerListe& liste) {
  HeizungsStraenge straenge;
  GetHeizungsStraenge(xml, straenge);
  for (int i = 0; i < straenge.GetSize(); ++i) AddStrangEnergietraeger(xml, liste, *straenge[i]);
}

// The pointer returned still belongs to the list: AddEnergietraeger changes the record through it,
// and it dangles once the list is cleared.
sEnergietraegerXML* FindEnergietraeger(const CEnergieausweisXML&, const CString& text,
                                       const EnergietraegerListe& liste) {
  if (text.IsEmpty()) return nullptr;
  for (int i = 0; i < liste.GetSize(); ++i) {
    if (liste[i]->Text == text) return liste[i];
  }
  return nullptr;
}

bool ContainsEnergietraeger(const CEnergieausweisXML& xml, const CString& text, const EnergietraegerListe& liste) {
  return FindEnergietraeger(xml, text, liste) != nullptr;
}

// The array frees only its pointers, so the records must be deleted before RemoveAll drops the
// last reference to them. The list is empty afterwards and can be filled again.
void ClearEnergietraegerListe(const CEnergieausweisXML&, EnergietraegerListe& liste) {
  for (int i = 0; i < liste.GetSize(); ++i) delete liste[i];
  liste.RemoveAll();
}

bool WriteEnergietraegerListe(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  if (!section) return false;
  // Declared before the guard, so it is destroyed after it and still exists when the guard's
  // destructor deletes the records.
  EnergietraegerListe liste;
  // The records are freed also when the document service fails half-way.
  struct sAufraeumen {
    const CEnergieausweisXML& xml;
    EnergietraegerListe& liste;
    ~sAufraeumen() { ClearEnergietraegerListe(xml, liste); }
  } aufraeumen{xml, liste};
  // Runs with the guard already in place, so records entered before an exception in here are freed
  // as well.
  CollectEnergietraeger(xml, liste);
  if (liste.GetSize() == 0) {
    xml.AddElement(section, L"Energietraeger-Liste");
    return false;
  }
  for (int i = 0; i < liste.GetSize(); ++i) {
    const sEnergietraegerXML& e = *liste[i];
    IXMLDOMNodePtr traeger = xml.AddElement(section, L"Energietraeger-Liste");
    AddTextElement(xml, traeger, L"Energietraegerbezeichnung", e.Text);
    AddTextElement(xml, traeger, L"Primaerenergiefaktor", Zahl(e.Fp, 2));
    AddTextElement(xml, traeger, L"Endenergiebedarf-Heizung-spezifisch", Zahl(e.Heizung, 2));
    // The record has no share for cooling or lighting, so both are written as a fixed "0" and do
    // not enter the total below.
    AddTextElement(xml, traeger, L"Endenergiebedarf-Kuehlung-Befeuchtung-spezifisch", L"0");
    AddTextElement(xml, traeger, L"Endenergiebedarf-Trinkwarmwasser-spezifisch", Zahl(e.Trinkwasser, 2));
    AddTextElement(xml, traeger, L"Endenergiebedarf-Beleuchtung-spezifisch", L"0");
    AddTextElement(xml, traeger, L"Endenergiebedarf-Lueftung-spezifisch", Zahl(e.Lueftung, 2));
    // Summed from the unrounded shares and rounded once, so the last digit can differ from the sum
    // of the printed ones: 10.004 and 5.004 print as "10.00" and "5.00", the total as "15.01".
    AddTextElement(xml, traeger, L"Endenergiebedarf-Energietraeger-Gesamtgebaeude-spezifisch",
                   Zahl(e.Heizung + e.Trinkwasser + e.Lueftung, 2));
  }
  return true;
}

// Fetches the entries once and hands them to the writer of the edition. The two differ in element
// names and in how many entries they take, three before GEG 2020 and two under it.
void WriteErneuerbareEnergien(CEnergieausweisXML& xml, IXMLDOMNodePtr section) {
  CArray<sRegenerativEintrag, const sRegenerativEintrag&> eintraege;
  Variante(xml).GetRegenerativEintraege(eintraege, true);
  if (IsGEG(xml)) {
    WriteErneuerbareGEG(xml, section, eintraege);
  } else {
    WriteErneuerbareAlt(xml, section, eintraege);
  }
}
