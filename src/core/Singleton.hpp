#pragma once
// One shared instance of a plain manager, created on first use; never touches the scene.
#include <memory>

template <class T>
class Singleton {
  public:
    static T& instance() {
        if (!s_instance) s_instance.reset(new T());
        return *s_instance;
    }
    // The next instance() call builds a fresh T.
    virtual void ForceDestroy() { s_instance.reset(); }
    static bool HasInstance() { return static_cast<bool>(s_instance); }
    virtual ~Singleton() = default;

  protected:
    Singleton() = default;

  private:
    static inline std::unique_ptr<T> s_instance;
};
