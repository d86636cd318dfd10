// The template reader: lines of words and quoted labels into templates, with every
// problem reported by file and line, and the nominal cell layout.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "mfc/dlgtemplate.h"
#include "win/utf8.h"

namespace kalm::ui {
namespace {

// The nominal layout (docs/templates.md): cells of one width, rows of one pitch.
constexpr int kMargin = 8;        // [px] around the page
constexpr int kCellWidth = 100;   // [px]
constexpr int kRowHeight = 20;    // [px] of one control
constexpr int kRowGap = 6;        // [px] between rows
// Taken off a control's right end: on the page the third cell starts at 8 + 2 * 100 = 208, and a
// one-cell control there is 96 wide and ends at 304.
constexpr int kCellGap = 4;       // [px] between cells of a row
constexpr int kTallHeight = 60;   // [px] multi-line edits, lists, tab strips, custom windows
constexpr int kCharWidth = 7;     // [px] per character of "w CHARS"
constexpr int kGroupCaption = 16; // [px] a group box's caption band
constexpr int kGroupInset = 8;    // [px] a group box's inner margin
// Bounds on numbers a template may give, so that a typo cannot make a huge page.
constexpr long kMaxId = 0xFFFE;
constexpr long kMaxCols = 64;
constexpr long kMaxPixels = 4096;

struct Token {
  std::string text;
  // Tells the text "cols" from the word cols; Number also refuses quoted digits.
  bool quoted = false;
};

struct Reader {
  std::string file;
  // The caller's list, which may already hold errors from other files, so ReadTemplates compares
  // counts instead of testing for empty.
  std::vector<TemplateError>& errors;

  void Error(int line, const std::string& message) { errors.push_back({file, line, message}); }

  // Words and quoted texts; '#' outside quotes starts a comment.
  bool Tokenize(const std::string& line, int n, std::vector<Token>& out) {
    // Gives up at the line's first error. The tokens before it may already be in out, so the
    // caller must drop the line on false.
    std::size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
        continue;
      }
      if (c == '#') break;
      if (c == '"') {
        std::string text;
        ++i;
        bool closed = false;
        while (i < line.size()) {
          const char d = line[i++];
          if (d == '"') {
            closed = true;
            break;
          }
          if (d != '\\') {
            text.push_back(d);
            continue;
          }
          // A backslash at the very end leaves closed false and is reported as a text that was not
          // closed.
          if (i >= line.size()) break;
          const char e = line[i++];
          switch (e) {
            case 'n': text.push_back('\n'); break;
            case 'r': text.push_back('\r'); break;
            case 't': text.push_back('\t'); break;
            case '\\': text.push_back('\\'); break;
            case '"': text.push_back('"'); break;
            case '\'': text.push_back('\''); break;
            case 'x':
            case 'u': {
              // A code point in hex, written back as UTF-8.
              const std::size_t maxDigits = e == 'u' ? 4 : 2;
              std::size_t k = 0;
              unsigned cp = 0;
              while (k < maxDigits && i < line.size() && std::isxdigit(static_cast<unsigned char>(line[i]))) {
                const char h = line[i++];
                // OR with 0x20 turns a capital into its small letter, so C and c both give 12.
                cp = cp * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0'
                                                                                                 : (h | 0x20) - 'a' + 10);
                ++k;
              }
              if (k == 0 || cp == 0) {
                Error(n, "bad escape \\" + std::string(1, e) + " in a text");
                return false;
              }
              text += kalm::win::WideToUtf8(std::wstring(1, static_cast<wchar_t>(cp)));
              break;
            }
            default:
              Error(n, "unknown escape \\" + std::string(1, e) + " in a text");
              return false;
          }
        }
        if (!closed) {
          Error(n, "text not closed by '\"'");
          return false;
        }
        out.push_back({text, true});
        continue;
      }
      // A word also ends at a quote or '#', so a label may follow an id without a blank between
      // them.
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' && line[j] != '"' &&
             line[j] != '#')
        ++j;
      out.push_back({line.substr(i, j - i), false});
      i = j;
    }
    return true;
  }

  // from_chars reads plain decimal, with no plus sign, 0x or leading blank. The end pointer must
  // reach the end of the token, so 12px fails. On failure value keeps what it held, which callers
  // set to 0 beforehand.
  bool Number(const Token& t, int line, long min, long max, const char* what, long& value) {
    long v = 0;
    const auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (t.quoted || r.ec != std::errc() || r.ptr != t.text.data() + t.text.size() || v < min || v > max) {
      Error(line, std::string(what) + " must be a number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", not '" + t.text + "'");
      return false;
    }
    value = v;
    return true;
  }
};

