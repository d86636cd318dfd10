// The print topics' callbacks: availability of each topic for the base variant (or its
// reference twin), the layout by edition and building kind, and the preparation of the
// topic's print-data tree. A layout the engine refuses makes every topic answer false and
// leaves its tree alone, so a page is never printed without its form.
#include "print/druck_callbacks.h"

#include <cmath>

#include "QHTBase.h"
#include "calc/lu_erzeuger.h"
#include "calc/strang_lueftung.h"
#include "consumption/verbrauch.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "frame/variante_ergebnis.h"
#include "print/druck_fueller.h"
#include "print/druck_kopf.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace {

// Below this a volume or floor area counts as not given.
constexpr double kNichtGegeben = 1e-10;
// Certificate kinds.
constexpr int kBedarf = 0;
// Each kind has its own test below, so a variant of some other kind counts as neither demand nor
// consumption.
constexpr int kVerbrauch = 1;
// Input and installation methods the rules ask for.
constexpr int kHuelleingabe = 0;
constexpr int kStraenge = 2;
constexpr int kDiagramm = 3;
// Strand kinds of PrintAnlageStrang.
constexpr int kHeizung = 1;
constexpr int kTrinkwasser = 2;
constexpr int kLueftung = 3;

// One null context is enough to make the call a query. The callbacks answer a query before they
// use the engine, so the engine pointer does not matter there.
bool IstAbfrage(LPARAM ctx1, LPARAM ctx2) { return ctx1 == 0 || ctx2 == 0; }

// Read from the global module object at every query, so a change of activation shows the next time
// a topic is asked for.
bool Aktiv() { return myExtensionModule.m_ModulItem.getIsAktiv() != 0; }

// Both getters report a missing value in the output pane, as on the pages.
bool VeGegeben(CKalmVariante& v) { return std::fabs(v.GetVe(false)) > kNichtGegeben; }
bool ANGegeben(CKalmVariante& v) { return std::fabs(v.GetAN(false)) > kNichtGegeben; }
// Stops at a missing volume, so the floor area is then neither asked for nor reported. Because
// asking can write to the output pane, the place of this call within a rule decides when the user
// sees a message.
bool VeUndANGegeben(CKalmVariante& v) { return VeGegeben(v) && ANGegeben(v); }

bool Bedarf(const CKalmVariante& v) { return v.enAusweisArt == kBedarf; }
bool Verbrauch(const CKalmVariante& v) { return v.enAusweisArt == kVerbrauch; }
// 2009 has no test of its own: it is what remains when neither newer edition applies, the same
// fallback Waehle ends with.
bool Ist2009(const CKalmVariante& v) { return !v.IsEdition2014() && !v.IsEditionGEG(); }

// Recommendations of the base variant and further variants: what the modernisation pages compare.
INT_PTR Vergleiche() {
  // Without a project item there is nothing to compare, so the count is 0 and the rules that need
  // further variants fail.
  CKalmProjektItem* item = GetProjektItem();
  if (item == nullptr) return 0;
  CStringArray namen;
  item->GetVariantenNamen(namen);
  return namen.GetSize();
}

// Passes null through, so the result of GetBasisVariante can be handed in unchecked and one test
// of the twin covers both cases.
CKalmVariante* Zwilling(CKalmVariante* b) { return b != nullptr ? b->m_pReferenz : nullptr; }

// The layout files of one topic by edition; null where the edition does not offer it.
struct Layouts {
  const wchar_t* geg;
  const wchar_t* e2014;
  const wchar_t* e2009;
};

// Must stay in step with Ist2009, since the filler is chosen through that test and the layout
// here; a mismatch would fill one edition's form with another's variables. A null entry is
// returned as it is and refused by Layout.
const wchar_t* Waehle(const Layouts& l, const CKalmVariante& v) {
  if (v.IsEditionGEG()) return l.geg;
  if (v.IsEdition2014()) return l.e2014;
  return l.e2009;
}

// Nothing is inserted between the root and "Kalm", so htGetRootPath has to end in a backslash.
// KalmHeizung.prx becomes the root followed by Kalm\User-Standards\PrintLayouts\KalmHeizung.prx.
CString LayoutPfad(const wchar_t* datei) { return htGetRootPath() + L"Kalm\\User-Standards\\PrintLayouts\\" + datei; }

