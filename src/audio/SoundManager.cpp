/*
 * Plays music and effects by clip name through three kinds of player, each call gated by a stored
 * on/off switch. GetClip turns a name into a clip; AssignBgm hands it to the music player, while
 * effects go to the shared one-shot player or to a free looping one. Init restores switches and
 * volumes from the preferences and needs the players to be attached already, because it acts on
 * them directly. An empty player reference is skipped, so the matching sound just stays silent.
 */
#include "audio/SoundManager.hpp"

#include <algorithm>

#include "platform/services/Prefs.hpp"
#include "platform/services/Random.hpp"

namespace {

// The name test behind "already loaded": it looks at the clip a player holds, not at whether that
// clip is sounding.
bool Holds(const dr::AudioSource& player, std::string_view clipName) {
    return player.clip() && dr::ClipNameEquals(player.clip()->name(), clipName);
}

}  // namespace

void SoundManager::Init() {
    const int bgm = dr::Prefs::GetInt(BgmKey, 1);
    // Only 1 means on, and a missing entry counts as 1. A stored 2 switches the music off, and
    // EnableBgm(false) then writes 0 back. The on case sets just the field, since EnableBgm(true)
    // would start the player.
    m_enableBgm = bgm == 1;
    if (bgm != 1) EnableBgm(false);
    const int sfx = dr::Prefs::GetInt(SfxKey, 1);
    m_enableSfx = sfx == 1;
    if (sfx != 1) EnableSfx(false);
    // A stored volume out of range (edited by hand) is clamped, not dropped.
    m_bgmVolume = std::clamp(dr::Prefs::GetInt(BgmVolumeKey, kFullVolume), 0, kFullVolume);
    m_sfxVolume = std::clamp(dr::Prefs::GetInt(SfxVolumeKey, kFullVolume), 0, kFullVolume);
    ApplyVolumes();
}

float SoundManager::Gain(int percent) {
    // The cast comes before the division, which would otherwise be done in integers and give 0 for
    // everything below 100. Squaring then makes 50 % a gain of 0.25 and leaves 0 and 100 % at 0
    // and 1.
    const float v = static_cast<float>(std::clamp(percent, 0, kFullVolume)) / kFullVolume;
    return v * v;
}

void SoundManager::ApplyVolumes() {
    if (dr::AudioSource* player = bgmAudio.Get()) player->volume(Gain(m_bgmVolume));
    const float effects = Gain(m_sfxVolume);
    if (dr::AudioSource* player = oneShotAudio.Get()) player->volume(effects);
    for (const auto& ref : loopEffectAudios) {
        if (dr::AudioSource* player = ref.Get()) player->volume(effects);
    }
}

void SoundManager::SetBgmVolume(int percent, bool store) {
    m_bgmVolume = std::clamp(percent, 0, kFullVolume);
    ApplyVolumes();
    // The clamped value is stored, so a call with 130 leaves 100 in the preferences.
    if (store) dr::Prefs::SetInt(BgmVolumeKey, m_bgmVolume);
}

void SoundManager::SetSfxVolume(int percent, bool store) {
    m_sfxVolume = std::clamp(percent, 0, kFullVolume);
    ApplyVolumes();
    if (store) dr::Prefs::SetInt(SfxVolumeKey, m_sfxVolume);
}

dr::AudioClipPtr SoundManager::GetClip(std::string_view clipName) const {
    for (const dr::AudioClipPtr& clip : audioClips) {
        if (clip && dr::ClipNameEquals(clip->name(), clipName)) return clip;
    }
    return nullptr;
}

void SoundManager::PlayOneShot(const dr::AudioClipPtr& clip) {
    if (!clip || !m_enableSfx) return;
    if (dr::AudioSource* player = oneShotAudio.Get()) player->PlayOneShot(clip, 1.f);
}

void SoundManager::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (!m_enableSfx) return;
    dr::AudioSource* player = oneShotAudio.Get();
    if (!player) return;
    if (dr::AudioClipPtr clip = GetClip(clipName)) player->PlayOneShot(clip, volumeScale);
}

