#pragma once
// A named builder of an object hierarchy. Instantiating runs the builder afresh, so copies
// never share state with each other.
#include <functional>
#include <string>

namespace dr {

class GameObject;

struct Template {
    std::string name;
    // Fills the root (already named after the template): components, children, fields.
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace dr
