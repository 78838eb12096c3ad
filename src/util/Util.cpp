/*
 * Implements the shared static helpers, which keep no state of their own; what lasts lives in the
 * preferences, the scene objects and the current language. Date texts pass through ToDateTime, so
 * they are read in the language set at the time of the call, and formatted dates use that same
 * language. Malformed input does not throw here: the helpers answer with an empty result or a
 * fallback value, in several cases after a log entry. The scene helpers work directly on the live
 * object tree and accept a null starting point.
 */
#include "util/Util.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <numeric>

#include "platform/core/Engine.hpp"
#include "platform/core/FloatText.hpp"
#include "platform/services/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"
#include "tables/CompositeFormat.hpp"
#include "util/CDebug.hpp"
#include "util/TimeZoneFile.hpp"
#include "util/UtilString.hpp"

namespace {

LocalManager::Language Culture() {
    return LocalManager::CurrentLanguage();
}

// Splits at the dots and requires each part to be a whole non-negative number, so "1.", "1..2" and
// "1.2b" are rejected, as is a version with one part or more than four. "1.2" becomes {1, 2, -1,
// -1}.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.size() - start : dot - start);
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0)
            return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    parts.resize(4, -1);  // a missing build or revision sorts before 0
    return parts;
}

// Only spaces at the ends are trimmed, so "255 | 128 | 0" works as a colour; tabs are left for
// dr::ParseFloat to judge.
bool ParseFloat(std::string_view text, float& value) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return dr::ParseFloat(text, value);
}

}  // namespace

std::string Util::GetComma(std::int64_t number) {
    return UtilString::GetComma(number);
}

std::string Util::GetCrearDate(std::int64_t second) {
    // A value that does not fit an int counts as 0 and therefore shows as "1분".
    const int s = second >= INT_MIN && second <= INT_MAX ? static_cast<int>(second) : 0;
    // The largest unit that fits is chosen, and its whole count is raised by one: 90000 s gives
    // 90000 / 86400 + 1 = 2 days, 7200 s gives 7200 / 3600 + 1 = 3 hours.
    if (s >= 86400) return CompositeFormat::Format("{0}일", s / 86400 + 1);
    if (s % 86400 >= 3600) return CompositeFormat::Format("{0}시", (s % 86400) / 3600 + 1);
    return CompositeFormat::Format("{0}분", (s % 3600) / 60 + 1);
}

std::string Util::GetFormatTime(std::int64_t second) {
    return UtilString::GetFormatTime(second);
}

std::string Util::GetFormatTimeMin(std::int64_t second) {
    // Minutes are not folded into hours, so 7200 gives "120:00".
    return CompositeFormat::Format("{0:d2}:{1:d2}", second / 60, second % 60);
}

std::string Util::GetFormatTimeHour(std::int64_t second) {
    // Leftover seconds are cut off, not rounded: 3659 gives "01:00".
    return CompositeFormat::Format("{0:d2}:{1:d2}", second / 3600, (second % 3600) / 60);
}

std::string Util::GetFormatTimeMilliseconds(float millisecond) {
    // The argument is in seconds despite its name. 75.5 splits into 1 minute and 15.5 seconds; the
    // latter prints as "15.50", and its point is then turned into a colon.
    const int minutes = static_cast<int>(millisecond / 60.f);
    std::string seconds = CompositeFormat::Format("{0:00.00}", std::fmod(millisecond, 60.f));
    for (char& c : seconds)
        if (c == '.') c = ':';
    return CompositeFormat::Format("{0:00}", minutes) + ":" + seconds;
}

std::string Util::GetFormatStringTime(std::string_view stringTime) {
    const auto parsed = ToDateTime(stringTime);
    if (!parsed) return {};
    // The parsed time is taken as UTC and moved by the device's current offset. At +9 hours,
    // 2024-03-14 20:00 falls on the next day and shows as 24/03/15.
    const DateTime shown = parsed->AddSeconds(DateTime::Now().SecondsSince(DateTime::UtcNow()));
    return shown.ToString("yy/MM/dd", Culture());
}

