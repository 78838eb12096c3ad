/*
 * Turns a WAV file on disk into samples that tests can measure. ReadFileBytes() loads the file,
 * ParseWav() checks the header field by field before decoding, and WavData gives the result by
 * frame or by channel. An unreadable file yields nullopt and a malformed one a non-empty problem,
 * so callers check both before using samples.
 */
#pragma once
// A small, strict reader of the WAV files the generator writes, written independently of the
// generator's encoder so the tests check the format rather than echo it.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::string problem;                // empty when the file is well formed

    std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
    // Picks every channels-th sample starting at c, which must be below channels: in stereo, frame
    // 2 of channel 1 is samples[5]. Dividing by 32768 maps -32768 to exactly -1.
    std::vector<float> Channel(int c) const {
        std::vector<float> out(Frames());
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] /
                     32768.0f;
        return out;
    }
};

// Reads low byte first; at + 3 must lie inside b. The top byte is widened to unsigned before the
// shift, since 0x80 or more would not fit a signed int.
inline std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Accepts just one layout, fmt at byte 12 and data at byte 36, so an extra chunk in between is a
// problem. The length check comes first because the later reads use fixed offsets. Each failing
// return sets problem, then yields wav through the comma operator.
inline WavData ParseWav(const std::vector<std::uint8_t>& b) {
    WavData wav;
    auto tag = [&](std::size_t at, const char* t) {
        return std::string(b.begin() + at, b.begin() + at + 4) == t;
    };
    if (b.size() < 44) return wav.problem = "shorter than a header", wav;
    if (!tag(0, "RIFF") || !tag(8, "WAVE")) return wav.problem = "not RIFF/WAVE", wav;
    // The stored size leaves out the first 8 bytes: a 44-byte file holds 36.
    if (Le32(b, 4) != b.size() - 8) return wav.problem = "RIFF size does not match the file", wav;
    if (!tag(12, "fmt ") || Le32(b, 16) != 16) return wav.problem = "no 16-byte fmt chunk", wav;
    if (Le16(b, 20) != 1) return wav.problem = "not PCM", wav;
    wav.channels = Le16(b, 22);
    wav.sampleRate = static_cast<int>(Le32(b, 24));
    wav.bitsPerSample = Le16(b, 34);
    if (Le32(b, 28) != static_cast<std::uint32_t>(wav.sampleRate * wav.channels * 2))
        return wav.problem = "byte rate inconsistent", wav;
    if (Le16(b, 32) != wav.channels * 2) return wav.problem = "block align inconsistent", wav;
    if (!tag(36, "data")) return wav.problem = "no data chunk", wav;
    const std::uint32_t bytes = Le32(b, 40);
    if (bytes != b.size() - 44 || bytes % (wav.channels * 2) != 0)
        return wav.problem = "data size inconsistent", wav;
    wav.samples.resize(bytes / 2);
    const std::uint8_t* data = b.data() + 44;
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        wav.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    return wav;
}

inline std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
    // Opening at the end makes tellg() give the file size; the read then needs the seek back to 0.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) return std::nullopt;
    return bytes;
}
