// The detailed lines of older variant data ("KalmTbfTW", "KalmTbfLU", "KalmTbfHZ" below
// "KalmAnlage"): read, older codes mapped, products filled from the catalogues, and added
// to the folders of the variant being imported.
#include <map>
#include <vector>

#include "calc/strang.h"
#include "calc/strang_beziehungen.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/altdaten_import.h"
#include "frame/anlage_ordner.h"
#include "frame/variante.h"
#include "frame/variante_knoten.h"
#include "model/knoten_werkzeug.h"

namespace {

// The catalogues' standard solar system and buffer storage: group 2, entry 1.
constexpr int kStandardEintrag = 1;

struct Leser : CProAttBase {
  explicit Leser(const CString& wert) { getSubStringReset(wert); }
};

// The element numbers the older file gave its lines and those they have now: a number the
// project already uses goes to a new one, and the relation lists follow.
using Nummern = std::map<int, int>;

// Element number, the further host integer and the name, as every older line starts.
struct Kopf {
  int nummer = 0;     // the older element number, 0 none
  int laufend = 0;    // the further host integer
  bool hatLaufend = false;
};

Kopf LiesKopf(CProElement& strang, Leser& l) {
  Kopf k;
  l.getSubString(k.nummer);
  k.hatLaufend = l.getSubString(k.laufend);
  CString name;
  if (l.getSubString(name)) strang.CProElement::setBezeichnung(name);
  return k;
}

// A relation list whose numbers are the older file's, to be given to its line once every
// line has its number.
struct OffeneBeziehung {
  CProElement* strang;
  int typ;
  CStrangBeziehungen liste;
};

CStrangBeziehungen Umnummeriert(const CStrangBeziehungen& alt, const Nummern& nummern) {
  CStrangBeziehungen neu;
  neu.SetTyp(alt.GetTyp());
  for (int i = 0; i < alt.GetCount(); ++i) {
    int nummer = 0;
    double anteil = 0.0;
    alt.Get(i, nummer, anteil);
    const auto it = nummern.find(nummer);
    neu.Add(it != nummern.end() ? it->second : nummer, anteil);
  }
  return neu;
}

// n pairs of element number and share. A negative count is refused (false), and only the
// pairs present are read, so a damaged count cannot ask for more.
bool LiesBeziehungen(Leser& l, int typ, CStrangBeziehungen& liste) {
  liste.SetTyp(typ);
  int n = 0;
  if (!kalm::model::LiesAnzahl(l, n)) return false;
  for (int i = 0; i < n; ++i) {
    int nummer = 0;
    double anteil = 0.0;
    if (!l.getSubString(nummer) || !l.getSubString(anteil)) return false;
    liste.Add(nummer, anteil);
  }
  return true;
}

// The filter value and its two deviations, in the line's own node order.
void LiesFilter(Leser& l, sFilterWert& f, bool obenZuerst) {
  l.getSubString(f.Wert, false);
  l.getSubString(obenZuerst ? f.Oben : f.Unten, false);
  l.getSubString(obenZuerst ? f.Unten : f.Oben, false);
}

// Older generator codes mapped, then both generators filled from the catalogue.
template <class Strang>
void FuelleErzeuger(Strang& s, int grundCode, int spitzenCode) {
  MapLegacyCodes(s.GrundErzeugerGruppe, grundCode);
  MapLegacyCodes(s.SpitzenErzeugerGruppe, spitzenCode);
  s.GrundErzeuger.SetFromKatalog(s.GrundErzeugerGruppe, grundCode);
  s.SpitzenErzeuger.SetFromKatalog(s.SpitzenErzeugerGruppe, spitzenCode);
}

// Adds the line to its folder and gives it an element number: the older one when it is free.
void Einordnen(CProElement& anlage, int ordnerTyp, CProElement* strang, const Kopf& kopf, Nummern& nummern) {
  kalm::frame::detail::StrangOrdner(anlage, ordnerTyp).AddChild(strang, 0, -1);
  if (kopf.hatLaufend) strang->SetNummer(kopf.laufend);
  if (kopf.nummer > 0 && htPrj()->GetPinel(kopf.nummer) == nullptr) strang->SetPin(kopf.nummer);
  htPrj()->DefinePin(strang);
  if (kopf.nummer > 0) nummern[kopf.nummer] = strang->GetPin();
}

void LiesTrinkwasser(CKalmVariante& v, CProElement& anlage, Leser& l, Nummern& nummern) {
  auto* tw = new CKalmTrinkwasserStrang(&v);
  int ablage = 0;
  int speicherCode = -1, grundCode = -1, spitzenCode = -1, solarCode = -1;
  int standardSolar = 0, verknuepft = 0;
  const Kopf kopf = LiesKopf(*tw, l);
  l.getSubString(tw->Anteil);
  l.getSubString(tw->Zirkulation);
  l.getSubString(tw->Leitungsverlegung);
  l.getSubString(tw->Versorgungsart);
  l.getSubString(ablage);
  l.getSubString(tw->AnzahlTyp1);
  l.getSubString(tw->AnzahlTyp2);
  l.getSubString(tw->AnzahlTyp3);
  l.getSubString(tw->SpeicherAufstellung);
  l.getSubString(speicherCode);
  l.getSubString(tw->GrundErzeugerGruppe);
  l.getSubString(tw->SpitzenErzeugerGruppe);
  l.getSubString(grundCode);
  l.getSubString(spitzenCode);
  l.getSubString(standardSolar);
  int typ = tw->GrundEnergietraeger;
  if (l.getSubString(typ)) tw->SetGrundErzeugerTyp(typ);
  typ = tw->SpitzenEnergietraeger;
  if (l.getSubString(typ)) tw->SetSpitzenEnergietraeger(typ);
  l.getSubString(tw->DeckungsModus);
  l.getSubString(tw->GrundAnteil);
  l.getSubString(tw->SpitzenAnteil);
  l.getSubString(tw->SolarAnteil);
  l.getSubString(tw->PumpeImErzeuger);
  l.getSubString(verknuepft);
  l.getSubString(tw->SpeicherGruppe);
  for (sFilterWert* f : {&tw->FilterGrundErzeuger, &tw->FilterSpitzenErzeuger, &tw->FilterSpeicher}) {
    LiesFilter(l, *f, true);
  }
  l.getSubString(solarCode, false);
  l.getSubString(tw->SolarGruppe, false);
  l.getSubString(tw->Kollektorflaeche, false);
  l.getSubString(tw->KollektorNeigung, false);
  l.getSubString(tw->KollektorAusrichtung, false);

  if (tw->SpeicherAufstellung == 1) tw->SpeicherAufstellung = 3;
  if (standardSolar != 0) {
    tw->Solaranlage.SetFromKatalog(kGruppeDinProdukte, kStandardEintrag);
    tw->SolarGruppe = kGruppeDinProdukte;
  } else {
    tw->Solaranlage.SetFromKatalog(tw->SolarGruppe, solarCode);
  }
  if (tw->SpeicherGruppe == 0) tw->SpeicherGruppe = kGruppeDinProdukte;
  tw->HeizungStrangNummer = verknuepft != 0 ? kHeizungStrangAutomatisch : kHeizungStrangKeiner;
  FuelleErzeuger(*tw, grundCode, spitzenCode);
  tw->Speicher.SetFromKatalog(tw->SpeicherGruppe, speicherCode);
  Einordnen(anlage, kTypTrinkwasserDaten, tw, kopf, nummern);
}

void LiesLueftung(CKalmVariante& v, CProElement& anlage, Leser& l, Nummern& nummern,
                  std::vector<OffeneBeziehung>& offen) {
  auto* lu = new CKalmLueftungStrang(&v);
  const Kopf kopf = LiesKopf(*lu, l);
  l.getSubString(lu->Aktiv);
  l.getSubString(lu->Anteil);
  l.getSubString(lu->LuErzeugerId);
  l.getSubString(lu->KanalLage);
  l.getSubString(lu->Luftwechsel);
  l.getSubString(lu->LufttemperaturUeber20);
  l.getSubString(lu->AuslaesseAussenwand);
  l.getSubString(lu->Einzelraumregelung);
  l.getSubString(lu->ZentraleVorregelung);
  l.getSubString(lu->ZusatzVentilatoren);
  OffeneBeziehung hz{lu, kBeziehungHeizung, {}};
  LiesBeziehungen(l, kBeziehungHeizung, hz.liste);
  offen.push_back(hz);
  Einordnen(anlage, kTypLueftungDaten, lu, kopf, nummern);
}

void LiesHeizung(CKalmVariante& v, CProElement& anlage, Leser& l, Nummern& nummern,
                 std::vector<OffeneBeziehung>& offen) {
  auto* hz = new CKalmHeizungStrang(&v);
  int C = -1, standardPuffer = 0;
  int grundCode = -1, spitzenCode = -1, pufferCode = -1, ventil = -1, thermostatKopf = -1;
  const Kopf kopf = LiesKopf(*hz, l);
  l.getSubString(hz->Anteil);
  l.getSubString(hz->WaermeuebergabeSystem);
  l.getSubString(hz->VerteilungHorizontal);
  l.getSubString(hz->VerteilungVertikal);
  l.getSubString(C);
  l.getSubString(hz->ZusatzVentilatoren);
  l.getSubString(standardPuffer);
  l.getSubString(hz->SpeicherAufstellung);
  l.getSubString(hz->PumpenRegelung);
  l.getSubString(hz->GrundErzeugerGruppe);
  l.getSubString(hz->SpitzenErzeugerGruppe);
  l.getSubString(grundCode);
  l.getSubString(spitzenCode);
  l.getSubString(hz->GrundErzeugerAusserhalb);
  l.getSubString(hz->SpitzenErzeugerAusserhalb);
  l.getSubString(hz->SolarUnterstuetzung);
  int typ = hz->GrundEnergietraeger;
  if (l.getSubString(typ)) hz->SetGrundErzeugerTyp(typ);
  typ = hz->SpitzenEnergietraeger;
  if (l.getSubString(typ)) hz->SetSpitzenErzeugerTyp(typ);
  l.getSubString(hz->DeckungsModus);
  l.getSubString(hz->GrundAnteil);
  l.getSubString(hz->SpitzenAnteil);
  l.getSubString(hz->SolarAnteil);
  OffeneBeziehung tw{hz, kBeziehungTrinkwasser, {}};
  OffeneBeziehung lu{hz, kBeziehungLueftung, {}};
  // Typed before reading: a list left unread must still name its kind.
  tw.liste.SetTyp(kBeziehungTrinkwasser);
  lu.liste.SetTyp(kBeziehungLueftung);
  // After a refused count the positions of the rest are unknown: they keep their defaults.
  const bool weiter =
      LiesBeziehungen(l, kBeziehungTrinkwasser, tw.liste) && LiesBeziehungen(l, kBeziehungLueftung, lu.liste);
  offen.push_back(tw);
  offen.push_back(lu);
  if (weiter) {
    for (sFilterWert* f : {&hz->FilterGrundErzeuger, &hz->FilterSpitzenErzeuger, &hz->FilterSpeicher}) {
      LiesFilter(l, *f, false);
    }
    l.getSubString(pufferCode, false);
    l.getSubString(hz->SpeicherGruppe, false);
    l.getSubString(hz->ThermostatProduktId, false);
    l.getSubString(ventil, false);
    l.getSubString(thermostatKopf, false);
  }

  // Design flow and return temperatures of the older choices 0..3 [°C].
  static constexpr double kTemperaturen[4][2] = {{90, 70}, {70, 55}, {55, 45}, {35, 28}};
  if (C >= 0 && C <= 3) {
    hz->VorlaufTemperatur = kTemperaturen[C][0];
    hz->RuecklaufTemperatur = kTemperaturen[C][1];
  }
  if (hz->SpeicherAufstellung == 1) hz->SpeicherAufstellung = 3;
  if (hz->SpeicherGruppe == 0) hz->SpeicherGruppe = kGruppeDinProdukte;
  if (standardPuffer != 0) {
    hz->Pufferspeicher.SetFromKatalog(kGruppeDinProdukte, kStandardEintrag);
    hz->SpeicherGruppe = kGruppeDinProdukte;
  } else {
    hz->Pufferspeicher.SetFromKatalog(hz->SpeicherGruppe, pufferCode);
  }
  FuelleErzeuger(*hz, grundCode, spitzenCode);
  hz->ThermostatVentil.SelectProdukt(hz->ThermostatProduktId, ventil);
  hz->ThermostatKopf.SelectProdukt(&hz->ThermostatVentil, thermostatKopf);
  Einordnen(anlage, kTypHeizungDaten, hz, kopf, nummern);
}

}  // namespace

