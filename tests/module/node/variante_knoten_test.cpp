// The node "Kalm" of a variant: a full round trip, the values a short or old file leaves at
// their defaults, the items kept for a later version, the choice of reader by data version,
// the installation folders made on reading, dates that are not valid, and node ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/geb_elex.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_knoten.h"
#include "mfc/msgbox.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"
#include "trav/nodefile.h"

namespace {

using Knoten = std::unique_ptr<CProNodeBase>;

std::string Bytes(const CProNodeBase& knoten) {
  std::string bytes;
  EXPECT_TRUE(kalm::trav::WriteNodeTree(knoten, bytes));
  return bytes;
}

// The bytes of a variant's node, written twice: the first write fills empty relation lists.
std::string Bytes(const CKalmVariante& v) {
  delete v.getProNode();
  Knoten k(v.getProNode());
  return Bytes(*k);
}

// A new project as the module meets it in the program: the building carries the module's
// extension (registered once for the whole process, as other tests of this program do too),
// and the project's older economy values are not given, as in every file this system writes.
// So no test depends on whether an earlier one registered the extension.
void NeuesProjekt() {
  kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  kalm::host::NewProject();
  CKalmProjektItem* projekt = GetProjektItem();
  ASSERT_NE(projekt, nullptr);
  for (double& wert : projekt->m_dAltWirtschaft) wert = -1.0;
}

CProElement* Kind(CProElement& e, int typ) {
  POSITION pos = e.GetFirstChild(typ);
  return pos != nullptr ? e.GetNextChild(pos, typ) : nullptr;
}

std::vector<int> KindTypen(CProElement& e) {
  std::vector<int> typen;
  for (POSITION pos = e.GetFirstChild(); pos != nullptr;) typen.push_back(e.GetNextChild(pos)->GetEleTyp());
  return typen;
}

CProNodeAttribut* Attribut(const wchar_t* name, const wchar_t* wert) { return new CProNodeAttribut(name, wert); }

CString Text(const char* utf8) { return CString::FromUtf8(utf8); }

// The current diagram makes its missing lines when it reads its node, and they take element
// numbers when they read theirs: passed through its node twice, a variant's diagram writes
// what it will write after every later read.
void DiagrammMitStraengen(CKalmVariante& v) {
  for (int i = 0; i < 2; ++i) {
    CProNodeBase* knoten = v.m_Diagramm.getProNode();
    if (!v.m_Diagramm.setProNode(knoten, true)) delete knoten;
  }
}

// A variant in the current project with its installation data and every stored field off
// its default, each position of an attribute a different value, so that a field read into
// the wrong place or dropped changes the bytes written again.
std::unique_ptr<CKalmVariante> VolleVariante() {
  auto v = std::make_unique<CKalmVariante>();
  htPrj()->DefinePin(v.get());
  CreateVariantenDaten(v.get());
  v->setBezeichnung(Text("Variante Süd; \"A\""));
  DiagrammMitStraengen(*v);

  v->m_nGebaeudeLage = 2;
  v->m_nDichtheit = 1;
  v->m_nBilanzVerfahren = 1;  // the reader forces 1, tested on its own
  v->m_nWarmwasserArt = 1;
  v->enEingabeVerfahren = 0;
  v->m_Druckdaten.Wohneinheiten = L"7";
  v->enAusweisArt = 1;
  v->m_Ausstellungsdatum = COleDateTime(2021, 3, 4, 0, 0, 0);
  v->enRegelwerk = 1;
  v->m_nBundesland = 11;
  v->m_strRegistriernummer = Text("BY-2021-00042;x");
  v->m_bKellerBeheizt = 0;
  v->m_nModernisierungAnzeige = 2;
  v->m_nRechtsstand = 3;

  v->m_dSeAN = 501.5;
  v->m_dSeQh = 61.5;
  v->m_dSeAVe = 0.41;
  v->m_dKvAN = 120.25;
  v->m_dKvQh = 90.5;
  v->m_dKvAVe = 0.61;
  v->m_nKvRegion = 1;
  v->m_nKvHaustyp = 3;
  v->m_nKvBaualter = 5;
  v->m_nKvFlaecheAls = 1;
  v->m_dSeHT = 0.45;
  v->m_dSeQhRef = 55.5;

  v->enGebaeudeZustand = 2;
  v->m_bSpeicherheizung = 1;

  v->m_nWbNeubau = 2;
  v->m_dWbNeubau = 0.05;
  v->m_nBauweise = 1;
  v->m_bNachtabsenkung = 0;
  v->m_bIntegrierteHeizflaechen = 1;
  v->m_dHtFh = 3.25;
  v->m_dAbschaltdauer = 8.5;
  v->m_dAbsenkTemperatur = 16.5;
  v->m_nWbBestand = 3;
  v->m_dWbBestand = 0.15;

  v->m_nVolumenModus = 0;
  v->m_dVeManuell = 1234.5;
  v->m_dANEingabe = 345.5;
  v->m_bANausVe = 0;
  v->m_nOrientierung = 5;
  v->m_dGeschosshoehe = 2.75;
  for (int art : {0, 4}) {
    auto* k = new CKalmVolumenKoerper(art, v.get());
    k->m_dFaktor = -1.0 - art;
    k->m_dLaenge = 10.5 + art;
    k->m_dBreite = 8.25 + art;
    k->m_Hoehe = art == 0 ? CString(L"2,75") : CString(L"Traufhöhe");
    k->m_dDurchmesser = 1.5 + art;
    k->m_dSeiteA = 3.5 + art;
    k->m_dSeiteB = 4.5 + art;
    k->m_dSeiteC = 5.5 + art;
    k->m_dRaumvolumen = 77.5 + art;
    k->m_dFlaeche = 33.5 + art;
    v->m_VolumenKoerper.AddTail(k);
  }

  for (int typ : {1, 3}) {
    auto* b = new CKalmBauteil(typ, 1, typ + 2, 4.5, 2.5, 0.0, 90.0, 60.0, 0.7, 0.9, 0.8, 0.5);
    b->SetKennung(typ == 1 ? L"AW Süd" : L"FE 1", true);
    b->m_pVariante = v.get();
    b->m_dUmfang = 14.5 + typ;
    b->m_strFreitext = Text("frei; \\ text");
    v->m_Bauteile.AddTail(b);
  }

  v->enAnlagenVerfahren = 2;
  v->m_BaujahrAnlage = L"1987";
  v->m_bHydraulischAbgeglichen = 0;
  v->m_bMehrereStraenge = 1;
  v->m_Brennstoffe.Name = Text("Nahwärme Nord");
  v->m_Brennstoffe.Fp = 0.65;
  v->m_Brennstoffe.CO2 = 123.5;
  v->m_nBestandsanlage = 1;
  v->m_bBenutzerTraeger = 1;
  v->m_nKuehlArt = 2;
  v->m_dKuehlflaeche = 44.5;
  v->m_Brennstoffe.Klasse = 8;
  v->m_bPv = true;
  v->m_dPvLeistung = 9.75;
  v->m_bBatterie = true;
  v->m_dBatterieKapazitaet = 12.5;
  v->m_nGeschosse = 4;
  v->m_dLeistungNaeherung = 18.5;
  v->m_dSpeicherNaeherung = 300.5;
  v->m_dAbweichErzeugerUnten = 0.75;
  v->m_dAbweichErzeugerOben = 0.04;
  v->m_dAbweichSpeicherUnten = 0.45;
  v->m_dAbweichSpeicherOben = 0.06;
  for (int f = 0; f < kDiagrammFilter; ++f) v->m_nDiagrammFilter[f] = f + 2;
  // A second heating line besides the default ones.
  CProElement* anlage = Kind(*v, kTypAnlageDaten);
  Kind(*anlage, kTypHeizungDaten)->AddChild(nullptr);

  v->m_Verbrauch.AnWohnen = 480.5;
  v->m_Verbrauch.NgfNichtwohnen = 610.5;
  v->m_Verbrauch.Flaeche = 700.5;
  v->m_Verbrauch.FlaecheBasis = 2;
  v->m_Verbrauch.DezentralWarmwasser = 1;
  v->m_Verbrauch.Nutzung.Anteile.Add(0.75);
  v->m_Verbrauch.Nutzung.Kategorien.Add(3);
  for (bool wohnen : {true, false}) {
    auto* d = new CVerbrauchsdaten(v.get(), wohnen);
    d->Art = wohnen ? 1 : 4;
    d->Beginn = COleDateTime(2019, 1, 1, 0, 0, 0);
    d->Ende = COleDateTime(2019, 12, 31, 0, 0, 0);
    d->Menge = 2500.5;
    d->Energie = 25005.5;
    d->Brennstoff.Name = Text("Heizöl; leicht");
    d->Brennstoff.Heizwert = 10.08;
    d->Brennstoff.Einheit = L"kWh/l";
    d->Belegung = 0.9;
    d->AnteilWarmwasser = 0.2;
    d->Klimafaktor = 1.07;
    d->Brennstoff.Index = 4;
    d->Fp = 1.15;
    (wohnen ? v->m_VerbrauchWohnen : v->m_VerbrauchNichtwohnen).Add(d);
  }
  return v;
}

class VarianteKnotenTest : public testing::Test {
 protected:
  void SetUp() override {
    NeuesProjekt();
    kalm::mfc::ClearMessageBoxes();
  }
};

TEST_F(VarianteKnotenTest, RundgangGibtJedesFeldZurueck) {
  std::string vorher;
  Knoten knoten;
  {
    auto a = VolleVariante();
    vorher = Bytes(*a);
    knoten.reset(a->getProNode());
  }
  // Read into a new project, so that the lines get their stored numbers back.
  NeuesProjekt();
  CKalmVariante b;
  ASSERT_TRUE(b.setProNode(knoten.release(), true));
  EXPECT_EQ(Bytes(b), vorher);

  // A few fields looked at directly, so the comparison cannot pass by writing nothing.
  EXPECT_EQ(b.Bezeichnung(), Text("Variante Süd; \"A\""));
  EXPECT_EQ(b.m_nDatenVersion, 5);
  EXPECT_EQ(b.m_strRegistriernummer, Text("BY-2021-00042;x"));
  EXPECT_EQ(b.m_Ausstellungsdatum, COleDateTime(2021, 3, 4, 0, 0, 0));
  ASSERT_EQ(b.m_VolumenKoerper.GetCount(), 2);
  EXPECT_EQ(b.m_VolumenKoerper.GetTail()->m_Hoehe, Text("Traufhöhe"));
  EXPECT_EQ(b.m_VolumenKoerper.GetTail()->m_pOwner, &b);
  ASSERT_EQ(b.m_Bauteile.GetCount(), 2);
  EXPECT_EQ(b.m_Bauteile.GetHead()->m_pVariante, &b);
  EXPECT_EQ(b.m_HzStraenge.GetSize(), 2);
  EXPECT_EQ(b.m_TwStraenge.GetSize(), 1);
  EXPECT_EQ(b.m_LuStraenge.GetSize(), 1);
  ASSERT_EQ(b.m_VerbrauchNichtwohnen.GetSize(), 1);
  EXPECT_EQ(b.m_VerbrauchNichtwohnen[0]->Brennstoff.Name, Text("Heizöl; leicht"));
  EXPECT_TRUE(b.m_bPv);
  EXPECT_EQ(b.m_Verbrauch.Nutzung.Format(), CString(L"0.750;3;"));
  EXPECT_EQ(b.m_Verbrauch.DezentralWarmwasser, 1);
  EXPECT_EQ(b.m_nDiagrammFilter[kDiagrammFilter - 1], kDiagrammFilter + 1);
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
}

TEST_F(VarianteKnotenTest, KnotenAufbau) {
  auto v = VolleVariante();
  Knoten k(v->getProNode());
  EXPECT_EQ(k->GetName(), CString(L"Kalm"));
  ASSERT_GE(k->GetAttributCount(), 2);
  EXPECT_EQ(k->GetAttribut(0)->GetName(), CString(L"ProEl"));
  EXPECT_EQ(k->GetAttribut(1)->GetName(), CString(L"DataVersion"));
  EXPECT_EQ(k->GetAttribut(1)->GetValue(), CString(L"5;"));
  std::vector<CString> kinder;
  for (int i = 0; i < k->GetChildCount(); ++i) kinder.push_back(k->GetChild(i)->GetName());
  EXPECT_EQ(kinder, (std::vector<CString>{L"Gebaeudedaten", L"Druckdaten", L"Volumenhuelle", L"Flaechenhuelle",
                                          L"Anlage", L"Verbrauch"}));
  // Lines by kind in the order hot water, ventilation, heating; the diagram last.
  const CProNodeBase* anlage = k->findChild(L"Anlage");
  ASSERT_NE(anlage, nullptr);
  std::vector<CString> anlageKinder;
  for (int i = 0; i < anlage->GetChildCount(); ++i) anlageKinder.push_back(anlage->GetChild(i)->GetName());
  EXPECT_EQ(anlageKinder, (std::vector<CString>{L"TwStrang", L"LuStrang", L"HzStrang", L"HzStrang", L"Diagramm"}));
  // The given volume precedes the given area.
  const CProNodeAttribut* koerper = k->findChild(L"Volumenhuelle")->findAttr(L"Koerper");
  ASSERT_NE(koerper, nullptr);
  EXPECT_EQ(koerper->GetValue(), CString(L"0;-1;10.5;8.25;2,75;1.5;3.5;4.5;5.5;77.5;33.5;"));
}

// The values of an attribute as texts, in order.
std::vector<CString> Werte(const CProNodeBase& knoten, const wchar_t* name) {
  std::vector<CString> werte;
  const CProNodeAttribut* a = knoten.findAttr(name);
  if (a == nullptr) return werte;
  CProAttBase leser;
  leser.getSubStringReset(a->GetValue());
  for (CString t; leser.getSubString(t);) werte.push_back(t);
  return werte;
}

// The file layout, position by position: a writer and reader shifted alike would still
// pass the round trip but no longer read the files already stored. Each field gets its
// own value, so a field written in the wrong place shows.
TEST_F(VarianteKnotenTest, AttributeInDerOrdnungDerDatei) {
  CKalmVariante v;
  v.m_nGebaeudeLage = 103;
  v.m_nDichtheit = 104;
  v.m_nBilanzVerfahren = 105;
  v.m_nWarmwasserArt = 106;
  v.enEingabeVerfahren = 107;
  v.m_Druckdaten.Wohneinheiten = L"W15";
  v.enAusweisArt = 116;
  v.m_Ausstellungsdatum = COleDateTime(2021, 3, 4, 0, 0, 0);  // OLE value 44259
  v.enRegelwerk = 118;
  v.m_nBundesland = 119;
  v.m_strRegistriernummer = L"R20";
  v.m_bKellerBeheizt = 121;
  v.m_nModernisierungAnzeige = 122;
  v.m_nRechtsstand = 123;
  v.m_dSeAN = 1.5;
  v.m_dSeQh = 2.5;
  v.m_dSeAVe = 3.5;
  v.m_dKvAN = 4.5;
  v.m_dKvQh = 5.5;
  v.m_dKvAVe = 6.5;
  v.m_nKvRegion = 7;
  v.m_nKvHaustyp = 8;
  v.m_nKvBaualter = 9;
  v.m_nKvFlaecheAls = 10;
  v.m_dSeHT = 11.5;
  v.m_dSeQhRef = 12.5;
  v.enGebaeudeZustand = 41;
  v.m_bSpeicherheizung = 44;
  v.m_nWbNeubau = 51;
  v.m_dWbNeubau = 52.5;
  v.m_nBauweise = 53;
  v.m_bNachtabsenkung = 54;
  v.m_bIntegrierteHeizflaechen = 55;
  v.m_dHtFh = 56.5;
  v.m_dAbschaltdauer = 57.5;
  v.m_dAbsenkTemperatur = 58.5;
  v.m_nWbBestand = 59;
  v.m_dWbBestand = 60.5;
  v.m_nVolumenModus = 61;
  v.m_dVeManuell = 62.5;
  v.m_dANEingabe = 63.5;
  v.m_bANausVe = 64;
  v.m_nOrientierung = 65;
  v.m_dGeschosshoehe = 66.5;
  v.enAnlagenVerfahren = 71;
  v.m_BaujahrAnlage = L"B72";
  v.m_bHydraulischAbgeglichen = 73;
  v.m_bMehrereStraenge = 74;
  v.m_Brennstoffe.Name = L"N75";
  v.m_Brennstoffe.Fp = 76.5;
  v.m_Brennstoffe.CO2 = 77.5;
  v.m_nBestandsanlage = 78;
  v.m_bBenutzerTraeger = 79;
  v.m_nKuehlArt = 80;
  v.m_dKuehlflaeche = 81.5;
  v.m_Brennstoffe.Klasse = 82;
  v.m_bPv = true;
  v.m_dPvLeistung = 84.5;
  v.m_bBatterie = true;
  v.m_dBatterieKapazitaet = 86.5;
  v.m_nGeschosse = 87;
  for (int f = 0; f < kDiagrammFilter; ++f) v.m_nDiagrammFilter[f] = 91 + f;
  v.m_dLeistungNaeherung = 97.5;
  v.m_dSpeicherNaeherung = 98.5;
  v.m_dAbweichErzeugerUnten = 99.5;
  v.m_dAbweichErzeugerOben = 100.5;
  v.m_dAbweichSpeicherUnten = 101.5;
  v.m_dAbweichSpeicherOben = 102.5;
  v.m_Verbrauch.AnWohnen = 111.5;
  v.m_Verbrauch.NgfNichtwohnen = 112.5;
  v.m_Verbrauch.Flaeche = 113.5;
  v.m_Verbrauch.FlaecheBasis = 114;
  v.m_Verbrauch.Nutzung.Anteile.Add(0.75);
  v.m_Verbrauch.Nutzung.Kategorien.Add(3);
  v.m_Verbrauch.DezentralWarmwasser = 116;
  auto* d = new CVerbrauchsdaten(&v, false);
  d->Art = 5;
  d->Beginn = COleDateTime(2019, 1, 1, 0, 0, 0);  // 43466
  d->Ende = COleDateTime(2019, 12, 31, 0, 0, 0);  // 43830
  d->Ende.SetStatus(COleDateTime::invalid);
  d->Menge = 124.5;
  d->Energie = 125.5;
  d->Brennstoff.Name = L"F126";
  d->Brennstoff.Heizwert = 127.5;
  d->Brennstoff.Einheit = L"E128";
  d->Belegung = 0.875;
  d->AnteilWarmwasser = 0.125;
  d->Klimafaktor = 1.25;
  d->Brennstoff.Index = 132;
  d->Fp = 133.5;
  v.m_VerbrauchNichtwohnen.Add(d);

  using Texte = std::vector<CString>;
  const Knoten gebaeude(WriteGebaeudedatenNode(v));
  const Knoten volumen(WriteVolumenhuelleNode(v));
  const Knoten anlage(WriteAnlageNode(v));
  const Knoten verbrauch(WriteVerbrauchNode(v));
  struct Fall {
    const CProNodeBase* knoten;
    const wchar_t* attribut;
    Texte werte;
  } const faelle[] = {
      // Positions 1, 2, 8 to 14 are written as 0; 24 is the date's status (0 valid).
      {gebaeude.get(), L"Allgemein", {L"0", L"0", L"103", L"104", L"105", L"106", L"107", L"0", L"0", L"0", L"0",
                                      L"0", L"0", L"0", L"W15", L"116", L"44259", L"118", L"119", L"R20", L"121",
                                      L"122", L"123", L"0"}},
      {gebaeude.get(), L"Ueberschlaegig",
       {L"1.5", L"2.5", L"3.5", L"4.5", L"5.5", L"6.5", L"7", L"8", L"9", L"10", L"11.5", L"12.5"}},
      {gebaeude.get(), L"Ausnahmen", {L"41", L"0", L"0", L"44"}},
      {gebaeude.get(), L"MB", {L"51", L"52.5", L"53", L"54", L"55", L"56.5", L"57.5", L"58.5", L"59", L"60.5"}},
      {volumen.get(), L"Allgemein", {L"61", L"62.5", L"63.5", L"64", L"65", L"66.5"}},
      {anlage.get(), L"Allgemein", {L"71", L"B72", L"73", L"74", L"N75", L"76.5", L"77.5", L"78", L"79", L"80",
                                    L"81.5", L"82", L"1", L"84.5", L"1", L"86.5", L"87"}},
      {anlage.get(), L"DFilter",
       {L"91", L"92", L"93", L"94", L"95", L"96", L"97.5", L"98.5", L"99.5", L"100.5", L"101.5", L"102.5"}},
      {verbrauch.get(), L"VerbrauchAllgemein", {L"111.5", L"112.5", L"113.5", L"114", L"0.750;3;", L"116"}},
      // 14 and 15 are the statuses of the two dates (1 invalid).
      {verbrauch.get(), L"VerbrauchNWG", {L"5", L"43466", L"43830", L"124.5", L"125.5", L"F126", L"127.5", L"E128",
                                          L"0.875", L"0.125", L"1.25", L"132", L"133.5", L"0", L"1"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.knoten->GetName().ToUtf8() + " " + CString(f.attribut).ToUtf8());
    EXPECT_EQ(Werte(*f.knoten, f.attribut), f.werte);
  }
  EXPECT_EQ(verbrauch->findAttr(L"VerbrauchWG"), nullptr);
}

// The node of a variant with the given child node; a fresh variant reads it.
Knoten KalmMit(CProNodeBase* kind) {
  Knoten k(new CProNodeBase(L"Kalm"));
  k->AddAttribut(Attribut(L"DataVersion", L"5;"));
  k->AddChild(kind);
  return k;
}

CProNodeBase* Knoten1(const wchar_t* name, const wchar_t* attr, const wchar_t* wert) {
  auto* k = new CProNodeBase(name);
  k->AddAttribut(Attribut(attr, wert));
  return k;
}

TEST_F(VarianteKnotenTest, BilanzverfahrenImmerMonatsbilanz) {
  CKalmVariante v;
  v.m_nBilanzVerfahren = 0;
  ASSERT_TRUE(v.setProNode(KalmMit(Knoten1(L"Gebaeudedaten", L"Allgemein", L"0;0;0;0;0;")).release(), true));
  EXPECT_EQ(v.m_nBilanzVerfahren, 1);
}

// "Allgemein" of a file that ends after the issue date (position 17).
TEST_F(VarianteKnotenTest, KurzesAllgemeinSetztRegelwerkUndRechtsstand) {
  struct Fall {
    bool vorlage;
    int regelwerk;
  } const faelle[] = {{false, 0}, {true, 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.vorlage);
    htPrj()->SetTemplateFile(f.vorlage);
    CKalmVariante v;
    ASSERT_TRUE(v.setProNode(
        KalmMit(Knoten1(L"Gebaeudedaten", L"Allgemein", L"2;0;1;1;0;0;2;0;0;0;0;0;0;0;5;1;44000;")).release(), true));
    EXPECT_EQ(v.enRegelwerk, f.regelwerk);
    EXPECT_EQ(v.m_nModernisierungAnzeige, 2);  // position 1
    EXPECT_EQ(v.m_nRechtsstand, -1);
    EXPECT_EQ(v.enEingabeVerfahren, 2);
    EXPECT_EQ(v.m_Druckdaten.Wohneinheiten, CString(L"5"));
    EXPECT_EQ(static_cast<double>(v.m_Ausstellungsdatum), 44000.0);
    EXPECT_EQ(v.m_Ausstellungsdatum.GetStatus(), COleDateTime::valid);  // no status stored: valid
    EXPECT_EQ(v.m_nBundesland, -1);                                    // not in the file: default
  }
}

// The carriers' CO2 factors follow the edition read (g/kWh of the fuel table: natural gas
// 247 in editions 0 and 1 and any other, 240 under GEG 2020; grid electricity 683 and 560);
// the user carrier keeps its own value.
TEST_F(VarianteKnotenTest, GelesenesRegelwerkSetztDieCO2Faktoren) {
  struct Fall {
    const wchar_t* regelwerk;
    double gas, strom;
  } const faelle[] = {{L"2", 240, 560}, {L"1", 247, 683}, {L"0", 247, 683}, {L"7", 247, 683}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.regelwerk).ToUtf8());
    CKalmVariante v;
    v.SetRegelwerk(2);
    v.SetRegelwerk(0);  // the list as edition 0 leaves it, whatever the read edition is
    const CString allgemein = CString(L"2;0;1;1;0;0;2;0;0;0;0;0;0;0;5;1;44000;") + f.regelwerk + L";";
    ASSERT_TRUE(v.setProNode(KalmMit(Knoten1(L"Gebaeudedaten", L"Allgemein", allgemein.GetString())).release(), true));
    ASSERT_NE(v.m_Brennstoffe.FindBrennstoffByFlag(2), nullptr);
    ASSERT_NE(v.m_Brennstoffe.FindBrennstoffByFlag(512), nullptr);
    EXPECT_EQ(v.m_Brennstoffe.FindBrennstoffByFlag(2)->CO2, f.gas);
    EXPECT_EQ(v.m_Brennstoffe.FindBrennstoffByFlag(512)->CO2, f.strom);
    EXPECT_EQ(v.m_Brennstoffe.CO2, 241.0);
  }
}

