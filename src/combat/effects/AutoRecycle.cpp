#include "combat/effects/AutoRecycle.hpp"

#include "core/IPoolObject.hpp"
#include "core/PoolObject.hpp"

void AutoRecycle::OnEnable() {
    // Deactivation ends the routine, so a copy taken back early never returns twice.
    StartCoroutine(CoEnd());
}

dr::Routine AutoRecycle::CoEnd() {
    co_await dr::WaitForSeconds{lifetime};
    co_await dr::WaitForEndOfFrame{};
    auto* pooled = GetComponent<PoolObject>();
    // A marker whose pool is gone cannot take it back; it would linger unseen.
    if (pooled && pooled->GetPoolContainer()) {
        static_cast<IPoolObject*>(pooled)->Despawn();
    } else {
        dr::Destroy(&gameObject());
    }
}
