// The reference building: the twin of a residential demand variant, rebuilt and calculated
// on every run of the real variant.
#include "calc/referenzgebaeude.h"

#include <cmath>

#include "QHTBase.h"
#include "calc/rechenprotokoll.h"
#include "calc/strang_heizung.h"
#include "calc/strang_lueftung.h"
#include "calc/strang_trinkwasser.h"
#include "frame/anlage_ordner.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/bauteil.h"
#include "model/volumenkoerper.h"

namespace {

constexpr int kSeiteAllgemein = 0;
constexpr int kTraegerStrom = 512;
// The electric instantaneous water heater of the products by DIN defaults.
constexpr int kGruppeDin = 2;
constexpr int kDurchlauferhitzer = 47;

// Id starts at -1, so a catalogue lookup that leaves the probe untouched cannot match the wanted
// id and counts as not found. The probe is local, so asking changes nothing in the twin.
bool HatErzeuger(int gruppe, int id) {
  CKalmErzeuger probe;
  probe.Id = -1;
  probe.SetFromKatalog(gruppe, id);
  return probe.Id == id;
}

// The component setters take text, so numbers pass through here with ten significant digits: 1.0/3
// becomes 0.3333333333.
CString Zahl(double wert) {
  CString text;
  text.Format(L"%.10g", wert);
  return text;
}

// Reduces a folder to its first line of type Strang. Children of another type are skipped and
// stay. The result is null for a null folder or one without such a line.
template <class Ordner, class Strang>
Strang* BehalteErstenStrang(Ordner* ordner) {
  if (ordner == nullptr) return nullptr;
  Strang* erster = nullptr;
  CArray<CProElement*, CProElement*> weg;
  for (POSITION pos = ordner->GetFirstChild(); pos != nullptr;) {
    CProElement* kind = ordner->GetNextChild(pos);
    auto* s = dynamic_cast<Strang*>(kind);
    if (s == nullptr) continue;
    if (erster == nullptr) {
      erster = s;
    } else {
      // Further lines are only noted here and removed after the walk, because removing a child
      // while pos still points into the list could break the iteration.
      weg.Add(kind);
    }
  }
  for (CProElement* kind : weg) ordner->RemoveChild(kind, true);
  return erster;
}

void KopiereBauteile(CKalmVariante& twin, const CKalmVariante& real) {
  // The twin survives from run to run, so its old components go first; otherwise each rebuild
  // would append a second set.
  twin.DeleteBauteile();
  const sUebergangswiderstaende r = sUebergangswiderstaende::Von(real.GetProjekt());
  for (POSITION pos = real.m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* quelle = real.m_Bauteile.GetNext(pos);
    if (quelle == nullptr || !quelle->IstGueltig()) continue;
    auto* kopie = new CKalmBauteil;
    kopie->m_pVariante = &twin;
    CopyProElementByNode(kopie, quelle);
    // Fixes Ue from the copied values, before gs and U are replaced further down.
    if (kopie->HasGs()) kopie->SetUeText(Zahl(kopie->GetUeWert(r, true)));
    // A component on a host construction keeps that construction's values as its own.
    if (CBauteilElement::findBauteil(CString(kopie->GetvkWert())) != nullptr) {
      // Everything is read before the first setter runs: vkWert holds the name by which the host
      // construction is found, and SetvkWert overwrites it with the plain number U.
      const double U = kopie->GetUWert(r), Ff = kopie->GetFfWert(), Fc = kopie->GetFcWert(), gs = kopie->GetGsWert(),
                   alpha = kopie->GetAlpha(), b = kopie->GetfBreite(), h = kopie->GetfHoehe();
      kopie->SetBreite(b);
      kopie->SetHoehe(h);
      kopie->SetvkWert(CValString(Zahl(U)));
      kopie->SetFf(Zahl(Ff));
      kopie->SetFc(Zahl(Fc));
      kopie->SetGs(Zahl(gs));
      kopie->SetAlpha(alpha);
    }
    // Remembered before the reference values are written, because SetGs below could change the
    // answer and the α step still needs the original one.
    const bool hatGs = kopie->HasGs();
    // The lowest matching kind from 1 to 13 wins. If none matches, art stays 0, ReferenzWerte
    // returns only zeros and the component keeps its copied values apart from α.
    int art = 0;
    for (int a = 1; a <= 13 && art == 0; ++a) {
      if (kopie->IsTyp(a)) art = a;
    }
    // The copy is not in the twin's list yet, so it is its own main component: its own
    // inclination is what GetNeigung would find, without a walk of the list per copy.
    const sReferenzWerte w = ReferenzWerte(art, kopie->getGra(), kopie->m_fNeigung, hatGs);
    // A zero means "not prescribed" and leaves the copied value alone. Kind 2, for example, yields
    // only U = 1.8, so gs, Fc, Ff and Fs stay as in the real component.
    if (w.gs > 0.0) kopie->SetGs(Zahl(w.gs));
    if (w.U > 0.0) kopie->SetvkWert(CValString(Zahl(w.U)));
    if (w.Fc > 0.0) kopie->SetFc(Zahl(w.Fc));
    if (w.Ff > 0.0) kopie->SetFf(Zahl(w.Ff));
    if (w.Fs > 0.0) kopie->SetFs(w.Fs);
    // Only components without gs get the reference α. GetAlpha still returns the copied α here, so
    // a kind 4 component with 0.75 ends at 0.8 and one with 0.5 stays at 0.5.
    if (!hatGs) kopie->SetAlpha(ReferenzAlpha(art, kopie->GetAlpha()));
    twin.m_Bauteile.AddTail(kopie);
  }
}

// Works like KopiereBauteile, but takes the bodies over unchanged, since the twin shares the
// geometry. The old bodies are deleted first so that volumes do not add up over repeated runs.
void KopiereVolumenKoerper(CKalmVariante& twin, const CKalmVariante& real) {
  twin.DeleteVolumenKoerper();
  for (POSITION pos = real.m_VolumenKoerper.GetHeadPosition(); pos != nullptr;) {
    const CKalmVolumenKoerper* quelle = real.m_VolumenKoerper.GetNext(pos);
    if (quelle == nullptr) continue;
    auto* k = new CKalmVolumenKoerper(&twin);
    k->Assign(*quelle);
    twin.m_VolumenKoerper.AddTail(k);
  }
}

// Mostly electric hot water with its allowance: detailed lines, the diagram's lines with an
// electric instantaneous water heater. False when the catalogue lacks the heater.
bool ElektrischesWarmwasser(CKalmVariante& twin, const CKalmVariante& real) {
  // Replaces the value 3 that BuildReferenceBuilding has just set, so this must run after that
  // assignment.
  twin.enAnlagenVerfahren = 2;
  twin.m_nWarmwasserArt = real.m_nWarmwasserArt;
  CKalmEpDiagramm* d = twin.GetAktuellesDiagramm();
  if (d->pTwStrang == nullptr || d->pHzStrang == nullptr || d->pLuStrang == nullptr) return true;
  // Asked before any line is removed or overwritten. The false travels through
  // BuildReferenceBuilding to UpdateReferenceVariant, which then drops the twin.
  if (!HatErzeuger(kGruppeDin, kDurchlauferhitzer)) return false;
  // Each folder is cut down to one line, which is then overwritten with the diagram's line. The
  // twin thus has exactly one line of each sort to calculate.
  auto* tw = BehalteErstenStrang<CKalmTrinkwasserDaten, CKalmTrinkwasserStrang>(GetTrinkwasserDaten(&twin));
  auto* lu = BehalteErstenStrang<CKalmLueftungDaten, CKalmLueftungStrang>(GetLueftungDaten(&twin));
  auto* hz = BehalteErstenStrang<CKalmHeizungDaten, CKalmHeizungStrang>(GetHeizungDaten(&twin));
  if (tw == nullptr || lu == nullptr || hz == nullptr) return true;
  *tw = *d->pTwStrang;
  *lu = *d->pLuStrang;
  *hz = *d->pHzStrang;
  // The filters come after the assignments above, which would otherwise overwrite them with the
  // diagram's own.
  tw->FilterSpeicher.Wert = twin.m_dSpeicherNaeherung;
  tw->FilterSpeicher.Oben = twin.m_dAbweichSpeicherOben;
  tw->FilterSpeicher.Unten = twin.m_dAbweichSpeicherUnten;
  hz->FilterGrundErzeuger.Wert = twin.m_dLeistungNaeherung;
  hz->FilterGrundErzeuger.Oben = twin.m_dAbweichErzeugerOben;
  hz->FilterGrundErzeuger.Unten = twin.m_dAbweichErzeugerUnten;
  CStrangBeziehungen keine;
  keine.SetTyp(2);
  hz->SetTwBeziehungen(keine);
  keine.SetTyp(3);
  hz->SetLuBeziehungen(keine);
  // From here the diagram's hot-water line loses its circulation, storage, solar system and peak
  // generator, so that the instantaneous heater is left as its generator.
  tw->SetZirkulation(0);
  tw->Leitungsverlegung = 0;
  tw->Versorgungsart = kVersorgungWohnungszentral;
  tw->SetSpeicherAufstellung(0);
  tw->Speicher.Reset();
  tw->Solaranlage.Reset();
  tw->DeckungsModus = kDeckungAutomatisch;
  tw->SpitzenErzeuger.Reset();
  tw->SpitzenErzeugerGruppe = 0;
  tw->SetHeizungStrangNummer(-1, false);
  // Reset first, so that values of the diagram's generator do not linger beside those read from
  // the catalogue.
  tw->GrundErzeuger.Reset();
  tw->GrundErzeuger.SetFromKatalog(kGruppeDin, kDurchlauferhitzer);
  tw->SetGrundEnergietraeger(kTraegerStrom);
  tw->SetBerechnungNoetig();
  htPrj()->CleanJustCopyPtrs();
  return true;
}

}  // namespace

