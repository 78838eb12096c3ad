/*
 * Puts the object back under its pool's root, then has the pool switch it off; without a pool,
 * Despawn does nothing.
 */
#include "core/PoolObject.hpp"

#include "core/PoolContainer.hpp"

PoolContainer* PoolObject::GetPoolContainer() const {
    return m_poolContainer.Get();
}
void PoolObject::SetPoolContainer(PoolContainer* pool) {
    m_poolContainer = pool;
}

void PoolObject::Despawn() {
    PoolContainer* pool = m_poolContainer.Get();
    if (!pool) return;
    transform().SetParent(pool->Root(), false);
    pool->Despawn(this);
}
