// Rectangles as Windows computes them: right and bottom edges outside, empty results null.
#include "mfc/geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(CRectTest, PtInRectExcludesRightAndBottomEdge) {
  const CRect r(10, 20, 30, 40);
  struct Case {
    CPoint p;
    bool inside;
  } cases[] = {
      {{10, 20}, true},   // top-left corner belongs to the rectangle
      {{29, 39}, true},   // last pixel
      {{30, 39}, false},  // right edge is outside
      {{29, 40}, false},  // bottom edge is outside
      {{9, 25}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
    EXPECT_EQ(r.PtInRect(c.p), c.inside);
  }
}

TEST(CRectTest, InflateDeflateAndOffset) {
  CRect r(10, 10, 20, 30);
  r.InflateRect(2, 3);
  EXPECT_EQ(r, CRect(8, 7, 22, 33));
  r.DeflateRect(1, 1);
  EXPECT_EQ(r, CRect(9, 8, 21, 32));
  // A 10 x 10 frame deflated three times by one pixel leaves the inner 4 x 4.
  CRect f(0, 0, 10, 10);
  for (int i = 0; i < 3; ++i) f.DeflateRect(1, 1);
  EXPECT_EQ(f, CRect(3, 3, 7, 7));
  r.OffsetRect(-9, -8);
  EXPECT_EQ(r.TopLeft(), CPoint(0, 0));
  EXPECT_EQ(r.Size(), CSize(12, 24));
  r.MoveToXY(5, 6);
  EXPECT_EQ(r, CRect(5, 6, 17, 30));
}

TEST(CRectTest, IntersectionAndUnion) {
  CRect r;
  EXPECT_TRUE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 15, 15)));
  EXPECT_EQ(r, CRect(5, 5, 10, 10));
  // Touching rectangles share no pixel: the result is the null rectangle.
  EXPECT_FALSE(r.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));
  EXPECT_TRUE(r.IsRectNull());
  // An empty operand does not stretch a union.
  EXPECT_TRUE(r.UnionRect(CRect(0, 0, 0, 0), CRect(5, 5, 6, 6)));
  EXPECT_EQ(r, CRect(5, 5, 6, 6));
  EXPECT_EQ(CRect(0, 0, 2, 2) | CRect(4, 4, 5, 6), CRect(0, 0, 5, 6));
  CRect n(10, 10, 0, 0);
  EXPECT_TRUE(n.IsRectEmpty());
  n.NormalizeRect();
  EXPECT_EQ(n, CRect(0, 0, 10, 10));
  EXPECT_EQ(n.CenterPoint(), CPoint(5, 5));
}

}  // namespace
