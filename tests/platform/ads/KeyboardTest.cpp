// A player without a mouse answers the privacy dialog and closes adverts with the keyboard or a
// pad: the dialog opens on Accept, an advert's close button takes the focus once it shows.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdxSdk.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/input/Input.hpp"
#include "support/AdTestSupport.hpp"

namespace {

class AdKeyboard : public AdTest {
  protected:
    // The base class goes first because it sets up the world and the folder. The settings are then
    // applied again, since interactive mode is not what it configured: without it the dialog would
    // answer itself and adverts would close on their own.
    void SetUp() override {
        AdTest::SetUp();
        settings.interaction = dr::AdInteraction::Interactive;
        Configure();
        dr::Input::Reset();
    }
    void TearDown() override {
        dr::Input::Reset();
        AdTest::TearDown();
    }
    // Starts the consent flow; Answer() is what it reported, once it has.
    void AskConsent() {
        // The callback shares ownership of this slot, so an answer that comes late, after another
        // AskConsent, still has somewhere to go.
        auto state = std::make_shared<std::optional<std::string>>();
        dr::AdxSdk::Initialize(
            {"5f3c9a1b7d2e4f60a8b1c3d5", dr::AdxConfiguration::kGdprPopupByLocation},
            [state](const std::string& s) { *state = s; });
        states_.push_back(state);
    }
    // Reads the latest request, so AskConsent must have been called before. The result is empty
    // until that request has been answered.
    std::optional<std::string> Answer() const { return *states_.back(); }
    // A quick tap: down and up between two frames.
    static void Tap(const char* key) {
        dr::Input::InjectKey(key, true);
        dr::Input::InjectKey(key, false);
        Frames(1);
    }
    static void TapPad(dr::GamepadButton button) {
        dr::Input::InjectGamepadButton(button, true);
        dr::Input::InjectGamepadButton(button, false);
        Frames(1);
    }
    // The width check comes first because an empty rectangle means that nothing has the focus.
    // Without it, an empty focus would match a button whose rectangle is empty as well.
    static bool Focused(const dr::RectF& button) {
        const dr::RectF f = dr::AdSdk::FocusedButtonRect();
        return f.w > 0.f && f.x == button.x && f.y == button.y && f.w == button.w;
    }

  private:
    // One slot for each request, oldest first.
    std::vector<std::shared_ptr<std::optional<std::string>>> states_;
};

TEST_F(AdKeyboard, TheDialogIsAnsweredWithKeysOrAPad) {
    struct Case {
        const char* how;
        std::vector<const char*> keys;
        std::vector<dr::GamepadButton> pad;
        const char* answer;
    };
    // The focus starts on Accept, and each list ends with the key that confirms. Tab twice goes to
    // Decline and back round to Accept, so that case ends as PERSONALIZED; a single Left or Down
    // stays on Decline.
    const Case cases[] = {
        {"Enter at once", {"Return"}, {}, "PERSONALIZED"},
        {"left, Enter", {"Left", "Return"}, {}, "NON_PERSONALIZED"},
        {"Tab, Tab, keypad Enter", {"Tab", "Tab", "KeypadEnter"}, {}, "PERSONALIZED"},
        {"down, Enter", {"Down", "Return"}, {}, "NON_PERSONALIZED"},
        {"left, right, Enter", {"Left", "Right", "Return"}, {}, "PERSONALIZED"},
        {"pad left, A",
         {},
         {dr::GamepadButton::DPadLeft, dr::GamepadButton::A},
         "NON_PERSONALIZED"},
        {"pad A", {}, {dr::GamepadButton::A}, "PERSONALIZED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Restart();
        // Has to follow the restart, which reads the preferences from the file again. A leftover
        // answer from the case before would keep the dialog from opening.
        dr::Prefs::DeleteAll();
        AskConsent();
        ASSERT_TRUE(dr::AdSdk::ConsentDialogShown());
        Frames(2);
        EXPECT_TRUE(Focused(dr::AdSdk::AcceptButtonRect()));
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            Tap(c.keys[i]);
            // Keys before the last one may move the focus but must not answer. Only after the last
            // is the dialog allowed to be gone.
            if (i + 1 < c.keys.size()) {
                EXPECT_TRUE(dr::AdSdk::ConsentDialogShown());
            }
        }
        for (std::size_t i = 0; i < c.pad.size(); ++i) {
            // Looks at the focus just before the confirming press. A list of one has not moved and
            // is still on Accept; a list of two has gone left to Decline.
            if (i + 1 == c.pad.size()) {
                EXPECT_TRUE(Focused(c.pad.size() > 1 ? dr::AdSdk::DeclineButtonRect()
                                                     : dr::AdSdk::AcceptButtonRect()));
            }
            TapPad(c.pad[i]);
        }
        EXPECT_FALSE(dr::AdSdk::ConsentDialogShown());
        Frames(1);
        EXPECT_EQ(Answer(), c.answer);
    }
}

TEST_F(AdKeyboard, EnterOrPadAClosesAnAdvertOnceItsCloseButtonShows) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keyboard");
        // Begins each pass without an advert on screen. The interactive settings from SetUp are
        // not given again, so the test relies on their lasting through a restart.
        Restart();
        dr::AdxSdk::Initialize({"5f3c9a1b7d2e4f60a8b1c3d5", 0}, [](const std::string&) {});
        Frames(1);
        auto ad = dr::InterstitialAd::Create("8e2d4c6a0b1f3e5d7c9a2b4e");
        int closed = 0;
        ad->OnAdClosed = [&closed] { ++closed; };
        ad->Load();
        RunUntil(dr::Time::UnscaledTimeExact() + settings.loadDelaySeconds + 0.05);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        Frames(1);
        ASSERT_TRUE(dr::AdSdk::AdvertShown());
        // Before the close button is there nothing is focused and Enter does nothing.
        EXPECT_EQ(dr::AdSdk::FocusedButtonRect().w, 0.f);
        // The tap's single frame is far shorter than the close delay, so the press lands while the
        // advert cannot be closed yet.
        pad ? TapPad(dr::GamepadButton::A) : Tap("Return");
        EXPECT_TRUE(dr::AdSdk::AdvertShown());
        // Waiting past the delay also shows that the early press was not kept: the advert is still
        // up and needs a new one.
        RunUntil(dr::Time::UnscaledTimeExact() + settings.closeDelaySeconds + 0.05);
        EXPECT_TRUE(Focused(dr::AdSdk::CloseButtonRect()));
        pad ? TapPad(dr::GamepadButton::A) : Tap("Return");
        EXPECT_FALSE(dr::AdSdk::AdvertShown());
        // The close is delivered as an event at the end of a frame, as with a click.
        Frames(1);
        EXPECT_EQ(closed, 1);
    }
}

}  // namespace
