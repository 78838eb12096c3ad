/*
 * Takes the first of SDL's preferred locales that names a country and falls back to a fixed word
 * when there is none.
 */
#include "util/UtilLocale.hpp"

#include <SDL.h>

#include "platform/services/Log.hpp"

std::string UtilLocale::GetCountryCode() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null; entries with a language but no
        // country are passed over.
        for (const SDL_Locale* l = locales; l->language; ++l) {
            if (l->country && *l->country) {
                code = l->country;
                break;
            }
        }
        // The caller owns the SDL list; the country was already copied into the string, so it
        // outlives this.
        SDL_free(locales);
    }
    if (code.empty()) {
        dr::Log::Info("locale null");
        return "world";
    }
    dr::Log::Info("Android lang: " + code);
    return code;
}
