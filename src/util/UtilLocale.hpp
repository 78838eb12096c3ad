#pragma once
// The device's country, for code that needs a region rather than a language.
#include <string>

class UtilLocale {
  public:
    // The country code of the preferred locale ("KR", "US"), logged; "world" when the system
    // reports no locale or no country.
    static std::string GetCountryCode();
};
