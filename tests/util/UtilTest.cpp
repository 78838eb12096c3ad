/*
 * Covers the general helpers: date and time texts, hashing and encoding, version checks, colours,
 * seeded random text, and lookups in a scene tree, mesh or animator. The plain helpers are checked
 * with tables of inputs and results. Tests that create objects use a fixture that resets the
 * shared world afterwards, and tests that expect a complaint count the warnings in a log capture.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/SpriteAnimator.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Random.hpp"
#include "util/Util.hpp"
#include "util/UtilGen.hpp"

TEST(Util, GetCrearDateCountsTheLargestUnitUp) {
    struct Case {
        std::int64_t seconds;
        const char* expected;
    };
    // The result is the whole count of the largest unit that fits, plus one. 86399 s holds 23 full
    // hours, so it reads 24시; 86400 s holds one full day and reads 2일. Below a minute the count is
    // 0, which gives 1분.
    const Case cases[] = {
        {86400, "2일"},
        {86399, "24시"},
        {3600, "2시"},
        {3599, "60분"},
        {59, "1분"},
        {0, "1분"},
        {2 * 86400 + 5, "3일"},
        {std::int64_t{1} << 40, "1분"},  // does not fit in 32 bits: taken as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::GetCrearDate(c.seconds), c.expected) << c.seconds;
}

TEST(Util, TimeTexts) {
    // 3725 s is 1 h 2 min 5 s. The minute form folds the hour into the minutes (62:05), and the
    // hour form drops the seconds.
    EXPECT_EQ(Util::GetFormatTime(3725), "01:02:05");
    EXPECT_EQ(Util::GetFormatTimeMin(3725), "62:05");
    EXPECT_EQ(Util::GetFormatTimeHour(3725), "01:02");
    // The last pair is hundredths of a second: 75.5 s is 1 min, 15 s and 50 hundredths.
    EXPECT_EQ(Util::GetFormatTimeMilliseconds(75.5f), "01:15:50");
    EXPECT_EQ(Util::GetFormatTimeMilliseconds(0.f), "00:00:00");
    EXPECT_EQ(Util::minuteToStr(135), "02:15");
    EXPECT_EQ(Util::minuteToStr(5), "00:05");
    EXPECT_EQ(Util::GetComma(-1234), "-1,234");
}

TEST(Util, Md5AndBase64) {
    EXPECT_EQ(Util::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Util::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Util::Base64Encode(""), "");
    EXPECT_EQ(Util::Base64Encode("abc"), "YWJj");
    // Unicode here means UTF-16 with the low byte first: "A" becomes the bytes 41 00, and 한
    // (U+D55C) becomes 5C D5.
    EXPECT_EQ(Util::Base64Encode("A", Util::TextEncoding::Unicode), "QQA=");
    EXPECT_EQ(Util::Base64Encode("한", Util::TextEncoding::Unicode), "XNU=");
    // ASCII has no 한, so a single question mark is encoded in its place.
    EXPECT_EQ(Util::Base64Encode("한", Util::TextEncoding::Ascii), "Pw==");
}

TEST(Util, CheckVersionComparesPartByPart) {
    struct Case {
        const char* client;
        const char* pre;
        const char* cur;
        std::optional<bool> expected;
    };
    // True means pre <= client <= cur, with both ends included. Parts compare as numbers, so 1.10
    // lies above 1.9. A version needs two to four non-negative numeric parts; if the client or a
    // bound breaks that, the answer is nullopt rather than false.
    const Case cases[] = {
        {"1.2.3", "1.0", "2.0", true},
        {"1.10", "1.2", "1.9", false},
        {"1.0", "1.0", "1.0", true},
        {"1.0", "1.0.0", "2.0", false},  // 1.0 < 1.0.0
        {"2.0.0.1", "1.0", "2.0.0.1", true},
        {"1", "1.0", "2.0", std::nullopt},
        {"1.x", "1.0", "2.0", std::nullopt},
        {"1.0", "", "2.0", std::nullopt},
        {"1.0.0.0.0", "1.0", "2.0", std::nullopt},
        {"1.-1", "1.0", "2.0", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::CheckVersion(c.client, c.pre, c.cur), c.expected) << c.client;
}

TEST(Util, ResolutionRatio) {
    struct Case {
        int w, h, rw, rh;
    };
    // Both sides are divided by their greatest common divisor: 2560 and 1080 share 40, giving
    // 64:27. With one side 0 the divisor is the other side, so 1080x0 gives 1:0, and 0x0 must come
    // back as 0:0 without a division by zero.
    const Case cases[] = {{1920, 1080, 16, 9}, {2560, 1080, 64, 27}, {1080, 0, 1, 0},
                          {0, 720, 0, 1},      {0, 0, 0, 0},         {800, 800, 1, 1}};
    for (const Case& c : cases) {
        // Starting at -1, which no case expects, reveals an output that was left unwritten.
        int rw = -1, rh = -1;
        Util::calcResolutionRadio(c.w, c.h, rw, rh);
        EXPECT_EQ(rw, c.rw) << c.w << "x" << c.h;
        EXPECT_EQ(rh, c.rh) << c.w << "x" << c.h;
    }
}

TEST(Util, Colours) {
    const Util::Color orange = Util::hexToColor("FF8000");
    EXPECT_FLOAT_EQ(orange.r, 1.f);
    // Hex 80 is 128, hence 128/255 rather than exactly one half.
    EXPECT_FLOAT_EQ(orange.g, 128.f / 255.f);
    EXPECT_FLOAT_EQ(orange.b, 0.f);
    EXPECT_FLOAT_EQ(orange.a, 1.f);

    const Util::Color parsed = Util::strToColor("255|0|51");
    EXPECT_FLOAT_EQ(parsed.r, 1.f);
    EXPECT_FLOAT_EQ(parsed.b, 0.2f);
    // Three parts leave alpha at 0 here, whereas the six-digit hex form above gives 1.
    EXPECT_FLOAT_EQ(parsed.a, 0.f);
    EXPECT_EQ(Util::strToColor(""), Util::Color(1.f));

    for (const char* bad : {"", "zz", "12 34"}) {
        // A fresh capture for each text ties the single warning to that text.
        dr::LogCapture log;
        EXPECT_EQ(Util::hexToColor(bad), Util::Color(1.f)) << bad;
        EXPECT_EQ(log.Count(dr::LogLevel::Warning), 1u) << bad;
    }
    // Too few parts, parts that are not numbers and an empty middle part all fall back to white.
    for (const char* bad : {"255|0", "a|b|c", "1||2"}) {
        dr::LogCapture log;
        EXPECT_EQ(Util::strToColor(bad), Util::Color(1.f)) << bad;
        EXPECT_EQ(log.Count(dr::LogLevel::Warning), 1u) << bad;
    }
}

TEST(Util, SmallHelpers) {
    int min = 0, max = 0;
    Util::getMinMax(std::vector<int>{}, min, max);
    // An empty list leaves min above max, which a caller can use to detect that there was nothing
    // to compare.
    EXPECT_EQ(min, INT_MAX);
    EXPECT_EQ(max, INT_MIN);
    Util::getMinMax(std::vector<int>{4, -2, 9, 0}, min, max);
    EXPECT_EQ(min, -2);
    EXPECT_EQ(max, 9);

    // One "1" for each step of rarity; zero and negative values give an empty text.
    EXPECT_EQ(Util::GetRare(3), "111");
    EXPECT_EQ(Util::GetRare(0), "");
    EXPECT_EQ(Util::GetRare(-2), "");
    EXPECT_FALSE(Util::CheckMobileRunTime());
}

TEST(Util, RandomTextsFollowTheSeed) {
    // The second pass must draw in the same order as the first, RandomString before Name, or the
    // same seed would not lead to the same texts.
    dr::Random::Seed(11);
    const std::string a = Util::RandomString(32);
    const std::string nameA = UtilGen::Name();
    dr::Random::Seed(11);
    EXPECT_EQ(Util::RandomString(32), a);
    EXPECT_EQ(a.size(), 32u);
    // The cast matters because isalnum is undefined for a negative char.
    for (char c : a)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    EXPECT_EQ(Util::RandomString(0), "");

    // The clock part may tick between the two names, by a second at most.
    const long long nameB = std::stoll(UtilGen::Name());
    EXPECT_LE(std::llabs(nameB - std::stoll(nameA)), 1);
}

// The world is shared by all tests in the process, so it is reset after each one to keep leftover
// objects out of the next.
class UtilSceneTree : public ::testing::Test {
  protected:
    void TearDown() override { dr::World::Get().Reset(); }
};

namespace {
// An empty component, just enough to tell a typed lookup from one by name alone.
struct Marker : dr::Component {};
}  // namespace

TEST_F(UtilSceneTree, FindsObjectsByNameDepthFirstIncludingInactiveOnes) {
    dr::GameObject* root = dr::GameObject::Create("root");
    dr::GameObject* hidden = dr::GameObject::Create("hidden", &root->transform());
    dr::GameObject* deep = dr::GameObject::Create("target", &hidden->transform());
    // Shares its name with the object under hidden but sits one level higher. A breadth-first
    // search would find this one first.
    dr::GameObject* later = dr::GameObject::Create("target", &root->transform());
    hidden->SetActive(false);
    // Added here before deep gets its own, so the typed lookup cannot pass merely by following the
    // order in which components were added.
    later->AddComponent<Marker>();
    deep->AddComponent<Marker>();

    EXPECT_EQ(Util::GetSceneObjectInChildren(root, "root"), root);
    EXPECT_EQ(Util::GetSceneObjectInChildren(root, "target"), deep);
    EXPECT_EQ(Util::GetSceneObjectInChildren(root, "nothing"), nullptr);
    EXPECT_EQ(Util::GetSceneObjectInChildren(nullptr, "root"), nullptr);
    EXPECT_EQ(Util::GetSceneObjectInChildren<Marker>(root, "target"), deep->GetComponent<Marker>());
    // The name matches but root carries no Marker, so the result is null.
    EXPECT_EQ(Util::GetSceneObjectInChildren<Marker>(root, "root"), nullptr);
}

TEST_F(UtilSceneTree, DestroysEveryChildAndChangesLayersOfActiveDescendants) {
    dr::Layers::Define(21, "UtilTestLayer");
    dr::GameObject* root = dr::GameObject::Create("root");
    dr::GameObject* on = dr::GameObject::Create("on", &root->transform());
    dr::GameObject* grandchild = dr::GameObject::Create("grandchild", &on->transform());
    dr::GameObject* off = dr::GameObject::Create("off", &root->transform());
    off->SetActive(false);

    // off is inactive and keeps layer 0, while the change does reach two levels down to
    // grandchild.
    Util::ChangeLayerAll(root, "UtilTestLayer");
    EXPECT_EQ(root->layer, 21);
    EXPECT_EQ(on->layer, 21);
    EXPECT_EQ(grandchild->layer, 21);
    EXPECT_EQ(off->layer, 0);

    dr::LogCapture log;
    // An unknown layer name leaves the layers alone and logs one warning.
    Util::ChangeLayerAll(root, "NoSuchLayer");
    EXPECT_EQ(root->layer, 21);
    EXPECT_EQ(log.Count(dr::LogLevel::Warning), 1u);

    // The reference turns false once its object is destroyed, which shows that grandchild went
    // together with its parent.
    dr::Ref<dr::GameObject> gone = grandchild;
    Util::DestroyChildAll(&root->transform());
    EXPECT_EQ(root->transform().childCount(), 0u);
    EXPECT_FALSE(gone);
    Util::DestroyChildAll(nullptr);
}

TEST_F(UtilSceneTree, QuadMeshAndAnimationClipLookups) {
    const auto mesh = Util::CreateMesh();
    EXPECT_EQ(mesh->vertices,
              (std::vector<glm::vec3>{
                  {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {-0.5f, -0.5f, 0.f}}));
    EXPECT_EQ(mesh->uv, (std::vector<glm::vec2>{{1.f, 1.f}, {1.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}}));
    // Both triangles run clockwise seen from +z and share the diagonal between corners 1 and 2.
    // Reordering the vertices means redoing these indices and the uv list.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_TRUE(mesh->Valid());

    dr::GameObject* go = dr::GameObject::Create("animated");
    auto* animator = go->AddComponent<dr::SpriteAnimator>();
    dr::AnimationClip idle;
    idle.name = "idle";
    idle.length = 1.5f;
    dr::AnimationClip die;
    die.name = "die";
    die.length = 0.75f;
    die.loop = false;
    animator->AddClip(idle);
    animator->AddClip(die);
    animator->Play("die");

    EXPECT_EQ(Util::findAnimationClip(animator, "idle"), animator->GetClip("idle"));
    EXPECT_EQ(Util::findAnimationClip(animator, "swim"), nullptr);
    EXPECT_EQ(Util::findAnimationClip(nullptr, "idle"), nullptr);
    // The length comes from the named clip, playing or not; an unknown name gives 0.
    EXPECT_FLOAT_EQ(Util::getAnimationLength(animator, "die"), 0.75f);
    EXPECT_FLOAT_EQ(Util::getAnimationLength(animator, "swim"), 0.f);
    EXPECT_TRUE(Util::isPlayingAnimation(animator, "die"));
    EXPECT_FALSE(Util::isPlayingAnimation(animator, "idle"));
    EXPECT_FALSE(Util::isPlayingAnimation(nullptr, "die"));
}