std::optional<DateTime> Util::ToDateTime(std::string_view value) {
    return DateTime::Parse(value, Culture());
}

// On failure result keeps its earlier value.
bool Util::TryDateTimeParse(std::string_view s, DateTime& result) {
    const auto parsed = ToDateTime(s);
    if (!parsed) return false;
    result = *parsed;
    return true;
}

std::string Util::ToString(const DateTime& dt) {
    return dt.ToString(Culture());
}

std::string Util::ToString(const DateTime& dt, std::string_view format) {
    return dt.ToString(format, Culture());
}

DateTime Util::GetCurStartTime(std::string_view startTime) {
    const DateTime now = DateTime::Now();
    const auto start = ToDateTime(startTime);
    if (!start) return now;
    const auto elapsed = static_cast<std::int64_t>(std::llround(now.SecondsSince(*start)));
    const std::int64_t days = elapsed / 86400;
    // The hour shift grows by 18 per elapsed day and starts again every 15 days. After 20 whole
    // days it is (20 % 15) * 18 = 90 hours, which holds 3 full days. Those 3 are taken off the day
    // count below, so the result is start + 17 days + 90 hours, that is 20 days and 18 hours.
    const std::int64_t hours = (days % 15) * 18;
    return start->AddHours(static_cast<double>(hours))
        .AddDays(static_cast<double>(days - hours / 24));
}

bool Util::CheckToday(std::string_view stringType, bool isSave) {
    // Both second counts start from this wall-clock moment. Moving it would shift new counts
    // against the values already stored in the preferences.
    const DateTime epoch = *DateTime::FromParts(1970, 1, 1, 9, 0, 0);
    const DateTime now = DateTime::Now();
    const auto nowSeconds = static_cast<std::int64_t>(now.SecondsSince(epoch));
    const auto nextSeconds = static_cast<std::int64_t>(now.Date().AddDays(1).SecondsSince(epoch));
    const int stored = dr::Prefs::GetInt(stringType, 0);
    // A stored 0 means the gate was never closed. After a save at 14:00 the stored value is the
    // coming midnight, so a call at 23:59 gives false and one at 00:00 gives true again.
    if (stored != 0 && nowSeconds < stored) return false;
    if (isSave) dr::Prefs::SetInt(stringType, static_cast<int>(nextSeconds));
    return true;
}

std::int64_t Util::getTimeZoneTimeSpan(std::string_view zoneId) {
    if (zoneId.empty()) return DateTime::LocalOffsetSeconds();
    std::string error;
    const std::int64_t nowUtc = DateTime::UtcNow().micros() / 1000000;
    // The offset is looked up for the present instant, so for a zone with daylight saving the
    // answer changes over the year.
    if (const auto offset = TimeZoneFile::OffsetAt(zoneId, nowUtc, error)) return *offset;
    CDebug::error(error);
    return DateTime::LocalOffsetSeconds();
}

int Util::getDiffTimeZoneOffsetWithServer(int serverTimeZoneOffset, std::string_view zoneId) {
    // A zone at +9 hours gives 32400 / 60 = 540; against a server offset of 60 the result is 480.
    return static_cast<int>(getTimeZoneTimeSpan(zoneId) / 60) - serverTimeZoneOffset;
}

std::string Util::minuteToStr(int minute) {
    // Hours do not wrap at a day: 1500 gives "25:00".
    return CompositeFormat::Format("{0:00}:{1:00}", minute / 60, minute % 60);
}

void Util::getMinMax(std::span<const int> list, int& min, int& max) {
    // Starting from the opposite extremes lets the first element replace both.
    min = INT_MAX;
    max = INT_MIN;
    for (int v : list) {
        min = std::min(min, v);
        max = std::max(max, v);
    }
}

