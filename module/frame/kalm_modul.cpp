// CKalmExtensionModule: registration with the host, activation, name and catalogues.
#include "frame/kalm_modul.h"

#include "TravV1.h"
#include "calc/strang_variante.h"
#include "catalogues/builders.h"
#include "frame/geb_elex.h"
#include "frame/globals.h"
#include "frame/ht_elex.h"
#include "frame/kataloge_laden.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/resource_guard.h"
#include "frame/uebersetzen.h"
#include "frame/variante.h"
#include "mfc/msgbox.h"
#include "mfc/winapp.h"
#include "pages/a_page.h"
#include "pages/allgemeine_angaben_page.h"
#include "pages/allgemeine_anlagendaten_page.h"
#include "pages/allgemeine_gebaeudedaten_page.h"
#include "pages/detaillierung_page.h"
#include "pages/diagramme_produkte_page.h"
#include "pages/fenster_modifier.h"
#include "pages/ht_einfach_page.h"
#include "pages/hz_eingabe_page.h"
#include "pages/konfiguration_page.h"
#include "pages/kurzverfahren_page.h"
#include "pages/lu_eingabe_page.h"
#include "pages/projekt_page.h"
#include "pages/strangdaten_page.h"
#include "pages/tw_eingabe_page.h"
#include "pages/ve_page.h"
#include "pages/verbrauch_page.h"

namespace {

// The installation diagram and its heating lines: registered with the plain object class,
// as the diagram reads its lines itself and the host never creates them.
constexpr int kTypDiagramm = 6015;

// One row of the page table below. The title is kept as the untranslated key, because KalmText is
// applied only when InitModule registers the page.
struct Seite {
  int eleTyp;
  const char* titel;
  CRuntimeClass* klasse;
};

// The variant's pages in the order the host offers them, then the project's page.
const Seite kSeiten[] = {
    {kTypVariante, "Allgemeine Daten", RUNTIME_CLASS(CKalmAllgemeineAngabenPage)},
    {kTypVariante, "Verbrauch", RUNTIME_CLASS(CKalmVerbrauchPage)},
    {kTypVariante, "Gebäudedaten", RUNTIME_CLASS(CKalmAllgemeineGebaeudedatenPage)},
    {kTypVariante, "Gebäude-Kurzverfahren", RUNTIME_CLASS(CKalmKurzverfahrenPage)},
    {kTypVariante, "Schnelleingabe", RUNTIME_CLASS(CKalmHtEinfachPage)},
    {kTypVariante, "Volumen", RUNTIME_CLASS(CKalmVePage)},
    {kTypVariante, "Hüllfläche", RUNTIME_CLASS(CKalmAPage)},
    {kTypVariante, "Anlagentechnik", RUNTIME_CLASS(CKalmAllgemeineAnlagendatenPage)},
    {kTypVariante, "Anlagen-Auswahl", RUNTIME_CLASS(CKalmDiagrammeProduktePage)},
    {kTypVariante, "Strang anlegen", RUNTIME_CLASS(CKalmStrangdatenPage)},
    {kTypVariante, "Heizung", RUNTIME_CLASS(CKalmHzEingabePage)},
    {kTypVariante, "Lüftung", RUNTIME_CLASS(CKalmLuEingabePage)},
    {kTypVariante, "Trinkwasser", RUNTIME_CLASS(CKalmTWEingabePage)},
    {kTypVariante, "Ergebnis", RUNTIME_CLASS(CKalmDetaillierungPage)},
    {kTypProjektItem, "GEG/Kalm-Projekt", RUNTIME_CLASS(CKalmProjektPage)},
};

// The workbench picture, in the language's own copy when there is one. A missing file
// leaves the tree without a picture.
void LadeWorkBenchBild(CBitmap& bild) {
  const CString pfad = htGetRootPath() + L"Kalm\\Support\\KalmWorkBenchBtns.png";
  bild.LoadPng(CLocalizer::instance().GetLocalizedFileEx(pfad, 0, 0, 0, 0, Edition::GetVersionName()));
}

}  // namespace

