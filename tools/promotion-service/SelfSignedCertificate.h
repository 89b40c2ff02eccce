#pragma once
#include <string>

namespace promotion_service {

/// A self-signed certificate for 127.0.0.1 and localhost with its private key, as PEM files.
struct SelfSignedCertificate {
    std::string certFile;  ///< also the CA file that trusts this certificate
    std::string keyFile;
    std::string error;  ///< empty on success
};

/// Makes a fresh key pair and certificate in `folder` (files named after `name`).
SelfSignedCertificate MakeSelfSignedCertificate(const std::string& folder, const std::string& name);

}  // namespace promotion_service