// Chooses by kind first, then by gs, inclination or adjacency. The braces fill U, gs, Ff, Fs, Fc
// in that order, so {1.3, 0.60, 0.6, 0.9, 1.0} means U 1.3, gs 0.60, Ff 0.6, Fs 0.9 and Fc 1.0.
sReferenzWerte ReferenzWerte(int art, int angrenzung, double neigung, bool hatGs) {
  constexpr double kEps = 1e-10;
  switch (art) {
    case 2: return {1.8, 0, 0, 0, 0};
    case 1:
    case 5:
    case 6:
      if (hatGs) return {1.3, 0.60, 0.6, 0.9, 1.0};
      // Without gs these kinds get no prescribed values, so the copy keeps its own.
      return {};
    case 12:
      if (!hatGs) return {};
      // The tolerance puts exactly 5° on the flat side: 5.0 gives U 2.7 and gs 0.64, while 5.1
      // gives 1.4 and 0.60.
      if (neigung < 5.0 + kEps) return {2.7, 0.64, 0.6, 0.9, 1.0};
      return {1.4, 0.60, 0.6, 0.9, 1.0};
    case 4: return {0.2, 0, 0, 0, 0};
    case 3:
    case 7:
    case 8:
    case 9:
    case 11:
      // For these kinds the adjacency code decides: 6 and 9 give 0.2, 0 gives 0.28, and every
      // other code falls through to 0.35.
      if (angrenzung == 6 || angrenzung == 9) return {0.2, 0, 0, 0, 0};
      if (angrenzung == 0) return {0.28, 0, 0, 0, 0};
      return {0.35, 0, 0, 0, 0};
    default: return {};
  }
}

