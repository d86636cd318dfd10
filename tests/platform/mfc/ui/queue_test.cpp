// Posted messages: first in, first out, run by the pump; dropped for a destroyed window;
// a message that keeps posting itself stops the pump with an error.
#include <gtest/gtest.h>

#include <vector>

#include "ui_fixture.h"

namespace {

class Target : public CWnd {
 public:
  std::vector<UINT> seen;
  int repost = 0;  // how many times 12131 posts itself again
  void OnCommandId(UINT id) {
    seen.push_back(id);
    if (id == 1 && seen.size() == 1) PostMessage(WM_COMMAND, 3);  // posted while the pump runs
    if (id == 12131 && repost-- > 0) PostMessage(WM_COMMAND, 12131);
  }

 protected:
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Target, CWnd)
  ON_COMMAND_RANGE(1, 20000, OnCommandId)
END_MESSAGE_MAP()

class Queue : public UiTest {};

TEST_F(Queue, PumpRunsInOrderAndDropsTheDead) {
  Target a, b;
  ASSERT_TRUE(a.Create(nullptr, nullptr, 0, CRect(), nullptr, 0));
  ASSERT_TRUE(b.Create(nullptr, nullptr, 0, CRect(), nullptr, 0));
  a.PostMessage(WM_COMMAND, 1);
  b.PostMessage(WM_COMMAND, 9);
  a.PostMessage(WM_COMMAND, 2);
  EXPECT_TRUE(a.seen.empty());  // nothing runs before the pump
  b.DestroyWindow();
  EXPECT_EQ(kalm::ui::PumpMessages(), 4);  // b's message is taken and dropped
  EXPECT_EQ(a.seen, (std::vector<UINT>{1, 2, 3}));
  EXPECT_TRUE(b.seen.empty());
  EXPECT_EQ(kalm::ui::PostedCount(), 0);
}

TEST_F(Queue, SelfPostingStopsAtTheBound) {
  Target a;
  ASSERT_TRUE(a.Create(nullptr, nullptr, 0, CRect(), nullptr, 0));
  a.repost = 9999;  // 10 000 in all: still fine
  a.PostMessage(WM_COMMAND, 12131);
  EXPECT_EQ(kalm::ui::PumpMessages(), kalm::ui::kMaxPumped);
  a.seen.clear();
  a.repost = 1000000;
  a.PostMessage(WM_COMMAND, 12131);
  EXPECT_THROW(kalm::ui::PumpMessages(), kalm::ui::PumpOverflow);
  EXPECT_EQ(a.seen.size(), static_cast<std::size_t>(kalm::ui::kMaxPumped));
  EXPECT_EQ(kalm::ui::PostedCount(), 0);  // the rest is dropped
}

}  // namespace
