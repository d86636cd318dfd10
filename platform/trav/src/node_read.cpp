// Reading a node file: a SAX parse through libxml2 with no DTD, no entities and no network,
// bounded in depth, counts and lengths; a refused file gives null, never half a tree.
#include <fcntl.h>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "report.h"
#include "trav/nodefile.h"
#include "win/path.h"
#include "xml_text.h"

namespace kalm::trav {
namespace {

// An escaped character takes at most 11 bytes ("\u{7fffffff}"), so a value of maxTextLength
// characters never needs more raw bytes than this many per character.
constexpr std::size_t kMaxBytesPerChar = 12;

// The kinds of element that can be open. The innermost one decides which elements and which text
// may come next.
enum class Open { File, Node, Attr };

// What the SAX callbacks share during one parse; libxml2 hands it to them as their context
// pointer. Each open <node> has an entry in both nodes and open, while <ProNodeFile> and <attr>
// stand only in open.
struct ReadState {
  explicit ReadState(const NodeFileLimits& l) : limits(l) {}

  // Only a reference, so the caller's limits must outlive the parse.
  const NodeFileLimits& limits;
  xmlParserCtxtPtr ctxt = nullptr;
  std::unique_ptr<CProNodeBase> root;
  std::vector<CProNodeBase*> nodes;  // the open nodes, outermost first; all owned by root
  std::vector<Open> open;
  CProNodeAttribut* attr = nullptr;  // the open attribute (owned by its node)
  bool attrEscaped = false;
  std::string text;                  // raw value of the open attribute
  std::wstring decoded;              // its characters, reused from value to value
  bool sawFile = false;
  std::string failure;               // our reason for refusing, first one wins
  std::string parserError;           // libxml2's first complaint
};

std::string Utf8(const CString& s) { return s.ToUtf8(); }

// The names of the open nodes joined with '/', as in "plant/pump", for use in messages.
std::string NodePath(const ReadState& st) {
  std::string path;
  for (const CProNodeBase* n : st.nodes) {
    if (!path.empty()) path += '/';
    path += Utf8(n->GetName());
  }
  return path;
}

// Records the first reason with the parser's current line and stops the parse. Callbacks that
// still arrive see a filled failure and return, so a later fault cannot replace the first one.
void Fail(ReadState& st, const std::string& why) {
  if (!st.failure.empty()) return;
  st.failure = "line " + std::to_string(xmlSAX2GetLineNumber(st.ctxt)) + ": " + why;
  xmlStopParser(st.ctxt);
}

// Needs a terminated, non-null string, and the view lasts only as long as the parser's own buffer.
std::string_view Str(const xmlChar* s) { return std::string_view(reinterpret_cast<const char*>(s)); }

// An attribute value as SAX2 hands it over. Without entity substitution libxml2 passes an
// '&' of the value as "&#38;", which is undone here.
std::string AttributeValue(const xmlChar* first, const xmlChar* last) {
  // The value is not terminated; its end comes from the second pointer.
  const std::string_view raw(reinterpret_cast<const char*>(first), static_cast<std::size_t>(last - first));
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '&' && raw.compare(i, 5, "&#38;") == 0) {
      out.push_back('&');
      // Skips the rest of the five characters, the loop's own step taking the last: "a&#38;b"
      // becomes "a&b".
      i += 4;
    } else {
      out.push_back(raw[i]);
    }
  }
  return out;
}

// The XML attributes of one of our elements: each must be among the allowed names.
struct XmlAttributes {
  // The flags tell a missing attribute from one that is present but empty.
  std::string name, esc, version;
  bool hasName = false, hasEsc = false, hasVersion = false;
};