// The limit itself is not dark: kind 4 with α = 0.6 gives 0.5, with 0.61 it gives 0.8. For other
// kinds the given α has no influence.
double ReferenzAlpha(int art, double alpha) { return art == 4 && alpha > 0.6 ? 0.8 : 0.5; }

void CreateReferenceVariant(CKalmVariante*& twin, CKalmVariante& real) {
  // An existing twin is kept and merely rebuilt by BuildReferenceBuilding, so the caller must null
  // the pointer after deleting one.
  if (twin != nullptr) return;
  twin = new CKalmVariante;
  // The twin hangs below the project without being one of its variants, so that its lines
  // find it and it reads the project's climate and prices.
  twin->SetOwner(real.GetOwner());
  twin->m_bIstReferenz = 1;
  htPrj()->DefinePin(twin);
  CreateVariantenDaten(twin);
}

// Copies geometry, location and use from the real variant, sets the rest to fixed reference
// values, then rebuilds bodies and components and selects the installation diagram. On false the
// twin is left half built, and the caller must not calculate it.
bool BuildReferenceBuilding(CKalmVariante& twin, const CKalmVariante& real) {
  twin.SetBezeichnung(real.Bezeichnung() + L" <REFERENZ>");
  twin.m_bIstReferenz = 1;
  twin.enRegelwerk = real.enRegelwerk;
  // Must follow enRegelwerk, whose new value selects the CO2 factors.
  twin.m_Brennstoffe.SetCO2Faktoren(twin.enRegelwerk);
  twin.m_Ausstellungsdatum = real.m_Ausstellungsdatum;
  twin.enEingabeVerfahren = real.enEingabeVerfahren;
  twin.m_nGebaeudeLage = real.m_nGebaeudeLage;
  twin.m_nBauweise = real.m_nBauweise;
  twin.m_bNachtabsenkung = real.m_bNachtabsenkung;
  twin.m_dAbschaltdauer = real.m_dAbschaltdauer;
  twin.m_dAbsenkTemperatur = real.m_dAbsenkTemperatur;
  twin.m_bIntegrierteHeizflaechen = real.m_bIntegrierteHeizflaechen;
  twin.m_dHtFh = real.m_dHtFh;
  twin.m_dSeAN = real.m_dSeAN;
  twin.m_dSeAVe = real.m_dSeAVe;
  twin.m_dSeHT = real.m_dSeHT;
  twin.m_dSeQhRef = real.m_dSeQhRef;
  twin.m_dSeQh = real.m_dSeQhRef;
  twin.m_dKvAN = real.m_dKvAN;
  twin.m_dKvAVe = real.m_dKvAVe;
  twin.m_dKvQh = real.m_dKvQh;
  twin.m_nKvRegion = real.m_nKvRegion;
  twin.m_nKvHaustyp = real.m_nKvHaustyp;
  twin.m_nKvBaualter = real.m_nKvBaualter;
  twin.m_nKvFlaecheAls = real.m_nKvFlaecheAls;
  twin.m_nVolumenModus = real.m_nVolumenModus;
  twin.m_dVeManuell = real.m_dVeManuell;
  // The entered A_N is part of the geometry the twin shares.
  twin.m_dANEingabe = real.m_dANEingabe;
  twin.m_bANausVe = real.m_bANausVe;
  twin.m_dGeschosshoehe = real.m_dGeschosshoehe;
  twin.enGebaeudeZustand = 0;
  twin.m_nBilanzVerfahren = 1;
  twin.enAusweisArt = 0;
  twin.m_nDichtheit = 1;  // ventilation system
  twin.m_nWbNeubau = 1;
  KopiereVolumenKoerper(twin, real);
  KopiereBauteile(twin, real);
  // Together with m_nWarmwasserArt below, this undoes what ElektrischesWarmwasser may have set in
  // an earlier run on the same twin.
  twin.enAnlagenVerfahren = 3;
  twin.m_bMehrereStraenge = 0;
  twin.m_nWarmwasserArt = 0;
  twin.m_BaujahrAnlage = real.m_BaujahrAnlage;
  twin.m_nBestandsanlage = 0;
  twin.m_bHydraulischAbgeglichen = 1;
  twin.m_nKuehlArt = 0;
  if (twin.m_EpDiagramme.GetSize() == 0) twin.LoadEpDiagramme();
  const int nummer = real.GetGebaeudeKategorie() == 0 ? kReferenzDiagrammEfh : kReferenzDiagrammMfh;
  // Checks the selected diagram's number as well as the return value, so that another diagram
  // cannot pass as the reference one.
  if (twin.SelectEpDiagrammByNummer(nummer) == 0 || twin.GetAktuellesDiagramm()->Nummer != nummer) return false;
  if (real.m_nWarmwasserArt == 1 && real.IsTWEElektrischZuschlag() && !ElektrischesWarmwasser(twin, real)) {
    return false;
  }
  twin.SetModifiedKomplett();
  return true;
}

