// The layout reader: libxml2 without DTDs, entities or network, every count bounded, every
// element and attribute checked; problems are collected and reported together.
#include "trav/printlayout.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "win/utf8.h"

namespace kalm::trav {

namespace {

struct Paper {
  const char* name;
  double w;  // mm, portrait
  double h;
};
// A size added here must also be named in the message that Parse gives for an unknown paper.
constexpr Paper kPapers[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"A5", 148, 210}};

// Smallest and largest font sizes, points.
constexpr double kMinFontPt = 4;
constexpr double kMaxFontPt = 72;
// A line or frame up to 5 mm wide; a row pitch up to the paper.
constexpr double kMaxStrokeMm = 5;

// libxml2 keeps names as UTF-8 in unsigned char, hence the cast. For an entity reference node this
// is the entity's name.
std::string Name(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

// Holds the state of one parse. A problem does not stop the reading: it is noted, a fallback value
// is used, and checking goes on so that one run reports as much as possible. Problems, element
// count and layout pile up in the members and the layout is moved out at the end, so each file
// needs a new Reader.
class Reader {
 public:
  explicit Reader(std::string file) : m_file(std::move(file)) {}

  bool Parse(std::string_view bytes, PrintLayout& out, std::wstring& error);

 private:
  void Fail(const xmlNode* n, const std::string& attr, const std::string& value, const std::string& rule) {
    std::ostringstream s;
    s << m_file << ":" << (n != nullptr ? xmlGetLineNo(n) : 0) << ":";
    if (n != nullptr) s << " <" << Name(n) << ">";
    if (!attr.empty()) s << " attribute \"" << attr << "\"";
    if (!attr.empty() || !value.empty()) s << " value \"" << value << "\"";
    s << ": " << rule;
    m_problems.push_back(s.str());
  }

  // The attributes of the element, refusing any not in allowed.
  std::map<std::string, std::string> Attributes(const xmlNode* n, const std::set<std::string>& allowed) {
    std::map<std::string, std::string> out;
    for (const xmlAttr* a = n->properties; a != nullptr; a = a->next) {
      const std::string name = reinterpret_cast<const char*>(a->name);
      // libxml2 allocates this string and the caller must free it. It is null for an attribute
      // with an empty value, which is then read as "".
      xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
      std::string value = v != nullptr ? reinterpret_cast<const char*>(v) : "";
      xmlFree(v);
      if (allowed.count(name) == 0) {
        Fail(n, name, value, "unknown attribute");
      } else if (value.size() > kMaxLayoutText) {
        Fail(n, name, value.substr(0, 40) + "...", "longer than " + std::to_string(kMaxLayoutText) + " bytes");
      } else {
        out[name] = value;
      }
    }
    return out;
  }

  // An attribute that is present but empty passes here; its content is checked by the code that
  // uses it.
  bool Required(const xmlNode* n, const std::map<std::string, std::string>& a, const std::string& name) {
    if (a.count(name) != 0) return true;
    Fail(n, name, "", "required attribute missing");
    return false;
  }

  // A decimal number with a dot, in [lo, hi].
  double Number(const xmlNode* n, const std::map<std::string, std::string>& a, const std::string& name, double lo,
                double hi, double fallback, bool required = true) {
    auto it = a.find(name);
    if (it == a.end()) {
      if (required) Fail(n, name, "", "required attribute missing");
      return fallback;
    }
    const std::string& v = it->second;
    double d = 0;
    // from_chars alone would also take "inf", "nan" and exponents such as "1e3"; the character
    // test keeps those out. The check on r.ptr then refuses leftovers: "1.2.3" passes the
    // characters, but reading stops after "1.2".
    bool ok = !v.empty() && v.find_first_not_of("0123456789.-") == std::string::npos;
    if (ok) {
      const auto r = std::from_chars(v.data(), v.data() + v.size(), d);
      ok = r.ec == std::errc() && r.ptr == v.data() + v.size();
    }
    if (!ok) {
      Fail(n, name, v, "not a decimal number");
      return fallback;
    }
    if (d < lo || d > hi) {
      std::ostringstream rule;
      rule << "outside " << lo << " to " << hi;
      Fail(n, name, v, rule.str());
      return fallback;
    }
    return d;
  }

  // Falls back to lo, so the row count that Element takes from here is at least 1 even after a
  // problem. A number too large for an int is reported as not a whole number, because from_chars
  // fails before the range is looked at.
  int Integer(const xmlNode* n, const std::map<std::string, std::string>& a, const std::string& name, int lo, int hi) {
    auto it = a.find(name);
    if (it == a.end()) {
      Fail(n, name, "", "required attribute missing");
      return lo;
    }
    int i = 0;
    const std::string& v = it->second;
    const auto r = std::from_chars(v.data(), v.data() + v.size(), i);
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
      Fail(n, name, v, "not a whole number");
      return lo;
    }
    if (i < lo || i > hi) {
      Fail(n, name, v, "outside " + std::to_string(lo) + " to " + std::to_string(hi));
      return lo;
    }
    return i;
  }

  // A missing attribute means false. Words such as "true" are refused.
  bool Flag(const xmlNode* n, const std::map<std::string, std::string>& a, const std::string& name) {
    auto it = a.find(name);
    if (it == a.end()) return false;
    if (it->second == "1") return true;
    if (it->second != "0") Fail(n, name, it->second, "must be 0 or 1");
    return false;
  }

  // A page's path (numbers and at most one "*") or an element's (numbers and ".."), whose
  // running depth below the tree, from m_depth, never goes under 0.
  RecordPath Path(const xmlNode* n, const std::map<std::string, std::string>& a, bool page) {
    RecordPath p;
    auto it = a.find("record");
    if (it == a.end() || it->second == ".") return p;
    const std::string& v = it->second;
    const char* rule = page ? "steps are record numbers from 1 or '*', separated by '/'"
                            : "steps are record numbers from 1 or '..', separated by '/'";
    // The depth is followed step by step, so a path that dips above the tree midway is refused
    // even if it comes down again. From depth 1, "../2" goes 0, 1 and passes; "../../1" reaches -1
    // at the second step and fails. The engine's Follow relies on this.
    int depth = m_depth;
    std::size_t start = 0;
    while (true) {
      const std::size_t slash = v.find('/', start);
      const std::string step = v.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      // '*' is for pages alone and ".." for elements alone; in the wrong place either one falls
      // through to the number test and is refused there.
      if (page && step == "*") {
        if (p.HasEach()) {
          Fail(n, "record", v, "at most one step is '*'");
          return {};
        }
        p.steps.push_back(RecordPath::kEach);
        ++depth;
      } else if (!page && step == "..") {
        if (--depth < 0) {
          Fail(n, "record", v, "'..' rises above the tree");
          return {};
        }
        p.steps.push_back(RecordPath::kUp);
      } else {
        int i = 0;
        const auto r = std::from_chars(step.data(), step.data() + step.size(), i);
        // An empty step is refused as well, so "2//3", a leading slash and a trailing slash all
        // fail.
        if (step.empty() || r.ec != std::errc() || r.ptr != step.data() + step.size() || i < 1) {
          Fail(n, "record", v, rule);
          return {};
        }
        p.steps.push_back(i);
        ++depth;
      }
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    if (static_cast<int>(p.steps.size()) > kMaxRecordSteps) {
      Fail(n, "record", v, "more than " + std::to_string(kMaxRecordSteps) + " steps");
      return {};
    }
    return p;
  }

  // The depth below the tree of the record a path leads to from m_depth.
  int DepthAfter(const RecordPath& p) const {
    int d = m_depth;
    for (int s : p.steps) d += s == RecordPath::kUp ? -1 : 1;
    return d;
  }

  // Plain ASCII letters, digits and '_', whatever the locale.
  static bool IsName(const std::string& v) {
    return !v.empty() &&
           v.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
  }

  // if="NAME=VALUE" and unless="NAME=VALUE", each at most once.
  std::vector<Condition> Conditions(const xmlNode* n, const std::map<std::string, std::string>& a) {
    std::vector<Condition> out;
    for (const char* attr : {"if", "unless"}) {
      auto it = a.find(attr);
      if (it == a.end()) continue;
      const std::string& v = it->second;
      const std::size_t eq = v.find('=');
      if (eq == std::string::npos || !IsName(v.substr(0, eq))) {
        Fail(n, attr, v, "must be NAME=VALUE, the name of letters, digits and '_'");
        continue;
      }
      out.push_back({kalm::win::Utf8ToWide(v.substr(0, eq)), kalm::win::Utf8ToWide(v.substr(eq + 1)),
                     std::string(attr) == "unless"});
    }
    return out;
  }

  // An element's allowed attributes with the two conditions every element may carry.
  static std::set<std::string> With(std::set<std::string> names) {
    names.insert("if");
    names.insert("unless");
    return names;
  }

  // Returns the font's index in m_layout.fonts, so that list may grow but must not be reordered.
  // The -1 comes with a noted problem, so it does not get as far as the engine.
  int FontRef(const xmlNode* n, const std::map<std::string, std::string>& a) {
    if (!Required(n, a, "font")) return -1;
    const std::wstring id = kalm::win::Utf8ToWide(a.at("font"));
    for (std::size_t i = 0; i < m_layout.fonts.size(); ++i) {
      if (m_layout.fonts[i].id == id) return static_cast<int>(i);
    }
    Fail(n, "font", a.at("font"), "no font of that id is declared before it");
    return -1;
  }

  // A missing attribute keeps the default that LayoutElement sets.
  void Aligns(const xmlNode* n, const std::map<std::string, std::string>& a, LayoutElement& e) {
    if (auto it = a.find("align"); it != a.end()) {
      if (it->second == "left") e.align = HAlign::Left;
      else if (it->second == "centre") e.align = HAlign::Centre;
      else if (it->second == "right") e.align = HAlign::Right;
      else Fail(n, "align", it->second, "must be left, centre or right");
    }
    if (auto it = a.find("valign"); it != a.end()) {
      if (it->second == "top") e.valign = VAlign::Top;
      else if (it->second == "middle") e.valign = VAlign::Middle;
      else if (it->second == "bottom") e.valign = VAlign::Bottom;
      else Fail(n, "valign", it->second, "must be top, middle or bottom");
    }
  }

  void Var(const xmlNode* n, const std::map<std::string, std::string>& a, LayoutElement& e) {
    if (!Required(n, a, "var")) return;
    const std::string& v = a.at("var");
    if (!IsName(v)) {
      Fail(n, "var", v, "a variable name is letters, digits and '_'");
      return;
    }
    e.var = kalm::win::Utf8ToWide(v);
  }

  // Checks that the box lies on the paper, relative to the origin (ox, oy).
  void OnPaper(const xmlNode* n, double x, double y, double w, double h) {
    // A tiny allowance in mm: sums of decimal fractions are not exact in binary, and a box that
    // ends right at the paper's edge must not be refused for that.
    const double eps = 1e-9;
    if (x < -eps || y < -eps || x + w > m_layout.widthMm + eps || y + h > m_layout.heightMm + eps) {
      std::ostringstream v;
      v << x << "," << y << " " << w << "x" << h;
      std::ostringstream rule;
      rule << "lies off the " << m_layout.widthMm << " x " << m_layout.heightMm << " mm paper";
      Fail(n, "", v.str(), rule.str());
    }
  }

  // x, y, w and h of a box, each from 0 to the paper's larger side.
  void Box(const xmlNode* n, const std::map<std::string, std::string>& a, LayoutElement& e) {
    const double big = std::max(m_layout.widthMm, m_layout.heightMm);
    e.x = Number(n, a, "x", 0, big, 0);
    e.y = Number(n, a, "y", 0, big, 0);
    e.w = Number(n, a, "w", 0, big, 0);
    e.h = Number(n, a, "h", 0, big, 0);
  }

  bool Element(const xmlNode* n, LayoutElement& e, bool inTable);
  void ReadText(const xmlNode* n, LayoutElement& e);
  void CheckNoContent(const xmlNode* n);

  std::string m_file;
  std::vector<std::string> m_problems;
  PrintLayout m_layout;
  int m_elements = 0;
  int m_depth = 0;  // the depth below the tree of the record the current element starts from
};

// White space between tags is allowed, since it is just the file's indentation. Text and entity
// references are reported.
void Reader::CheckNoContent(const xmlNode* n) {
  for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      const std::string t = c->content != nullptr ? reinterpret_cast<const char*>(c->content) : "";
      if (t.find_first_not_of(" \t\r\n") != std::string::npos) Fail(n, "", t.substr(0, 40), "holds no text");
    } else if (c->type == XML_ENTITY_REF_NODE) {
      Fail(n, "", Name(c), "entity references are not allowed");
    }
  }
}

