// kalm info: the project as a tree of elements, extensions and kept nodes.
#include "info.h"

#include "QHTBase.h"

namespace kalm::app {

namespace {

constexpr int kMaxDepth = 64;

void Line(std::string& out, int depth, const std::string& text) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += text;
  out += '\n';
}

std::string Describe(CProElement* e) {
  LPCTSTR kennung = e->getProKennung();
  std::string text = kennung != nullptr && *kennung != 0 ? CString(kennung).ToUtf8() : std::string("element");
  text += " \"" + e->Bezeichnung().ToUtf8() + "\" type " + std::to_string(e->GetEleTyp());
  text += " number " + std::to_string(e->GetPin());
  return text;
}

void Element(std::string& out, CProElement* e, int depth) {
  Line(out, depth, Describe(e));
  if (depth >= kMaxDepth) return;
  for (int i = 0; i < e->GetElexCount(); ++i) {
    const CProElex* elex = e->GetElex(i);
    Line(out, depth + 1, "extension \"" + elex->GetKennung().ToUtf8() + "\" module " + std::to_string(elex->GetModulId()));
  }
  const auto& kept = e->GetUnknownNodes();
  for (POSITION pos = kept.GetHeadPosition(); pos != nullptr;) {
    Line(out, depth + 1, "kept node \"" + kept.GetNext(pos)->GetName().ToUtf8() + "\"");
  }
  for (POSITION pos = e->GetFirstChild(0); pos != nullptr;) {
    if (CProElement* child = e->GetNextChild(pos)) Element(out, child, depth + 1);
  }
}

}  // namespace

std::string ProjectTree(CProjekt* projekt) {
  std::string out;
  Element(out, projekt, 0);
  for (const auto& tree : kalm::host::WorkBenchTrees()) {
    Line(out, 0, "workbench \"" + tree.title.ToUtf8() + "\"");
    if (tree.root == nullptr) continue;
    for (POSITION pos = tree.root->GetFirstChild(0); pos != nullptr;) {
      if (CProElement* child = tree.root->GetNextChild(pos)) Element(out, child, 1);
    }
  }
  return out;
}

}  // namespace kalm::app
