/*
 * Tries the environment's locale through setlocale first; only when that fails does it read the
 * same variables itself and look for UTF-8 in the name.
 */
#include "platform/terminal/user_locale.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

namespace velmor {
namespace {

// The locale name the environment asks for, as setlocale reads it.
std::string WantedLocale() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable wins, in setlocale's order; with none set, the empty name
        // asks for no UTF-8 and the locale is left unchanged.
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "";
}

bool AsksForUtf8(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

}  // namespace

void UseTheUsersLocale() {
    if (std::setlocale(LC_ALL, "") != nullptr) return;
    if (AsksForUtf8(WantedLocale())) std::setlocale(LC_ALL, "C.UTF-8");
}

}  // namespace velmor
