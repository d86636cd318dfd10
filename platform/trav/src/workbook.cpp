// The workbook reader on FreeXL. FreeXL parses the file in a forked child that writes the
// sheet's cells into a pipe; the parent bounds the time and the answer and parses it
// strictly, so a damaged or hostile file cannot crash or hang the caller.
#include "trav/workbook.h"

#include <fcntl.h>
#include <freexl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "win/path.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer reserves a huge range of address space for its shadow memory, so RLIMIT_AS
// would make allocations in the child fail; such builds run without the cap.
#define KALM_WORKBOOK_NO_MEMORY_CAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call inside the
// #elif itself.
#define KALM_WORKBOOK_NO_MEMORY_CAP 1
#endif
#endif

namespace kalm::trav {

namespace {

// The child's answer: one status byte, then for Ok the cells, each
// row (u32), column (u16), kind (u8) and a payload: 8 bytes of double for a number, else a
// u32 length and that many UTF-8 bytes. The status byte for a FreeXL failure is followed by
// the failing step and FreeXL's code (two i32).
constexpr unsigned char kAnswerOk = 'O';
// A bare status byte; the parent accepts it only when the whole answer is one byte long.
constexpr unsigned char kAnswerNoSheet = 'N';
constexpr unsigned char kAnswerFailed = 'F';
// Stands for too many cells as well as for a body over maxAnswerBytes; the parent gives the same
// reason for both.
constexpr unsigned char kAnswerTooMany = 'M';
constexpr unsigned char kAnswerTooLong = 'L';

enum : int32_t { kStepOpen = 1, kStepInfo, kStepSheet, kStepDimensions };

// Buffers what the child sends; with fd -1 it only gathers.
class ChildWriter {
 public:
  explicit ChildWriter(int fd) : fd_(fd) {}
  void Put(const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    buffer_.append(p, n);
    // With a pipe, 65536 gathered bytes trigger a write. With fd -1 the buffer just grows, which
    // lets RunChild hold back the cells until the sheet is known to be within the limits.
    if (fd_ >= 0 && buffer_.size() >= 1u << 16) Flush();
  }
  // Sends the raw bytes of the value, without padding between values. The argument's type sets the
  // width on the wire, so the casts at the calls must match the types AnswerParser::Get reads.
  // Byte order needs no care because both ends are the same program after a fork.
  template <class T>
  void PutValue(T value) { Put(&value, sizeof value); }
  const char* Data() const { return buffer_.data(); }
  std::size_t Size() const { return buffer_.size(); }
  void Flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
      // A pipe may take only part of the data, so the loop goes on from what was accepted.
      const ssize_t w = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) ::_exit(3);  // the parent has gone or stopped listening
      done += static_cast<std::size_t>(w);
    }
    buffer_.clear();
  }

 private:
  int fd_;
  std::string buffer_;
};

// Leaves with exit code 0 although FreeXL failed: the parent discards the answer of a child with
// any other code, and the step and code would be lost. _exit also skips the exit handlers and
// stdio buffers inherited from the parent.
[[noreturn]] void ChildFail(ChildWriter& out, int32_t step, int32_t code) {
  out.PutValue(kAnswerFailed);
  out.PutValue(step);
  out.PutValue(code);
  out.Flush();
  ::_exit(0);
}

