#pragma once
// Certificates made at test time: a self-signed one (its own CA) for a list of
// names, written as PEM files into a folder.
#include <string>
#include <vector>

namespace garvo_test {

struct TestCert {
  std::string certFile;  // also the CA file that trusts it
  std::string keyFile;
};

// names: "DNS:localhost", "IP:127.0.0.1", ... Throws std::runtime_error on failure.
TestCert MakeTestCert(const std::string& folder, const std::string& stem, const std::vector<std::string>& names);

}  // namespace garvo_test
