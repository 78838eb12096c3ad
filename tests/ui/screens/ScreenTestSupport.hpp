/*
 * Gives menu tests a fixture that sets up and clears the engine's global state around each test.
 * SetUp points storage at a temporary folder, loads tables and profile, builds the views and runs
 * one frame; TearDown undoes the global settings and deletes the folder. A test then opens a view
 * with Push, presses its buttons with Tap, and looks at the view, at user() or at Saved(). Time
 * passes only through Frames, so results do not depend on the machine's speed.
 */
#pragma once
// A world holding the menu screens on a 1920 x 1080 canvas, with a fresh profile in a private
// data folder and the shipped tables. Buttons are pressed by object name, as scripted input
// does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GlobalApp.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "platform/ui/UI.hpp"
#include "profile/DataManager.hpp"
#include "support/TempDir.hpp"
#include "tables/LocalManager.hpp"
#include "tables/TBManager.hpp"
#include "ui/UIManager.hpp"
#include "ui/screens/GameControls.hpp"
#include "ui/screens/ScreenBuilders.hpp"

namespace screen_test {

using test_support::MakeTempDir;

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::Log::SetEcho(false);
        GlobalApp::isDebug = false;
        dataDir_ = MakeTempDir("screens");
        ASSERT_FALSE(dataDir_.empty());
        // The folder comes before Prefs::Reload, which would otherwise read the preferences of the
        // folder set before.
        dr::Files::SetDataFolder(dataDir_);
        dr::Prefs::Reload();
        dr::World::Get().Reset();
        dr::Screen::SetSize(1920, 1080);
        // An estimate in place of real fonts, so these tests run without any font installed.
        dr::TextMeasure::SetMeasurer(&dr::TextMeasure::Estimate);
        TBManager::instance().Init();
        ASSERT_NE(TBManager::instance().GetProjectile(1), nullptr) << "shipped tables missing";
        LocalManager::instance().Init();
        DataManager::instance().Init();
        dr::Input::Reset();
        game_controls::Install();
        BuildScreens();
        Frames();
    }
    void TearDown() override {
        // Bindings, input, world, screen size and measurer are shared by the whole process and
        // would leak into the next test.
        dr::KeyBindings::Clear();
        dr::Input::Reset();
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
        dr::TextMeasure::SetMeasurer(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void BuildScreens() {
        canvas_ = dr::GameObject::Create("Canvas");
        dr::RectTransform::Of(*canvas_);
        auto* scaler = canvas_->AddComponent<dr::CanvasScaler>();
        scaler->matchWidthOrHeight = 1.f;
        canvas_->AddComponent<dr::Canvas>();
        views_ = canvas_->AddComponent<UIManager>();
        // A braced list is evaluated from left to right, so the views are created under the canvas
        // in the order written.
        for (dr::GameObject* view :
             {&BuildUIStart(*canvas_), &BuildUIResult(*canvas_), &BuildUIShop(*canvas_),
              &BuildUISettings(*canvas_), &BuildUIControls(*canvas_)}) {
            views_->RegisterView(*view->GetComponent<UIView>());
        }
    }

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(1.f / 60.f);
    }
    // A press and release by name, and the frame that delivers it.
    static void Tap(const std::string& name) {
        ASSERT_TRUE(dr::UI::Tap(name)) << name;
        Frames();
    }

    User& user() { return DataManager::instance().user(); }
    // The profile as the next launch reads it.
    User Saved() {
        // Dropping the manager forces the new one to read from storage. Afterwards user() returns
        // the reloaded profile, and references taken earlier are out of date.
        DataManager::instance().ForceDestroy();
        DataManager& again = DataManager::instance();
        again.Init();
        return again.user();
    }

    template <class T>
    T& Push() {
        // Shows the view registered in BuildScreens, so pushing the same type again gives the same
        // object.
        T* view = views_->PushView<T>();
        EXPECT_NE(view, nullptr);
        Frames();
        return *view;
    }

    std::string dataDir_;
    dr::GameObject* canvas_ = nullptr;
    UIManager* views_ = nullptr;
};

}  // namespace screen_test
