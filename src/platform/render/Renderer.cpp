/*
 * Keeps a renderer listed with RenderSystem while it is enabled, and works out its sorting layer,
 * material and visibility only when asked. A layer given by name is looked up again once the
 * SortingLayers generation moves on, while a value set directly bypasses that lookup.
 */
#include "platform/render/Renderer.hpp"

#include "platform/render/RenderContext.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SortingLayers.hpp"

namespace dr {

void Renderer::sortingLayerName(std::string_view name) {
    sortingLayerName_ = std::string(name);
    layerByName_ = true;
    layerGeneration_ = 0;
}

int Renderer::sortingLayerValue() const {
    if (layerByName_ && layerGeneration_ != SortingLayers::Generation()) {
        layerValue_ = SortingLayers::Value(sortingLayerName_);
        layerGeneration_ = SortingLayers::Generation();
    }
    return layerValue_;
}

void Renderer::sortingLayerValue(int value) {
    sortingLayerName_.clear();
    layerByName_ = false;
    layerValue_ = value;
}

Material* Renderer::material() {
    if (!ownMaterial_) {
        // A later sharedMaterial(m) lets go of this copy, so the raw pointer returned here must
        // not be kept across it.
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return material_.get();
}

void Renderer::sharedMaterial(std::shared_ptr<Material> m) {
    material_ = std::move(m);
    ownMaterial_ = false;
}

bool Renderer::isVisible() const {
    return stale_ ? RenderSystem::Get().SeenNow(*this) : visible_;
}

void Renderer::OnEnable() {
    RenderSystem::Get().Register(this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    RenderSystem::Get().Unregister(this);
    OnRendererDisable();
}

void Renderer::OnDestroy() {
    // The system holds raw pointers, so the entry must go before the object does.
    RenderSystem::Get().Unregister(this);
}

void Renderer::DrawEmission(RenderContext& context, Texture* texture) const {
    if (!material_ || !material_->IsKeywordEnabled("_EMISSION")) return;
    const Color e = material_->GetColor("_EmissionColor");
    // Black adds nothing under additive blending, so the second draw is skipped.
    if (e.r <= 0.f && e.g <= 0.f && e.b <= 0.f) return;
    context.Redraw(texture, RenderContext::ToSdl({e.r, e.g, e.b, 1.f}), SDL_BLENDMODE_ADD);
}

}  // namespace dr
