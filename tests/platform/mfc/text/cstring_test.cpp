// CString and CStringA operations: tables of MFC's clamping, counting and tokenizing rules,
// the fixed case rule, buffers, and the UTF-8/UTF-16 conversions.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>
#include <unordered_set>

#include "mfc/cstring.h"
#include "text_print.h"

namespace {

// Checks the wide and narrow string classes against literal expected values, mostly as rows of a
// local table that a single loop runs through. The fixture installs a thrower, so a bad index or
// an unloadable format id surfaces as this empty marker type. Many table rows build their own
// string and so do not affect each other. The index, buffer and string-loading tests are sequences
// instead, where a step starts from the text or handler the previous one left, so their order
// matters.
struct InvalidArg {};

// Index errors go through the installed thrower; here it throws a marker type.
class CStringTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once before the first test of the suite. A test written with plain TEST
  // would not trigger it.
  static void SetUpTestSuite() {
    kalm::mfc::SetInvalidArgThrower([] { throw InvalidArg{}; });
  }
};

// Takes the length from GetLength rather than from the terminator, so a wrong length shows up in
// the comparison too.
std::wstring W(const CString& s) { return std::wstring(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

}  // namespace

TEST_F(CStringTest, Construction) {
  EXPECT_EQ(L"", CString());
  // The cast selects the wide pointer constructor; a null pointer gives an empty string.
  EXPECT_EQ(L"", CString(static_cast<const wchar_t*>(nullptr)));
  EXPECT_EQ(L"Wan", CString(L"Wand", 3));
  EXPECT_EQ(L"xxx", CString(L'x', 3));
  EXPECT_EQ(L"", CString(L'x', -1));
  EXPECT_EQ(L"\u00e4\u00e4", CString('\xe4', 2));  // a byte as Windows-1252
  // The literal is split because a hex escape takes as many hex digits as follow: the "e" would
  // otherwise become part of \x9f.
  EXPECT_EQ(L"Gr\u00f6\u00dfe", CString("Gr\xc3\xb6\xc3\x9f" "e"));
  EXPECT_EQ(L"Gr\u00f6\u00dfe", CString(CStringA("Gr\xc3\xb6\xc3\x9f" "e")));
  // The view covers two characters of a longer literal, so no terminator follows them and the
  // constructor has to use the view's size.
  EXPECT_EQ(L"ab", CString(std::wstring_view(L"abc", 2)));
  CString s;
  s = 'A';
  EXPECT_EQ(L"A", s);
  s = L'\u00df';
  EXPECT_EQ(L"\u00df", s);
  s = "\xc3\xa4";
  EXPECT_EQ(L"\u00e4", s);
  EXPECT_EQ(3, CStringA(L"\u20ac").GetLength());  // bytes
}

TEST_F(CStringTest, IndexChecks) {
  CString s(L"abc");
  EXPECT_EQ(L'b', s[1]);
  EXPECT_EQ(L'\0', s.GetAt(3));  // the terminator, as MFC allows
  s.SetAt(0, L'X');
  EXPECT_EQ(L"Xbc", s);
  EXPECT_THROW(s.GetAt(4), InvalidArg);
  EXPECT_THROW(s.GetAt(-1), InvalidArg);
  // The valid range is one shorter than for GetAt: index 3 may be read as the terminator but not
  // overwritten.
  EXPECT_THROW(s.SetAt(3, L'x'), InvalidArg);
  EXPECT_EQ(L"Xbc", s);
}

TEST_F(CStringTest, FindAndReverseFind) {
  struct Case {
    const wchar_t* text;
    const wchar_t* sub;  // null: find the character ch
    wchar_t ch;
    int start;
    // Counted from the beginning of the text, not from start: searching "Wand Wand" from 2 gives
    // 6.
    int expected;
  };
  const Case cases[] = {
      {L"Wand Wand", L"and", 0, 0, 1},
      {L"Wand Wand", L"and", 0, 2, 6},
      {L"Wand Wand", L"and", 0, 7, -1},
      {L"Wand", L"", 0, 2, 2},   // an empty sub-text is found at start
      {L"Wand", L"", 0, 4, 4},   // start may be the length for a sub-text
      {L"Wand", L"W", 0, 5, -1},
      {L"Wand", L"W", 0, -1, -1},
      {L"Wand", nullptr, L'a', 0, 1},
      {L"Wand", nullptr, L'a', 2, -1},
      {L"Wand", nullptr, L'd', 4, -1},  // but not for a character
      {L"", nullptr, L'a', 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.text).ToUtf8() << " start " << c.start);
    const CString s(c.text);
    // The null test picks the overload. An empty sub is not null, so those rows still take the
    // sub-text search.
    EXPECT_EQ(c.expected, c.sub ? s.Find(c.sub, c.start) : s.Find(c.ch, c.start));
  }
  // A null sub-text is not treated like an empty one, which would be found at 0.
  EXPECT_EQ(-1, CString(L"abc").Find(static_cast<const wchar_t*>(nullptr)));
  EXPECT_EQ(6, CString(L"C:\\a\\b.txt").ReverseFind(L'.'));
  EXPECT_EQ(4, CString(L"C:\\a\\b.txt").ReverseFind(L'\\'));
  EXPECT_EQ(-1, CString(L"abc").ReverseFind(L'x'));
  // The earliest position in the text wins, not the first character of the set: ';' at 2 comes
  // before ',' at 4.
  EXPECT_EQ(2, CString(L"ab;c,d").FindOneOf(L",;"));
  EXPECT_EQ(-1, CString(L"abc").FindOneOf(L""));
}

