#include "combat/effects/EffectFX.hpp"

#include "core/IPoolObject.hpp"
#include "core/PoolObject.hpp"

void EffectFX::OnEnable() {
    StartCoroutine(CoDie());
}

dr::Routine EffectFX::CoDie() {
    co_await dr::WaitForSeconds{kLifetime};
    // Deactivation ends this routine, so an effect taken back early never returns twice.
    auto* pooled = GetComponent<PoolObject>();
    // A marker whose pool is gone cannot take it back; it would linger on screen.
    if (pooled && pooled->GetPoolContainer()) {
        static_cast<IPoolObject*>(pooled)->Despawn();
    } else {
        dr::Destroy(&gameObject());
    }
}