// Every attribute there but without values: the fields keep their defaults, except those
// with a rule of their own.
TEST_F(VarianteKnotenTest, LeereAttributeLassenDieVorgaben) {
  std::string erwartet;
  Knoten k;
  {
    CKalmVariante vorgabe;
    DiagrammMitStraengen(vorgabe);
    vorgabe.enRegelwerk = 0;
    vorgabe.m_nRechtsstand = -1;
    vorgabe.m_nModernisierungAnzeige = 0;
    erwartet = Bytes(vorgabe);
    k.reset(vorgabe.getProNode());
  }
  for (int i = 0; i < k->GetChildCount(); ++i) {
    CProNodeBase* kind = k->GetChild(i);
    if (kind->GetName() == L"Druckdaten") continue;
    for (int a = 0; a < kind->GetAttributCount(); ++a) kind->GetAttribut(a)->SetValue(CString());
  }
  NeuesProjekt();
  CKalmVariante v;
  ASSERT_TRUE(v.setProNode(k.release(), true));
  EXPECT_EQ(Bytes(v), erwartet);
}

TEST_F(VarianteKnotenTest, GeschosseUnterEinsWerdenEins) {
  for (const wchar_t* wert : {L"3;;0;0;;0;0;0;0;0;0;0;0;0;0;0;0;", L"3;;0;0;;0;0;0;0;0;0;0;0;0;0;0;-4;"}) {
    CKalmVariante v;
    v.m_nGeschosse = 3;
    ASSERT_TRUE(v.setProNode(KalmMit(Knoten1(L"Anlage", L"Allgemein", wert)).release(), true));
    EXPECT_EQ(v.m_nGeschosse, 1);
  }
}

