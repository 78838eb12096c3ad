// Every text of every screen, drawn as the game draws it (the whole interface on the game's own
// canvas, the real fonts through SDL_ttf), fits its box and stays on screen: both languages, both
// hands, from 4:3 to 21:9.
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RecordingPainter.hpp"
#include "ScreenTestSupport.hpp"
#include "platform/ads/AdRuntime.hpp"
#include "platform/ads/AdSdk.hpp"
#include "platform/ads/InterstitialAd.hpp"
#include "platform/ads/RewardedAd.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/render/Fonts.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UIScreen.hpp"
#include "ui/UIGamePause.hpp"
#include "ui/UIGamePlay.hpp"
#include "ui/UILoading.hpp"
#include "ui/UISceneBuilder.hpp"
#include "ui/UITitle.hpp"
#include "ui/UITop.hpp"
#include "ui/screens/GameControls.hpp"
#include "ui/screens/UIControls.hpp"
#include "ui/screens/UIResult.hpp"
#include "ui/screens/UISettings.hpp"
#include "ui/screens/UIShop.hpp"
#include "ui/screens/UIStart.hpp"

namespace {

using screen_test::RecordingPainter;

struct Size {
    int width, height;
};

// 16:9 at two sizes (the screenshots are 1280 x 720), 4:3 at two sizes, 21:9.
constexpr Size kSizes[] = {{1920, 1080}, {1280, 720}, {1440, 1080}, {1024, 768}, {2520, 1080}};

// Best fit may shrink a text, but not so far that it becomes hard to read.
constexpr float kReadableShare = 0.8f;

// Build makes the whole interface for one language, hand and size, CheckEveryScreen walks it
// through its states, and Check inspects what each state draws. Two views of the same texts are
// used: ExpectFits looks at the draw calls caught by RecordingPainter, ExpectReadable at the Text
// components below the canvas. It does not derive from ScreenTest, because that one builds the
// menu views alone and measures with an estimate.
class RenderedText : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::Log::SetEcho(false);
        GlobalApp::isDebug = false;
        // A folder of its own keeps the stored profile and preferences of other runs out; it has
        // to be set before Prefs::Reload reads from it.
        dataDir_ = screen_test::MakeTempDir("rendered-text");
        ASSERT_FALSE(dataDir_.empty());
        dr::Files::SetDataFolder(dataDir_);
        dr::Prefs::Reload();
        dr::World::Get().Reset();
        // ScreenTest installs TextMeasure::Estimate at this point; here no measurer is given, as
        // the real fonts are what is being tested.
        dr::TextMeasure::SetMeasurer(nullptr);
        // Without the font all measurements would be meaningless, so the test stops here with a
        // clear message.
        ASSERT_TRUE(dr::Fonts::Available()) << "the game's font is not installed";
    }
    void TearDown() override {
        dr::KeyBindings::Clear();
        dr::Input::Reset();
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
        // With an error code remove_all reports a failed deletion there instead of throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(1.f / 60.f);
    }

    // The whole interface as the game builds it, over a profile with the longest values a
    // player meets: big numbers, the three longest missions (one finished, so its claim button
    // shows).
    void Build(LocalManager::Language language, bool rightHanded, Size size) {
        // Build runs many times within one test, so the world of the previous round is cleared
        // first. Screen size, language, tables, profile and key bindings are then all in place
        // before BuildUserInterface runs.
        dr::World::Get().Reset();
        dr::Screen::SetSize(size.width, size.height);
        TBManager::instance().Init();
        LocalManager::instance().Init();
        LocalManager::instance().curLanguage(language);
        DataManager::instance().Init();
        User& user = DataManager::instance().user();
        user.missionGroup.missionDatas.Add(25, MissionData(25, 12345));
        user.missionGroup.missionDatas.Add(16, MissionData(16, 3));
        user.missionGroup.missionDatas.Add(14, MissionData(14, 0));
        user.coin = 1234567;
        user.stagePlay.bestScore = 123456.7f;
        user.stagePlay.lastScore = 98765.4f;
        user.SetProjectileAmount(1, 1048);
        user.SetProjectileAmount(2, 103);
        // Zero again for each round, since CheckEveryScreen ends by setting this amount to 1.
        user.SetProjectileAmount(3, 0);
        user.isRightHandUI = rightHanded;
        dr::Input::Reset();
        game_controls::Install();
        root_ = dr::GameObject::Create("Interface");
        BuildUserInterface(*root_);
        // Taken again after each build, because the reset at the top ended the previous interface;
        // pointers and references from an earlier Build must not be used any more.
        views_ = &UIManager::instance();
        Frames(2);
    }

    // Looks among the canvas's direct children by object name; deeper objects are not found.
    dr::GameObject& Overlay(const char* name) {
        dr::GameObject* canvas = &views_->gameObject();
        for (dr::Transform* child : canvas->transform().children()) {
            if (child->gameObject().name == name) return child->gameObject();
        }
        // A function that returns a value cannot use the fatal ASSERT macros, so the failure is
        // recorded and the canvas stands in as the result.
        ADD_FAILURE() << name << " not built";
        return *canvas;
    }

    // Draws what is on screen now and checks every text drawn.
    void Check(const std::string& where) {
        // A new painter for each check, as it keeps adding to its list of texts and would
        // otherwise report those of earlier screens again.
        RecordingPainter painter;
        dr::UI::Draw(painter);
        ExpectFits(painter, where);
        ExpectReadable(where);
    }

    static void ExpectFits(const RecordingPainter& painter, const std::string& where) {
        const float w = static_cast<float>(dr::Screen::width());
        const float h = static_cast<float>(dr::Screen::height());
        // An empty list would pass the loop below without testing anything. The assertion leaves
        // this function alone; Check still goes on to ExpectReadable.
        ASSERT_FALSE(painter.texts.empty()) << where << ": nothing drawn";
        for (const RecordingPainter::DrawnText& t : painter.texts) {
            // Measured exactly as the renderer lays the text out before it rasterises it.
            const glm::vec2 m = dr::Fonts::MeasureText(t.text, t.style, t.box.w);
            // One pixel of slack in each direction: a text 200.8 wide passes in a box of 200, one
            // 201.5 wide does not.
            EXPECT_TRUE(m.x <= t.box.w + 1.f && m.y <= t.box.h + 1.f)
                << where << ": '" << t.text << "' at " << t.style.sizePx << " px is cut off ("
                << m.x << " x " << m.y << " in " << t.box.w << " x " << t.box.h << ")";
            // Texts inside a scrolling list leave the screen with their card; all others stay.
            if (t.clipped) continue;
            // Here the box is tested, not the ink, so a short text in a box that sticks out fails
            // too. Half a pixel is allowed at each edge.
            EXPECT_TRUE(t.box.x >= -0.5f && t.box.y >= -0.5f && t.box.x + t.box.w <= w + 0.5f &&
                        t.box.y + t.box.h <= h + 0.5f)
                << where << ": '" << t.text << "' leaves the screen (" << t.box.x << "," << t.box.y
                << " " << t.box.w << " x " << t.box.h << ")";
        }
    }

    // Complements ExpectFits: a text that best fit has made tiny does fit its box, and would pass
    // there.
    void ExpectReadable(const std::string& where) {
        std::vector<dr::Text*> texts;
        views_->gameObject().GetComponentsInChildren(texts);
        for (dr::Text* text : texts) {
            // Empty and hidden texts are not seen by the player, so their fitted size does not
            // matter.
            if (text->text().empty() || !text->gameObject().activeInHierarchy()) continue;
            // With a share of 0.8 a text set at 40 may go down to 32, while 31 fails.
            EXPECT_GE(text->fittedFontSize(), text->fontSize() * kReadableShare)
                << where << ": '" << text->text() << "' in " << text->gameObject().name
                << " shrinks from " << text->fontSize() << " to " << text->fittedFontSize();
        }
    }

    // Views settle where their entry animations leave them.
    template <class View>
    View& Show() {
        View* view = views_->PushView<View>();
        EXPECT_NE(view, nullptr);
        // Forty frames of a sixtieth are about two thirds of a second.
        Frames(40);
        return *view;
    }

    // The order matters, because each step starts from the state the last one left: views are
    // stacked, the pad counts as used from its first press on, and the purchases come last so that
    // the earlier shop and start checks see the profile as Build made it.
    void CheckEveryScreen(const std::string& where) {
        dr::GameObject& title = Overlay("UITitle");
        title.SetActive(true);
        // 5.6 seconds at 60 frames a second, 336 frames, so the title has played its opening
        // before it is checked.
        Frames(static_cast<int>(5.6f * 60.f));
        Check(where + " title");
        // Leaves the title the way a click does, before the first menu view is pushed.
        title.GetComponent<UITitle>()->OnFastClick();
        Frames();

        Show<UIStart>();
        Check(where + " start");
        Show<UISettings>();
        Check(where + " settings");
        UIControls& controls = Show<UIControls>();
        Check(where + " controls");
        // The longest messages: waiting for a pad button, and a key another action has.
        controls.OnCellClick(1, true);
        Frames();
        Check(where + " controls, waiting");
        // Now a keyboard cell, so that the key press below goes to it and not to the pad cell that
        // was waiting.
        controls.OnCellClick(2, false);
        Frames();
        dr::Input::InjectKey("Space", true);
        Frames();
        // The key is let go again before the check, so it is not still held on the screens that
        // follow.
        dr::Input::InjectKey("Space", false);
        Frames();
        Check(where + " controls, refused");
        views_->RemoveAll();
        Show<UIShop>();
        Check(where + " shop");
        views_->RemoveAll();
        Show<UIResult>();
        Check(where + " result");
        views_->RemoveAll();

        Show<UIGamePlay>();
        // The top bar belongs to the manager and not to the view just pushed, so it is shown by
        // hand.
        UITop& top = *views_->topUI;
        top.ShowUI();
        top.EnablePauseButton();
        Frames(40);
        // A long run's distance (the bar rewrites it every frame from the game).
        top.distance->text("9999999");
        // No frame may run between setting this text and drawing it, or the bar would write the
        // real distance over it.
        Check(where + " run");
        // The controls name pad buttons once a pad is used.
        dr::Input::InjectGamepadButton(dr::GamepadButton::DPadLeft, true);
        Frames();
        // The release does not undo the change: the names of the pad buttons are expected to stay.
        dr::Input::InjectGamepadButton(dr::GamepadButton::DPadLeft, false);
        Frames();
        Check(where + " run, pad");
        Show<UIGamePause>();
        Check(where + " pause");
        // Takes away the run view and the pause view lying on top of it.
        views_->RemoveAll();
        Frames();

        views_->loadingUI->Show();
        Frames(40);
        Check(where + " loading");
        // The loading cover is not on the view stack, so RemoveAll is no way to close it; the
        // frames after Hide give it time to go before the shop is drawn.
        views_->loadingUI->Hide();
        Frames(40);

        // Everything bought: the shop's chosen and equipped states, automatic fire owned.
        User& user = DataManager::instance().user();
        user.submarineGroup.AddSubmarine(2);
        user.submarineGroup.AddSubmarine(3);
        // Selected after it has been added, so one submarine is in use and the other is merely
        // owned.
        user.submarineGroup.SetSelectSubmarine(3);
        user.SetProjectileAmount(3, 1);
        Show<UIShop>();
        Check(where + " shop, all owned");
        views_->RemoveAll();
        Show<UIStart>();
        Check(where + " start, all owned");
        views_->RemoveAll();
        Frames();
    }

    std::string dataDir_;
    dr::GameObject* root_ = nullptr;
    UIManager* views_ = nullptr;
};

