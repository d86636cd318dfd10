// CPoint, CSize and CRect: the window layer's coordinates, in pixels, y downwards.
// A rectangle holds its left and top edge and excludes its right and bottom edge.
#pragma once

#include <algorithm>

#include "win/types.h"

// A SIZE with arithmetic and no data of its own. The operators take plain SIZE operands and the
// constructor from SIZE is implicit, so both types mix in one expression. Nothing is clamped: a
// difference may have negative components.
class CSize : public SIZE {
 public:
  constexpr CSize() noexcept : SIZE{0, 0} {}
  constexpr CSize(int x, int y) noexcept : SIZE{x, y} {}
  constexpr CSize(SIZE s) noexcept : SIZE(s) {}

  constexpr bool operator==(const SIZE& o) const noexcept { return cx == o.cx && cy == o.cy; }
  constexpr CSize operator+(const SIZE& o) const noexcept { return CSize(cx + o.cx, cy + o.cy); }
  constexpr CSize operator-(const SIZE& o) const noexcept { return CSize(cx - o.cx, cy - o.cy); }
  constexpr CSize operator-() const noexcept { return CSize(-cx, -cy); }
  void operator+=(const SIZE& o) noexcept { cx += o.cx, cy += o.cy; }
  void operator-=(const SIZE& o) noexcept { cx -= o.cx, cy -= o.cy; }
};

// A POINT that can be moved. Subtracting a size gives another point, while subtracting a point
// gives a CSize, so the operand's type decides the result's type.
class CPoint : public POINT {
 public:
  constexpr CPoint() noexcept : POINT{0, 0} {}
  constexpr CPoint(int x0, int y0) noexcept : POINT{x0, y0} {}
  constexpr CPoint(POINT p) noexcept : POINT(p) {}
  // Explicit, so that a size becomes a position only where the caller writes the conversion out.
  constexpr explicit CPoint(SIZE s) noexcept : POINT{s.cx, s.cy} {}

  void Offset(int dx, int dy) noexcept { x += dx, y += dy; }
  void Offset(POINT p) noexcept { Offset(p.x, p.y); }
  void Offset(SIZE s) noexcept { Offset(s.cx, s.cy); }
  void SetPoint(int x0, int y0) noexcept { x = x0, y = y0; }

  constexpr bool operator==(const POINT& o) const noexcept { return x == o.x && y == o.y; }
  constexpr CPoint operator+(const SIZE& s) const noexcept { return CPoint(x + s.cx, y + s.cy); }
  constexpr CPoint operator-(const SIZE& s) const noexcept { return CPoint(x - s.cx, y - s.cy); }
  // The second point serves as an offset from the first, with the same sums as for a SIZE.
  constexpr CPoint operator+(const POINT& p) const noexcept { return CPoint(x + p.x, y + p.y); }
  // The distance between two points.
  constexpr CSize operator-(const POINT& p) const noexcept { return CSize(x - p.x, y - p.y); }
  constexpr CPoint operator-() const noexcept { return CPoint(-x, -y); }
  void operator+=(const SIZE& s) noexcept { Offset(s); }
  void operator-=(const SIZE& s) noexcept { Offset(-s.cx, -s.cy); }
  // Offset takes the point by value, so adding a point to itself doubles both coordinates.
  void operator+=(const POINT& p) noexcept { Offset(p); }
  void operator-=(const POINT& p) noexcept { Offset(-p.x, -p.y); }
};

