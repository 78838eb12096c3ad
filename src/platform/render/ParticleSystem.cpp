/*
 * Moves a set of particles through game time and draws them as one batch of textured quads. Play,
 * Stop and the enable hook set the playing state and the clock; Simulate, run by Update, ages and
 * moves the living, then lets bursts and the steady rate call Emit, which calls Spawn. Emit and
 * Clear also work while nothing is playing. Positions are stored in world or local space as
 * worldSpace says at birth, and bounds and Draw read the same flag, so it must not change while
 * particles are alive.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/RenderContext.hpp"
#include "platform/services/Random.hpp"

namespace dr {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kGravity = 9.81f;

// A soft round dot, made once.
Texture* Dot() {
    static std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        if (s) {
            for (int y = 0; y < n; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                for (int x = 0; x < n; ++x) {
                    const float dx = (static_cast<float>(x) + 0.5f) / n * 2.f - 1.f;
                    const float dy = (static_cast<float>(y) + 0.5f) / n * 2.f - 1.f;
                    const float d = std::sqrt(dx * dx + dy * dy);
                    // Opaque out to 0.6 of the radius, then fading to nothing at the rim: d = 0.8
                    // gives 0.2 * 2.5 = 0.5.
                    const float a = std::clamp((1.f - d) * 2.5f, 0.f, 1.f);
                    row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255.f));
                }
            }
        }
        return std::make_shared<Texture>("particle", s);
    }();
    return dot.get();
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

// Equal ends take no random number, so widening a range shifts the values that later draws get.
float ParticleSystem::Range::Draw() const {
    return min == max ? min : Random::Range(min, max);
}

void ParticleSystem::Awake() {
    maxParticles = std::clamp(maxParticles, 0, 100000);
    particles_.reserve(static_cast<std::size_t>(maxParticles));
}

// Arms the start and leaves it to Simulate; playing_ is cleared so that Play then restarts the
// clock and sends the bursts at 0.
void ParticleSystem::OnRendererEnable() {
    if (playOnAwake) {
        Clear();
        playing_ = false;
        autoPlay_ = true;
    }
}

void ParticleSystem::Play() {
    autoPlay_ = false;
    if (!playing_) {
        playing_ = true;
        time_ = 0.f;
        emitCarry_ = 0.f;
        // A burst at time 0 goes out at once.
        for (const Burst& b : bursts) {
            if (b.time <= 0.f) Emit(b.count);
        }
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    autoPlay_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

// Requests past maxParticles are dropped, not kept for later: 5 wanted with 198 of 200 alive adds
// 2.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        Spawn();
}

// The order of the random draws is part of the result: angle, place, speed, lifetime, size,
// rotation, colour. Swapping two changes what a repeated run shows.
void ParticleSystem::Spawn() {
    Particle p;
    const float angle = (coneAngle != 0.f ? Random::Range(-coneAngle, coneAngle) : 0.f) * kDegToRad;
    // A zero direction cannot be normalised, so it falls back to up.
    const glm::vec2 d = glm::length(direction) > 0.f ? glm::normalize(direction) : glm::vec2(0, 1);
    const glm::vec3 localDir{d.x * std::cos(angle) - d.y * std::sin(angle),
                             d.x * std::sin(angle) + d.y * std::cos(angle), 0.f};
    glm::vec3 localPos{0.f};
    if (radius > 0.f) localPos = Random::InsideUnitCircle() * radius;
    const float speed = startSpeed.Draw();
    // Kept above zero because Draw divides the age by it.
    p.lifetime = std::max(1e-3f, startLifetime.Draw());
    p.size = startSize.Draw();
    p.rotation = startRotation.Draw();
    p.color =
        startColor == startColorB ? startColor : Lerp(startColor, startColorB, Random::Value());
    p.age = 0.f;
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.TransformPoint(localPos);
        // Rotation alone, so the object's scale moves the start point but not the speed.
        p.velocity = t.rotation() * localDir * speed;
    } else {
        p.position = localPos;
        p.velocity = localDir * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    // Comes before the dt test, so an armed start and its bursts at 0 happen even with time
    // frozen.
    if (autoPlay_) Play();
    if (!(dt > 0.f)) return;
    // Age and move what is alive; the dead are removed without changing the order.
    const glm::vec3 g{0.f, -kGravity * gravityModifier, 0.f};
    // alive never passes i, so each write lands on a slot that has been read already.
    std::size_t alive = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    // Fires in the step that crosses its time: going from 0.98 to 1.01 sends a burst at 1 once.
    // Those at 0 belong to Play and to the wrap below.
    for (const Burst& b : bursts) {
        if (b.time > 0.f && before < b.time && time_ >= b.time) Emit(b.count);
    }
    // Fractions are carried over: at rate 10 and dt 0.016 each step adds 0.16; the seventh reaches
    // 1.12, emits one and keeps 0.12.
    emitCarry_ += rateOverTime * dt;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    if (time_ >= duration) {
        if (looping && duration > 0.f) {
            // The overshoot starts the next cycle: with duration 5, a time of 5.02 becomes 0.02,
            // and bursts up to 0.02 go out now.
            time_ = std::fmod(time_, duration);
            for (const Burst& b : bursts) {
                if (b.time <= time_) Emit(b.count);
            }
        } else {
            playing_ = false;
        }
    }
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Bounds(transform().position(), glm::vec3(0.f));
    const glm::mat4 m = worldSpace ? glm::mat4(1.f) : transform().localToWorldMatrix();
    Bounds b;
    bool first = true;
    for (const Particle& p : particles_) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(p.position, 1.f));
        // The size factor runs from 1 to endSize, so the larger of the two covers the whole life.
        const float h = p.size * std::max(1.f, endSize) * 0.5f;
        const Bounds pb(w, glm::vec3(2.f * h, 2.f * h, 0.f));
        if (first) {
            b = pb;
            first = false;
        } else {
            b.Encapsulate(pb);
        }
    }
    return b;
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    Texture* tex = sprite && sprite->texture ? sprite->texture.get() : Dot();
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (sprite && sprite->texture) {
        const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
        u0 = sprite->rect.x / tw;
        u1 = (sprite->rect.x + sprite->rect.w) / tw;
        v0 = sprite->rect.y / th;
        v1 = (sprite->rect.y + sprite->rect.h) / th;
    }
    // Corners start at the bottom left while v grows down the texture, so the first two take v1.
    const glm::vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const glm::mat4 m = worldSpace ? glm::mat4(1.f) : transform().localToWorldMatrix();
    const Color tint = sharedMaterial() ? sharedMaterial()->color() : Color::White();
    ctx.Begin();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        const Color c = p.color * Lerp(Color::White(), endColor, t) * tint;
        if (c.a <= 0.f) continue;
        const float h = p.size * (1.f + (endSize - 1.f) * t) * 0.5f;
        const glm::vec3 centre = glm::vec3(m * glm::vec4(p.position, 1.f));
        const float a = p.rotation * kDegToRad;
        // cs and sn already hold the half size. The offsets are added after the transform, so the
        // object's scale spreads the centres but does not enlarge the quads.
        const float cs = std::cos(a) * h, sn = std::sin(a) * h;
        const glm::vec3 corners[4] = {
            centre + glm::vec3(-cs + sn, -sn - cs, 0), centre + glm::vec3(cs + sn, sn - cs, 0),
            centre + glm::vec3(cs - sn, sn + cs, 0), centre + glm::vec3(-cs - sn, -sn + cs, 0)};
        ctx.AddQuad(corners, uv, RenderContext::ToSdl(c));
    }
    // Particle sizes change every frame: no copies at the drawn size.
    ctx.Flush(tex, SDL_BLENDMODE_BLEND, false);
}

}  // namespace dr
