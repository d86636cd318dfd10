// kalm print.
#include "print.h"

#include <cstdio>

#include "calc.h"
#include "host/print.h"
#include "win/atomic_write.h"

namespace kalm::app {

namespace {

int Fail(const CString& why) {
  std::fprintf(stderr, "kalm: %s; nothing was written\n", why.ToUtf8().c_str());
  return 2;
}

// The calculation's verdict as kalm calc gives it; its messages went to the output pane. A
// module without results prints what the project holds.
int Calculate() {
  // The report text is needed for the call but is not used further. Only code 1 is passed on as 1;
  // every other code counts as 0, so printing goes ahead either way.
  std::string bericht;
  const int code = CalcBericht(bericht);
  return code == 1 ? 1 : 0;
}

}  // namespace

// The calculation runs before the topics are listed, and its code is the exit code of every path
// that succeeds. Failures go through Fail instead, which gives 2 whatever the calculation said.
int Print(const PrintRequest& request) {
  const int calc = Calculate();
  const std::vector<kalm::host::PrintTopicInfo> list = kalm::host::ListPrintTopics();
  if (request.topics.empty() && !request.all) {
    for (const kalm::host::PrintTopicInfo& t : list) {
      std::printf("%d\t%s\t%s\n", t.number, t.title.ToUtf8().c_str(), t.available ? "available" : "not available");
    }
    return calc;
  }
  // Named topics and the flag for all add up, without removing duplicates: topics {2} with 1 and 2
  // available gives 2, 1, 2. The named ones keep their place at the front.
  std::vector<int> topics = request.topics;
  if (request.all) {
    for (const kalm::host::PrintTopicInfo& t : list) {
      if (t.available) topics.push_back(t.number);
    }
    // This is reached only if no topic was named either, since a named one already makes the list
    // non-empty.
    if (topics.empty()) return Fail(L"no topic is available");
  }
  if (request.data) {
    std::string text;
    const kalm::host::PrintOutcome r = kalm::host::PrintTopicData(topics, text);
    if (!r.ok) return Fail(r.error);
    if (request.out.empty()) {
      std::fputs(text.c_str(), stdout);
      return calc;
    }
    std::wstring why;
    if (!kalm::win::WriteFileAtomic(request.out, text, &why)) return Fail(CString(why.c_str()));
    std::printf("%s\n", request.out.c_str());
    return calc;
  }
  const kalm::host::PrintOutcome r = kalm::host::PrintTopics(topics, CString::FromUtf8(request.out));
  // Warnings come before the test of r.ok, so they are shown for a failed print too. They go to
  // stderr, which leaves stdout with nothing but the file names.
  for (const CString& w : r.warnings) std::fprintf(stderr, "kalm: warning: %s\n", w.ToUtf8().c_str());
  if (!r.ok) return Fail(r.error);
  for (const CString& f : r.files) std::printf("%s\n", f.ToUtf8().c_str());
  return calc;
}

}  // namespace kalm::app
