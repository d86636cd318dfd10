// Print layouts (.prx): pages of texts, fields, check boxes, pictures, lines, rectangles and
// tables placed in millimetres from the paper's top left (docs/print-layout.md).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalm::trav {

// Bounds on a layout from outside.
constexpr std::size_t kMaxLayoutBytes = 1u << 20;
constexpr int kMaxLayoutPages = 100;
constexpr int kMaxLayoutElements = 5000;
constexpr std::size_t kMaxLayoutText = 4096;
constexpr int kMaxRecordSteps = 8;
constexpr int kMaxTableRows = 200;

enum class ElementKind { Text, Field, Check, Picture, Line, Rect, Table };
enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// Where a page or element finds its record. A page's path starts at the tree: child numbers
// from 1 and at most one "*" (one page per child record there). An element's path starts at
// its page's record (in a table, at its row's record): child numbers and ".." a level up.
struct RecordPath {
  static constexpr int kEach = 0;  // "*"
  static constexpr int kUp = -1;   // ".."
  std::vector<int> steps;
  bool HasEach() const { return std::find(steps.begin(), steps.end(), kEach) != steps.end(); }
};

// if="NAME=VALUE" (or unless=...): the element is drawn only when the last value of NAME,
// read in the element's record or the nearest record above that has one, is (is not) VALUE;
// a name written nowhere reads as empty.
struct Condition {
  std::wstring name;
  std::wstring value;
  bool negate = false;
};

struct LayoutFont {
  std::wstring id;
  std::wstring family;
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
};

struct LayoutElement {
  ElementKind kind = ElementKind::Text;
  int line = 0;  // in the layout file
  double x = 0, y = 0, w = 0, h = 0;  // mm; a check's square has w = h = size
  double x2 = 0, y2 = 0;  // a line's second end
  double width = 0.2;     // line and frame width, mm
  int font = -1;          // index into the fonts
  std::wstring text;      // a text's content
  std::wstring var;       // the variable of a field, check or picture
  std::vector<Condition> conditions;
  bool wrap = false;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  // A field's, check's or picture's own record; a table's record whose children are the
  // rows, its row pitch, rows per page and cells.
  RecordPath record;
  double pitch = 0;
  int rows = 0;
  std::vector<LayoutElement> cells;
};

struct LayoutPage {
  int line = 0;
  RecordPath record;
  bool optional = false;  // made only where its record is found, as a "*" page is
  std::vector<Condition> conditions;
  std::vector<LayoutElement> elements;
};

struct PrintLayout {
  double widthMm = 210;
  double heightMm = 297;
  bool landscape = false;
  std::vector<LayoutFont> fonts;
  std::vector<LayoutPage> pages;
};

// Reads and checks a layout; on any fault false with every problem, one a line, each
// naming file, line, element, attribute, value and rule; out is then untouched.
bool ReadPrintLayout(const std::string& path, PrintLayout& out, std::wstring& error);
bool ParsePrintLayout(std::string_view bytes, const std::string& fileName, PrintLayout& out, std::wstring& error);

}  // namespace kalm::trav
