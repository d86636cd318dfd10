// Making the test CA and server certificates with libcrypto.
#include "test_pki.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace kalm::test {

namespace {

// Builds two P-256 test CAs and one server certificate per CertKind in memory, and writes the
// first CA's certificate as PEM. Make takes each pair through key, names, validity, extensions and
// signature, with AddExtension filling in the extensions. TestPki owns the pairs until its
// destructor frees them and removes the file, so references from Server must not outlive it.
EVP_PKEY* NewKey() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  if (!key) throw std::runtime_error("cannot make a test key");
  return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The "hash" value is computed from the subject's public key through this context, so Make sets
  // the key before adding extensions.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  // X509_add_ext stores its own copy, which is why ext is still freed here; -1 appends.
  if (!ext || X509_add_ext(cert, ext, -1) != 1) throw std::runtime_error("cannot add a test extension");
  X509_EXTENSION_free(ext);
}

// issuer null: self-signed. Validity in days relative to now.
KeyAndCert Make(const char* commonName, const KeyAndCert* issuer, bool ca, const char* altNames, long fromDays,
                long toDays) {
  // Shared by both CAs and incremented before use: the first certificate gets 1001, the next 1002.
  static long serial = 1000;
  KeyAndCert made{NewKey(), X509_new()};
  X509* cert = made.cert;
  // The field counts from zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), ++serial);
  // Negative offsets lie in the past: -30 and -1 give a period that ended a day ago.
  X509_gmtime_adj(X509_getm_notBefore(cert), fromDays * 86400L);
  X509_gmtime_adj(X509_getm_notAfter(cert), toDays * 86400L);
  X509_set_pubkey(cert, made.key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Kalm tests"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  // A self-signed certificate is its own signer, so its subject must be complete before it is
  // copied as issuer.
  X509* signer = issuer ? issuer->cert : cert;
  X509_set_issuer_name(cert, X509_get_subject_name(signer));
  AddExtension(cert, signer, NID_basic_constraints, ca ? "critical,CA:TRUE" : "critical,CA:FALSE");
  AddExtension(cert, signer, NID_key_usage, ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature");
  AddExtension(cert, signer, NID_subject_key_identifier, "hash");
  if (altNames) {
    AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, signer, NID_subject_alt_name, altNames);
  }
  // Signs last, because the signature covers every field set above.
  if (X509_sign(cert, issuer ? issuer->key : made.key, EVP_sha256()) == 0) {
    throw std::runtime_error("cannot sign a test certificate");
  }
  return made;
}

void Free(KeyAndCert& pair) {
  X509_free(pair.cert);
  EVP_PKEY_free(pair.key);
}

}  // namespace

TestPki::TestPki(const std::string& caFilePath) : m_caFile(caFilePath) {
  const char* loopback = "DNS:localhost,IP:127.0.0.1";
  m_ca = Make("Kalm test CA", nullptr, true, nullptr, -1, 30);
  m_otherCa = Make("Kalm other CA", nullptr, true, nullptr, -1, 30);
  m_servers[static_cast<int>(CertKind::Valid)] = Make("localhost", &m_ca, false, loopback, -1, 30);
  m_servers[static_cast<int>(CertKind::OtherName)] = Make("other.test", &m_ca, false, "DNS:other.test", -1, 30);
  m_servers[static_cast<int>(CertKind::Expired)] = Make("localhost", &m_ca, false, loopback, -30, -1);
  m_servers[static_cast<int>(CertKind::SelfSigned)] = Make("localhost", nullptr, false, loopback, -1, 30);
  m_servers[static_cast<int>(CertKind::OtherCa)] = Make("localhost", &m_otherCa, false, loopback, -1, 30);
  FILE* file = std::fopen(m_caFile.c_str(), "w");
  if (!file || PEM_write_X509(file, m_ca.cert) != 1) throw std::runtime_error("cannot write the test CA file");
  std::fclose(file);
}

TestPki::~TestPki() {
  for (KeyAndCert& pair : m_servers) Free(pair);
  Free(m_otherCa);
  Free(m_ca);
  std::remove(m_caFile.c_str());
}

}  // namespace kalm::test
