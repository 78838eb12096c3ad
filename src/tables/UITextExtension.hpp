#pragma once
// Sets a UI text's content; a missing text is left alone.
#include <string_view>

namespace dr {
class Text;
}

class UITextExtension {
  public:
    static void SetText(dr::Text* text, std::string_view str);
};
