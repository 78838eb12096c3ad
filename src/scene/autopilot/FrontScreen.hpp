#pragma once
// Which screen the player is looking at, as the pilot needs to know it to choose a button.
enum class FrontScreen { None, Start, Result, ResultLeaving, Shop, Other };

FrontScreen CurrentFrontScreen();
