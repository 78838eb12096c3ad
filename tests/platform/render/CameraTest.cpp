/*
 * Checks an orthographic camera's mapping between world and screen, the choice of the main camera
 * and the cached view box, against values worked out by hand or taken from a second camera. The
 * screen size is shared state that the camera reads, so a result can change between two calls
 * without the camera being touched. The cache test relies on this: it fills the box, changes one
 * input, and compares with a camera that has no earlier box to fall back on.
 */
#include "RenderFixture.hpp"

using CameraConversions = RenderTest;

TEST_F(CameraConversions, WorldAndScreenPointsMapBothWays) {
    dr::Camera* cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.f / 720.f);
    struct Case {
        glm::vec3 world;
        glm::vec2 screen;
    };
    // Half the view's width: the half height of 5 units times the aspect ratio, about 8.89.
    const float hw = 5.f * 1280.f / 720.f;
    // 720 pixels over 10 units make 72 pixels per unit, and screen y runs downwards from the top.
    // For the last case x = 4.44 * 72 = 320 right of the centre, so 960, and y = 2.5 * 72 = 180
    // below it, so 540.
    const Case cases[] = {
        {{0, 0, 0}, {640, 360}},          {{0, 5, 0}, {640, 0}},
        {{-hw, -5, 0}, {0, 720}},         {{hw, 5, 0}, {1280, 0}},
        {{hw / 2, -2.5f, 0}, {960, 540}},
    };
    for (const Case& c : cases) {
        const glm::vec3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        // z is the distance in front of the camera.
        EXPECT_NEAR(s.z, 10.f, 1e-4f);
        // The third value is the distance from the camera; 10 leads back to the plane z = 0 where
        // the cases lie.
        const glm::vec3 back = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10.f});
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, 0.f, 1e-3f);
    }
}

TEST_F(CameraConversions, FollowsTheCameraAndTheScreen) {
    dr::Camera* cam = MakeCamera(10.f, 2.f);
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 2, 0}).x, 640.f, 1e-3f);
    const dr::Bounds view = cam->ViewBounds();
    // The bottom edge is the camera's y minus the half height: 2 - 5 = -3.
    EXPECT_NEAR(view.min().y, -3.f, 1e-4f);
    EXPECT_NEAR(view.max().x, 10.f + 5.f * 1280.f / 720.f, 1e-3f);
    cam->orthographicSize = 10.f;
    // With a half height of 10 the top edge moves to 2 + 10 = 12, which is screen row 0.
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 12, 0}).y, 0.f, 1e-3f);
    dr::Screen::SetSize(1024, 768);
    EXPECT_FLOAT_EQ(cam->aspect(), 1024.f / 768.f);
    // The camera still looks at x = 10, but the middle of a 1024 pixel screen is 512.
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 2, 0}).x, 512.f, 1e-3f);
}

TEST_F(CameraConversions, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(dr::Camera::main(), nullptr);
    auto* other = dr::GameObject::Create("Other")->AddComponent<dr::Camera>();
    EXPECT_EQ(dr::Camera::main(), other);
    dr::Camera* tagged = MakeCamera();
    EXPECT_EQ(dr::Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    // An inactive camera is passed over even when it carries the tag, so the choice falls back to
    // the untagged one.
    EXPECT_EQ(dr::Camera::main(), other);
}

// The box is kept between calls; every input it is made of gives the box a camera set up
// afresh in the new state gives, bit for bit.
TEST_F(CameraConversions, ViewBoundsFollowEveryInput) {
    struct Case {
        const char* change;
        void (*apply)(dr::Camera&);
        void (*same)(dr::Camera&);  // sets a fresh camera up in the changed state
    };
    // The two screen cases have nothing to do for the fresh camera, because it reads the same
    // shared screen size that was just changed.
    const Case cases[] = {
        {"moved",
         [](dr::Camera& c) {
             c.transform().position({3.f, -2.f, -10.f});
         },
         [](dr::Camera& c) {
             c.transform().position({3.f, -2.f, -10.f});
         }},
        {"parent moved",
         [](dr::Camera& c) {
             auto* rig = dr::GameObject::Create("Rig");
             c.transform().SetParent(&rig->transform());
             c.ViewBounds();  // kept with the camera placed under the rig
             // Only the parent moves here, so the camera's own local values give no sign that the
             // kept box is out of date.
             rig->transform().position({6.f, 1.f, 0.f});
         },
         [](dr::Camera& c) {
             c.transform().position({6.f, 1.f, -10.f});
         }},
        {"turned",
         [](dr::Camera& c) {
             c.transform().eulerAngles({0.f, 0.f, 30.f});
         },
         [](dr::Camera& c) {
             c.transform().eulerAngles({0.f, 0.f, 30.f});
         }},
        {"size", [](dr::Camera& c) { c.orthographicSize = 7.5f; },
         [](dr::Camera& c) { c.orthographicSize = 7.5f; }},
        {"screen width", [](dr::Camera&) { dr::Screen::SetSize(2560, 720); }, [](dr::Camera&) {}},
        {"screen height", [](dr::Camera&) { dr::Screen::SetSize(1280, 1024); }, [](dr::Camera&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        dr::World::Get().Reset();
        // The screen size outlives a world reset, so a size set by an earlier case has to be
        // undone separately.
        dr::Screen::ResetToDefault();
        dr::Camera* cam = MakeCamera();
        const dr::Bounds before = cam->ViewBounds();
        // The second call may answer from the kept box and has to agree with the first.
        EXPECT_EQ(cam->ViewBounds(), before);
        c.apply(*cam);
        const dr::Bounds after = cam->ViewBounds();
        // Makes sure the change really alters the box; otherwise a stale one would pass the
        // comparison below.
        EXPECT_NE(after, before);
        dr::Camera* fresh = MakeCamera();
        c.same(*fresh);
        EXPECT_EQ(after, fresh->ViewBounds());
    }
    // Undoes the size left by the last case, which the loop no longer resets.
    dr::Screen::ResetToDefault();
}
