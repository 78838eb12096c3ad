#pragma once
// Composite formatting as the string table writes it: "{index[,alignment][:format]}" items,
// "{{" and "}}" for literal braces. Number formats are the usual standard ones ("D2", "N0",
// "F1", "X4", "P0", "E3", "G", "R") and custom patterns ("00", "#,0", "00.00", "0.##",
// "#,##0;(#,##0);zero", with '%', scaling commas, quoted literals and '\' escapes). Both game
// languages (Korean and English) group with "," and use "." as the decimal point.
#include <span>
#include <string>
#include <string_view>

#include "tables/CompositeArg.hpp"

class CompositeFormat {
  public:
    // Appends the filled text to `out`. False, with the reason in `error`, when the text is
    // malformed or names an argument or a format that does not fit; `out` is then unspecified.
    static bool TryFormat(std::string_view format, std::span<const CompositeArg> args,
                          std::string& out, std::string* error = nullptr);

    // One value written with a format string (empty: the value's plain form).
    static bool TryFormatValue(const CompositeArg& arg, std::string_view spec, std::string& out,
                               std::string* error = nullptr);

    // Convenience for callers that only need the text: "" when formatting fails.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        std::string out;
        if constexpr (sizeof...(Args) == 0) {
            if (!TryFormat(format, {}, out)) return {};
        } else {
            const CompositeArg list[] = {CompositeArg(args)...};
            if (!TryFormat(format, std::span<const CompositeArg>(list, sizeof...(Args)), out))
                return {};
        }
        return out;
    }
};
