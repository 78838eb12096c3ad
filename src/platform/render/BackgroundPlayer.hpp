#pragma once
// The animated background behind the world: either cycles full frames (a "video") or scrolls
// tileable layers sideways, each at its own speed. It fills the view of the camera that draws it,
// runs on game time (a pause freezes it) and sits on the sorting order given (far below the
// world by default).
#include <vector>

#include "platform/render/Color.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"

namespace dr {

class BackgroundPlayer : public Renderer {
  public:
    enum class Mode { Frames, Scroll };
    struct Layer {
        SpritePtr sprite;
        // View heights per second the layer moves left (negative: right).
        float speed = 0.1f;
        Color color = Color::White();
    };

    BackgroundPlayer() { sortingOrder = -32768; }

    Mode mode = Mode::Frames;
    std::vector<SpritePtr> frames;
    float frameRate = 12.f;
    std::vector<Layer> layers;
    bool playOnAwake = true;
    bool isLooping = true;
    Color color = Color::White();

    void Play();
    void Pause();
    // Stops and goes back to the start.
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }
    void time(float t) { time_ = t; }
    // Index into frames shown now.
    int frame() const;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;
    void Update() override;

  protected:
    void OnRendererEnable() override;

  private:
    bool playing_ = false;
    float time_ = 0.f;
};

}  // namespace dr