// A RECT with no further data. The edges are stored as given: left may exceed right until
// NormalizeRect is called, and IsRectEmpty counts such a rectangle as empty.
class CRect : public RECT {
 public:
  constexpr CRect() noexcept : RECT{0, 0, 0, 0} {}
  constexpr CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) noexcept : RECT(r) {}
  // Reads through p at once, so p must not be null.
  explicit CRect(LPCRECT p) noexcept : RECT(*p) {}
  // Point (10, 20) with size (30, 40) gives right 40 and bottom 60, both just outside the area.
  constexpr CRect(POINT topLeft, SIZE size) noexcept
      : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  constexpr CRect(POINT topLeft, POINT bottomRight) noexcept
      : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Negative while the edges are swapped; the same holds for Height and Size.
  constexpr int Width() const noexcept { return right - left; }
  constexpr int Height() const noexcept { return bottom - top; }
  constexpr CSize Size() const noexcept { return CSize(Width(), Height()); }
  constexpr CPoint TopLeft() const noexcept { return CPoint(left, top); }
  constexpr CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
  // Integer division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give
  // -2.
  constexpr CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

  // The pointer refers to this object itself, so a function that writes through it changes this
  // rectangle.
  operator LPRECT() noexcept { return this; }
  operator LPCRECT() const noexcept { return this; }

  // Empty: no area (width or height zero or negative); null: all four edges zero.
  constexpr bool IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // The right and bottom edges lie outside.
  constexpr bool PtInRect(POINT p) const noexcept {
    // With left 10 and right 20, x = 10 and x = 19 are inside and x = 20 is not. An empty
    // rectangle contains no point.
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  // Compares edges, not areas: two empty rectangles at different places are unequal.
  constexpr bool EqualRect(LPCRECT p) const noexcept {
    return left == p->left && top == p->top && right == p->right && bottom == p->bottom;
  }
  constexpr bool operator==(const RECT& o) const noexcept { return EqualRect(&o); }

  void SetRect(int l, int t, int r, int b) noexcept { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
  void CopyRect(LPCRECT p) noexcept { *static_cast<RECT*>(this) = *p; }

  // Each edge moves outwards, so the width grows by twice dx: {10, 10, 20, 20} by (2, 3) becomes
  // {8, 7, 22, 23}. Negative amounts shrink it, and shrinking past the middle leaves the edges
  // swapped.
  void InflateRect(int dx, int dy) noexcept { left -= dx, top -= dy, right += dx, bottom += dy; }
  void InflateRect(SIZE s) noexcept { InflateRect(s.cx, s.cy); }
  void InflateRect(int l, int t, int r, int b) noexcept { left -= l, top -= t, right += r, bottom += b; }
  // The argument is not an area here: its four fields are the margins for the four sides.
  void InflateRect(LPCRECT p) noexcept { InflateRect(p->left, p->top, p->right, p->bottom); }
  void DeflateRect(int dx, int dy) noexcept { InflateRect(-dx, -dy); }
  void DeflateRect(SIZE s) noexcept { InflateRect(-s.cx, -s.cy); }
  void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
  void DeflateRect(LPCRECT p) noexcept { DeflateRect(p->left, p->top, p->right, p->bottom); }

  void OffsetRect(int dx, int dy) noexcept { left += dx, top += dy, right += dx, bottom += dy; }
  void OffsetRect(POINT p) noexcept { OffsetRect(p.x, p.y); }
  void OffsetRect(SIZE s) noexcept { OffsetRect(s.cx, s.cy); }
  // Shifts by the distance from the present corner, so the size is kept: with left 10, x = 25
  // moves both vertical edges by 15.
  void MoveToXY(int x, int y) noexcept { OffsetRect(x - left, y - top); }
  void MoveToXY(POINT p) noexcept { MoveToXY(p.x, p.y); }
  void MoveToX(int x) noexcept { MoveToXY(x, top); }
  void MoveToY(int y) noexcept { MoveToXY(left, y); }

  // Swaps edges so that left <= right and top <= bottom.
  void NormalizeRect() noexcept {
    // The axes are handled separately, so swapped left and right edges do not disturb top and
    // bottom.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // The common part; an empty result is the null rectangle and answers false, as Windows does.
  bool IntersectRect(LPCRECT a, LPCRECT b) noexcept {
    // The larger of the near edges and the smaller of the far ones: 0..10 and 5..15 share 5..10.
    // Disjoint spans cross over (0..10 and 20..30 give 20..10) and touching ones give width zero,
    // so both count as empty below. Building the result in a local first lets a or b point to this
    // rectangle.
    const CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                  std::min(a->bottom, b->bottom));
    if (r.IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    *this = r;
    return true;
  }
  // The smallest rectangle holding both; an empty operand does not count.
  bool UnionRect(LPCRECT a, LPCRECT b) noexcept {
    // Copies, so that a or b may point to this rectangle while it is being overwritten.
    const CRect ra(*a), rb(*b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    // Without these two cases an empty operand's edges would still stretch the result: {10, 10,
    // 20, 20} with the null rectangle would become {0, 0, 20, 20}.
    if (ra.IsRectEmpty()) return *this = rb, true;
    if (rb.IsRectEmpty()) return *this = ra, true;
    // The result also covers any gap between the two: spans 0..10 and 20..30 give 0..30.
    SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
            std::max(ra.bottom, rb.bottom));
    return true;
  }

  void operator+=(POINT p) noexcept { OffsetRect(p); }
  void operator-=(POINT p) noexcept { OffsetRect(-p.x, -p.y); }
  CRect operator+(POINT p) const noexcept {
    CRect r(*this);
    r.OffsetRect(p);
    return r;
  }
  CRect operator-(POINT p) const noexcept {
    CRect r(*this);
    r.OffsetRect(-p.x, -p.y);
    return r;
  }
  // Disjoint operands give the null rectangle, since the answer of IntersectRect is dropped.
  CRect operator&(const RECT& o) const noexcept {
    CRect r;
    r.IntersectRect(this, &o);
    return r;
  }
  CRect operator|(const RECT& o) const noexcept {
    CRect r;
    r.UnionRect(this, &o);
    return r;
  }
};

// The free functions work on a plain RECT and read or write through r unchecked, so it must point
// to a rectangle.
inline BOOL PtInRect(const RECT* r, POINT p) { return CRect(*r).PtInRect(p) ? TRUE : FALSE; }
inline BOOL SetRect(LPRECT r, int l, int t, int rr, int b) {
  *r = RECT{l, t, rr, b};
  return TRUE;
}
// The same arithmetic as the member of this name, applied in place.
inline BOOL InflateRect(LPRECT r, int dx, int dy) {
  r->left -= dx, r->top -= dy, r->right += dx, r->bottom += dy;
  return TRUE;
}
inline BOOL OffsetRect(LPRECT r, int dx, int dy) {
  r->left += dx, r->top += dy, r->right += dx, r->bottom += dy;
  return TRUE;
}
