#pragma once
// A small map keyed by int that is visited in slot order: entries keep the order they were
// added in, and a new entry takes the slot freed most recently (last freed, first reused).
// Profile maps and table maps hold a handful to a few dozen entries, so lookups scan.
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class IntMap {
  public:
    struct Slot {
        int key = 0;
        T value{};
        bool used = false;
    };

    template <class SlotIt, class Ref>
    class Iterator {
      public:
        Iterator(SlotIt it, SlotIt end) : it_(it), end_(end) { Skip(); }
        Ref operator*() const { return Ref{it_->key, it_->value}; }
        Iterator& operator++() {
            ++it_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return it_ == other.it_; }

      private:
        void Skip() {
            while (it_ != end_ && !it_->used)
                ++it_;
        }
        SlotIt it_, end_;
    };

    struct Entry {
        int key;
        T& value;
    };
    struct ConstEntry {
        int key;
        const T& value;
    };
    using iterator = Iterator<typename std::vector<Slot>::iterator, Entry>;
    using const_iterator = Iterator<typename std::vector<Slot>::const_iterator, ConstEntry>;

    iterator begin() { return iterator(slots_.begin(), slots_.end()); }
    iterator end() { return iterator(slots_.end(), slots_.end()); }
    const_iterator begin() const { return const_iterator(slots_.begin(), slots_.end()); }
    const_iterator end() const { return const_iterator(slots_.end(), slots_.end()); }

    std::size_t size() const { return slots_.size() - free_.size(); }
    bool empty() const { return size() == 0; }
    bool contains(int key) const { return Find(key) != nullptr; }

    T* Find(int key) {
        for (auto& s : slots_) {
            if (s.used && s.key == key) return &s.value;
        }
        return nullptr;
    }
    const T* Find(int key) const { return const_cast<IntMap*>(this)->Find(key); }

    // Adds the entry; false (and nothing changed) when the key is already there.
    bool Add(int key, T value) {
        if (contains(key)) return false;
        if (!free_.empty()) {
            Slot& s = slots_[free_.back()];
            free_.pop_back();
            s.key = key;
            s.value = std::move(value);
            s.used = true;
        } else {
            slots_.push_back(Slot{key, std::move(value), true});
        }
        return true;
    }

    bool Remove(int key) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].used && slots_[i].key == key) {
                slots_[i].used = false;
                slots_[i].value = T{};
                free_.push_back(i);
                return true;
            }
        }
        return false;
    }

    void clear() {
        slots_.clear();
        free_.clear();
    }

    // Keys in visiting order.
    std::vector<int> Keys() const {
        std::vector<int> keys;
        keys.reserve(size());
        for (const auto& s : slots_) {
            if (s.used) keys.push_back(s.key);
        }
        return keys;
    }

  private:
    std::vector<Slot> slots_;
    std::vector<std::size_t> free_;
};
