#include "combat/rope/HangingRope.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Sprites.hpp"
#include "platform/render/Texture.hpp"

namespace {

constexpr float kRad2Deg = 57.29578f;
constexpr float kTwoPi = 6.2831853f;
// A pin that moves further than this in one step was placed, not carried: settle instead of
// whipping the chain across the screen.
constexpr float kJump = 2.f;
constexpr const char* kSegmentName = "RopeSegment";
constexpr const char* kEndName = "RopeEnd";

// One white world unit, stretched into each segment; shared by the ropes alive and released
// with the last of them (never at program exit, after the renderer is gone).
dr::SpritePtr SegmentSprite() {
    static std::weak_ptr<dr::Sprite> shared;
    if (dr::SpritePtr sprite = shared.lock()) return sprite;
    dr::SpritePtr sprite =
        dr::Sprites::FromTexture(dr::Texture::Solid("rope", 2, 2, dr::Color::White()),
                                 dr::RectF{0, 0, 2, 2}, {0.5f, 0.5f}, 2.f);
    shared = sprite;
    return sprite;
}

dr::Transform* FirstPicture(dr::GameObject& root) {
    for (dr::Transform* child : root.transform().children()) {
        const dr::GameObject& go = child->gameObject();
        if (go.name != kSegmentName && go.GetComponent<dr::SpriteRenderer>()) return child;
    }
    return nullptr;
}

}  // namespace

HangingRope& HangingRope::Attach(dr::GameObject& root, dr::Transform* picture) {
    if (!picture) picture = FirstPicture(root);
    dr::Transform* end = nullptr;
    if (picture) {
        // The picture rides in a node of its own, so whatever animates it (a bob, a pulse) keeps
        // its local placement while the rope moves the node.
        end = &dr::GameObject::Create(kEndName, &root.transform())->transform();
        picture->SetParent(end, false);
    }
    auto* rope = root.AddComponent<HangingRope>();
    rope->hanging = end;
    // Inside a template build the rope wakes later and builds then; added to a live object it
    // has woken already, before it knew its picture.
    rope->m_attached = true;
    if (rope->m_awoken) rope->Build();
    return *rope;
}

void HangingRope::Awake() {
    // Pooled copies wake when the pool makes them, so the chain is ready before a run needs it.
    m_awoken = true;
    if (m_attached) Build();
}

void HangingRope::Start() {
    // A rope added without Attach has had its fields set by now.
    Build();
}

void HangingRope::OnEnable() {
    // Pooled copies come back elsewhere; each life starts still and with its own sway.
    m_phase = dr::Time::time();
    Settle();
}

glm::vec3 HangingRope::AnchorPosition() const {
    const glm::vec3 p = transform().position();
    const float t = dr::Time::time() - m_phase;
    const float sway = swayPeriod > 0.f ? swayAmplitude * std::sin(t * kTwoPi / swayPeriod) : 0.f;
    return {p.x + anchorOffset.x + sway, p.y + anchorOffset.y, p.z};
}

glm::vec3 HangingRope::EndPosition() const {
    if (m_rope.particles.empty()) return transform().position();
    return m_rope.particles.back()->pos;
}

void HangingRope::Build() {
    if (m_built) return;
    m_built = true;
    if (links < 1) links = 1;
    m_phase = dr::Time::time();
    const glm::vec3 top = AnchorPosition();
    const glm::vec3 down{0.f, -linkLength * static_cast<float>(links), 0.f};
    m_rope.Gravity(stepGravity);
    m_rope.AddChain(top, top + down, links + 1, stiffness);
    m_pin = m_rope.AddConstraint<PinConstraint>(m_rope.particles.front());
    if (!hanging) {
        // A little slack, so the tether still sways between its two ends.
        m_rope.particles.back()->pos = transform().position();
        m_tether =
            m_rope.AddConstraint<PinConstraint>(m_rope.particles.back(), transform().position());
        for (auto& c : m_rope.constraints) {
            if (auto* d = dynamic_cast<DistanceConstraint*>(c.get())) d->distance *= 1.15f;
        }
    }

    int order = 0;
    std::string layer = "Default";
    const dr::GameObject& drawn = hanging ? hanging->gameObject() : gameObject();
    if (const auto* picture = drawn.GetComponentInChildren<dr::SpriteRenderer>()) {
        order = picture->sortingOrder - 1;
        layer = picture->sortingLayerName();
    }
    m_segments.reserve(static_cast<std::size_t>(links));
    for (int i = 0; i < links; ++i) {
        auto* segment = dr::GameObject::Create(kSegmentName, &transform());
        auto* sprite = segment->AddComponent<dr::SpriteRenderer>(SegmentSprite());
        sprite->color = lineColor;
        sprite->sortingOrder = order;
        sprite->sortingLayerName(layer);
        m_segments.emplace_back(&segment->transform());
    }
    Settle();
}

void HangingRope::Settle() {
    if (m_rope.particles.empty()) return;
    const glm::vec3 top = AnchorPosition();
    const glm::vec3 bottom =
        hanging ? top + glm::vec3(0.f, -linkLength * links, 0.f) : transform().position();
    const std::size_t n = m_rope.particles.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        VerletParticle& p = *m_rope.particles[i];
        p.pos = top + (bottom - top) * t;
        p.lastPos = p.pos;
    }
    if (m_pin) m_pin->pos = top;
    if (m_tether) m_tether->pos = bottom;
    m_lastAnchor = top;
}

void HangingRope::FixedUpdate() {
    const glm::vec3 anchor = AnchorPosition();
    if (glm::length(anchor - m_lastAnchor) > kJump) Settle();
    m_lastAnchor = anchor;
    if (m_pin) m_pin->pos = anchor;
    if (m_tether) m_tether->pos = transform().position();
    m_rope.ForceUpdate(kStep);
}

void HangingRope::LateUpdate() {
    DrawSegments();
    dr::Transform* picture = hanging.Get();
    if (!picture || m_rope.particles.size() < 2) return;
    const glm::vec3 end = EndPosition();
    const glm::vec3 before = m_rope.particles[m_rope.particles.size() - 2]->pos;
    // The picture hangs from its top: it tilts the way the last link leans from straight down.
    const glm::vec3 along = end - before;
    const float tilt = std::atan2(along.x, -along.y) * kRad2Deg;
    picture->position({end.x, end.y, picture->position().z});
    picture->eulerAngles({0.f, 0.f, tilt});
}

void HangingRope::DrawSegments() {
    const std::size_t count = m_segments.size();
    // The parent's scale divides out, so the line keeps its width on a scaled object. Placing
    // the segments does not change it, so it is read once for all of them.
    const glm::vec3 parentScale = transform().lossyScale();
    for (std::size_t i = 0; i < count && i + 1 < m_rope.particles.size(); ++i) {
        dr::Transform* segment = m_segments[i].Get();
        if (!segment) continue;
        const glm::vec3 a = m_rope.particles[i]->pos;
        const glm::vec3 b = m_rope.particles[i + 1]->pos;
        const glm::vec3 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        segment->position({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z});
        segment->eulerAngles({0.f, 0.f, std::atan2(d.y, d.x) * kRad2Deg});
        segment->localScale({length / (parentScale.x != 0.f ? parentScale.x : 1.f),
                             lineWidth / (parentScale.y != 0.f ? parentScale.y : 1.f), 1.f});
    }
}
