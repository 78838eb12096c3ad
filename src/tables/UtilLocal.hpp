#pragma once
// Static shortcut for localized texts: looks ids up in the string table of the current language
// and fills composite placeholders such as "{0}" or "{1:N0}".
#include <span>
#include <string>
#include <string_view>

#include "tables/CompositeArg.hpp"

class UtilLocal {
  public:
    // The text for the id in the current language, or "No Text".
    static std::string Get(int id);

    // The text used as a composite format with the arguments; "" (and an info log line with the
    // failure) when the text does not fit the arguments.
    template <typename... Args>
    static std::string Get(int id, const Args&... args) {
        const CompositeArg list[] = {CompositeArg(args)...};
        return FormatText(Get(id), std::span<const CompositeArg>(list, sizeof...(Args)));
    }

    // The formatting step of Get(id, args), for texts that do not come from the table.
    static std::string FormatText(std::string_view text, std::span<const CompositeArg> args);
};
