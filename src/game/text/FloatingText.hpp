#pragma once
// The label of a floating-text copy (a shark's score popping up where it died).
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/core/Engine.hpp"
#include "platform/render/Color.hpp"

namespace dr {
class Text;
}

class FloatingText : public dr::Behaviour {
  public:
    dr::Ref<dr::Text> floatingText;

    // Colour first, then the content.
    void SetText(std::string_view text, dr::Color color);
    // The same with the colour as RGBA floats (x = red ... w = alpha).
    void SetText(std::string_view text, glm::vec4 color) {
        SetText(text, dr::Color{color.x, color.y, color.z, color.w});
    }
};
