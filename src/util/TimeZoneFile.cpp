/*
 * Finds a named zone's offset from UTC at one instant by reading that zone's compiled file in the
 * system folder. The id is checked, the file is loaded whole, and a single Reader walks it, its
 * position and ok flag carrying over from step to step, so the reads must follow the byte order of
 * the file. The transition times choose a type, and the type supplies the offset. Each failure
 * returns nothing and fills in the error text.
 */
#include "util/TimeZoneFile.hpp"

#include <vector>

#include "platform/services/Files.hpp"

namespace {

std::string& FolderSlot() {
    static std::string folder = "/usr/share/zoneinfo";
    return folder;
}

// The id becomes part of a file path, so it is held to a short list of characters. "Etc/GMT+9"
// passes; "/etc" and "Asia//Seoul" do not.
bool ValidId(std::string_view id) {
    if (id.empty() || id.size() > 128 || id.front() == '/' || id.back() == '/') return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '/' || c == '_' || c == '-' || c == '+';
        if (!ok) return false;
    }
    return id.find("//") == std::string_view::npos;  // no "." at all, so no ".." either
}

// A big-endian cursor over bytes it does not own. Nothing sets ok back to true, so a caller can
// read a run of fields and test it once at the end.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t pos = 0;
    bool ok = true;

    std::uint64_t Be(int n) {
        if (pos + static_cast<std::size_t>(n) > bytes.size()) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        for (int k = 0; k < n; ++k)
            v = (v << 8) | bytes[pos++];
        return v;
    }
    void Skip(std::size_t n) {
        if (pos + n > bytes.size()) ok = false;
        pos = std::min(bytes.size(), pos + n);
    }
};

struct Header {
    std::uint32_t isut, isstd, leap, time, type, chars;
};

// The 44 bytes are 20 of magic, version and padding plus six 4-byte counts. At least one type is
// required because the lookup falls back to type 0.
bool ReadHeader(Reader& r, Header& h, char& version) {
    if (r.pos + 44 > r.bytes.size()) return false;
    if (r.bytes[r.pos] != 'T' || r.bytes[r.pos + 1] != 'Z' || r.bytes[r.pos + 2] != 'i' ||
        r.bytes[r.pos + 3] != 'f')
        return false;
    version = static_cast<char>(r.bytes[r.pos + 4]);
    r.Skip(20);
    h.isut = static_cast<std::uint32_t>(r.Be(4));
    h.isstd = static_cast<std::uint32_t>(r.Be(4));
    h.leap = static_cast<std::uint32_t>(r.Be(4));
    h.time = static_cast<std::uint32_t>(r.Be(4));
    h.type = static_cast<std::uint32_t>(r.Be(4));
    h.chars = static_cast<std::uint32_t>(r.Be(4));
    return r.ok && h.type > 0 && h.type < 256 && h.time < 100000;
}

}  // namespace

const std::string& TimeZoneFile::Folder() {
    return FolderSlot();
}

std::optional<std::int64_t> TimeZoneFile::OffsetAt(std::string_view zoneId, std::int64_t utcSeconds,
                                                   std::string& error) {
    if (!ValidId(zoneId)) {
        error =
            "The time zone ID '" + std::string(zoneId) + "' was not found on the local computer.";
        return std::nullopt;
    }
    const auto bytes = dr::Files::ReadBinary(dr::Files::Join(Folder(), zoneId));
    if (!bytes) {
        error =
            "The time zone ID '" + std::string(zoneId) + "' was not found on the local computer.";
        return std::nullopt;
    }
    Reader r{*bytes};
    Header h{};
    char version = 0;
    if (!ReadHeader(r, h, version)) {
        error = "The time zone ID '" + std::string(zoneId) + "' has an unreadable zone file.";
        return std::nullopt;
    }
    int timeSize = 4;
    // Each transition takes 5 bytes here, a 4-byte time and a 1-byte type index; each type takes
    // 6. The second header then replaces the counts of the first.
    if (version >= '2') {
        // Skip the 32-bit block; the 64-bit one after it covers every date.
        r.Skip(h.time * 5 + h.type * 6 + h.chars + h.leap * 8 + h.isstd + h.isut);
        if (!ReadHeader(r, h, version)) {
            error = "The time zone ID '" + std::string(zoneId) + "' has an unreadable zone file.";
            return std::nullopt;
        }
        timeSize = 8;
    }
    std::vector<std::int64_t> times(h.time);
    for (auto& t : times) {
        const std::uint64_t raw = r.Be(timeSize);
        // The 32-bit form passes through a signed type so that times before 1970 stay negative:
        // 0xFFFFFFFF becomes -1, not 4294967295.
        t = timeSize == 8 ? static_cast<std::int64_t>(raw)
                          : static_cast<std::int64_t>(static_cast<std::int32_t>(raw));
    }
    std::vector<std::uint8_t> indices(h.time);
    for (auto& i : indices)
        i = static_cast<std::uint8_t>(r.Be(1));
    std::vector<std::int64_t> offsets(h.type);
    std::vector<bool> dst(h.type);
    for (std::size_t k = 0; k < h.type; ++k) {
        offsets[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Be(4)));
        dst[k] = r.Be(1) != 0;
        // Unused here, but it must be read to reach the next 6-byte record.
        r.Be(1);
    }
    if (!r.ok) {
        error = "The time zone ID '" + std::string(zoneId) + "' has an unreadable zone file.";
        return std::nullopt;
    }
    // Before the first transition the first standard-time type applies.
    std::size_t type = 0;
    for (std::size_t k = 0; k < h.type; ++k)
        if (!dst[k]) {
            type = k;
            break;
        }
    // Relies on ascending times: the last transition not after utcSeconds wins.
    for (std::size_t k = 0; k < times.size() && times[k] <= utcSeconds; ++k) {
        if (indices[k] < h.type) type = indices[k];
    }
    return offsets[type];
}
