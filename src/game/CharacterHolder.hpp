#pragma once
// The submarine templates, one per model; picks the one of the profile's selected submarine.
#include <vector>

#include "platform/core/Engine.hpp"

class CharacterHolder : public dr::Behaviour {
  public:
    static inline dr::Ref<CharacterHolder> Instance;

    std::vector<dr::Template> Characters;

    void Awake() override { Instance = this; }

    // The first template whose name contains the selected submarine's id, else the first one;
    // null when there are no templates at all.
    const dr::Template* GetPickedCharacter() const;
    // The same choice for a given id (0 = none selected).
    const dr::Template* PickFor(int submarineId) const;
};
