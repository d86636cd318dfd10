// The module's export of a variant's results for the host program (frame/kalm_ergebnis.h).
#include <cstring>
#include <string>

#include "calc/monatsbilanz.h"
#include "frame/kalm_ergebnis.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "model/brennstoff.h"

namespace {

// Copies the stored results of one variant into a plain structure for the host and calculates
// nothing itself, so the figures are those of the last run. KalmVariantenErgebnis fills a local
// structure and hands it over in one assignment; Endenergie folds the variant's end energy entries
// into one row per carrier, and Kopiere brings texts into fixed char buffers. Texts always end in
// a zero byte, and one that is too long is cut before the character that would be split.
template <std::size_t N>
void Kopiere(char (&ziel)[N], const CString& text) {
  // Cut to the buffer, never inside a UTF-8 sequence.
  const std::string utf8 = text.ToUtf8();
  // One byte stays reserved for the terminator. With N = 8 and a two-byte character at positions 6
  // and 7, n starts at 7, meets the second byte and steps back to 6.
  std::size_t n = utf8.size() < N ? utf8.size() : N - 1;
  while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
  std::memcpy(ziel, utf8.data(), n);
  ziel[n] = '\0';
}

// Relies on anzahlEndenergie being 0 on entry; only the first anzahlEndenergie cells of flags are
// ever read, the rest are uninitialised. Rows keep the order in which carriers first appear.
void Endenergie(CKalmVariante& v, sKalmErgebnis& e) {
  int flags[kKalmErgebnisTraeger];
  for (POSITION pos = v.m_Endenergie.GetHeadPosition(); pos != nullptr;) {
    const sEndenergie* s = v.m_Endenergie.GetNext(pos);
    int i = 0;
    while (i < e.anzahlEndenergie && flags[i] != s->Traeger) ++i;
    if (i == e.anzahlEndenergie) {
      // With the table full a further carrier gets no row, yet the loop goes on because later
      // entries may belong to carriers already listed.
      if (i == kKalmErgebnisTraeger) continue;
      flags[i] = s->Traeger;
      const CBrennstoff* b = v.GetEnergietraeger(s->Traeger);
      CString name;
      if (b != nullptr) {
        name = b->Name;
      } else {
        // A carrier the variant does not know is shown by its number.
        name.Format(L"%d", s->Traeger);
      }
      Kopiere(e.endenergie[i].traeger, name);
      e.endenergie[i].kwh = 0.0;
      ++e.anzahlEndenergie;
    }
    // Two entries of carrier 512 with 1000 and 300 kWh end as one row of 1300 kWh.
    e.endenergie[i].kwh += s->Kwh;
  }
}

}  // namespace

// Returns 1 with *out filled, or 0 with *out untouched when there is no project, no such variant
// or no target.
extern "C" __attribute__((visibility("default"))) int KalmVariantenErgebnis(int index, sKalmErgebnis* out) {
  CKalmProjektItem* projekt = GetProjektItem();
  CKalmVariante* v = projekt != nullptr ? projekt->GetVariante(index) : nullptr;
  if (v == nullptr || out == nullptr) return 0;
  // Zeroed as a whole, which also gives Endenergie its starting count.
  sKalmErgebnis e{};
  e.version = kKalmErgebnisVersion;
  Kopiere(e.name, v->Bezeichnung());
  e.ausweisArt = v->enAusweisArt;
  e.fehler = v->GetFehler();
  e.heizwaermeOk = v->m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)];
  e.anlageOk = v->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)];
  // Inverted: the flag means that the consumption result is out of date.
  e.verbrauchOk = v->m_bVerbrauchGeaendert ? 0 : 1;
  e.htOk = v->m_nSchrittStatus[SchrittIndex(enSchrittStatus::Transmission)];
  e.hvOk = v->m_nSchrittStatus[SchrittIndex(enSchrittStatus::Lueftung)];
  e.qiOk = v->m_nSchrittStatus[SchrittIndex(enSchrittStatus::Intern)];
  e.qsOk = v->m_nSchrittStatus[SchrittIndex(enSchrittStatus::Solar)];
  e.A = v->GetHuellflaeche(true);
  e.Ve = v->GetVe(true);
  e.A_N = v->GetAN(true);
  e.H_T = v->m_dHT;
  e.H_T_strich = v->GetHTStrich();
  e.H_V = v->m_dBilanz1;
  e.Q_i = v->m_dBilanz2;
  e.Q_s = v->m_dSolar1;
  e.Q_h = v->GetQhAbsolut();
  e.q_h = v->GetQh();
  e.e_P = v->m_deP;
  e.Q_P = v->m_dQP;
  e.q_P = v->m_dqp;
  Endenergie(*v, e);
  e.HT_max = v->m_dHTMax;
  // Compares with the applied limit; the _anforderung fields below carry the requirement's own
  // limit and its outcome. A 0 can also mean that the check was never reached.
  e.HT_erfuellt = v->m_nRechenStatus[StatusIndex(enRechenStatus::HTStrichMaxAngewandt)];
  e.qp_max = v->m_dqpMaxAngewandt;
  e.qp_erfuellt = v->m_nRechenStatus[StatusIndex(enRechenStatus::QpMaxAngewandt)];
  e.HT_max_anforderung = v->m_dHTMaxTabelle;
  e.HT_anforderung_erfuellt = v->m_nRechenStatus[StatusIndex(enRechenStatus::HTStrichMax)];
  e.qp_max_anforderung = v->m_dqpMax;
  e.qp_anforderung_erfuellt = v->m_nRechenStatus[StatusIndex(enRechenStatus::QpMax)];
  e.qp_pruefung = static_cast<int>(v->m_QpPruefung);
  e.regenerativ_erfuellt = v->m_nRechenStatus[StatusIndex(enRechenStatus::Regenerativ)];
  e.CO2 = v->m_dCO2;
  // The count is fixed here, so both arrays must hold at least ten values.
  for (int i = 0; i < 10; ++i) e.wirtschaft[i] = v->m_dWirtErgebnis[i];
  e.zeitraum = projekt->m_nZeitraum;
  *out = e;
  return 1;
}
