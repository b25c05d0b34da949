/*
 * Creates a P-256 key and a short-lived certificate signed with that same key, and writes both as
 * PEM files for tests that need TLS. The certificate's fields and extensions are filled in first,
 * then it is signed, then the files are written. A failed check throws, and the owning pointers
 * free the OpenSSL objects on the way out.
 */
#include "support/test_cert.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace garvo_test {

namespace {

// The free function is part of the type, so the deleter holds no state and the pointer stays as
// small as a raw one.
template <class T, void (*F)(T*)>
struct Free {
  void operator()(T* p) const { F(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Free<X509, X509_free>>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

void WritePem(const std::string& path, bool key, EVP_PKEY* k, X509* c) {
  FILE* f = std::fopen(path.c_str(), "w");
  Check(f != nullptr, "cannot write a file");
  // The result is kept until the file is closed, so that a throw does not leak the handle. The
  // null cipher writes the key unencrypted, and it loads without a password.
  bool ok = key ? PEM_write_PrivateKey(f, k, nullptr, nullptr, 0, nullptr, nullptr) == 1 : PEM_write_X509(f, c) == 1;
  std::fclose(f);
  Check(ok, "cannot write PEM");
}

}  // namespace

TestCert MakeTestCert(const std::string& folder, const std::string& stem, const std::vector<std::string>& names) {
  Key key(EVP_EC_gen("P-256"));
  Check(key != nullptr, "no key");
  Cert cert(X509_new());
  Check(cert != nullptr, "no certificate");
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Starting an hour in the past allows for a clock that runs a little behind.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 2 * 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(stem.c_str()), -1, -1,
                             0);
  // Issuer and subject are the same name, as a self-signed certificate requires.
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  std::string san;
  // Each name must already carry its type, as OpenSSL's syntax wants: "DNS:a" and "DNS:b" become
  // "DNS:a,DNS:b".
  for (const std::string& n : names) san += (san.empty() ? "" : ",") + n;
  for (const auto& [nid, value] : {std::pair<int, std::string>{NID_subject_alt_name, san},
                                   {NID_basic_constraints, "critical,CA:TRUE"},
                                   {NID_key_usage, "critical,digitalSignature,keyCertSign"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "bad extension");
    X509_add_ext(cert.get(), ext, -1);
    // X509_add_ext stores a copy, so this one still has to be freed here.
    X509_EXTENSION_free(ext);
  }
  // Signing comes last because the signature covers everything set above; a later change would
  // make it invalid.
  Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "cannot sign");
  TestCert out{folder + "/" + stem + ".pem", folder + "/" + stem + ".key"};
  WritePem(out.certFile, false, nullptr, cert.get());
  WritePem(out.keyFile, true, key.get(), nullptr);
  return out;
}

}  // namespace garvo_test
