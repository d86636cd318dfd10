// The contractor's declaration and the economy report on a project with a base variant and,
// where a case needs it, a second variant with its economy values set by hand.
#include <map>
#include <string>

#include "calc/wirtschaftlichkeit.h"
#include "druck_fixture.h"
#include "print/druck_fueller.h"

namespace kalm::test {
namespace {

using kalm::calc::enWirtschaft;
using kalm::calc::WirtIndex;

using Erklaerung = DruckTest;

// Compares the trees of both reports with the texts expected from hand-set project data.
// FillUnternehmererklaerung gives one node with nine values; PrepareWirtschaftlichkeit, called
// through Wirtschaft::Baum, gives a head node with one child block per variant. Wirtschaft::Setze
// writes straight into the result array, so a test can choose costs and payback codes without a
// calculation. Values have to be set before the tree is built, because the texts are made at that
// point.
TEST_F(Erklaerung, NamesCutAtTheFirstLineBreak) {
  CProjekt* p = htPrj();
  // Both forms of line break are covered: a carriage return with line feed here, of which nothing
  // may be left behind, and a bare line feed in GebBezeichnung.
  p->SetText(enPrjText::AusName, L"Ing.-B\u00fcro Muster\r\nInh. M. Muster");
  p->SetText(enPrjText::AusStrasse, L"Hauptweg 7");
  p->SetText(enPrjText::AusPlz, L"10115");
  p->SetText(enPrjText::AusOrt, L"Berlin");
  p->SetText(enPrjText::GebBezeichnung, L"Kastenhaus\n");
  p->SetText(enPrjText::GebStrasse, L"Am Probehang 3");
  p->SetText(enPrjText::GebPlz, L"34117");
  FillUnternehmererklaerung(engine_.get(), b_, p);
  const CDataTree* baum = engine_->GetDataPtr();
  ASSERT_NE(baum, nullptr);
  ASSERT_EQ(baum->GetChildCount(), 1);
  // A vector of pairs keeps the order of the writes, which a map would lose.
  std::vector<std::pair<std::string, std::string>> ist;
  for (const auto& w : baum->GetChild(0)->GetValues()) ist.emplace_back(w.Name.ToUtf8(), w.Text.ToUtf8());
  EXPECT_EQ(ist, (std::vector<std::pair<std::string, std::string>>{
                     {"ERST_NAME", "Ing.-B\u00fcro Muster"}, {"ERST_STR", "Hauptweg 7"}, {"ERST_PLZ", "10115"},
                     {"BAUH_NAME", ""}, {"BAUH_STR", ""}, {"BAUH_PLZ", ""},
                     {"BAUVH_NAME", "Kastenhaus"}, {"BAUVH_STR", "Am Probehang 3"}, {"BAUVH_PLZ", "34117"}}));
  // A second preparation starts anew.
  FillUnternehmererklaerung(engine_.get(), b_, p);
  EXPECT_EQ(engine_->GetDataPtr()->GetChildCount(), 1);
}

class Wirtschaft : public DruckTest {
 protected:
  static void Setze(CKalmVariante* v, enWirtschaft w, double x) { v->m_dWirtErgebnis[WirtIndex(w)] = x; }
  const CDataTree* Baum() {
    PrepareWirtschaftlichkeit(engine_.get(), b_, htPrj());
    return engine_->GetDataPtr();
  }
};

// One variant: the head and one block compared with itself.
TEST_F(Wirtschaft, OneVariantComparesWithItself) {
  CProjekt* p = htPrj();
  p->SetText(enPrjText::GebStrasse, L"Am Probehang 3");
  p->SetText(enPrjText::GebPlz, L"34117");
  p->SetText(enPrjText::GebOrt, L"Kassel");
  p->SetText(enPrjText::EigPlz, L"34119");
  p->SetText(enPrjText::EigOrt, L"Kassel");
  p->SetText(enPrjText::Datum, L"15.01.2024");
  // The rates are stored as fractions and printed in percent. Each has its own value, so a swap
  // shows: m_dRate2 is the 3.00 % of VAR_TEXT1, m_dRate1 the 5.00 % in its brackets, m_dRate3 the
  // 2.00 % of VAR_TEXT2.
  b_->m_dRate1 = 0.05;
  b_->m_dRate2 = 0.03;
  b_->m_dRate3 = 0.02;
  b_->m_dKapitalzins = 0.06;
  // The period is held by item_, not by the variant, and appears as the 20 a in VAR_TEXT3.
  item_->m_nZeitraum = 20;
  Setze(b_, enWirtschaft::Gesamtkosten, 846.6);
  const CDataTree* baum = Baum();
  ASSERT_EQ(baum->GetChildCount(), 1);
  const CDataTree* h = baum->GetChild(0);
  const auto kopf = Werte(h);
  EXPECT_EQ(kopf.at("VAR_DATUM"), "15.01.2024");
  EXPECT_EQ(kopf.at("VAR_ADDRESSE"), "Am Probehang 3  34117  Kassel");
  EXPECT_EQ(kopf.at("VAR_EIGORT"), "34119 Kassel");
  ASSERT_EQ(h->GetChildCount(), 1);
  const auto v = Werte(h->GetChild(0));
  EXPECT_EQ(v.at("VAR_TEXT1"), "Mittl. Energiekosten bei einer Teuerungsrate von 3.00 % (el. 5.00 %)");
  EXPECT_EQ(v.at("VAR_TEXT2"), "Mittl. Unterhaltskosten bei einer Teuerungsrate von 2.00 %");
  EXPECT_EQ(v.at("VAR_TEXT3"), "Mittl. Kapitalkosten bei einem Kapitalzins von 6.00 % (20 a)");
  EXPECT_EQ(v.at("VAR_GKOST"), "847 \u20ac/a");
  // With nothing to compare against, these names are still written, filled with the placeholder.
  for (const char* n : {"VAR_GKOSTREF", "VAR_GKOST1", "VAR_DELTA", "VAR_AMORT"}) EXPECT_EQ(v.at(n), "(---)") << n;
  EXPECT_EQ(v.at("VAR_TEXT4"), "Variante vergleicht sich mit sich selbst. Auswertung nicht m\u00f6glich.");
}

// A second variant against the base: 1500 - 1200 = 300 €/a, and its payback by code.
TEST_F(Wirtschaft, ComparisonWithTheBase) {
  auto* zweite = dynamic_cast<CKalmVariante*>(item_->AddChild(nullptr));
  ASSERT_NE(zweite, nullptr);
  item_->m_nZeitraum = 20;
  Setze(b_, enWirtschaft::Gesamtkosten, 1500.0);
  Setze(zweite, enWirtschaft::Gesamtkosten, 1200.0);
  // Read from the object, so the expected sentences do not depend on how a new variant is named.
  const std::string name = zweite->Bezeichnung().ToUtf8();
  // Negative payback values are codes, positive ones are years. -2.000001 lies just beside -2, so
  // an exact comparison with -2 would miss this case.
  const struct {
    double amortisation;
    const char* text4;
    const char* amort;
  } faelle[] = {
      {-3.0, "Diese Variante hat keine Investition. Amortisationszeit nicht ermittelbar", "(---)"},
      {-2.000001, "Diese Variante vergleicht sich mit sich selbst.", "(---)"},
      {-1.0, "unwirtschaftlich", ">20 a"},
      {7.25, "wirtschaftlich", "7.2 a"},
  };
  for (const auto& f : faelle) {
    Setze(zweite, enWirtschaft::Amortisation, f.amortisation);
    const CDataTree* h = Baum()->GetChild(0);
    ASSERT_EQ(h->GetChildCount(), 2);
    const auto v = Werte(h->GetChild(1));
    EXPECT_EQ(v.at("VAR_GKOSTREF"), "1500 \u20ac/a");
    EXPECT_EQ(v.at("VAR_GKOST1"), "1200 \u20ac/a");
    EXPECT_EQ(v.at("VAR_DELTA"), "300 \u20ac/a");
    // 7.25 is exact in binary and thus a tie at one decimal; the expected 7.2 is the neighbour
    // with the even last digit.
    EXPECT_EQ(v.at("VAR_AMORT"), f.amort) << f.amortisation;
    std::string soll = f.text4;
    // -1.5 separates two groups: -1 and 7.25 give a word that is set into a sentence with the
    // name, -3 and -2.000001 a complete text.
    if (f.amortisation > -1.5) soll = "Diese Variante (" + name + ") ist " + soll + ".";
    EXPECT_EQ(v.at("VAR_TEXT4"), soll);
    EXPECT_EQ(v.at("VAR_TEXT5"), "Diese Variante (" + name + ") wird verglichen mit der Referenzvariante " +
                                     b_->Bezeichnung().ToUtf8() + ".");
  }
}

}  // namespace
}  // namespace kalm::test
