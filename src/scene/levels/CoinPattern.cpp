/*
 * Turns a pattern description into coin positions by adding an offset to start for each index. The
 * appending Expand does the work and never clears its output, so several patterns can share one
 * vector.
 */
#include "scene/levels/CoinPattern.hpp"

#include <cmath>
#include <numbers>

namespace CoinPatterns {

void Expand(const CoinPattern& p, std::vector<glm::vec2>& out) {
    const float pi = std::numbers::pi_v<float>;
    const int count = p.count < 0 ? 0 : p.count;
    switch (p.kind) {
        case CoinPatternKind::Line:
            for (int i = 0; i < count; ++i) {
                out.push_back(p.start + glm::vec2(i * p.spacing, i * p.rise));
            }
            break;
        case CoinPatternKind::Arc:
            for (int i = 0; i < count; ++i) {
                // Five coins give t of 0, 0.25, 0.5, 0.75 and 1, so the third sits at full
                // amplitude. A single coin takes t 0 to avoid dividing by zero.
                float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.f;
                out.push_back(p.start + glm::vec2(i * p.spacing, p.amplitude * std::sin(pi * t)));
            }
            break;
        case CoinPatternKind::Wave: {
            // Without a wavelength, five coins 0.8 apart span 3.2, which puts index 1 at the crest
            // and index 3 at the trough. A lone coin has length 0 and stays at start height.
            float length = p.wavelength > 0.f ? p.wavelength : (count - 1) * p.spacing;
            for (int i = 0; i < count; ++i) {
                float x = i * p.spacing;
                float y = length > 0.f ? p.amplitude * std::sin(2.f * pi * x / length) : 0.f;
                out.push_back(p.start + glm::vec2(x, y));
            }
            break;
        }
        case CoinPatternKind::Grid:
            for (int r = 0; r < p.rows; ++r) {
                for (int c = 0; c < count; ++c) {
                    out.push_back(p.start + glm::vec2(c * p.spacing, r * p.spacing));
                }
            }
            break;
    }
}

std::vector<glm::vec2> Expand(const CoinPattern& pattern) {
    std::vector<glm::vec2> out;
    Expand(pattern, out);
    return out;
}

// An unknown name leaves kind untouched.
bool KindFromName(std::string_view name, CoinPatternKind& kind) {
    if (name == "line")
        kind = CoinPatternKind::Line;
    else if (name == "arc")
        kind = CoinPatternKind::Arc;
    else if (name == "wave")
        kind = CoinPatternKind::Wave;
    else if (name == "grid")
        kind = CoinPatternKind::Grid;
    else
        return false;
    return true;
}

}  // namespace CoinPatterns
