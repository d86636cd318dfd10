// The stored account: logins round-trip whatever their characters, the password is kept
// only as its digest, the keep flag off empties record and values, the settings file is
// private, and a failed write is reported.
#include "exchange/dibt_benutzerdaten.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "QHTBase.h"
#include "exchange/dibt_anfrage.h"
#include "exchange/md5.h"
#include "trav/regutil.h"
#include "win/atomic_write.h"
#include "win/utf8.h"

namespace {

namespace fs = std::filesystem;

std::string U8(const CString& s) { return kalm::win::WideToUtf8(s.GetString()); }

// KALM_CONFIG_HOME has to be set before these tests run: a null result cannot be made into a path.
fs::path SettingsFile() { return fs::path(std::getenv("KALM_CONFIG_HOME")) / "Quorel" / "Kalm" / "settings.xml"; }

// Reads in binary so the bytes are compared as stored. A file that cannot be opened gives an empty
// string.
std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Benutzerdaten, Schluessel) { EXPECT_EQ(GetBenutzerdatenSchluessel(), CString(L"Software\\Quorel\\Kalm")); }

TEST(Benutzerdaten, RundreisenBehaltenLoginUndNurDenDigest) {
  // The rows climb through the character ranges: umlauts within ISO 8859-1, the euro sign beyond
  // it, and an emoji outside the basic plane. The last two leave out the password, one of them the
  // login as well.
  struct Fall {
    const wchar_t* login;
    const wchar_t* passwort;
  } const faelle[] = {
      {L"jürgen.müller@example.de", L"Grüße-ß"},
      {L"€uro@example.de", L"€-Kennwort"},
      {L"smile\U0001F600@example.de", L"\U0001F600-Kennwort"},
      {L"", L""},
      {L"nur-login@example.de", L""},
  };
  for (const Fall& f : faelle) {
    DibtBenutzerdaten d;
    d.m_bSpeichern = 1;
    d.m_strBenutzername = f.login;
    d.m_strPasswort = f.passwort;
    ASSERT_TRUE(SpeichereBenutzerdaten(d));
    EXPECT_TRUE(d.m_strPasswort.IsEmpty()) << "the typed password is gone once stored";
    // An empty password is stored as no digest at all, not as the digest of the empty text. That
    // is how HatPasswort tells that none was entered.
    const CString digest = CString(f.passwort).IsEmpty() ? CString() : Md5Hex(f.passwort);
    EXPECT_EQ(d.m_strPasswortMd5, digest);

    DibtBenutzerdaten g;
    // Loading leaves a field alone when its value is missing, so the fields are emptied first;
    // what they hold afterwards was read.
    LoescheBenutzerdaten(g);
    LadeBenutzerdaten(g);
    EXPECT_EQ(U8(g.m_strBenutzername), U8(f.login));
    EXPECT_TRUE(g.m_strPasswort.IsEmpty());
    EXPECT_EQ(g.m_strPasswortMd5, digest);
    EXPECT_EQ(g.m_bSpeichern, 1);
    EXPECT_EQ(HatPasswort(g), !digest.IsEmpty());

    // A request from the loaded account carries the stored digest.
    DibtAnfrage a;
    UebernimmBenutzerdaten(g, a);
    // Without a stored digest the request falls back on the digest of the empty text, so its
    // password element is not left blank.
    EXPECT_EQ(a.GetPasswortMd5(), digest.IsEmpty() ? Md5Hex(L"") : digest);

    const std::string datei = Lies(SettingsFile());
    const std::string pw = U8(f.passwort);
    // An empty search text is found at position 0 of any string, so these rows have to be left
    // out.
    if (!pw.empty()) {
      EXPECT_EQ(datei.find(pw), std::string::npos) << "no password in the settings file";
    }
    struct stat info {};
    ASSERT_EQ(::stat(SettingsFile().c_str(), &info), 0);
    // Read and write for the owner, nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
  }
}

