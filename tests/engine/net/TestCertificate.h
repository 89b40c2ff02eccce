#pragma once
#include <string>

namespace testing_support {

/// A self-signed certificate for 127.0.0.1 and localhost with its private key, written as PEM files.
struct TestCertificate {
    std::string certFile;  ///< also serves as the CA file that trusts this certificate
    std::string keyFile;
};

/// Makes a fresh key pair and self-signed certificate in `folder` (files named after `name`).
/// Returns empty paths and adds a test failure when OpenSSL refuses.
TestCertificate MakeTestCertificate(const std::string& folder, const std::string& name);

}  // namespace testing_support