bool ReadXmlAttributes(ReadState& st, std::string_view element, int count, const xmlChar** attributes,
                       bool isFileElement, XmlAttributes& out) {
  for (int i = 0; i < count; ++i) {
    // SAX2 passes five pointers per attribute: local name, prefix, namespace URI, and the start
    // and end of the value.
    const xmlChar** a = attributes + 5 * i;
    const std::string_view local = Str(a[0]);
    if (a[1] || a[2]) {
      Fail(st, "<" + std::string(element) + ">: namespaced attribute \"" + std::string(local) + "\" is not allowed");
      return false;
    }
    std::string value = AttributeValue(a[3], a[4]);
    // <ProNodeFile> may carry only a version, <node> and <attr> only name and esc. Anything else
    // refuses the file instead of being dropped silently.
    if (isFileElement && local == "version") {
      out.version = std::move(value);
      out.hasVersion = true;
    } else if (!isFileElement && local == "name") {
      out.name = std::move(value);
      out.hasName = true;
    } else if (!isFileElement && local == "esc") {
      out.esc = std::move(value);
      out.hasEsc = true;
    } else {
      Fail(st, "<" + std::string(element) + ">: unknown attribute \"" + std::string(local) + "\"");
      return false;
    }
  }
  return true;
}

// The name of a <node> or <attr>, and whether its texts carry our escape.
bool NameAndEscape(ReadState& st, std::string_view element, const XmlAttributes& xa, CString& name, bool& escaped) {
  if (!xa.hasName) {
    Fail(st, "<" + std::string(element) + "> without a name");
    return false;
  }
  // The escape mark is either absent or exactly "1"; even esc="0" is refused.
  if (xa.hasEsc && xa.esc != "1") {
    Fail(st, "<" + std::string(element) + ">: esc=\"" + xa.esc + "\" (only \"1\" is written)");
    return false;
  }
  escaped = xa.hasEsc;
  // A coarse bound on the raw bytes, checked before the work of decoding. With a limit of 100
  // characters, 1200 bytes still pass here; the exact count follows once the name is decoded.
  if (xa.name.size() > st.limits.maxNameLength * kMaxBytesPerChar) {
    Fail(st, "<" + std::string(element) + ">: name longer than " + std::to_string(st.limits.maxNameLength) +
                 " characters");
    return false;
  }
  std::wstring wide;
  std::string why;
  if (!detail::DecodeText(xa.name, escaped, wide, why)) {
    Fail(st, "<" + std::string(element) + ">: name: " + why);
    return false;
  }
  // Now the limit applies to the decoded characters, since an escape takes several raw bytes for
  // one of them.
  if (wide.size() > st.limits.maxNameLength) {
    Fail(st, "<" + std::string(element) + ">: name longer than " + std::to_string(st.limits.maxNameLength) +
                 " characters");
    return false;
  }
  name = CString(std::wstring_view(wide));
  return true;
}

void StartNode(ReadState& st, const XmlAttributes& xa) {
  CString name;
  bool escaped = false;
  if (!NameAndEscape(st, "node", xa, name, escaped)) return;
  // The number of nodes already open, so the root has depth 0. A maxDepth of 2 therefore allows
  // three levels: root, child and grandchild.
  const int depth = static_cast<int>(st.nodes.size());
  if (depth > st.limits.maxDepth) {
    Fail(st, "node \"" + NodePath(st) + "/" + Utf8(name) + "\": nested deeper than " +
                 std::to_string(st.limits.maxDepth) + " levels");
    return;
  }
  // The root belongs to the unique_ptr and later nodes to their parents, so a refused parse frees
  // the whole partial tree with the state.
  if (st.nodes.empty()) {
    st.root = std::make_unique<CProNodeBase>(name);
    st.nodes.push_back(st.root.get());
  } else {
    CProNodeBase* parent = st.nodes.back();
    // Tested before the child is added: a parent that already holds maxChildren takes no further
    // one.
    if (static_cast<std::size_t>(parent->GetChildCount()) >= st.limits.maxChildren) {
      Fail(st, "node \"" + NodePath(st) + "\": more than " + std::to_string(st.limits.maxChildren) + " children");
      return;
    }
    // AddChild returns the new node itself here, as it is neither null nor its own parent.
    st.nodes.push_back(parent->AddChild(new CProNodeBase(name)));
  }
  st.open.push_back(Open::Node);
}

