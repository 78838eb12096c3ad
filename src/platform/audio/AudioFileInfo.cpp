/*
 * Finds the channel count, sample rate and playing time of WAV and Ogg Vorbis files from a few
 * headers, without decoding samples. ReadAudioFileInfo looks at the first four bytes and passes
 * the path to one of the two readers, which opens the file afresh. The WAV reader walks the chunks
 * from the front, while the Ogg reader takes the format from the start and the length from the
 * last page. Failures go through Fail, which fills the optional error text and yields an empty
 * result.
 */
#include "platform/audio/AudioFileInfo.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace dr {

namespace {

// Joins the bytes by hand, lowest first, so neither the host's byte order nor the alignment of p
// matters. Bytes 44 AC 00 00 give 0xAC44, or 44100. The caller guarantees four readable bytes.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint64_t U64(const unsigned char* p) {
    return std::uint64_t(U32(p)) | std::uint64_t(U32(p + 4)) << 32;
}

std::optional<AudioFileInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

bool ReadExact(std::ifstream& in, unsigned char* out, std::size_t n) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(in.gcount()) == n;
}

}  // namespace

std::optional<AudioFileInfo> ReadWavInfo(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure; the clamp makes that an empty file instead of a huge unsigned
    // size.
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0);
    unsigned char head[12];
    if (!ReadExact(in, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF/WAVE file");
    }
    std::uint64_t offset = 12;
    std::uint32_t byteRate = 0;
    AudioFileInfo info;
    bool haveFormat = false;
    while (offset + 8 <= fileSize) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!ReadExact(in, chunk, 8)) break;
        const std::uint32_t size = U32(chunk + 4);
        const std::uint64_t body = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            // A longer format chunk is fine: the next pass seeks to an absolute offset, so its
            // unread rest is skipped.
            if (size < 16 || !ReadExact(in, fmt, 16)) return Fail(error, "damaged format chunk");
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "data before the format chunk");
            // byteRate is the divisor below. A sample rate too large for int turns negative in the
            // cast and is refused here too.
            if (byteRate == 0 || info.channels <= 0 || info.sampleRate <= 0) {
                return Fail(error, "invalid format");
            }
            // Streamed or truncated files may claim more data than they hold.
            const std::uint64_t present = std::min<std::uint64_t>(size, fileSize - body);
            // With 44100 Hz, stereo, 16 bit, the byte rate is 176400, so 88200 bytes last 0.5
            // seconds.
            info.lengthSeconds = static_cast<double>(present) / byteRate;
            return info;
        }
        // An odd size is followed by a padding byte: size 5 at offset 12 has its body at 20 and
        // the next chunk at 26.
        offset = body + size + (size & 1u);  // chunks are word aligned
    }
    return Fail(error, "no data chunk");
}

std::optional<AudioFileInfo> ReadOggInfo(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
    // The identification header sits in the first page.
    std::vector<unsigned char> head(std::min<std::size_t>(fileSize, 4096));
    in.seekg(0);
    if (head.size() < 27 || !ReadExact(in, head.data(), head.size()) ||
        std::memcmp(head.data(), "OggS", 4) != 0) {
        return Fail(error, "not an Ogg file");
    }
    static constexpr std::array<unsigned char, 7> kVorbisId{0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    auto id = std::search(head.begin(), head.end(), kVorbisId.begin(), kVorbisId.end());
    // The fields read below end at byte 15 from the match: seven of signature, four of version,
    // one of channels, four of rate.
    if (id == head.end() || head.end() - id < 16) return Fail(error, "not an Ogg Vorbis stream");
    AudioFileInfo info;
    const unsigned char* p = &*id + 7;
    info.channels = p[4];
    info.sampleRate = static_cast<int>(U32(p + 5));
    if (info.channels <= 0 || info.sampleRate <= 0) return Fail(error, "invalid format");
    // The last page's granule position is the total number of samples per channel.
    const std::size_t tailSize = std::min<std::size_t>(fileSize, 65536);
    std::vector<unsigned char> tail(tailSize);
    in.seekg(static_cast<std::streamoff>(fileSize - tailSize));
    if (!ReadExact(in, tail.data(), tailSize)) return Fail(error, "cannot read the file");
    // Searches backwards, so the first match is the last page. It starts 14 bytes before the end
    // because the granule position fills bytes 6 to 13 of a page header.
    for (std::size_t i = tailSize >= 14 ? tailSize - 14 : 0;; --i) {
        if (std::memcmp(tail.data() + i, "OggS", 4) == 0) {
            const std::uint64_t granule = U64(tail.data() + i + 6);
            // All ones marks a page on which no packet ends, so it gives no length.
            if (granule == ~std::uint64_t{0}) return Fail(error, "no final granule position");
            info.lengthSeconds = static_cast<double>(granule) / info.sampleRate;
            return info;
        }
        if (i == 0) break;
    }
    return Fail(error, "no Ogg page at the end");
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open the file");
    char magic[4] = {};
    in.read(magic, 4);
    if (in.gcount() == 4 && std::memcmp(magic, "OggS", 4) == 0) return ReadOggInfo(path, error);
    return ReadWavInfo(path, error);
}

}  // namespace dr
