#pragma once
// Something a UI element draws (an image, a text). Graphics are what pointers hit.
#include "platform/core/Behaviour.hpp"
#include "platform/render/Color.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RectF.hpp"

namespace dr {

class RectTransform;

// Where and how a graphic is drawn this frame.
struct GraphicDrawArgs {
    RectF box;               // drawable pixels, the element's rectangle before rotation
    float rotation = 0.f;    // degrees, counter-clockwise on screen, about the box centre
    float pixelScale = 1.f;  // drawable pixels per unit of the element (canvas and Transform scale)
    float alpha = 1.f;       // product of the canvas groups above
};

class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    // Pointers stop at this graphic (and reach the handlers of its object and parents).
    bool raycastTarget = true;

    void Awake() override;
    RectTransform& rectTransform();

    // The colour multiplier of the selectable that uses this graphic (pressed, disabled...).
    Color tint() const { return tint_; }
    void tint(Color value) { tint_ = value; }
    Color DrawColor(float alpha) const {
        Color c = color * tint_;
        c.a *= alpha;
        return c;
    }

    virtual void Draw(Painter& painter, const GraphicDrawArgs& args) = 0;

  protected:
    Graphic() = default;

  private:
    Color tint_ = Color::White();
};

}  // namespace dr
