#pragma once
// A list of listeners that a widget calls (a button's click, a scroll view's value change).
// Listeners may add or remove listeners, themselves included, while the event runs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace dr {

template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint32_t;

    // Returns an id for RemoveListener.
    Id AddListener(Listener fn) {
        const Id id = ++lastId_;
        listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(Id id) {
        for (auto& l : listeners_) {
            if (l.id == id) l.id = 0;
        }
        Compact();
    }
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners_)
            n += l.id != 0;
        return n;
    }
    void Invoke(Args... args) {
        ++depth_;
        // Listeners added during the call wait for the next one.
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (listeners_[i].id != 0 && listeners_[i].fn) listeners_[i].fn(args...);
        }
        --depth_;
        Compact();
    }

  private:
    struct Entry {
        Id id;
        Listener fn;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace dr
