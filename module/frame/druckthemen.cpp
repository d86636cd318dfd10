// CKalmExtensionModule::InitDruckThemen: the module's print topics in the host's print dialog.
#include <iterator>

#include "frame/globals.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "print/druck_callbacks.h"
#include "trav/printengine.h"

namespace {

// The root's number in the host's list of print roots.
constexpr int kRootNummer = 10;
// Element-type codes of the topics: pages of a variant, reports; 0 leaves the host's default.
constexpr int kCodeVariante = kTypVariante;
constexpr int kCodeBericht = kTypProjektRoot;
constexpr int kCodeHostDefault = 0;

// A child topic owns the engine it was given, for the life of the process.
class CKalmDruckThema : public CDruckThema {
 public:
  CKalmDruckThema() = default;
  // Deleting a null pointer does nothing, so a topic that never got an engine is destroyed without
  // a special case.
  ~CKalmDruckThema() { delete m_pEngine; }
  // A copy would hold the same engine pointer and delete it a second time, so copying does not
  // compile.
  CKalmDruckThema(const CKalmDruckThema&) = delete;
  CKalmDruckThema& operator=(const CKalmDruckThema&) = delete;
};

// One row of the topic table. The title is the German source text, which InitDruckThemen passes
// through KalmText; the callback is stored in the topic unchanged.
struct Thema {
  const char* titel;
  int code;
  DRUCKTHEMA_CALLBACK callback;
};

// The children in the order of the root's list.
const Thema kThemen[] = {
    {"Energieausweis Deckblatt (Wohngebäude)", kCodeVariante, &PrintDeckblattWG},
    {"Energieausweis Deckblatt (Nichtwohngebäude)", kCodeVariante, &PrintDeckblattNWG},
    {"Energieausweis Bedarf (Wohngebäude)", kCodeVariante, &PrintBedarfWG},
    {"Energieausweis Bedarf (Nichtwohngebäude)", kCodeVariante, &PrintBedarfNWG},
    {"Energieausweis Verbrauch (Wohngebäude)", kCodeVariante, &PrintVerbrauchWG},
    {"Energieausweis Verbrauch (Nichtwohngebäude)", kCodeVariante, &PrintVerbrauchNWG},
    {"Energieausweis Modernisierung", kCodeVariante, &PrintModernisierung},
    {"Energieausweis Modernisierung (Zusatz)", kCodeVariante, &PrintModernisierungZusatz},
    {"Energieausweis Erläuterungen (Wohngebäude)", kCodeVariante, &PrintErlaeuterungenWG},
    {"Energieausweis Erläuterungen (Nichtwohngebäude)", kCodeVariante, &PrintErlaeuterungenNWG},
    {"Energieausweis Aushang (Nichtwohngebäude)", kCodeVariante, &PrintAushangNWG},
    {"Ergebnisse", kCodeBericht, &PrintErgebnisse},
    {"Gebäude-Daten", kCodeBericht, &PrintGebaeudedaten},
    {"Anlage: Allgemein", kCodeBericht, &PrintAnlageAllgemein},
    {"Anlage: Heizung", kCodeBericht, &PrintHeizung},
    {"Anlage: Trinkwasser", kCodeBericht, &PrintTrinkwasser},
    {"Anlage: Lüftung", kCodeBericht, &PrintLueftung},
    {"Anlage: Lüftung Wärmeverlust", kCodeBericht, &PrintLueftungWaermeverlust},
    {"Ergebnisse <Referenzgebäude>", kCodeBericht, &PrintErgebnisseRef},
    {"Gebäude-Daten <Referenzgebäude>", kCodeBericht, &PrintGebaeudedatenRef},
    {"Anlage: Allgemein <Referenzgebäude>", kCodeBericht, &PrintAnlageAllgemeinRef},
    {"Anlage: Heizung <Referenzgebäude>", kCodeBericht, &PrintHeizungRef},
    {"Anlage: Trinkwasser <Referenzgebäude>", kCodeBericht, &PrintTrinkwasserRef},
    {"Anlage: Lüftung <Referenzgebäude>", kCodeBericht, &PrintLueftungRef},
    {"Unternehmererklärung", kCodeHostDefault, &PrintUnternehmererklaerung},
    {"Wirtschaftlichkeit", kCodeHostDefault, &PrintWirtschaftlichkeit},
    {"KfW-Nachweis", kCodeVariante, &PrintKfWNachweis},
};
// Taken from the table, so a new row enlarges the array of children and the loop that fills them
// together.
constexpr int kAnzahlThemen = static_cast<int>(std::size(kThemen));

}  // namespace

// Titles, codes and callbacks are set again on every call, while engines and list entries are made
// only where they are missing. A repeated call therefore refreshes the texts and hands over the
// same root object with the same children.
void CKalmExtensionModule::InitDruckThemen() {
  // Built on the first call and destroyed at unload, children last to first.
  static CDruckThema root;
  // Static because the root's list stores the addresses of these elements, which must stay valid
  // after the function returns.
  static CKalmDruckThema kinder[kAnzahlThemen];

  GetModulName(root.m_strTitel, kKalmModulId);
  // Without a module name the root still gets a title, the translated fallback.
  if (root.m_strTitel.IsEmpty()) root.m_strTitel = KalmText("GEG/Kalm");
  root.m_nModulId = kKalmModulId;
  root.m_bRoot = true;
  root.m_nRootNummer = kRootNummer;

  for (int i = 0; i < kAnzahlThemen; ++i) {
    CKalmDruckThema& kind = kinder[i];
    kind.m_strTitel = KalmText(kThemen[i].titel);
    kind.m_nModulId = kKalmModulId;
    kind.m_pCallback = kThemen[i].callback;
    // With code 0 the assignment is skipped and the type set at construction stays:
    // "Wirtschaftlichkeit" keeps it, "KfW-Nachweis" gets kTypVariante.
    if (kThemen[i].code != kCodeHostDefault) kind.m_nEleTyp = kThemen[i].code;
    // A second engine would overwrite the only pointer to the first, which would then never be
    // deleted. The translation object is handed over here, so it must be set before the first
    // call.
    if (kind.m_pEngine == nullptr) kind.m_pEngine = CPrintEngine::newInstance(g_pTranslation);
  }
  // Without this check a second call would append all children again and each topic would stand in
  // the list twice.
  if (root.m_Kinder.IsEmpty()) {
    for (CKalmDruckThema& kind : kinder) root.m_Kinder.AddTail(&kind);
  }
  CDruckenDlg::AddThema(&root);
}