// groupbox is not in this map: ReadTemplates tests for it by name, because it also opens a block.
const std::map<std::string, Kind>& Kinds() {
  static const std::map<std::string, Kind> k = {
      {"static", Kind::Static},   {"edit", Kind::Edit},      {"button", Kind::Button},
      {"check", Kind::Check},     {"radio", Kind::Radio},    {"combo", Kind::Combo},
      {"listbox", Kind::ListBox}, {"slider", Kind::Slider},  {"tab", Kind::Tab},
      {"datepicker", Kind::DatePicker}, {"custom", Kind::Custom},
  };
  return k;
}

bool Focusable(Kind k) { return k != Kind::Static && k != Kind::GroupBox; }

// A style word's bits for a kind; false when it does not apply to the kind.
bool StyleBits(const std::string& word, Kind k, DWORD& add, DWORD& remove, bool& fill, bool& maximize) {
  // The masks start from zero for each word, while fill and maximize are only ever set, so a later
  // word does not undo them. In the && forms the mask is assigned only if the kind fits, and the
  // comma then yields true.
  add = remove = 0;
  if (word == "hidden") return remove = WS_VISIBLE, true;
  if (word == "disabled") return add = WS_DISABLED, true;
  if (word == "notab") return remove = WS_TABSTOP, true;
  if (word == "fill") return fill = true, true;
  if (word == "maximize") return maximize = true, true;
  if (word == "readonly") return k == Kind::Edit && (add = ES_READONLY, true);
  if (word == "multiline")
    return k == Kind::Edit && (add = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, remove = ES_AUTOHSCROLL, true);
  if (word == "password") return k == Kind::Edit && (add = ES_PASSWORD, true);
  if (word == "vscroll") return (k == Kind::Edit || k == Kind::Combo) && (add = WS_VSCROLL, true);
  if (word == "hscroll") return k == Kind::Edit && (add = WS_HSCROLL, remove = 0, true);
  if (word == "rightalign") return k == Kind::DatePicker && (add = DTS_RIGHTALIGN, true);
  if (word == "default") return k == Kind::Button && (add = BS_DEFPUSHBUTTON, true);
  // The three combo forms share the low two bits, and the base style already holds
  // CBS_DROPDOWNLIST, which is 3. Without the removal, adding CBS_DROPDOWN, which is 2, would
  // leave 3 and change nothing.
  if (word == "droplist") return k == Kind::Combo && (remove = 0x3, add = CBS_DROPDOWNLIST, true);
  if (word == "dropdown") return k == Kind::Combo && (remove = 0x3, add = CBS_DROPDOWN, true);
  if (word == "simple") return k == Kind::Combo && (remove = 0x3, add = CBS_SIMPLE, true);
  if (word == "vertical") return k == Kind::Slider && (add = TBS_VERT, true);
  if (word == "noticks") return k == Kind::Slider && (add = TBS_NOTICKS, true);
  if (word == "notify") {
    if (k == Kind::Static) return add = SS_NOTIFY, true;
    if (k == Kind::Button || k == Kind::Check || k == Kind::Radio) return add = BS_NOTIFY, true;
    if (k == Kind::ListBox) return add = LBS_NOTIFY, true;
    return false;
  }
  if (word == "ownerdraw") {
    if (k == Kind::Combo) return add = CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, true;
    if (k == Kind::ListBox) return add = LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, true;
    // The type of a button or static is a number in a masked field, not a single bit, so the old
    // type is cleared before the new one goes in.
    if (k == Kind::Button) return remove = BS_TYPEMASK, add = BS_OWNERDRAW, true;
    if (k == Kind::Static) return remove = SS_TYPEMASK, add = SS_OWNERDRAW, true;
    return false;
  }
  if (word == "bitmap") {
    if (k == Kind::Static) return remove = SS_TYPEMASK, add = SS_BITMAP, true;
    if (k == Kind::Button) return add = BS_BITMAP, true;
    return false;
  }
  return false;
}

