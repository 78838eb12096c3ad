#pragma once
// A small particle effect: continuous emission and bursts from a cone around the object's up
// direction, lifetime, start speed/size/colour ranges, a fade and size change over life, and
// gravity. It simulates on game time (a time scale of 0 freezes it) and draws every random
// value from dr::Random, so headless runs repeat exactly.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Color.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"

namespace dr {

class ParticleSystem : public Renderer {
  public:
    struct Range {
        float min = 1.f, max = 1.f;
        float Draw() const;
    };
    struct Burst {
        float time = 0.f;  // seconds into each cycle
        int count = 10;
    };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age, lifetime, size, rotation;
        Color color;
    };

    // Main settings.
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 200;
    Range startLifetime{1.f, 1.f};
    Range startSpeed{2.f, 2.f};
    Range startSize{0.2f, 0.2f};
    Range startRotation{0.f, 0.f};  // degrees
    Color startColor = Color::White();
    Color startColorB = Color::White();  // colours are drawn between startColor and this one
    // Multiplies the colour and size over a particle's life (start: 1, end: these).
    Color endColor{1.f, 1.f, 1.f, 0.f};
    float endSize = 1.f;
    // Times the world's gravity (9.81 down).
    float gravityModifier = 0.f;
    // Particles in world space stay behind a moving emitter; in local space they move with it.
    bool worldSpace = true;

    // Emission.
    float rateOverTime = 10.f;
    std::vector<Burst> bursts;

    // Shape: directions within +-coneAngle degrees of `direction` (local), from a circle of
    // `radius`.
    glm::vec2 direction{0.f, 1.f};
    float coneAngle = 25.f;
    float radius = 0.f;

    // Null draws soft round dots.
    SpritePtr sprite;

    void Play();
    // Stops emitting; living particles fade out as usual unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Advances the simulation by dt seconds (the frame does this on its own).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ || autoPlay_; }
    bool isEmitting() const { return isPlaying(); }
    // Still playing or showing particles.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
    void Awake() override;
    void Update() override;

  protected:
    void OnRendererEnable() override;

  private:
    void Spawn();
    std::vector<Particle> particles_;
    bool playing_ = false;
    // Play on awake starts with the first update, so a Stop() in the same frame's OnEnable of
    // another component (a parent's, say) still wins.
    bool autoPlay_ = false;
    float time_ = 0.f;
    float emitCarry_ = 0.f;
};

}  // namespace dr
