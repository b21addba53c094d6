/*
 * Defines LoadSession and SaveSession, whose bodies leave the App untouched.
 */
#include "app/app_main.h"

namespace velmor {

void LoadSession(App&) {}
void SaveSession(App&) {}

}  // namespace velmor