TEST_F(VarianteKnotenTest, VolumenhuelleErsetztDieKoerper) {
  CKalmVariante v;
  v.m_VolumenKoerper.AddTail(new CKalmVolumenKoerper(0, &v));
  ASSERT_TRUE(v.setProNode(KalmMit(Knoten1(L"Volumenhuelle", L"Allgemein", L"1;")).release(), true));
  EXPECT_EQ(v.m_VolumenKoerper.GetCount(), 0);
}

// What a later version adds is kept in the variant and written back after the known items;
// reading again replaces the kept items instead of adding to them.
TEST_F(VarianteKnotenTest, UnbekanntesWirdBehaltenUndZurueckgeschrieben) {
  CKalmVariante quelle;
  Knoten k(quelle.getProNode());
  k->AddAttribut(Attribut(L"Zukunft", L"1;2;"));
  k->AddChild(new CProNodeBase(L"NeuerKnoten"));
  for (const wchar_t* name : {L"Gebaeudedaten", L"Volumenhuelle", L"Flaechenhuelle", L"Anlage", L"Verbrauch"}) {
    CProNodeBase* kind = k->findChild(name);
    ASSERT_NE(kind, nullptr);
    kind->AddAttribut(Attribut(L"Zukunft", name));
    kind->AddChild(Knoten1(L"Fremd", L"x", name));
  }
  CKalmVariante v;
  for (int runde = 0; runde < 2; ++runde) {
    SCOPED_TRACE(runde);
    ASSERT_TRUE(v.setProNode(new CProNodeBase(*k), true));
    Knoten geschrieben(v.getProNode());
    const CProNodeAttribut* zukunft = geschrieben->findAttr(L"Zukunft");
    ASSERT_NE(zukunft, nullptr);
    EXPECT_EQ(zukunft->GetValue(), CString(L"1;2;"));
    EXPECT_EQ(geschrieben->findAttr(L"Zukunft", zukunft), nullptr);
    ASSERT_NE(geschrieben->findChild(L"NeuerKnoten"), nullptr);
    EXPECT_EQ(geschrieben->GetChild(geschrieben->GetChildCount() - 1)->GetName(), CString(L"NeuerKnoten"));
    for (const wchar_t* name : {L"Gebaeudedaten", L"Volumenhuelle", L"Flaechenhuelle", L"Anlage", L"Verbrauch"}) {
      SCOPED_TRACE(CString(name).ToUtf8());
      const CProNodeBase* kind = geschrieben->findChild(name);
      ASSERT_NE(kind, nullptr);
      const bool behalten = CString(name) != L"Verbrauch";  // the consumption node keeps nothing
      const CProNodeAttribut* a = kind->findAttr(L"Zukunft");
      EXPECT_EQ(a != nullptr, behalten);
      if (a != nullptr) {
        EXPECT_EQ(a->GetValue(), CString(name));
        EXPECT_EQ(kind->findAttr(L"Zukunft", a), nullptr);
      }
      const CProNodeBase* fremd = kind->findChild(L"Fremd");
      EXPECT_EQ(fremd != nullptr, behalten);
      if (fremd != nullptr) {
        // Last, and only once.
        EXPECT_EQ(kind->GetChild(kind->GetChildCount() - 1), fremd);
        int anzahl = 0;
        for (int i = 0; i < kind->GetChildCount(); ++i) anzahl += kind->GetChild(i)->GetName() == L"Fremd" ? 1 : 0;
        EXPECT_EQ(anzahl, 1);
      }
    }
  }
}