std::string Util::RandomString(int length) {
    static constexpr std::string_view kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<std::size_t>(length));
    // The alphabet has 62 characters, so the index must stay within 0 to 61; this depends on Range
    // leaving out its upper bound.
    for (int i = 0; i < length; ++i)
        out.push_back(kAlphabet[static_cast<std::size_t>(
            dr::Random::Range(0, static_cast<int>(kAlphabet.size())))]);
    return out;
}

std::string Util::GetMD5Hash(std::string_view input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failed digest gives an empty string, so callers can tell it from a real hash by its
    // length.
    if (EVP_Digest(input.data(), input.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        dr::Log::Error("MD5 digest failed");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High half of the byte first, so 0x0A is written as "0a" and leading zeros are kept.
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 15]);
    }
    return out;
}

std::string Util::GetRare(int rareCount) {
    return rareCount > 0 ? std::string(static_cast<std::size_t>(rareCount), '1') : std::string();
}

std::string Util::Base64Encode(std::string_view src, TextEncoding enc) {
    std::string bytes;
    if (enc == TextEncoding::Utf8) {
        bytes.assign(src);
    } else {
        // Decode UTF-8 to code points, then write them in the requested encoding.
        for (std::size_t i = 0; i < src.size();) {
            const auto b = static_cast<unsigned char>(src[i]);
            // Stays in place when the lead byte fits no pattern or the text ends too early. One
            // byte is then skipped, and the output gets U+FFFD, or '?' in ASCII.
            std::uint32_t cp = 0xFFFD;
            std::size_t len = 1;
            if (b < 0x80) {
                cp = b;
            } else if ((b >> 5) == 6 && i + 1 < src.size()) {
                cp = ((b & 0x1F) << 6) | (src[i + 1] & 0x3F);
                len = 2;
            } else if ((b >> 4) == 14 && i + 2 < src.size()) {
                cp = ((b & 0x0F) << 12) | ((src[i + 1] & 0x3F) << 6) | (src[i + 2] & 0x3F);
                len = 3;
            } else if ((b >> 3) == 30 && i + 3 < src.size()) {
                cp = ((b & 0x07) << 18) | ((src[i + 1] & 0x3F) << 12) | ((src[i + 2] & 0x3F) << 6) |
                     (src[i + 3] & 0x3F);
                len = 4;
            }
            i += len;
            if (enc == TextEncoding::Ascii) {
                bytes.push_back(cp < 0x80 ? static_cast<char>(cp) : '?');
                continue;
            }
            // Low byte first, which makes the output little endian; no byte order mark is written.
            auto unit = [&bytes](std::uint32_t u) {
                bytes.push_back(static_cast<char>(u & 0xFF));
                bytes.push_back(static_cast<char>(u >> 8));
            };
            // Code points above 0xFFFF need two units. U+1F600 less 0x10000 is 0xF600; its upper
            // bits give 0xD83D and its lower ten bits 0xDE00.
            if (cp >= 0x10000) {
                cp -= 0x10000;
                unit(0xD800 + (cp >> 10));
                unit(0xDC00 + (cp & 0x3FF));
            } else {
                unit(cp);
            }
        }
    }
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // that EVP_EncodeBlock writes. Its return value leaves that zero out, so the resize below
    // drops it. Four input bytes reserve 9 and keep 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<bool> Util::CheckVersion(std::string_view client, std::string_view preVer,
                                       std::string_view curVer) {
    const auto c = ParseVersion(client);
    const auto lo = ParseVersion(preVer);
    const auto hi = ParseVersion(curVer);
    if (!c || !lo || !hi) {
        dr::Log::Warning("CheckVersion: malformed version in \"" + std::string(client) + "\", \"" +
                         std::string(preVer) + "\", \"" + std::string(curVer) + "\"");
        return std::nullopt;
    }
    // Vectors compare part by part from the left, so 1.10 is above 1.9. A missing part counts as
    // -1, so client "1.2.0" lies above a curVer of "1.2".
    return *lo <= *c && *c <= *hi;
}

