/*
 * Walks the privacy consent flow from the SDK's initialisation to the stored answer. Initialising
 * may raise a dialog; the answer is written to the preferences as a number and handed to the
 * caller as a text at the end of a frame, so the tests run a frame before reading a probe. What
 * varies is who answers: the test itself, the automatic default, or an answer stored earlier.
 */
#include <optional>
#include <string>

#include "platform/ads/AdxSdk.hpp"
#include "platform/services/Log.hpp"
#include "support/AdTestSupport.hpp"

namespace {

// Records what one initialisation reported. The callback captures this object's address, so a
// probe must stay where it is and outlive the frames in which the answer can arrive.
struct ConsentProbe {
    std::optional<std::string> state;
    int calls = 0;
    void Initialize() {
        dr::AdxConfiguration config{"5f3c9a1b7d2e4f60a8b1c3d5",
                                    dr::AdxConfiguration::kGdprPopupByLocation};
        dr::AdxSdk::Initialize(config, [this](const std::string& s) {
            state = s;
            ++calls;
        });
    }
};

}  // namespace

TEST_F(AdTest, ConsentIsAskedOnceAndRememberedAcrossARestart) {
    settings.interaction = dr::AdInteraction::Interactive;
    Configure();
    ConsentProbe first;
    first.Initialize();
    ASSERT_TRUE(dr::AdSdk::ConsentDialogShown());
    EXPECT_TRUE(dr::AdSdk::BlocksInput());
    // Half a second of frames. In the automatic mode, three are enough for the dialog to answer
    // itself.
    Frames(30);  // a player takes their time: nothing answers for them
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(dr::AdxSdk::GetConsentState(), 0);

    EXPECT_TRUE(dr::AdSdk::ConsentDecline());
    EXPECT_FALSE(dr::AdSdk::ConsentDialogShown());
    EXPECT_FALSE(dr::AdSdk::ConsentAccept());  // the dialog is gone
    EXPECT_EQ(first.calls, 0);                 // callbacks come at the end of a frame
    Frames(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(first.state, "NON_PERSONALIZED");
    EXPECT_EQ(dr::AdxSdk::GetConsentState(), 2);

    // The recorded counters start over here too, which is why the dialog count at the end is 0 and
    // not 1.
    Restart();
    ASSERT_TRUE(dr::Files::ReadText(dr::Prefs::FilePath()).has_value());
    EXPECT_EQ(dr::AdxSdk::GetConsentState(), 2);  // known from the file before the SDK starts
    ConsentProbe second;
    second.Initialize();
    EXPECT_FALSE(dr::AdSdk::ConsentDialogShown());
    Frames(1);
    EXPECT_EQ(second.state, "NON_PERSONALIZED");
    EXPECT_EQ(dr::AdSdk::Recorded().consentDialogs, 0);
}

TEST_F(AdTest, NobodyThereTheDialogAnswersWithTheConfiguredDefault) {
    struct Case {
        bool accept;
        int state;
        const char* text;
    };
    for (const Case c : {Case{true, 1, "PERSONALIZED"}, Case{false, 2, "NON_PERSONALIZED"}}) {
        SCOPED_TRACE(c.text);
        // Removes the number stored by the previous case. With it still there, the second case
        // would be answered from storage and no dialog would appear.
        dr::Prefs::DeleteAll();
        Restart();
        settings.automaticConsentAccept = c.accept;
        Configure();
        ConsentProbe probe;
        probe.Initialize();
        EXPECT_TRUE(dr::AdSdk::ConsentDialogShown());
        Frames(3);
        EXPECT_FALSE(dr::AdSdk::ConsentDialogShown());
        EXPECT_EQ(probe.calls, 1);
        EXPECT_EQ(probe.state, c.text);
        EXPECT_EQ(dr::Prefs::GetInt(dr::AdxSdk::kConsentPrefKey), c.state);
    }
}

TEST_F(AdTest, NoConsentFlowWhereNoneIsRequired) {
    settings.consentRequired = false;
    Configure();
    ConsentProbe probe;
    probe.Initialize();
    EXPECT_FALSE(dr::AdSdk::ConsentDialogShown());
    Frames(1);
    EXPECT_EQ(probe.state, "NOT_REQUIRED");
    EXPECT_FALSE(dr::Prefs::HasKey(dr::AdxSdk::kConsentPrefKey));
}

TEST_F(AdTest, ADamagedStoredAnswerIsAskedAgain) {
    // The valid answers seen in these tests are 1 and 2. A 7 must be treated as no answer at all,
    // and is overwritten with 1 once the player accepts.
    dr::Prefs::SetInt(dr::AdxSdk::kConsentPrefKey, 7);
    settings.interaction = dr::AdInteraction::Interactive;
    Configure();
    dr::LogCapture log;
    ConsentProbe probe;
    probe.Initialize();
    EXPECT_TRUE(dr::AdSdk::ConsentDialogShown());
    EXPECT_TRUE(log.Contains("stored consent answer 7 is not valid"));
    dr::AdSdk::ConsentAccept();
    Frames(1);
    EXPECT_EQ(probe.state, "PERSONALIZED");
    EXPECT_EQ(dr::Prefs::GetInt(dr::AdxSdk::kConsentPrefKey), 1);
}

TEST_F(AdTest, ASecondInitialiseStillHearsTheAnswer) {
    ConsentProbe first, second;
    first.Initialize();
    Frames(3);
    // By now the dialog has answered itself, so this caller is served from the known answer. The
    // first probe must stay at one call: a later initialisation does not notify earlier callers
    // again.
    second.Initialize();
    Frames(1);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.state, "PERSONALIZED");
}