bool UpdateReferenceVariant(CKalmVariante& real) {
  // A twin gets no twin of its own. Without this, a call made while a twin is being calculated
  // would create twin after twin.
  if (real.m_bIstReferenz != 0) return false;
  if (!(real.IsWohngebaeude() && real.enAusweisArt == 0)) {
    // A variant may have had a twin before its kind or certificate changed. Deleting null is
    // harmless, and the reset pointer lets a later run create a new one.
    delete real.m_pReferenz;
    real.m_pReferenz = nullptr;
    return false;
  }
  CreateReferenceVariant(real.m_pReferenz, real);
  if (real.m_pReferenz == nullptr) return false;
  if (!BuildReferenceBuilding(*real.m_pReferenz, real)) {
    // A twin with whatever diagram or generator it had would give a wrong q_p,max.
    delete real.m_pReferenz;
    real.m_pReferenz = nullptr;
    kalm::calc::MeldeBerechnung(real, kalm::calc::enMeldeArt::Fehler, kSeiteAllgemein,
                                " (%s) Das Referenzgebäude kann nicht gebildet werden: Im Katalog fehlt das "
                                "Anlagenschema 100/101 oder der Elektro-Durchlauferhitzer.");
    return false;
  }
  // Runs only after a complete rebuild, so the maxima always belong to the current input of the
  // real variant.
  real.m_pReferenz->Calculate(true);
  return true;
}
