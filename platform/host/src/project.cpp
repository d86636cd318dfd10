// CProjekt: buildings, element numbers, copies, registrations, U-values and the
// calculation run; CGebaeude.
#include "host/project.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/bauteil.h"
#include "host/functions.h"
#include "host_state.h"
#include "tree_walk.h"

using namespace kalm::host;

namespace kalm::host::detail {

// GetNextProEle's place: the element it answered last as the next one, and the walk standing
// on it.
struct ProEleCursor {
  explicit ProEleCursor(CProjekt* projekt) : walk(projekt) {}
  CProElement* next = nullptr;
  TreeWalk walk;
};

}  // namespace kalm::host::detail

IMPLEMENT_DYNCREATE(CGebaeude, CProElement)
IMPLEMENT_DYNCREATE(CProjekt, CProElement)

CGebaeude::CGebaeude() : CProElement(kTypGebaeude) {}

LPCTSTR CGebaeude::getProKennung() const { return L"Gebaeude"; }

CProjekt::CProjekt() : CProElement(kTypProjekt) { m_strBezeichnung = L"Projekt"; }

CProjekt::~CProjekt() {
  // The tree goes while the number lookup still stands: each element leaves it as it goes.
  DeleteContents();
  while (!m_Elexe.IsEmpty()) delete m_Elexe.RemoveHead();
  for (auto& [pin, element] : m_Pins) element->m_pPinProjekt = nullptr;
  m_Pins.clear();
}

LPCTSTR CProjekt::getProKennung() const { return L"Projekt"; }

bool CProjekt::IstCurGebaeudeKind() const {
  if (m_pCurGebaeude == nullptr) return false;
  // Known to be a child while the list is unchanged since it was found there: opening a
  // project makes each building current in turn, and a search per question made that
  // quadratic in the buildings.
  if (m_nCurGebaeudeStand == m_Children.GetStand()) return true;
  if (m_Children.Find(m_pCurGebaeude) == nullptr) return false;
  m_nCurGebaeudeStand = m_Children.GetStand();
  return true;
}

CProElement* CProjekt::getCurGebaeude() const {
  if (IstCurGebaeudeKind()) return m_pCurGebaeude;
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    CProElement* child = m_Children.GetNext(pos);
    if (child->GetEleTyp() == kTypGebaeude) return child;
  }
  return nullptr;
}

void CProjekt::setCurGebaeude(CProElement* gebaeude) {
  if (gebaeude != nullptr && gebaeude->GetEleTyp() != kTypGebaeude) return;
  m_pCurGebaeude = gebaeude;
  // The caller hands a live element: its owner tells whether it is a child now (taking a
  // child out clears its owner and changes the list's stamp).
  m_nCurGebaeudeStand = gebaeude != nullptr && gebaeude->GetOwner() == this ? m_Children.GetStand() : 0;
}

CProElement* CProjekt::NewGebaeude(const CString& name) {
  auto* gebaeude = new CGebaeude;
  gebaeude->setBezeichnung(name);
  detail::AttachExtensions(gebaeude);
  AddChild(gebaeude, 0, -1);
  DefinePin(gebaeude);
  if (!IstCurGebaeudeKind()) setCurGebaeude(gebaeude);
  return gebaeude;
}

