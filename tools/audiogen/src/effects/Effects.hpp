#pragma once
// Every sound effect of the game, each a mono buffer at full design level (levels are evened out
// afterwards by the catalogue).
#include "synth/Audio.hpp"

namespace audiogen {

Mono MakeFireBullet();      // short bright "pew"
Mono MakeMissile();         // ignition thump and a rising whoosh
Mono MakeExplosion();       // punchy, noisy, low
Mono MakeCoinPickup();      // two quick rising chimes
Mono MakePowerUp();         // rising major arpeggio with a sparkle
Mono MakeShieldBegin();     // energy field humming up
Mono MakeShieldProtect();   // metallic deflect ping
Mono MakeShieldEnd();       // energy field winding down
Mono MakeMissileWarning();  // hit thud followed by a two-tone alarm
Mono MakeGameOver();        // falling sad phrase over a rumble
Mono MakeClick();           // soft bubble "bloop" for buttons
Mono MakePurchase();        // chime and chord: bought
Mono MakePurchaseFail();    // low double buzz: not enough coins
Mono MakeReward();          // small fanfare: reward collected

}  // namespace audiogen
