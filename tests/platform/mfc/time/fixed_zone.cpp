// Runs every time test in Central European time, whatever zone the machine is in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

class FixedZone : public testing::Environment {
 public:
  void SetUp() override {
    // A POSIX rule, so no time-zone database is needed: UTC+1, summer UTC+2.
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
  }
};

[[maybe_unused]] testing::Environment* const kFixedZone = testing::AddGlobalTestEnvironment(new FixedZone);

}  // namespace
