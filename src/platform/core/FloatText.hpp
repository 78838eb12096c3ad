#pragma once
// Floats to and from text without std::from_chars / std::to_chars for floating point, which not
// every standard library the game builds with has. Results are the same: reading is correctly
// rounded, writing gives the shortest text that reads back as the same float.
#include <string_view>

namespace dr {

// The whole of `text` as a decimal float ("1.5", "-2e3", "inf"); false for anything else,
// including leading blanks, a '+' sign, hexadecimal and values out of range. `value` is left
// alone on failure.
bool ParseFloat(std::string_view text, float& value);

// The shortest decimal that reads back as `value`, written into `buffer`.
std::string_view ShortestFloat(float value, char (&buffer)[32]);

}  // namespace dr
