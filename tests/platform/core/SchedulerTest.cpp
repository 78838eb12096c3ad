// The scheduler skips frames in which nothing can be due; whatever starts, ends or changes its
// wait must still be resumed on time and in the order the routines were started.
#include <string>
#include <vector>

#include "WorldFixture.hpp"

namespace {

class Runner : public dr::Behaviour {};

using SchedulerSkips = WorldTest;

std::uint64_t Frame() {
    return dr::Time::frameCount();
}

// Logs "<tag>@<frame>" when its wait is over.
dr::Routine Wait(std::vector<std::string>& log, std::string tag, float seconds, bool realTime) {
    if (realTime) {
        co_await dr::WaitForSecondsRealtime{seconds};
    } else {
        co_await dr::WaitForSeconds{seconds};
    }
    log.push_back(tag + "@" + std::to_string(Frame()));
}

TEST_F(SchedulerSkips, ANewerShorterWaitIsNotHeldBackByALongOne) {
    struct Case {
        const char* name;
        bool realTime;
        float timeScale;
    };
    const Case cases[] = {
        {"game time", false, 1.f},
        {"real time", true, 1.f},
        {"real time while game time stands still", true, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dr::World::Get().Reset();
        dr::Time::timeScale(c.timeScale);
        auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
        std::vector<std::string> log;
        r->StartCoroutine(Wait(log, "long", 10.f, c.realTime));
        Frames(5);  // frames that skip: only the long wait is known
        const auto start = Frame();
        r->StartCoroutine(Wait(log, "short", 0.1f, c.realTime));
        Frames(10);
        ASSERT_EQ(log.size(), 1u);
        // 0.1 s at 1/60 s a frame: over on the sixth frame after it started, as every wait.
        EXPECT_EQ(log[0], "short@" + std::to_string(start + 6));
        dr::Time::timeScale(1.f);
    }
}

TEST_F(SchedulerSkips, ADelayedCallScheduledDuringALongWaitRunsOnTime) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    std::vector<std::string> log;
    r->StartCoroutine(Wait(log, "long", 10.f, false));
    r->Invoke(
        "late", [&log] { log.push_back("late@" + std::to_string(Frame())); }, 8.f);
    Frames(3);
    const auto start = Frame();
    r->Invoke(
        "soon", [&log] { log.push_back("soon@" + std::to_string(Frame())); }, 0.1f);
    Frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"soon@" + std::to_string(start + 6)});
}

// Routines due in the same frame resume in the order they were started, whichever was noted
// first as the earliest.
TEST_F(SchedulerSkips, RoutinesDueTogetherResumeInStartOrder) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    std::vector<std::string> log;
    r->StartCoroutine(Wait(log, "first", 0.5f, false));
    Frames(10);
    r->StartCoroutine(Wait(log, "second", 0.5f - 10.f / 60.f, false));
    r->Invoke(
        "third", [&log] { log.push_back("third@" + std::to_string(Frame())); }, 0.5f - 10.f / 60.f);
    Frames(40);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].substr(0, 6), "first@");
    EXPECT_EQ(log[1].substr(0, 7), "second@");
    EXPECT_EQ(log[2].substr(0, 6), "third@");
    EXPECT_EQ(log[0].substr(6), log[1].substr(7));
    EXPECT_EQ(log[0].substr(6), log[2].substr(6));
}

// A routine that switches from a timed wait to per-frame and end-of-frame waits is looked at
// every frame from then on.
TEST_F(SchedulerSkips, AWaitThatTurnsPerFrameIsLookedAtEveryFrame) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    std::vector<std::string> log;
    bool go = false;
    r->StartCoroutine([](std::vector<std::string>& out, bool& flag) -> dr::Routine {
        co_await dr::WaitForSeconds{0.05f};
        out.push_back("timed@" + std::to_string(Frame()));
        for (int i = 0; i < 2; ++i) {
            co_await dr::NextFrame{};
            out.push_back("frame@" + std::to_string(Frame()));
        }
        co_await dr::WaitUntil{[&flag] { return flag; }};
        out.push_back("until@" + std::to_string(Frame()));
        co_await dr::WaitForEndOfFrame{};
        out.push_back("end@" + std::to_string(Frame()));
    }(log, go));
    Frames(8);
    ASSERT_FALSE(log.empty());
    const auto f = std::stoull(log[0].substr(6));
    go = true;
    Frames(1);
    const auto now = Frame();
    EXPECT_EQ(log, (std::vector<std::string>{
                       log[0], "frame@" + std::to_string(f + 1), "frame@" + std::to_string(f + 2),
                       "until@" + std::to_string(now), "end@" + std::to_string(now)}));
}

// Stopping by owner finds the owner's entries also after other entries of it ended and the
// list was compacted, and a behaviour that owns nothing stops nothing of the others.
// (Deactivation ends routines; delayed calls go on.)
TEST_F(SchedulerSkips, StoppingByOwnerFindsEveryOwnerAfterCompaction) {
    auto* a = dr::GameObject::Create("A")->AddComponent<Runner>();
    auto* b = dr::GameObject::Create("B")->AddComponent<Runner>();
    auto* idle = dr::GameObject::Create("Idle")->AddComponent<Runner>();
    std::vector<std::string> log;
    a->StartCoroutine(Wait(log, "a-quick", 0.f, false));
    Frames(3);  // a's routine ended and was cleared away
    ASSERT_EQ(log.size(), 1u);
    auto kept = b->StartCoroutine(Wait(log, "b", 0.5f, false));
    auto later = a->StartCoroutine(Wait(log, "a-later", 0.5f, false));
    a->Invoke(
        "a-call", [&log] { log.push_back("a-call"); }, 0.5f);
    idle->gameObject().SetActive(false);
    a->gameObject().SetActive(false);
    EXPECT_FALSE(dr::World::Get().Routines().IsRunning(later));
    EXPECT_TRUE(dr::World::Get().Routines().IsRunning(kept));
    idle->StopAllCoroutines();
    Frames(40);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].substr(0, 2), "b@");
    EXPECT_EQ(log[2], "a-call");
}

}  // namespace
