#pragma once
// 16-bit PCM WAV files (the format SDL_mixer loads without extra decoders).
#include <cstdint>
#include <string>
#include <vector>

#include "output/Clip.hpp"

namespace audiogen {

// The complete file: RIFF header, "fmt " chunk, "data" chunk. Samples are rounded and clamped.
std::vector<std::uint8_t> EncodeWav(const Clip& clip, int sampleRate = kSampleRate);

// Writes through a temporary file and a rename, so an interrupted build never leaves half a
// file that looks finished. On failure returns false and says why in `error`.
bool WriteWavFile(const std::string& path, const Clip& clip, std::string& error);

}  // namespace audiogen
