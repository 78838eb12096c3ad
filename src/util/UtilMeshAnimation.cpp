/*
 * Builds a one-by-one quad and answers questions about a sprite animator's clips by name. The
 * animator queries accept null and then give null, zero or false.
 */
#include "util/Util.hpp"

#include "platform/render/AnimationClip.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/SpriteAnimator.hpp"

std::shared_ptr<dr::Mesh> Util::CreateMesh() {
    auto mesh = std::make_shared<dr::Mesh>();
    mesh->vertices = {
        {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {-0.5f, -0.5f, 0.f}};
    mesh->uv = {{1.f, 1.f}, {1.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}};
    // The two triangles share the edge 1-2 and both run clockwise in the x-y plane with y up;
    // reordering one would make it face the other way.
    mesh->triangles = {0, 1, 2, 2, 1, 3};
    return mesh;
}

const dr::AnimationClip* Util::findAnimationClip(const dr::SpriteAnimator* animator,
                                                 std::string_view clipName) {
    if (!animator) return nullptr;
    // GetClip does not change the animator; it only lacks a const overload.
    return const_cast<dr::SpriteAnimator*>(animator)->GetClip(clipName);
}

float Util::getAnimationLength(const dr::SpriteAnimator* animator, std::string_view clipName) {
    const dr::AnimationClip* clip = findAnimationClip(animator, clipName);
    // Zero also stands for a missing animator or an unknown clip, so a caller cannot tell these
    // from an empty clip.
    return clip ? clip->Length() : 0.f;
}

bool Util::isPlayingAnimation(const dr::SpriteAnimator* animator, std::string_view clipName) {
    return animator && animator->currentState() == clipName;
}
