#pragma once
// The saved form of the profile. Written with members in a fixed order, maps keyed by the id
// in decimal; read with member names in any letter case, unknown members ignored and defaults
// kept for missing ones.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "profile/User.hpp"

class ProfileJson {
  public:
    using Json = nlohmann::ordered_json;

    enum class Status {
        Ok,         // a profile was read
        NoProfile,  // the empty text or JSON null: nothing to read
        Invalid,    // not JSON, or not the shape of a profile
    };
    struct ReadResult {
        Status status = Status::NoProfile;
        User user;
        std::string error;  // why, when Invalid
    };

    static Json ToJson(const User& user);
    // Compact (one line) or indented by two spaces per level.
    static std::string Write(const User& user, bool indented);
    // The compact form into a caller's buffer: the same text as Write(user, false), built
    // without a document tree so that a save on every coin allocates nothing once the buffer
    // has grown.
    static void WriteCompact(const User& user, std::string& out);
    static ReadResult Read(std::string_view text);
    // Read for a save file: a JSON object without a "ver" number and a "submarineGroup" object
    // (which every save of this game has) is Invalid too, as a damaged file is.
    static ReadResult ReadSaved(std::string_view text);
    // Throws ProfileError when the document is not a profile.
    static User FromJson(const Json& doc);
};