void StartAttr(ReadState& st, const XmlAttributes& xa) {
  CString name;
  bool escaped = false;
  if (!NameAndEscape(st, "attr", xa, name, escaped)) return;
  // The caller lets <attr> through only directly inside a node, so nodes is not empty here.
  CProNodeBase* node = st.nodes.back();
  if (static_cast<std::size_t>(node->GetAttributCount()) >= st.limits.maxAttributes) {
    Fail(st, "node \"" + NodePath(st) + "\": more than " + std::to_string(st.limits.maxAttributes) + " attributes");
    return;
  }
  // The attribute joins its node at once, still without a value; OnEndElement sets that when the
  // text is complete.
  st.attr = node->AddAttribut(new CProNodeAttribut(std::move(name)));
  st.attrEscaped = escaped;
  st.text.clear();
  st.open.push_back(Open::Attr);
}

// Checks each start tag against the innermost open element. With nothing open only <ProNodeFile>
// may come; inside it stands one root <node>; a node takes <node> and <attr>; an <attr> takes text
// only. Entries are pushed only after the tag has passed its checks, so the stacks never hold a
// refused element.
void OnStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                    int nbNamespaces, const xmlChar**, int nbAttributes, int, const xmlChar** attributes) {
  auto& st = *static_cast<ReadState*>(ctx);
  if (!st.failure.empty()) return;
  const std::string element(Str(localname));
  if (prefix || uri || nbNamespaces > 0) {
    Fail(st, "<" + element + ">: namespaces are not part of a node file");
    return;
  }
  XmlAttributes xa;
  if (st.open.empty()) {
    if (element != "ProNodeFile") {
      Fail(st, "not a node file: the root element is <" + element + ">, expected <ProNodeFile>");
      return;
    }
    if (!ReadXmlAttributes(st, element, nbAttributes, attributes, true, xa)) return;
    if (!xa.hasVersion) {
      Fail(st, "<ProNodeFile> carries no format version");
      return;
    }
    // Compared as text, not as a number, so a version written with an extra leading zero is
    // refused too.
    if (xa.version != std::to_string(kNodeFileVersion)) {
      Fail(st, "format version \"" + xa.version + "\" is not supported (this program reads version " +
                   std::to_string(kNodeFileVersion) + ")");
      return;
    }
    st.sawFile = true;
    st.open.push_back(Open::File);
    return;
  }
  const Open parent = st.open.back();
  if (parent == Open::Attr) {
    Fail(st, "<" + element + "> inside the value of attribute \"" + Utf8(st.attr->GetName()) + "\"");
    return;
  }
  if (element == "node") {
    // root stays set after the first tree has closed, which is how a second one beside it is
    // noticed.
    if (parent == Open::File && st.root) {
      Fail(st, "a second root node: a node file holds one tree");
      return;
    }
    if (ReadXmlAttributes(st, element, nbAttributes, attributes, false, xa)) StartNode(st, xa);
  } else if (element == "attr" && parent == Open::Node) {
    if (ReadXmlAttributes(st, element, nbAttributes, attributes, false, xa)) StartAttr(st, xa);
  } else {
    Fail(st, "unexpected element <" + element + ">" +
                 (parent == Open::File ? std::string(" in <ProNodeFile>") : " in node \"" + NodePath(st) + "\""));
  }
}

void OnEndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto& st = *static_cast<ReadState*>(ctx);
  // After a refusal the start tag may not have been pushed, so popping for its end tag would take
  // away the wrong entry.
  if (!st.failure.empty() || st.open.empty()) return;
  const Open closing = st.open.back();
  st.open.pop_back();
  if (closing == Open::Node) {
    st.nodes.pop_back();
  } else if (closing == Open::Attr) {
    std::wstring& value = st.decoded;
    std::string why;
    // Decoding waits for the end tag because the parser may deliver a value in several pieces, and
    // a cut could fall inside an escape.
    if (!detail::DecodeText(st.text, st.attrEscaped, value, why)) {
      Fail(st, "node \"" + NodePath(st) + "\", attribute \"" + Utf8(st.attr->GetName()) + "\": " + why);
      return;
    }
    if (value.size() > st.limits.maxTextLength) {
      Fail(st, "node \"" + NodePath(st) + "\", attribute \"" + Utf8(st.attr->GetName()) + "\": value longer than " +
                   std::to_string(st.limits.maxTextLength) + " characters");
      return;
    }
    st.attr->SetValue(CString(std::wstring_view(value)));  // moved in: one copy of the text
    st.attr = nullptr;
    st.text.clear();
  }
}