// The root, the pictures and the module item are handed over by address. They are members and not
// locals, so these pointers stay valid after the return.
void CKalmExtensionModule::InitModule() {
  // Declared first, so that it covers the KalmText and LoadBitmap calls below until the function
  // returns.
  CModulResourceGuard guard;
  CProjekt* projekt = htPrj();
  projekt->DefProElementElex(kalm::host::kTypProjekt, RUNTIME_CLASS(CKalmHTElex));
  projekt->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
  m_nHostWert = 8194;

  // Loaded before the next line passes the bitmap's address on with the tree.
  LadeWorkBenchBild(m_WorkBenchBild);
  htAddWorkBenchTree(nullptr, 2, KalmText("GEG/Kalm"), &m_Root, &m_WorkBenchBild, true);

  m_strLangName = KalmText("GEG/Kalm Energieausweis nach Gebäudeenergiegesetz");
  m_nReserviert1 = 0;
  // The item is filled completely before htDefHtModule passes it on. The same object is used again
  // later: CKalmProjektItem::phaseCalculate asks it whether the module is active and writes the
  // result summary into its two lists.
  m_ModulItem.m_strTitel = KalmText("GEG/Kalm\nEnergieausweis");
  m_ModulItem.m_strKurzname = L"GEG/Kalm";
  m_ModulItem.m_nModulId = kKalmModulId;
  m_ModulItem.m_pRoot = &m_Root;
  m_ModulItem.m_pModul = this;
  m_ModulBild.LoadBitmap(kIdbModulBild);
  m_ModulItem.m_pBild = &m_ModulBild;
  m_nReserviert2 = 0;
  htDefHtModule(&m_ModulItem);

  // Pages are registered in table order, so moving a row in kSeiten moves the page. The parameter
  // object is made anew for each row and carries nothing over from the one before.
  for (const Seite& seite : kSeiten) {
    proEleViewParam param;
    param.m_nModulId = kKalmModulId;
    param.m_nEleTyp = seite.eleTyp;
    param.m_nReserviert = 0;
    param.m_strTitel = KalmText(seite.titel);
    param.m_pViewClass = seite.klasse;
    projekt->DefProElementAssistentView(param, false);
  }

  projekt->AddKonfigPage(RUNTIME_CLASS(CKalmKonfigurationPage), true);

  // Together with the next call this forms the chain building, certificate project, variant. The
  // key of the project must stay the one that CKalmProjektItem::getProKennung returns, as it names
  // the stored node.
  CProElement::defineChildClass(kTypProjektItem, kTypVariante, RUNTIME_CLASS(CKalmVariante), kKennungVariante,
                                KalmText("GEG/Kalm Variante"), true);
  CProElement::defineChildClass(kalm::host::kTypGebaeude, kTypProjektItem, RUNTIME_CLASS(CKalmProjektItem),
                                kKennungProjektItem, KalmText("GEG/Kalm Projekt"), true);
  CProElement::defineChildClass(kTypDiagramm, kTypHeizungStrang, RUNTIME_CLASS(CObject), L"KalmHeizung",
                                KalmText("GEG/Kalm Strang"), true);

  m_TreeIcons.LoadBitmap(kIdbTreeIcons);
  // The returned offset is kept because the module's icons share the tree's image list with
  // others; CKalmProjektItem::GetIconIndex returns it unchanged as the project's icon.
  g_nIconOffset = htAddTreeImageList(&m_TreeIcons);

  RegisterFensterModifier();
}

// Deactivation changes nothing here, so catalogues built once stay loaded. The project passed in
// is not used.
void CKalmExtensionModule::ActivateModul(CProjekt*, bool bAktivieren) {
  if (!bAktivieren) return;
  LoadKataloge();
  GetProjektItem();
}

// The returned reference is the caller's own string, so it is valid only as long as that string.
CString& CKalmExtensionModule::GetModulName(CString& out, int modulId) {
  out = modulId == kKalmModulId ? KalmText("GEG/Kalm") : CString();
  return out;
}

// Called on activation and again by the conversion of old projects. After a success further calls
// return at the flag; after a failure the flag is still false, so the next call tries again and
// may show the message again.
void CKalmExtensionModule::LoadKataloge() {
  CWaitCursor warten;
  if (g_bKatalogeGeladen) return;
  CString grund;
  // The builders run in the listed order. If the third one throws, FreeAlleKataloge runs with two
  // catalogues complete, the third perhaps begun and the fourth not started, so it has to cope
  // with all of these states.
  const bool gebaut = kalm::frame::BaueKatalogeEinmal(
      g_bKatalogeGeladen,
      {&BuildIrradianceTables, &BuildSolarCatalogue, &BuildUebergabeCatalogue, &BuildLueftungCatalogue},
      &FreeAlleKataloge, grund);
  // Reached with false only for a CException or a std::exception; others leave the function
  // without this message. The reason can be empty, and then the general sentence stands alone.
  if (!gebaut) {
    CModulResourceGuard guard;
    CString text = KalmText("Die Produktkataloge konnten nicht geladen werden.");
    if (!grund.IsEmpty()) text += L"\n" + grund;
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  }
}