// Text can arrive in several nodes, plain and CDATA, and is joined in order. White space is kept
// as written, so a line break in the file becomes an explicit break when the engine draws the
// text.
void Reader::ReadText(const xmlNode* n, LayoutElement& e) {
  std::string t;
  for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
      if (c->content != nullptr) t += reinterpret_cast<const char*>(c->content);
    } else if (c->type == XML_ELEMENT_NODE) {
      Fail(c, "", "", "unknown element inside <text>");
    } else if (c->type == XML_ENTITY_REF_NODE) {
      Fail(n, "", Name(c), "entity references are not allowed");
    }
  }
  if (t.size() > kMaxLayoutText) {
    Fail(n, "", t.substr(0, 40) + "...", "text longer than " + std::to_string(kMaxLayoutText) + " bytes");
    return;
  }
  e.text = kalm::win::Utf8ToWide(t);
}

// False means the element is not to be kept: it is unknown or beyond the limit. True does not mean
// it is free of problems; those are in m_problems and make Parse refuse the layout at the end.
bool Reader::Element(const xmlNode* n, LayoutElement& e, bool inTable) {
  const std::string name = Name(n);
  e.line = xmlGetLineNo(n);
  // Table cells count too, as they come through here. The problem is noted at the first element
  // over the limit and not again, which keeps the message short for a huge file.
  if (++m_elements > kMaxLayoutElements) {
    if (m_elements == kMaxLayoutElements + 1) Fail(n, "", "", "more than " + std::to_string(kMaxLayoutElements) + " elements");
    return false;
  }
  const double big = std::max(m_layout.widthMm, m_layout.heightMm);
  if (name == "text" || name == "field") {
    // Fixed text takes no var or record attribute, as its content stands in the layout itself.
    auto a = Attributes(n, name == "text" ? With({"x", "y", "w", "h", "font", "align", "valign", "wrap"})
                                          : With({"x", "y", "w", "h", "font", "var", "align", "valign", "wrap", "record"}));
    e.kind = name == "text" ? ElementKind::Text : ElementKind::Field;
    Box(n, a, e);
    e.font = FontRef(n, a);
    e.wrap = Flag(n, a, "wrap");
    Aligns(n, a, e);
    if (e.kind == ElementKind::Text) {
      ReadText(n, e);
    } else {
      Var(n, a, e);
      e.record = Path(n, a, false);
      CheckNoContent(n);
    }
    e.conditions = Conditions(n, a);
  } else if (name == "check") {
    auto a = Attributes(n, With({"x", "y", "size", "var", "record"}));
    e.kind = ElementKind::Check;
    e.x = Number(n, a, "x", 0, big, 0);
    e.y = Number(n, a, "y", 0, big, 0);
    // A check is a square: one size serves as both width and height.
    e.w = e.h = Number(n, a, "size", 0, big, 0);
    Var(n, a, e);
    e.record = Path(n, a, false);
    e.conditions = Conditions(n, a);
    CheckNoContent(n);
  } else if (name == "picture") {
    auto a = Attributes(n, With({"x", "y", "w", "h", "var", "record"}));
    e.kind = ElementKind::Picture;
    Box(n, a, e);
    Var(n, a, e);
    e.record = Path(n, a, false);
    e.conditions = Conditions(n, a);
    CheckNoContent(n);
  } else if (name == "line") {
    auto a = Attributes(n, With({"x1", "y1", "x2", "y2", "width"}));
    e.kind = ElementKind::Line;
    e.conditions = Conditions(n, a);
    e.x = Number(n, a, "x1", 0, big, 0);
    e.y = Number(n, a, "y1", 0, big, 0);
    e.x2 = Number(n, a, "x2", 0, big, 0);
    e.y2 = Number(n, a, "y2", 0, big, 0);
    // The width is optional and is 0.2 mm if not given.
    e.width = Number(n, a, "width", 0, kMaxStrokeMm, 0.2, false);
    CheckNoContent(n);
  } else if (name == "rect") {
    auto a = Attributes(n, With({"x", "y", "w", "h", "width"}));
    e.kind = ElementKind::Rect;
    e.conditions = Conditions(n, a);
    Box(n, a, e);
    e.width = Number(n, a, "width", 0, kMaxStrokeMm, 0.2, false);
    CheckNoContent(n);
  } else if (name == "table" && !inTable) {
    // A table inside a table does not match here and ends in the last branch as an unknown
    // element, so this recursion goes one level deep.
    auto a = Attributes(n, With({"x", "y", "record", "pitch", "rows"}));
    e.kind = ElementKind::Table;
    e.x = Number(n, a, "x", 0, big, 0);
    e.y = Number(n, a, "y", 0, big, 0);
    if (Required(n, a, "record")) e.record = Path(n, a, false);
    e.conditions = Conditions(n, a);
    e.pitch = Number(n, a, "pitch", 0.1, big, 1);
    e.rows = Integer(n, a, "rows", 1, kMaxTableRows);
    // The cells start from a row, one level below the table's record.
    const int pageDepth = m_depth;
    // With the page's record at depth 1 and a table path of one number, the table's record is at
    // depth 2 and its rows at 3, so a cell may use ".." up to three times. The old depth must be
    // put back afterwards, or the page's next elements would be checked against the wrong one.
    m_depth = DepthAfter(e.record) + 1;
    for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      LayoutElement cell;
      if (Element(c, cell, true)) e.cells.push_back(std::move(cell));
    }
    m_depth = pageDepth;
    CheckNoContent(n);
    // The table's extent: its cells over all its rows.
    double right = 0, bottom = 0;
    for (const LayoutElement& c : e.cells) {
      // A line may run in either direction, so its far end is the larger of the two coordinates.
      const double cx = c.kind == ElementKind::Line ? std::max(c.x, c.x2) : c.x + c.w;
      const double cy = c.kind == ElementKind::Line ? std::max(c.y, c.y2) : c.y + c.h;
      right = std::max(right, cx);
      bottom = std::max(bottom, cy);
    }
    // The last row starts (rows - 1) pitches down: 10 rows at a pitch of 6 mm with cells 5 mm high
    // take 9 * 6 + 5 = 59 mm. Cells are not tested one by one, because their positions count from
    // the row and not from the paper; this test covers them all.
    OnPaper(n, e.x, e.y, right, (e.rows - 1) * e.pitch + bottom);
    return true;
  } else {
    Fail(n, "", "", inTable ? "unknown element in a table" : "unknown element");
    return false;
  }
  if (!inTable) {
    if (e.kind == ElementKind::Line) {
      // The line is turned into the box around it: from x 50 to x 20 it becomes x 20 with a width
      // of 30.
      OnPaper(n, std::min(e.x, e.x2), std::min(e.y, e.y2), std::abs(e.x2 - e.x), std::abs(e.y2 - e.y));
    } else {
      OnPaper(n, e.x, e.y, e.w, e.h);
    }
  }
  return true;
}

