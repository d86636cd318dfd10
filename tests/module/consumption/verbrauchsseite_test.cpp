// Whether the older edition's printed consumption page needs its second sheet.
#include "verbrauch_test_hilfe.h"

namespace kalm::test {
namespace {

class Verbrauchsseite : public VerbrauchTest {};

TEST_F(Verbrauchsseite, SecondSheetByRecordCount) {
  // Residential: five records or more, whatever their kind. Non-residential: more than
  // three of an electricity kind (3 to 6) or at least four of another.
  const struct {
    bool wohnen;
    std::vector<int> arten;
    bool erwartet;
  } faelle[] = {
      {true, {}, false},
      {true, {0, 0, 0, 0}, false},
      {true, {0, 0, 0, 0, 0}, true},
      {true, {3, 3, 3, 3, 3, 3}, true},
      {false, {}, false},
      {false, {3, 4, 5, 0, 1, 2}, false},  // three electricity and three others
      {false, {3, 4, 5, 6}, true},
      {false, {0, 1, 2, 0}, true},
      {false, {0, 1, 2, 3, 4, 5}, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << (f.wohnen ? "residential" : "non-residential") << ", " << f.arten.size());
    CVerbrauchsdatenListe liste;
    for (int art : f.arten) {
      auto* d = new CVerbrauchsdaten(v_, f.wohnen);
      d->Art = art;
      liste.Add(d);
    }
    EXPECT_EQ(NeedsVerbrauchsseiteA(f.wohnen, liste), f.erwartet);
    for (INT_PTR i = 0; i < liste.GetSize(); ++i) delete liste[i];
  }
}

}  // namespace
}  // namespace kalm::test
