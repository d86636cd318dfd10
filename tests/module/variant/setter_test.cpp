// The variant's change tracking: the five invalidations and what each setter invalidates
// and stores; the turning of the whole building.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

namespace {

// The eleven dirty flags as bits, in the order of the flag table.
enum Flag : unsigned {
  // Bit n belongs to entry n of the array in FlagFeld and to name n in FlagText. A new flag needs
  // the same place in all three, and kAlle and the loops up to 11 have to grow with it.
  kVerbrauch = 1u << 0,
  kErgebnis = 1u << 1,
  kHeizwaerme = 1u << 2,
  kVolumen = 1u << 3,
  kLueftung = 1u << 4,
  kInnere = 1u << 5,
  kHuelle = 1u << 6,
  kFenster = 1u << 7,
  kSolar = 1u << 8,
  kTransmission = 1u << 9,
  kAnlage = 1u << 10,
};

// Returning a pointer lets one function serve both clearing and reading. The bit must lie between
// 0 and 10, as it is used as an index without a check.
int* FlagFeld(CKalmVariante& v, int bit) {
  int* felder[] = {&v.m_bVerbrauchGeaendert, &v.m_bErgebnisGeaendert, &v.m_bHeizwaermeGeaendert,
                   &v.m_bVeGeaendert,        &v.m_bLueftungGeaendert, &v.m_bInnereGeaendert,
                   &v.m_bAGeaendert,         &v.m_bFensterGeaendert,  &v.m_bSolarGeaendert,
                   &v.m_bTransmissionGeaendert, &v.m_bAnlageGeaendert};
  return felder[bit];
}

// What one invalidation leaves: the flags set, and whether components and bodies were marked.
struct Wirkung {
  unsigned flags = 0;
  // Kept apart from the flags because SetModified and SetModifiedKomplett set the same eleven
  // flags and differ only in this mark.
  bool teileMarkiert = false;
  bool operator==(const Wirkung&) const = default;
};

// (1 << 11) - 1 = 2047 has exactly the bits 0 to 10 set.
constexpr unsigned kAlle = (1u << 11) - 1;
const Wirkung kKeine{0, false};
const Wirkung kModified{kAlle, false};
const Wirkung kKomplett{kAlle, true};
// Eight of the eleven flags; volume, ventilation and inner stay clear, since a change to a
// component does not touch them.
const Wirkung kBauteile{kVerbrauch | kErgebnis | kHeizwaerme | kHuelle | kFenster | kSolar | kTransmission | kAnlage,
                        false};
// Leaves out consumption, envelope, windows, solar and transmission.
const Wirkung kGeometrie{kErgebnis | kHeizwaerme | kVolumen | kLueftung | kInnere | kAnlage, false};
const Wirkung kAnlageW{kErgebnis | kAnlage, false};
// The two groups together cover all eleven flags: 1991 | 1086 = 2047, the same as kAlle. A setter
// that triggers both therefore looks like SetModified here.
const Wirkung kGeometrieBauteile{kGeometrie.flags | kBauteile.flags, false};

// Serves the failure messages only: it spells out the flags that were found, or "-" for none.
std::string FlagText(unsigned flags) {
  static const char* namen[] = {"Verbrauch", "Ergebnis", "Heizwaerme", "Volumen", "Lueftung", "Innere",
                                "Huelle",    "Fenster",  "Solar",      "Transmission", "Anlage"};
  std::string t;
  for (int i = 0; i < 11; ++i) {
    if ((flags & (1u << i)) != 0) t += std::string(namen[i]) + " ";
  }
  return t.empty() ? "-" : t;
}

class AenderungTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::mfc::ClearMessageBoxes();
    v_ = new CKalmVariante;
    htPrj()->DefinePin(v_);
    CreateVariantenDaten(v_);
    // One component and one body are enough to see whether an invalidation reaches the parts of
    // the building. The fixture keeps plain pointers to them so that it can read their marks.
    bauteil_ = new CKalmBauteil;
    v_->m_Bauteile.AddTail(bauteil_);
    koerper_ = new CKalmVolumenKoerper(v_);
    v_->m_VolumenKoerper.AddTail(koerper_);
    // The first catalogue diagram brings its lines; without a catalogue, lines of its own.
    if (v_->m_Diagramm.pHzStrang == nullptr) v_->m_Diagramm.pHzStrang = new CKalmHeizungStrang(v_);
    if (v_->m_Diagramm.pTwStrang == nullptr) v_->m_Diagramm.pTwStrang = new CKalmTrinkwasserStrang(v_);
    if (v_->m_Diagramm.pLuStrang == nullptr) v_->m_Diagramm.pLuStrang = new CKalmLueftungStrang(v_);
  }
  void TearDown() override { delete v_; }

  // The first line of each kind from the variant and the three lines of the diagram. The access to
  // index 0 needs the lists filled, which is why SetUp has to run CreateVariantenDaten beforehand.
  std::vector<CProElement*> Straenge() const {
    return {v_->m_HzStraenge[0],        v_->m_TwStraenge[0],        v_->m_LuStraenge[0],
            v_->m_Diagramm.pHzStrang, v_->m_Diagramm.pTwStrang, v_->m_Diagramm.pLuStrang};
  }

  // Every flag, mark and needs-calculation state cleared.
  void Zuruecksetzen() {
    // Writes the fields directly, because going through the variant's own methods could set flags
    // again.
    for (int i = 0; i < 11; ++i) *FlagFeld(*v_, i) = 0;
    v_->ResetNeedToCalc();
    for (CProElement* s : Straenge()) s->ResetNeedToCalc();
    bauteil_->m_bGeaendert = 0;
    koerper_->m_bDirty = 0;
  }

  Wirkung Lesen() const {
    Wirkung w;
    for (int i = 0; i < 11; ++i) {
      if (*FlagFeld(*v_, i) != 0) w.flags |= 1u << i;
    }
    // Both the component and the body must be marked; if only one of them is, this reads false.
    w.teileMarkiert = bauteil_->m_bGeaendert != 0 && koerper_->m_bDirty != 0;
    return w;
  }

  // The host was told and every line marked exactly when something was invalidated.
  void PruefeHostUndStraenge(bool erwartet) const {
    // The variant's state and those of all six lines have to agree: a recalculation is due
    // everywhere or nowhere, whichever flags were set.
    EXPECT_EQ(v_->IsNeedToCalc(), erwartet) << "variant";
    for (CProElement* s : Straenge()) EXPECT_EQ(s->IsNeedToCalc(), erwartet) << "line of type " << s->GetEleTyp();
  }

  CKalmVariante* v_ = nullptr;
  CKalmBauteil* bauteil_ = nullptr;
  CKalmVolumenKoerper* koerper_ = nullptr;
};