// Points the engine at the layout; false when there is none or it is refused.
bool Layout(CPrintEngine* engine, const wchar_t* datei) {
  // The null tests must come first, because the path is built from the file name and the engine is
  // called through its pointer.
  return engine != nullptr && datei != nullptr && engine->SetMaskFilePath(LayoutPfad(datei)) != 0;
}

// Empties the topic's tree and attaches it; answers its one new record.
CDataTree* NeuerSatz(CPrintEngine* engine, CDataTree& baum) {
  // The trees are static and still hold the records of the previous preparation; without this they
  // would be printed along with the new one.
  baum.cleanUp();
  // The engine gets the tree while it is still empty and the fillers write to it afterwards, so
  // the tree has to outlive the callback. That is why the topics keep theirs static.
  engine->SetDataPtr(&baum);
  return baum.AddChild();
}

using Fueller = void (*)(CDataTree*, CKalmVariante*, CProjekt*);

// A certificate page: the layout, one record filled, and for the 2009 extended consumption
// pages a second record.
bool Seite(CPrintEngine* engine, CDataTree& baum, CKalmVariante* v, const wchar_t* datei, Fueller fueller,
           Fueller zweiter = nullptr) {
  // The layout comes before NeuerSatz, so a missing variant or a refused form returns while the
  // previous data is still in place.
  if (v == nullptr || !Layout(engine, datei)) return false;
  fueller(NeuerSatz(engine, baum), v, htPrj());
  // The second record is added to the tree itself, beside the first and not beneath it.
  if (zweiter != nullptr) zweiter(baum.AddChild(), v, htPrj());
  return true;
}

// The certificate page's filler by edition.
Fueller Je(const CKalmVariante& v, Fueller neu, Fueller alt) { return Ist2009(v) ? alt : neu; }

// Pages printed with their head alone.
void NurKopf(CDataTree* r, CKalmVariante* v, CProjekt* prj) { SchreibeKopfNurKopf(r, v, prj); }

// Whether the variant has the ventilation system the ventilation report needs.
bool HatLueftung(CKalmVariante& v) {
  // With the diagram method there is one ventilation line at most, so its own active flag decides.
  if (v.GetAnlagenVerfahren() == kDiagramm) {
    const CKalmLueftungStrang* lu = v.GetDiagrammLueftungStrang();
    return lu != nullptr && lu->Aktiv != 0;
  }
  // With detailed lines a single active one is enough; inactive and null entries are passed over.
  // For the remaining installation methods the answer is false.
  if (v.GetAnlagenVerfahren() == kStraenge) {
    for (int i = 0; i < v.GetLueftungStrangAnzahl(); ++i) {
      const CKalmLueftungStrang* lu = v.GetLueftungStrang(i);
      if (lu != nullptr && lu->Aktiv != 0) return true;
    }
  }
  return false;
}

// The rule of the strand topics, for the base variant and for its twin. Activation is tested
// before volume and floor area, so an inactive module causes no message about missing values.
bool StrangRegel(CKalmVariante* v, int art) {
  if (v == nullptr || !v->IsWohngebaeude() || !Aktiv() || !VeUndANGegeben(*v) || !Bedarf(*v)) return false;
  // Heating and hot water need nothing more at this point; only the ventilation report also asks
  // for an active system.
  return art != kLueftung || HatLueftung(*v);
}

// An active ventilation line with duct sections whose unit exists and is not an exhaust-air
// system: the lines the heat-loss report shows.
bool MitWaermeverlust(const CKalmLueftungStrang* lu) {
  // Both tests come before the unit lookup, so a line without duct sections is dropped whatever
  // its unit is.
  if (lu == nullptr || lu->Aktiv == 0 || lu->Kanaele.GetSize() == 0) return false;
  const CluErzeuger* geraet = FindLuErzeuger(lu->LuErzeugerId);
  return geraet != nullptr && geraet->Art != CluErzeuger::kAbluft;
}

// Only detailed lines can qualify; with the diagram method the topic is unavailable.
// PrintLueftungWaermeverlust filters with the same MitWaermeverlust, so a topic offered here has
// at least one line to show. Change the two together.
bool Regel18(CKalmVariante* b) {
  if (b == nullptr || !Bedarf(*b) || b->GetAnlagenVerfahren() != kStraenge) return false;
  for (int i = 0; i < b->GetLueftungStrangAnzahl(); ++i) {
    if (MitWaermeverlust(b->GetLueftungStrang(i))) return true;
  }
  return false;
}

