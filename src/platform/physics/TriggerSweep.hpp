#pragma once
// Finds the overlapping boxes among a set kept sorted along x from one step to the next: boxes
// move little per step, so re-sorting is an insertion sort of a nearly sorted list, and a new box
// joins at the end. Only pairs of which at least one box moves are reported; boxes that stand
// still never need to meet each other. The owner updates the boxes in place between calls.
#include <cstddef>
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
        Item item{};
    };

    void Reserve(std::size_t n) {
        entries_.reserve(n);
        openMoving_.reserve(n);
        openStill_.reserve(n);
    }
    void Add(const Item& item) {
        Entry e;
        e.item = item;
        entries_.push_back(e);
    }
    // Drops the entries whose item matches, keeping the others' order.
    template <class Pred>
    void RemoveIf(Pred pred) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (pred(entries_[i].item)) continue;
            if (kept != i) entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
        entries_.resize(kept);
    }
    void Clear() { entries_.clear(); }
    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Calls f(a, b) once for every pair of active entries whose boxes overlap (edges touching
    // count) and at least one of which moves. Along x, each box meets the boxes still open when
    // it starts: a moving one all of them, a still one the moving ones alone.
    template <class F>
    void ForEachOverlap(F f) {
        Sort();
        openMoving_.clear();
        openStill_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            if (!e.active) continue;
            Meet(openMoving_, e, f);
            if (e.moving) Meet(openStill_, e, f);
            (e.moving ? openMoving_ : openStill_).push_back(i);
        }
    }

  private:
    void Sort() {
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            if (!(entries_[i].minX < entries_[i - 1].minX)) continue;
            Entry e = std::move(entries_[i]);
            std::size_t j = i;
            for (; j > 0 && e.minX < entries_[j - 1].minX; --j)
                entries_[j] = std::move(entries_[j - 1]);
            entries_[j] = std::move(e);
        }
    }

    // Calls f with e and each open entry overlapping it, dropping those closed before e starts.
    template <class F>
    void Meet(std::vector<std::size_t>& open, const Entry& e, F& f) {
        for (std::size_t k = 0; k < open.size();) {
            const Entry& o = entries_[open[k]];
            if (o.maxX < e.minX) {
                open[k] = open.back();
                open.pop_back();
                continue;
            }
            if (!(e.minY > o.maxY || o.minY > e.maxY)) f(o, e);
            ++k;
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::size_t> openMoving_, openStill_;  // indices of boxes begun and not ended
};

}  // namespace dr
