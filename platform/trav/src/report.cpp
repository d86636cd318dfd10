// The reporter behind kalm::trav::SetReporter and the thread's last error text.
#include <cstdio>
#include <mutex>
#include <utility>

#include "report.h"
#include "trav/nodefile.h"

namespace kalm::trav {
namespace {

std::mutex g_reporterMutex;
Reporter g_reporter;  // empty: stderr
thread_local CString t_lastError;

}  // namespace

Reporter SetReporter(Reporter reporter) {
  std::lock_guard lock(g_reporterMutex);
  return std::exchange(g_reporter, std::move(reporter));
}

CString LastError() { return t_lastError; }

void ClearLastError() { t_lastError.Empty(); }

namespace detail {

void Report(const CString& message) {
  t_lastError = message;
  Reporter reporter;
  {
    std::lock_guard lock(g_reporterMutex);
    reporter = g_reporter;
  }
  if (reporter) {
    reporter(message);
  } else {
    std::fprintf(stderr, "%s\n", message.ToUtf8().c_str());
  }
}

}  // namespace detail
}  // namespace kalm::trav
