// Writing a node tree as XML (docs/file-format.md), whole or not at all.
#include <string>

#include "report.h"
#include "trav/nodefile.h"
#include "win/atomic_write.h"
#include "win/path.h"
#include "xml_text.h"

namespace kalm::trav {
namespace {

using detail::AppendAttributeValue;
using detail::AppendContent;
using detail::NeedsEscape;

// Borrows the string's characters, so the string must outlive the view. The length is passed
// along, which keeps a null character inside the text from ending it early.
std::wstring_view View(const CString& s) {
  return std::wstring_view(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

// Appends a tree to the output depth first: a node's tag, its attributes, then its children. It
// stops at the first broken bound and leaves the partial text in place for the caller to discard.
class TreeWriter {
 public:
  TreeWriter(std::string& out, const NodeFileLimits& limits) : out_(out), limits_(limits) {}

  // False with why set when the tree breaks a bound the reader holds to.
  bool Node(const CProNodeBase& node, int depth, const CString& path) {
    // Counts as the reader does, with the root at depth 0, so a tree accepted here is not refused
    // for its depth on reading.
    if (depth > limits_.maxDepth) return Fail(path, L"nested deeper than " + Number(limits_.maxDepth) + L" levels");
    if (static_cast<std::size_t>(node.GetAttributCount()) > limits_.maxAttributes)
      return Fail(path, L"more than " + Number(limits_.maxAttributes) + L" attributes");
    if (static_cast<std::size_t>(node.GetChildCount()) > limits_.maxChildren)
      return Fail(path, L"more than " + Number(limits_.maxChildren) + L" children");
    if (!NameFits(node.GetName())) return Fail(path, L"name longer than " + Number(limits_.maxNameLength) + L" characters");

    const bool escaped = NeedsEscape(View(node.GetName()));
    Indent(depth);
    out_ += "<node name=\"";
    AppendAttributeValue(out_, View(node.GetName()), escaped);
    out_ += escaped ? "\" esc=\"1\">\n" : "\">\n";
    for (int i = 0; i < node.GetAttributCount(); ++i) {
      const CProNodeAttribut& a = *node.GetAttribut(i);
      if (!NameFits(a.GetName()))
        return Fail(path, L"attribute name longer than " + Number(limits_.maxNameLength) + L" characters");
      if (static_cast<std::size_t>(a.GetValue().GetLength()) > limits_.maxTextLength)
        return Fail(path, L"attribute \"" + a.GetName() + L"\": value longer than " + Number(limits_.maxTextLength) +
                              L" characters");
      // One mark covers both name and value, because the reader decodes the two by the same flag.
      // If only the value needs escaping, the name is written in escaped form as well.
      const bool esc = NeedsEscape(View(a.GetName())) || NeedsEscape(View(a.GetValue()));
      Indent(depth + 1);
      out_ += "<attr name=\"";
      AppendAttributeValue(out_, View(a.GetName()), esc);
      out_ += esc ? "\" esc=\"1\">" : "\">";
      AppendContent(out_, View(a.GetValue()), esc);
      out_ += "</attr>\n";
    }
    for (int i = 0; i < node.GetChildCount(); ++i) {
      const CProNodeBase& child = *node.GetChild(i);
      // The path grows with each level only to name the place in a message.
      if (!Node(child, depth + 1, path + L"/" + child.GetName())) return false;
    }
    Indent(depth);
    out_ += "</node>\n";
    return true;
  }

  const CString& Why() const { return why_; }

 private:
  static CString Number(std::size_t n) { return CString(std::to_wstring(n).c_str()); }
  static CString Number(int n) { return CString(std::to_wstring(n).c_str()); }
  bool NameFits(const CString& s) const { return static_cast<std::size_t>(s.GetLength()) <= limits_.maxNameLength; }
  // One space more than the depth, as the root already stands inside <ProNodeFile>: the root gets
  // one space, its attributes two.
  void Indent(int depth) { out_.append(static_cast<std::size_t>(depth) + 1, ' '); }
  bool Fail(const CString& path, const CString& what) {
    why_ = L"node \"" + path + L"\": " + what;
    return false;
  }

  std::string& out_;
  const NodeFileLimits& limits_;
  CString why_;
};

// Builds the complete text in memory under the default limits. On failure bytes is empty and why
// holds the reason; reporting is left to the caller, who knows whether a file is involved.
bool Serialize(const CProNodeBase& root, std::string& bytes, CString& why) {
  const NodeFileLimits limits;
  bytes.clear();
  bytes += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProNodeFile version=\"";
  bytes += std::to_string(kNodeFileVersion);
  bytes += "\">\n";
  TreeWriter writer(bytes, limits);
  if (!writer.Node(root, 0, root.GetName())) {
    why = writer.Why();
    bytes.clear();
    return false;
  }
  bytes += "</ProNodeFile>\n";
  // The total is known only now, since tags, indentation and escapes add to the texts checked one
  // by one.
  if (bytes.size() > limits.maxFileBytes) {
    why = L"the file would be larger than " + CString(std::to_wstring(limits.maxFileBytes).c_str()) + L" bytes";
    bytes.clear();
    return false;
  }
  return true;
}

}  // namespace

bool WriteNodeTree(const CProNodeBase& root, std::string& bytes) {
  CString why;
  if (Serialize(root, bytes, why)) return true;
  detail::Report(L"Node tree not written: " + why);
  return false;
}

}  // namespace kalm::trav

bool CProNodeBase::WriteToFile(const CString& path, bool, bool) const {
  std::string bytes;
  CString why;
  // Serialising comes first, so a tree that breaks a bound is refused before the target file is
  // touched. The two flags have no effect.
  if (!kalm::trav::Serialize(*this, bytes, why)) {
    kalm::trav::detail::Report(L"Node file \"" + path + L"\" not written: " + why);
    return false;
  }
  std::wstring error;
  if (!kalm::win::WriteFileAtomic(kalm::win::PosixPath(kalm::trav::View(path)), bytes, &error)) {
    kalm::trav::detail::Report(L"Node file \"" + path + L"\" not written: " + CString(std::wstring_view(error)));
    return false;
  }
  return true;
}
