#include "UIFixture.hpp"

namespace {

// Fingers come and go while a run is played: each press, hold and release must reach the button
// under that finger, whatever the other fingers do.
TEST_F(UITest, FingersPressTheirOwnButtonsAndALiftedFingerFreesItsPointer) {
    dr::GameObject* canvas = MakeCanvas("Canvas");
    dr::Button* climb = MakeButton("Climb", canvas, {200.f, 200.f});
    dr::Button* gun = MakeButton("Gun", canvas, {1700.f, 200.f});
    dr::Button* pause = MakeButton("Pause", canvas, {960.f, 900.f});
    ClickCounter c, g, p;
    c.Watch(climb);
    g.Watch(gun);
    p.Watch(pause);
    dr::EventSystem& events = dr::EventSystem::Get();

    Press(1, At({200.f, 200.f}));
    Press(2, At({1700.f, 200.f}));
    Frames();
    EXPECT_EQ(c.downs, 1);
    EXPECT_EQ(g.downs, 1);

    Lift(1, At({200.f, 200.f}));
    Frames();
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(events.PointerData(1), nullptr);
    EXPECT_NE(events.PointerData(2), nullptr);

    // New fingers, one after another, each a clean press: no state left from earlier ones.
    for (int round = 0; round < 3; ++round) {
        const int id = 3 + round;
        Press(id, At({960.f, 900.f}));
        Frames();
        ASSERT_NE(events.PointerData(id), nullptr) << round;
        EXPECT_EQ(events.PointerData(id)->pointerId, id);
        Lift(id, At({960.f, 900.f}));
        Frames();
        EXPECT_EQ(p.clicks, round + 1);
        EXPECT_EQ(events.PointerData(id), nullptr);
    }
    EXPECT_EQ(g.clicks, 0);  // still held
    EXPECT_EQ(g.ups, 0);
    Lift(2, At({1700.f, 200.f}));
    Frames();
    EXPECT_EQ(g.clicks, 1);
    EXPECT_EQ(c.clicks, 1);
}

}  // namespace
