// CKalmVariante: the certificate's texts on renewable energy (kinds with their shares, kinds,
// uses) and its list of renewable entries.
#include <cmath>

#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "model/regenerativ.h"

namespace {

using A = enRegenerativArt;

// Turns the renewable record m_Regenerativ into the certificate's wording and into a list of
// entries. BuildErzeugerWaerme must have filled the record before, since nothing is calculated
// here beyond sums of kinds printed together. The three public list texts share one pattern: a
// consumption certificate takes the entered text from m_Druckdaten, any other appends entries that
// each end in a comma and a space, and Abschliessen then trims the end or puts in the wording for
// none. GetRegenerativEintraege returns numbers instead and does not look at the certificate kind.
constexpr double kGleich = 1e-10;
constexpr int kVerbrauchsausweis = 1;

// Returns a string literal, so the pointer stays valid and needs no release.
const wchar_t* Wortlaut(const CKalmVariante& v) { return v.IsEditionGEG() ? L"nach GEG" : L"nach EEWärmeG"; }

// Appends the separator after every entry, so callers need not know which is the last. Each list
// built this way has to go through Abschliessen.
void Anhaengen(CString& text, const CString& eintrag) {
  text += eintrag;
  text += L", ";
}

// "<kind> (<share>% Wärme/ <fulfilment>% <wording>)" when the kind has a share.
void ZweiAnteile(CString& text, const sRegenerativNutzung& r, A art, const wchar_t* name, const wchar_t* wortlaut) {
  // A kind without heat leaves no trace in the text. With a share of 25 and a fulfilment of 50
  // under GEG, Geothermie gives "Geothermie (25.0% Wärme/ 50.0% nach GEG), ".
  if (!(Anteil(r, art) > 0.0)) return;
  CString eintrag;
  eintrag.Format(L"%s (%.1f%% %s/ %.1f%% %s)", name, Anteil(r, art), L"Wärme", Erfuellung(r, art), wortlaut);
  Anhaengen(text, eintrag);
}

// The calculated list loses its trailing ", "; an entered text stays as it is.
void Abschliessen(CString& text, bool liste, const wchar_t* leer) {
  // Cutting an entered text would lose whatever follows its last comma, hence the flag.
  if (liste) SchneideVorLetztemKomma(text);
  if (text.IsEmpty()) text = leer;
}

// BuildErzeugerWaerme fills either the single older gas kind or the two GEG kinds, depending on
// the edition. Whichever is present is returned, so 20 % from CHP and 15 % from condensing boilers
// give 35 %.
double GasAnteil(const sRegenerativNutzung& r) {
  return Anteil(r, A::BiomasseGasfoermig) > 0.0 ? Anteil(r, A::BiomasseGasfoermig)
                                                 : Anteil(r, A::BiomasseGasKwk) + Anteil(r, A::BiomasseGasBrennwert);
}

// Chooses by the share, not by the fulfilment, so that both numbers of an entry come from the same
// kinds.
double GasErfuellung(const sRegenerativNutzung& r) {
  return Anteil(r, A::BiomasseGasfoermig) > 0.0 ? Erfuellung(r, A::BiomasseGasfoermig)
                                                 : Erfuellung(r, A::BiomasseGasKwk) + Erfuellung(r, A::BiomasseGasBrennwert);
}

}  // namespace

