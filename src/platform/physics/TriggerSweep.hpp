#pragma once
// Finds the overlapping boxes among a set kept sorted along x from one step to the next: boxes
// move little per step, so re-sorting is an insertion sort of a nearly sorted list (of indices:
// the entries stay where they are), and a new box joins at the end. Only pairs of which at least
// one box moves are reported; boxes that stand still never need to meet each other. Each box also
// says which kinds and layers it meets, and the boxes begun and not ended are kept by layer, so a
// box looks only among the layers it meets (a column of bullets never walks its own column) and
// pairs that could never count are dropped before their boxes are compared. The owner updates the
// boxes in place between calls.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace dr {

template <class Item>
class TriggerSweep {
  public:
    struct Entry {
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool active = false;  // takes part in the next search
        bool moving = false;
        // Two boxes meet only if each one's `kinds` holds the other's `kind` bit and its `layers`
        // the other's `layer` bit (layer below 32; the owner keeps both tables symmetric).
        std::uint8_t kind = 0, kinds = 0xFF;
        std::uint8_t layer = 0;
        std::uint32_t layers = 0xFFFFFFFFu;
        Item item{};
    };

    void Reserve(std::size_t n) {
        entries_.reserve(n);
        order_.reserve(n);
        for (auto* lists : {&openMoving_, &openStill_}) {
            for (auto& open : *lists)
                open.reserve(n);
        }
    }
    void Add(const Item& item) {
        Entry e;
        e.item = item;
        order_.push_back(static_cast<std::uint32_t>(entries_.size()));
        entries_.push_back(e);
    }
    // Drops the entries whose item matches; the others keep their order along x. An entry's
    // place in entries() may change.
    template <class Pred>
    void RemoveIf(Pred pred) {
        for (std::size_t i = 0; i < entries_.size();) {
            if (!pred(entries_[i].item)) {
                ++i;
                continue;
            }
            // The last entry takes the slot.
            const auto slot = static_cast<std::uint32_t>(i);
            const auto last = static_cast<std::uint32_t>(entries_.size() - 1);
            if (slot != last) entries_[i] = std::move(entries_.back());
            entries_.pop_back();
            std::size_t n = 0;
            for (std::uint32_t o : order_) {
                if (o != slot) order_[n++] = o == last ? slot : o;
            }
            order_.resize(n);
        }
    }
    void Clear() {
        entries_.clear();
        order_.clear();
    }
    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Calls f(a, b) once for every pair of active entries that meet, whose boxes overlap (edges
    // touching count) and at least one of which moves. Along x, each box meets the boxes still
    // open when it starts: a moving one all of them, a still one the moving ones alone.
    template <class F>
    void ForEachOverlap(F f) {
        Sort();
        // Only the lists of the layers marked may hold anything.
        for (std::uint32_t bits = movingLayers_; bits; bits &= bits - 1)
            openMoving_[static_cast<std::size_t>(std::countr_zero(bits))].clear();
        for (std::uint32_t bits = stillLayers_; bits; bits &= bits - 1)
            openStill_[static_cast<std::size_t>(std::countr_zero(bits))].clear();
        movingLayers_ = stillLayers_ = 0;
        for (std::uint32_t slot : order_) {
            const Entry& e = entries_[slot];
            if (!e.active) continue;
            MeetLayers(openMoving_, movingLayers_, e, f);
            if (e.moving) MeetLayers(openStill_, stillLayers_, e, f);
            auto& lists = e.moving ? openMoving_ : openStill_;
            lists[e.layer].push_back(slot);
            (e.moving ? movingLayers_ : stillLayers_) |= 1u << e.layer;
        }
    }

  private:
    using Open = std::array<std::vector<std::uint32_t>, 32>;

    void Sort() {
        for (std::size_t i = 1; i < order_.size(); ++i) {
            const std::uint32_t slot = order_[i];
            const float x = entries_[slot].minX;
            if (!(x < entries_[order_[i - 1]].minX)) continue;
            std::size_t j = i;
            for (; j > 0 && x < entries_[order_[j - 1]].minX; --j)
                order_[j] = order_[j - 1];
            order_[j] = slot;
        }
    }

    // Meets e with the open boxes of the layers it meets; `layers` keeps the non-empty lists.
    template <class F>
    void MeetLayers(Open& open, std::uint32_t& layers, const Entry& e, F& f) {
        for (std::uint32_t bits = layers & e.layers; bits; bits &= bits - 1) {
            const int l = std::countr_zero(bits);
            auto& list = open[static_cast<std::size_t>(l)];
            Meet(list, e, f);
            if (list.empty()) layers &= ~(1u << l);
        }
    }

    // Calls f with e and each open entry overlapping it, dropping those closed before e starts.
    template <class F>
    void Meet(std::vector<std::uint32_t>& open, const Entry& e, F& f) {
        for (std::size_t k = 0; k < open.size();) {
            const Entry& o = entries_[open[k]];
            if (o.maxX < e.minX) {
                open[k] = open.back();
                open.pop_back();
                continue;
            }
            if (((o.kinds >> e.kind) & 1u) && !(e.minY > o.maxY || o.minY > e.maxY)) f(o, e);
            ++k;
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> order_;  // the entries by their boxes' left edge
    // Indices of boxes begun and not ended, by layer, and the layers whose lists are not empty.
    Open openMoving_, openStill_;
    std::uint32_t movingLayers_ = 0, stillLayers_ = 0;
};

}  // namespace dr
