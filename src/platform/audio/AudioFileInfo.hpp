#pragma once
// The playing length of a sound file read from its headers alone, so that headless runs know
// how long a clip lasts without decoding it or opening a device.
#include <optional>
#include <string>

namespace dr {

struct AudioFileInfo {
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0;
};

// RIFF/WAVE: the "fmt " and "data" chunks. Nothing when the file is not a readable WAV.
std::optional<AudioFileInfo> ReadWavInfo(const std::string& path, std::string* error = nullptr);
// Ogg Vorbis: the identification header and the granule position of the last page.
std::optional<AudioFileInfo> ReadOggInfo(const std::string& path, std::string* error = nullptr);
// Picks the reader by the file's signature.
std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& path,
                                               std::string* error = nullptr);

}  // namespace dr
