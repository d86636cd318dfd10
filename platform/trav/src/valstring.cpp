// CValString: number texts as users type them, with a decimal point or a German comma.
#include "trav/valstring.h"

#include <charconv>
#include <string>
#include <vector>

#include "mfc/format.h"

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Parses the whole text as a number (see isNumber); false when it is none.
bool ParseNumber(const CString& text, double& value) {
  int i = 0;
  int end = text.GetLength();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  std::string ascii;
  if (i < end && (text[i] == L'+' || text[i] == L'-')) {
    if (text[i] == L'-') ascii.push_back('-');
    ++i;
  }
  bool digits = false;
  bool separator = false;
  for (; i < end; ++i) {
    const wchar_t c = text[i];
    if (c >= L'0' && c <= L'9') {
      ascii.push_back(static_cast<char>(c));
      digits = true;
    } else if ((c == L'.' || c == L',') && !separator) {
      ascii.push_back('.');
      separator = true;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  double parsed = 0.0;
  const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
  if (ec != std::errc() || ptr != ascii.data() + ascii.size()) return false;
  value = parsed;
  return true;
}

// The decimals PushPrec asked for, innermost last; UI thread only, as the host's own.
std::vector<int>& PrecStack() {
  static std::vector<int> stack;
  return stack;
}

// Names of host variables of that kind (gs, Ff, Fc, heights): this host keeps no variable
// tables, so no text names one.
bool IsHostVariable(const CString& /*text*/, wchar_t /*kind*/) { return false; }

bool HasLetter(wchar_t c) { return c != 0 && c != L' '; }

}  // namespace

CValString& CValString::operator=(const CString& text) {
  CString::operator=(text);
  return *this;
}

CValString& CValString::operator=(const wchar_t* text) {
  CString::operator=(text);
  return *this;
}

CValString& CValString::operator=(double value) {
  if (!PrecStack().empty()) {
    setValue(value, PrecStack().back());
    return *this;
  }
  // Fixed notation, shortest digits that read back: "2", "1.5", never an exponent. 512
  // characters hold any finite double (the longest, the smallest denormal, needs 327).
  char buf[512];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  CString::operator=(CString::FromUtf8(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf))));
  return *this;
}

CValString& CValString::operator=(int value) {
  CString::operator=(CString(std::to_wstring(value).c_str()));
  return *this;
}

bool CValString::isNumber() const {
  double ignored = 0.0;
  return ParseNumber(*this, ignored);
}

double CValString::Value() const {
  double value = 0.0;
  return ParseNumber(*this, value) ? value : 0.0;
}

void CValString::setValue(double value, int decimals) {
  CString text;
  text.Format(L"%.*f", decimals < 0 ? 0 : decimals, value);
  CString::operator=(text);
}

int CValString::ValidateFloat(wchar_t cVariable) const {
  if (isNumber()) return 1;
  return HasLetter(cVariable) && IsHostVariable(*this, cVariable) ? 1 : 0;
}

int CValString::ValidateFloat(wchar_t cVariable, double dMin, double dMax) const {
  // Bounds as typed (0 and 1) hold for values that are within rounding of them.
  constexpr double kSpiel = 1e-10;
  double value = 0.0;
  if (ParseNumber(*this, value)) return value >= dMin - kSpiel && value <= dMax + kSpiel ? 1 : 0;
  return HasLetter(cVariable) && IsHostVariable(*this, cVariable) ? 1 : 0;
}

void CValString::PushPrec(int decimals) { PrecStack().push_back(decimals < 0 ? 0 : decimals); }

void CValString::PopPrec() {
  if (!PrecStack().empty()) PrecStack().pop_back();
}

CString CValString::SubStr(int nIndex, wchar_t cSeparator) const {
  if (nIndex < 0) return CString();
  int start = 0;
  for (int field = 0; field < nIndex; ++field) {
    const int sep = Find(cSeparator, start);
    if (sep < 0) return CString();
    start = sep + 1;
  }
  const int end = Find(cSeparator, start);
  return Mid(start, (end < 0 ? GetLength() : end) - start);
}
