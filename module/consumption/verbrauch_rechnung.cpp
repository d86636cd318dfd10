// The consumption calculation: the test of one record (CheckAndCalc), the calculation of a
// variant (CalcVerbrauch) and the date tests of the periods.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "QHTBase.h"
#include "consumption/verbrauch.h"
#include "consumption/verbrauch_formeln.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"

namespace {

// The output pane's category values of the consumption messages.
constexpr int kSeiteVerbrauch = 1;
// Fuel index of electricity in the fuel table.
constexpr int kBrennstoffStrom = 12;
// Below this the reference area counts as missing [m²].
constexpr double kFlaecheMin = 1e-6;

// Tests the consumption records of a variant and turns them into yearly values per m² for heating,
// hot water and electricity. CalcVerbrauch resets the result block, has CheckAndCalc fill the
// values of the records, sets aside reversed periods, flags overlaps, averages per meter kind with
// Mittelwerte, adds the flat allowances and copies the totals into the block. CheckAndCalc must
// come before Mittelwerte, which reads the values it stores. The block's Gueltig flag starts at 1
// and is then just lowered, so an early error survives to the end.
void Melde(CKalmVariante* v, const char* text) {
  CAusgabePage::PrintError(v, kSeiteVerbrauch, kKalmModulId, KalmText(text));
}

bool IstEdition2014OderGEG(const CKalmVariante& v) { return v.enRegelwerk == 1 || v.enRegelwerk == 2; }

CString StationsPlz(const CKalmVariante& v) {
  const CKalmProjektItem* projekt = v.GetProjekt();
  return projekt != nullptr ? projekt->m_strWetterstation : CString();
}

// The plain factor the record's primary values were multiplied by.
double VerwendeterFaktor(const CVerbrauchsdaten& d) {
  // This has to match the end of CheckAndCalc, where a record without a fuel index keeps its final
  // energy as primary energy, that is, factor 1.
  return d.Brennstoff.Index != -1 ? d.GetPrimaerenergiefaktor() : 1.0;
}

}  // namespace

