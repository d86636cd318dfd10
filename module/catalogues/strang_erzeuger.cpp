// SetFehlendeStrangErzeuger.
#include "catalogues/strang_erzeuger.h"

#include "catalogues/containers.h"

namespace {

// Checks the two generators of a line independently: a negative id makes it load the default, with
// the group number set to match; id 0 is a real entry and stays.
constexpr int kGrundErzeugerVorgabe = 2;   // "Niedertemperaturkessel"
constexpr int kKeinSpitzenErzeuger = 0;    // "keine Zusatzheizung"

}  // namespace

void SetFehlendeStrangErzeuger(int& grundGruppe, CKalmErzeuger& grund, int& spitzenGruppe, CKalmErzeuger& spitze) {
  if (grund.Id < 0) {
    grundGruppe = kGruppeDinProdukte;
    grund.SetFromKatalog(kGruppeDinProdukte, kGrundErzeugerVorgabe);
  }
  if (spitze.Id < 0) {
    spitzenGruppe = kGruppeDinProdukte;
    spitze.SetFromKatalog(kGruppeDinProdukte, kKeinSpitzenErzeuger);
  }
}
