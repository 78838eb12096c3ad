#pragma once
// The marker every pooled copy carries; returns its object to the pool that made it.
#include "core/IPoolObject.hpp"
#include "platform/core/Engine.hpp"

class PoolObject : public dr::Behaviour, public IPoolObject {
  public:
    PoolContainer* GetPoolContainer() const override;
    void SetPoolContainer(PoolContainer* pool) override;
    dr::Transform* PoolTransform() override { return &transform(); }
    void Despawn() override;

  private:
    dr::Ref<PoolContainer> m_poolContainer;
};
