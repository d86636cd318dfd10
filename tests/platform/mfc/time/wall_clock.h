// The seconds of the clock the time classes read. time() may trail that clock by a tick,
// so a reading of it taken after GetCurrentTime can lie a second before it.
#pragma once

#include <ctime>

inline std::time_t WallSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec;
}