// Serves plain text, ignorable white space and CDATA alike, so a CDATA section inside a value is
// simply more of that value.
void OnCharacters(void* ctx, const xmlChar* ch, int len) {
  auto& st = *static_cast<ReadState*>(ctx);
  if (!st.failure.empty()) return;
  const std::string_view chunk(reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len));
  if (!st.open.empty() && st.open.back() == Open::Attr) {
    // Checked before appending, so the buffer cannot grow past the raw bound however many pieces
    // arrive. The exact limit on characters is applied in OnEndElement.
    if (st.text.size() + chunk.size() > st.limits.maxTextLength * kMaxBytesPerChar) {
      Fail(st, "node \"" + NodePath(st) + "\", attribute \"" + Utf8(st.attr->GetName()) + "\": value longer than " +
                   std::to_string(st.limits.maxTextLength) + " characters");
      return;
    }
    st.text.append(chunk);
    return;
  }
  // Between elements only the layout's white space may stand.
  if (chunk.find_first_not_of(" \t\r\n") != std::string_view::npos) {
    Fail(st, st.nodes.empty() ? std::string("text outside the node tree")
                              : "text in node \"" + NodePath(st) + "\" outside an attribute value");
  }
}

// Called when the parser meets a DOCTYPE; the refusal comes before any of its declarations could
// matter.
void OnInternalSubset(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  Fail(*static_cast<ReadState*>(ctx), "a document type declaration is not allowed in a node file");
}

void OnStructuredError(void* ctx, xmlErrorPtr error) {
  auto& st = *static_cast<ReadState*>(ctx);
  // Warnings are passed over, and only the first error is kept, since later ones are often
  // consequences of it.
  if (!st.parserError.empty() || !error || error->level < XML_ERR_ERROR) return;
  std::string message = error->message ? error->message : "unknown parser error";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  for (char& c : message) {
    if (c == '\n') c = ' ';  // one message, one line
  }
  st.parserError = "line " + std::to_string(error->line) + ": not well-formed XML: " + message;
}

// Swallows the plain-text messages; the structured handler is the one that records errors.
void IgnoreGenericError(void*, const char*, ...) {}

// libxml2 sends some complaints (of its encoders, say) to this thread's global handlers
// rather than to the parser's; while we parse they come to us too, and stderr stays quiet.
class ErrorHandlersGuard {
 public:
  // Saves the thread's four handler settings before replacing them, and the destructor puts them
  // back, so other users of libxml2 on this thread find their own handlers again.
  explicit ErrorHandlersGuard(ReadState& st)
      : generic_(xmlGenericError),
        genericContext_(xmlGenericErrorContext),
        structured_(xmlStructuredError),
        structuredContext_(xmlStructuredErrorContext) {
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
    xmlSetStructuredErrorFunc(&st, OnStructuredError);
  }
  ~ErrorHandlersGuard() {
    xmlSetGenericErrorFunc(genericContext_, generic_);
    xmlSetStructuredErrorFunc(structuredContext_, structured_);
  }
  // A copy would restore the handlers a second time, possibly over newer ones.
  ErrorHandlersGuard(const ErrorHandlersGuard&) = delete;
  ErrorHandlersGuard& operator=(const ErrorHandlersGuard&) = delete;

 private:
  xmlGenericErrorFunc generic_;
  void* genericContext_;
  xmlStructuredErrorFunc structured_;
  void* structuredContext_;
};

