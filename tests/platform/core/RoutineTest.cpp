/*
 * Checks how routines start, wait, resume and end. A test hands a routine to StartCoroutine, or to
 * StartTask when it has no owner, moves the world on with Frames, and then reads counters, flags
 * or lists that the routine changed. These are locals of the test passed by reference, so they
 * must stay alive for as long as the routine can still run. Deactivating or destroying the owner,
 * stopping by handle, or an exception ends a routine early.
 */
#include <stdexcept>

#include "WorldFixture.hpp"
#include "platform/services/Log.hpp"

namespace {

class Runner : public dr::Behaviour {};

using Routines = WorldTest;

// The counter reads 1 while the routine waits and 2 once it has finished, so a routine ended in
// the middle of its wait stays at 1.
dr::Routine Steps(int& counter, float seconds) {
    ++counter;
    co_await dr::WaitForSeconds{seconds};
    ++counter;
}

TEST_F(Routines, RunSynchronouslyUntilTheFirstWaitThenResumeWhenDue) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    int counter = 0;
    r->StartCoroutine(Steps(counter, 0.5f));
    EXPECT_EQ(counter, 1);
    // At 1/60 s a frame, 29 frames are about 0.48 s, just short of the wait. Two more make about
    // 0.52 s, which leaves room for rounding around frame 30.
    Frames(29);
    EXPECT_EQ(counter, 1);
    Frames(2);
    EXPECT_EQ(counter, 2);
}

TEST_F(Routines, DeactivatedMidWaitNeverResumes) {
    auto* go = dr::GameObject::Create("A");
    auto* r = go->AddComponent<Runner>();
    int counter = 0;
    r->StartCoroutine(Steps(counter, 0.1f));
    // No frame passes between off and on, so the routine has to end at the deactivation itself; a
    // check made once per frame would miss it.
    go->SetActive(false);
    go->SetActive(true);
    Frames(30);
    EXPECT_EQ(counter, 1);
}

// Whatever a routine waits for, deactivating its object (or a parent of it) while it waits
// ends it: it never runs another line, also after the object is active again.
TEST_F(Routines, DeactivatedOwnerOrParentEndsTheRoutineWhateverItAwaits) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures. What they need arrives as
        // parameters, which are kept in the coroutine's frame, whereas captures would stay in the
        // lambda object and could be gone by the time the routine resumes.
        dr::Routine (*make)(int& counter, bool& flag);
    };
    const Case cases[] = {
        {"game seconds",
         [](int& n, bool&) -> dr::Routine {
             ++n;
             co_await dr::WaitForSeconds{0.5f};
             ++n;
         }},
        {"real seconds",
         [](int& n, bool&) -> dr::Routine {
             ++n;
             co_await dr::WaitForSecondsRealtime{0.5f};
             ++n;
         }},
        {"frames",
         [](int& n, bool&) -> dr::Routine {
             // Counts once per resume, so even a single resume after the deactivation changes the
             // counter.
             for (;;) {
                 ++n;
                 co_await dr::NextFrame{};
             }
         }},
        {"end of frame",
         [](int& n, bool&) -> dr::Routine {
             for (;;) {
                 ++n;
                 co_await dr::WaitForEndOfFrame{};
             }
         }},
        {"condition",
         [](int& n, bool& flag) -> dr::Routine {
             ++n;
             co_await dr::WaitUntil{[&flag] { return flag; }};
             ++n;
         }},
        {"inner routine",
         [](int& n, bool& flag) -> dr::Routine {
             ++n;
             // The inner routine counts through m and the outer one through n, both the same
             // counter, so either of them running on would be noticed.
             co_await [](int& m, bool& f) -> dr::Routine {
                 co_await dr::WaitUntil{[&f] { return f; }};
                 ++m;
             }(n, flag);
             ++n;
         }},
    };
    for (const Case& c : cases) {
        for (bool viaParent : {false, true}) {
            // Each case starts from an empty world, so the final ActiveCount concerns this case's
            // routine alone.
            dr::World::Get().Reset();
            auto* parent = dr::GameObject::Create("Parent");
            auto* go = dr::GameObject::Create("A", &parent->transform());
            auto* r = go->AddComponent<Runner>();
            int counter = 0;
            bool flag = false;
            r->StartCoroutine(c.make(counter, flag));
            Frames(3);
            // The looping cases have counted several times by now, so the comparison uses this
            // value and not a fixed 1.
            const int before = counter;
            (viaParent ? parent : go)->SetActive(false);
            // Set while the object is inactive, so a condition still being watched would come
            // true. The 40 frames, about 0.67 s, likewise outlast the 0.5 s waits.
            flag = true;
            Frames(40);
            (viaParent ? parent : go)->SetActive(true);
            Frames(40);
            EXPECT_EQ(counter, before) << c.name << (viaParent ? " via parent" : "");
            EXPECT_EQ(dr::World::Get().Routines().ActiveCount(), 0u) << c.name;
        }
    }
}

