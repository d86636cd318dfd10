// The hostile building descriptions found by fuzzing the sample builder: each is refused
// with the member it concerns, and nothing of it is applied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "berechnung_fixture.h"

namespace {

TEST_F(BerechnungTest, GefundeneBeschreibungenWerdenAbgelehnt) {
  struct Fall {
    const char* datei;
    const char* meldung;
  };
  const Fall faelle[] = {
      // The library's number overflow escaped as an exception: terminate, exit 134.
      {"volume_1e400_ended_in_terminate.json", "not JSON: variant.volume: "},
      // The library stops at a NUL byte as at the end, so the rest went unread.
      {"bytes_after_a_nul_were_not_read.json", "not JSON: byte 28 is a NUL"},
      // strtod skips leading blanks, reads hexadecimal and stops at a NUL.
      {"u_text_with_a_leading_blank_was_taken.json", "components[0].U: must be a U-value text above 0"},
      {"u_text_in_hexadecimal_was_taken.json", "components[0].U: must be a U-value text above 0"},
      {"u_text_with_a_nul_was_cut.json", "components[0].U: must be a U-value text above 0"},
      // The date read up to the NUL, the fuel's name was cut there.
      {"texts_with_a_nul_were_cut.json", "consumption.records[0].start: must be a date YYYY-MM-DD"},
      {"texts_with_a_nul_were_cut.json", "consumption.records[0].fuel: must be a text without NUL"},
  };
  const std::string ordner = std::string(std::getenv("KALM_TEST_SRC")) + "/../fuzz/beispiel_finds/";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    CKalmVariante* v = GetVarianteAt(0);
    std::string fehler;
    EXPECT_FALSE(kalm::beispiel::BaueGebaeudeAusDatei(*v, ordner + f.datei, fehler));
    EXPECT_NE(fehler.find(f.meldung), std::string::npos) << fehler;
    EXPECT_EQ(v->m_Bauteile.GetCount(), 0);
    EXPECT_EQ(v->m_VerbrauchWohnen.GetSize(), 0);
  }
  // The same values written as they should be are taken.
  for (const char* gut : {R"({"components": [{"kind": 1, "orientation": "N", "U": "0.24"}]})",
                          R"({"components": [{"kind": 1, "orientation": "N", "U": "2.4e-1"}]})"}) {
    SCOPED_TRACE(gut);
    std::string fehler;
    EXPECT_TRUE(kalm::beispiel::BaueGebaeude(*GetVarianteAt(0), gut, fehler)) << fehler;
  }
}

}  // namespace
