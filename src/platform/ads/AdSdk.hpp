#pragma once
// The desktop stand-in for the two mobile ad SDKs, seen from outside: its settings, what is on
// screen (the consent dialog or a full-screen house advert), the player's actions on it, the
// drawing of it and a record of what was asked of it.
//
// While BlocksInput() is true the UI under the overlay should ignore pointer and key input; the
// stand-in itself handles clicks on its buttons, the back key (close, once available) and the
// keyboard and pad: the dialog opens with Accept focused, an advert with its close button.
#include "platform/ads/AdRequest.hpp"
#include "platform/ads/AdSdkSettings.hpp"
#include "platform/ads/AdUnit.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RectF.hpp"

namespace dr {

struct AdRecord {
    int interstitialLoads = 0;
    int interstitialLoadFailures = 0;
    int interstitialsShown = 0;
    int interstitialsClosed = 0;
    int rewardedLoads = 0;
    int rewardedLoadFailures = 0;
    int rewardedShown = 0;
    int rewardedClosed = 0;
    int rewardsEarned = 0;
    int consentDialogs = 0;
    AdRequest lastRewardedRequest;
};

class AdSdk {
  public:
    static void Configure(const AdSdkSettings& settings);
    static const AdSdkSettings& Settings();

    static bool ConsentDialogShown();
    static bool AdvertShown();
    static AdKind AdvertKind();
    static bool CloseAvailable();
    static bool BlocksInput() { return ConsentDialogShown() || AdvertShown(); }
    // Whether the game's own input handling should ignore the player this frame: with a player
    // there (Interactive), while the dialog or an advert is up, and on the frame one of them
    // went away (the click that closed it is not also a click on what was underneath).
    // Automatic runs are never blocked: their scripts go on while an advert times out.
    static bool PlayerInputBlocked();

    // The player's actions ("AdClose", "ConsentAccept", "ConsentDecline"); false when there is
    // nothing to act on (no advert, close button not there yet, no dialog).
    static bool CloseAdvert();
    static bool ConsentAccept();
    static bool ConsentDecline();

    // Where the buttons are, in drawable pixels (empty rect when not on screen).
    static RectF CloseButtonRect();
    static RectF AcceptButtonRect();
    static RectF DeclineButtonRect();
    // The control that Enter or pad A presses (arrows and Tab move between the dialog's two);
    // an empty rect when there is none yet (an advert before its close button shows).
    static RectF FocusedButtonRect();

    // Paints the dialog or the advert over everything (nothing when neither is up).
    static void Draw(Painter& painter);

    static const AdRecord& Recorded();
    static void ClearRecorded();
};

}  // namespace dr
