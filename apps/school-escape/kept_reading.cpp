/*
 * Each switch is written from the listener call itself, one setting at a time; a write that fails
 * only puts its reason on stderr, and nothing is passed back to the caller.
 */
#include "apps/school-escape/kept_reading.h"

#include <iostream>

#include "apps/school-escape/player_settings.h"

namespace se {

namespace {

void tellIfNotKept(bool kept, const std::string& what, const std::string& why) {
    if (!kept) std::cerr << "school-escape: the " << what << " is not kept: " << why << "\n";
}

}  // namespace

void KeptReading::onLanguage(const std::string& language) {
    std::string why;
    tellIfNotKept(saveLanguage(file_, language, &why), "language", why);
}

void KeptReading::onLargeText(bool large) {
    std::string why;
    tellIfNotKept(saveLargeText(file_, large, &why), "text size", why);
}

}  // namespace se