// Faults come in two grades: stoppe ends the test with false, while melde sets Fehler and lets it
// run on, so several period faults are named in one pass. A record with faults of the second grade
// still answers true and has its values filled; callers who need those faults must read Fehler.
bool CVerbrauchsdaten::CheckAndCalc() {
  Fehler = false;
  if (Owner == nullptr) return false;
  auto stoppe = [this](const char* text) {
    Melde(Owner, text);
    Fehler = true;
    return false;
  };
  auto melde = [this](const char* text) {
    Melde(Owner, text);
    Fehler = true;
  };
  // Kind 2 is hot water alone and kind 0 keeps its entered share; the other kinds get 0, so that
  // their whole energy lands in the H part below.
  if (Art == 2) {
    AnteilWarmwasser = 1.0;
  } else if (Art != 0) {
    AnteilWarmwasser = 0.0;
  }
  if (IsStrom()) {
    Brennstoff.Name = KalmText("elektrische Energie");
    Brennstoff.Einheit.Empty();
    Brennstoff.Heizwert = 0.0;
    Brennstoff.Index = kBrennstoffStrom;
    // With a quantity of 0 the entered energy stays in force; otherwise it would be overwritten
    // below by quantity times a heating value of 0.
    Menge = 0.0;
  }
  // A number that is not finite would pass into every mean; it is refused by name.
  struct Feld {
    double wert;
    const char* text;
  } const felder[] = {
      {Energie, "Verbrauchsdaten: Die Energiemenge ist keine gültige Zahl."},
      {Menge, "Verbrauchsdaten: Die Brennstoffmenge ist keine gültige Zahl."},
      {Brennstoff.Heizwert, "Verbrauchsdaten: Der Heizwert ist keine gültige Zahl."},
      {Belegung, "Verbrauchsdaten: Der Leerstandsfaktor ist keine gültige Zahl."},
      {Klimafaktor, "Verbrauchsdaten: Der Klimafaktor ist keine gültige Zahl."},
      {Fp, "Verbrauchsdaten: Der Primärenergiefaktor ist keine gültige Zahl."},
  };
  for (const Feld& f : felder) {
    if (!std::isfinite(f.wert)) return stoppe(f.text);
  }
  // Written as a negation so that a share that is not a number is refused too; it is not among the
  // fields tested above.
  if (!(AnteilWarmwasser >= 0.0 && AnteilWarmwasser <= 1.0)) {
    return stoppe("Verbrauchsdaten: Der Warmwasseranteil muss zwischen 0 und 100 % liegen.");
  }
  // Cleared before the remaining tests, so that a record refused further down does not show the
  // values of an earlier run.
  Wert = Primaerenergie = 0.0;
  LeerstandWarmwasser = LeerstandHeizung = LeerstandStrom = 0.0;
  for (double& p : LeerstandPrimaer) p = 0.0;
  // A quantity takes precedence and overwrites the entered energy: 1500 units at 10 kWh give 15000
  // kWh.
  if (Menge > 0.0) Energie = Menge * Brennstoff.Heizwert;
  Bezugsflaeche = Owner->GetAN(true);
  // The area is a divisor below. A missing one sets the flag without a message from here.
  if (!(Bezugsflaeche >= kFlaecheMin)) {
    Fehler = true;
    return false;
  }
  if (!IsStrom()) {
    // The heating value matters just when a quantity was entered; energy given directly in kWh
    // does not need it.
    if (Menge > 0.0 && !(Brennstoff.Heizwert > 0.0)) {
      return stoppe("Verbrauchsdaten: Der Heizwert des gewählten Brennstoffs ist ungültig!");
    }
    if (Brennstoff.Name.IsEmpty() || Brennstoff.Einheit.IsEmpty()) {
      return stoppe("Verbrauchsdaten: Es wurde kein Brennstoff angegeben.");
    }
  }
  if (!(Energie > 0.0)) return stoppe("Verbrauchsdaten: Es muss eine Brennstoffmenge/ Energiemenge angegeben werden.");

  if (!(Ende > Beginn)) melde("Verbrauchsdaten: Das Enddatum muss größer als das Anfangsdatum sein.");
  if (!CKalmVerbrauch::IsMonatsanfang(Beginn)) melde("Verbrauchsdaten: Das Anfangsdatum entspricht nicht dem Monatsanfang.");
  if (!CKalmVerbrauch::IsMonatsende(Ende)) melde("Verbrauchsdaten: Das Enddatum entspricht nicht dem Monatsende.");
  if (!CKalmVerbrauch::IsJahreszeitraum(Beginn, Ende)) {
    melde("Verbrauchsdaten: Es müssen 12 vollständige Monate angegeben werden");
  }
  if (IstEdition2014OderGEG(*Owner) && Brennstoff.Index == -1) {
    melde("Verbrauchsdaten: Es muss noch ein Primärenergiefaktor ausgewählt werden.");
  }

  if (Art > 1) {
    // A positive factor is kept, whether typed in or found in an earlier run. New climate data
    // therefore take effect after ResetKlimafaktoren has put the factors back to -1.
    Klimafaktor = -1.0;
  } else if (!(Klimafaktor > 0.0) && !StationsPlz(*Owner).IsEmpty()) {
    const CKalmVerbrauch* verbrauch = GetKalmVerbrauch();
    if (!verbrauch->IsKlimaZeitraum(Beginn, Ende)) {
      melde("Verbrauchsdaten: Der Verbrauchszeitraum liegt nicht innerhalb des Zeitraums der Klimadaten.");
    }
    Klimafaktor = verbrauch->FindKlimafaktor(Beginn, Ende);
    // Skipped when the record already has a fault, because wrong dates also make the lookup fail
    // and would bring a second, misleading message.
    if (!(Klimafaktor > 0.0) && !Fehler) {
      melde("Verbrauchsdaten: Es ist ein Fehler bei den Klimadaten aufgetreten. Bitte Klimadaten-Datei prüfen!");
    }
  }

  const double s = AnteilWarmwasser;
  const double E = Energie;
  const double A = Bezugsflaeche;
  // Example: factor 1.1, hot-water share 0.2, 20000 kWh and 200 m² give H = 1.1 × 0.8 × 20000 =
  // 17600 and W = 4000, so Wert = 21600 / 200 = 108.
  const double H = HeizungsanteilBereinigt(GetKlimafaktor(), s, E);
  const double W = WarmwasseranteilEnergie(s, E);
  Wert = (W + H) / A;
  // Belegung is the occupancy. Rounding comes before the limit test, so an occupancy of 0.953 (4.7
  // % vacant) counts as 5 % and does get the allowance.
  double v = Leerstandsanteil(Belegung);
  if (v >= kLeerstandMin) {
    if (v > kLeerstandMax) {
      v = kLeerstandMax;
      melde("Verbrauchsdaten: Der Leerstandsfaktor darf höchstens 30% betragen! Der Wert wird angepasst.");
    }
    if (IsStrom()) {
      // The hot-water share is 0 here, so H holds the whole energy of the record.
      LeerstandStrom = LeerstandZuschlagStrom(v, H, A);
    } else {
      // Continuing the example with 10 % vacancy in a residential building: hot water gains 0.5 ×
      // 0.1 × 4000 / 200 = 1.0 and heating 0.1 × 17600 / 200 = 8.8, so Wert becomes 117.8.
      const double c = Owner->IsWohngebaeude() ? 1.0 : 0.5;
      LeerstandWarmwasser = LeerstandZuschlagWarmwasser(v, W, A);
      LeerstandHeizung = LeerstandZuschlagHeizung(c, v, H, A);
    }
  }
  Wert += LeerstandWarmwasser + LeerstandHeizung + LeerstandStrom;
  // Taken after the allowances were added, so that the primary value covers them as well; the
  // separate allowances are scaled by the same factor.
  Primaerenergie = Wert;
  LeerstandPrimaer[0] = LeerstandWarmwasser;
  LeerstandPrimaer[1] = LeerstandHeizung;
  LeerstandPrimaer[2] = LeerstandStrom;
  if (Brennstoff.Index != -1) {
    const double p = GetPrimaerenergiefaktor();
    Primaerenergie *= p;
    for (double& lp : LeerstandPrimaer) lp *= p;
  }
  return true;
}

