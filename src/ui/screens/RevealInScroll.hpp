#pragma once
// Brings a control that lies in a scrolling list into view at once, so that a press aimed at
// its centre reaches it (scripted input pressing a shop item that is scrolled away).
namespace dr {
class GameObject;
}

namespace screen_ui {

// Centres the list item holding `control` when the control is not reachable now. True when the
// control is reachable afterwards.
bool RevealInScroll(dr::GameObject& control);

}  // namespace screen_ui
