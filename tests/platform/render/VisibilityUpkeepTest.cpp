// What the visibility pass keeps between frames (each camera's view, which renderers are
// listened to) must follow every change that matters.
#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"

namespace {

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        dr::World::Get().Frame(1.f / 60.f);
}

// Writes "<object name>+" / "<object name>-" to a shared log.
class OrderRecorder : public dr::Behaviour {
  public:
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back(name() + "+"); }
    void OnBecameInvisible() override { log->push_back(name() + "-"); }
};

dr::SpriteRenderer* MakeSprite(const char* name, glm::vec3 at) {
    auto* go = dr::GameObject::Create(name);
    go->transform().position(at);
    return go->AddComponent<dr::SpriteRenderer>(dr::Sprites::CreateFallback());
}

}  // namespace

using VisibilityUpkeep = RenderTest;

// A sprite beside the view comes into it by whatever changes the view: the camera moving, its
// size or the screen's shape.
TEST_F(VisibilityUpkeep, TheViewFollowsTheCameraItsSizeAndTheScreen) {
    struct Case {
        const char* change;
        void (*apply)(dr::Camera&);
    };
    const Case cases[] = {
        {"camera moved",
         [](dr::Camera& c) {
             c.transform().position({4.f, 0.f, -10.f});
         }},
        {"camera size", [](dr::Camera& c) { c.orthographicSize = 12.f; }},
        {"screen shape", [](dr::Camera&) { dr::Screen::SetSize(2560, 720); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        dr::World::Get().Reset();
        dr::Screen::ResetToDefault();
        dr::Camera* camera = MakeCamera();
        // Just beyond the right edge (half-width 5 * 16/9 = 8.9; the sprite is 1 unit wide).
        dr::SpriteRenderer* r = MakeSprite("Side", {10.f, 0.f, 0.f});
        std::vector<std::string> log;
        auto* rec = r->gameObject().AddComponent<OrderRecorder>();
        rec->log = &log;
        Frames(2);
        EXPECT_FALSE(r->isVisible());
        c.apply(*camera);
        Frames(1);
        EXPECT_TRUE(r->isVisible());
        EXPECT_EQ(log, std::vector<std::string>{"Side+"});
    }
    dr::Screen::ResetToDefault();
}

// Events go out in the order the renderers were registered, also after a renderer nobody
// listened to gained a listener (it is then looked at after the others internally) and after
// a renderer left the middle of the list; with frames drawn or not.
TEST_F(VisibilityUpkeep, EventsKeepTheRenderersOrderWhateverTheirHistory) {
    for (bool drawing : {false, true}) {
        SCOPED_TRACE(drawing ? "drawn" : "headless");
        dr::World::Get().Reset();
        dr::RenderSystem::Get().SetOffscreen(drawing);
        MakeCamera();
        std::vector<std::string> log;
        auto listen = [&log](dr::SpriteRenderer* r) {
            r->gameObject().AddComponent<OrderRecorder>()->log = &log;
        };
        dr::SpriteRenderer* a = MakeSprite("A", {0, 0, 0});  // nobody listens yet
        dr::SpriteRenderer* b = MakeSprite("B", {40, 0, 0});
        dr::SpriteRenderer* gone = MakeSprite("Gone", {40, 0, 0});
        dr::SpriteRenderer* c = MakeSprite("C", {40, 0, 0});
        dr::SpriteRenderer* d = MakeSprite("D", {40, 0, 0});
        listen(b);
        listen(gone);
        listen(c);
        listen(d);
        // In and out of view: A's renderer is then known to be listened to by nobody.
        for (int pass = 0; pass < 2; ++pass) {
            a->gameObject().transform().position({0, 0, 0});
            Frames(2);
            a->gameObject().transform().position({40, 0, 0});
            Frames(2);
        }
        listen(a);
        gone->gameObject().SetActive(false);  // D takes its place
        Frames(3);
        EXPECT_TRUE(log.empty());

        for (dr::SpriteRenderer* r : {a, b, c, d})
            r->gameObject().transform().position({0, 0, 0});
        Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"A+", "B+", "D+", "C+"}));
        log.clear();
        for (dr::SpriteRenderer* r : {d, c, b, a})
            r->gameObject().transform().position({40, 0, 0});
        Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"A-", "B-", "D-", "C-"}));
    }
    dr::RenderSystem::Get().SetOffscreen(false);
}

