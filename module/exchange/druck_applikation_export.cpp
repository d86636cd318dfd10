// The hand-over of the base variant for a host without the dialog (kalm hand-over).
#include <string>

#include "exchange/dibt_benutzerdaten.h"
#include "exchange/druck_applikation.h"
#include "exchange/druck_applikation_dlg.h"
#include "exchange/energieausweis_xml.h"
#include "exchange/schema_pruefung.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "trav/regutil.h"

namespace {

enum { kBeendet = 0, kFehler = 1, kEingabe = 2 };

bool Gesetzt(const wchar_t* key, const wchar_t* value) {
  CString text;
  return CRegUtil::GetProfileStringCurUser(text, key, value) && !text.IsEmpty();
}

}  // namespace

// mode 0 preview, 1 create, 2 create and register (checked with the stored account).
// meldung gets the exit-code text. 0 the program ended with 0; 1 it ended otherwise, could
// not start, or the document failed; 2 bad input: no variant, the 2009 edition, no
// installation, no identifier or schema setting, or a refusal of mode 2.
extern "C" __attribute__((visibility("default"))) int KalmUebergabeDruckApplikation(int modus, std::string* meldung) {
  CKalmVariante* v = GetBasisVariante();
  CEnergieausweisXML xml;
  xml.m_pVariante = v;
  xml.m_nModus = modus;
  bool eingabe = v == nullptr || (!v->IsEdition2014() && !v->IsEditionGEG());
  if (!eingabe) {
    eingabe = !Gesetzt(v->IsEdition2014() ? kDruckApplikationAltKey : kDruckApplikation2020Key, kInstallDirValue) ||
              !Gesetzt(kExchangeSettingsKey, kApplicationIdValue) || !Gesetzt(kExchangeSettingsKey, kSchemaFolderValue);
  }
  if (!eingabe) {
    DibtBenutzerdaten konto;
    LoescheBenutzerdaten(konto);
    LadeBenutzerdaten(konto);
    if (!PruefeVorDruckApplikation(v, konto, modus)) return kEingabe;
  }
  sDruckApplikationEnde ende;
  const bool gestartet = StartDruckApplikation(xml, false, &ende);
  if (meldung != nullptr) *meldung = ende.Text.ToUtf8();
  if (eingabe) return kEingabe;
  if (!gestartet) return kFehler;
  return ende.Beendet && ende.ExitCode == 0 ? kBeendet : kFehler;
}