TEST_F(Routines, DestroyedOwnerEndsItsRoutines) {
    auto* go = dr::GameObject::Create("A");
    int counter = 0;
    go->AddComponent<Runner>()->StartCoroutine(Steps(counter, 0.1f));
    // The object goes at the end of the first frame, well before the 0.1 s wait is due.
    dr::Destroy(go);
    Frames(30);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(dr::World::Get().Routines().ActiveCount(), 0u);
}

TEST_F(Routines, StoppedByHandle) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    int counter = 0;
    auto h = r->StartCoroutine(Steps(counter, 0.1f));
    r->StopCoroutine(h);
    Frames(30);
    EXPECT_EQ(counter, 1);
}

dr::Routine Throws(int& counter) {
    // Waiting first makes the exception arise inside a frame and not inside StartCoroutine.
    co_await dr::NextFrame{};
    ++counter;
    throw std::runtime_error("boom");
}

TEST_F(Routines, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    dr::LogCapture log;
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    int a = 0, b = 0;
    r->StartCoroutine(Throws(a));
    // Started after the throwing routine and due later, so reaching 2 shows that the exception did
    // not stop the others.
    r->StartCoroutine(Steps(b, 0.2f));
    Frames(30);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(log.Count(dr::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("boom"));
}

dr::Routine Waits(std::vector<std::string>& seen, float game, float real) {
    co_await dr::WaitForSeconds{game};
    seen.push_back("game");
    co_await dr::WaitForSecondsRealtime{real};
    seen.push_back("real");
}

dr::Routine RealOnly(bool& done) {
    co_await dr::WaitForSecondsRealtime{0.5f};
    done = true;
}

TEST_F(Routines, TimeScaleZeroFreezesGameTimeWaitsAndInvokeButNotRealTimeWaits) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    std::vector<std::string> seen;
    bool realDone = false;
    bool invoked = false;
    // The game-time wait comes first and blocks the real-time wait behind it, so nothing is seen
    // during 120 frozen frames. RealOnly is the one that shows real time passing.
    r->StartCoroutine(Waits(seen, 0.5f, 0.1f));
    r->StartCoroutine(RealOnly(realDone));
    r->Invoke(
        "Later", [&] { invoked = true; }, 0.5f);
    EXPECT_TRUE(r->IsInvoking("Later"));
    dr::Time::timeScale(0.f);
    Frames(120);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(invoked);
    EXPECT_TRUE(realDone);
    dr::Time::timeScale(1.f);
    // The waits follow one another: 0.5 s and then 0.1 s need about 36 frames, and 40 leave some
    // slack.
    Frames(40);
    EXPECT_TRUE(invoked);
    EXPECT_EQ(seen, (std::vector<std::string>{"game", "real"}));
}

dr::Routine Child(std::vector<int>& order) {
    order.push_back(2);
    co_await dr::NextFrame{};
    order.push_back(3);
}

dr::Routine Parent(std::vector<int>& order) {
    order.push_back(1);
    co_await Child(order);
    order.push_back(4);
    co_await dr::WaitForEndOfFrame{};
    order.push_back(5);
}

TEST_F(Routines, AwaitingAnotherRoutineWaitsForItsEnd) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    std::vector<int> order;
    r->StartCoroutine(Parent(order));
    // The awaited child also runs at once up to its first wait, so 2 is there before any frame.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    // One frame does it all: the child resumes and ends (3), the parent goes on without waiting
    // for another frame (4), and its end-of-frame wait is met in that same frame (5).
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
}

dr::Routine Until(bool& flag, bool& done) {
    co_await dr::WaitUntil{[&] { return flag; }};
    done = true;
}

TEST_F(Routines, ConditionWaitsAndCancelledInvokes) {
    auto* r = dr::GameObject::Create("A")->AddComponent<Runner>();
    bool flag = false, done = false, invoked = false;
    r->StartCoroutine(Until(flag, done));
    r->Invoke(
        "X", [&] { invoked = true; }, 0.1f);
    r->CancelInvoke("X");
    // Ten frames are about 0.17 s, past the 0.1 s at which the cancelled call would have run.
    Frames(10);
    EXPECT_FALSE(done);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(invoked);
}

TEST_F(Routines, AnUnownedTaskSurvivesAndTheShortDelayResumesNextFrame) {
    int counter = 0;
    auto task = [](int& c) -> dr::Routine {
        co_await dr::Delay(1);
        ++c;
    };
    dr::StartTask(task(counter));
    EXPECT_EQ(counter, 0);
    Frames(1);
    EXPECT_EQ(counter, 1);
}

}  // namespace
