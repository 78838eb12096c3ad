/*
 * Checks the score readout in a world that is advanced by hand: one frame after the readout is
 * created, its label must hold the kill points as plain digits. The tests differ in whether a game
 * controller was booted first.
 */
#include <gtest/gtest.h>

#include "game/scripts/MainMenu_GameOver.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "support/GameFixture.hpp"

namespace {

class MainMenuGameOver : public game_test::GameFixture {
  protected:
    static MainMenu_GameOver& MakeReadout() {
        dr::GameObject* go = dr::GameObject::Create("Score");
        dr::RectTransform::Of(*go);
        auto* label = go->AddComponent<dr::Text>();
        // The placeholder is neither expected text, so a readout that never wrote to its label
        // would fail both tests, including the one expecting "0".
        label->text("-");
        auto* readout = go->AddComponent<MainMenu_GameOver>();
        readout->score = label;
        return *readout;
    }
};

}  // namespace

TEST_F(MainMenuGameOver, ShowsTheControllersKillPoints) {
    GameManager& gm = Boot({game_test::Stage(0, 5.f, {"Block"})});
    gm.Score(1250);
    MainMenu_GameOver& readout = MakeReadout();
    Frames(1);
    EXPECT_EQ(readout.score->text(), "1250");
}

TEST_F(MainMenuGameOver, WithoutAControllerShowsZeroAndCreatesNone) {
    MainMenu_GameOver& readout = MakeReadout();
    Frames(1);
    EXPECT_EQ(readout.score->text(), "0");
    EXPECT_EQ(dr::FindObjectOfType<GameManager>(), nullptr);
}