void InitLibxml() {
  // Threads that read their first file at the same moment wait here until one of them has
  // initialised the library.
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// True when bytes end in the prolog or inside the first start tag: a file cut before it
// could hold a project, which the parser would report as some fault of what it saw last.
bool EndsBeforeFirstElement(std::string_view bytes, std::size_t at) {
  for (;;) {
    // Each round skips white space and then one complete comment or processing instruction, until
    // something else or the end turns up.
    at = bytes.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos) return true;
    const std::string_view rest = bytes.substr(at);
    if (rest.front() != '<') return false;
    // A cut inside the opening of a comment, such as "<!-". A lone "<" also ends here, so rest[1]
    // exists further down.
    if (rest.size() < 4 && std::string_view("<!--").substr(0, rest.size()) == rest) return true;
    if (rest.substr(0, 4) == "<!--" || rest.substr(0, 2) == "<?") {
      const std::string_view end = rest[1] == '!' ? "-->" : "?>";
      const std::size_t close = rest.find(end, 2);
      if (close == std::string_view::npos) return true;
      // Goes on behind the closing mark: in "<?xml?><" it is found at 5 and is two long, so the
      // next round starts at 7, on a lone "<", and answers true.
      at += close + end.size();
      continue;
    }
    // Some other declaration, such as a DOCTYPE: not a cut prolog, so the parser's own finding
    // stands.
    if (rest[1] == '!') return false;
    char quote = 0;
    for (char c : rest.substr(1)) {
      // A '>' inside quotes does not end the tag: <node name="a>b" counts as cut off.
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        return false;
      }
    }
    return true;
  }
}

CString Refused(const CString& source, const std::string& why) {
  return L"Node file \"" + source + L"\" refused: " + CString::FromUtf8(why);
}

}  // namespace