// Volume and floor area are asked before activation, so a missing value is reported even while the
// module is inactive.
bool Regel12(CKalmVariante* v) {
  return v != nullptr && v->IsWohngebaeude() && VeUndANGegeben(*v) && Aktiv() && Bedarf(*v);
}

// The same conditions as Regel12 in another order: activation is asked first, so an inactive
// module keeps the output pane quiet.
bool Regel14(CKalmVariante* v) {
  return v != nullptr && v->IsWohngebaeude() && Aktiv() && VeUndANGegeben(*v) && Bedarf(*v);
}

// The reports of the reference building exist for envelope input only.
bool ReferenzWache(CKalmVariante* b) { return b != nullptr && b->enEingabeVerfahren == kHuelleingabe; }

// The graphic layout of the installation overview: the current diagram, or for detailed
// lines the catalogue diagram they match.
bool MitDiagramm(CKalmVariante& v) {
  if (v.GetAnlagenVerfahren() == kDiagramm) return true;
  // The catalogue is searched for detailed lines only. Without a match the overview falls back to
  // the plain layout.
  if (v.GetAnlagenVerfahren() == kStraenge) return v.FindPassendesEpDiagramm() != nullptr;
  return false;
}

// The common body of the overview for base variant and twin. Each caller passes its own static
// tree, so preparing one leaves the data of the other alone, unlike the strand topics.
bool AnlageAllgemein(LPARAM ctx1, LPARAM ctx2, CPrintEngine* engine, CKalmVariante* v, CDataTree& baum) {
  if (IstAbfrage(ctx1, ctx2)) return Regel14(v);
  if (v == nullptr) return false;
  int grafik = MitDiagramm(*v) ? 1 : 0;
  // The same two files serve all editions; only the graphic flag chooses between them.
  if (!Layout(engine, grafik != 0 ? L"KalmAnlageGrafik.prx" : L"KalmAnlage.prx")) return false;
  CDataTree* r = NeuerSatz(engine, baum);
  // The filler may change the flag, but the layout is already set by then, so the changed value
  // has no effect here.
  FillAnlagenbild(r, v, &grafik);
  FillKopfdaten(r, v, htPrj());
  return true;
}

constexpr Layouts kErgebnisse{L"GEGErgebnisse.prx", L"KalmErgebnisse.prx", L"KalmErgebnisse.prx"};
// Shared by the base and the reference topic, so both print on the same form for a given edition.
constexpr Layouts kGebaeudehuelle{L"GEGGebaeudehuelle.prx", L"KalmGebaeudehuelle.prx", L"KalmGebaeudehuelle.prx"};

// The common body for base variant and twin. It keeps no tree, because FillErgebnisse attaches its
// own; the layout must be accepted before that filler runs.
bool Ergebnisse(LPARAM ctx1, LPARAM ctx2, CPrintEngine* engine, CKalmVariante* v) {
  if (IstAbfrage(ctx1, ctx2)) return Regel12(v);
  if (v == nullptr || !Layout(engine, Waehle(kErgebnisse, *v))) return false;
  FillErgebnisse(engine, v);
  return true;
}

}  // namespace

bool PrintDeckblattWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) {
    // Only a demand certificate needs volume and floor area. The order of the tests keeps a
    // consumption certificate from causing messages about values it does not use.
    return b != nullptr && b->IsWohngebaeude() && Aktiv() && ((Bedarf(*b) && VeUndANGegeben(*b)) || Verbrauch(*b));
  }
  static CDataTree baum;
  constexpr Layouts kDatei{L"GEGEnergieAusweis2020_WG1.prx", L"KalmEnergieAusweis2014_WG1.prx", L"KalmEnergieAusweisWG1.prx"};
  return b != nullptr && Seite(pEngine, baum, b, Waehle(kDatei, *b), Je(*b, FillDeckblatt, FillDeckblattAlt));
}

bool PrintDeckblattNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  // The non-residential certificate pages are offered for consumption certificates only, so volume
  // and floor area are not asked for.
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && !b->IsWohngebaeude() && Aktiv() && Verbrauch(*b);
  static CDataTree baum;
  // GEG uses the 2014 form here, yet Je still treats it as a newer edition and picks
  // FillDeckblatt.
  constexpr Layouts kDatei{L"KalmEnergieAusweis2014_NWG1.prx", L"KalmEnergieAusweis2014_NWG1.prx", L"KalmEnergieAusweisNWG1.prx"};
  return b != nullptr && Seite(pEngine, baum, b, Waehle(kDatei, *b), Je(*b, FillDeckblatt, FillDeckblattAlt));
}