// Must list the same words as StyleBits. A word missing here is reported as unknown and never
// reaches StyleBits; one listed only here is reported as not applying to the control.
bool IsStyleWord(const std::string& w) {
  static const std::set<std::string> words = {"hidden", "disabled", "readonly", "multiline", "password", "notab",
                                              "default", "notify", "droplist", "dropdown", "simple", "ownerdraw",
                                              "bitmap", "vertical", "noticks", "fill", "maximize", "vscroll", "hscroll",
                                              "rightalign"};
  return words.count(w) != 0;
}

// The start value that the style words of the line then change. Radios get a tab stop here too;
// ReadTemplates takes it from all but the first of a group.
DWORD BaseStyle(Kind k) {
  DWORD s = WS_CHILD | WS_VISIBLE;
  if (Focusable(k)) s |= WS_TABSTOP;
  switch (k) {
    case Kind::Edit: return s | WS_BORDER | ES_AUTOHSCROLL;
    case Kind::Check: return s | BS_AUTOCHECKBOX;
    case Kind::Radio: return s | BS_AUTORADIOBUTTON;
    case Kind::GroupBox: return s | BS_GROUPBOX;
    case Kind::Combo: return s | CBS_DROPDOWNLIST | WS_VSCROLL;
    case Kind::ListBox: return s | LBS_NOTIFY | WS_VSCROLL | WS_BORDER;
    default: return s;
  }
}

// Looks at the finished style, so it must be called after the style words have been applied: an
// edit becomes tall only through 'multiline', a combo only through 'simple'.
bool Tall(const TemplateControl& c) {
  return (c.kind == Kind::Edit && (c.style & ES_MULTILINE)) || c.kind == Kind::ListBox || c.kind == Kind::Tab ||
         c.kind == Kind::Custom || (c.kind == Kind::Combo && (c.style & 0x3) == CBS_SIMPLE);
}

// One grid of cells: the page's or a group box's inside.
struct Grid {
  int cols = 1;
  int left = 0;       // [px] of the first cell
  int cellWidth = 0;  // [px]
  int top = 0;        // [px] of the current row
  int rowHeight = 0;  // [px] of the current row's tallest control
  int col = 0;        // the next free cell
  // False only until the grid's first NewRow.
  bool inRow = false;
  bool afterGroup = false;  // a group box ended the row
  int bottom = 0;     // [px] below the last row
  int row = -1;       // the current row's index
  int box = -1;       // the group box whose inside it is, -1 for the page

  // Moves top below the tallest control of the row being left; the first call moves nothing. Plain
  // page rows start at 8, 34 and 60, while a list box in the first row puts the second at 8 + 60 +
  // 6 = 74.
  void NewRow() {
    if (inRow) top += rowHeight + kRowGap;
    ++row;
    rowHeight = kRowHeight;
    col = 0;
    inRow = true;
    afterGroup = false;
    bottom = top + rowHeight;
  }
  // The lower edge of the last row. Without any row it lies one gap above top, and both callers
  // put a lower bound on what they make of it.
  int End() const { return inRow ? top + rowHeight : top - kRowGap; }
};

// Something opened that still waits for its 'end'. The pointers own nothing: outer names the page
// or an enclosing block's grid, items a list inside the result.
struct Block {
  enum Type { Group, Menu, Popup } type;
  int line;
  Grid grid;           // groups
  std::size_t index;   // groups: the group box's control; menus: the menu
  Grid* outer = nullptr;
  std::vector<MenuItem>* items = nullptr;  // menus and popups
};

}  // namespace

std::string TemplateError::ToString() const { return file + ":" + std::to_string(line) + ": " + message; }

