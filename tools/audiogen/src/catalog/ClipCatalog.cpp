/*
 * Ties each clip name to its synthesis function and level, and turns an entry into finished
 * samples. Render has two paths: music is taken as interleaved stereo and returned at once, while
 * effects are built in mono, faded at the edges and then levelled.
 */
#include "catalog/ClipCatalog.hpp"

#include "effects/Effects.hpp"
#include "music/Bgm.hpp"
#include "output/Levels.hpp"

namespace audiogen {

const std::vector<ClipRecipe>& Catalog() {
    // Built on the first call and kept until exit, so pointers from FindRecipe stay valid. The bgm
    // entry needs no effect function, and its trim is not read.
    static const std::vector<ClipRecipe> recipes = {
        {"bgm", "background music, looping from start-up", true, 0.0, nullptr},
        {"fire_bullet", "each gun shot", false, -5.0, MakeFireBullet},
        {"missile", "each rocket and each automatic-fire shot", false, -2.0, MakeMissile},
        {"shield_begin", "the shield is raised", false, 0.0, MakeShieldBegin},
        {"shield_protect", "an enemy hits the raised shield", false, 0.0, MakeShieldProtect},
        {"missile_warning", "the submarine is hurt and survives", false, 0.0, MakeMissileWarning},
        {"gameover", "the submarine dies", false, 0.0, MakeGameOver},
        {"explosion", "an enemy is destroyed; a rocket hits", false, 0.0, MakeExplosion},
        {"coin_pickup_1", "a coin is collected", false, -3.0, MakeCoinPickup},
        {"powerup", "a gun or magnet power-up is picked up", false, 0.0, MakePowerUp},
        {"click", "button clicks and the restart", false, -6.0, MakeClick},
        {"shield_end", "spare: the shield runs out", false, -1.0, MakeShieldEnd},
        {"purchase", "spare: a shop purchase succeeds", false, 0.0, MakePurchase},
        {"purchase_fail", "spare: a shop purchase is refused", false, -2.0, MakePurchaseFail},
        {"reward", "spare: a reward is granted", false, 0.0, MakeReward},
    };
    return recipes;
}

// Gives null for an unknown name; the match is exact.
const ClipRecipe* FindRecipe(std::string_view name) {
    for (const ClipRecipe& recipe : Catalog())
        if (recipe.name == name) return &recipe;
    return nullptr;
}

Clip Render(const ClipRecipe& recipe) {
    Clip clip;
    clip.name = std::string(recipe.name);
    if (recipe.music) {
        clip.channels = 2;
        clip.samples = MakeBgm().Interleaved();
        return clip;
    }
    clip.channels = 1;
    // Calling an empty std::function would throw, so such an entry yields no samples instead.
    clip.samples = recipe.makeEffect ? recipe.makeEffect() : Mono{};
    Declick(clip.samples, 0.0005, 0.01);
    // The trim shifts the target: fire_bullet aims at -14 - 5 = -19 dB.
    NormaliseEffect(clip.samples, kEffectLoudnessDb + recipe.trimDb, kPeakCeilingDb);
    return clip;
}

}  // namespace audiogen
