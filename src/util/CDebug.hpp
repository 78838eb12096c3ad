#pragma once
// Log lines for debug builds only: silent unless the build's debug flag is set, so a shipped
// game writes nothing through here.
#include <string>
#include <string_view>

#include "tables/CompositeFormat.hpp"

class CDebug {
  public:
    static bool Enabled();

    static void log(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);

    template <typename... Args>
    static void logFormat(std::string_view format, const Args&... args) {
        if (Enabled()) log(Fill(format, args...));
    }
    template <typename... Args>
    static void warningFormat(std::string_view format, const Args&... args) {
        if (Enabled()) warning(Fill(format, args...));
    }
    template <typename... Args>
    static void errorFormat(std::string_view format, const Args&... args) {
        if (Enabled()) error(Fill(format, args...));
    }

  private:
    // A format that does not fit its arguments is written as it stands, so the line is not lost.
    template <typename... Args>
    static std::string Fill(std::string_view format, const Args&... args) {
        std::string out;
        if constexpr (sizeof...(Args) == 0) {
            if (CompositeFormat::TryFormat(format, {}, out)) return out;
        } else {
            const CompositeArg list[] = {CompositeArg(args)...};
            if (CompositeFormat::TryFormat(
                    format, std::span<const CompositeArg>(list, sizeof...(Args)), out))
                return out;
        }
        return std::string(format);
    }
};
