#pragma once
// A sound asset. Its name is the asset's name ("explosion" for "Sound/explosion.wav"). The
// samples are decoded by the mixer only while the audio device is open; headless runs know the
// clip by its length alone.
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace dr {

class AudioClip {
  public:
    // Reads the clip at a filesystem path. Nothing (and a warning) when it cannot be read.
    static std::shared_ptr<AudioClip> FromFile(const std::string& filePath);
    // A silent clip of the given length, for tests and placeholders.
    static std::shared_ptr<AudioClip> Silent(std::string name, float lengthSeconds);

    AudioClip(std::string name, float lengthSeconds, std::string filePath);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::string& filePath() const { return filePath_; }

    // The mixer's decoded samples, loaded on first use while the device is open; null
    // headless, for silent clips, or when decoding failed (logged once).
    Mix_Chunk* Chunk();
    // Frees the decoded samples (the device is closing).
    void ReleaseChunk();
    // Frees the decoded samples of every clip.
    static void ReleaseAllChunks();

  private:
    std::string name_;
    float length_ = 0;
    std::string filePath_;
    Mix_Chunk* chunk_ = nullptr;
    bool chunkFailed_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Case-insensitive (ASCII) comparison of clip names, without allocating.
bool ClipNameEquals(std::string_view a, std::string_view b);

}  // namespace dr
