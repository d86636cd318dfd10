// The host's process-wide state: registrations, the current project, the records.
#include "host_state.h"

#include <algorithm>
#include <utility>

#include "host/bauteil.h"
#include "host/hostui.h"

namespace kalm::host::detail {

namespace {

// Keeps the process-wide state in a single holder, built on first use and already filled with the
// host's own child classes. The functions around it look classes up there, attach extensions to
// elements, retry nodes an element could not read earlier, and exchange the current project. The
// log of records is kept apart from the live registration lists, so it can be emptied without
// undoing a registration. A swap of the project also drops the report pointers that belong to the
// old one.
struct StateHolder {
  State state;
  StateHolder() {
    state.hostChildClasses = {
        {kTypProjekt, kTypGebaeude, RUNTIME_CLASS(CGebaeude), L"Gebaeude", L"Gebäude", true},
        {kTypProjekt, kTypBauteilKatalog, RUNTIME_CLASS(CBauteilKatalog), L"Bauteile", L"Bauteile", true},
        {kTypBauteilKatalog, kTypKonstruktion, RUNTIME_CLASS(CBauteilElement), L"Konstruktion", L"Konstruktion",
         true},
        {kTypGebaeude, kTypRaum, RUNTIME_CLASS(Raum), L"Raum", L"Raum", true},
        {kTypRaum, kTypRaumbauteil, RUNTIME_CLASS(CHtBauteil), L"Bauteil", L"Bauteil", true},
        // A room component's own: the windows and doors in a wall.
        {kTypRaumbauteil, kTypRaumbauteil, RUNTIME_CLASS(CHtBauteil), L"Bauteil", L"Bauteil", true},
    };
  }
  // The project goes first, while everything its elements reach in their destructors
  // still stands.
  ~StateHolder() { state.projekt.reset(); }
};

}  // namespace

// The holder is a function-local static, so it exists from the first call on, whatever the order
// in which other globals are initialised. Only its construction is synchronised by the language;
// later access to the state takes no lock here.
State& GetState() {
  static StateHolder holder;
  return holder.state;
}

// Adds to the log only; the live lists are not touched.
void Record(const Registration& registration) { GetState().records.registrations.push_back(registration); }

CString ClassName(const CRuntimeClass* pClass) {
  return pClass != nullptr && pClass->m_lpszClassName != nullptr ? CString(pClass->m_lpszClassName) : CString();
}

// The host's table is searched first and the first match wins, so a registered class cannot
// replace a host one with the same parent type and key. For kTypProjekt and "Bauteile" the answer
// stays CBauteilKatalog.
CRuntimeClass* ChildClassFor(int parentTyp, const CString& kennung) {
  const State& state = GetState();
  for (const auto* list : {&state.hostChildClasses, &state.childClasses}) {
    for (const ChildClass& c : *list) {
      if (c.parentTyp == parentTyp && c.kennung == kennung) return c.pClass;
    }
  }
  return nullptr;
}

void AttachExtensions(CProElement* element) {
  if (element == nullptr) return;
  // A copy: an extension's constructor or reader may register further classes.
  const std::vector<ElexClass> classes = GetState().elexClasses;
  for (const ElexClass& c : classes) {
    if (c.eleTyp == element->GetEleTyp()) AttachExtension(element, c.pClass);
  }
}

// Null means that nothing was attached: an argument was null, the element already has an extension
// of exactly this class, or the created object is no CProElex. The duplicate check makes repeated
// AttachExtensions calls harmless.
CProElex* AttachExtension(CProElement* element, CRuntimeClass* pClass) {
  if (element == nullptr || pClass == nullptr) return nullptr;
  for (int i = 0; i < element->GetElexCount(); ++i) {
    if (element->GetElex(i)->GetRuntimeClass() == pClass) return nullptr;
  }
  CObject* object = pClass->CreateObject();
  auto* elex = dynamic_cast<CProElex*>(object);
  if (elex == nullptr) {
    // The failed cast leaves object as the only pointer to what was created; if nothing was
    // created, deleting null does nothing.
    delete object;
    return nullptr;
  }
  ElementAccess::AttachElex(element, elex);
  return elex;
}

void AdoptKeptNodes(CProElement* element) {
  if (element == nullptr) return;
  {
    CurrentBuilding current(element);
    auto& kept = ElementAccess::UnknownNodes(element);
    for (POSITION pos = kept.GetHeadPosition(); pos != nullptr;) {
      const POSITION at = pos;
      // GetNext moves pos on before the node is removed, so the loop never steps from a removed
      // position. With A, B, C kept and B refused, pos is at C and B goes back before it; a
      // refused C finds pos null and goes to the tail.
      CProNodeBase* node = kept.GetNext(pos);
      kept.RemoveAt(at);
      // Taken: it is gone (read and freed); refused: it goes back to its place.
      if (!ElementAccess::ReadChildNode(element, node, true)) {
        if (pos != nullptr) {
          kept.InsertBefore(pos, node);
        } else {
          kept.AddTail(node);
        }
      }
    }
  }
  auto& children = ElementAccess::Children(element);
  // Walked after the kept nodes were read, so children just adopted get their own kept nodes tried
  // as well.
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) AdoptKeptNodes(children.GetNext(pos));
}

