// Test certificates made with libcrypto when a test starts (none is ever committed): a
// test CA, server certificates valid for 127.0.0.1 and localhost, for another name, expired,
// self-signed and from a second CA.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>

namespace kalm::test {

enum class CertKind { Valid, OtherName, Expired, SelfSigned, OtherCa };

struct KeyAndCert {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

class TestPki {
 public:
  // caFilePath: where the test CA's certificate is written as PEM.
  explicit TestPki(const std::string& caFilePath);
  ~TestPki();
  TestPki(const TestPki&) = delete;
  TestPki& operator=(const TestPki&) = delete;

  const std::string& CaFile() const { return m_caFile; }
  const KeyAndCert& Server(CertKind kind) const { return m_servers[static_cast<int>(kind)]; }

 private:
  std::string m_caFile;
  KeyAndCert m_ca;
  KeyAndCert m_otherCa;
  KeyAndCert m_servers[5];
};

}  // namespace kalm::test