TEST_F(AenderungTest, InvalidierungenSetzenIhreFlaggruppe) {
  struct Fall {
    const char* name;
    // Each operation runs on the same variant, so the reset before it keeps the flags of one row
    // out of the next.
    std::function<void(CKalmVariante&)> op;
    Wirkung wirkung;
  } const faelle[] = {
      {"SetModified", [](CKalmVariante& v) { v.SetModified(); }, kModified},
      {"SetModifiedKomplett", [](CKalmVariante& v) { v.SetModifiedKomplett(); }, kKomplett},
      {"SetModifiedBauteile", [](CKalmVariante& v) { v.SetModifiedBauteile(); }, kBauteile},
      {"SetModifiedGeometrie", [](CKalmVariante& v) { v.SetModifiedGeometrie(); }, kGeometrie},
      {"SetModifiedAnlage", [](CKalmVariante& v) { v.SetModifiedAnlage(); }, kAnlageW},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Zuruecksetzen();
    f.op(*v_);
    const Wirkung w = Lesen();
    EXPECT_EQ(w.flags, f.wirkung.flags) << FlagText(w.flags);
    EXPECT_EQ(w.teileMarkiert, f.wirkung.teileMarkiert);
    // Even the smallest group, the two flags of SetModifiedAnlage, must reach the variant and
    // every line.
    PruefeHostUndStraenge(true);
  }
}