bool PrintBedarfWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  // The certificate kind is not tested, because the page is printed for both kinds; the kind only
  // decides the filler below.
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && b->IsWohngebaeude() && VeUndANGegeben(*b) && Aktiv();
  static CDataTree baum;
  constexpr Layouts kDatei{L"GEGEnergieAusweis2020_WG2.prx", L"KalmEnergieAusweis2014_WG2.prx", L"KalmEnergieAusweisWG2.prx"};
  if (b == nullptr) return false;
  // A consumption certificate has no demand figures: the page carries its head only.
  const Fueller fueller = Verbrauch(*b) ? NurKopf : Je(*b, FillBedarf, FillBedarfAlt);
  return Seite(pEngine, baum, b, Waehle(kDatei, *b), fueller);
}

bool PrintBedarfNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) {
    // 2009 is excluded to match the null entry in the layout table below; offering the topic there
    // would lead to a refused layout.
    return b != nullptr && !b->IsWohngebaeude() && Aktiv() && Verbrauch(*b) && !Ist2009(*b);
  }
  static CDataTree baum;
  constexpr Layouts kDatei{L"KalmEnergieAusweis2014_NWG2.prx", L"KalmEnergieAusweis2014_NWG2.prx", nullptr};
  // The topic is offered for consumption certificates alone, which have no demand figures, so the
  // head is all there is to write.
  return b != nullptr && Seite(pEngine, baum, b, Waehle(kDatei, *b), NurKopf);
}

bool PrintVerbrauchWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  // Open to both certificate kinds and without a test of volume or floor area; the kind is sorted
  // out when the page is filled.
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && b->IsWohngebaeude() && Aktiv();
  if (b == nullptr) return false;
  static CDataTree baum;
  bool erweitert = false;
  // The 2014 form is the default; the branches below replace it for GEG and 2009.
  const wchar_t* datei = L"KalmEnergieAusweis2014_WG3.prx";
  if (b->IsEditionGEG()) {
    datei = L"GEGEnergieAusweis2020_WG3.prx";
  } else if (Ist2009(*b)) {
    // Called for its effect, as the result is dropped. It has to come before the base variant's
    // consumption data is examined in the next line.
    GetKalmVerbrauch();
    erweitert = NeedsVerbrauchsseiteA(true, b->m_VerbrauchWohnen);
    datei = erweitert ? L"KalmEnergieAusweisWG3A.prx" : L"KalmEnergieAusweisWG3.prx";
  }
  // A demand certificate has no consumption figures: the page carries its head only.
  if (Bedarf(*b)) return Seite(pEngine, baum, b, datei, NurKopf);
  if (!Ist2009(*b)) return Seite(pEngine, baum, b, datei, FillVerbrauchWG);
  // Layout and second filler follow the same flag: the 3A form gets two records, the plain form
  // one. Separating them would leave a form with a record too many or too few.
  return Seite(pEngine, baum, b, datei, FillVerbrauchWGAlt, erweitert ? FillVerbrauchWGAltWerte : nullptr);
}

bool PrintVerbrauchNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && !b->IsWohngebaeude() && Aktiv() && Verbrauch(*b);
  if (b == nullptr) return false;
  static CDataTree baum;
  // The newer editions leave here; the rest of the function deals with 2009 alone.
  if (!Ist2009(*b)) return Seite(pEngine, baum, b, L"KalmEnergieAusweis2014_NWG3.prx", FillVerbrauchNWG);
  GetKalmVerbrauch();
  // The non-residential counterpart of the check in PrintVerbrauchWG: false selects this building
  // kind, and the matching consumption data goes with it.
  const bool erweitert = NeedsVerbrauchsseiteA(false, b->m_VerbrauchNichtwohnen);
  return Seite(pEngine, baum, b, erweitert ? L"KalmEnergieAusweisNWG3A.prx" : L"KalmEnergieAusweisNWG3.prx",
               FillVerbrauchNWGAlt, erweitert ? FillVerbrauchNWGAltWerte : nullptr);
}

