#pragma once
// The two places where the physics layer goes past Box2D's public interface, kept here so an
// upgrade has one file to check. Box2DInternals.cpp stops the build on headers other than 2.4.1.
#include <box2d/box2d.h>

namespace dr::box2d_internals {

// Sets a body's pose (as SetTransform) with its broad-phase boxes reaching ahead along the move,
// so a body carried steadily (a scrolled block, a piece below one) re-inserts its boxes only
// every few steps. SetTransform alone widens them by nothing, as it has no displacement to
// predict from, and the fixtures keep their proxies protected.
void MoveAhead(b2World& world, b2Body& body, b2Vec2 to, float angle);

// Makes the contacts of proxies moved or refiltered since the last step now rather than one step
// late: b2World::Step looks for new contacts only at its end, and the contact manager is
// reachable const only.
void FindNewContacts(b2World& world);

}  // namespace dr::box2d_internals