void CKalmVariante::GetRegenerativText(CString& out) {
  out.Empty();
  if (enAusweisArt == kVerbrauchsausweis) {
    out = m_Druckdaten.RegenerativArt;
  } else {
    const sRegenerativNutzung& r = m_Regenerativ;
    const wchar_t* W = Wortlaut(*this);
    const double flaeche = r.Anteile[kAnteilSolarFlaeche];
    const double waerme = Anteil(r, A::Solarthermie);
    const double erfuellung = Erfuellung(r, A::Solarthermie);
    CString eintrag;
    // Solar heat has two shares, by collector area and by heat, and either may be zero. Only those
    // present are printed, followed by the fulfilment.
    if (flaeche > 0.0 && waerme > 0.0) {
      eintrag.Format(L"%s (%.1f%% %s/ %.1f%% %s/ %.1f%% %s)", L"Solarthermie", flaeche, L"Fläche", waerme, L"Wärme",
                     erfuellung, W);
    } else if (flaeche > 0.0) {
      eintrag.Format(L"%s (%.1f%% %s/ %.1f%% %s)", L"Solarthermie", flaeche, L"Fläche", erfuellung, W);
    } else if (waerme > 0.0) {
      eintrag.Format(L"%s (%.1f%% %s/ %.1f%% %s)", L"Solarthermie", waerme, L"Wärme", erfuellung, W);
    }
    // An empty entry must not be appended, as it would leave a stray separator at the start of the
    // list.
    if (!eintrag.IsEmpty()) Anhaengen(out, eintrag);
    ZweiAnteile(out, r, A::Geothermie, L"Geothermie", W);
    ZweiAnteile(out, r, A::Umweltwaerme, L"Umweltwärme", W);
    ZweiAnteile(out, r, A::BiomasseFest, L"feste Biomasse", W);
    ZweiAnteile(out, r, A::BiomasseFluessig, L"flüssige Biomasse", W);
    // The gas kinds printed have to match those ArtNachKlasse assigns for the edition, or the gas
    // share would be missing from the text.
    if (IsEditionGEG()) {
      ZweiAnteile(out, r, A::BiomasseGasKwk, L"gasförmige Biomasse aus Kraft-Wärme-Kopplung", W);
      ZweiAnteile(out, r, A::BiomasseGasBrennwert, L"gasförmige Biomasse aus Brennwertkessel", W);
      // Photovoltaics is tested and printed by its fulfilment, without a heat share. The threshold
      // keeps rounding residue from showing up as an entry.
      if (Erfuellung(r, A::Photovoltaik) > kGleich) {
        CString pv;
        pv.Format(L"%s (%.1f%% %s)", L"Photovoltaik", Erfuellung(r, A::Photovoltaik), W);
        Anhaengen(out, pv);
      }
    } else {
      ZweiAnteile(out, r, A::BiomasseGasfoermig, L"gasförmige Biomasse", W);
    }
    ZweiAnteile(out, r, A::FernwaermeKwkAbwaerme, L"Fernwärme aus KWK/Abwärme", W);
  }
  Abschliessen(out, enAusweisArt != kVerbrauchsausweis, L"Keine erneuerbaren Energien");
}

// Names the kinds without numbers. Solid, liquid and gaseous biomass merge into one word, so a
// building using all three still lists "Biomasse" once.
void CKalmVariante::GetRegenerativArtenText(CString& out) {
  out.Empty();
  if (enAusweisArt == kVerbrauchsausweis) {
    out = m_Druckdaten.RegenerativArt;
  } else {
    const sRegenerativNutzung& r = m_Regenerativ;
    // Captures the output by reference and translates the name only when the kind is listed.
    auto art = [&out](bool bedingung, const char* name) {
      if (bedingung) Anhaengen(out, KalmText(name));
    };
    const bool gas = IsEditionGEG() ? Anteil(r, A::BiomasseGasKwk) > 0.0 || Anteil(r, A::BiomasseGasBrennwert) > 0.0
                                    : Anteil(r, A::BiomasseGasfoermig) > 0.0;
    art(r.Anteile[kAnteilSolarFlaeche] > 0.0 || Anteil(r, A::Solarthermie) > 0.0, "Solarthermie");
    art(Anteil(r, A::Geothermie) > 0.0, "Geothermie");
    art(Anteil(r, A::Umweltwaerme) > 0.0, "Umweltwärme");
    art(Anteil(r, A::BiomasseFest) > 0.0 || Anteil(r, A::BiomasseFluessig) != 0.0 || gas, "Biomasse");
    art(Anteil(r, A::FernwaermeKwkAbwaerme) > 0.0, "Fernwärme aus KWK/Abwärme");
  }
  Abschliessen(out, enAusweisArt != kVerbrauchsausweis, L"Keine erneuerbaren Energien");
}

void CKalmVariante::GetRegenerativVerwendungText(CString& out) {
  out.Empty();
  if (enAusweisArt == kVerbrauchsausweis) {
    out = m_Druckdaten.RegenerativVerwendung;
  } else {
    // The list already holds each use once and in its order of appearance, so neither is checked
    // again here.
    for (INT_PTR i = 0; i < m_Regenerativ.Verwendungen.GetSize(); ++i) {
      CString text;
      GetVerwendungText(text, m_Regenerativ.Verwendungen[i]);
      Anhaengen(out, text);
    }
  }
  Abschliessen(out, enAusweisArt != kVerbrauchsausweis, L"keine");
}

