#pragma once
// The program around the game: whether its window has the focus, and a request to quit.
// The runner feeds the focus and honours the quit request at the end of the frame; headless
// runs keep the focus for good.
#include <functional>

namespace dr {

class Application {
  public:
    using FocusListener = std::function<void(bool focused)>;

    static bool focused();
    // Called by the runner when the window gains or loses the focus; listeners hear changes only.
    static void SetFocused(bool focused);
    // Returns an id for RemoveFocusListener.
    static int AddFocusListener(FocusListener listener);
    static void RemoveFocusListener(int id);

    // The game asks to end the program (a quit button); the runner stops after this frame.
    static void Quit();
    static bool quitRequested();

    // Back to a focused application with no listeners and no quit request (tests, world reset).
    static void Reset();
};

}  // namespace dr
