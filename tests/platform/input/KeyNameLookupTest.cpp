// Keys asked for by name must follow the letters of whatever buffer is asked, every time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/services/Log.hpp"

namespace {

// Checks that a key asked for by name is found by the letters the name holds at that moment, so an
// answer kept for one string buffer must not serve for other text written into it later. Hold
// presses a key and runs one frame, and the tests then poll GetKey with changing spellings. Input
// and the world are static state shared by the tests, so both are reset before and after each one.
class KeyNameLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        dr::World::Get().Reset();
        dr::Input::Reset();
    }
    void TearDown() override {
        dr::Input::Reset();
        dr::World::Get().Reset();
    }
    static void Hold(int scancode) {
        dr::Input::InjectKey(dr::KeyNames::ToName(scancode), true);
        dr::World::Get().Frame(1.f / 60.f);
    }
};

// Each name is asked twice, then the same buffer is rewritten to a name of the same length that
// differs in one letter.
TEST_F(KeyNameLookup, TheSameBufferRewrittenGetsTheNewNamesKey) {
    struct Case {
        const char* first;
        int firstKey;
        const char* second;
        int secondKey;  // 0: not a key
    };
    const Case cases[] = {
        {"F1", SDL_SCANCODE_F1, "F2", SDL_SCANCODE_F2},
        {"F11", SDL_SCANCODE_F11, "F12", SDL_SCANCODE_F12},
        {"Left", SDL_SCANCODE_LEFT, "Lefx", 0},
        {"Space", SDL_SCANCODE_SPACE, "Spxce", 0},
        {"LeftShift", SDL_SCANCODE_LSHIFT, "LeftSxift", 0},
        {"LeftControl", SDL_SCANCODE_LCTRL, "LeftContrxl", 0},
        {"RightControl", SDL_SCANCODE_RCTRL, "RightCxntrol", 0},
        // One of SDL's own names.
        {"Keypad MemSubtract", SDL_SCANCODE_KP_MEMSUBTRACT, "Keypad MemSubtracx", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Lets go of the keys held by the previous row, so a true answer below can come from this
        // row's key alone.
        dr::Input::Reset();
        Hold(c.firstKey);
        std::string name = c.first;
        EXPECT_TRUE(dr::Input::GetKey(name));
        EXPECT_TRUE(dr::Input::GetKey(name));
        name = c.second;
        // With equal lengths the string can keep its storage, so neither address nor size tells
        // the two names apart, just the letters: "Space" and "Spxce" are both 5 long.
        ASSERT_EQ(name.size(), std::string(c.first).size());
        EXPECT_FALSE(dr::Input::GetKey(name));
        if (c.secondKey) {
            Hold(c.secondKey);
            EXPECT_TRUE(dr::Input::GetKey(name));
            EXPECT_TRUE(dr::Input::GetKey(name));
        }
    }
}

TEST_F(KeyNameLookup, LetterCaseIsIgnoredAndUnknownNamesAreReportedOncePerSpelling) {
    dr::LogCapture log;
    Hold(SDL_SCANCODE_SPACE);
    for (const char* spelling : {"Space", "space", "SPACE", "sPaCe"}) {
        EXPECT_TRUE(dr::Input::GetKey(spelling)) << spelling;
        EXPECT_TRUE(dr::Input::GetKey(spelling)) << spelling;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(dr::Input::GetKey("Spacebar"));
        EXPECT_FALSE(dr::Input::GetKeyDown("NoSuchKeyWithAVeryLongName"));
    }
    EXPECT_EQ(log.CountContaining("Input: unknown key name 'Spacebar'"), 1u);
    EXPECT_EQ(log.CountContaining("Input: unknown key name 'NoSuchKeyWithAVeryLongName'"), 1u);
    // Six failed lookups of two names give two warnings in total, so the four spellings of Space
    // add none.
    EXPECT_EQ(log.Count(dr::LogLevel::Warning), 2u);
}

}  // namespace