// The lines reach the installation invalidation through their variant's line services.
TEST_F(AenderungTest, StrangDiensteFuehrenZurVariante) {
  Zuruecksetzen();
  // The line is handed over as a plain const element, so the lookup has to find the variant
  // without knowing which kind of line it got.
  CStrangVariante* dienste = StrangVariante(static_cast<const CProElement*>(v_->m_HzStraenge[0]));
  // The variant is cast to the service type first, because a base class part may lie at another
  // address than the whole object.
  ASSERT_EQ(dienste, static_cast<CStrangVariante*>(v_));
  dienste->SetModifiedAnlage();
  EXPECT_EQ(Lesen().flags, kAnlageW.flags);
  // The diagram's heating line exists as well but is not counted here; it is reached only through
  // its own method.
  EXPECT_EQ(dienste->GetHeizungStrangAnzahl(), 1);
  EXPECT_EQ(dienste->GetHeizungStrang(0), v_->m_HzStraenge[0]);
  // With one line, index 1 is just past the end and gives null.
  EXPECT_EQ(dienste->GetHeizungStrang(1), nullptr);
  EXPECT_EQ(dienste->GetDiagrammHeizungStrang(), v_->m_Diagramm.pHzStrang);
}

struct SetterFall {
  const char* name;
  // Runs before the flags are cleared, so whatever it changes does not count as an effect of the
  // setter.
  std::function<void(CKalmVariante&)> vorher;  // the stored state and the project's building type
  std::function<void(CKalmVariante&)> setze;
  // Compared with what Lesen() finds; kKeine stands for a call that must leave every flag clear.
  Wirkung wirkung;
  // Looks at the stored fields, often also at a neighbouring field that must have kept its value.
  std::function<bool(const CKalmVariante&)> gespeichert;
};