bool CKalmVerbrauch::IsMonatsanfang(const COleDateTime& datum) { return datum.GetDay() == 1; }

bool CKalmVerbrauch::IsMonatsende(const COleDateTime& datum) {
  if (datum.GetStatus() != COleDateTime::valid) return false;
  // Asks for the next day within the same month: 31 April does not exist, so 30 April is a month's
  // end.
  const COleDateTime folgetag(datum.GetYear(), datum.GetMonth(), datum.GetDay() + 1, 0, 0, 0);
  return folgetag.GetStatus() != COleDateTime::valid;
}

bool CKalmVerbrauch::IsJahreszeitraum(const COleDateTime& beginn, const COleDateTime& ende) {
  if (beginn > ende) return false;
  if (beginn.GetStatus() != COleDateTime::valid || ende.GetStatus() != COleDateTime::valid) return false;
  const double tage = (ende - beginn).GetTotalDays();
  // The year 2023 from 1.1. to 31.12. spans 364 days, a leap year 365. The extra 1/172800 day is
  // half a second, against rounding in the date fraction.
  return tage >= 336.0 - 1.0 / 172800.0 && tage <= 366.0 + 1.0 / 172800.0;
}

namespace {

// Means of one meter kind over its n records.
struct ArtMittel {
  int n = 0;
  // Sums while the records are read, means once Mittelwerte has divided them: value, primary
  // value, vacancy share and hot-water share.
  double V = 0, P = 0, v = 0, S = 0;
  double leerHeizung = 0, leerWarmwasser = 0, leerStrom = 0;
  double heizung = 0, heizungPrimaer = 0, warmwasser = 0, warmwasserPrimaer = 0;  // kind 0 split per record
  double co2 = 0;
};

// Records count equally, whatever their length: values of 100, 110 and 120 give 110. The records
// must have passed CheckAndCalc.
ArtMittel Mittelwerte(const std::vector<CVerbrauchsdaten*>& datensaetze, int art, int regelwerk) {
  ArtMittel m;
  for (const CVerbrauchsdaten* d : datensaetze) {
    if (d->Art != art) continue;
    ++m.n;
    const double v = Leerstandsanteil(d->Belegung);
    m.V += d->Wert;
    m.P += d->Primaerenergie;
    m.v += v;
    m.S += d->AnteilWarmwasser;
    m.leerHeizung += d->LeerstandHeizung;
    m.leerWarmwasser += d->LeerstandWarmwasser;
    m.leerStrom += d->LeerstandStrom;
    const double p = VerwendeterFaktor(*d);
    const double heizung = d->GetKennwertHeizung() + d->LeerstandHeizung;
    const double warmwasser = d->GetKennwertWarmwasser() + d->LeerstandWarmwasser;
    m.heizung += heizung;
    m.heizungPrimaer += heizung * p;
    m.warmwasser += warmwasser;
    m.warmwasserPrimaer += warmwasser * p;
    m.co2 += CO2Verbrauch(GetCO2Faktor(d->Brennstoff.Index, regelwerk == 2 ? 2 : 1), d->Wert, v);
  }
  // A kind without records would divide by zero; the caller recognises it by n = 0 and skips it.
  if (m.n == 0) return m;
  for (double* x : {&m.V, &m.P, &m.v, &m.S, &m.leerHeizung, &m.leerWarmwasser, &m.leerStrom, &m.heizung,
                    &m.heizungPrimaer, &m.warmwasser, &m.warmwasserPrimaer, &m.co2}) {
    *x /= m.n;
  }
  return m;
}

// A record as the messages name it: its number in the variant's list and its period.
CString Datensatzname(const CVerbrauchsdaten& d, int nummer) {
  CString text;
  text.Format(KalmText("Verbrauchsdaten %d (%s - %s)").GetString(), nummer, d.Beginn.Format(L"%d.%m.%Y"),
              d.Ende.Format(L"%d.%m.%Y"));
  return text;
}

// The day count of an OLE date on one straight line: before 30.12.1899 the fraction counts
// forwards from the day, not back from 0.
double LinearerTag(const COleDateTime& t) {
  // Example: -1.25 is 6 o'clock on 29.12.1899; its day -1 plus the fraction 0.25 gives -0.75,
  // which lies after -1.0 as it should.
  const double tag = std::trunc(t.m_dt);
  return tag + std::fabs(t.m_dt - tag);
}

// A record of the calculation with its number in the variant's list (from 1).
struct Datensatz {
  CVerbrauchsdaten* d;
  // Kept beside the pointer because filtering and sorting lose the position that the messages
  // name.
  int nummer;
};

}  // namespace