// Labels a round for the failure messages, ending for example in "left 1024x768".
std::string Where(LocalManager::Language language, bool right, Size size) {
    return std::string(LocalManager::LanguageName(language)) + (right ? " right" : " left") + " " +
           std::to_string(size.width) + "x" + std::to_string(size.height);
}

TEST_F(RenderedText, EveryScreenFitsInBothLanguagesAndHandsFromFourThirdsToUltraWide) {
    // Two languages, two hands and five sizes make 20 builds, each with 14 checks in
    // CheckEveryScreen.
    for (auto language : {LocalManager::Language::Kr, LocalManager::Language::En}) {
        for (bool right : {true, false}) {
            for (const Size size : kSizes) {
                Build(language, right, size);
                CheckEveryScreen(Where(language, right, size));
            }
        }
    }
}

// On a desktop nobody taps: the title asks for a key there, and for a tap on a touch screen.
TEST_F(RenderedText, TheTitleAsksForAKeyWithoutATouchScreenAndForATapWithOne) {
    struct Case {
        LocalManager::Language language;
        bool touch;
        const char* prompt;
    };
    const Case cases[] = {{LocalManager::Language::En, false, "Press any key"},
                          {LocalManager::Language::Kr, false, "아무 키나 누르세요"},
                          {LocalManager::Language::En, true, "Tap to start"},
                          {LocalManager::Language::Kr, true, "화면을 터치하세요"}};
    for (const Case& c : cases) {
        for (const Size size : kSizes) {
            const std::string where = Where(c.language, true, size) + (c.touch ? " touch" : "");
            // Set before Build, so that the title is made for the right kind of screen.
            dr::UIScreen::SetTouchScreen(c.touch);
            Build(c.language, true, size);
            dr::GameObject& title = Overlay("UITitle");
            title.SetActive(true);
            Frames(static_cast<int>(5.6f * 60.f));
            std::vector<dr::Text*> texts;
            title.GetComponentsInChildren(texts);
            std::string prompt;
            for (dr::Text* text : texts) {
                // If no label has this name, prompt stays empty and the comparison below fails, so
                // a renamed object does not go unnoticed.
                if (text->gameObject().name == "TitleStartLabel") prompt = text->text();
            }
            EXPECT_EQ(prompt, c.prompt) << where;
            Check(where + " title");
        }
    }
    // TearDown does not undo the touch setting, and a later test would inherit it.
    dr::UIScreen::SetTouchScreen(std::nullopt);
}

