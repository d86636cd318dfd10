// What the print tests share: a host project with one building, its certificate project and
// base variant, the module switched on, and the 27 topic callbacks in table order. The
// engine runs in data mode, so every layout path is accepted unread and the tests read the
// path and the tree the callbacks leave.
#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "QHTBase.h"
#include "frame/geb_elex.h"
#include "frame/kalm_modul.h"
#include "frame/projekt_item.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"
#include "host/recorder.h"
#include "print/druck_callbacks.h"
#include "trav/datatree.h"
#include "trav/printengine.h"

namespace kalm::test {

inline constexpr DRUCKTHEMA_CALLBACK kThemen[] = {
    PrintDeckblattWG,      PrintDeckblattNWG,       PrintBedarfWG,
    PrintBedarfNWG,        PrintVerbrauchWG,        PrintVerbrauchNWG,
    PrintModernisierung,   PrintModernisierungZusatz, PrintErlaeuterungenWG,
    PrintErlaeuterungenNWG, PrintAushangNWG,        PrintErgebnisse,
    PrintGebaeudedaten,    PrintAnlageAllgemein,    PrintHeizung,
    PrintTrinkwasser,      PrintLueftung,           PrintLueftungWaermeverlust,
    PrintErgebnisseRef,    PrintGebaeudedatenRef,   PrintAnlageAllgemeinRef,
    PrintHeizungRef,       PrintTrinkwasserRef,     PrintLueftungRef,
    PrintUnternehmererklaerung, PrintWirtschaftlichkeit, PrintKfWNachweis,
};
inline constexpr int kAnzahlThemen = static_cast<int>(std::size(kThemen));

// Host building types.
inline constexpr int kEinfamilienhaus = 0;
inline constexpr int kBuero = 4;

class DruckTest : public testing::Test {
 protected:
  void SetUp() override {
    kalm::host::NewProject()->DefProElementElex(kalm::host::kTypGebaeude, RUNTIME_CLASS(CKalmGebElex));
    CProjekt* projekt = kalm::host::NewProject();
    projekt->setCurGebaeude(projekt->NewGebaeude(L"Haus"));
    htPrj()->setGebTyp(kEinfamilienhaus);
    item_ = GetProjektItem();
    b_ = GetBasisVariante();
    ASSERT_NE(b_, nullptr);
    myExtensionModule.m_ModulItem.setIsAktiv(1);
    CPrintEngine::SetDataMode(true);
    engine_.reset(CPrintEngine::newInstance(nullptr));
  }
  void TearDown() override {
    engine_.reset();
    CPrintEngine::SetDataMode(false);
    myExtensionModule.m_ModulItem.setIsAktiv(0);
    htPrj()->setGebTyp(kEinfamilienhaus);
    kalm::host::NewProject();
  }

  // Asked with both contexts 0.
  bool Verfuegbar(int thema) { return kThemen[thema - 1](0, 0, engine_.get()); }
  std::set<int> AlleVerfuegbaren() {
    std::set<int> s;
    for (int t = 1; t <= kAnzahlThemen; ++t) {
      if (Verfuegbar(t)) s.insert(t);
    }
    return s;
  }
  // Two non-zero contexts, as the host's print dialog passes them.
  bool Vorbereiten(int thema) { return kThemen[thema - 1](1, thema, engine_.get()); }

  // The file name of the layout the engine was pointed at; empty when none.
  std::string Layout() const {
    std::string pfad = engine_->GetLayoutPath().ToUtf8();
    const std::size_t schnitt = pfad.find_last_of("\\/");
    return schnitt == std::string::npos ? pfad : pfad.substr(schnitt + 1);
  }
  const CDataTree* Baum() const { return engine_->GetDataPtr(); }

  CKalmProjektItem* item_ = nullptr;
  CKalmVariante* b_ = nullptr;
  std::unique_ptr<CPrintEngine> engine_;
};

// The value last written under the name, or "<none>".
inline std::string Wert(const CDataTree* r, const wchar_t* name) {
  CString w;
  if (r == nullptr || !r->GetValue(name, w)) return "<none>";
  return w.ToUtf8();
}

// Every value of the record by name, the last write of a name winning.
inline std::map<std::string, std::string> Werte(const CDataTree* r) {
  std::map<std::string, std::string> m;
  if (r == nullptr) return m;
  for (const CDataTree::Value& v : r->GetValues()) m[v.Name.ToUtf8()] = v.Text.ToUtf8();
  return m;
}

}  // namespace kalm::test
