/*
 * This is the common ground of the view tests: a fixture that resets the world, screen and text
 * measurer around each test, helpers that advance simulated time, and views that log what the view
 * stack asks of them. Time moves only when a test calls Frames or Seconds, so results do not
 * depend on the speed of the machine. Derived fixtures must call this SetUp first, because it
 * empties the world.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Screen.hpp"
#include "platform/services/Files.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextMeasure.hpp"
#include "support/PrivateDataFolder.hpp"
#include "ui/UIManager.hpp"
#include "ui/UIView.hpp"

using test_support::PrivateDataFolder;

// An empty world on a 1920 x 1080 screen with the estimated text measure.
class ViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Screen::SetSize(1920, 1080);
        dr::TextMeasure::SetMeasurer(&dr::TextMeasure::Estimate);
    }
    // The screen and text measurer are global, so they are put back here to keep one test's
    // settings out of the next.
    void TearDown() override {
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
        dr::TextMeasure::SetMeasurer(nullptr);
    }
    static void Frames(int n = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i)
            dr::World::Get().Frame(dt);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it a product a hair below a
    // whole number would lose a frame; 0.2 s gives 12 frames and 5.4 s gives 324.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

    static dr::GameObject& MakeCanvas() {
        dr::GameObject& go = *dr::GameObject::Create("Canvas");
        dr::RectTransform::Of(go);
        go.AddComponent<dr::CanvasScaler>()->matchWidthOrHeight = 1.f;
        go.AddComponent<dr::Canvas>();
        return go;
    }
};

// Writes every call of the view stack into a shared log ("B.Hide(0)").
class RecordingView : public UIView {
  public:
    // Not owned: the test's log must outlive the view. Several views can share one log, which then
    // shows the order of calls between them.
    std::vector<std::string>* log = nullptr;
    std::string label;

    // The base class does its work first, so anything logged during that call comes before this
    // entry. The flag is written as a digit, as in "Show(1)".
    void ShowView(bool isNew) override {
        UIView::ShowView(isNew);
        Write("Show(" + std::to_string(isNew) + ")");
    }
    void HideView(bool up) override {
        UIView::HideView(up);
        Write("Hide(" + std::to_string(up) + ")");
    }
    void RemoveView() override {
        UIView::RemoveView();
        Write("Remove");
    }
    // Unlike the other overrides this one does not call the base class, so a pending removal is
    // recorded and nothing else happens.
    void RemoveViewPending() override { Write("Pending"); }

  private:
    void Write(const std::string& what) {
        // With no log attached the view still works and simply records nothing.
        if (log) log->push_back(label + "." + what);
    }
};
// Distinct classes, since views are pushed by class.
class ViewA : public RecordingView {};
class ViewB : public RecordingView {};
class ViewC : public RecordingView {};