// The advertising stand-in paints its consent dialog and adverts over the game.
TEST_F(RenderedText, ConsentDialogAndAdvertsFit) {
    // This test never calls Build, so views_ is null and Check cannot be used. The dialogs are
    // drawn by AdSdk::Draw into a painter of their own and go to ExpectFits directly.
    for (const Size size : kSizes) {
        dr::World::Get().Reset();
        dr::Screen::SetSize(size.width, size.height);
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        dr::AdRuntime& ads = dr::AdRuntime::Get();
        dr::AdSdkSettings settings;
        // No failures and no waiting time, so that loading an advert gives the same result on each
        // run and a few frames are enough.
        settings.failureRate = 0.f;
        settings.loadDelaySeconds = 0.f;
        dr::AdSdk::Configure(settings);

        ads.ShowConsentDialog();
        RecordingPainter consent;
        dr::AdSdk::Draw(consent);
        ExpectFits(consent, where + " consent");
        // The question is answered before any advert is requested, and the dialog is gone from the
        // pictures that follow.
        ads.AnswerConsent(dr::AdxConsent::Personalized);
        ads.initialized = true;

        auto interstitial = dr::InterstitialAd::Create("interstitial");
        interstitial->Load();
        Frames(3);
        interstitial->Show();
        Frames();
        // If no advert were up, the drawing would show nothing of interest; the fatal check ends
        // the test here.
        ASSERT_TRUE(dr::AdSdk::AdvertShown()) << where;
        RecordingPainter advert;
        dr::AdSdk::Draw(advert);
        ExpectFits(advert, where + " interstitial");
        // The first advert is closed before the second is loaded, so the next drawing holds the
        // rewarded one by itself.
        interstitial->Destroy();
        Frames();

        auto rewarded = dr::RewardedAd::Create("rewarded");
        rewarded->LoadAd(dr::AdRequest{});
        Frames(3);
        rewarded->Show();
        Frames();
        ASSERT_TRUE(dr::AdSdk::AdvertShown()) << where;
        RecordingPainter video;
        dr::AdSdk::Draw(video);
        ExpectFits(video, where + " rewarded");
        // Puts the runtime back, consent included, so the next size starts from the beginning.
        ads.Reset();
    }
}

}  // namespace
