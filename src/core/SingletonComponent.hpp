#pragma once
// One shared instance of a manager that lives on a scene object: adopted from the scene when
// there, created on a new object otherwise, and kept alive across scene loads.
#include <string>

#include "core/DontDestroyObject.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/TypeName.hpp"
#include "platform/services/Log.hpp"

template <class T>
class SingletonComponent : public dr::Behaviour {
  public:
    static T& instance() {
        if (!s_instance) {
            s_instance = dr::FindObjectOfType<T>();
            if (!s_instance) {
                const std::string name(dr::TypeName<T>());
                dr::Log::Info("An instance of " + name +
                              " is needed in the scene, but there is none.");
                dr::GameObject* go = dr::GameObject::Create(name);
                s_instance = go->AddComponent<T>();
                dr::Log::Info("An instance of " + name + " singleton was created");
            }
            T* found = s_instance.Get();
            if (!found->template GetComponentInParent<DontDestroyObject>(true)) {
                found->gameObject().DontDestroyOnLoad();
            }
        }
        return *s_instance.Get();
    }
    // Whether an instance exists now, without creating one.
    static bool HasInstance() { return static_cast<bool>(s_instance); }

    virtual void ForceDestroy() {
        if (T* t = s_instance.Get()) {
            s_instance.Reset();
            dr::DestroyImmediate(&t->gameObject());
        }
    }
    virtual void Init() {}

  protected:
    SingletonComponent() = default;

  private:
    static inline dr::Ref<T> s_instance;
};
