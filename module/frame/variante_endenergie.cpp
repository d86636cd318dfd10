// CKalmVariante: sums of the final energy, the energy carriers and their texts, the heat
// and primary-energy demands and the annual sums of the monthly balance.
#include <cmath>

#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/regenerativ.h"

namespace {

// A_N at or below this magnitude counts as zero, which keeps GetEndenergieProAN from dividing by
// it.
constexpr double kGleich = 1e-10;
constexpr int kBedarfsausweis = 0;
constexpr int kVerbrauchsausweis = 1;
constexpr int kGeg2020 = 2;

// Which final-energy uses and meter kinds a carrier text takes.
struct TraegerAuswahl {
  bool heizung, warmwasser;  // final-energy uses of a demand certificate
  bool zaehlerHeizung;       // meter kind 1 (heating only) of a consumption certificate
};
// The first two flags act on demand certificates and the third on consumption certificates, so
// kAlle and kHeizung differ only on a demand certificate.
constexpr TraegerAuswahl kAlle{true, true, true};
constexpr TraegerAuswahl kHeizung{true, false, true};
constexpr TraegerAuswahl kWarmwasser{false, true, false};

bool NimmtVerwendung(const TraegerAuswahl& a, enEndenergieVerwendung v) {
  return (a.heizung && v == enEndenergieVerwendung::Heizung) || (a.warmwasser && v == enEndenergieVerwendung::Warmwasser);
}

// Meter kinds 0 heating and hot water, 2 hot water, and 1 heating where taken.
bool NimmtZaehler(const TraegerAuswahl& a, int art) { return art == 0 || art == 2 || (a.zaehlerHeizung && art == 1); }

// Adds a name once, in order of first appearance, and leaves a separator behind it: Gas, Strom,
// Gas gives "Gas, Strom, ". Names are compared as text, so two carriers with the same name appear
// once.
void NimmName(CString& text, CStringArray& genommen, const CString& name) {
  for (INT_PTR i = 0; i < genommen.GetSize(); ++i) {
    if (genommen[i] == name) return;
  }
  genommen.Add(name);
  text += name;
  text += L", ";
}

// The parameter is a reference to an array of exactly kMonate values, so a row of another length
// does not compile.
double Jahressumme(const double (&monate)[kMonate]) {
  double summe = 0.0;
  for (double m : monate) summe += m;
  return summe;
}

}  // namespace

double CKalmVariante::SumEndenergie() const {
  double summe = 0.0;
  for (POSITION pos = m_Endenergie.GetHeadPosition(); pos != nullptr;) summe += m_Endenergie.GetNext(pos)->Kwh;
  return summe;
}

// Final energy per m² of A_N, for example 12000 kWh / 150 m² = 80. The result is 0 without final
// energy or without an area. GetAN(true) reports nothing but may still store a limited storey
// height, so this method is not const.
double CKalmVariante::GetEndenergieProAN() {
  if (m_Endenergie.IsEmpty()) return 0.0;
  const double A_N = GetAN(true);
  if (std::fabs(A_N) <= kGleich) return 0.0;
  return SumEndenergie() / A_N;
}

// Lists each carrier number once in order of first appearance: 3, 1, 3 gives 3, 1. Earlier content
// of out is dropped.
void CKalmVariante::GetEndenergieTraeger(CArray<int, int>& out) const {
  out.RemoveAll();
  for (POSITION pos = m_Endenergie.GetHeadPosition(); pos != nullptr;) {
    const int traeger = m_Endenergie.GetNext(pos)->Traeger;
    bool bekannt = false;
    for (INT_PTR i = 0; i < out.GetSize() && !bekannt; ++i) bekannt = out[i] == traeger;
    if (!bekannt) out.Add(traeger);
  }
}

double CKalmVariante::GetPrimaerenergiefaktor(int traeger) {
  const CBrennstoff* brennstoff = GetEnergietraeger(traeger);
  // An unknown carrier gets the neutral factor 1.0, which leaves an energy amount unchanged.
  if (brennstoff == nullptr) return 1.0;
  return GetBrennstoffFp(*brennstoff, m_Ausstellungsdatum, enRegelwerk, m_bSpeicherheizung);
}