// Needs a count of at least 1; both callers return on an empty list before drawing.
std::size_t SoundManager::DrawIndex(std::size_t count) {
    // Every name can be drawn, the last one included.
    return static_cast<std::size_t>(dr::Random::Range(0, static_cast<int>(count)));
}

void SoundManager::PlayOneShotRandom(std::span<const std::string> clipNames) {
    if (clipNames.empty()) return;
    PlayOneShot(clipNames[DrawIndex(clipNames.size())], 1.f);
}

void SoundManager::PlayLoopEffect(std::string_view clipName) {
    if (!m_enableSfx) return;
    // Two passes: a name that some player already holds is left alone, so repeated calls do not
    // stack the same loop. Otherwise the first idle player takes it, and when all are busy the
    // request is dropped.
    for (const auto& ref : loopEffectAudios) {
        if (const dr::AudioSource* player = ref.Get(); player && Holds(*player, clipName)) return;
    }
    for (const auto& ref : loopEffectAudios) {
        dr::AudioSource* player = ref.Get();
        if (!player || player->isPlaying()) continue;
        player->clip(GetClip(clipName));
        player->Play();
        player->loop(true);
        return;
    }
}

void SoundManager::StopLoopEffect(std::string_view clipName) {
    for (const auto& ref : loopEffectAudios) {
        dr::AudioSource* player = ref.Get();
        if (!player || !Holds(*player, clipName)) continue;
        player->Stop();
        // The clip must be cleared as well as stopped. PlayLoopEffect checks only which clip a
        // player holds, so a leftover one would block this name from starting again.
        player->clip(nullptr);
        return;
    }
}

void SoundManager::StopAllEffect() {
    for (const auto& ref : loopEffectAudios) {
        if (dr::AudioSource* player = ref.Get()) {
            player->Stop();
            player->clip(nullptr);
        }
    }
    if (dr::AudioSource* player = oneShotAudio.Get()) player->Stop();
}

void SoundManager::AssignBgm(const dr::AudioClipPtr& clip, std::string_view clipName, bool loop) {
    dr::AudioSource* player = bgmAudio.Get();
    if (!player) return;
    // The same name again keeps the music where it is.
    if (!Holds(*player, clipName)) player->clip(clip);
    // With the music switched off the clip and loop flag are still set, so a later EnableBgm(true)
    // starts the piece chosen meanwhile.
    if (m_enableBgm && !player->isPlaying()) PlayBGM();
    player->loop(loop);
}

void SoundManager::PlayBGM(std::string_view clipName, bool loop) {
    AssignBgm(GetClip(clipName), clipName, loop);
}

void SoundManager::PlayBGMRandom(std::span<const std::string> clipNames, bool loop) {
    if (clipNames.empty()) return;
    dr::AudioClipPtr clip = GetClip(clipNames[DrawIndex(clipNames.size())]);
    // Compared by the drawn clip's own name; a name no clip has leaves nothing to compare.
    AssignBgm(clip, clip ? std::string_view(clip->name()) : std::string_view(), loop);
}

// Does not look at the switch itself; AssignBgm checks it before calling.
void SoundManager::PlayBGM() {
    if (dr::AudioSource* player = bgmAudio.Get()) player->Play();
}

void SoundManager::StopBGM() {
    if (dr::AudioSource* player = bgmAudio.Get()) player->Stop();
}

void SoundManager::EnableBgm(bool flag) {
    m_enableBgm = flag;
    if (dr::AudioSource* player = bgmAudio.Get()) {
        // Switching on while the music already sounds must not restart it.
        if (flag && !player->isPlaying()) {
            player->Play();
        } else if (!flag) {
            player->Stop();
        }
    }
    dr::Prefs::SetInt(BgmKey, flag ? 1 : 0);
}

void SoundManager::EnableSfx(bool flag) {
    m_enableSfx = flag;
    // Loops stopped here lose their clips, so switching effects back on does not resume them; they
    // have to be requested again.
    if (!flag) StopAllEffect();
    dr::Prefs::SetInt(SfxKey, flag ? 1 : 0);
}
