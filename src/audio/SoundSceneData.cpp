/*
 * Loads the clips a sound manager can play and creates its audio players under the manager's own
 * transform.
 */
#include "audio/SoundSceneData.hpp"

#include <string>

#include "audio/SoundManager.hpp"
#include "platform/audio/AudioClips.hpp"
#include "platform/core/GameObject.hpp"

namespace {

dr::AudioSource* CreatePlayer(SoundManager& manager, std::string name) {
    dr::GameObject* go = dr::GameObject::Create(std::move(name), &manager.transform());
    auto* player = go->AddComponent<dr::AudioSource>();
    // Keeps a new player silent until the manager starts it.
    player->playOnAwake = false;
    return player;
}

}  // namespace

void SetupSoundManager(SoundManager& manager, int loopEffectPlayers) {
    manager.audioClips.clear();
    for (std::string_view name : kGameClipNames) {
        // A clip that does not load is left out, so GetClip later returns null for its name.
        if (dr::AudioClipPtr clip = dr::AudioClips::Load("Sound/" + std::string(name))) {
            manager.audioClips.push_back(std::move(clip));
        }
    }
    dr::AudioSource* bgm = CreatePlayer(manager, "BgmAudio");
    bgm->music(true);
    bgm->loop(true);
    manager.bgmAudio = bgm;
    manager.oneShotAudio = CreatePlayer(manager, "OneShotAudio");
    manager.loopEffectAudios.clear();
    // This count limits how many looping effects can sound at once.
    for (int i = 0; i < loopEffectPlayers; ++i) {
        manager.loopEffectAudios.emplace_back(
            CreatePlayer(manager, "LoopEffectAudio" + std::to_string(i)));
    }
}