[[noreturn]] void RunChild(int fd, const std::string& path, const std::string& sheetName, const WorkbookLimits& limits) {
  // At the soft limit the kernel sends SIGXCPU, which the parent reports as a timeout; the hard
  // limit is one second later. This counts CPU time only, so a child that merely waits is caught
  // by the deadline in ReadAnswer.
  rlimit cpu{static_cast<rlim_t>(limits.timeoutSeconds), static_cast<rlim_t>(limits.timeoutSeconds + 1)};
  ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef KALM_WORKBOOK_NO_MEMORY_CAP
  rlimit mem{static_cast<rlim_t>(limits.maxMemoryBytes), static_cast<rlim_t>(limits.maxMemoryBytes)};
  ::setrlimit(RLIMIT_AS, &mem);
#endif
  ChildWriter out(fd);
  const void* handle = nullptr;
  int rc = freexl_open(path.c_str(), &handle);
  if (rc != FREEXL_OK) ChildFail(out, kStepOpen, rc);
  unsigned int sheets = 0;
  rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
  if (rc != FREEXL_OK) ChildFail(out, kStepInfo, rc);
  int found = -1;
  // Stops at the first match. The names are compared byte by byte as UTF-8, so case matters, and
  // the bound keeps the index within the unsigned short FreeXL takes.
  for (unsigned int i = 0; i < sheets && i < 0xFFFFu && found < 0; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name != nullptr &&
        sheetName == name) {
      found = static_cast<int>(i);
    }
  }
  if (found < 0) {
    out.PutValue(kAnswerNoSheet);
    out.Flush();
    ::_exit(0);
  }
  rc = freexl_select_active_worksheet(handle, static_cast<unsigned short>(found));
  if (rc != FREEXL_OK) ChildFail(out, kStepSheet, rc);
  unsigned int rows = 0;
  unsigned short columns = 0;
  rc = freexl_worksheet_dimensions(handle, &rows, &columns);
  if (rc != FREEXL_OK) ChildFail(out, kStepDimensions, rc);
  // The cells are gathered first, so a limit hit on the way answers with its status alone.
  ChildWriter body(-1);
  std::size_t cells = 0;
  // At this point nothing has been put into out, since the cells go to body; the parent therefore
  // receives the status byte and nothing else.
  auto refuse = [&out](unsigned char status) {
    out.PutValue(status);
    out.Flush();
    ::_exit(0);
  };
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned int c = 0; c < columns; ++c) {
      FreeXL_CellValue v{};
      // A cell FreeXL cannot deliver is left out just like an empty one; it does not fail the
      // sheet.
      if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &v) != FREEXL_OK) continue;
      if (v.type == FREEXL_CELL_NULL) continue;
      // Counted before the test, so exactly maxCells cells pass: with a limit of 3 the third is
      // kept and the fourth refuses the sheet.
      if (++cells > limits.maxCells) refuse(kAnswerTooMany);
      // A number takes 4 + 2 + 1 + 8 = 15 bytes; the text "abc" takes 4 + 2 + 1 + 4 + 3 = 14.
      // ParseCells must read the fields in this same order.
      body.PutValue(static_cast<uint32_t>(r));
      body.PutValue(static_cast<uint16_t>(c));
      switch (v.type) {
        case FREEXL_CELL_INT:
        case FREEXL_CELL_DOUBLE: {
          body.PutValue(static_cast<uint8_t>(WorkbookCell::Kind::Number));
          const double d = v.type == FREEXL_CELL_INT ? static_cast<double>(v.value.int_value) : v.value.double_value;
          body.PutValue(d);
          break;
        }
        default: {
          // FreeXL delivers dates and times as text, so they share the text payload and differ
          // only in the kind byte.
          const bool date = v.type == FREEXL_CELL_DATE || v.type == FREEXL_CELL_DATETIME || v.type == FREEXL_CELL_TIME;
          body.PutValue(static_cast<uint8_t>(date ? WorkbookCell::Kind::Date : WorkbookCell::Kind::Text));
          const char* text = v.value.text_value != nullptr ? v.value.text_value : "";
          const std::size_t n = std::strlen(text);
          if (n > limits.maxTextBytes) refuse(kAnswerTooLong);
          body.PutValue(static_cast<uint32_t>(n));
          body.Put(text, n);
          break;
        }
      }
      // Tested after each cell, so the body exceeds the limit by one cell at most before it is
      // refused.
      if (body.Size() > limits.maxAnswerBytes) refuse(kAnswerTooMany);
    }
  }
  // A marker row past any real one ends the answer; a cut-off answer thus never parses.
  body.PutValue(static_cast<uint32_t>(0xFFFFFFFFu));
  out.PutValue(kAnswerOk);
  out.Put(body.Data(), body.Size());
  out.Flush();
  freexl_close(handle);
  ::_exit(0);
}

CString FreexlReason(int32_t step, int32_t code) {
  CString what;
  switch (step) {
    case kStepOpen: what = L"it is no Excel 97-2003 workbook (.xls) or it is damaged"; break;
    case kStepInfo: what = L"its list of sheets cannot be read"; break;
    case kStepSheet: what = L"the sheet cannot be selected"; break;
    default: what = L"the size of the sheet cannot be read"; break;
  }
  CString text;
  text.Format(L"%s (FreeXL code %d)", what.GetString(), static_cast<int>(code));
  return text;
}

