/*
 * Chooses which texture to draw a sprite from when it is magnified. PickDetail returns the
 * sprite's own texture and rectangle unless a finer raster is called for; that one comes from
 * Textures::Rescaled and is remembered per base texture and scale, failures included. The returned
 * pointer is not owning.
 */
#include "platform/render/TextureDetail.hpp"

#include <memory>
#include <vector>

#include "platform/render/Textures.hpp"

namespace dr {
namespace {

struct Finer {
    std::weak_ptr<Texture> base;
    const Texture* key;
    float scale;
    std::shared_ptr<Texture> texture;  // null when it could not be made
};

std::vector<Finer>& Cache() {
    static std::vector<Finer> cache;
    return cache;
}

}  // namespace

TexturePick PickDetail(const Sprite& sprite, float magnification) {
    TexturePick pick{sprite.texture.get(), sprite.rect};
    Texture* tex = sprite.texture.get();
    // The negated test also turns away a NaN magnification.
    if (!tex || tex->sourcePath.empty() || !(magnification > 1.25f)) return pick;
    const float want = tex->rasterScale * magnification;
    // A texture at scale 1 magnified 1.5 times takes 2; magnified 3 times it takes 4. One already
    // at 4 gains nothing and is returned as it is below.
    const float scale = want <= 2.f ? 2.f : 4.f;
    if (scale <= tex->rasterScale * 1.01f) return pick;
    auto& cache = Cache();
    const Finer* found = nullptr;
    for (const Finer& f : cache) {
        // An address can be reused after a texture dies, so the weak pointer must confirm that the
        // entry still belongs to this one.
        if (f.key == tex && f.scale == scale && f.base.lock().get() == tex) {
            found = &f;
            break;
        }
    }
    if (!found) {
        // Forget entries of textures that are gone before adding one.
        std::erase_if(cache, [](const Finer& f) { return f.base.expired(); });
        cache.push_back({sprite.texture, tex, scale, Textures::Rescaled(*tex, scale)});
        found = &cache.back();
    }
    if (!found->texture) return pick;
    // Uses the real width ratio, so the rectangle covers the same part of the picture whatever
    // size came back.
    const float k = static_cast<float>(found->texture->width()) / static_cast<float>(tex->width());
    pick.texture = found->texture.get();
    pick.rect = RectF{sprite.rect.x * k, sprite.rect.y * k, sprite.rect.w * k, sprite.rect.h * k};
    return pick;
}

}  // namespace dr
