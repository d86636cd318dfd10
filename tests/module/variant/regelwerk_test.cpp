// The edition offered by the issue date, and which input pages a variant shows.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame/globals.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "pages/a_page.h"
#include "pages/allgemeine_angaben_page.h"
#include "pages/allgemeine_anlagendaten_page.h"
#include "pages/allgemeine_gebaeudedaten_page.h"
#include "pages/diagramme_produkte_page.h"
#include "pages/ht_einfach_page.h"
#include "pages/hz_eingabe_page.h"
#include "pages/kurzverfahren_page.h"
#include "pages/lu_eingabe_page.h"
#include "pages/strangdaten_page.h"
#include "pages/tw_eingabe_page.h"
#include "pages/ve_page.h"
#include "pages/verbrauch_page.h"

namespace {

// COleDateTime keeps its time as a number of days in m_dt, so an offset in seconds must be
// converted before it is added.
constexpr double kSekunde = 1.0 / 86400.0;  // [d]

// A threshold moved by some seconds.
COleDateTime Um(const COleDateTime& schwelle, double sekunden) { return COleDateTime(schwelle.m_dt + sekunden * kSekunde); }

COleDateTime Ungueltig() {
  // The value is a real date between the two thresholds and only the status makes it invalid. If
  // the status were ignored, edition 0 would be asked about 2014 on this day.
  COleDateTime d(2018, 6, 1, 0, 0, 0);
  d.SetStatus(COleDateTime::invalid);
  return d;
}

// Each question names the edition offered, and a yes stores its number: 0 for this one, 1 for the
// next and 2 for GEG2020.
const wchar_t* const kFrage2009 = L"Soll der Energieausweis auf Kalm 2009 umgestellt werden?";
const wchar_t* const kFrage2014 = L"Soll der Energieausweis auf Kalm 2014 umgestellt werden?";
const wchar_t* const kFrageGeg = L"Soll der Energieausweis auf GEG2020 umgestellt werden?";

class RegelwerkTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject();
    kalm::mfc::ClearMessageBoxes();
    kalm::host::ClearRecords();
  }
};

