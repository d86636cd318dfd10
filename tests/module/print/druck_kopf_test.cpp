// The page head and the value conventions: dates and the validity date, the ordinance text
// by edition, the address with its separators, the issuer blocks, pictures only for files
// that exist, numbers that are not finite, and the explanations pages' records.
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "seiten_fixture.h"

namespace kalm::test {
namespace {

class Kopf : public AdresseTest {
 protected:
  void SetUp() override {
    AdresseTest::SetUp();
    b_->enRegelwerk = 2;
  }

  CDataTree baum_;
};

// Ten years on, the same day; a day the month lacks becomes its last day; a date that is
// not valid or not set prints nothing (its getters would give -1).
TEST_F(Kopf, IssueAndValidityDates) {
  COleDateTime ungueltig;
  ungueltig.SetStatus(COleDateTime::invalid);
  COleDateTime nie;
  nie.SetStatus(COleDateTime::null);
  const struct {
    COleDateTime ausgestellt;
    const char* ausdat;
    const char* datum;
  } faelle[] = {
      {COleDateTime(2021, 3, 5, 0, 0, 0), "05.03.2021", "05.03.2031"},
      {COleDateTime(2024, 2, 29, 0, 0, 0), "29.02.2024", "28.02.2034"},
      {COleDateTime(2016, 2, 29, 0, 0, 0), "29.02.2016", "28.02.2026"},
      {COleDateTime(2020, 2, 28, 14, 30, 0), "28.02.2020", "28.02.2030"},
      {COleDateTime(2014, 12, 31, 0, 0, 0), "31.12.2014", "31.12.2024"},
      {ungueltig, "", ""},
      {nie, "", ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ausdat);
    b_->m_Ausstellungsdatum = f.ausgestellt;
    CDataTree r;
    SchreibeKopfErlaeuterungen(&r, b_, htPrj());
    EXPECT_EQ(Wert(&r, L"VAR_AUSDAT"), f.ausdat);
    EXPECT_EQ(Wert(&r, L"VAR_DATUM"), f.datum);
  }
  CString text;
  EXPECT_EQ(FormatDatum(text, COleDateTime(2014, 5, 1, 0, 0, 0)), L"01.05.2014");
  EXPECT_EQ(FormatDatum(text, COleDateTime(987, 11, 9, 0, 0, 0)), L"09.11.987");
}

// GEG 2020 pages name the GEG and the day it took effect; 2014 pages the 2014 ordinance.
TEST_F(Kopf, OrdinanceTextByEdition) {
  b_->enRegelwerk = 2;
  EXPECT_EQ(GetVerordnungsText(*b_), L"01.11.2020 (GEG 2020)");
  b_->enRegelwerk = 1;
  EXPECT_EQ(GetVerordnungsText(*b_), L"01.05.2014 (Kalm 2014)");
}

TEST_F(Kopf, CoverHeadOfTheNewerEditions) {
  SchreibeKopfDeckblatt(&baum_, b_, htPrj());
  const Eintraege soll{{"VAR_REG", "NW-2024-004711"},
                       {"VAR_DAT", "01.11.2020 (GEG 2020)"},
                       {"VAR_DATUM", "05.03.2031"},
                       {"VAR_AUSDAT", "05.03.2021"},
                       {"VAR_ADDRESSE", "Domstraße 1  50667  Köln"},
                       {"VAR_AUSSTELLER", "Ing.-Büro Muster"},
                       {"VAR_AUSADR", "Hauptweg 7"},
                       {"VAR_AUSSTELLORT", "10115 Berlin"}};
  EXPECT_EQ(Dump(baum_), soll);
}

TEST_F(Kopf, HeadOfEachKindOfPage) {
  using Kopfschreiber = void (*)(CDataTree*, CKalmVariante*, CProjekt*);
  const struct {
    const char* seite;
    Kopfschreiber schreibe;
    std::vector<std::string> namen;
  } seiten[] = {
      {"cover 2009", SchreibeKopfDeckblattAlt, {"VAR_DATUM", "VAR_ADDRESSE", "VAR_AUSSTELLER", "VAR_AUSADR", "VAR_AUSSTELLORT"}},
      {"demand", SchreibeKopfBedarf, {"VAR_ADDRESSE", "VAR_REG", "VAR_DAT", "VAR_DATUM", "VAR_AUSDAT"}},
      {"demand 2009", SchreibeKopfBedarfAlt, {"VAR_ADDRESSE"}},
      {"modernisation",
       SchreibeKopfModernisierung,
       {"VAR_REG", "VAR_DAT", "VAR_DATUM", "VAR_AUSDAT", "VAR_ADRESSE", "VAR_AUSSTELLER1", "VAR_AUSSTELLER2",
        "VAR_AUSSTELLER3", "VAR_AUSSTELLER4"}},
      {"modernisation 2009",
       SchreibeKopfModernisierungAlt,
       {"VAR_ADRESSE", "VAR_AUSSTELLER1", "VAR_AUSSTELLER2", "VAR_AUSSTELLER3", "VAR_AUSSTELLER4"}},
      {"additional modernisation 2009", SchreibeKopfModernisierungZusatzAlt, {"VAR_ADRESSE"}},
      {"explanations", SchreibeKopfErlaeuterungen, {"VAR_REG", "VAR_DAT", "VAR_DATUM", "VAR_AUSDAT"}},
      {"head only", SchreibeKopfNurKopf, {"VAR_REG", "VAR_DAT"}},
  };
  for (const auto& s : seiten) {
    SCOPED_TRACE(s.seite);
    CDataTree r;
    s.schreibe(&r, b_, htPrj());
    std::vector<std::string> namen;
    for (const auto& [name, wert] : Dump(r)) namen.push_back(name);
    EXPECT_EQ(namen, s.namen);
  }
  CDataTree r;
  SchreibeKopfModernisierung(&r, b_, htPrj());
  EXPECT_EQ(Wert(&r, L"VAR_ADRESSE"), "Domstraße 1 50667 Köln");
  EXPECT_EQ(Wert(&r, L"VAR_AUSSTELLER1"), "Ing.-Büro Muster");
  EXPECT_EQ(Wert(&r, L"VAR_AUSSTELLER2"), "Ing.-Büro Muster");
  EXPECT_EQ(Wert(&r, L"VAR_AUSSTELLER3"), "Hauptweg 7");
  EXPECT_EQ(Wert(&r, L"VAR_AUSSTELLER4"), "10115 Berlin");
}

// An empty street keeps both separating blanks.
TEST_F(Kopf, EmptyStreet) {
  htPrj()->SetText(enPrjText::GebStrasse, L"");
  SchreibeAdresse(&baum_, htPrj());
  EXPECT_EQ(Wert(&baum_, L"VAR_ADDRESSE"), "  50667  Köln");
}

// Pictures only for paths naming a regular file: a deleted photo, a folder and an empty
// path leave their variable out; the page's other variables stay.
TEST_F(Kopf, PicturesOnlyForFilesThatExist) {
  const CString foto = Datei("foto.jpg");
  std::filesystem::remove(foto.ToUtf8());
  const CString unterschrift = Datei("unterschrift.png");
  b_->m_Druckdaten.PfadFoto = foto;
  b_->m_Druckdaten.PfadUnterschrift = unterschrift;
  htPrj()->SetText(enPrjText::AusLogo, CString::FromUtf8(ordner_.string()));
  SchreibeKopfDeckblatt(&baum_, b_, htPrj());
  EXPECT_EQ(Wert(&baum_, L"GEBPICTURE"), "<none>");
  EXPECT_EQ(Wert(&baum_, L"SIGNATURE"), unterschrift.ToUtf8());
  EXPECT_EQ(Wert(&baum_, L"AUSLOGO"), "<none>");
  EXPECT_EQ(baum_.GetValueCount(), 9);

  CDataTree r;
  const CString logo = Datei("logo.png");
  htPrj()->SetText(enPrjText::AusLogo, logo);
  b_->m_Druckdaten.PfadUnterschrift.Empty();
  SchreibeBilder(&r, b_, htPrj());
  ASSERT_EQ(r.GetValueCount(), 1);
  EXPECT_EQ(Wert(&r, L"AUSLOGO"), logo.ToUtf8());
}

TEST_F(Kopf, CheckBoxesAndNumbers) {
  SchreibeKreuz(&baum_, L"AF_NEUBAU", true);
  SchreibeKreuz(&baum_, L"AF_VERMIETUNG", false);
  SchreibeZahl(&baum_, L"VAR_QP", 123.45, L"%.1f");
  SchreibeZahl(&baum_, L"VAR_NAN", std::numeric_limits<double>::quiet_NaN(), L"%.1f");
  SchreibeZahl(&baum_, L"VAR_INF", std::numeric_limits<double>::infinity(), L"%.0f");
  const Eintraege soll{
      {"AF_NEUBAU", "X"}, {"AF_VERMIETUNG", ""}, {"VAR_QP", "123.5"}, {"VAR_NAN", "-"}, {"VAR_INF", "-"}};
  EXPECT_EQ(Dump(baum_), soll);
}

// The scale drawn into the host's temporary bitmap, its file name the picture variable.
TEST_F(Kopf, ScalePictureFromATemporaryBitmap) {
  CArray<EnergieDaten> vergleich;
  SchreibeSkalaBild(&baum_, L"VAR_PICTURE", htPrj(), EnergieDaten(120.0, 95.0, L"", L""), vergleich, 0, true, nullptr);
  const std::string datei = Wert(&baum_, L"VAR_PICTURE");
  ASSERT_NE(datei, "<none>");
  EXPECT_TRUE(std::filesystem::is_regular_file(datei)) << datei;
}

// The explanations records: the newer editions' head and the placeholder; 2009 the
// placeholder alone. A certificate without a registration number writes it empty.
TEST_F(Kopf, ExplanationsRecords) {
  b_->m_strRegistriernummer.Empty();
  FillErlaeuterungen(&baum_, b_, htPrj());
  const Eintraege soll{{"VAR_REG", ""},
                       {"VAR_DAT", "01.11.2020 (GEG 2020)"},
                       {"VAR_DATUM", "05.03.2031"},
                       {"VAR_AUSDAT", "05.03.2021"},
                       {"VAR_DUMMY", ""}};
  EXPECT_EQ(Dump(baum_), soll);
  CDataTree alt;
  FillErlaeuterungenAlt(&alt, b_, htPrj());
  EXPECT_EQ(Dump(alt), (Eintraege{{"VAR_DUMMY", ""}}));
}

// Through the topic: a 2009 certificate's explanations page is one record with VAR_DUMMY.
TEST_F(Kopf, OlderExplanationsPageThroughItsTopic) {
  b_->enRegelwerk = 0;
  ASSERT_TRUE(Vorbereiten(9));
  ASSERT_EQ(Baum()->GetChildCount(), 1);
  EXPECT_EQ(Dump(*Baum()->GetChild(0)), (Eintraege{{"VAR_DUMMY", ""}}));
}

}  // namespace
}  // namespace kalm::test
