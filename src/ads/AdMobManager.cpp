/*
 * Forwards advert requests to the client that Init adds to the same object; before Init, or once
 * that component is gone, queries answer false and show requests reach no client.
 */
#include "ads/AdMobManager.hpp"

#include "ads/AdAdxClient.hpp"
#include "platform/services/Log.hpp"

void AdMobManager::Init() {
    // A second Init would add another client component and lose the pointer to the first.
    if (m_isInit) return;
    AdAdxClient* adx = gameObject().AddComponent<AdAdxClient>();
    m_AdClient = adx;
    m_AdClientComponent = adx;
    m_AdClient->Init(m_isTest);
    m_isInit = true;
}

IAdClient* AdMobManager::client() const {
    return m_AdClientComponent ? m_AdClient : nullptr;
}

bool AdMobManager::IsRewardVideoLoaded() {
    IAdClient* c = client();
    return c && c->IsRewardVideoLoaded();
}

bool AdMobManager::IsNoFill() {
    IAdClient* c = client();
    return c && c->IsRewardVideoNoFill();
}

void AdMobManager::ShowRewardVideo(std::function<void(bool)> callback, std::string tag) {
    if (!callback) {
        dr::Log::Warning("AdMobManager.ShowRewardVideo needs a callback; no video is shown");
        return;
    }
    // With no client the callback is dropped without being called.
    if (IAdClient* c = client()) c->ShowRewardVideo(std::move(callback), std::move(tag));
}

void AdMobManager::ShowInterstial() {
    ++m_interstialRequestCount;
    if (IAdClient* c = client()) c->ShowInterstial();
    dr::Log::Info("show interstial");
}