TEST_F(RegelwerkTest, AngebotNachAusstellungsdatum) {
  const COleDateTime d2014 = g_RegelwerkDatum2014;
  const COleDateTime dGeg = g_RegelwerkDatumGeg2020;
  struct Fall {
    const char* name;
    int regelwerk;
    COleDateTime datum;
    // Rows without a question carry an answer too, but it is not called for; the method then
    // returns IDYES by itself.
    int antwort;            // scripted answer when asked
    const wchar_t* frage;   // null: no question
    // Editions 1 and 2 are offered 0 when the date lies before the 2014 threshold. Edition 0 is
    // offered 1 from that threshold on and 2 from the GEG threshold on. In other cases the edition
    // stays without a question, as it does after no or cancel.
    int regelwerkDanach;
    // The date is stored after yes, after no and when nothing was asked. Only cancel keeps the old
    // date.
    bool gespeichert;
  } const faelle[] = {
      {"GEG before 2014, yes", 2, COleDateTime(2014, 4, 30, 0, 0, 0), IDYES, kFrage2009, 0, true},
      {"GEG before 2014, no", 2, COleDateTime(2014, 4, 30, 0, 0, 0), IDNO, kFrage2009, 2, true},
      {"GEG before 2014, cancel", 2, COleDateTime(2014, 4, 30, 0, 0, 0), IDCANCEL, kFrage2009, 2, false},
      {"2014 0.6 s before 2014", 1, Um(d2014, -0.6), IDYES, kFrage2009, 0, true},
      // Within half a second of the threshold counts as on it.
      {"2014 0.4 s before 2014", 1, Um(d2014, -0.4), IDYES, nullptr, 1, true},
      {"2014 in 2021: never offered GEG", 1, COleDateTime(2021, 12, 15, 0, 0, 0), IDYES, nullptr, 1, true},
      {"GEG in 2018: never offered 2014", 2, COleDateTime(2018, 3, 1, 0, 0, 0), IDYES, nullptr, 2, true},
      {"2009 on the GEG date", 0, dGeg, IDYES, kFrageGeg, 2, true},
      {"2009 0.4 s before GEG", 0, Um(dGeg, -0.4), IDNO, kFrageGeg, 0, true},
      {"2009 0.6 s before GEG", 0, Um(dGeg, -0.6), IDYES, kFrage2014, 1, true},
      {"2009 on 31.10.2020", 0, COleDateTime(2020, 10, 31, 0, 0, 0), IDYES, kFrage2014, 1, true},
      {"2009 0.4 s before 2014", 0, Um(d2014, -0.4), IDCANCEL, kFrage2014, 0, false},
      {"2009 0.6 s before 2014", 0, Um(d2014, -0.6), IDYES, nullptr, 0, true},
      {"2009 on 30.04.2014", 0, COleDateTime(2014, 4, 30, 0, 0, 0), IDYES, nullptr, 0, true},
      {"GEG invalid date", 2, Ungueltig(), IDYES, nullptr, 2, true},
      {"2009 invalid date", 0, Ungueltig(), IDYES, nullptr, 0, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    v.enRegelwerk = f.regelwerk;
    // Differs from every date in the table, so a date that was not stored shows up.
    const COleDateTime vorher(2000, 1, 1, 0, 0, 0);
    v.m_Ausstellungsdatum = vorher;
    // Starts from a clean state, so that the checks at the end of the loop can tell whether the
    // method itself invalidated something.
    v.ResetNeedToCalc();
    v.m_bErgebnisGeaendert = 0;
    kalm::mfc::ClearMessageBoxes();
    int ergebnis = 0;
    {
      // The script exists only inside this block, around the single call that may ask.
      kalm::mfc::MessageBoxScript skript({f.antwort});
      ergebnis = v.SetDatumMitRegelwerk(f.datum);
    }
    if (f.frage == nullptr) {
      EXPECT_TRUE(kalm::mfc::MessageBoxes().empty());
      EXPECT_EQ(ergebnis, IDYES);
    } else {
      ASSERT_EQ(kalm::mfc::MessageBoxes().size(), 1u);
      const MessageBoxRecord& box = kalm::mfc::MessageBoxes()[0];
      EXPECT_EQ(box.text, CString(f.frage));
      EXPECT_EQ(box.buttons, static_cast<UINT>(MB_YESNOCANCEL));
      EXPECT_EQ(box.icon, static_cast<UINT>(MB_ICONQUESTION));
      EXPECT_EQ(ergebnis, f.antwort);
    }
    EXPECT_EQ(v.enRegelwerk, f.regelwerkDanach);
    // The status is compared along with the value, because an invalid date is stored as it is,
    // with its invalid status.
    const COleDateTime& erwartet = f.gespeichert ? f.datum : vorher;
    EXPECT_EQ(v.m_Ausstellungsdatum.m_dt, erwartet.m_dt);
    EXPECT_EQ(v.m_Ausstellungsdatum.GetStatus(), erwartet.GetStatus());
    // The page that called invalidates; this operation does not.
    EXPECT_FALSE(v.IsNeedToCalc());
    EXPECT_EQ(v.m_bErgebnisGeaendert, 0);
  }
}

// The pages as the rows below list them.
struct Seite {
  char kurz;
  // The class name found here links the page to the views the host recorded.
  CRuntimeClass* klasse;
};
// The strings in the tests below are read by position in this array, so a page that is moved or
// inserted changes the expected string in every row.
const Seite kSeiten[] = {
    {'G', RUNTIME_CLASS(CKalmAllgemeineAngabenPage)},        {'V', RUNTIME_CLASS(CKalmVerbrauchPage)},
    {'B', RUNTIME_CLASS(CKalmAllgemeineGebaeudedatenPage)},  {'K', RUNTIME_CLASS(CKalmKurzverfahrenPage)},
    {'S', RUNTIME_CLASS(CKalmHtEinfachPage)},                {'A', RUNTIME_CLASS(CKalmAPage)},
    {'O', RUNTIME_CLASS(CKalmVePage)},                       {'I', RUNTIME_CLASS(CKalmAllgemeineAnlagendatenPage)},
    {'L', RUNTIME_CLASS(CKalmStrangdatenPage)},              {'D', RUNTIME_CLASS(CKalmDiagrammeProduktePage)},
    {'H', RUNTIME_CLASS(CKalmHzEingabePage)},                {'U', RUNTIME_CLASS(CKalmLuEingabePage)},
    {'T', RUNTIME_CLASS(CKalmTWEingabePage)},
};

// One character per page of kSeiten: '+' shown, '-' hidden, '.' untouched; a page shown
// or hidden more than once is a fault ('!').
std::string Sichtbarkeit() {
  std::map<std::string, std::string> stand;
  for (const auto& v : kalm::host::GetRecords().views) {
    std::string& s = stand[v.className.ToUtf8()];
    // A second record for the same class turns the mark into '!' even if it repeats the first one,
    // and further records leave it there.
    s = s.empty() ? (v.show ? "+" : "-") : "!";
  }
  std::string t;
  for (const Seite& s : kSeiten) {
    auto it = stand.find(s.klasse->m_lpszClassName);
    t += it == stand.end() ? "." : it->second;
    // Matched classes are taken out, so whatever remains was recorded for a page that kSeiten does
    // not know; the text added at the end then makes the comparison fail.
    if (it != stand.end()) stand.erase(it);
  }
  return stand.empty() ? t : t + " and unknown pages";
}

TEST_F(RegelwerkTest, EingabeSeitenNachArtUndVerfahren) {
  struct Fall {
    const char* name;
    // art 1 shows only G and V and hides the other pages. For art 0 the remaining columns decide:
    // eingabe picks among B, K, S, A and O, anlage 3 shows D, and anlage 2 shows H and U, with L
    // added when mehrere is 1. T depends on the building as well: shown for types 0 and 3, hidden
    // for 4 and 6. Unknown methods leave their own pages untouched, so the row 5/4 only hides V
    // and shows I.
    int art, eingabe, anlage, mehrere, gebTyp;
    const char* seiten;  // G V B K S A O I L D H U T
  } const faelle[] = {
      {"consumption", 1, 0, 2, 1, 0, "++-----------"},
      {"envelope, diagram", 0, 0, 3, 0, 0, ".-+--+++-+---"},
      {"quick entry, lines, house", 0, 1, 2, 0, 0, ".-+-+--+--+++"},
      {"short procedure, diagram", 0, 2, 3, 0, 0, ".--+---+-+---"},
      {"lines with several lines, office", 0, 0, 2, 1, 4, ".-+--++++-++-"},
      {"office, one line each", 0, 1, 2, 0, 4, ".-+-+--+--++-"},
      {"other residential shows hot water", 0, 1, 2, 0, 3, ".-+-+--+--+++"},
      {"other non-residential hides hot water", 0, 1, 2, 1, 6, ".-+-+--++-++-"},
      {"unknown input and installation method", 0, 5, 4, 0, 0, ".-.....+....."},
      {"unknown kind", 2, 0, 2, 0, 0, "............."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    htPrj()->setGebTyp(f.gebTyp);
    CKalmVariante v;
    v.enAusweisArt = f.art;
    v.enEingabeVerfahren = f.eingabe;
    v.enAnlagenVerfahren = f.anlage;
    v.m_bMehrereStraenge = f.mehrere;
    // Cleared last, so that only records made by UpdateEingabeSeiten are counted.
    kalm::host::ClearRecords();
    v.UpdateEingabeSeiten();
    EXPECT_EQ(Sichtbarkeit(), f.seiten);
  }
}

TEST_F(RegelwerkTest, NotifyFrischtDieSeitenDesGezeigtenZwillingsAuf) {
  struct Fall {
    const char* name;
    int code;
    // The twin's pages are used only if there is a twin and the flag asks for it. The flag without
    // a twin falls back to the variant's own pages.
    bool zwilling, zeigeZwilling;
    const char* seiten;
  } const faelle[] = {
      {"own pages", -451, false, false, ".--+---+-+---"},
      {"twin shown", -451, true, true, "++-----------"},
      {"twin not shown", -451, true, false, ".--+---+-+---"},
      {"show-twin without a twin", -451, false, true, ".--+---+-+---"},
      {"another code", -402, true, true, "............."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    CKalmVariante v;
    // The installation method is not set here, so the expected strings also rest on the diagram
    // method being the default of a new variant.
    v.enEingabeVerfahren = 2;  // short procedure, diagram
    if (f.zwilling) {
      v.m_pReferenz = new CKalmVariante;
      v.m_pReferenz->m_bIstReferenz = 1;
      v.m_pReferenz->enAusweisArt = 1;  // its pages differ from the variant's
    }
    v.m_bZeigeReferenz = f.zeigeZwilling;
    kalm::host::ClearRecords();
    // The return value is 1 for the code that refreshes the pages and for the one that does not;
    // only the recorded views tell them apart.
    EXPECT_EQ(v.Notify(f.code), 1);
    EXPECT_EQ(Sichtbarkeit(), f.seiten);
  }
}

}  // namespace