// Writes out on success and error on failure, not both. The order matters: paper and orientation
// come first because the position checks need the final size, then fonts and pages in the order of
// the file.
bool Reader::Parse(std::string_view bytes, PrintLayout& out, std::wstring& error) {
  // Tested before the parser runs, as the size is also cast to an int for libxml2.
  if (bytes.size() > kMaxLayoutBytes) {
    Fail(nullptr, "", std::to_string(bytes.size()) + " bytes", "a layout is at most " + std::to_string(kMaxLayoutBytes) + " bytes");
  }
  xmlDocPtr doc = nullptr;
  if (m_problems.empty()) {
    // No DTD is loaded, no entity is substituted, nothing is fetched.
    doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), m_file.c_str(), nullptr,
                        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr) {
      // The parse flags stop libxml2 from printing its messages, but the last error is still kept
      // and supplies the line and the reason.
      const xmlError* e = xmlGetLastError();
      std::ostringstream s;
      s << m_file << ":" << (e != nullptr ? e->line : 0) << ": not well-formed XML";
      if (e != nullptr && e->message != nullptr) {
        std::string m = e->message;
        while (!m.empty() && m.back() == '\n') m.pop_back();
        s << " (" << m << ")";
      }
      m_problems.push_back(s.str());
    } else if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
      Fail(reinterpret_cast<xmlNode*>(doc->intSubset), "", "", "a document type declaration is not allowed");
    }
  }
  // After any earlier problem the root stays null, which skips the reading but not the clean-up
  // and the report below.
  const xmlNode* root = doc != nullptr && m_problems.empty() ? xmlDocGetRootElement(doc) : nullptr;
  if (root != nullptr && Name(root) != "layout") {
    Fail(root, "", "", "the root element must be <layout>");
  } else if (root != nullptr) {
    auto a = Attributes(root, {"version", "paper", "orientation"});
    if (Required(root, a, "version") && a.at("version") != "1") Fail(root, "version", a.at("version"), "only version 1 is read");
    if (Required(root, a, "paper")) {
      bool found = false;
      for (const Paper& p : kPapers) {
        if (a.at("paper") == p.name) {
          m_layout.widthMm = p.w;
          m_layout.heightMm = p.h;
          found = true;
        }
      }
      if (!found) Fail(root, "paper", a.at("paper"), "must be A3, A4 or A5");
    }
    if (auto it = a.find("orientation"); it != a.end()) {
      if (it->second == "landscape") {
        m_layout.landscape = true;
        // The table of papers is in portrait, so landscape swaps the sides: A4 becomes 297 x 210.
        // This has to follow the paper lookup.
        std::swap(m_layout.widthMm, m_layout.heightMm);
      } else if (it->second != "portrait") {
        Fail(root, "orientation", it->second, "must be portrait or landscape");
      }
    }
    // A single pass: a font must stand before the pages that use it, since FontRef searches the
    // fonts read so far.
    for (const xmlNode* n = root->children; n != nullptr; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      const std::string name = Name(n);
      if (name == "font") {
        auto fa = Attributes(n, {"id", "family", "size", "bold", "italic"});
        LayoutFont f;
        if (Required(n, fa, "id")) {
          f.id = kalm::win::Utf8ToWide(fa.at("id"));
          // Runs before the new font is added, so a font is not compared with itself.
          for (const LayoutFont& other : m_layout.fonts) {
            if (other.id == f.id) Fail(n, "id", fa.at("id"), "a font of that id is declared already");
          }
        }
        if (Required(n, fa, "family")) {
          const std::string& fam = fa.at("family");
          if (fam != "Arial" && fam != "Times New Roman" && fam != "Courier New") {
            Fail(n, "family", fam, "must be Arial, Times New Roman or Courier New");
          }
          f.family = kalm::win::Utf8ToWide(fam);
        }
        f.size = Number(n, fa, "size", kMinFontPt, kMaxFontPt, 10);
        f.bold = Flag(n, fa, "bold");
        f.italic = Flag(n, fa, "italic");
        CheckNoContent(n);
        // The font is added even if it has problems, so that references to its id do not cause
        // further messages.
        m_layout.fonts.push_back(std::move(f));
      } else if (name == "page") {
        if (static_cast<int>(m_layout.pages.size()) == kMaxLayoutPages) {
          Fail(n, "", "", "more than " + std::to_string(kMaxLayoutPages) + " pages");
          // Ends the pass; what follows in the file is not checked any more.
          break;
        }
        auto pa = Attributes(n, With({"record", "optional"}));
        LayoutPage page;
        page.line = xmlGetLineNo(n);
        // A page's path starts at the tree, so the depth left by the page before is cleared first.
        m_depth = 0;
        page.record = Path(n, pa, true);
        page.optional = Flag(n, pa, "optional");
        page.conditions = Conditions(n, pa);
        // Page paths have no "..", so each step, '*' included, goes one level down and the number
        // of steps is the depth.
        m_depth = static_cast<int>(page.record.steps.size());
        for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
          if (c->type != XML_ELEMENT_NODE) continue;
          LayoutElement e;
          if (Element(c, e, false)) page.elements.push_back(std::move(e));
        }
        CheckNoContent(n);
        m_layout.pages.push_back(std::move(page));
      } else {
        Fail(n, "", "", "unknown element");
      }
    }
    CheckNoContent(root);
    // Reported only when nothing else is wrong, since missing pages may just follow from another
    // problem.
    if (m_layout.pages.empty() && m_problems.empty()) Fail(root, "", "", "a layout has at least one page");
  }
  // The layout holds copies of its strings and no pointers into the document, so the document can
  // go before the layout is handed out.
  if (doc != nullptr) xmlFreeDoc(doc);
  if (!m_problems.empty()) {
    std::string all;
    for (const std::string& p : m_problems) all += p + "\n";
    // Takes off the line break after the last message.
    all.pop_back();
    error = kalm::win::Utf8ToWide(all);
    return false;
  }
  // out is touched on this path alone, so a refused file leaves the caller's layout as it was.
  out = std::move(m_layout);
  return true;
}

}  // namespace

// fileName is used for the messages and nothing is opened, so a layout held in memory can be
// parsed as well.
bool ParsePrintLayout(std::string_view bytes, const std::string& fileName, PrintLayout& out, std::wstring& error) {
  return Reader(fileName).Parse(bytes, out, error);
}

bool ReadPrintLayout(const std::string& path, PrintLayout& out, std::wstring& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = kalm::win::Utf8ToWide(path + ": cannot be opened");
    return false;
  }
  // One byte past the limit is enough to refuse an oversized file.
  std::string bytes(kMaxLayoutBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer ends the read early, which is the normal case and not an error;
  // gcount gives the bytes that really arrived. An oversized file fills the whole buffer, one byte
  // over the limit, and Parse refuses it.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return ParsePrintLayout(bytes, path, out, error);
}

}  // namespace kalm::trav