// Data versions this reader does not read: one message, the answer false, and the node
// back with the caller exactly as it came, so the host keeps it and writes it back.
TEST_F(VarianteKnotenTest, FremdeDatenversionBleibtUnveraendert) {
  struct Fall {
    const char* name;
    const wchar_t* attr;
    const wchar_t* wert;
  } const faelle[] = {
      {"later version", L"DataVersion", L"6;"},
      {"earlier version", L"DataVersion", L"4;"},
      {"no number", L"DataVersion", L"fünf;"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    kalm::mfc::ClearMessageBoxes();
    Knoten k(new CProNodeBase(L"Kalm"));
    k->AddAttribut(Attribut(L"ProEl", L"6002;77;0;Fremd;0;0;0;"));
    k->AddAttribut(Attribut(f.attr, f.wert));
    k->AddChild(Knoten1(L"Gebaeudedaten", L"Allgemein", L"0;0;2;"));
    const std::string vorher = Bytes(*k);
    CKalmVariante v;
    const std::string leer = Bytes(v);
    EXPECT_EQ(LiesVarianteKnoten(v, k.get(), true), enKnotenErgebnis::Gelassen);
    EXPECT_EQ(Bytes(*k), vorher);
    ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
    EXPECT_EQ(kalm::mfc::MessageBoxes()[0].text,
              Text("Die Daten des Kalm sind mit einer unbekannten Version erstellt worden.\n"
                   "Der Kalm-Teil kann nicht eingelesen werden und wird übersprungen."));
    EXPECT_EQ(v.m_nGebaeudeLage, 0);
    EXPECT_FALSE(v.setProNode(k.get(), true));
  }
}

TEST_F(VarianteKnotenTest, AndererNameBleibtBeimAufrufer) {
  CKalmVariante v;
  Knoten k(Knoten1(L"Gebaeudedaten", L"Allgemein", L"0;0;2;"));
  EXPECT_FALSE(v.setProNode(k.get(), true));
  using Leser = bool (*)(CKalmVariante&, CProNodeBase*, bool);
  for (Leser leser : {ReadKalmNode, ReadVolumenhuelleNode, ReadFlaechenhuelleNode, ReadAnlageNode, ReadVerbrauchNode}) {
    EXPECT_FALSE(leser(v, k.get(), true));
  }
  EXPECT_EQ(k->GetAttributCount(), 1);
  EXPECT_EQ(v.m_nGebaeudeLage, 0);
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
}

// A child node that is no component stays as it was, after the components.
TEST_F(VarianteKnotenTest, AbgelehnterBauteilknotenWirdBehalten) {
  auto* huelle = new CProNodeBase(L"Flaechenhuelle");
  huelle->AddChild(Knoten1(L"Fremd", L"a", L"1;"));
  CKalmVariante quelle;
  quelle.m_Bauteile.AddTail(new CKalmBauteil(1, 1, 1, 1.0, 1.0, 0.0, 90.0, 0.0, 0.7, 0.9, 1.0, 0.5));
  huelle->AddChild(quelle.m_Bauteile.GetHead()->getProNode());
  CKalmVariante v;
  ASSERT_TRUE(v.setProNode(KalmMit(huelle).release(), true));
  EXPECT_EQ(v.m_Bauteile.GetCount(), 1);
  Knoten geschrieben(WriteFlaechenhuelleNode(v));
  ASSERT_EQ(geschrieben->GetChildCount(), 2);
  EXPECT_EQ(geschrieben->GetChild(1)->GetName(), CString(L"Fremd"));
  EXPECT_EQ(geschrieben->GetChild(1)->GetAttribut(0)->GetValue(), CString(L"1;"));
}

// A variant without installation data gets it, with its folders in this order.
TEST_F(VarianteKnotenTest, AnlageOhneOrdnerLegtSieAn) {
  CKalmVariante quelle;
  CreateVariantenDaten(&quelle);
  Knoten anlage(WriteAnlageNode(quelle));
  NeuesProjekt();
  CKalmVariante v;
  ASSERT_EQ(Kind(v, kTypAnlageDaten), nullptr);
  ASSERT_TRUE(v.setProNode(KalmMit(anlage.release()).release(), true));
  CProElement* daten = Kind(v, kTypAnlageDaten);
  ASSERT_NE(daten, nullptr);
  EXPECT_EQ(KindTypen(*daten), (std::vector<int>{kTypDPDaten, kTypTrinkwasserDaten, kTypLueftungDaten, kTypHeizungDaten}));
  EXPECT_EQ(KindTypen(*Kind(*daten, kTypHeizungDaten)), (std::vector<int>{kTypHeizungStrang}));
  EXPECT_EQ(v.m_HzStraenge.GetSize(), 1);
  EXPECT_EQ(v.m_TwStraenge.GetSize(), 1);
  EXPECT_EQ(v.m_LuStraenge.GetSize(), 1);
}

// A line whose folder is missing goes into a new folder of its kind instead of being lost.
TEST_F(VarianteKnotenTest, StrangOhneOrdnerBekommtEinenNeuen) {
  CKalmVariante quelle;
  CreateVariantenDaten(&quelle);
  quelle.m_HzStraenge[0]->setBezeichnung(L"Kessel Keller");
  Knoten anlage(WriteAnlageNode(quelle));
  NeuesProjekt();

  CKalmVariante v;
  auto* daten = new CKalmAnlageDaten;
  v.AddChild(daten, 0, -1);
  daten->AddChild(new CKalmTrinkwasserDaten, 0, -1);
  ASSERT_TRUE(v.setProNode(KalmMit(anlage.release()).release(), true));
  for (int typ : {kTypHeizungDaten, kTypLueftungDaten}) {
    SCOPED_TRACE(typ);
    CProElement* ordner = Kind(*daten, typ);
    ASSERT_NE(ordner, nullptr);
    EXPECT_EQ(ordner->GetChildCount(), 1);
  }
  ASSERT_EQ(v.m_HzStraenge.GetSize(), 1);
  EXPECT_EQ(v.m_HzStraenge[0]->Bezeichnung(), CString(L"Kessel Keller"));
  EXPECT_EQ(v.m_HzStraenge[0]->GetOwner(), Kind(*daten, kTypHeizungDaten));
  EXPECT_EQ(v.m_LuStraenge.GetSize(), 1);
}

// Counts in a damaged file: a huge one reads only the entries present, a negative one none;
// the line is read and kept either way.
TEST_F(VarianteKnotenTest, ZaehlerAusDerDateiSindBegrenzt) {
  struct Fall {
    const wchar_t* beziehungen;
    int paare;
  } const faelle[] = {{L"2000000000;5;1;", 1}, {L"-3;5;1;", 0}, {L"2;5;1;", 1}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.beziehungen).ToUtf8());
    auto* strang = new CProNodeBase(L"HzStrang");
    strang->AddAttribut(Attribut(L"Itemdata", L"0;1;HZ;1;"));
    strang->AddAttribut(Attribut(L"Beziehungen", f.beziehungen));
    auto* anlage = new CProNodeBase(L"Anlage");
    anlage->AddChild(strang);
    CKalmVariante v;
    ASSERT_TRUE(v.setProNode(KalmMit(anlage).release(), true));
    ASSERT_EQ(v.m_HzStraenge.GetSize(), 1);
    EXPECT_EQ(v.m_HzStraenge[0]->GetTwBeziehungen(false).GetCount(), f.paare);
  }
}

