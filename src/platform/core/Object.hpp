#pragma once
// Base of everything a weak handle can point at. Each live object owns a slot in a registry;
// destroying it bumps the slot's generation so every handle to it reads as absent.
#include <cstdint>
#include <vector>

namespace dr {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

  private:
    template <class T>
    friend class Ref;
    std::uint32_t slot_;
    std::uint32_t generation_;
};

class ObjectRegistry {
  public:
    static Object* Lookup(std::uint32_t slot, std::uint32_t generation) {
        auto& e = Entries();
        if (slot >= e.size()) return nullptr;
        const Entry& entry = e[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    static std::size_t LiveCount();

  private:
    friend class Object;
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };
    // Inline: every handle lookup goes through it.
    static std::vector<Entry>& Entries() {
        // Slot 0 is never handed out: a default handle (slot 0, generation 0) finds nothing.
        static std::vector<Entry> entries = [] {
            std::vector<Entry> e;
            e.reserve(4096);
            e.push_back(Entry{nullptr, 1});
            return e;
        }();
        return entries;
    }
    static std::vector<std::uint32_t>& FreeSlots();
};

}  // namespace dr
