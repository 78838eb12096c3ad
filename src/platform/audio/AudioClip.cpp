/*
 * Holds a sound's name and length, and decodes its samples only when the audio device is open.
 * Chunk() decodes on demand and lists the clip; ReleaseChunk() frees the samples and unlists it,
 * from the destructor or from ReleaseAllChunks(). The clip itself survives a release and can
 * decode again later.
 */
#include "platform/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioFileInfo.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/services/Log.hpp"

namespace dr {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Clips holding decoded samples, so closing the device can free them all.
std::vector<AudioClip*>& Decoded() {
    static std::vector<AudioClip*> decoded;
    return decoded;
}

}  // namespace

bool ClipNameEquals(std::string_view a, std::string_view b) {
    // Comparing sizes first keeps the loop's index within both names. Only A to Z are folded, so
    // other bytes must match exactly.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

AudioClip::AudioClip(std::string name, float lengthSeconds, std::string filePath)
    : name_(std::move(name)), length_(lengthSeconds), filePath_(std::move(filePath)) {}

AudioClip::~AudioClip() {
    ReleaseChunk();
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& filePath) {
    std::string error;
    auto info = ReadAudioFileInfo(filePath, &error);
    if (!info) {
        Log::Warning("Audio clip could not be read: " + filePath + " (" + error + ")");
        return nullptr;
    }
    std::string name = std::filesystem::path(filePath).stem().string();
    auto clip = std::make_shared<AudioClip>(std::move(name),
                                            static_cast<float>(info->lengthSeconds), filePath);
    // With the device open, decode now rather than stutter on the first play.
    if (AudioSystem::DeviceOpen()) clip->Chunk();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float lengthSeconds) {
    // A negative length becomes 0. The empty path makes Chunk() return null without trying to
    // decode or logging a failure.
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds < 0 ? 0 : lengthSeconds,
                                       std::string());
}

Mix_Chunk* AudioClip::Chunk() {
    if (chunk_ || chunkFailed_ || filePath_.empty() || !AudioSystem::DeviceOpen()) return chunk_;
    SDL_RWops* rw = SDL_RWFromFile(filePath_.c_str(), "rb");
    // The 1 makes SDL_mixer close the stream, whether or not decoding succeeds.
    if (rw) chunk_ = Mix_LoadWAV_RW(rw, 1);
    if (chunk_) {
        Decoded().push_back(this);
    } else {
        // Remembered so that later plays do not reopen the file and log the same warning each
        // time.
        chunkFailed_ = true;
        Log::Warning("Audio clip could not be decoded: " + filePath_ + " (" + Mix_GetError() + ")");
    }
    return chunk_;
}

void AudioClip::ReleaseChunk() {
    if (chunk_) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
        auto& decoded = Decoded();
        decoded.erase(std::remove(decoded.begin(), decoded.end(), this), decoded.end());
    }
    // Cleared even when there was nothing to free, so a clip that failed gets another try after an
    // explicit release.
    chunkFailed_ = false;
}

void AudioClip::ReleaseAllChunks() {
    // Each release removes its clip from the list, which ends the loop; a range-for here would
    // have its iterators invalidated.
    while (!Decoded().empty())
        Decoded().back()->ReleaseChunk();
}

}  // namespace dr
