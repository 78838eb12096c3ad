#pragma once
// The clips loaded from packaged resources, one copy per path for the life of the process.
#include <string_view>

#include "platform/audio/AudioClip.hpp"

namespace dr {

class AudioClips {
  public:
    // "Sound/bgm" (with or without ".wav"/".ogg"). Nothing, with one warning per path, when the
    // resource is missing or unreadable.
    static AudioClipPtr Load(std::string_view path);
    // Forgets every clip (tests that change the resource roots).
    static void Clear();
};

}  // namespace dr
