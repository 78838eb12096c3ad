#pragma once
// What a pooled copy offers: the pool that made it, its own node, and a way back.
namespace dr {
class Transform;
}
class PoolContainer;

class IPoolObject {
  public:
    virtual ~IPoolObject() = default;
    virtual PoolContainer* GetPoolContainer() const = 0;
    virtual void SetPoolContainer(PoolContainer* pool) = 0;
    virtual dr::Transform* PoolTransform() = 0;
    virtual void Despawn() = 0;
};
