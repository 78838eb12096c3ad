#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/ui/Text.hpp"
#include "tables/LocalManager.hpp"
#include "tables/UILocalText.hpp"

using Language = LocalManager::Language;

namespace {

class UILocalTextFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        LocalManager& manager = LocalManager::instance();
        manager.SetStrings({
            nlohmann::json::parse(R"({"Id": 1100, "Kr": "최고 기록", "En": "Best"})"),
        });
        // The manager is a singleton that outlives each test, and tests here leave it on En, so
        // the language is set back every time.
        manager.curLanguage(Language::Kr);
    }
    void TearDown() override { dr::World::Get().Reset(); }
};

}  // namespace

TEST_F(UILocalTextFixture, ShowsItsTextAndSwitchesOnTheFrameAfterALanguageChange) {
    dr::GameObject* label = dr::GameObject::Create("BestLabel");
    auto* text = label->AddComponent<dr::Text>();
    label->AddComponent<UILocalText>()->id(1100);

    dr::World::Get().Frame(1.f / 60.f);
    EXPECT_EQ(text->text(), "최고 기록");

    // A text set by code stays while the language stays: no lookups every frame.
    text->text("set by code");
    dr::World::Get().Frame(1.f / 60.f);
    EXPECT_EQ(text->text(), "set by code");

    LocalManager::instance().curLanguage(Language::En);
    dr::World::Get().Frame(1.f / 60.f);
    EXPECT_EQ(text->text(), "Best");
}

// Without a text nothing is added or shown, through a language change and a direct call; a
// text that arrives later is filled on the next frame, as the language has changed meanwhile.
TEST_F(UILocalTextFixture, AnObjectWithoutATextIsLeftAloneUntilOneArrives) {
    dr::GameObject* plain = dr::GameObject::Create("NoText");
    auto* local = plain->AddComponent<UILocalText>();
    local->id(1100);
    dr::World::Get().Frame(1.f / 60.f);
    LocalManager::instance().curLanguage(Language::En);
    dr::World::Get().Frame(1.f / 60.f);
    local->ChangeText();
    EXPECT_EQ(plain->GetComponent<dr::Text>(), nullptr);
    EXPECT_EQ(plain->components().size(), 2u);  // its placement and the local text

    auto* text = plain->AddComponent<dr::Text>();
    dr::World::Get().Frame(1.f / 60.f);
    EXPECT_EQ(text->text(), "Best");
}

TEST_F(UILocalTextFixture, AnUnknownIdShowsNoText) {
    dr::GameObject* label = dr::GameObject::Create("Label");
    auto* text = label->AddComponent<dr::Text>();
    label->AddComponent<UILocalText>()->id(4242);
    dr::World::Get().Frame(1.f / 60.f);
    EXPECT_EQ(text->text(), "No Text");
}
