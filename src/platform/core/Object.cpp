/*
 * Gives each object a registry slot on construction, reusing freed slots first, and releases it on
 * destruction.
 */
#include "platform/core/Object.hpp"

namespace dr {

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<std::uint32_t> slots;
    return slots;
}

std::size_t ObjectRegistry::LiveCount() {
    // The 1 is the reserved slot 0, which is neither live nor in the free list.
    return Entries().size() - 1 - FreeSlots().size();
}

Object::Object() {
    auto& entries = ObjectRegistry::Entries();
    auto& free = ObjectRegistry::FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(entries.size());
        entries.push_back({});
    }
    auto& entry = entries[slot_];
    entry.object = this;
    generation_ = entry.generation;
}

Object::~Object() {
    auto& entry = ObjectRegistry::Entries()[slot_];
    entry.object = nullptr;
    // The next object in this slot takes the new generation, so handles to the old one no longer
    // match.
    ++entry.generation;
    ObjectRegistry::FreeSlots().push_back(slot_);
}

}  // namespace dr