// Decided when the program is built, not by looking at the device.
bool Util::CheckMobileRunTime() {
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

void Util::calcResolutionRadio(int width, int height, int& w_ratio, int& h_ratio) {
    const int divisor = std::gcd(width, height);
    // The divisor is 0 only when both sizes are 0, and dividing by it must be avoided. 2340 x 1080
    // has the divisor 180 and gives 13 and 6.
    if (divisor == 0) {
        w_ratio = h_ratio = 0;
        return;
    }
    w_ratio = width / divisor;
    h_ratio = height / divisor;
}

Util::Color Util::hexToColor(std::string_view hex) {
    std::uint32_t v = 0;
    // The whole text must be hex digits, so a leading '#' or "0x" is refused. The length is not
    // checked: shorter texts fill the low bits, making "FF" pure blue, and bits above the lowest
    // 24 are ignored.
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    if (hex.empty() || ec != std::errc() || end != hex.data() + hex.size()) {
        dr::Log::Warning("hexToColor: not a hexadecimal colour: \"" + std::string(hex) + "\"");
        return Color(1.f);
    }
    return Color(static_cast<float>((v >> 16) & 255) / 255.f,
                 static_cast<float>((v >> 8) & 255) / 255.f, static_cast<float>(v & 255) / 255.f,
                 1.f);
}

Util::Color Util::strToColor(std::string_view strColor) {
    if (strColor.empty()) return Color(1.f);
    float rgb[3] = {0.f, 0.f, 0.f};
    std::size_t start = 0;
    // Reads exactly three fields; anything after a third bar is ignored. "255|0|51" gives 1, 0 and
    // 0.2.
    for (int k = 0; k < 3; ++k) {
        const std::size_t bar =
            start > strColor.size() ? std::string_view::npos : strColor.find('|', start);
        const std::string_view part =
            start > strColor.size()
                ? std::string_view()
                : strColor.substr(
                      start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (!ParseFloat(part, rgb[k])) {
            dr::Log::Warning("strToColor: not an \"r|g|b\" colour: \"" + std::string(strColor) +
                             "\"");
            return Color(1.f);
        }
        // One past the end marks that no fields are left, so a missing field is handed to
        // ParseFloat as empty text and substr is not called with a position out of range.
        start = bar == std::string_view::npos ? strColor.size() + 1 : bar + 1;
    }
    return Color(rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f, 0.f);
}

dr::GameObject* Util::GetSceneObjectInChildren(dr::GameObject* go, std::string_view goName) {
    if (!go) return nullptr;
    if (go->name == goName) return go;
    // A child's whole subtree is searched before its next sibling, so a deep match under the first
    // child wins over a direct second child.
    for (dr::Transform* child : go->transform().children())
        if (dr::GameObject* found = GetSceneObjectInChildren(&child->gameObject(), goName))
            return found;
    return nullptr;
}

void Util::DestroyChildAll(dr::Transform* root) {
    if (!root) return;
    // The children are gathered first so that the destroying loop does not walk root's own list
    // while objects are being removed from it.
    std::vector<dr::GameObject*> children;
    children.reserve(root->childCount());
    for (dr::Transform* child : root->children())
        children.push_back(&child->gameObject());
    for (dr::GameObject* child : children)
        dr::DestroyImmediate(child);
}

void Util::ChangeLayerAll(dr::GameObject* go, std::string_view layerName) {
    if (!go) return;
    const int layer = dr::Layers::NameToLayer(layerName);
    if (layer < 0) {
        dr::Log::Warning("ChangeLayerAll: no layer named \"" + std::string(layerName) + "\"");
        return;
    }
    // Set directly, so go changes layer whether or not the search below, which leaves out inactive
    // objects, returns it.
    go->layer = layer;
    std::vector<dr::Transform*> all;
    go->GetComponentsInChildren<dr::Transform>(all, false);
    for (dr::Transform* t : all)
        t->gameObject().layer = layer;
}