TEST_F(CStringTest, LeftMidRightClamp) {
  struct Case {
    int first;
    // The marker cannot be -1, because a count of -1 is itself a case and gives an empty text.
    int count;  // -99: Mid(first) without a count
    const wchar_t* mid;
  };
  const CString s(L"Heizung");
  // Moving a negative start to 0 does not shorten the count: Mid(-2, 3) yields three characters,
  // "Hei", not one. A count past the end is cut, so Mid(5, 10) yields the two that are left.
  const Case cases[] = {
      {0, 4, L"Heiz"}, {3, 2, L"zu"},  {3, -99, L"zung"}, {-2, 3, L"Hei"},  // a negative start counts from 0
      {5, 10, L"ng"},  {7, 1, L""},    {9, 1, L""},       {2, -1, L""},
      {-5, -99, L"Heizung"}, {8, -99, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Mid(" << c.first << ", " << c.count << ")");
    EXPECT_EQ(c.mid, c.count == -99 ? s.Mid(c.first) : s.Mid(c.first, c.count));
  }
  EXPECT_EQ(L"Hei", s.Left(3));
  EXPECT_EQ(L"Heizung", s.Left(99));
  EXPECT_EQ(L"", s.Left(-1));
  EXPECT_EQ(L"ung", s.Right(3));
  EXPECT_EQ(L"Heizung", s.Right(99));
  EXPECT_EQ(L"", s.Right(-1));
}

TEST_F(CStringTest, ReplaceAndRemoveCount) {
  struct Case {
    const wchar_t* text;
    const wchar_t* from;
    const wchar_t* to;
    const wchar_t* result;
    // Replacements made, not characters changed: "aaa" with "aa" to "b" uses up the first two
    // characters, leaves a single "a" and counts 1.
    int count;
  };
  const Case cases[] = {
      {L"a.b.c", L".", L",", L"a,b,c", 2},
      {L"aaa", L"aa", L"b", L"ba", 1},  // left to right, no overlaps
      {L"abab", L"ab", L"abab", L"abababab", 2},  // the new text is not searched again
      {L"abc", L"", L"x", L"abc", 0},
      {L"abc", nullptr, L"x", L"abc", 0},
      {L"abc", L"b", L"", L"ac", 1},
      {L"abc", L"b", nullptr, L"ac", 1},
      {L"abc", L"x", L"y", L"abc", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    CString s(c.text);
    // A null or empty search text changes nothing, while a null or empty replacement deletes each
    // match.
    EXPECT_EQ(c.count, s.Replace(c.from, c.to));
    EXPECT_EQ(c.result, s);
  }
  CString s(L"a-b-c");
  EXPECT_EQ(2, s.Replace(L'-', L'+'));
  EXPECT_EQ(L"a+b+c", s);
  EXPECT_EQ(0, s.Replace(L'+', L'+'));  // as MFC: replacing by itself counts nothing
  EXPECT_EQ(2, s.Remove(L'+'));
  EXPECT_EQ(L"abc", s);
}

TEST_F(CStringTest, InsertAndDelete) {
  struct Case {
    const wchar_t* op;
    // The length after the call, not the number of characters inserted or removed: Delete(1, 9)
    // removes two and returns 1.
    int result;
    const wchar_t* text;
  };
  // Turns a row's label into the call it names. A label without a branch leaves r at 0, which no
  // row expects, so the row fails.
  auto run = [](const wchar_t* op) {
    CString s(L"abc");
    int r = 0;
    const std::wstring o(op);
    if (o == L"Insert(1, X)") r = s.Insert(1, L'X');
    if (o == L"Insert(9, X)") r = s.Insert(9, L'X');
    if (o == L"Insert(-1, X)") r = s.Insert(-1, L'X');
    if (o == L"Insert(3, xy)") r = s.Insert(3, L"xy");
    if (o == L"Insert(1, null)") r = s.Insert(1, static_cast<const wchar_t*>(nullptr));
    if (o == L"Delete(1)") r = s.Delete(1);
    if (o == L"Delete(1, 9)") r = s.Delete(1, 9);
    // The start moves to 0 and the count stays 2, so "ab" goes and "c" remains.
    if (o == L"Delete(-1, 2)") r = s.Delete(-1, 2);
    if (o == L"Delete(5, 1)") r = s.Delete(5, 1);
    if (o == L"Delete(0, -1)") r = s.Delete(0, -1);
    return std::make_pair(r, W(s));
  };
  const Case cases[] = {
      {L"Insert(1, X)", 4, L"aXbc"},  {L"Insert(9, X)", 4, L"abcX"},   {L"Insert(-1, X)", 4, L"Xabc"},
      {L"Insert(3, xy)", 5, L"abcxy"}, {L"Insert(1, null)", 3, L"abc"}, {L"Delete(1)", 2, L"ac"},
      {L"Delete(1, 9)", 1, L"a"},     {L"Delete(-1, 2)", 1, L"c"},     {L"Delete(5, 1)", 3, L"abc"},
      {L"Delete(0, -1)", 3, L"abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.op).ToUtf8());
    const auto [r, text] = run(c.op);
    EXPECT_EQ(c.result, r);
    EXPECT_EQ(std::wstring(c.text), text);
  }
}

TEST_F(CStringTest, TrimVariants) {
  struct Case {
    const wchar_t* op;
    const wchar_t* result;
  };
  const CString input(L" \t\r\n\v\fxx-ab-xx \n");
  // Labels must match the table's text exactly, quotes included: an unknown one returns the input
  // untouched, which is also what the last two rows expect.
  auto run = [&](const std::wstring& op) {
    CString s(input);
    if (op == L"Trim()") s.Trim();
    if (op == L"TrimLeft()") s.TrimLeft();
    if (op == L"TrimRight()") s.TrimRight();
    // Trim changes the string and returns it, so the second call continues on the same object.
    if (op == L"Trim().Trim('x')") s.Trim().Trim(L'x');
    // The argument is a set of characters, not a prefix: "xx-" is stripped although it does not
    // start with "x-".
    if (op == L"Trim().TrimLeft(\"x-\")") s.Trim().TrimLeft(L"x-");
    if (op == L"Trim().TrimRight(\"x-\")") s.Trim().TrimRight(L"x-");
    if (op == L"Trim().Trim(\"x-\")") s.Trim().Trim(L"x-");
    if (op == L"Trim('y')") s.Trim(L'y');
    // An empty set trims nothing; it does not fall back to white space.
    if (op == L"Trim(\"\")") s.Trim(L"");
    return W(s);
  };
  const Case cases[] = {
      {L"Trim()", L"xx-ab-xx"},
      {L"TrimLeft()", L"xx-ab-xx \n"},
      {L"TrimRight()", L" \t\r\n\v\fxx-ab-xx"},
      {L"Trim().Trim('x')", L"-ab-"},
      {L"Trim().TrimLeft(\"x-\")", L"ab-xx"},
      {L"Trim().TrimRight(\"x-\")", L"xx-ab"},
      {L"Trim().Trim(\"x-\")", L"ab"},
      {L"Trim('y')", L" \t\r\n\v\fxx-ab-xx \n"},
      {L"Trim(\"\")", L" \t\r\n\v\fxx-ab-xx \n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.op).ToUtf8());
    EXPECT_EQ(std::wstring(c.result), run(c.op));
  }
  CString all(L"   ");
  EXPECT_EQ(L"", all.Trim());
  CString nbsp(L"\u00a0x\u00a0");  // not white space by the fixed rule
  EXPECT_EQ(L"\u00a0x\u00a0", nbsp.Trim());
}

TEST_F(CStringTest, TokenizeSequence) {
  struct Case {
    const wchar_t* text;
    const wchar_t* delimiters;
    std::vector<std::wstring> tokens;
    std::vector<int> starts;  // start after each call, the last one -1
  };
  // In the first row, the call from 0 skips both commas, returns "a" and puts start at 4, just
  // behind the comma that ended it. A token that ends at the end of the text also moves start one
  // further, so "a" of length 1 leaves 2.
  const Case cases[] = {
      {L",,a,b;;c,", L",;", {L"a", L"b", L"c", L""}, {4, 6, 9, -1}},
      {L"a", L",", {L"a", L""}, {2, -1}},
      {L",,,", L",", {L""}, {-1}},
      {L"", L",", {L""}, {-1}},
      {L"ab cd", L"", {L"ab cd"}, {0}},  // no delimiters: the rest, start unchanged (MFC)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    const CString s(c.text);
    int start = 0;
    // Tokenize updates start by reference, so each call resumes where the last one stopped, and
    // the rows check the whole chain.
    for (std::size_t i = 0; i < c.tokens.size(); ++i) {
      EXPECT_EQ(c.tokens[i], W(s.Tokenize(c.delimiters, start))) << "call " << i;
      EXPECT_EQ(c.starts[i], start) << "call " << i;
    }
  }
  int start = 99;
  EXPECT_EQ(L"", CString(L"abc").Tokenize(L",", start));
  EXPECT_EQ(-1, start);
  // The -1 that reports the end is not a valid start, so a caller's loop has to stop on it rather
  // than call again.
  start = -1;
  EXPECT_THROW(CString(L"abc").Tokenize(L",", start), InvalidArg);
}

TEST_F(CStringTest, Spans) {
  EXPECT_EQ(L"1234", CString(L"1234abc").SpanIncluding(L"0123456789"));
  EXPECT_EQ(L"", CString(L"abc").SpanIncluding(L""));
  EXPECT_EQ(L"Wand", CString(L"Wand;Dach").SpanExcluding(L";,"));
  // With an empty set no character ends the run, so the whole text comes back; SpanIncluding gives
  // "" for the same set.
  EXPECT_EQ(L"abc", CString(L"abc").SpanExcluding(L""));
}

TEST_F(CStringTest, GetBufferAndReleaseBuffer) {
  CString s(L"ab");
  wchar_t* p = s.GetBuffer(10);
  EXPECT_EQ(L'a', p[0]);  // the content stays
  std::wcscpy(p, L"Heizlast");
  // Without a count the length is found from the terminator that wcscpy wrote.
  s.ReleaseBuffer();
  EXPECT_EQ(L"Heizlast", s);
  EXPECT_EQ(8, s.GetLength());

  s.GetBuffer();
  s.ReleaseBuffer(4);
  EXPECT_EQ(L"Heiz", s);

  // Raises the length from 4 to 6, so the two new characters have to be written before the text is
  // read.
  p = s.GetBufferSetLength(6);
  p[4] = L'u';
  p[5] = L'n';
  s.ReleaseBuffer(-1);  // no terminator written: the set length holds
  EXPECT_EQ(L"Heizun", s);

  p = s.GetBuffer(3);  // shorter than the text: nothing lost
  s.ReleaseBufferSetLength(2);
  EXPECT_EQ(L"He", s);

  s.GetBuffer(4);
  s.ReleaseBuffer(99);  // clamps to the buffer
  // Only the length is compared, as nothing here wrote the two characters after "He".
  EXPECT_EQ(4, s.GetLength());

  CStringA a;
  std::strcpy(a.GetBuffer(MAX_PATH), "C:/x");
  a.ReleaseBuffer();
  EXPECT_STREQ("C:/x", a);
  EXPECT_EQ(4, a.GetLength());
}

// One fixed rule on every machine: ASCII and Latin-1, nothing else.
TEST_F(CStringTest, CaseRules) {
  struct Case {
    const wchar_t* text;
    const wchar_t* upper;
    const wchar_t* lower;
  };
  // ÷ and × sit among the Latin-1 letters, 0x20 apart like a case pair, so a plain range shift
  // would wrongly swap them. The upper case of ÿ is U+0178, outside Latin-1.
  const Case cases[] = {
      {L"Stra\u00dfe", L"STRA\u00dfE", L"stra\u00dfe"},  // ß has no upper case here
      {L"\u00e4\u00f6\u00fc\u00c4\u00d6\u00dc", L"\u00c4\u00d6\u00dc\u00c4\u00d6\u00dc",
       L"\u00e4\u00f6\u00fc\u00e4\u00f6\u00fc"},
      {L"\u00e0\u00fe\u00c0\u00de", L"\u00c0\u00de\u00c0\u00de", L"\u00e0\u00fe\u00e0\u00fe"},
      {L"\u00ff\u00f7\u00d7", L"\u00ff\u00f7\u00d7", L"\u00ff\u00f7\u00d7"},  // ÿ, ÷, × stay
      {L"\u03b1\u0152\u0161", L"\u03b1\u0152\u0161", L"\u03b1\u0152\u0161"},   // beyond Latin-1
      {L"a1_Z", L"A1_Z", L"a1_z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8());
    CString upper(c.text);
    CString lower(c.text);
    EXPECT_EQ(c.upper, upper.MakeUpper());
    EXPECT_EQ(c.lower, lower.MakeLower());
    EXPECT_EQ(0, CString(c.upper).CompareNoCase(c.lower));
  }
  EXPECT_EQ(0, CString(L"\u00c4PFEL").CompareNoCase(L"\u00e4pfel"));
  EXPECT_GT(CString(L"\u00e4").CompareNoCase(L"z"), 0);  // by code after folding
  // '_' (0x5F) lies between 'Z' and 'a', so folding to upper case would reverse this result.
  EXPECT_LT(CString(L"_").CompareNoCase(L"a"), 0);       // folds to lower, as _wcsicmp
  EXPECT_NE(0, CString(L"stra\u00dfe").CompareNoCase(L"STRASSE"));
  CStringA a("stra\xc3\x9f" "e \xc3\xa4");
  EXPECT_STREQ("STRA\xc3\x9f" "E \xc3\xa4", a.MakeUpper());  // ASCII only in UTF-8 bytes
  EXPECT_EQ(0, CStringA("ABC").CompareNoCase("abc"));
  EXPECT_EQ(L"cba", CString(L"abc").MakeReverse());
}

TEST_F(CStringTest, CompareCollateAndOperators) {
  EXPECT_LT(CString(L"Dach").Compare(L"Wand"), 0);
  EXPECT_GT(CString(L"Wand").Compare(L"Dach"), 0);
  EXPECT_EQ(0, CString(L"Wand").Compare(L"Wand"));
  EXPECT_LT(CString(L"Wan").Compare(L"Wand"), 0);
  // Order is by character code: 'a' is 0x61 and 'B' is 0x42.
  EXPECT_GT(CString(L"a").Compare(L"B"), 0);
  EXPECT_GT(CString(L"\U0001F600").Compare(L"\u00e4"), 0);
  EXPECT_EQ(0, CString(L"").Compare(nullptr));
  EXPECT_EQ(0, CString(L"Wand").Collate(L"Wand"));
  EXPECT_LT(CString(L"a").Collate(L"b"), 0);
  EXPECT_EQ(0, CString(L"WAND").CollateNoCase(L"wand"));

  const CString a(L"a"), b(L"b");
  EXPECT_TRUE(a < b && b > a && a <= a && a >= a && a != b && a == L"a" && L"a" == a && a < L"b" && L"b" > a);
  EXPECT_EQ(L"ab", a + b);
  EXPECT_EQ(L"ax", a + L"x");
  EXPECT_EQ(L"xa", L"x" + a);
  EXPECT_EQ(L"a!", a + L'!');
  EXPECT_EQ(L"!a", L'!' + a);
  CString s;
  s += a;
  s += L"-";
  s += L'c';
  s += "d";
  s.Append(L"efg", 2);
  s.AppendChar(L'z');
  EXPECT_EQ(L"a-cdefz", s);
  EXPECT_EQ(CStringA("ab"), CStringA("a") + "b");
  const std::unordered_set<CString> set{L"Wand", L"Dach", L"Wand"};
  EXPECT_EQ(2u, set.size());
  EXPECT_EQ(1u, set.count(CString(L"Dach")));
}

TEST_F(CStringTest, LoadString) {
  // The handler is shared beyond this test, so the previous one is kept and put back at the end.
  const auto previous = AfxSetLoadStringHandler(nullptr);
  CString s(L"old");
  EXPECT_FALSE(s.LoadString(7));  // no handler
  EXPECT_EQ(L"", s);
  AfxSetLoadStringHandler([](UINT id, CString& out) {
    if (id != 7) return false;
    out = L"Au\u00dfenwand";
    return true;
  });
  EXPECT_TRUE(s.LoadString(7));
  EXPECT_EQ(L"Au\u00dfenwand", s);
  EXPECT_FALSE(s.LoadString(8));
  // The handler refused id 8 without touching its output, yet the old text is gone: a failed load
  // leaves the string empty.
  EXPECT_EQ(L"", s);
  EXPECT_THROW(s.Format(8u, 1), InvalidArg);  // a format that does not load
  AfxSetLoadStringHandler(previous);
}

TEST_F(CStringTest, Utf8RoundTrip) {
  struct Case {
    const wchar_t* wide;
    const char* utf8;
  };
  const Case cases[] = {
      {L"", ""},
      {L"abc", "abc"},
      {L"Gr\u00f6\u00dfe", "Gr\xc3\xb6\xc3\x9f" "e"},
      {L"\u20ac", "\xe2\x82\xac"},
      {L"\U0001F600x", "\xf0\x9f\x98\x80x"},  // outside the BMP: one character, 4 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    const CString s(c.wide);
    EXPECT_EQ(std::string(c.utf8), s.ToUtf8());
    EXPECT_EQ(c.wide, CString::FromUtf8(c.utf8));
    EXPECT_STREQ(c.utf8, CStringA(s));
  }
  // wchar_t has 32 bits on this platform, so the emoji is one element; with 16 bits the length
  // would be 3.
  EXPECT_EQ(2, CString(L"\U0001F600x").GetLength());
}

TEST_F(CStringTest, InvalidUtf8FallsBackBytewise) {
  struct Case {
    const char* bytes;
    const wchar_t* wide;
  };
  // The bytes 0x80 and 0x9f tell Windows-1252 from Latin-1, where they would be control characters
  // instead of € and Ÿ.
  const Case cases[] = {
      {"Gr\xf6\xdf" "e", L"Gr\u00f6\u00df" "e"},  // an old Windows-1252 text
      {"\x80 \x9f", L"\u20ac \u0178"},
      {"\xc3", L"\u00c3"},            // a sequence cut short
      {"\xc0\xaf", L"\u00c0\u00af"},  // an overlong form
      {"\xed\xa0\x80", L"\u00ed\u00a0\u20ac"},  // an encoded surrogate
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(c.wide, CString::FromUtf8(c.bytes));
    EXPECT_EQ(c.wide, CString(c.bytes));
  }
}

TEST_F(CStringTest, Utf16) {
  const CString s(L"a\u00e4\U0001F600");
  // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00. The extra parentheses keep the macro from splitting the list at its
  // commas.
  EXPECT_EQ((std::u16string{u'a', u'\u00e4', 0xD83D, 0xDE00}), s.ToUtf16());
  EXPECT_EQ(s, CString::FromUtf16(s.ToUtf16()));
  struct Case {
    std::u16string units;
    const wchar_t* wide;
  };
  // Only the unpaired unit is replaced; the 'b' after a lone high surrogate survives.
  const Case cases[] = {
      {{u'a', 0xD83D}, L"a\uFFFD"},          // a high surrogate at the end
      {{0xD83D, u'b'}, L"\uFFFDb"},          // a high surrogate without its pair
      {{0xDE00, 0xD83D}, L"\uFFFD\uFFFD"},   // pair in the wrong order
      {{0xDBFF, 0xDFFF}, L"\U0010FFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CString(c.wide).ToUtf8());
    EXPECT_EQ(c.wide, CString::FromUtf16(c.units));
  }
  CString lone;
  lone.AppendChar(static_cast<wchar_t>(0xD800));
  EXPECT_EQ(std::u16string{0xFFFD}, lone.ToUtf16());
}
