/*
 * Feeds UIInputEvents hand-made pointer events and checks its flags: a drag sets them from the
 * names of the hovered objects, and pointer down and up switch the pressed state.
 */
#include <string>
#include <vector>

#include "ViewTestSupport.hpp"
#include "ui/UIInputEvents.hpp"

namespace {

TEST_F(ViewTest, DragFlagsFollowTheNamesUnderThePointer) {
    struct Case {
        std::vector<std::string> hovered;
        bool fever, left, right;
    };
    // The words may stand anywhere in a name and in any letter case, and one name can set two
    // flags, as "FeverPowerRight" does. The last case hovers nothing and must still clear all
    // three flags.
    const Case cases[] = {
        {{"FeverZone", "PowerLEFTSlot"}, true, true, false},
        {{"zone_powerright"}, false, false, true},
        {{"FeverPowerRight"}, true, false, true},
        {{"Panel", "Canvas"}, false, false, false},
        {{}, false, false, false},
    };
    auto* events = dr::GameObject::Create("Touch")->AddComponent<UIInputEvents>();
    std::vector<dr::GameObject*> objects;
    for (const Case& c : cases) {
        dr::PointerEventData e;
        // Start from all flags set, so a clear is visible.
        for (const char* all : {"fever", "powerleft", "powerright"})
            e.hovered.push_back(dr::GameObject::Create(all));
        events->OnDrag(e);
        e.hovered.clear();
        for (const std::string& name : c.hovered)
            e.hovered.push_back(dr::GameObject::Create(name));
        events->OnDrag(e);
        EXPECT_EQ(events->isFeverDrag(), c.fever);
        EXPECT_EQ(events->isPowerLeftDrag(), c.left);
        EXPECT_EQ(events->isPowerRightDrag(), c.right);
    }
    dr::PointerEventData e;
    events->OnPointerDown(e);
    EXPECT_TRUE(events->isPressed());
    events->OnPointerUp(e);
    EXPECT_FALSE(events->isPressed());
}

}  // namespace
