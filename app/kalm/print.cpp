// kalm print.
#include "print.h"

#include <cstdio>

#include "host/print.h"

namespace kalm::app {

int Print(const std::vector<int>& topics, const std::string& out) {
  if (topics.empty()) {
    for (const kalm::host::PrintTopicInfo& t : kalm::host::ListPrintTopics()) {
      std::printf("%d\t%s\t%s\n", t.number, t.title.ToUtf8().c_str(), t.available ? "available" : "not available");
    }
    return 0;
  }
  const kalm::host::PrintOutcome r = kalm::host::PrintTopics(topics, CString::FromUtf8(out));
  for (const CString& w : r.warnings) std::fprintf(stderr, "kalm: warning: %s\n", w.ToUtf8().c_str());
  if (!r.ok) {
    std::fprintf(stderr, "kalm: %s; nothing was written\n", r.error.ToUtf8().c_str());
    return 2;
  }
  for (const CString& f : r.files) std::printf("%s\n", f.ToUtf8().c_str());
  return 0;
}

}  // namespace kalm::app
