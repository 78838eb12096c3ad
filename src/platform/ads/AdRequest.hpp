#pragma once
// A load request of the rewarded SDK, with optional text extras (e.g. "npa" = "1" asks for
// non-personalised adverts).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dr {

class AdRequest {
  public:
    AdRequest& AddExtra(std::string key, std::string value) {
        for (auto& [k, v] : extras_) {
            if (k == key) {
                v = std::move(value);
                return *this;
            }
        }
        extras_.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // Null when the request has no such extra.
    const std::string* Extra(std::string_view key) const {
        for (const auto& [k, v] : extras_) {
            if (k == key) return &v;
        }
        return nullptr;
    }

  private:
    std::vector<std::pair<std::string, std::string>> extras_;
};

}  // namespace dr
