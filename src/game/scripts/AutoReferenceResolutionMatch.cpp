/*
 * Compares the screen size with the last one used each frame and sets the canvas scaler again only
 * on a change.
 */
#include "game/scripts/AutoReferenceResolutionMatch.hpp"

#include "platform/render/Screen.hpp"
#include "platform/ui/CanvasScaler.hpp"

void AutoReferenceResolutionMatch::Awake() {
    setMatch();
}

void AutoReferenceResolutionMatch::Update() {
    if (dr::Screen::width() != m_width || dr::Screen::height() != m_height) setMatch();
}

void AutoReferenceResolutionMatch::setMatch() {
    m_width = dr::Screen::width();
    m_height = dr::Screen::height();
    dr::CanvasScaler* scaler = GetComponent<dr::CanvasScaler>();
    if (!scaler) return;
    scaler->matchWidthOrHeight = MatchFor(m_width, m_height);
}

// 1024 by 768 gives 0.75 and so 0.9; 1920 by 1080 gives 0.5625 and so 1.
float AutoReferenceResolutionMatch::MatchFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return 1.f;
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    return ratio >= 0.6f ? 0.9f : 1.f;
}