void ImportLegacyStrands(CKalmVariante& v, const CProNodeBase& knoten) {
  // The folders of the variant being imported, which need not be the current one.
  CProElement& anlage = kalm::frame::detail::AnlageDaten(v);
  // The folders get their numbers as the current reader's do, once the host has read the
  // numbers the file gives its own elements.
  Nummern nummern;
  std::vector<OffeneBeziehung> offen;
  for (int i = 0; i < knoten.GetChildCount(); ++i) {
    const CProNodeBase& kind = *knoten.GetChild(i);
    const CProNodeAttribut* a = kind.GetAttribut(0);
    const CString& name = kind.GetName();
    Leser l(a != nullptr ? a->GetValue() : CString());
    if (name == L"KalmTbfTW") {
      LiesTrinkwasser(v, anlage, l, nummern);
    } else if (name == L"KalmTbfLU") {
      LiesLueftung(v, anlage, l, nummern, offen);
    } else if (name == L"KalmTbfHZ") {
      LiesHeizung(v, anlage, l, nummern, offen);
    }
  }
  for (const OffeneBeziehung& o : offen) {
    const CStrangBeziehungen liste = Umnummeriert(o.liste, nummern);
    if (o.typ == kBeziehungHeizung) {
      static_cast<CKalmLueftungStrang*>(o.strang)->SetHzBeziehungen(liste);
    } else if (o.typ == kBeziehungTrinkwasser) {
      static_cast<CKalmHeizungStrang*>(o.strang)->SetTwBeziehungen(liste);
    } else {
      static_cast<CKalmHeizungStrang*>(o.strang)->SetLuBeziehungen(liste);
    }
  }
}