namespace {

void TraegerText(CKalmVariante& v, CString& out, const TraegerAuswahl& auswahl) {
  out.Empty();
  CStringArray genommen;
  if (v.enAusweisArt == kBedarfsausweis) {
    for (POSITION pos = v.m_Endenergie.GetHeadPosition(); pos != nullptr;) {
      const sEndenergie* e = v.m_Endenergie.GetNext(pos);
      if (!NimmtVerwendung(auswahl, e->Verwendung)) continue;
      if (const CBrennstoff* b = v.GetEnergietraeger(e->Traeger); b != nullptr) NimmName(out, genommen, b->Name);
    }
  } else if (v.enAusweisArt == kVerbrauchsausweis) {
    const auto& liste = v.IsWohngebaeude() ? v.m_VerbrauchWohnen : v.m_VerbrauchNichtwohnen;
    // Runs from the last entry to the first, so the carriers of later entries are named first.
    for (INT_PTR i = liste.GetSize() - 1; i >= 0; --i) {
      const CVerbrauchsdaten* d = liste[i];
      if (d != nullptr && NimmtZaehler(auswahl, d->Art)) NimmName(out, genommen, d->Brennstoff.Name);
    }
  }
  // NimmName put a separator behind the last name too, so the end is trimmed once all names are
  // gathered.
  SchneideVorLetztemKomma(out);
  if (v.enRegelwerk == kGeg2020) out = OhneFuehrendeZeichenGEG(out);
}

}  // namespace

void CKalmVariante::GetEnergietraegerText(CString& out) { TraegerText(*this, out, kAlle); }
void CKalmVariante::GetEnergietraegerTextHeizung(CString& out) { TraegerText(*this, out, kHeizung); }
// Despite its name: the carriers of the hot water.
void CKalmVariante::GetEnergietraegerTextLueftung(CString& out) { TraegerText(*this, out, kWarmwasser); }

// The specific demand comes from the entry procedure in use: calculated, quick entry or short
// procedure. Only quick entry holds a separate value for the reference twin.
double CKalmVariante::GetQh() const {
  switch (enEingabeVerfahren) {
    case 0: return m_dqh;
    case 1: return m_bIstReferenz ? m_dSeQhRef : m_dSeQh;
    case 2: return m_dKvQh;
    default: return 0.0;
  }
}

double CKalmVariante::GetQhAbsolut() { return GetAN(true) * GetQh(); }

double CKalmVariante::GetQtwAbsolut() { return GetAN(true) * GetQtwSpezifisch(); }

// Rounds to two decimals, halves upwards: 87.456 becomes 8745.6 + 0.5, floored to 8746, so 87.46.
double CKalmVariante::GetQp() const { return std::floor(100.0 * m_dqp + 0.5) / 100.0; }

double CKalmVariante::GetTransmissionsverlustJahr() const {
  return Jahressumme(m_dMonat[MonatsZeile(enMonatsWert::Transmission)]);
}

double CKalmVariante::GetLueftungsverlustJahr() const { return Jahressumme(m_dMonat[MonatsZeile(enMonatsWert::Lueftung)]); }

double CKalmVariante::GetInterneGewinneJahr() const { return Jahressumme(m_dMonat[MonatsZeile(enMonatsWert::Intern)]); }

// Solar gains are spread over four rows of m_dMonat, and the opaque row lies apart from the other
// three, so the rows are named one by one instead of taken as a range.
double CKalmVariante::GetSolareGewinneJahr() const {
  double summe = 0.0;
  for (enMonatsWert w : {enMonatsWert::Solar, enMonatsWert::SolarTWD, enMonatsWert::SolarWintergarten, enMonatsWert::SolarOpak}) {
    summe += Jahressumme(m_dMonat[MonatsZeile(w)]);
  }
  return summe;
}
