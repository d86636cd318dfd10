// The MSVC C-style print entries (swprintf_s, _snwprintf, ...) over the one engine.
#include <climits>

#include "mfc/format.h"

namespace kalm::fmt::detail {
namespace {

// A length the int result cannot carry is reported as failure.
bool TooLong(std::size_t total) { return total > static_cast<std::size_t>(INT_MAX); }

// All or nothing: one place is held back for the terminator, and output that does not fit leaves
// an empty string. With size 4, "abc" returns 3 and "abcd" gives total 4 and -1. A null format
// sets total to size to reach the same failure branch.
template <class Char>
int PrintSafe(Char* buf, std::size_t size, const Char* format, const Arg* args, std::size_t count) {
  if (!buf || size == 0) return -1;
  const std::size_t total = format ? FormatTo(buf, size - 1, format, args, count) : size;
  if (total >= size || TooLong(total)) {
    buf[0] = Char();
    return -1;
  }
  buf[total] = Char();
  return static_cast<int>(total);
}

// Terminates only if there is room: with count 4, "abcd" returns 4 without a null, and "abcde"
// returns -1 with four characters left in buf.
template <class Char>
int PrintCount(Char* buf, std::size_t count, const Char* format, const Arg* args, std::size_t n) {
  if (!format || (!buf && count != 0)) return -1;
  const std::size_t total = FormatTo(buf, count, format, args, n);
  if (TooLong(total)) return -1;
  // Must come before the comparison with count, which is 0 here and would turn most lengths into
  // -1.
  if (!buf) return static_cast<int>(total);  // asks for the length only
  if (total < count) buf[total] = Char();
  return total <= count ? static_cast<int>(total) : -1;
}

}  // namespace

int PrintS(wchar_t* buf, std::size_t size, const wchar_t* format, const Arg* args, std::size_t count) {
  return PrintSafe(buf, size, format, args, count);
}

int PrintS(char* buf, std::size_t size, const char* format, const Arg* args, std::size_t count) {
  return PrintSafe(buf, size, format, args, count);
}

int PrintN(wchar_t* buf, std::size_t count, const wchar_t* format, const Arg* args, std::size_t n) {
  return PrintCount(buf, count, format, args, n);
}

int PrintN(char* buf, std::size_t count, const char* format, const Arg* args, std::size_t n) {
  return PrintCount(buf, count, format, args, n);
}

int PrintNS(wchar_t* buf, std::size_t size, std::size_t count, const wchar_t* format, const Arg* args,
            std::size_t n) {
  if (!buf || size == 0) return -1;
  if (!format) {
    buf[0] = L'\0';
    return -1;
  }
  // Here the buffer is the limit. "abcdef" in size 4 leaves "abc" under _TRUNCATE but an empty
  // string for count 10; both return -1.
  if (count == _TRUNCATE || count >= size) {
    const std::size_t total = FormatTo(buf, size - 1, format, args, n);
    if (total < size && !TooLong(total)) {
      buf[total] = L'\0';
      return static_cast<int>(total);
    }
    // Cut to what fits when asked to; otherwise the call fails as a whole.
    buf[count == _TRUNCATE ? size - 1 : 0] = L'\0';
    return -1;
  }
  // count is below size here, so buf[count] is inside the buffer. Longer output keeps its first
  // count characters but still returns -1.
  const std::size_t total = FormatTo(buf, count, format, args, n);
  if (total > count || TooLong(total)) {
    buf[count] = L'\0';
    return -1;
  }
  buf[total] = L'\0';
  return static_cast<int>(total);
}

// Runs the engine with no buffer, so it only counts; the terminator is not included.
int PrintLength(const wchar_t* format, const Arg* args, std::size_t count) {
  if (!format) return -1;
  const std::size_t total = FormatTo(static_cast<wchar_t*>(nullptr), 0, format, args, count);
  return TooLong(total) ? -1 : static_cast<int>(total);
}

}  // namespace kalm::fmt::detail