bool PrintModernisierung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) {
    if (b == nullptr) return false;
    // The newer editions offer the page even with nothing to compare. With 0 names a 2014 variant
    // passes and a 2009 variant does not.
    const bool vergleich = Vergleiche() > 0 || !Ist2009(*b);
    // A demand certificate needs a residential building with volume and floor area; a consumption
    // certificate, in the next line, is accepted for both building kinds.
    if (Bedarf(*b)) return b->IsWohngebaeude() && VeUndANGegeben(*b) && Aktiv() && vergleich;
    return Verbrauch(*b) && Aktiv() && vergleich;
  }
  if (b == nullptr) return false;
  static CDataTree baum;
  const bool wg = b->IsWohngebaeude();
  // The table depends on the building kind and is therefore built at each call. For 2009 both
  // kinds share one file, and a non-residential GEG building uses the 2014 form.
  const Layouts datei{wg ? L"GEGEnergieAusweis2020_WG4.prx" : L"KalmEnergieAusweis2014_NWG4.prx",
                      wg ? L"KalmEnergieAusweis2014_WG4.prx" : L"KalmEnergieAusweis2014_NWG4.prx",
                      L"KalmEnergieAusweisModern1.prx"};
  return Seite(pEngine, baum, b, Waehle(datei, *b), Je(*b, FillModernisierung, FillModernisierungAlt));
}

// The continuation page for 2009. One name is enough for PrintModernisierung, while this page
// needs two: with 1 name only the first page is offered, with 2 both are.
bool PrintModernisierungZusatz(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) {
    if (b == nullptr || !Ist2009(*b)) return false;
    if (Bedarf(*b)) return b->IsWohngebaeude() && VeUndANGegeben(*b) && Vergleiche() >= 2 && Aktiv();
    return Verbrauch(*b) && Aktiv() && Vergleiche() >= 2;
  }
  static CDataTree baum;
  constexpr Layouts kDatei{nullptr, nullptr, L"KalmEnergieAusweisModern2.prx"};
  // For the newer editions Waehle answers null, so Seite returns false before the 2009 filler is
  // reached.
  return b != nullptr && Seite(pEngine, baum, b, Waehle(kDatei, *b), FillModernisierungZusatzAlt);
}

bool PrintErlaeuterungenWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && b->IsWohngebaeude() && Aktiv() && (Bedarf(*b) || Verbrauch(*b));
  static CDataTree baum;
  // The 2009 file ends in 4 where the newer ones end in 5, so the number in the name cannot be
  // derived from the topic.
  constexpr Layouts kDatei{L"GEGEnergieAusweis2020_WG5.prx", L"KalmEnergieAusweis2014_WG5.prx", L"KalmEnergieAusweisWG4.prx"};
  return b != nullptr && Seite(pEngine, baum, b, Waehle(kDatei, *b), Je(*b, FillErlaeuterungen, FillErlaeuterungenAlt));
}

bool PrintErlaeuterungenNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && !b->IsWohngebaeude() && Aktiv() && Verbrauch(*b);
  static CDataTree baum;
  constexpr Layouts kDatei{L"KalmEnergieAusweis2014_NWG5.prx", L"KalmEnergieAusweis2014_NWG5.prx", L"KalmEnergieAusweisNWG4.prx"};
  return b != nullptr && Seite(pEngine, baum, b, Waehle(kDatei, *b), Je(*b, FillErlaeuterungen, FillErlaeuterungenAlt));
}

// Offered under the same conditions as the other non-residential 2009 pages; GEG again prints on
// the 2014 form but counts as a newer edition for the filler.
bool PrintAushangNWG(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && Verbrauch(*b) && Aktiv() && !b->IsWohngebaeude();
  static CDataTree baum;
  constexpr Layouts kDatei{L"KalmEnergieAusweis2014_NWGAushang.prx", L"KalmEnergieAusweis2014_NWGAushang.prx",
                           L"KalmEnergieAusweisNWGAushang.prx"};
  return b != nullptr && Seite(pEngine, baum, b, Waehle(kDatei, *b), Je(*b, FillAushang, FillAushangAlt));
}

bool PrintErgebnisse(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  return Ergebnisse(ctx1, ctx2, pEngine, GetBasisVariante());
}

bool PrintGebaeudedaten(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) {
    // Only envelope input qualifies. Volume and floor area are asked first, so their absence is
    // reported even if a later condition would have ruled the topic out.
    return b != nullptr && VeUndANGegeben(*b) && b->IsWohngebaeude() && b->enEingabeVerfahren == kHuelleingabe &&
           Bedarf(*b) && Aktiv();
  }
  if (b == nullptr || !Layout(pEngine, Waehle(kGebaeudehuelle, *b))) return false;
  // The filler attaches its own tree, hence no static one here; it runs only once the layout has
  // been accepted.
  FillGebaeudehuelle(pEngine, b);
  return true;
}

