#pragma once
// Offsets of named time zones ("Asia/Seoul") from the system's zone database.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TimeZoneFile {
  public:
    // The zone's offset from UTC at the given instant (seconds since 1970 UTC), in seconds.
    // Nothing, with the reason in `error`, for an id the system does not know. Ids are zone
    // names only: anything that could leave the zone folder ("..", absolute paths) is unknown.
    static std::optional<std::int64_t> OffsetAt(std::string_view zoneId, std::int64_t utcSeconds,
                                                std::string& error);

    // The folder searched.
    static const std::string& Folder();
};