TEST_F(AenderungTest, SetterInvalidierenUndSpeichern) {
  auto nichts = [](CKalmVariante&) {};
  // Builds a preparation that sets the project's type. The number is captured by value because the
  // inner lambda runs long after this call has returned.
  auto typ = [](int gebTyp) { return [gebTyp](CKalmVariante&) { htPrj()->setGebTyp(gebTyp); }; };
  // Several setters choose their target by the input method: SetAN(600) writes m_dSeAN under
  // method 1, m_dKvAN under method 2 and nothing under method 0. SetAN, SetAVe and SetQhReferenz
  // ignore differences below 1e-10, so 500 + 5e-11 leaves 500 and sets no flag. Limits are applied
  // when storing, not before comparing: SetAbschaltdauer(25) stores 20, and a second 25 differs
  // from 20 and invalidates again.
  const SetterFall faelle[] = {
      {"GebaeudeZustand changed", nichts, [](auto& v) { v.SetGebaeudeZustand(2); }, kModified,
       [](auto& v) { return v.enGebaeudeZustand == 2; }},
      {"GebaeudeZustand same", nichts, [](auto& v) { v.SetGebaeudeZustand(0); }, kKeine,
       [](auto& v) { return v.enGebaeudeZustand == 0; }},
      {"GebaeudeLage", nichts, [](auto& v) { v.SetGebaeudeLage(1); }, kModified,
       [](auto& v) { return v.m_nGebaeudeLage == 1; }},
      {"EingabeVerfahren", nichts, [](auto& v) { v.SetEingabeVerfahren(0); }, kModified,
       [](auto& v) { return v.enEingabeVerfahren == 0; }},
      {"Lueftungsart", nichts, [](auto& v) { v.SetLueftungsart(2); }, kModified,
       [](auto& v) { return v.m_nDichtheit == 2; }},
      {"TWEArt", nichts, [](auto& v) { v.SetTWEArt(1); }, kModified, [](auto& v) { return v.m_nWarmwasserArt == 1; }},
      {"Bauweise", nichts, [](auto& v) { v.SetBauweise(1); }, kModified, [](auto& v) { return v.m_nBauweise == 1; }},
      {"Nachtabsenkung same", nichts, [](auto& v) { v.SetNachtabsenkung(1); }, kKeine,
       [](auto& v) { return v.m_bNachtabsenkung == 1; }},
      {"IntegrierteHeizflaechen", nichts, [](auto& v) { v.SetIntegrierteHeizflaechen(1); }, kModified,
       [](auto& v) { return v.m_bIntegrierteHeizflaechen == 1; }},
      // Compared exactly: a difference far below the 1e-10 of other setters still counts.
      {"VerlustIntegrierteHeizflaechen tiny", nichts, [](auto& v) { v.SetVerlustIntegrierteHeizflaechen(1e-12); },
       kModified, [](auto& v) { return v.m_dHtFh == 1e-12; }},
      {"Abschaltdauer clamped up", nichts, [](auto& v) { v.SetAbschaltdauer(25.0); }, kModified,
       [](auto& v) { return v.m_dAbschaltdauer == 20.0; }},
      // The entered 25 is compared with the stored 20: it invalidates again.
      {"Abschaltdauer 25 again", [](auto& v) { v.m_dAbschaltdauer = 20.0; }, [](auto& v) { v.SetAbschaltdauer(25.0); },
       kModified, [](auto& v) { return v.m_dAbschaltdauer == 20.0; }},
      {"Abschaltdauer clamped down", nichts, [](auto& v) { v.SetAbschaltdauer(-3.0); }, kModified,
       [](auto& v) { return v.m_dAbschaltdauer == 0.0; }},
      {"Abschaltdauer same", nichts, [](auto& v) { v.SetAbschaltdauer(7.0); }, kKeine,
       [](auto& v) { return v.m_dAbschaltdauer == 7.0; }},
      {"AbsenkTemperatur clamped up", nichts, [](auto& v) { v.SetAbsenkTemperatur(30.0); }, kModified,
       [](auto& v) { return v.m_dAbsenkTemperatur == 19.0; }},
      {"AbsenkTemperatur clamped down", nichts, [](auto& v) { v.SetAbsenkTemperatur(-1.0); }, kModified,
       [](auto& v) { return v.m_dAbsenkTemperatur == 0.0; }},
      {"Monatsbilanz resets the new-building thermal bridges", [](auto& v) { v.m_nWbNeubau = 3; },
       [](auto& v) { v.SetMonatsbilanz(0); }, kModified,
       [](auto& v) { return v.m_nBilanzVerfahren == 0 && v.m_nWbNeubau == 1; }},
      {"Monatsbilanz same keeps them", [](auto& v) { v.m_nWbNeubau = 3; }, [](auto& v) { v.SetMonatsbilanz(1); },
       kKeine, [](auto& v) { return v.m_nWbNeubau == 3; }},
      {"Kuehlflaeche", nichts, [](auto& v) { v.SetKuehlflaeche(50.0); }, kModified,
       [](auto& v) { return v.m_dKuehlflaeche == 50.0; }},
      {"WBZuschlagArt new building", nichts, [](auto& v) { v.SetWBZuschlagArt(2); }, kModified,
       [](auto& v) { return v.m_nWbNeubau == 2 && v.m_nWbBestand == 1; }},
      {"WBZuschlagArt existing building", [](auto& v) { v.enGebaeudeZustand = 1; },
       [](auto& v) { v.SetWBZuschlagArt(0); }, kModified,
       [](auto& v) { return v.m_nWbBestand == 0 && v.m_nWbNeubau == 1; }},
      {"WBZuschlagWert existing building", [](auto& v) { v.enGebaeudeZustand = 2; },
       [](auto& v) { v.SetWBZuschlagWert(0.05); }, kModified,
       [](auto& v) { return v.m_dWbBestand == 0.05 && v.m_dWbNeubau == 0.1; }},
      {"WBZuschlagWert same", nichts, [](auto& v) { v.SetWBZuschlagWert(0.1); }, kKeine,
       [](auto& v) { return v.m_dWbNeubau == 0.1; }},
      {"Volumen", nichts, [](auto& v) { v.SetVolumen(300.0); }, kGeometrie,
       [](auto& v) { return v.m_dVeManuell == 300.0; }},
      {"VolumenModus", nichts, [](auto& v) { v.SetVolumenModus(0); }, kGeometrie,
       [](auto& v) { return v.m_nVolumenModus == 0; }},
      {"AN quick entry", nichts, [](auto& v) { v.SetAN(600.0); }, kGeometrie,
       [](auto& v) { return v.m_dSeAN == 600.0 && v.m_dKvAN == 0.0; }},
      {"AN quick entry within 1e-10", nichts, [](auto& v) { v.SetAN(500.0 + 5e-11); }, kKeine,
       [](auto& v) { return v.m_dSeAN == 500.0; }},
      {"AN short procedure", [](auto& v) { v.enEingabeVerfahren = 2; }, [](auto& v) { v.SetAN(120.0); }, kGeometrie,
       [](auto& v) { return v.m_dKvAN == 120.0 && v.m_dSeAN == 500.0; }},
      {"AN envelope input", [](auto& v) { v.enEingabeVerfahren = 0; }, [](auto& v) { v.SetAN(120.0); }, kKeine,
       [](auto& v) { return v.m_dKvAN == 0.0 && v.m_dSeAN == 500.0; }},
      // Consumption certificates invalidate fully, also for an equal value.
      {"AN consumption residential", [](auto& v) { v.enAusweisArt = 1; htPrj()->setGebTyp(0); },
       [](auto& v) { v.SetAN(500.0); }, kKomplett, [](auto& v) { return v.m_Verbrauch.AnWohnen == 500.0; }},
      {"AN consumption non-residential", [](auto& v) { v.enAusweisArt = 1; htPrj()->setGebTyp(4); },
       [](auto& v) { v.SetAN(80.0); }, kKomplett,
       [](auto& v) { return v.m_Verbrauch.NgfNichtwohnen == 80.0 && v.m_Verbrauch.AnWohnen == 500.0; }},
      {"AN other kind", [](auto& v) { v.enAusweisArt = 2; }, [](auto& v) { v.SetAN(80.0); }, kKeine,
       [](auto& v) { return v.m_dSeAN == 500.0 && v.m_Verbrauch.AnWohnen == 500.0; }},
      {"AVe quick entry within 1e-10", nichts, [](auto& v) { v.SetAVe(0.4 + 5e-11); }, kKeine,
       [](auto& v) { return v.m_dSeAVe == 0.4; }},
      {"AVe short procedure", [](auto& v) { v.enEingabeVerfahren = 2; }, [](auto& v) { v.SetAVe(0.7); }, kGeometrie,
       [](auto& v) { return v.m_dKvAVe == 0.7 && v.m_dSeAVe == 0.4; }},
      {"AVe envelope input", [](auto& v) { v.enEingabeVerfahren = 0; }, [](auto& v) { v.SetAVe(0.7); }, kKeine,
       [](auto& v) { return v.m_dKvAVe == 0.2 && v.m_dSeAVe == 0.4; }},
      {"Qh quick entry", nichts, [](auto& v) { v.SetQh(80.0); }, kGeometrieBauteile,
       [](auto& v) { return v.m_dSeQh == 80.0; }},
      {"Qh short procedure", [](auto& v) { v.enEingabeVerfahren = 2; }, [](auto& v) { v.SetQh(80.0); },
       kGeometrieBauteile, [](auto& v) { return v.m_dKvQh == 80.0 && v.m_dSeQh == 60.0; }},
      {"HTStrich quick entry", nichts, [](auto& v) { v.SetHTStrich(0.5); }, kGeometrieBauteile,
       [](auto& v) { return v.m_dSeHT == 0.5; }},
      {"HTStrich short procedure", [](auto& v) { v.enEingabeVerfahren = 2; }, [](auto& v) { v.SetHTStrich(0.5); },
       kKeine, [](auto& v) { return v.m_dSeHT == 0.0; }},
      {"QhReferenz quick entry", nichts, [](auto& v) { v.SetQhReferenz(70.0); }, kGeometrieBauteile,
       [](auto& v) { return v.m_dSeQhRef == 70.0; }},
      {"QhReferenz within 1e-10", nichts, [](auto& v) { v.SetQhReferenz(5e-11); }, kKeine,
       [](auto& v) { return v.m_dSeQhRef == 0.0; }},
      {"Wohnflaeche demand, equal value", nichts, [](auto& v) { v.SetWohnflaeche(0.0); }, kKomplett,
       [](auto& v) { return v.m_dWohnflaeche == 0.0; }},
      {"Wohnflaeche consumption residential", [](auto& v) { v.enAusweisArt = 1; htPrj()->setGebTyp(3); },
       [](auto& v) { v.SetWohnflaeche(90.0); }, kKomplett,
       [](auto& v) { return v.m_dWohnflaeche == 90.0 && v.m_Verbrauch.NgfNichtwohnen == 500.0; }},
      {"Wohnflaeche consumption non-residential", [](auto& v) { v.enAusweisArt = 1; htPrj()->setGebTyp(5); },
       [](auto& v) { v.SetWohnflaeche(90.0); }, kKomplett,
       [](auto& v) { return v.m_Verbrauch.Flaeche == 90.0 && v.m_Verbrauch.NgfNichtwohnen == 500.0 && v.m_dWohnflaeche == 0.0; }},
      {"Wohnflaeche other kind", [](auto& v) { v.enAusweisArt = 2; }, [](auto& v) { v.SetWohnflaeche(90.0); },
       kKeine, [](auto& v) { return v.m_dWohnflaeche == 0.0; }},
      {"AnlagenVerfahren changed", nichts, [](auto& v) { v.SetAnlagenVerfahren(2); }, kAnlageW,
       [](auto& v) { return v.enAnlagenVerfahren == 2; }},
      {"AnlagenVerfahren same still invalidates", nichts, [](auto& v) { v.SetAnlagenVerfahren(3); }, kAnlageW,
       [](auto& v) { return v.enAnlagenVerfahren == 3; }},
      {"Wohneinheiten of a house are not the user's", typ(0),
       [](auto& v) { v.SetAnzahlWohneinheiten(CValString(L"7")); }, kKeine,
       [](auto& v) { return v.m_Druckdaten.Wohneinheiten == CString(L"4"); }},
      {"Wohneinheiten entered by the user", typ(2), [](auto& v) { v.SetAnzahlWohneinheiten(CValString(L"7")); },
       kKeine, [](auto& v) { return v.m_Druckdaten.Wohneinheiten == CString(L"7"); }},
      {"PV and storage without invalidation", nichts,
       [](auto& v) {
         // Five setters run in one row, since none of them may set a flag; a single one that did
         // would fail the row.
         v.SetPVVorhanden(true);
         v.SetPVLeistung(9.5);
         v.SetBatteriespeicher(true);
         v.SetBatterieKapazitaet(10.0);
         v.SetAnzahlGeschosse(3);
       },
       kKeine, [](auto& v) { return v.m_bPv && v.m_dPvLeistung == 9.5 && v.m_nGeschosse == 3; }},
      {"diagram choice without invalidation", nichts,
       [](auto& v) {
         // These values are stored without marking anything, so neither the variant nor a line
         // becomes due for calculation.
         v.SetDiagrammHeizleistung(12.0);
         v.SetDiagrammSpeicherAbweichungOben(0.1);
         v.SetModernisierungsart(2);
         v.SetRechtsstand(4);
       },
       kKeine,
       [](auto& v) {
         return v.m_dLeistungNaeherung == 12.0 && v.m_dAbweichSpeicherOben == 0.1 && v.m_nModernisierungAnzeige == 2 &&
                v.m_nRechtsstand == 4;
       }},
  };
  for (const SetterFall& f : faelle) {
    SCOPED_TRACE(f.name);
    // SetUp runs once for the whole table, so a type set by an earlier row has to be taken back
    // here.
    htPrj()->setGebTyp(0);
    CKalmVariante& v = *v_;
    // The common start for every row: demand certificate, quick entry and new building. A row that
    // needs another case changes it in its preparation.
    v.enAusweisArt = 0;
    v.enEingabeVerfahren = 1;
    v.enGebaeudeZustand = 0;
    // Takes back what earlier rows stored. Without it the row that sets AN to 600 would spoil the
    // next one, which expects 500 to be the stored value.
    v.InitDefaults();
    // Restores the print data, so that the row for a house can expect "4" to be still there.
    v.m_Druckdaten.Init();
    // 500 serves two purposes: it is the equal value that must still invalidate a consumption
    // certificate, and it is the mark by which the rows see that a field was not written.
    v.m_Verbrauch.AnWohnen = v.m_Verbrauch.NgfNichtwohnen = 500.0;
    f.vorher(v);
    // The order matters: prepare, clear, then set. Clearing earlier would leave marks from the
    // preparation, and clearing later would erase the effect under test.
    Zuruecksetzen();
    f.setze(v);
    const Wirkung w = Lesen();
    EXPECT_EQ(w.flags, f.wirkung.flags) << FlagText(w.flags);
    EXPECT_EQ(w.teileMarkiert, f.wirkung.teileMarkiert);
    // The expectation follows from the flags alone: any flag means that the variant and all lines
    // are due, no flag means that none is.
    PruefeHostUndStraenge(f.wirkung.flags != 0);
    EXPECT_TRUE(f.gespeichert(v));
  }
}