bool PrintAnlageAllgemein(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  static CDataTree baum;
  return AnlageAllgemein(ctx1, ctx2, pEngine, GetBasisVariante(), baum);
}

bool PrintAnlageStrang(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine, CKalmVariante* variante, int art) {
  if (IstAbfrage(ctx1, ctx2)) return StrangRegel(variante, art);
  // The kind is checked before it is used as an index: 1 to 3 map to entries 0 to 2 of the table.
  if (variante == nullptr || art < kHeizung || art > kLueftung) return false;
  static const wchar_t* const kDatei[] = {L"KalmHeizung.prx", L"KalmTrinkwasser.prx", L"KalmLueftung.prx"};
  if (!Layout(pEngine, kDatei[art - 1])) return false;
  // One tree for all six strand topics: each preparation replaces the last.
  static CDataTree baum;
  CDataTree* r = NeuerSatz(pEngine, baum);
  CKalmVariante& v = *variante;
  // All lines of one kind are written into the same record. With an installation method other than
  // these two the record stays empty and the answer is still true.
  if (v.GetAnlagenVerfahren() == kStraenge) {
    if (art == kHeizung) {
      for (int i = 0; i < v.GetHeizungStrangAnzahl(); ++i) FillHeizungStrang(r, &v, v.GetHeizungStrang(i));
    } else if (art == kTrinkwasser) {
      for (int i = 0; i < v.GetTrinkwasserStrangAnzahl(); ++i) FillTrinkwasserStrang(r, &v, v.GetTrinkwasserStrang(i));
    } else {
      for (int i = 0; i < v.GetLueftungStrangAnzahl(); ++i) {
        CKalmLueftungStrang* lu = v.GetLueftungStrang(i);
        // Only ventilation lines are filtered by their active flag, in keeping with HatLueftung;
        // heating and hot water lines are all handed to their fillers.
        if (lu != nullptr && lu->Aktiv != 0) FillLueftungStrang(r, &v, lu);
      }
    }
  } else if (v.GetAnlagenVerfahren() == kDiagramm) {
    // A diagram has one line per kind at most. If it is missing, the record stays empty and the
    // page is still printed.
    if (art == kHeizung && v.GetDiagrammHeizungStrang() != nullptr) {
      FillHeizungStrang(r, &v, v.GetDiagrammHeizungStrang());
    } else if (art == kTrinkwasser && v.GetDiagrammTrinkwasserStrang() != nullptr) {
      FillTrinkwasserStrang(r, &v, v.GetDiagrammTrinkwasserStrang());
    } else if (art == kLueftung && v.GetDiagrammLueftungStrang() != nullptr && v.GetDiagrammLueftungStrang()->Aktiv != 0) {
      FillLueftungStrang(r, &v, v.GetDiagrammLueftungStrang());
    }
  }
  return true;
}

bool PrintHeizung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  return PrintAnlageStrang(ctx1, ctx2, pEngine, GetBasisVariante(), kHeizung);
}

bool PrintTrinkwasser(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  return PrintAnlageStrang(ctx1, ctx2, pEngine, GetBasisVariante(), kTrinkwasser);
}

bool PrintLueftung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  return PrintAnlageStrang(ctx1, ctx2, pEngine, GetBasisVariante(), kLueftung);
}

bool PrintLueftungWaermeverlust(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) return Regel18(b);
  if (b == nullptr) return false;
  constexpr Layouts kDatei{L"GEGLueftungWaermeverlust.prx", L"KalmLueftungWaermeverlust.prx", L"KalmLueftungWaermeverlust.prx"};
  if (!Layout(pEngine, Waehle(kDatei, *b))) return false;
  static CDataTree baum;
  CDataTree* r = NeuerSatz(pEngine, baum);
  if (b->GetAnlagenVerfahren() == kStraenge) {
    for (int i = 0; i < b->GetLueftungStrangAnzahl(); ++i) {
      CKalmLueftungStrang* lu = b->GetLueftungStrang(i);
      // The same test as in Regel18; each line that passes appends its rows to the one record.
      if (MitWaermeverlust(lu)) FillLueftungWaermeverlust(r, b, lu);
    }
  }
  return true;
}