TEST(Benutzerdaten, OhneMerkenWirdAllesGeleert) {
  DibtBenutzerdaten d;
  d.m_bSpeichern = 1;
  d.m_strBenutzername = L"a@example.de";
  d.m_strPasswort = L"geheim";
  ASSERT_TRUE(SpeichereBenutzerdaten(d));
  // The account was stored just before, and a new password is typed now. Turning the flag off has
  // to discard both.
  d.m_bSpeichern = 0;
  d.m_strPasswort = L"neu";
  ASSERT_TRUE(SpeichereBenutzerdaten(d));
  EXPECT_TRUE(d.m_strBenutzername.IsEmpty() && d.m_strPasswort.IsEmpty() && d.m_strPasswortMd5.IsEmpty());

  // The targets start out non-empty, so empty results come from the reads. That the reads succeed
  // shows the values are still there but blank, not removed.
  CString login = L"x", pwd = L"x";
  int dat = 9;
  ASSERT_TRUE(CRegUtil::GetProfileStringCurUser(login, GetBenutzerdatenSchluessel(), kUserIdValue));
  ASSERT_TRUE(CRegUtil::GetProfileStringCurUser(pwd, GetBenutzerdatenSchluessel(), kUserPwdValue));
  ASSERT_TRUE(CRegUtil::GetProfileIntCurUser(dat, GetBenutzerdatenSchluessel(), kUserDatValue));
  EXPECT_TRUE(login.IsEmpty() && pwd.IsEmpty());
  EXPECT_EQ(dat, 0);

  DibtBenutzerdaten g;
  LoescheBenutzerdaten(g);
  LadeBenutzerdaten(g);
  EXPECT_TRUE(g.m_strBenutzername.IsEmpty());
  EXPECT_FALSE(HatPasswort(g));
  EXPECT_EQ(g.m_bSpeichern, 0);
}

TEST(Benutzerdaten, FehlendeUndUngueltigeWerte) {
  const CString key = GetBenutzerdatenSchluessel();
  // Values that are not a digest count as none: an old scrambled password, a short text.
  for (const wchar_t* alt : {L"geheim", L"0123456789ABCDEF0123456789ABCDE", L"0123456789ABCDEF0123456789ABCDEG"}) {
    // "geheim" is no hex text, the second sample is one digit short with 31, and the third has 32
    // characters but ends in G. Length and digits must both be right.
    ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(alt, key, kUserPwdValue));
    DibtBenutzerdaten d;
    LadeBenutzerdaten(d);
    EXPECT_FALSE(HatPasswort(d)) << U8(CString(alt));
  }
  // A lower-case digest is taken in upper case.
  ASSERT_TRUE(CRegUtil::WriteProfileStringCurUser(L"0123456789abcdef0123456789abcdef", key, kUserPwdValue));
  DibtBenutzerdaten d;
  LadeBenutzerdaten(d);
  EXPECT_EQ(d.m_strPasswortMd5, CString(L"0123456789ABCDEF0123456789ABCDEF"));

  // A missing value leaves its field as it was.
  fs::remove(SettingsFile());
  DibtBenutzerdaten v;
  v.m_strBenutzername = L"bleibt";
  v.m_strPasswortMd5 = L"0123456789ABCDEF0123456789ABCDEF";
  v.m_bSpeichern = 1;
  LadeBenutzerdaten(v);
  EXPECT_EQ(v.m_strBenutzername, CString(L"bleibt"));
  EXPECT_EQ(v.m_strPasswortMd5, CString(L"0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_EQ(v.m_bSpeichern, 1);
}

TEST(Benutzerdaten, FehlgeschlagenesSchreibenWirdGemeldet) {
  kalm::host::ClearRecords();
  kalm::win::SysCalls kaputt = kalm::win::RealSysCalls();
  // Stands in for the system's rename and reports a full disk, so the write fails at the step that
  // would put the new file in place.
  kaputt.rename = [](const char*, const char*) {
    errno = ENOSPC;
    return -1;
  };
  kalm::win::SetSysCalls(kaputt);
  DibtBenutzerdaten d;
  d.m_bSpeichern = 1;
  d.m_strBenutzername = L"a@example.de";
  d.m_strPasswort = L"geheim";
  CString fehler;
  const bool ok = SpeichereBenutzerdaten(d, &fehler);
  // Restored before the first expectation, so that later tests can write again whatever the
  // outcome here.
  kalm::win::SetSysCalls(kalm::win::RealSysCalls());
  EXPECT_FALSE(ok);
  // The message names the value that could not be written.
  EXPECT_NE(U8(fehler).find("USERID"), std::string::npos) << U8(fehler);
  const auto& lines = kalm::host::GetRecords().outputLines;
  // One line for the whole attempt, with the same text the caller gets through fehler.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, kalm::host::OutputKind::Error);
  EXPECT_EQ(lines[0].text, fehler);
  // The error text goes to the output window, so it must contain neither the password nor its
  // digest.
  const std::string digest = U8(Md5Hex(L"geheim"));
  EXPECT_EQ(U8(fehler).find(digest), std::string::npos);
  EXPECT_EQ(U8(fehler).find("geheim"), std::string::npos);
}

}  // namespace
