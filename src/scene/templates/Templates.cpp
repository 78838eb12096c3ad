/*
 * Fills the TemplateLibrary in one pass: each name constant from CombatTemplates is registered
 * with the result of the matching call in combat_templates. CombatLayers::Define runs ahead of the
 * first of those calls, and the names used here are the keys later lookups must use.
 */
#include "scene/templates/Templates.hpp"

#include "combat/CombatLayers.hpp"
#include "core/TemplateLibrary.hpp"
#include "scene/templates/TemplateFamilies.hpp"

void RegisterCombatTemplates() {
    CombatLayers::Define();
    namespace t = combat_templates;
    // Ids start at 1 but the array at 0, so id 1 goes under Submarines[0] and id 3 under
    // Submarines[2]; the bound has to stay equal to the array's size.
    for (int id = 1; id <= 3; ++id)
        TemplateLibrary::Register(CombatTemplates::Submarines[id - 1], t::Submarine(id));
    TemplateLibrary::Register(CombatTemplates::SharkSmall, t::SharkSmall());
    TemplateLibrary::Register(CombatTemplates::SharkBig, t::SharkBig());
    TemplateLibrary::Register(CombatTemplates::Bomb, t::Bomb());
    TemplateLibrary::Register(CombatTemplates::BombChained, t::BombChained());
    TemplateLibrary::Register(CombatTemplates::Coin, t::Coin());
    TemplateLibrary::Register(CombatTemplates::PowerUpGun, t::PowerUpGun());
    TemplateLibrary::Register(CombatTemplates::PowerUpMagnet, t::PowerUpMagnet());
    TemplateLibrary::Register(CombatTemplates::PowerUpShield, t::PowerUpShield());
    TemplateLibrary::Register(CombatTemplates::Bullet, t::Bullet());
    TemplateLibrary::Register(CombatTemplates::Rocket, t::Rocket());
    TemplateLibrary::Register(CombatTemplates::AutoFire, t::AutoFire());
    TemplateLibrary::Register(CombatTemplates::Explosion, t::Explosion());
    TemplateLibrary::Register(CombatTemplates::BigExplosion, t::BigExplosion());
    TemplateLibrary::Register(CombatTemplates::CoinFX, t::CoinFX());
    TemplateLibrary::Register(CombatTemplates::ShieldHitFX, t::ShieldHitFX());
}
