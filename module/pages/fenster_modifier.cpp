// RegisterFensterModifier and its callbacks.
#include "pages/fenster_modifier.h"

#include <cmath>
#include <limits>

#include "QHTBase.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "model/bauteil.h"
#include "frame/kalm_modul.h"
#include "frame/uebersetzen.h"
#include "pages/gs_prozent.h"

namespace {

// The host's element type of room components, the ones with windows.
constexpr int kTypBauteil = kalm::host::kTypRaumbauteil;
constexpr int kIdFensterWert = 1000001;
constexpr int kIdFsWert = 1000003;
constexpr int kHandlerFlags = 7;

enum class Eigenschaft { Keine, Gs, Ff, Fc, Fs };

// The callbacks tell the properties apart by their translated names.
Eigenschaft EigenschaftVon(const CString& name) {
  // Both sides pass through KalmText, so a source text changed here must change in
  // RegisterFensterModifier too, or the property falls to Keine and the callbacks ignore it.
  if (name == KalmText("Energiedurchlassgrad (gs)")) return Eigenschaft::Gs;
  if (name == KalmText("Glasanteil des Fensters (Ff)")) return Eigenschaft::Ff;
  if (name == KalmText("Abminderungsfaktor f\u00fcr Sonnenschutzvorrichtung (Fc)")) return Eigenschaft::Fc;
  if (name == KalmText("Abminderungsfaktor f\u00fcr \u00e4u\u00dfere Verschattung (Fs)")) return Eigenschaft::Fs;
  return Eigenschaft::Keine;
}

bool Editierbar(const CKalmBauteil& b, Eigenschaft e) {
  switch (e) {
    case Eigenschaft::Gs: return b.IsGsEditierbar();
    case Eigenschaft::Ff: return b.IsFfEditierbar();
    case Eigenschaft::Fc: return b.IsFcEditierbar();
    case Eigenschaft::Fs: return b.IsFsEditierbar();
    default: return false;
  }
}

// Appends the current variant's components to the host's list and returns how many; the list holds
// the variant's own pointers, not copies. Without a variant, or for another element type, it adds
// nothing and returns 0.
int EnumFenster(CEdmElementListe& liste, LPARAM, int typ) {
  if (typ != kTypBauteil) return 0;
  CKalmVariante* v = GetAktuelleVariante();
  if (v == nullptr) return 0;
  int anzahl = 0;
  for (POSITION pos = v->m_Bauteile.GetHeadPosition(); pos != nullptr;) {
    CKalmBauteil* b = v->m_Bauteile.GetNext(pos);
    if (b->GetEleTyp() != kTypBauteil) continue;
    liste.AddTail(b);
    ++anzahl;
  }
  return anzahl;
}

int GetFensterWert(CProElement* element, const CString& name, CString& text, double& wert, bool& editierbar) {
  // These defaults stay on the early return 0, and the largest double also stays for a gs of zero
  // or an empty Ff or Fc text.
  wert = std::numeric_limits<double>::max();  // no value
  text.Empty();
  editierbar = true;
  const auto* b = dynamic_cast<const CKalmBauteil*>(element);
  const Eigenschaft e = EigenschaftVon(name);
  if (b == nullptr || e == Eigenschaft::Keine) return 0;
  switch (e) {
    case Eigenschaft::Gs:
      if (std::fabs(b->GetGsWert()) > 1e-10) {
        // In per cent, as the envelope grid shows it.
        text = kalm::pages::GsProzentText(b->GetGs());
        // The value keeps the decimals the text drops: 0.625 becomes 62.5, while multiplying by
        // 1e8, rounding and dividing by 1e6 turns 0.6 into exactly 60.
        wert = std::round(b->GetGsWert() * 1e8) / 1e6;
      }
      break;
    case Eigenschaft::Ff:
      text = b->GetFf();
      if (!text.IsEmpty()) wert = b->GetFfWert();
      break;
    case Eigenschaft::Fc:
      text = b->GetFc();
      if (!text.IsEmpty()) wert = b->GetFcWert();
      break;
    case Eigenschaft::Fs:
      wert = b->GetFsWert();
      break;
    default:
      break;
  }
  editierbar = Editierbar(*b, e);
  return 1;
}

// Checks the input once before touching a component, then writes it to those in the list that are
// editable. A refused input changes nothing and returns 0; otherwise the return value counts the
// components written.
int SetFensterWert(CEdmElementListe& liste, const CString& name, const CString& text) {
  const Eigenschaft e = EigenschaftVon(name);
  const CValString wert(text);
  CString gs;  // the per cent given, as the components keep it
  bool gueltig = false;
  switch (e) {
    case Eigenschaft::Gs: {
      CString getrimmt = text;
      getrimmt.Trim();
      // GsAusProzent accepts an empty text, so emptiness is ruled out here first. Passing false
      // keeps decimals: "62.5" ends up as 0.625 in gs.
      gueltig = !getrimmt.IsEmpty() && kalm::pages::GsAusProzent(getrimmt, false, gs);
      break;
    }
    case Eigenschaft::Ff: gueltig = wert.ValidateFloat(L'F', 0.0, 1.0) == 1; break;
    case Eigenschaft::Fc: gueltig = wert.ValidateFloat(L'C', 0.0, 1.0) == 1; break;
    // Unlike Ff and Fc, Fs must be a plain number, because the write below uses its value and not
    // the text.
    case Eigenschaft::Fs: gueltig = wert.isNumber() && wert.Value() >= 0.0 && wert.Value() <= 1.0; break;
    default: break;
  }
  if (!gueltig) return 0;
  int anzahl = 0;
  for (POSITION pos = liste.GetHeadPosition(); pos != nullptr;) {
    auto* b = dynamic_cast<CKalmBauteil*>(liste.GetNext(pos));
    if (b == nullptr || !Editierbar(*b, e)) continue;
    switch (e) {
      case Eigenschaft::Gs: b->SetGs(gs); break;
      case Eigenschaft::Ff: b->SetFf(text); break;
      case Eigenschaft::Fc: b->SetFc(text); break;
      default: b->SetFs(wert.Value()); break;
    }
    ++anzahl;
  }
  // One recalculation after the loop covers all components; with none written the project is
  // neither marked as modified nor recalculated.
  if (anzahl > 0) {
    htMarkModified();
    if (CProjekt* projekt = htPrj()) projekt->Calculate(false);
  }
  return anzahl;
}

// Ff and Fs have no dialog, so the text comes back empty for them, as it does without a project.
void PickFensterWert(CString& text, LPARAM, const CString& name) {
  text.Empty();
  CProjekt* projekt = htPrj();
  if (projekt == nullptr) return;
  switch (EigenschaftVon(name)) {
    case Eigenschaft::Gs: text = projekt->DialogVariable(L"G"); break;
    case Eigenschaft::Fc: text = projekt->DialogFcWert(); break;
    default: break;
  }
}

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
  // Fs goes last because it alone carries its own id; the record is reused, so setting that id
  // before the loop would give it to the other three as well.
  handler.m_strName = KalmText("Abminderungsfaktor für äußere Verschattung (Fs)");
  handler.m_nId = kIdFsWert;
  addElementDataModifier(handler);
}