void CKalmVariante::GetVerwendungText(CString& out, int verwendung) {
  switch (static_cast<enRegenerativVerwendung>(verwendung)) {
    case enRegenerativVerwendung::Heizung: out = L"Heizung"; break;
    case enRegenerativVerwendung::Warmwasser: out = L"Trinkwasser"; break;
    case enRegenerativVerwendung::Lueftung: out = L"Lüftung"; break;
    // Clears the text so that an unknown use does not keep the caller's previous wording.
    // AddVerwendung admits no such value to the list.
    default: out.Empty(); break;
  }
}

// Replaces the contents of the list and returns the number of entries. The GEG form needs both the
// caller's wish and the GEG edition; in all other cases the older form is given.
int CKalmVariante::GetRegenerativEintraege(CArray<sRegenerativEintrag, const sRegenerativEintrag&>& out,
                                           const bool& gegForm) const {
  out.RemoveAll();
  const sRegenerativNutzung& r = m_Regenerativ;
  const bool geg = gegForm && IsEditionGEG();
  // The older form gives the fulfilment first, the GEG form the share.
  auto eintrag = [&](const wchar_t* alt, const wchar_t* neu, double anteil, double erfuellung, bool mitAnteil) {
    if (geg) {
      out.Add(sRegenerativEintrag{neu, anteil, erfuellung});
    } else {
      // The second number of the older form is filled for biomass only and is 0 for the other
      // kinds. A share of 30 with a fulfilment of 60 becomes 60 and 30 for solid biomass, but 60
      // and 0 for solar heat.
      out.Add(sRegenerativEintrag{alt, erfuellung, mitAnteil ? anteil : 0.0});
    }
  };
  // Collector area alone is enough for an entry, even if the heat share is zero.
  if (r.Anteile[kAnteilSolarFlaeche] > 0.0 || Anteil(r, A::Solarthermie) > 0.0) {
    eintrag(L"Solarthermie", L"solarthermische Anlagen", Anteil(r, A::Solarthermie), Erfuellung(r, A::Solarthermie),
            false);
  }
  // The GEG form has one row for both sources: shares of 20 and 10 with fulfilments of 40 and 20
  // give one entry of 30 and 60. The older form lists them separately, fulfilment first.
  if (geg) {
    if (Anteil(r, A::Geothermie) > 0.0 || Anteil(r, A::Umweltwaerme) > 0.0) {
      out.Add(sRegenerativEintrag{L"Geothermie oder Umweltwärme", Anteil(r, A::Geothermie) + Anteil(r, A::Umweltwaerme),
                                  Erfuellung(r, A::Geothermie) + Erfuellung(r, A::Umweltwaerme)});
    }
  } else {
    if (Anteil(r, A::Geothermie) > 0.0) out.Add(sRegenerativEintrag{L"Geothermie", Erfuellung(r, A::Geothermie), 0.0});
    if (Anteil(r, A::Umweltwaerme) > 0.0) {
      out.Add(sRegenerativEintrag{L"Umweltwärme", Erfuellung(r, A::Umweltwaerme), 0.0});
    }
  }
  if (Anteil(r, A::BiomasseFest) > 0.0) {
    eintrag(L"feste Biomasse", L"feste Biomasse", Anteil(r, A::BiomasseFest), Erfuellung(r, A::BiomasseFest), true);
  }
  if (Anteil(r, A::BiomasseFluessig) > 0.0) {
    eintrag(L"flüssige Biomasse", L"flüssige Biomasse", Anteil(r, A::BiomasseFluessig),
            Erfuellung(r, A::BiomasseFluessig), true);
  }
  // The sum covers both ways of booking gas, so the older form also shows gas booked under the two
  // GEG kinds.
  if (GasAnteil(r) > 0.0) {
    eintrag(L"gasförmige Biomasse", L"gasförmige Biomasse", GasAnteil(r), GasErfuellung(r), true);
  }
  if (Anteil(r, A::FernwaermeKwkAbwaerme) > 0.0) {
    eintrag(L"Fernwärme aus KWK/Abwärme", L"Fernwärme oder Fernkälte", Anteil(r, A::FernwaermeKwkAbwaerme),
            Erfuellung(r, A::FernwaermeKwkAbwaerme), false);
  }
  if (Anteil(r, A::Photovoltaik) > 0.0) {
    eintrag(L"Photovoltaik", L"Strom aus erneuerbaren Energien", Anteil(r, A::Photovoltaik),
            Erfuellung(r, A::Photovoltaik), false);
  }
  return static_cast<int>(out.GetSize());
}
