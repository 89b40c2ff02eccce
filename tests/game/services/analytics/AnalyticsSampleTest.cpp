/*
 * Checks that the sample listing writes a predefined property name and its value to the log as an
 * error, without sending an event.
 */
#include "engine/core/GameObject.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "tests/game/services/ServicesTestSupport.h"

namespace {

class AnalyticsSampleTest : public services_test::ServicesTest {};

TEST_F(AnalyticsSampleTest, SampleListsThePredefinedNamesWithAFullWidthColon)
{
    auto* events = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsEvent>();
    events->LogSampleAnalytics();
    // The escaped bytes are the full-width colon in UTF-8, standing between name and value.
    EXPECT_TRUE(
        log.Contains("engine::AnalyticsClient::kUserPropertySignUpMethod\xEF\xBC\x9A"
                     "sign_up_method",
                     engine::LogLevel::Error));
    EXPECT_TRUE(Sent().empty()) << "a diagnostic: nothing is sent";
}

}  // namespace
