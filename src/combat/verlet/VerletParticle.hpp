#pragma once
// A point of the rope simulation. Its velocity is implied by where it was one step ago.
#include <glm/vec3.hpp>

struct VerletParticle {
    explicit VerletParticle(glm::vec3 position) : pos(position), lastPos(position) {}

    glm::vec3 pos;
    glm::vec3 lastPos;
};