TEST_F(AenderungTest, RegelwerkNimmtDieCo2FaktorenDerAusgabe) {
  // An empty list would let the loop below pass without comparing anything.
  ASSERT_GT(v_->m_Brennstoffe.Liste.GetSize(), 0);
  v_->SetRegelwerk(0);
  EXPECT_EQ(v_->enRegelwerk, 0);
  for (INT_PTR i = 0; i < v_->m_Brennstoffe.Liste.GetSize(); ++i) {
    // Works on a copy, so the expected factor is computed without touching the variant's own list.
    CBrennstoff erwartet = v_->m_Brennstoffe.Liste[i];
    SetCO2Faktor(erwartet, 0);
    // Exact equality is enough, because the expected value comes from SetCO2Faktor for the same
    // carrier and edition.
    EXPECT_EQ(v_->m_Brennstoffe.Liste[i].CO2, erwartet.CO2) << "carrier " << i;
  }
}

// Turning the whole building.
class DrehungTest : public AenderungTest {
 protected:
  // One component for each orientation 0 (none), 1 N .. 8 NW, 9 horizontal, 10 sub-component.
  void SetUp() override {
    // The base class has to go first, since it creates the variant that receives the components.
    AenderungTest::SetUp();
    for (int r = 0; r <= 10; ++r) {
      auto* b = new CKalmBauteil;
      // The loop counter is also the position in teile_, so component r starts with orientation r.
      // The component of the base fixture is in the variant's list too but not in teile_, so it is
      // not compared.
      b->hrtype = r;
      teile_.push_back(b);
      v_->m_Bauteile.AddTail(b);
    }
  }
  std::vector<int> Richtungen() const {
    std::vector<int> r;
    for (const CKalmBauteil* b : teile_) r.push_back(b->hrtype);
    return r;
  }
  static std::vector<int> Gedreht(int d) {
    // Orientation 0 faces nowhere and keeps its value whatever the turn.
    std::vector<int> r{0};
    // Shifts to a base of 0, turns, wraps at 8 and shifts back. For i = 8 and d = 1 this is (7 + 1
    // + 8) % 8 + 1 = 1, from NW to N. For i = 1 and d = -3 it is (0 - 3 + 8) % 8 + 1 = 6. The
    // added 8 keeps the left side positive, as % in C++ gives a negative remainder for a negative
    // number.
    for (int i = 1; i <= 8; ++i) r.push_back((i - 1 + d + 8) % 8 + 1);
    // Horizontal components and sub-components do not turn with the building.
    r.push_back(9);
    r.push_back(10);
    return r;
  }
  std::vector<CKalmBauteil*> teile_;
};