// A listened renderer whose listener goes away stops being watched, and one whose object gets
// a listener again hears the next change; back and forth several times.
TEST_F(VisibilityUpkeep, ARendererMovesBetweenWatchedAndUnwatchedAndBack) {
    MakeCamera();
    dr::SpriteRenderer* r = MakeSprite("Thing", {0, 0, 0});
    std::vector<std::string> log;
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        auto* rec = r->gameObject().AddComponent<OrderRecorder>();
        rec->log = &log;
        Frames(2);
        log.clear();  // the first pass starts in view unseen
        r->gameObject().transform().position({40, 0, 0});
        Frames(1);
        r->gameObject().transform().position({0, 0, 0});
        Frames(1);
        EXPECT_EQ(log, (std::vector<std::string>{"Thing-", "Thing+"}));
        log.clear();
        dr::World::Get().DestroyImmediate(rec);
        Frames(2);
        r->gameObject().transform().position({40, 0, 0});
        Frames(1);
        EXPECT_FALSE(r->isVisible());
        r->gameObject().transform().position({0, 0, 0});
        Frames(1);
        EXPECT_TRUE(r->isVisible());
        EXPECT_TRUE(log.empty());
    }
}

// Every way an object's components change moves the stamp of all objects too: the headless
// pass looks at unwatched renderers only when that one has moved.
TEST_F(VisibilityUpkeep, EveryComponentChangeMovesTheStampOfAllObjects) {
    struct Case {
        const char* change;
        void (*apply)(dr::GameObject&, OrderRecorder&);
    };
    const Case cases[] = {
        {"added", [](dr::GameObject& go, OrderRecorder&) { go.AddComponent<OrderRecorder>(); }},
        {"disabled", [](dr::GameObject&, OrderRecorder& r) { r.enabled(false); }},
        {"destroyed",
         [](dr::GameObject&, OrderRecorder& r) {
             dr::World::Get().Destroy(&r);
             dr::World::Get().FlushDestroyed();
         }},
        {"destroyed at once",
         [](dr::GameObject&, OrderRecorder& r) { dr::World::Get().DestroyImmediate(&r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto* go = dr::GameObject::Create("Thing");
        auto* rec = go->AddComponent<OrderRecorder>();
        const std::uint32_t own = go->componentStamp();
        const std::uint64_t any = dr::GameObject::AnyComponentStamp();
        c.apply(*go, *rec);
        EXPECT_NE(go->componentStamp(), own);
        EXPECT_GT(dr::GameObject::AnyComponentStamp(), any);
    }
}

// A renderer nobody listened to hears a listener that arrives on its object, headless, even
// after many frames in which no component anywhere changed.
TEST_F(VisibilityUpkeep, AnUnwatchedRendererHearsAListenerThatArrives) {
    struct Case {
        const char* how;
        void (*listen)(dr::GameObject&, std::vector<std::string>&);
    };
    const Case cases[] = {
        {"added",
         [](dr::GameObject& go, std::vector<std::string>& log) {
             go.AddComponent<OrderRecorder>()->log = &log;
         }},
        {"enabled",
         [](dr::GameObject& go, std::vector<std::string>& log) {
             auto* rec = go.GetComponent<OrderRecorder>();
             rec->log = &log;
             rec->enabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        dr::World::Get().Reset();
        MakeCamera();
        dr::SpriteRenderer* r = MakeSprite("Thing", {0, 0, 0});
        dr::GameObject& go = r->gameObject();
        go.AddComponent<OrderRecorder>()->enabled(false);
        Frames(5);
        r->gameObject().transform().position({40, 0, 0});
        Frames(3);
        std::vector<std::string> log;
        c.listen(go, log);
        Frames(1);
        EXPECT_TRUE(log.empty());
        go.transform().position({0, 0, 0});
        Frames(1);
        EXPECT_EQ(log, std::vector<std::string>{"Thing+"});
    }
}