bool PrintErgebnisseRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  // The guard tests the base variant and applies to query and preparation alike, so a changed
  // input method also stops a preparation. The rules themselves are then applied to the twin.
  if (!ReferenzWache(b)) return false;
  return Ergebnisse(ctx1, ctx2, pEngine, Zwilling(b));
}

bool PrintGebaeudedatenRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* t = Zwilling(GetBasisVariante());
  if (IstAbfrage(ctx1, ctx2)) {
    // Here the twin's own input method is tested, and only in the query, whereas the other
    // reference topics test that of the base variant through ReferenzWache.
    return t != nullptr && VeUndANGegeben(*t) && t->IsWohngebaeude() && t->enEingabeVerfahren == kHuelleingabe &&
           Bedarf(*t) && Aktiv();
  }
  if (t == nullptr || !Layout(pEngine, Waehle(kGebaeudehuelle, *t))) return false;
  FillGebaeudehuelle(pEngine, t);
  return true;
}

bool PrintAnlageAllgemeinRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (!ReferenzWache(b)) return false;
  // Separate from the tree of PrintAnlageAllgemein, so both overviews can be prepared one after
  // the other without overwriting each other.
  static CDataTree baum;
  return AnlageAllgemein(ctx1, ctx2, pEngine, Zwilling(b), baum);
}

bool PrintHeizungRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  // A null base variant ends at the guard; a missing twin is caught in PrintAnlageStrang, both in
  // the query and in the preparation.
  return ReferenzWache(b) && PrintAnlageStrang(ctx1, ctx2, pEngine, Zwilling(b), kHeizung);
}

bool PrintTrinkwasserRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  return ReferenzWache(b) && PrintAnlageStrang(ctx1, ctx2, pEngine, Zwilling(b), kTrinkwasser);
}

bool PrintLueftungRef(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  return ReferenzWache(b) && PrintAnlageStrang(ctx1, ctx2, pEngine, Zwilling(b), kLueftung);
}

bool PrintUnternehmererklaerung(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && Aktiv() && !b->IsEditionGEG();
  // No form for GEG: the query already rules that edition out, and the null entry refuses a
  // preparation as well.
  constexpr Layouts kDatei{nullptr, L"KalmUnternehmererklaerung2014.prx", L"KalmUnternehmererklaerung.prx"};
  if (b == nullptr || !Layout(pEngine, Waehle(kDatei, *b))) return false;
  FillUnternehmererklaerung(pEngine, b, htPrj());
  return true;
}

bool PrintWirtschaftlichkeit(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  if (IstAbfrage(ctx1, ctx2)) return b != nullptr && b->IsWohngebaeude() && VeUndANGegeben(*b) && Aktiv() && Bedarf(*b);
  // One form for all editions, so there is no table to choose from.
  if (b == nullptr || !Layout(pEngine, L"KalmWirtschaftlichkeit.prx")) return false;
  PrepareWirtschaftlichkeit(pEngine, b, htPrj());
  return true;
}

bool PrintKfWNachweis(LPARAM ctx1, LPARAM ctx2, CPrintEngine* pEngine) {
  CKalmVariante* b = GetBasisVariante();
  CKalmVariante* t = Zwilling(b);
  if (IstAbfrage(ctx1, ctx2)) {
    // The proof compares with the reference building, so it needs a twin whose transmission loss
    // and primary energy are above 0, and both calculation stages, heat balance and installation,
    // must have a non-zero status on the base variant.
    return b != nullptr && b->IsWohngebaeude() && VeGegeben(*b) && t != nullptr && ANGegeben(*b) && Aktiv() &&
           Bedarf(*b) && b->enEingabeVerfahren == kHuelleingabe && t->GetHTStrichBerechnet() > 0.0 &&
           t->GetQp() > 0.0 && b->m_nRechenStatus[StatusIndex(enRechenStatus::Waermebilanz)] != 0 &&
           b->m_nRechenStatus[StatusIndex(enRechenStatus::Anlage)] != 0;
  }
  // The twin is required here too, although only the base variant is passed on to the filler.
  if (b == nullptr || t == nullptr) return false;
  constexpr Layouts kDatei{L"GEGKfWNachweis.prx", L"KfWNachweis.prx", L"KfWNachweis.prx"};
  if (!Layout(pEngine, Waehle(kDatei, *b))) return false;
  static CDataTree baum;
  FillKfWNachweis(NeuerSatz(pEngine, baum), b, htPrj());
  return true;
}