// The status of a date that is not valid survives the file; a value alone reads as before.
TEST_F(VarianteKnotenTest, UngueltigesDatumBleibtUngueltig) {
  std::string vorher;
  Knoten k;
  {
    CKalmVariante a;
    DiagrammMitStraengen(a);
    a.m_Ausstellungsdatum.SetStatus(COleDateTime::invalid);
    auto* d = new CVerbrauchsdaten(&a, true);
    d->Ende.SetStatus(COleDateTime::null);
    a.m_VerbrauchWohnen.Add(d);
    vorher = Bytes(a);
    k.reset(a.getProNode());
  }
  NeuesProjekt();
  CKalmVariante b;
  ASSERT_TRUE(b.setProNode(new CProNodeBase(*k), true));
  EXPECT_EQ(b.m_Ausstellungsdatum.GetStatus(), COleDateTime::invalid);
  ASSERT_EQ(b.m_VerbrauchWohnen.GetSize(), 1);
  EXPECT_EQ(b.m_VerbrauchWohnen[0]->Beginn.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(b.m_VerbrauchWohnen[0]->Ende.GetStatus(), COleDateTime::null);
  EXPECT_EQ(Bytes(b), vorher);

  // A record of thirteen values, as older files hold it: both dates valid.
  CKalmVariante c;
  ASSERT_TRUE(c.setProNode(
      KalmMit(Knoten1(L"Verbrauch", L"VerbrauchWG", L"1;43466;43830;0;9000;Gas;10;kWh/m³;1;0.2;1;3;-1;")).release(),
      true));
  ASSERT_EQ(c.m_VerbrauchWohnen.GetSize(), 1);
  const CVerbrauchsdaten& e = *c.m_VerbrauchWohnen[0];
  EXPECT_EQ(e.Beginn.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(e.Ende.GetStatus(), COleDateTime::valid);
  EXPECT_EQ(static_cast<double>(e.Ende), 43830.0);
  EXPECT_EQ(e.Energie, 9000.0);
  EXPECT_EQ(e.Brennstoff.Index, 3);
  EXPECT_EQ(e.Owner, &c);
}

// Older data with several buildings: the user is told, then asked for each in turn.
TEST_F(VarianteKnotenTest, MehrereGebaeudeDerReiheNachAngeboten) {
  struct Fall {
    int anzahl;
    std::vector<int> antworten;
    int gewaehlt;
    std::size_t boxen;
  } const faelle[] = {
      {0, {}, -1, 0},
      {1, {}, 0, 0},
      {3, {IDNO, IDYES}, 1, 3},
      {2, {IDNO, IDNO}, -1, 3},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.anzahl);
    kalm::mfc::ClearMessageBoxes();
    std::size_t frage = 0;
    kalm::mfc::SetMessageBoxHandler([&](const CString&, const CString&, UINT type) {
      if ((type & 0x0Fu) != MB_YESNO) return IDOK;
      return frage < f.antworten.size() ? f.antworten[frage++] : IDNO;
    });
    EXPECT_EQ(WaehleAltesGebaeude(f.anzahl), f.gewaehlt);
    kalm::mfc::SetMessageBoxHandler(nullptr);
    ASSERT_EQ(kalm::mfc::MessageBoxes().size(), f.boxen);
    if (f.boxen == 0) continue;
    const CString begriff = htGetBezeichnungFuerBauabschnitt();
    EXPECT_NE(kalm::mfc::MessageBoxes()[0].text.Find(L"enthält " + CString(std::to_wstring(f.anzahl).c_str()) +
                                                      L" Gebäude (" + begriff + L"/e)"),
              -1);
    EXPECT_NE(kalm::mfc::MessageBoxes()[2].text.Find(L"Wollen Sie den/die/das 2ten " + begriff + L" übernehmen?"), -1);
  }
}

}  // namespace