// A false answer does not mean an empty block. A missing usage mix or a refused record ends the
// run before results are written, whereas overlaps, too few periods or a missing kind leave the
// computed values in place with Gueltig at 0.
bool CKalmVerbrauch::CalcVerbrauch(CKalmVariante* variante) {
  if (variante == nullptr) return false;
  CKalmVariante& v = *variante;
  sVerbrauchskennwerte& k = v.m_Verbrauch;
  k.Reset();
  k.Gueltig = 1;
  auto fehler = [&v, &k](const char* text) {
    Melde(&v, text);
    v.IncFehler();
    k.Gueltig = 0;
  };
  const bool wohnen = v.IsWohngebaeude();
  const auto& liste = wohnen ? v.m_VerbrauchWohnen : v.m_VerbrauchNichtwohnen;
  // A copy of the pointers, so that sorting leaves the variant's own list and its numbering alone.
  std::vector<CVerbrauchsdaten*> datensaetze(liste.begin(), liste.end());
  std::stable_sort(datensaetze.begin(), datensaetze.end(), [](CVerbrauchsdaten* a, CVerbrauchsdaten* b) {
    return CompareVerbrauchsdatenArt(&a, &b) < 0;
  });

  if (!wohnen) {
    FillGebaeudeKategorien();
    // An empty mix leaves nothing to compare with: the records are not tested.
    if (k.Nutzung.Anteile.GetSize() == 0 || k.Nutzung.Kategorien.GetSize() == 0) {
      fehler("Die Nutzungsart wurde noch nicht angegeben.");
      return false;
    }
    k.Nutzung.SortAbsteigend();
  }

  // The totals are summed from 0. The two primary-energy factors start at -1, so that a negative
  // value later shows that no record supplied one.
  m_dHeizung = m_dWarmwasser = m_dStrom = 0.0;
  m_dPrimaerHeizung = m_dPrimaerWarmwasser = m_dPrimaerStrom = 0.0;
  m_dZuschlagKuehlung = m_dZuschlagWarmwasser = m_dPrimaerKuehlung = m_dPrimaerZuschlagWarmwasser = 0.0;
  m_dFpHeizung = m_dFpWarmwasser = -1.0;

  const double A = v.GetAN(false);
  if (!(A > 0.0)) {
    // The run goes on for now, so that the messages of the records appear as well; the test after
    // the loop then ends it.
    fehler(wohnen ? "Die Nutzfläche wurde noch nicht angegeben." : "Die Nettogrundfläche wurde noch nicht angegeben.");
  }

  for (CVerbrauchsdaten* d : datensaetze) {
    if ((d->Art == 0 && d->AnteilWarmwasser > 0.0) || d->Art == 2) k.MitWarmwasser = 1;
    if (Leerstandsanteil(d->Belegung) > kLeerstandMin) k.MitLeerstand = 1;
    if (d->Art == 4) k.KuehlungGemessen = 1;
    if (!d->CheckAndCalc()) k.Gueltig = 0;
  }
  if (k.DezentralWarmwasser != 0) k.MitWarmwasser = 1;
  if (k.Gueltig == 0) {
    v.IncFehler();
    return false;
  }

  // A period that ends before it starts holds no consumption: it is named and left out of
  // every mean.
  std::vector<Datensatz> gueltige;
  for (INT_PTR i = 0; i < liste.GetSize(); ++i) {
    CVerbrauchsdaten* d = liste[i];
    // Needed although CheckAndCalc tests the dates, because it reports a reversed period and still
    // answers true.
    if (d->Ende > d->Beginn) {
      gueltige.push_back({d, static_cast<int>(i + 1)});
      continue;
    }
    d->Fehler = true;
    CString text;
    text.Format(KalmText("%s: Der Zeitraum endet nicht nach seinem Beginn; der Datensatz wird nicht "
                         "berücksichtigt.")
                    .GetString(),
                Datensatzname(*d, static_cast<int>(i + 1)));
    CAusgabePage::PrintError(&v, kSeiteVerbrauch, kKalmModulId, text);
    v.IncFehler();
    k.Gueltig = 0;
  }

  // Overlaps, by kind and start sorted once: a record overlaps when it starts on or before
  // the latest end of the records of its kind before it, and that record overlaps it too.
  // Each record is named once, with the text of the first overlap found for it.
  std::stable_sort(gueltige.begin(), gueltige.end(), [](const Datensatz& a, const Datensatz& b) {
    if (a.d->Art != b.d->Art) return a.d->Art < b.d->Art;
    return LinearerTag(a.d->Beginn) < LinearerTag(b.d->Beginn);
  });
  std::vector<bool> gemeldet(gueltige.size(), false);
  auto ueberlappt = [&](std::size_t i, std::size_t mit) {
    // The first partner found decides the wording, as the text depends on whether both records use
    // the same fuel.
    if (gemeldet[i]) return;
    gemeldet[i] = true;
    CVerbrauchsdaten& a = *gueltige[i].d;
    a.Fehler = true;
    const char* text = a.Brennstoff.Name == gueltige[mit].d->Brennstoff.Name
                           ? "Innerhalb einer Zählerschnittstelle überlappen sich die Verbrauchszeiträume!"
                           : "Innerhalb einer Zählerschnittstelle überlappen sich die Verbrauchszeiträume!\n"
                             "Wenn unterschiedliche Brennstoffe innerhalb einer Periode verwendet werden,\n"
                             "so müssen diese innerhalb eines Zeitraums zusammengefasst werden.";
    CAusgabePage::PrintError(&v, kSeiteVerbrauch, kKalmModulId,
                             KalmText(text) + L"\n" + Datensatzname(a, gueltige[i].nummer));
    v.IncFehler();
    k.Gueltig = 0;
  };
  // Example within one kind: 1.1.2020 to 31.12.2020, 1.12.2020 to 30.11.2021, 1.12.2021 to
  // 30.11.2022. The second starts before the first ends, so both are named; the latest end moves
  // to 30.11.2021 and the third passes.
  for (std::size_t i = 0, spaetestes = 0; i < gueltige.size(); ++i) {
    const bool neueArt = i == 0 || gueltige[i].d->Art != gueltige[i - 1].d->Art;
    // Equality counts as an overlap because the end date is itself part of the period.
    if (!neueArt && gueltige[i].d->Beginn <= gueltige[spaetestes].d->Ende) {
      ueberlappt(spaetestes, i);
      ueberlappt(i, spaetestes);
    }
    // A new kind restarts the comparison, so records of different meter kinds are not held against
    // each other.
    if (neueArt || gueltige[spaetestes].d->Ende < gueltige[i].d->Ende) spaetestes = i;
  }
  datensaetze.clear();
  // Overlapping records stay in the means; reversed ones are gone from here on.
  for (const Datensatz& g : gueltige) datensaetze.push_back(g.d);

  bool zuWenigePerioden = false;
  double co2 = 0.0;
  for (int art = 0; art <= 6; ++art) {
    const ArtMittel m = Mittelwerte(datensaetze, art, v.enRegelwerk);
    if (m.n == 0) continue;
    co2 += m.co2;
    // Turns the mean per m² back into kWh per year: 8.8 kWh/(m²a) on 200 m² is 1760 kWh/a.
    k.LeerstandSummeHeizung += m.leerHeizung * A;
    k.LeerstandSummeWarmwasser += m.leerWarmwasser * A;
    k.LeerstandSummeStrom += m.leerStrom * A;
    if (art == 0) {
      // Split per record, so that hot water stays without weather correction.
      m_dHeizung += m.heizung;
      m_dPrimaerHeizung += m.heizungPrimaer;
      m_dWarmwasser += m.warmwasser;
      m_dPrimaerWarmwasser += m.warmwasserPrimaer;
      k.LeerstandMaxHeizung = std::max(k.LeerstandMaxHeizung, m.v);
      k.LeerstandMaxWarmwasser = std::max(k.LeerstandMaxWarmwasser, m.v);
    } else if (art == 1) {
      m_dHeizung += m.V;
      m_dPrimaerHeizung += m.P;
      k.LeerstandMaxHeizung = std::max(k.LeerstandMaxHeizung, m.v);
    } else if (art == 2) {
      m_dWarmwasser += m.V;
      m_dPrimaerWarmwasser += m.P;
      k.LeerstandMaxWarmwasser = std::max(k.LeerstandMaxWarmwasser, m.v);
    } else {
      // Kinds 3 to 6 share one electricity total, to which the mean of each present kind is added.
      m_dStrom += m.V;
      m_dPrimaerStrom += m.P;
      k.LeerstandMaxStrom = std::max(k.LeerstandMaxStrom, m.v);
    }
    if (m.n < 3) {
      k.Gueltig = 0;
      // Remembered here and reported once after the loop, however many kinds fall short.
      zuWenigePerioden = true;
    }
  }
  for (const CVerbrauchsdaten* d : datensaetze) {
    // The highest factor among the records wins; a combined record of kind 0 counts for both
    // heating and hot water.
    if (d->Art == 0 || d->Art == 1) m_dFpHeizung = std::max(m_dFpHeizung, d->GetPrimaerenergiefaktor());
    if (d->Art == 0 || d->Art == 2) m_dFpWarmwasser = std::max(m_dFpWarmwasser, d->GetPrimaerenergiefaktor());
  }

  const bool zuschlaege = wohnen && IstEdition2014OderGEG(v);
  if (zuschlaege && v.m_Druckdaten.Kuehlung != 0 && A > 0.0) {
    // This writes to the variant itself: a missing or too large cooled area becomes the whole
    // area. With 50 of 200 m² cooled the allowance is 50 / 200 × 6 = 1.5 kWh/(m²a).
    if (!(v.m_dKuehlflaeche > 0.0) || v.m_dKuehlflaeche > A) v.m_dKuehlflaeche = A;
    m_dZuschlagKuehlung = KuehlZuschlag(v.m_dKuehlflaeche, A);
    m_dPrimaerKuehlung =
        m_dZuschlagKuehlung * GetPrimaerenergiefaktor(kBrennstoffStrom, v.m_Ausstellungsdatum, v.enRegelwerk, 0);
  }
  if (zuschlaege && k.DezentralWarmwasser != 0) {
    if (m_dFpHeizung < 0.0) {
      // Without a heating record the allowance is weighted with 1.0. That counts as an error
      // unless there are no records at all.
      m_dFpHeizung = 1.0;
      if (!datensaetze.empty()) {
        fehler("Es konnte kein Primärenergiefaktor für den wesentlichen Heizungs-Wärmeerzeuger ermittelt werden.");
      }
    }
    // Must follow the fallback above, so that hot water takes over a usable heating factor.
    if (m_dFpWarmwasser < 0.0) m_dFpWarmwasser = m_dFpHeizung;
    m_dZuschlagWarmwasser = kDezentralWarmwasserZuschlag;
    // With a heating factor of 1.1 the primary allowance is 22 kWh/(m²a). Unlike the cooling
    // allowance, this one is also added to its total, the hot-water value.
    m_dPrimaerZuschlagWarmwasser = m_dFpHeizung * kDezentralWarmwasserZuschlag;
    m_dWarmwasser += m_dZuschlagWarmwasser;
    m_dPrimaerWarmwasser += m_dPrimaerZuschlagWarmwasser;
  }

  // A total of 0 means that nothing was recorded and is stored as -1, the marker the text output
  // reads as not determined.
  auto gegeben = [](double wert) { return wert > 0.0 ? wert : -1.0; };
  k.Heizung = gegeben(m_dHeizung);
  k.Warmwasser = gegeben(m_dWarmwasser);
  k.Strom = gegeben(m_dStrom);
  k.PrimaerHeizung = k.Heizung > 0.0 ? m_dPrimaerHeizung : -1.0;
  k.PrimaerWarmwasser = k.Warmwasser > 0.0 ? m_dPrimaerWarmwasser : -1.0;
  k.PrimaerStrom = k.Strom > 0.0 ? m_dPrimaerStrom : -1.0;
  k.ZuschlagKuehlung = m_dZuschlagKuehlung;
  k.PrimaerKuehlung = m_dPrimaerKuehlung;
  k.ZuschlagWarmwasser = m_dZuschlagWarmwasser;
  k.PrimaerZuschlagWarmwasser = m_dPrimaerZuschlagWarmwasser;
  k.FpHeizung = m_dFpHeizung;
  k.FpWarmwasser = m_dFpWarmwasser;
  k.CO2 = co2;

  // With no records left, the tests for three periods and for completeness are skipped; the answer
  // then depends on the errors found so far.
  if (datensaetze.empty()) return k.Gueltig != 0;
  if (zuWenigePerioden) {
    fehler("Für jeden Energietyp (Zählerschnittstelle) müssen mindestens 3 zusammenhängende Verbrauchsjahre "
           "angegeben werden.");
    return false;
  }
  if (!k.IsVollstaendig()) {
    fehler(wohnen ? "Für Wohngebäude sind für Heizung und Warmwasser jeweils der Energieverbrauch anzugeben."
                  : "Für Nichtwohngebäude sind für Heizung, Warmwasser und Elektro jeweils der Energieverbrauch "
                    "anzugeben.");
  }
  return k.Gueltig != 0;
}
