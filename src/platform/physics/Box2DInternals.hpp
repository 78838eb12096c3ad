#pragma once
// The two places where the physics layer goes past Box2D's public interface, kept here so an
// upgrade has one file to check. Box2DInternals.cpp stops the build on headers other than 2.4.1.
#include <box2d/box2d.h>

namespace dr::box2d_internals {

// Moves a static body's broad-phase boxes ahead along `lead` before the body itself moves, so a
// steadily scrolled body re-inserts its boxes only every few steps. Box2D's own re-insertion
// (SetTransform) widens a box by the displacement of dynamic bodies alone, and the fixtures
// keep their proxies protected.
void MoveStaticAhead(b2World& world, b2Body& body, const b2Transform& to, b2Vec2 lead);

// Makes the contacts of proxies moved or refiltered since the last step now rather than one step
// late: b2World::Step looks for new contacts only at its end, and the contact manager is
// reachable const only.
void FindNewContacts(b2World& world);

}  // namespace dr::box2d_internals
