// RegisterFensterModifier and its callbacks.
#include "pages/fenster_modifier.h"

#include "QHTBase.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"

namespace {

// The host's element type of room components, the ones with windows.
constexpr int kTypBauteil = kalm::host::kTypRaumbauteil;
constexpr int kIdFensterWert = 1000001;
constexpr int kIdFsWert = 1000003;
constexpr int kHandlerFlags = 7;

int EnumFenster(CEdmElementListe&, LPARAM, int) { return 0; }

int GetFensterWert(CProElement*, const CString&, CString&, double&, bool&) { return 0; }

int SetFensterWert(CEdmElementListe&, const CString&, const CString&) { return 0; }

void PickFensterWert(CString& text, LPARAM, const CString&) { text.Empty(); }

}  // namespace

void RegisterFensterModifier() {
  setCallbackHandler({kKalmModulId, &EnumFenster});
  CEdmHandler handler;
  handler.m_nModulId = kKalmModulId;
  handler.m_nEleTyp = kTypBauteil;
  handler.m_nId = kIdFensterWert;
  handler.m_pGet = &GetFensterWert;
  handler.m_pSet = &SetFensterWert;
  handler.m_pPick = &PickFensterWert;
  handler.m_nFlags = kHandlerFlags;
  for (const char* name : {"Energiedurchlassgrad (gs)", "Glasanteil des Fensters (Ff)",
                           "Abminderungsfaktor für Sonnenschutzvorrichtung (Fc)"}) {
    handler.m_strName = KalmText(name);
    addElementDataModifier(handler);
  }
  handler.m_strName = KalmText("Abminderungsfaktor für äußere Verschattung (Fs)");
  handler.m_nId = kIdFsWert;
  addElementDataModifier(handler);
}
