/*
 * Runs the settings page. The settings themselves live elsewhere, in the sound and vibration
 * managers, the profile, the window and the button hints; a handler reads the current value from
 * there, flips it and redraws the page. Start brings images, captions and sliders in line with
 * those owners and sets the header texture scrolling. The one value remembered for comparison is
 * the fullscreen state last drawn, which Update checks each frame.
 */
#include "ui/screens/UISettings.hpp"

#include "audio/SoundManager.hpp"
#include "audio/VibrationManager.hpp"
#include "platform/core/Application.hpp"
#include "platform/render/Window.hpp"
#include "platform/tween/Tweens.hpp"
#include "profile/User.hpp"
#include "tables/UtilLocal.hpp"
#include "ui/ButtonHints.hpp"
#include "ui/UIManager.hpp"
#include "ui/screens/ScreenAccess.hpp"
#include "ui/screens/UIControls.hpp"

// A missing image is skipped, so a layout may leave out a switch.
void UISettings::Show(dr::Image* image, const dr::SpritePtr& sprite) {
    if (image) image->sprite = sprite;
}

namespace {

constexpr int kOn = 1507, kOff = 1508, kRightHand = 1505, kLeftHand = 1506;

void Caption(dr::Text* text, int id) {
    if (text) text->text(UtilLocal::Get(id));
}

}  // namespace

// Rereads all four states even when one has changed, so the captions show what the owners report.
// Call it after the new value is set.
void UISettings::ShowStates() {
    SoundManager& sound = SoundManager::instance();
    Caption(bgmState.Get(), sound.enableBgm() ? kOn : kOff);
    Caption(sfxState.Get(), sound.enableSfx() ? kOn : kOff);
    Caption(leftRightState.Get(), screen_ui::Profile().isRightHandUI ? kRightHand : kLeftHand);
    Caption(vibState.Get(), VibrationManager::instance().isVibration() ? kOn : kOff);
}

void UISettings::Start() {
    SoundManager& sound = SoundManager::instance();
    Show(bgmBtn.Get(), sound.enableBgm() ? bgmOn : bgmOff);
    Show(sfxBtn.Get(), sound.enableSfx() ? sfxOn : sfxOff);
    Show(leftRightBtn.Get(), screen_ui::Profile().isRightHandUI ? leftRightOn : leftRightOff);
    Show(vibBtn.Get(), VibrationManager::instance().isVibration() ? vibOn : vibOff);
    ShowStates();
    // Sliders are filled without notifying, so showing the current volume does not count as the
    // player changing it.
    if (VolumeSlider* v = bgmVolume.Get()) v->SetWithoutNotify(sound.bgmVolume());
    if (VolumeSlider* v = sfxVolume.Get()) v->SetWithoutNotify(sound.sfxVolume());
    ShowSwitches();

    if (TextureScrollImage* deco = headerDeco.Get(); deco && deco->material) {
        // The material lives as long as the image holds it; the tween ends with the image.
        std::weak_ptr<dr::Material> weak = deco->material;
        m_headerTween = dr::DOVector(
                            dr::Ref<dr::Object>(deco),
                            [weak] {
                                auto m = weak.lock();
                                return m ? m->GetVector(TextureScrollImage::kProperty)
                                         : glm::vec4(1.f, 1.f, 0.f, 0.f);
                            },
                            [weak](glm::vec4 v) {
                                if (auto m = weak.lock())
                                    m->SetVector(TextureScrollImage::kProperty, v);
                            },
                            glm::vec4(1.f, 1.f, -1.f, 0.f), kHeaderScrollSeconds)
                            .SetEase(dr::Ease::Linear)
                            .SetLoops(-1, dr::LoopType::Restart)
                            .SetUpdate(true);
    }
}

void UISettings::OnTurnBgm() {
    SoundManager& sound = SoundManager::instance();
    // Holds the state before the click, so the images below are chosen the other way round: if the
    // music was on, the off image is shown. The other handlers that use cur work the same way.
    const bool cur = sound.enableBgm();
    sound.EnableBgm(!cur);
    Show(bgmBtn.Get(), cur ? bgmOff : bgmOn);
    ShowStates();
}

void UISettings::OnTurnSfx() {
    SoundManager& sound = SoundManager::instance();
    const bool cur = sound.enableSfx();
    sound.EnableSfx(!cur);
    Show(sfxBtn.Get(), cur ? sfxOff : sfxOn);
    ShowStates();
}

void UISettings::OnTurnLeftRight() {
    User& user = screen_ui::Profile();
    const bool cur = user.isRightHandUI;
    user.isRightHandUI = !cur;
    Show(leftRightBtn.Get(), cur ? leftRightOff : leftRightOn);
    // The hand setting is a plain field of the profile, so it has to be saved explicitly here.
    screen_ui::SaveProfile();
    ShowStates();
}

void UISettings::OnTurnVibration() {
    VibrationManager& vibration = VibrationManager::instance();
    const bool cur = vibration.isVibration();
    // The image depends on cur alone and may come before the setter, but ShowStates asks the
    // manager again and must follow it.
    Show(vibBtn.Get(), cur ? vibOff : vibOn);
    vibration.isVibration(!cur);
    ShowStates();
}

void UISettings::OnCloseClick() {
    if (UIManager* views = screen_ui::FindViewStack()) views->RemoveView(this);
}

void UISettings::OnQuitClick() {
    dr::Application::Quit();
}

void UISettings::OnBgmVolume(int percent, bool final) {
    // Both values are passed on as they come; no range is enforced here.
    SoundManager::instance().SetBgmVolume(percent, final);
}

void UISettings::OnSfxVolume(int percent, bool final) {
    SoundManager::instance().SetSfxVolume(percent, final);
}

bool UISettings::IsFullscreen() {
    if (const dr::Window* window = dr::Window::Current()) return window->fullscreen();
    // With no window the stored choice stands in, the same one OnTurnFullscreen writes in that
    // case, so the switch still flips on each click.
    return dr::Window::StoredFullscreen();
}

void UISettings::OnTurnFullscreen() {
    const bool next = !IsFullscreen();
    if (dr::Window* window = dr::Window::Current()) {
        window->SetFullscreen(next);
    } else {
        dr::Window::StoreFullscreen(next);
    }
    ShowSwitches();
}

void UISettings::OnTurnHints() {
    ButtonHints::SetShown(!ButtonHints::Shown());
    ShowSwitches();
}

void UISettings::OnControlsClick() {
    if (UIManager* views = screen_ui::FindViewStack()) views->PushView<UIControls>();
}

void UISettings::ShowSwitches() {
    // Remembered together with the drawing, so Update can tell when the switch is out of date.
    m_shownFullscreen = IsFullscreen();
    Show(fullscreenBtn.Get(), m_shownFullscreen ? switchOn : switchOff);
    Show(hintsBtn.Get(), ButtonHints::Shown() ? switchOn : switchOff);
}

void UISettings::Update() {
    // Catches a change of fullscreen made outside this page. The hints switch is not polled and is
    // redrawn only along with this one.
    if (IsFullscreen() != m_shownFullscreen) ShowSwitches();
}