// One pass over the lines: a head starts a template, group boxes, menus and popups push a block,
// 'end' pops it, and a control is placed in the innermost grid. Reading goes on after an error, so
// one call can report many.
bool ReadTemplates(std::string_view text, const std::string& fileName, TemplateFile& out,
                   std::vector<TemplateError>& errors) {
  const std::size_t errorsBefore = errors.size();
  Reader rd{fileName, errors};
  TemplateFile result;
  // Points into result.dialogs, which grows only after closeTemplate has set this back to null.
  DialogTemplate* dlg = nullptr;
  Grid page;
  std::deque<Block> blocks;  // references stay valid as blocks open
  std::set<UINT> ids;
  std::map<std::wstring, int> groupLine;  // radio groups of the current template
  std::wstring lastRadioGroup;

  // Runs before each new head and once after the last line. Blocks still open are reported at the
  // line that opened them and then dropped, so a forgotten 'end' does not swallow the next
  // template.
  auto closeTemplate = [&] {
    for (const Block& b : blocks)
      rd.Error(b.line, std::string(b.type == Block::Group ? "group box" : b.type == Block::Menu ? "menu" : "popup") +
                           " has no 'end'");
    blocks.clear();
    if (dlg) {
      // Two plain rows end at 54, which gives a height of 62; three columns give a width of 16 +
      // 300 = 316.
      const int height = std::max(page.End(), 0) + kMargin;
      dlg->size = CSize(2 * kMargin + dlg->cols * kCellWidth, height);
    }
    dlg = nullptr;
  };

  if (!kalm::win::IsValidUtf8(text)) rd.Error(1, "the file is not UTF-8");
  int n = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The last line needs no newline. With CRLF endings the carriage return stays in the line, and
    // Tokenize skips it like a blank.
    const std::size_t eol = text.find('\n', pos);
    const std::string line(text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos));
    pos = eol == std::string_view::npos ? text.size() : eol + 1;
    ++n;
    std::vector<Token> t;
    if (!rd.Tokenize(line, n, t) || t.empty()) continue;
    const std::string& w = t[0].text;
    if (t[0].quoted) {
      rd.Error(n, "a line starts with a word, not a text");
      continue;
    }

    // Heads of a template or a menu.
    if (w == "page" || w == "dialog" || w == "propertypage") {
      closeTemplate();
      DialogTemplate d;
      d.kind = w == "page" ? TemplateKind::Page : w == "dialog" ? TemplateKind::Dialog : TemplateKind::PropertyPage;
      d.file = fileName;
      long v = 0;
      std::size_t i = 1;
      // A head that fails leaves dlg null, so the control lines under it are reported as standing
      // before a head.
      if (t.size() < 2 || !rd.Number(t[1], n, 1, kMaxId, "template id", v)) continue;
      d.id = static_cast<UINT>(v);
      ++i;
      if (i < t.size() && t[i].quoted) d.caption = CString::FromUtf8(t[i++].text);
      bool ok = true, haveCols = false;
      while (i < t.size()) {
        if (t[i].text == "cols" && !t[i].quoted && i + 1 < t.size()) {
          // The call stands left of && ok, so it still runs and reports after an earlier failure.
          ok = rd.Number(t[i + 1], n, 1, kMaxCols, "cols", v) && ok;
          d.cols = static_cast<int>(v);
          haveCols = true;
          i += 2;
        } else {
          rd.Error(n, "unknown word '" + t[i].text + "' in the head");
          ok = false;
          ++i;
        }
      }
      if (!haveCols) rd.Error(n, "the head needs 'cols N'");
      if (!ok || !haveCols) continue;
      // A repeated id is an error, but the template is read on, so that its own lines are checked
      // as well.
      for (const DialogTemplate& other : result.dialogs)
        if (other.id == d.id) rd.Error(n, "template " + std::to_string(d.id) + " is declared twice");
      result.dialogs.push_back(d);
      dlg = &result.dialogs.back();
      page = Grid{};
      page.cols = d.cols;
      page.left = kMargin;
      page.cellWidth = kCellWidth;
      page.top = kMargin;
      // Control ids and radio groups belong to one template, so both start afresh here.
      ids.clear();
      groupLine.clear();
      lastRadioGroup.clear();
      continue;
    }
    if (w == "menu") {
      closeTemplate();
      long v = 0;
      if (t.size() != 2 || !rd.Number(t[1], n, 1, kMaxId, "menu id", v)) {
        if (t.size() != 2) rd.Error(n, "a menu head is 'menu ID'");
        continue;
      }
      MenuTemplate m;
      m.id = static_cast<UINT>(v);
      m.file = fileName;
      result.menus.push_back(m);
      Block b{Block::Menu, n, {}, result.menus.size() - 1};
      // Holds although result.menus may move when it grows: the next menu head runs closeTemplate
      // first, which drops this block.
      b.items = &result.menus.back().items;
      blocks.push_back(b);
      continue;
    }
    if (w == "end") {
      if (blocks.empty()) {
        rd.Error(n, "'end' without a group box, menu or popup");
        continue;
      }
      // Copied because pop_back destroys the block. Its outer pointer still holds, since it names
      // the page or a block further down the stack.
      Block b = blocks.back();
      blocks.pop_back();
      // A group box with errors carries the largest possible index, so it fails this test and only
      // its block is removed.
      if (b.type == Block::Group && dlg && b.index < dlg->controls.size()) {
        TemplateControl& box = dlg->controls[b.index];
        const int bottom = b.grid.End() + kGroupInset;
        // A box at top 8 has its first inner row at 24; one plain row ends at 44, so the box ends
        // at 52. An empty box is kept at 16 + 8 = 24 high.
        box.rect.bottom = std::max(bottom, box.rect.top + kGroupCaption + kGroupInset);
        Grid& outer = *b.outer;
        // The box's height is known only now. Growing the outer row makes the next one start below
        // it: for the box from 8 to 52, at 8 + 44 + 6 = 58.
        outer.rowHeight = std::max(outer.rowHeight, box.rect.Height());
        // The box ends its row: what follows starts below it.
        outer.inRow = true;
        outer.col = outer.cols;
        outer.afterGroup = true;
      }
      continue;
    }

    // Menu contents.
    if (!blocks.empty() && blocks.back().type != Block::Group) {
      // The innermost open list, so menus and popups share the code below and popups can nest.
      std::vector<MenuItem>& items = *blocks.back().items;
      if (w == "popup") {
        if (t.size() != 2 || !t[1].quoted) {
          rd.Error(n, "a popup is 'popup \"text\"'");
          continue;
        }
        MenuItem p;
        p.popup = true;
        p.text = CString::FromUtf8(t[1].text);
        items.push_back(p);
        Block b{Block::Popup, n, {}, 0};
        // Points into the last element of the enclosing list. That list does not grow while the
        // popup is open, because lines go to the innermost block, so the pointer holds until the
        // 'end'.
        b.items = &items.back().items;
        blocks.push_back(b);
      } else if (w == "item") {
        long v = 0;
        if (t.size() != 3 || !t[2].quoted) {
          rd.Error(n, "an item is 'item ID \"text\"'");
          continue;
        }
        if (!rd.Number(t[1], n, 1, kMaxId, "item id", v)) continue;
        MenuItem it;
        it.id = static_cast<UINT>(v);
        it.text = CString::FromUtf8(t[2].text);
        items.push_back(it);
      } else if (w == "separator") {
        MenuItem it;
        it.separator = true;
        items.push_back(it);
      } else {
        rd.Error(n, "unknown menu line '" + w + "'");
      }
      continue;
    }

    // Also the case after a menu's 'end': a menu head closes the template before it, and controls
    // cannot resume it.
    if (!dlg) {
      rd.Error(n, "'" + w + "' before a 'page', 'dialog', 'propertypage' or 'menu' head");
      continue;
    }
    Grid& grid = blocks.empty() ? page : blocks.back().grid;
    if (w == "row") {
      // The row opens even with stray words after it, so the controls below do not fail for want
      // of a row.
      if (t.size() != 1) rd.Error(n, "'row' stands alone on its line");
      grid.NewRow();
      continue;
    }

    // A control: KIND ID|- ["label"] options.
    const bool isGroup = w == "groupbox";
    const auto kind = Kinds().find(w);
    if (!isGroup && kind == Kinds().end()) {
      rd.Error(n, "unknown control kind '" + w + "'");
      continue;
    }
    TemplateControl c;
    c.kind = isGroup ? Kind::GroupBox : kind->second;
    c.line = n;
    c.style = BaseStyle(c.kind);
    if (t.size() < 2) {
      rd.Error(n, "a control needs an id or '-'");
      continue;
    }
    bool ok = true;
    // Any number of controls may use '-', because it bypasses the check for repeated ids. A quoted
    // "-" goes to Number, which refuses it.
    if (t[1].text == "-" && !t[1].quoted) {
      c.id = IDC_STATIC;
    } else {
      long v = 0;
      if (!rd.Number(t[1], n, 1, kMaxId, "control id", v)) continue;
      c.id = static_cast<UINT>(v);
      if (!ids.insert(c.id).second) {
        rd.Error(n, "control id " + std::to_string(c.id) + " is used twice in template " + std::to_string(dlg->id));
        ok = false;
      }
    }
    std::size_t i = 2;
    // A label counts only straight after the id; a text further on is refused as a second text,
    // even if there was no first.
    if (i < t.size() && t[i].quoted) c.label = CString::FromUtf8(t[i++].text);
    int col = -1, span = 1, innerCols = 0;
    long width = 0, sizeW = 0, sizeH = 0;
    bool spanGiven = false;
    while (i < t.size()) {
      const Token& o = t[i];
      // Steps i over the option and its value even when the value is refused, so a bad number is
      // not read again as an option. With nothing left on the line it steps over the option alone.
      auto value = [&](const char* what, long min, long max, long& v) {
        if (i + 1 >= t.size()) {
          rd.Error(n, std::string("'") + what + "' needs a value");
          ok = false;
          ++i;
          return;
        }
        ok = rd.Number(t[i + 1], n, min, max, what, v) && ok;
        i += 2;
      };
      long v = 0;
      if (o.quoted) {
        rd.Error(n, "a second text '" + o.text + "'");
        ok = false;
        ++i;
      } else if (o.text == "col") {
        value("col", 1, kMaxCols, v);
        // Columns count from 1 in the file and from 0 here. The result -1, which a failed value
        // gives as well, means the next free cell.
        col = static_cast<int>(v) - 1;
      } else if (o.text == "span") {
        value("span", 1, kMaxCols, v);
        span = static_cast<int>(v);
        spanGiven = true;
      } else if (o.text == "cols" && isGroup) {
        value("cols", 1, kMaxCols, v);
        innerCols = static_cast<int>(v);
      } else if (o.text == "w") {
        value("w", 1, 400, width);
      } else if (o.text == "size") {
        if (i + 1 >= t.size()) {
          rd.Error(n, "'size' needs WxH");
          ok = false;
          ++i;
          continue;
        }
        const std::string& s = t[i + 1].text;
        const auto x = s.find('x');
        // 120x40 splits into 120 and 40. Without an x the first part is the whole text, and the &&
        // below stops before Number, so the line gets one error for it and not two.
        Token a{s.substr(0, x), false}, b{x == std::string::npos ? std::string() : s.substr(x + 1), false};
        ok = x != std::string::npos && rd.Number(a, n, 1, kMaxPixels, "size width", sizeW) &&
             rd.Number(b, n, 1, kMaxPixels, "size height", sizeH) && ok;
        if (x == std::string::npos) rd.Error(n, "'size' needs WxH, not '" + s + "'");
        i += 2;
      } else if (o.text == "group") {
        if (i + 1 >= t.size() || t[i + 1].quoted) {
          rd.Error(n, "'group' needs a name");
          ok = false;
          ++i;
          continue;
        }
        if (c.kind != Kind::Radio) {
          rd.Error(n, "'group' on a " + w + ": only radios form groups");
          ok = false;
        }
        c.group = kalm::win::Utf8ToWide(t[i + 1].text);
        i += 2;
      } else if (o.text == "class") {
        if (i + 1 >= t.size() || c.kind != Kind::Custom) {
          rd.Error(n, "'class NAME' belongs to a custom control");
          ok = false;
          i += 2;
          continue;
        }
        c.className = CString::FromUtf8(t[i + 1].text);
        i += 2;
      } else if (IsStyleWord(o.text)) {
        DWORD add = 0, remove = 0;
        if (!StyleBits(o.text, c.kind, add, remove, c.fill, c.maximize)) {
          rd.Error(n, "style '" + o.text + "' does not apply to a " + w);
          ok = false;
        }
        // Words apply from left to right, each clearing its bits before setting new ones, so after
        // 'dropdown simple' the combo is a simple one.
        c.style = (c.style & ~remove) | add;
        ++i;
      } else {
        rd.Error(n, "unknown style or option '" + o.text + "'");
        ok = false;
        ++i;
      }
    }
    if (c.kind == Kind::Radio && c.group.empty()) {
      rd.Error(n, "radio " + std::to_string(c.id) + " needs 'group NAME'");
      ok = false;
    }
    if (c.kind == Kind::Custom && c.className.IsEmpty()) {
      rd.Error(n, "a custom control needs 'class NAME'");
      ok = false;
    }
    if (c.kind == Kind::Radio && !c.group.empty()) {
      // A group's radios follow each other: the first carries the tab stop and WS_GROUP.
      const auto seen = groupLine.find(c.group);
      if (seen == groupLine.end()) {
        groupLine[c.group] = n;
        c.style |= WS_GROUP;
      } else {
        // With radios of groups a, b, a in turn, the third finds its group known but b just before
        // it, and is refused.
        if (lastRadioGroup != c.group) {
          rd.Error(n, "radio " + std::to_string(c.id) + " of group '" + kalm::win::WideToUtf8(c.group) +
                          "' does not follow the group's other radios");
          ok = false;
        }
        c.style &= ~WS_TABSTOP;
      }
    }
    // A control of any other kind clears the name, so a label between two radios of a group
    // separates them. A 'row' line does not come this far, so a group may run over several rows.
    lastRadioGroup = c.kind == Kind::Radio ? c.group : std::wstring();

    // Placement.
    if (isGroup) {
      // Without 'span' a box takes all columns of its grid. It starts a row of its own unless the
      // current one is still empty, so it needs no 'row' line before it.
      if (!spanGiven) span = grid.cols;
      if (grid.inRow && grid.col > 0) grid.NewRow();
      if (!grid.inRow) grid.NewRow();
    }
    if (!grid.inRow) {
      rd.Error(n, "a control before the first 'row'");
      continue;
    }
    // A second box straight after the first passes: the 'end' left the outer row full, so NewRow
    // above has run and cleared the flag.
    if (grid.afterGroup && !isGroup) {
      rd.Error(n, "a control after a group box's 'end' needs a 'row'");
      continue;
    }
    if (col >= 0) grid.col = col;
    // With 3 columns, 'col 2 span 2' gives 1 + 2 = 3 and fits, while 'col 3 span 2' gives 2 + 2 =
    // 4 and is refused.
    if (grid.col + span > grid.cols) {
      rd.Error(n, "cell " + std::to_string(grid.col + 1) + (span > 1 ? " span " + std::to_string(span) : "") +
                      " lies past the " + std::to_string(grid.cols) + " columns");
      continue;
    }
    const int x = grid.left + grid.col * grid.cellWidth;
    int cw = span * grid.cellWidth - kCellGap;
    // 'w' can only narrow a control: in one page cell, w 10 gives 10 * 7 + 8 = 78, while w 20 asks
    // for 148 and stays at 96.
    if (width > 0) cw = std::min(cw, static_cast<int>(width) * kCharWidth + 8);
    int ch = Tall(c) ? kTallHeight : kRowHeight;
    // An explicit size replaces both the cell width and the nominal height and is not held to the
    // cells.
    if (sizeW > 0) cw = static_cast<int>(sizeW), ch = static_cast<int>(sizeH);
    c.rect = CRect(x, grid.top, x + cw, grid.top + ch);
    c.row = grid.row;
    c.col = grid.col;
    c.span = span;
    c.box = grid.box;
    c.sized = sizeW > 0;
    c.chars = static_cast<int>(width);
    // Without 'cols' a box has as many inner columns as the cells it spans.
    if (isGroup) c.boxCols = innerCols > 0 ? innerCols : span;
    grid.col += span;
    grid.rowHeight = std::max(grid.rowHeight, ch);
    // A control with an error is left out, but the row has moved on already, so a reused id, for
    // example, does not shift the controls after it.
    if (ok) dlg->controls.push_back(c);
    if (isGroup) {
      // A bad group box still opens its block, so that its 'end' matches.
      Block b{Block::Group, n, {}, ok ? dlg->controls.size() - 1 : static_cast<std::size_t>(-1)};
      b.grid.cols = innerCols > 0 ? innerCols : span;
      b.grid.left = x + kGroupInset;
      b.grid.cellWidth = std::max(1, (cw - 2 * kGroupInset) / b.grid.cols);
      // Inner rows start below the caption band. The inner grid keeps the page's origin, so
      // rectangles of controls in a box are not relative to the box.
      b.grid.top = grid.top + kGroupCaption;
      b.grid.box = ok ? static_cast<int>(dlg->controls.size() - 1) : -1;
      // grid is the page or lives in a block of the deque, so its address holds after the push
      // below.
      b.outer = &grid;
      blocks.push_back(b);
    }
  }
  closeTemplate();
  // Reported only if nothing else was wrong, as with an empty file or one that has just comments.
  if (result.dialogs.empty() && result.menus.empty() && errors.size() == errorsBefore)
    rd.Error(1, "no 'page', 'dialog', 'propertypage' or 'menu' in the file");
  // Errors that were in the list before the call do not count. On failure out keeps its former
  // content.
  if (errors.size() != errorsBefore) return false;
  out = std::move(result);
  return true;
}

}  // namespace kalm::ui