TEST_F(DrehungTest, JedeDifferenzMitJaUndNein) {
  struct Fall {
    // d is neu - alt brought into the range -3 to 4, so the shorter way is taken: 2 to 7 is 5 - 8
    // = -3, and 8 to 1 is -7 + 8 = 1. Half a turn has two equal ways and counts as a right turn,
    // +4.
    int alt, neu, d;
    // Each step is 45 degrees, so d = -3 reads 135° to the left. For d = 0 the turn text is empty,
    // yet the question is still asked.
    const wchar_t* text;
  } const faelle[] = {
      {4, 1, -3, L"Linksdrehung 135°"}, {4, 2, -2, L"Linksdrehung 90°"}, {4, 3, -1, L"Linksdrehung 45°"},
      {4, 4, 0, L""},                   {4, 5, 1, L"Rechtsdrehung 45°"}, {4, 6, 2, L"Rechtsdrehung 90°"},
      {4, 7, 3, L"Rechtsdrehung 135°"}, {4, 8, 4, L"Rechtsdrehung 180°"},
      {8, 1, 1, L"Rechtsdrehung 45°"},  // across north
      {2, 7, -3, L"Linksdrehung 135°"}, {1, 5, 4, L"Rechtsdrehung 180°"},
  };
  const std::vector<int> anfang = Richtungen();
  for (const Fall& f : faelle) {
    for (int antwort : {IDYES, IDNO}) {
      SCOPED_TRACE(testing::Message() << f.alt << " -> " << f.neu << (antwort == IDYES ? " yes" : " no"));
      // A yes in an earlier pass has turned the components, so each pass puts them back first.
      for (std::size_t i = 0; i < teile_.size(); ++i) teile_[i]->hrtype = anfang[i];
      v_->m_nOrientierung = f.alt;
      kalm::mfc::ClearMessageBoxes();
      {
        kalm::mfc::MessageBoxScript skript({antwort});
        v_->RotateGebaeude(f.neu);
      }
      ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
      const MessageBoxRecord& box = kalm::mfc::MessageBoxes()[0];
      EXPECT_EQ(box.buttons, static_cast<UINT>(MB_YESNO));
      // The text names the variant, then the turn, then the question; without a turn the question
      // follows the line break directly, after its leading blank.
      EXPECT_EQ(box.text, CString(L"Variante: Variante \n\r") + f.text +
                              L" Soll die Himmelsrichtung aller Raumbauteile dieser Variante geändert werden?");
      EXPECT_EQ(Richtungen(), antwort == IDYES ? Gedreht(f.d) : anfang);
      // The stored step and the components move together or not at all.
      EXPECT_EQ(v_->m_nOrientierung, antwort == IDYES ? f.neu : f.alt);
    }
  }
}