// A number that is not finite (NaN, inf, -inf, or 1e400, which overflows) reads as not given
// and leaves the field's default; a finite value beside it reads unchanged.
TEST_F(VarianteKnotenTest, NichtEndlicheZahlenGeltenAlsNichtAngegeben) {
  using Feld = double (*)(const CKalmVariante&);
  struct Fall {
    const wchar_t* knoten;
    const wchar_t* attribut;
    const wchar_t* wert;
    Feld feld;
    bool vorgabe;     // the field keeps the default of a new variant
    double erwartet;  // else
  } const faelle[] = {
      {L"Gebaeudedaten", L"Ueberschlaegig", L"nan;2.5;", [](const CKalmVariante& v) { return v.m_dSeAN; }, true, 0},
      {L"Gebaeudedaten", L"Ueberschlaegig", L"nan;2.5;", [](const CKalmVariante& v) { return v.m_dSeQh; }, false, 2.5},
      {L"Gebaeudedaten", L"Ueberschlaegig", L"inf;-inf;1e400;0.1;",
       [](const CKalmVariante& v) { return v.m_dSeQh; }, true, 0},
      {L"Gebaeudedaten", L"Ueberschlaegig", L"inf;-inf;1e400;0.1;",
       [](const CKalmVariante& v) { return v.m_dSeAVe; }, true, 0},
      {L"Gebaeudedaten", L"Ueberschlaegig", L"inf;-inf;1e400;0.1;",
       [](const CKalmVariante& v) { return v.m_dKvAN; }, false, 0.1},
      {L"Volumenhuelle", L"Allgemein", L"1;-1e400;123.25;", [](const CKalmVariante& v) { return v.m_dVeManuell; },
       true, 0},
      {L"Volumenhuelle", L"Allgemein", L"1;-1e400;123.25;", [](const CKalmVariante& v) { return v.m_dANEingabe; },
       false, 123.25},
      // The print data: "Allgemein" through its positions, "Wirtschaft" directly.
      {L"Druckdaten", L"Allgemein", L";inf;", [](const CKalmVariante& v) { return v.m_dWohnflaeche; }, true, 0},
      {L"Druckdaten", L"Allgemein", L";75.3;", [](const CKalmVariante& v) { return v.m_dWohnflaeche; }, false, 75.3},
      {L"Druckdaten", L"Wirtschaft", L"nan;0;0;-inf;0.7;",
       [](const CKalmVariante& v) { return v.m_dWirtErgebnis[0]; }, true, 0},
      {L"Druckdaten", L"Wirtschaft", L"nan;0;0;-inf;0.7;",
       [](const CKalmVariante& v) { return v.m_dWirtErgebnis[1]; }, true, 0},
      {L"Druckdaten", L"Wirtschaft", L"nan;0;0;-inf;0.7;",
       [](const CKalmVariante& v) { return v.m_dWirtErgebnis[2]; }, false, 0.7},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(CString(f.knoten).ToUtf8() + " " + CString(f.attribut).ToUtf8() + " " + CString(f.wert).ToUtf8());
    const CKalmVariante vorgabe;
    CKalmVariante v;
    ASSERT_TRUE(v.setProNode(KalmMit(Knoten1(f.knoten, f.attribut, f.wert)).release(), true));
    EXPECT_EQ(f.feld(v), f.vorgabe ? f.feld(vorgabe) : f.erwartet);
  }
}
