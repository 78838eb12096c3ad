#pragma once
// The ears of the scene: one global pause for every player (adverts and focus loss use it).
namespace dr {

class AudioListener {
  public:
    static bool pause();
    // While paused nothing advances: players keep their position and one-shots their rest.
    static void pause(bool paused);
};

}  // namespace dr
