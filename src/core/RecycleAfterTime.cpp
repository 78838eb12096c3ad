/*
 * Sets a new deadline at each enable, so a reused copy gets its full time; objects without a
 * marker are just switched off.
 */
#include "core/RecycleAfterTime.hpp"

#include "core/IPoolObject.hpp"
#include "core/PoolObject.hpp"

void RecycleAfterTime::OnEnable() {
    m_endTime = dr::Time::time() + m_timeOut;
}

void RecycleAfterTime::LateUpdate() {
    if (dr::Time::time() >= m_endTime) OnDespawn();
}

void RecycleAfterTime::OnDespawn() {
    if (auto* pooled = GetComponent<PoolObject>()) {
        static_cast<IPoolObject*>(pooled)->Despawn();
    } else {
        gameObject().SetActive(false);
    }
}
