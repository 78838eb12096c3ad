#pragma once
// Base of everything drawn in the world: sorting (layer, order, then z), a material, world
// bounds and visibility. Visibility is computed from the bounds every frame, with or without a
// display: when a renderer that was seen leaves the view of every camera, the components of its
// object get OnBecameInvisible (and OnBecameVisible when it comes into view). Disabling it or
// deactivating its object sends nothing.
//
// Once every component of the object has shown that it ignores both events, a headless frame
// that draws nothing stops computing the renderer's visibility; it is worked out when something
// draws or asks. A component added to the object later hears the changes from the next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.hpp"
#include "platform/render/Bounds.hpp"
#include "platform/render/Material.hpp"

namespace dr {

class RenderContext;

class Renderer : public Behaviour {
  public:
    int sortingOrder = 0;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void sortingLayerName(std::string_view name);
    // The layer's value (lower draws first); setting it directly leaves the name empty.
    int sortingLayerValue() const;
    void sortingLayerValue(int value);

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Seen by a camera in the last rendered frame.
    bool isVisible() const;

    // The renderer's own material: made from the shared one on first use, so changes stay on
    // this object.
    Material* material();
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void sharedMaterial(std::shared_ptr<Material> m);

    // Draws with the context's camera; only called when the renderer is visible to it.
    virtual void Draw(RenderContext& context) = 0;

  protected:
    Renderer() = default;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    // For renderers that need the moments too.
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // Draws the glow of "_EMISSION" materials over what the context drew last.
    void DrawEmission(RenderContext& context, Texture* texture) const;

  private:
    friend class RenderSystem;
    std::string sortingLayerName_ = "Default";
    mutable int layerValue_ = 0;
    mutable unsigned layerGeneration_ = 0;
    bool layerByName_ = true;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    bool visible_ = false;
    // Nobody on the object listens: visible_ is not kept up to date (stale_) while drawing
    // nothing. The object's component stamp when listeners were last looked for; a stamp that
    // moves on brings a newcomer.
    bool unheard_ = false;
    bool stale_ = false;
    std::uint32_t triedStamp_ = 0;
    int systemIndex_ = -1;
    std::uint32_t sequence_ = 0;
};

}  // namespace dr
