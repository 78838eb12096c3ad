#pragma once
// The general toolbox: number, time, date, version, hash, colour and scene-tree helpers.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/GameObject.hpp"
#include "util/DateTime.hpp"

namespace dr {
class Mesh;
class SpriteAnimator;
struct AnimationClip;
}  // namespace dr

class Util {
  public:
    using Color = glm::vec4;
    enum class TextEncoding { Utf8, Unicode /* UTF-16 little endian */, Ascii };

    static std::string GetComma(std::int64_t number);
    // Time left as one unit, counted up, in Korean: "2일", "3시", "1분".
    static std::string GetCrearDate(std::int64_t second);
    static std::string GetFormatTime(std::int64_t second);      // 3725 -> "01:02:05"
    static std::string GetFormatTimeMin(std::int64_t second);   // 3725 -> "62:05"
    static std::string GetFormatTimeHour(std::int64_t second);  // 3725 -> "01:02"
    // Seconds as "mm:ss:hh" (hundredths after the second colon): 75.5 -> "01:15:50".
    static std::string GetFormatTimeMilliseconds(float millisecond);
    // A date text shown in local time as "yy/MM/dd" (the culture's separator); "" if unreadable.
    static std::string GetFormatStringTime(std::string_view stringTime);

    // Dates in the game's culture (its language). Nothing when the text is not a date.
    static std::optional<DateTime> ToDateTime(std::string_view value);
    static bool TryDateTimeParse(std::string_view s, DateTime& result);
    static std::string ToString(const DateTime& dt);
    static std::string ToString(const DateTime& dt, std::string_view format);

    // Start of the current period of an 18-hour-per-day, 15-day cycle that began at startTime;
    // now when the text is not a date.
    static DateTime GetCurStartTime(std::string_view startTime);
    // Once-a-day gate kept in the integer preference `stringType`: true when today's turn is
    // still open (and, with isSave, closes it until the coming local midnight).
    static bool CheckToday(std::string_view stringType, bool isSave);

    // Offset from UTC now, in seconds, of the named zone (the device's for ""); an unknown id
    // is reported through CDebug and gives the device's offset.
    static std::int64_t getTimeZoneTimeSpan(std::string_view zoneId);
    // Whole minutes of the zone's offset minus the server's offset in minutes.
    static int getDiffTimeZoneOffsetWithServer(int serverTimeZoneOffset, std::string_view zoneId);

    static std::string minuteToStr(int minute);  // 135 -> "02:15"
    // Smallest and largest; INT_MAX and INT_MIN for an empty list.
    static void getMinMax(std::span<const int> list, int& min, int& max);
    // Letters and digits drawn from the game's random generator.
    static std::string RandomString(int length);
    // 32 lower-case hex digits of the MD5 of the UTF-8 text.
    static std::string GetMD5Hash(std::string_view input);
    static std::string GetRare(int rareCount);  // 3 -> "111"
    static std::string Base64Encode(std::string_view src, TextEncoding enc = TextEncoding::Utf8);
    // preVer <= client <= curVer for dotted versions (major.minor[.build[.revision]]);
    // nothing when a version is malformed.
    static std::optional<bool> CheckVersion(std::string_view client, std::string_view preVer,
                                            std::string_view curVer);
    static bool CheckMobileRunTime();
    // Width and height reduced by their greatest common divisor (1920 x 1080 -> 16, 9).
    static void calcResolutionRadio(int width, int height, int& w_ratio, int& h_ratio);
    // "RRGGBB" in hex, opaque. An unreadable text logs a warning and gives opaque white.
    static Color hexToColor(std::string_view hex);
    // "r|g|b" in 0..255 with alpha 0; opaque white for an empty text. An unreadable text logs
    // a warning and gives opaque white.
    static Color strToColor(std::string_view strColor);

    // First object named goName, depth first from go itself, inactive ones included.
    static dr::GameObject* GetSceneObjectInChildren(dr::GameObject* go, std::string_view goName);
    // First component of type T, in the same order, whose object is named goName.
    template <class T>
    static T* GetSceneObjectInChildren(dr::GameObject* go, std::string_view goName) {
        if (!go) return nullptr;
        std::vector<T*> found;
        go->GetComponentsInChildren<T>(found, true);
        for (T* c : found)
            if (c->gameObject().name == goName) return c;
        return nullptr;
    }
    // Destroys every direct child of root at once.
    static void DestroyChildAll(dr::Transform* root);
    // Puts go and its active descendants on the named layer; an unknown name changes nothing.
    static void ChangeLayerAll(dr::GameObject* go, std::string_view layerName);

    // A unit quad centred on the origin in the z = 0 plane, texture corners at its corners.
    // The engine's meshes are unlit and carry no normals; every face of it looks along -z.
    static std::shared_ptr<dr::Mesh> CreateMesh();
    // The animator's clip of that name, or nullptr (also for a null animator).
    static const dr::AnimationClip* findAnimationClip(const dr::SpriteAnimator* animator,
                                                      std::string_view clipName);
    // That clip's length in seconds; 0 without one.
    static float getAnimationLength(const dr::SpriteAnimator* animator, std::string_view clipName);
    // The animator's current state is the named clip.
    static bool isPlayingAnimation(const dr::SpriteAnimator* animator, std::string_view clipName);
};