// Parses the bytes into a tree that the caller then owns. Each refusal is reported under the
// source name and gives null.
CProNodeBase* ReadNodeTree(std::string_view bytes, const CString& source, const NodeFileLimits& limits) {
  InitLibxml();
  if (bytes.size() > limits.maxFileBytes) {
    detail::Report(Refused(source, "larger than " + std::to_string(limits.maxFileBytes) + " bytes"));
    return nullptr;
  }
  // Two cases the parser words poorly.
  const std::size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a UTF-8 byte order mark
  // Looks past a byte order mark and leading white space only for these two messages; the parser
  // still gets the bytes from the beginning.
  const std::size_t first = bytes.find_first_not_of(" \t\r\n", start);
  if (first == std::string_view::npos) {
    detail::Report(Refused(source, "the file is empty"));
    return nullptr;
  }
  if (bytes[first] != '<') {
    detail::Report(Refused(source, "not XML: the file does not start with '<'"));
    return nullptr;
  }
  xmlSAXHandler sax;
  // A null callback means that libxml2 drops the event, so only the handlers set below take part.
  std::memset(&sax, 0, sizeof sax);
  // Without this mark libxml2 would not use the namespace-aware element callbacks.
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = OnStartElement;
  sax.endElementNs = OnEndElement;
  sax.characters = OnCharacters;
  sax.ignorableWhitespace = OnCharacters;
  sax.cdataBlock = OnCharacters;
  sax.internalSubset = OnInternalSubset;
  sax.serror = OnStructuredError;
  // Entity declarations, entity look-up and external subsets have no handler, so nothing
  // can be declared, expanded or fetched.

  ReadState st(limits);
  // Declared after st and so destroyed before it: the thread's handlers no longer point at st when
  // it goes away.
  const ErrorHandlersGuard quiet(st);
  const std::string sourceUtf8 = Utf8(source);
  st.ctxt = xmlCreatePushParserCtxt(&sax, &st, nullptr, 0, sourceUtf8.c_str());
  if (!st.ctxt) {
    detail::Report(Refused(source, "the XML parser could not be set up"));
    return nullptr;
  }
  // Has to come before the first chunk, or the start of the input would be parsed without these
  // options.
  xmlCtxtUseOptions(st.ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // Fed in slices: libxml2 refuses to look ahead over more than 10 MB of pending input
  // (XML_MAX_LOOKUP_LIMIT) unless told to parse huge documents.
  constexpr std::size_t kSlice = 1u << 16;
  std::size_t done = 0;
  do {
    const std::size_t n = std::min(kSlice, bytes.size() - done);
    // The last slice tells the parser that the input is complete. 150000 bytes go in as 65536,
    // 65536 and 18928, the third with the flag set.
    const bool last = done + n == bytes.size();
    xmlParseChunk(st.ctxt, bytes.data() + done, static_cast<int>(n), last ? 1 : 0);
    done += n;
  } while (done < bytes.size() && st.failure.empty() && st.ctxt->wellFormed);
  // Read out now because the context is freed on the next line.
  const bool wellFormed = st.ctxt->wellFormed != 0;
  xmlFreeParserCtxt(st.ctxt);
  st.ctxt = nullptr;

  std::string why;
  // The order picks the most useful message: our own reason, then a file cut off early, then
  // libxml2's complaint, and last the faults that well-formed XML can still have.
  if (!st.failure.empty()) {
    why = st.failure;
  } else if ((!wellFormed || !st.parserError.empty()) && EndsBeforeFirstElement(bytes, start)) {
    why = "the file ends before its first element";
  } else if (!wellFormed || !st.parserError.empty()) {
    why = st.parserError.empty() ? "not well-formed XML" : st.parserError;
  } else if (!st.sawFile) {
    why = "not a node file";
  } else if (!st.root) {
    why = "the file holds no node";
  } else if (!st.open.empty()) {
    why = "the file ends inside an element";
  }
  if (!why.empty()) {
    detail::Report(Refused(source, why));
    return nullptr;
  }
  // Until this point st owns the tree, so the returns above free whatever had been built.
  return st.root.release();
}

// Fills bytes with the whole file, or leaves it empty and reports why.
bool ReadNodeFileBytes(const CString& path, std::string& bytes, const NodeFileLimits& limits) {
  bytes.clear();
  const std::string posix = kalm::win::PosixPath(std::wstring_view(path.GetString(), path.GetLength()));
  // Non-blocking, so a FIFO in place of the file cannot stall the open.
  const int fd = ::open(posix.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    detail::Report(Refused(path, std::string("cannot open: ") + std::strerror(errno)));
    return false;
  }
  // Asks the open descriptor, not the path, so the file checked is the one read even if the path
  // is replaced meanwhile.
  struct stat info {};
  std::string why;
  if (::fstat(fd, &info) != 0) {
    why = std::string("cannot read: ") + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    why = "not a regular file";
  } else if (static_cast<std::uint64_t>(info.st_size) > limits.maxFileBytes) {
    why = "larger than " + std::to_string(limits.maxFileBytes) + " bytes";
  } else {
    // Read to the end but never past the cap, also when the file grows meanwhile.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
      // The buffer starts one byte larger than the file, so a file of unchanged size reaches its
      // end without growing it. A full buffer means the file has grown: the buffer doubles, up to
      // one byte past the limit, and filling that too proves the file too large.
      if (got == bytes.size()) {
        if (bytes.size() > limits.maxFileBytes) break;
        bytes.resize(std::min(bytes.size() * 2, limits.maxFileBytes + 1));
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      // A signal interrupted the read before any data came, so it is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::string("cannot read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    if (why.empty() && got > limits.maxFileBytes) why = "larger than " + std::to_string(limits.maxFileBytes) + " bytes";
  }
  ::close(fd);
  if (!why.empty()) {
    bytes.clear();
    detail::Report(Refused(path, why));
    return false;
  }
  return true;
}

// Either step reports its own failure, so nothing is added here.
CProNodeBase* ReadNodeFile(const CString& path, const NodeFileLimits& limits) {
  std::string bytes;
  if (!ReadNodeFileBytes(path, bytes, limits)) return nullptr;
  return ReadNodeTree(bytes, path, limits);
}

}  // namespace kalm::trav

// The flag has no effect. The caller owns the returned tree, or gets null.
CProNodeBase* CProNodeBase::ReadFromFile(const CString& path, bool) { return kalm::trav::ReadNodeFile(path); }