// Takes effect only for a building element while a project is open. Otherwise projekt_ stays null
// and the destructor changes nothing.
CurrentBuilding::CurrentBuilding(CProElement* element) {
  projekt_ = element != nullptr && element->GetEleTyp() == kTypGebaeude ? CurrentProject() : nullptr;
  if (projekt_ == nullptr) return;
  previous_ = projekt_->getCurGebaeude();
  projekt_->setCurGebaeude(element);
}

CurrentBuilding::~CurrentBuilding() {
  // Without a previous building there is nothing to restore, and the element stays the current
  // one.
  if (projekt_ != nullptr && previous_ != nullptr) projekt_->setCurGebaeude(previous_);
}

CProjekt* CurrentProject() { return GetState().projekt.get(); }

// The caller receives the outgoing project and decides when it is destroyed; by then the state
// already holds the new one, or none if null was passed.
std::unique_ptr<CProjekt> SwapProject(std::unique_ptr<CProjekt> projekt) {
  State& state = GetState();
  g_currentPinel = nullptr;
  // The report area shows lists and trees of the outgoing project's variants: they go with it.
  state.reportLinks = nullptr;
  state.reportRechts = nullptr;
  state.reportMaske.Empty();
  state.reportTree = nullptr;
  state.records.reportTree = nullptr;
  ++state.reportSerial;
  std::swap(state.projekt, projekt);
  return projekt;
}

}  // namespace kalm::host::detail

namespace kalm::host {

const Records& GetRecords() { return detail::GetState().records; }

void ClearRecords() { detail::GetState().records = Records(); }

// Hands back the listener it replaces, so a caller can reinstate it later.
OutputListener SetOutputListener(OutputListener listener) {
  return std::exchange(detail::GetState().listener, std::move(listener));
}

// Reads the live lists, not the log, so the result is the same after ClearRecords. The host's
// built-in child classes are left out.
std::vector<Registration> LiveRegistrations() {
  const detail::State& state = detail::GetState();
  std::vector<Registration> live;
  // The reference points into the vector and may dangle after the next add, so each entry is
  // filled before another is begun.
  auto add = [&live](RegistrationKind kind) -> Registration& {
    live.emplace_back();
    live.back().kind = kind;
    return live.back();
  };
  for (const auto& c : state.elexClasses) {
    Registration& r = add(RegistrationKind::ElementExtension);
    r.elementType = c.eleTyp;
    r.className = detail::ClassName(c.pClass);
  }
  for (const auto& v : state.views) {
    Registration& r = add(RegistrationKind::AssistentView);
    r.moduleId = v.param.m_nModulId;
    r.elementType = v.param.m_nEleTyp;
    r.className = detail::ClassName(v.param.m_pViewClass);
    r.title = v.param.m_strTitel;
    r.flag = v.flag;
  }
  for (const auto& k : state.konfigPages) {
    Registration& r = add(RegistrationKind::KonfigPage);
    r.className = detail::ClassName(k.pClass);
    r.flag = k.flag;
  }
  for (const auto& c : state.childClasses) {
    Registration& r = add(RegistrationKind::ChildClass);
    r.parentType = c.parentTyp;
    r.elementType = c.childTyp;
    r.className = detail::ClassName(c.pClass);
    r.key = c.kennung;
    r.title = c.anzeige;
    r.flag = c.flag;
  }
  for (std::size_t i = 0; i < state.workBenches.size(); ++i) {
    const auto& w = state.workBenches[i];
    Registration& r = add(RegistrationKind::WorkBenchTree);
    r.className = detail::ClassName(w.pClass);
    r.title = w.titel;
    r.id = w.art;
    r.flag = w.flag;
    // A tree without a root element reports type 0.
    r.elementType = w.pRoot != nullptr ? w.pRoot->GetEleTyp() : 0;
  }
  for (const auto& l : state.imageLists) add(RegistrationKind::TreeImageList).id = l.first;
  for (const CHtModuleItem* item : state.moduleItems) {
    Registration& r = add(RegistrationKind::ModuleItem);
    r.moduleId = item->m_nModulId;
    r.title = item->m_strTitel;
    r.key = item->m_strKurzname;
  }
  for (const auto& c : state.edmCallbacks) add(RegistrationKind::CallbackHandler).moduleId = c.m_nModulId;
  for (const auto& h : state.edmHandlers) {
    Registration& r = add(RegistrationKind::ElementDataModifier);
    r.moduleId = h.m_nModulId;
    r.elementType = h.m_nEleTyp;
    r.title = h.m_strName;
    r.id = h.m_nId;
  }
  return live;
}

}  // namespace kalm::host