TEST_F(DrehungTest, OhneGespeicherteRichtungWirdNurGemerkt) {
  const std::vector<int> anfang = Richtungen();
  // With 0 stored there is no direction to turn from, so no difference can be formed: the new step
  // is stored without a question and the components stay as they are.
  v_->m_nOrientierung = 0;
  v_->RotateGebaeude(3);
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
  EXPECT_EQ(v_->m_nOrientierung, 3);
  EXPECT_EQ(Richtungen(), anfang);
}

// Declining must not move the stored step away from the components: the next turn then
// turns them by the difference to where they really face.
TEST_F(DrehungTest, NeinLaesstDenGespeichertenSchrittStehen) {
  v_->m_nOrientierung = 2;
  {
    // The answers are used in order: no to the turn from 2 to 4, yes to the one from 2 to 3.
    kalm::mfc::MessageBoxScript skript({IDNO, IDYES});
    v_->RotateGebaeude(4);
    v_->RotateGebaeude(3);
  }
  EXPECT_EQ(v_->m_nOrientierung, 3);
  // 3 - 2 = 1 step to the right. Had the declined 4 been stored, the second turn would have been 3
  // - 4 = -1, to the left.
  EXPECT_EQ(Richtungen(), Gedreht(1));
}

TEST_F(DrehungTest, SchrittAusserhalbAendertNichts) {
  const std::vector<int> anfang = Richtungen();
  // Valid steps are 1 to 8. The values 0 and 9 lie just outside; a component may have them as its
  // orientation, but the building may not.
  for (int neu : {0, 9, -1, 20}) {
    SCOPED_TRACE(neu);
    v_->m_nOrientierung = 4;
    v_->RotateGebaeude(neu);
    EXPECT_EQ(v_->m_nOrientierung, 4);
    EXPECT_EQ(Richtungen(), anfang);
  }
  // Checked once after the loop, because the boxes of all four calls add up in the same record.
  EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
}

}  // namespace
