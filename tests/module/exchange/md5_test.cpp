// Md5Hex against the RFC 1321 test suite and, for narrowed and long texts, OpenSSL's MD5.
#include "exchange/md5.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <string>

namespace {

// OpenSSL's MD5 of the given bytes as 32 upper-case hex digits: an implementation
// independent of ours.
CString OpenSslMd5(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr), 1);
  CString hex;
  for (unsigned i = 0; i < length; ++i) hex.AppendFormat(L"%02X", digest[i]);
  return hex;
}

TEST(Md5Hex, Rfc1321TestSuite) {
  // RFC 1321, appendix A.5, digests in upper case.
  struct Case {
    const wchar_t* text;
    const wchar_t* digest;
  } const cases[] = {
      {L"", L"D41D8CD98F00B204E9800998ECF8427E"},
      {L"a", L"0CC175B9C0F1B6A831C399E269772661"},
      {L"abc", L"900150983CD24FB0D6963F7D28E17F72"},
      {L"message digest", L"F96B697D7CB7938D525A2F31AAF161D0"},
      {L"abcdefghijklmnopqrstuvwxyz", L"C3FCD3D76192E4007DFB496CCA67E13B"},
      {L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       L"D174AB98D277D9F5A5611C2C9F419D9F"},
      {L"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       L"57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "text of length " << std::wstring(c.text).size());
    EXPECT_EQ(Md5Hex(c.text), CString(c.digest));
  }
}

TEST(Md5Hex, NarrowsEachUtf16UnitToItsLowByte) {
  struct Case {
    const wchar_t* text;
    std::string bytes;  // the narrowed UTF-16 units, worked out by hand
  } const cases[] = {
      {L"\u00FC", "\xFC"},               // ü: ISO 8859-1
      {L"\u20AC", "\xAC"},               // €: U+20AC keeps 0xAC
      {L"\U0001F600", std::string("\x3D\x00", 2)},  // surrogates D83D DE00
      {L"p\u00E4\u00DF\u20AC!", "p\xE4\xDF\xAC!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes " << c.bytes.size());
    EXPECT_EQ(ToAnsiPuffer(c.text), c.bytes);
    EXPECT_EQ(Md5Hex(c.text), OpenSslMd5(c.bytes));
  }
}

TEST(Md5Hex, StopsAtTheFirstZeroUnit) {
  const wchar_t raw[] = {L'a', L'b', 0, L'c', L'd'};
  const CString text(raw, 5);
  EXPECT_EQ(ToAnsiPuffer(text), "ab");
  EXPECT_EQ(Md5Hex(text), OpenSslMd5("ab"));
}

TEST(Md5Hex, LengthsAroundBlockBordersAndBeyondTheOldBuffer) {
  // 55/56 move the length field into a second padding block; 63/64/65 straddle one block;
  // 5000 is far past a 1024-byte buffer.
  for (int n : {55, 56, 63, 64, 65, 1023, 1024, 5000}) {
    SCOPED_TRACE(n);
    std::string bytes;
    CString text;
    for (int i = 0; i < n; ++i) {
      const wchar_t ch = static_cast<wchar_t>(0x21 + (i * 7) % 0xDE);  // includes Latin-1
      text += ch;
      bytes.push_back(static_cast<char>(ch));
    }
    const CString hex = Md5Hex(text);
    EXPECT_EQ(hex, OpenSslMd5(bytes));
    EXPECT_EQ(hex.GetLength(), 32);
    EXPECT_EQ(hex.SpanIncluding(L"0123456789ABCDEF"), hex);
  }
}

TEST(Md5Hex, CallsInARowAreIndependent) {
  // A long text first, then a short one: a shared buffer would leak the long text's tail.
  EXPECT_EQ(Md5Hex(CString(L'x', 2000)), OpenSslMd5(std::string(2000, 'x')));
  EXPECT_EQ(Md5Hex(L"abc"), CString(L"900150983CD24FB0D6963F7D28E17F72"));
  EXPECT_EQ(Md5Hex(L"abc"), Md5Hex(L"abc"));
}

TEST(Md5, IncrementalUpdatesEqualOneUpdate) {
  const std::string text = "The quick brown fox jumps over the lazy dog, twice over and over again.";
  Md5Kontext whole;
  Md5Init(whole);
  Md5Update(whole, reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()));
  Md5Final(whole);
  Md5Kontext pieces;
  Md5Init(pieces);
  for (std::size_t at = 0; at < text.size(); at += 7) {
    const std::size_t n = std::min<std::size_t>(7, text.size() - at);
    Md5Update(pieces, reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<unsigned>(n));
  }
  Md5Final(pieces);
  EXPECT_EQ(0, std::memcmp(whole.digest, pieces.digest, 16));
}

}  // namespace