// Reads the child's answer within the deadline; false when it ran out or grew too large.
bool ReadAnswer(int fd, std::string& answer, const WorkbookLimits& limits, CString& reason) {
  using Clock = std::chrono::steady_clock;
  // Fixed once on a clock that ignores changes of the system time, so a child that sends a few
  // bytes now and then cannot extend it.
  const auto deadline = Clock::now() + std::chrono::seconds(limits.timeoutSeconds);
  char buffer[1 << 16];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      reason.Format(L"reading it took longer than %d s", limits.timeoutSeconds);
      return false;
    }
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;  // the deadline is checked above
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The end of the pipe comes when the child has exited. True means only that reading is over;
    // the exit status, the marker row and the strict parsing decide whether the answer is whole.
    if (n <= 0) return true;
    answer.append(buffer, static_cast<std::size_t>(n));
    if (answer.size() > limits.maxAnswerBytes) {
      reason = L"its sheet is too large";
      return false;
    }
  }
}

// Reads the answer from front to back. pos_ never passes the size, so the subtraction in the
// length checks cannot wrap, and a failed read moves nothing. It keeps a reference, so the string
// must outlive the parser.
class AnswerParser {
 public:
  explicit AnswerParser(const std::string& s) : s_(s) {}
  template <class T>
  bool Get(T& value) {
    if (s_.size() - pos_ < sizeof value) return false;
    // Values lie unaligned in the answer, hence memcpy instead of a cast pointer.
    std::memcpy(&value, s_.data() + pos_, sizeof value);
    pos_ += sizeof value;
    return true;
  }
  bool GetBytes(std::size_t n, std::string& out) {
    if (s_.size() - pos_ < n) return false;
    out.assign(s_, pos_, n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == s_.size(); }

 private:
  const std::string& s_;
  std::size_t pos_ = 0;
};

CString ShortestText(double d) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
  return CString::FromUtf8(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// Fills the sheet as it goes, so on false it may hold some cells already; ReadWorkbookSheet then
// replaces it with an empty one.
bool ParseCells(const std::string& answer, WorkbookSheet& sheet, const WorkbookLimits& limits) {
  AnswerParser in(answer);
  unsigned char status = 0;
  if (!in.Get(status) || status != kAnswerOk) return false;
  for (std::size_t count = 0;; ++count) {
    uint32_t row = 0;
    if (!in.Get(row)) return false;
    // Bytes after the marker make the answer invalid. The marker is tested before the cell count,
    // so a sheet with exactly maxCells cells can still end properly.
    if (row == 0xFFFFFFFFu) return in.AtEnd();
    uint16_t column = 0;
    uint8_t kind = 0;
    if (count >= limits.maxCells || !in.Get(column) || !in.Get(kind)) return false;
    WorkbookCell cell;
    if (kind == static_cast<uint8_t>(WorkbookCell::Kind::Number)) {
      cell.kind = WorkbookCell::Kind::Number;
      if (!in.Get(cell.number)) return false;
      cell.text = ShortestText(cell.number);
    } else if (kind == static_cast<uint8_t>(WorkbookCell::Kind::Text) ||
               kind == static_cast<uint8_t>(WorkbookCell::Kind::Date)) {
      cell.kind = static_cast<WorkbookCell::Kind>(kind);
      uint32_t n = 0;
      std::string bytes;
      // The length is checked against the limit before any bytes are copied.
      if (!in.Get(n) || n > limits.maxTextBytes || !in.GetBytes(n, bytes)) return false;
      cell.text = CString::FromUtf8(bytes);
    } else {
      return false;
    }
    // A larger row would turn negative in the cast to int.
    if (row > 0x7FFFFFFFu) return false;
    sheet.SetCell(static_cast<int>(column), static_cast<int>(row), cell);
  }
}

}  // namespace

const WorkbookCell& WorkbookSheet::GetCell(int column, int row) const {
  // Shared by all lookups that find nothing, so the returned reference stays valid. The map's key
  // is row first, the reverse of the parameters.
  static const WorkbookCell kEmpty;
  const auto it = m_cells.find({row, column});
  return it == m_cells.end() ? kEmpty : it->second;
}

WorkbookResult ReadWorkbookSheet(const CString& path, const CString& sheetName, const WorkbookLimits& limits) {
  WorkbookResult result;
  const std::string file = kalm::win::PosixPath(path.GetString());
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    result.reason = L"the file does not exist or cannot be reached";
    return result;
  }
  // Rules out directories, devices and pipes before anything opens them; opening a named pipe
  // could block.
  if (!S_ISREG(info.st_mode)) {
    result.reason = L"it is no regular file";
    return result;
  }
  if (static_cast<std::size_t>(info.st_size) > limits.maxFileBytes) {
    // Shifting by 20 divides by 1048576 and rounds down, so a limit of 5242880 bytes reads as 5
    // MB.
    result.reason.Format(L"it is larger than %d MB", static_cast<int>(limits.maxFileBytes >> 20));
    return result;
  }
  if (::access(file.c_str(), R_OK) != 0) {
    result.reason = L"it cannot be read (access rights)";
    return result;
  }
  const std::string name = sheetName.ToUtf8();
  int fds[2];
  // Close-on-exec keeps a program started by another thread from holding the write end open, which
  // would delay the end of the answer.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    result.reason = L"no pipe for the reader";
    return result;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    result.reason = L"the reader could not be started";
    return result;
  }
  if (child == 0) {
    ::close(fds[0]);
    // Does not return, so the child never runs the parent's code below.
    RunChild(fds[1], file, name, limits);
  }
  ::close(fds[1]);
  // The parent's own write end had to be closed first: while it is open, read would never report
  // the end of the answer.
  std::string answer;
  CString reason;
  const bool complete = ReadAnswer(fds[0], answer, limits, reason);
  ::close(fds[0]);
  // Killed before the wait, since a child stuck in the parser might otherwise keep waitpid from
  // returning. The wait follows in either case, so no zombie remains.
  if (!complete) ::kill(child, SIGKILL);
  int wstatus = 0;
  while (::waitpid(child, &wstatus, 0) < 0 && errno == EINTR) {
  }
  if (!complete) {
    result.reason = reason;
    return result;
  }
  // Reached only when the parent did not kill the child itself, so a signal here ended the reader
  // on its own.
  if (WIFSIGNALED(wstatus)) {
    if (WTERMSIG(wstatus) == SIGXCPU) {
      result.reason.Format(L"reading it took longer than %d s", limits.timeoutSeconds);
    } else {
      result.reason.Format(L"the reader stopped on signal %d: the file is damaged", WTERMSIG(wstatus));
    }
    return result;
  }
  // Checked before the content: an answer from a child that did not exit with 0 is not used, even
  // if it would parse.
  if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0 || answer.empty()) {
    result.reason = L"the reader failed: the file is damaged";
    return result;
  }
  AnswerParser head(answer);
  unsigned char status = 0;
  // Cannot fail, because an empty answer was turned away above.
  head.Get(status);
  switch (status) {
    case kAnswerNoSheet:
      // Each break in this switch leads to the common "incomplete" result at the end.
      if (answer.size() != 1) break;
      result.status = WorkbookStatus::NoSheet;
      return result;
    case kAnswerFailed: {
      int32_t step = 0, code = 0;
      if (!head.Get(step) || !head.Get(code)) break;
      result.reason = FreexlReason(step, code);
      return result;
    }
    case kAnswerTooMany:
      result.reason = L"its sheet is too large";
      return result;
    case kAnswerTooLong:
      result.reason.Format(L"a cell holds a text longer than %d bytes", static_cast<int>(limits.maxTextBytes));
      return result;
    case kAnswerOk:
      // Starts again at the status byte with its own parser, independent of head.
      if (!ParseCells(answer, result.sheet, limits)) break;
      result.status = WorkbookStatus::Ok;
      return result;
    default:
      break;
  }
  // Drops the cells ParseCells stored before it failed, so a failed result never carries half a
  // sheet.
  result.sheet = WorkbookSheet();
  result.reason = L"the reader's answer is incomplete: the file is damaged";
  return result;
}

}  // namespace kalm::trav
