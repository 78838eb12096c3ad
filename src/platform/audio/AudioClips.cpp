#include "platform/audio/AudioClips.hpp"

#include <map>
#include <string>

#include "platform/services/Log.hpp"
#include "platform/services/Resources.hpp"

namespace dr {

namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

AudioClipPtr AudioClips::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    AudioClipPtr clip;
    if (auto file = Resources::Find(path, {".wav", ".ogg"})) {
        clip = AudioClip::FromFile(*file);
    } else {
        Log::Warning("Audio clip not found: " + std::string(path));
    }
    // A failure is remembered too, so a missing clip warns once rather than on every play.
    cache.emplace(std::string(path), clip);
    return clip;
}

void AudioClips::Clear() {
    Cache().clear();
}

}  // namespace dr
