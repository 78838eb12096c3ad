#pragma once
// Application constants and the debug switch.
#include <string>

struct GlobalAppColor {
    float r, g, b, a;
};

class GlobalApp {
  public:
    // Set by the --debug command line flag: plain JSON save file and tables, debug log on.
    static inline bool isDebug = false;

    static constexpr int InterstialShowMax = 5;

    // Declared for the shop's price labels; the shop uses colours of its own.
    static constexpr GlobalAppColor PriceBuyColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr GlobalAppColor PriceNotColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr float BiteDelayTime = 3.0f;
    static constexpr float PvpMatchingLImitTime = 2.0f;

    // "zzzz_False.txt" / "zzzz_True.txt" in the data folder, so a debug run never touches
    // the shipped build's save.
    static std::string GetAppLocalFileName();
};
