#include "platform/physics/ContactDispatch.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/services/Log.hpp"

namespace dr {
namespace {

bool Registered(const Collider2D& c) {
    return c.physicsState().index >= 0;
}

}  // namespace

ContactDispatch::ContactDispatch() {
    prev_.reserve(512);
    cur_.reserve(512);
}

void ContactDispatch::Add(Collider2D& a, Collider2D& b) {
    Collider2D* lo = &a;
    Collider2D* hi = &b;
    if (hi->physicsState().serial < lo->physicsState().serial) std::swap(lo, hi);
    Pair p;
    p.key =
        (static_cast<std::uint64_t>(lo->physicsState().serial) << 32) | hi->physicsState().serial;
    p.a = lo;
    p.b = hi;
    cur_.push_back(p);
}

void ContactDispatch::Clear() {
    prev_.clear();
    cur_.clear();
}

void ContactDispatch::Deliver() {
    std::sort(cur_.begin(), cur_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    cur_.erase(std::unique(cur_.begin(), cur_.end(),
                           [](const Pair& x, const Pair& y) { return x.key == y.key; }),
               cur_.end());
    // The lists walked here are not touched by the callbacks.
    std::size_t j = 0;
    for (const Pair& p : prev_) {
        while (j < cur_.size() && cur_[j].key < p.key)
            ++j;
        if (j < cur_.size() && cur_[j].key == p.key) continue;
        Send(Event::Exit, p);
    }
    std::size_t i = 0;
    for (const Pair& p : cur_) {
        while (i < prev_.size() && prev_[i].key < p.key)
            ++i;
        if (i >= prev_.size() || prev_[i].key != p.key) Send(Event::Enter, p);
        Send(Event::Stay, p);
    }
    prev_.swap(cur_);
    cur_.clear();
}

void ContactDispatch::Send(Event e, const Pair& p) {
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b) return;
    if (e != Event::Exit && (!Registered(*a) || !Registered(*b))) return;
    SendTo(e, *a, *b);
    a = p.a.Get();
    b = p.b.Get();
    if (!a || !b) return;
    if (e != Event::Exit && (!Registered(*a) || !Registered(*b))) return;
    SendTo(e, *b, *a);
}

void ContactDispatch::SendTo(Event e, Collider2D& self, Collider2D& other) {
    static const char* const kNames[] = {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"};
    Ref<Collider2D> otherRef(&other);
    static_assert(static_cast<int>(Event::Enter) == Component::kTriggerEnter &&
                  static_cast<int>(Event::Stay) == Component::kTriggerStay &&
                  static_cast<int>(Event::Exit) == Component::kTriggerExit);
    const int event = static_cast<int>(e);
    auto deliver = [&](GameObject& go) {
        Ref<GameObject> alive(&go);
        const Component* place = &go.transform();  // has no contact callbacks to call
        for (std::size_t i = 0; i < go.components().size(); ++i) {
            Component* comp = go.components()[i].get();
            // The object is active here (checked before and after every callback).
            if (comp == place || !comp->HandlesTrigger(event) || !comp->enabled()) continue;
            Collider2D* o = otherRef.Get();
            if (!o) return;
            try {
                switch (e) {
                    case Event::Enter:
                        comp->OnTriggerEnter2D(*o);
                        break;
                    case Event::Stay:
                        comp->OnTriggerStay2D(*o);
                        break;
                    case Event::Exit:
                        comp->OnTriggerExit2D(*o);
                        break;
                }
            } catch (const std::exception& ex) {
                Log::Error(std::string(kNames[static_cast<int>(e)]) + " of " + go.name +
                           " failed: " + ex.what());
            } catch (...) {
                Log::Error(std::string(kNames[static_cast<int>(e)]) + " of " + go.name + " failed");
            }
            if (!alive.Get() || !go.activeInHierarchy()) return;
        }
    };
    Ref<Collider2D> selfRef(&self);
    GameObject& own = self.gameObject();
    Rigidbody2D* rb = self.physicsState().body;
    // Taken before any callback, which may destroy the body.
    const bool bodyElsewhere = rb && &rb->gameObject() != &own;
    Ref<GameObject> bodyObject(bodyElsewhere ? &rb->gameObject() : nullptr);
    if (own.activeInHierarchy()) deliver(own);
    if (!bodyElsewhere) return;
    GameObject* bo = bodyObject.Get();
    if (bo && bo != &own && selfRef.Get() && bo->activeInHierarchy()) deliver(*bo);
}

}  // namespace dr
