/*
 * Makes test certificates through the promotion service's code; a failure is recorded but does not
 * stop the test, so callers must check for empty paths.
 */
#include "tests/engine/net/TestCertificate.h"

#include <gtest/gtest.h>

#include "tools/promotion-service/SelfSignedCertificate.h"

namespace testing_support {

TestCertificate MakeTestCertificate(const std::string& folder, const std::string& name)
{
    promotion_service::SelfSignedCertificate made = promotion_service::MakeSelfSignedCertificate(folder, name);
    if (!made.error.empty()) {
        ADD_FAILURE() << made.error;
        return {};
    }
    return {made.certFile, made.keyFile};
}

}  // namespace testing_support