namespace {

bool Matches(const CProElement* e, int type) { return type == 0 || e->GetEleTyp() == type; }

POSITION ToPosition(CProElement* e) { return reinterpret_cast<POSITION>(e); }

// Non-zero while the modules' trees are walked: a module's root may ask for the project's
// elements to decide what it shows, and then gets the project tree alone.
int g_inModuleTrees = 0;

// Visits the modules' trees (through their own child iteration, without their roots) until
// visit answers true; answers whether it did. Nothing while the modules' trees are walked.
template <class F>
bool VisitModuleTrees(F&& visit) {
  if (g_inModuleTrees != 0) return false;
  struct Guard {
    Guard() { ++g_inModuleTrees; }
    ~Guard() { --g_inModuleTrees; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  } guard;
  bool stop = false;
  const std::vector<detail::WorkBench> trees = detail::GetState().workBenches;
  for (const auto& tree : trees) {
    if (tree.pRoot == nullptr) continue;
    for (POSITION pos = tree.pRoot->GetFirstChild(0); pos != nullptr && !stop;) {
      detail::Walk(tree.pRoot->GetNextChild(pos), [&](CProElement* e) {
        if (!stop) stop = visit(e);
      });
    }
    if (stop) return true;
  }
  return false;
}

// Visits the project tree in tree order, then the modules' trees, until visit answers true;
// answers whether it did.
template <class F>
bool VisitProEle(CProjekt* projekt, F&& visit) {
  detail::TreeWalk walk(projekt);
  for (CProElement* e = projekt; e != nullptr; e = walk.Next(e)) {
    if (visit(e)) return true;
  }
  return VisitModuleTrees(visit);
}

}  // namespace

POSITION CProjekt::GetFirstProEle(int type) {
  CProElement* first = nullptr;
  VisitProEle(this, [&](CProElement* e) {
    if (!Matches(e, type)) return false;
    first = e;
    return true;
  });
  return ToPosition(first);
}

CProElement* CProjekt::GetNextProEle(int type, POSITION& pos) {
  auto* current = reinterpret_cast<CProElement*>(pos);
  pos = nullptr;
  if (current == nullptr) return nullptr;
  // In the project tree the walk goes on from its last place when the tree is unchanged on
  // the way there; else current is found anew by address, so an element that left the tree
  // since ends the walk instead of being followed. A walk costs one step per element.
  detail::ProEleCursor* cursor = m_pEleCursor.get();
  if (cursor == nullptr || cursor->next != current || !cursor->walk.StandsOn(current)) {
    m_pEleCursor.reset();
    auto neu = std::make_unique<detail::ProEleCursor>(this);
    CProElement* e = this;
    while (e != nullptr && e != current) e = neu->walk.Next(e);
    if (e == current) {
      neu->next = current;
      m_pEleCursor = std::move(neu);
    }
    cursor = m_pEleCursor.get();
  }
  CProElement* next = nullptr;
  if (cursor != nullptr) {
    for (next = cursor->walk.Next(current); next != nullptr && !Matches(next, type);) next = cursor->walk.Next(next);
    cursor->next = next;
    if (next == nullptr) {
      // The project tree ends: the modules' trees follow.
      m_pEleCursor.reset();
      VisitModuleTrees([&](CProElement* e) {
        if (!Matches(e, type)) return false;
        next = e;
        return true;
      });
    }
    pos = ToPosition(next);
    return current;
  }
  // In a module's tree, or gone.
  bool seen = false;
  VisitModuleTrees([&](CProElement* e) {
    if (!seen) {
      seen = e == current;
      return false;
    }
    if (!Matches(e, type)) return false;
    next = e;
    return true;
  });
  if (!seen) return nullptr;
  pos = ToPosition(next);
  return current;
}

int CProjekt::DefinePin(CProElement* element) {
  if (element == nullptr) return 0;
  if (element->m_pPinProjekt == this) return element->m_nPin;
  if (element->m_pPinProjekt != nullptr) element->m_pPinProjekt->ForgetPin(element);
  int pin = element->m_nPin;
  if (pin <= 0 || m_Pins.count(pin) != 0) {
    const int highest = std::max(m_Pins.empty() ? 0 : m_Pins.rbegin()->first, m_nHoechsteGespeicherte);
    if (highest < INT_MAX) {
      pin = highest < 1 ? 1 : highest + 1;
    } else {
      // The numbers reach the top: take the lowest free one.
      pin = 1;
      for (const auto& entry : m_Pins) {
        if (entry.first != pin) break;
        ++pin;
      }
    }
  }
  m_Pins[pin] = element;
  element->m_nPin = pin;
  element->m_pPinProjekt = this;
  return pin;
}

CProElement* CProjekt::GetPinel(int pin) const {
  const auto it = m_Pins.find(pin);
  return it != m_Pins.end() ? it->second : nullptr;
}

void CProjekt::ForgetPin(CProElement* element) noexcept {
  const auto it = m_Pins.find(element->m_nPin);
  if (it != m_Pins.end() && it->second == element) m_Pins.erase(it);
  m_Used.erase(element);
  element->m_pPinProjekt = nullptr;
}

void CProjekt::CleanJustCopyPtrs() {
  for (auto& [pin, element] : m_Pins) detail::ElementAccess::ClearCopyLinks(element);
}

CProElement* CProjekt::CopyProElement(CProElement* source, CProElement* target) {
  if (source == nullptr || target == nullptr || !source->CanCopy(target)) return nullptr;
  CProElement* copy = target->AddChild(source, 1, -1);
  if (copy == nullptr || copy == source) return nullptr;
  DefinePin(copy);
  detail::Walk(copy, [](CProElement* e) { e->PostCopy(); });
  return copy;
}

void CProjekt::usedElesAdd(CProElement* element, CProElement* user) {
  if (element == nullptr || user == nullptr) return;
  ++m_Used[element];
}

bool CProjekt::IsUsed(const CProElement* element) const { return m_Used.count(element) != 0; }

const CString& CProjekt::GetText(enPrjText field) const {
  static const CString kEmpty;
  const int i = static_cast<int>(field);
  return i >= 0 && i < kPrjTextCount ? m_Texte[i] : kEmpty;
}

void CProjekt::SetText(enPrjText field, const CString& text) {
  const int i = static_cast<int>(field);
  if (i >= 0 && i < kPrjTextCount) m_Texte[i] = text;
}

void CProjekt::DefProElementElex(int eleTyp, CRuntimeClass* pClass) {
  Registration r;
  r.kind = RegistrationKind::ElementExtension;
  r.elementType = eleTyp;
  r.className = detail::ClassName(pClass);
  detail::Record(r);
  if (pClass == nullptr) return;
  auto& classes = detail::GetState().elexClasses;
  for (const auto& c : classes) {
    if (c.eleTyp == eleTyp && c.pClass == pClass) return;
  }
  classes.push_back({eleTyp, pClass});
  // The elements that are there already get theirs now.
  std::vector<CProElement*> elements;
  detail::TreeWalk walk(this);
  for (CProElement* e = this; e != nullptr; e = walk.Next(e)) {
    if (e->GetEleTyp() == eleTyp) elements.push_back(e);
  }
  for (CProElement* e : elements) detail::AttachExtension(e, pClass);
  // Nodes the project kept for such an extension go to it now, or, while the module is
  // still registering, once it has registered everything (its child classes too).
  if (detail::GetState().initModuleDepth == 0) detail::AdoptKeptNodes(this);
}

void CProjekt::DefProElementAssistentView(const proEleViewParam& param, bool flag) {
  detail::GetState().views.push_back({param, flag});
  Registration r;
  r.kind = RegistrationKind::AssistentView;
  r.moduleId = param.m_nModulId;
  r.elementType = param.m_nEleTyp;
  r.className = detail::ClassName(param.m_pViewClass);
  r.title = param.m_strTitel;
  r.flag = flag;
  detail::Record(r);
}

void CProjekt::AddKonfigPage(CRuntimeClass* pClass, bool flag) {
  detail::GetState().konfigPages.push_back({pClass, flag});
  Registration r;
  r.kind = RegistrationKind::KonfigPage;
  r.className = detail::ClassName(pClass);
  r.flag = flag;
  detail::Record(r);
}

namespace {

// The pair of surface resistances for a heat-flow direction.
void Resistances(int richtung, double rsiAuf, double rseAuf, double rsiHor, double rseHor, double rsiAb,
                 double rseAb, double& rsi, double& rse) {
  if (richtung > 0) {
    rsi = rsiAuf;
    rse = rseAuf;
  } else if (richtung < 0) {
    rsi = rsiAb;
    rse = rseAb;
  } else {
    rsi = rsiHor;
    rse = rseHor;
  }
}

}  // namespace

bool CProjekt::getfUwert(const CString& text, double, double, double, int richtung, double rsiAuf, double rseAuf,
                         double rsiHor, double rseHor, double rsiAb, double rseAb, double& U) const {
  U = 0.0;
  const CValString value(text);
  if (value.isNumber()) {
    U = value.Value();
    return true;
  }
  const CBauteilElement* konstruktion = getBauteil(text);
  if (konstruktion == nullptr) return false;
  double rsi = 0.0;
  double rse = 0.0;
  Resistances(richtung, rsiAuf, rseAuf, rsiHor, rseHor, rsiAb, rseAb, rsi, rse);
  U = konstruktion->GetUWert(rsi, rse);
  return U > 0.0;
}

bool CProjekt::getfUewert(const CString& text, double breite, double hoehe, int richtung, double rsiAuf,
                          double rseAuf, double rsiHor, double rseHor, double rsiAb, double rseAb, int,
                          double& U) const {
  return getfUwert(text, breite, hoehe, 0.0, richtung, rsiAuf, rseAuf, rsiHor, rseHor, rsiAb, rseAb, U);
}

bool CProjekt::checkUwert(const CString& text, int bFenster, int) const {
  if (CValString(text).isNumber()) return true;
  const CBauteilElement* konstruktion = getBauteil(text);
  return konstruktion != nullptr && konstruktion->m_bFenster == (bFenster != 0);
}

CProElement* CProjekt::getBauteilRootItem() const {
  for (POSITION pos = m_Children.GetHeadPosition(); pos != nullptr;) {
    CProElement* child = m_Children.GetNext(pos);
    if (child->GetEleTyp() == kTypBauteilKatalog) return child;
  }
  return nullptr;
}

CBauteilElement* CProjekt::getBauteil(const CString& name) const {
  CProElement* katalog = getBauteilRootItem();
  if (katalog == nullptr) return nullptr;
  CString wanted = name;
  wanted.Trim();
  if (wanted.IsEmpty()) return nullptr;
  auto& children = detail::ElementAccess::Children(katalog);
  for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
    auto* konstruktion = dynamic_cast<CBauteilElement*>(children.GetNext(pos));
    if (konstruktion == nullptr) continue;
    CString own = konstruktion->Bezeichnung();
    own.Trim();
    if (own.CompareNoCase(wanted) == 0) return konstruktion;
  }
  return nullptr;
}

CString& CProjekt::uWertToString(CString& out, double U) const {
  const int decimals = iUwertNks < 0 ? 0 : (iUwertNks > 10 ? 10 : iUwertNks);
  out.Format(L"%.*f", decimals, U);
  return out;
}

void CProjekt::Calculate(bool) {
  ++detail::GetState().records.calculations;
  m_Used.clear();
  const std::vector<detail::WorkBench> trees = detail::GetState().workBenches;
  for (enCalcPhase phase : {calcPhaseVorbereiten, calcPhaseBerechnen, calcPhaseAbschluss}) {
    auto visit = [phase](CProElement* e) { e->phaseCalculate(phase); };
    detail::Walk(this, visit);
    for (const auto& tree : trees) detail::Walk(tree.pRoot, visit);
  }
}

void CProjekt::Calculate(CProjekt* projekt, bool flag) {
  if (projekt != nullptr) projekt->Calculate(flag);
}

void CProjekt::CalculateAll(bool flag) {
  auto mark = [](CProElement* e) { e->NeedToCalc(0, false, nullptr, nullptr); };
  detail::Walk(this, mark);
  for (const auto& tree : detail::GetState().workBenches) detail::Walk(tree.pRoot, mark);
  Calculate(flag);
}
