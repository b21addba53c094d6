#include "app/app_main.h"

namespace velmor {

bool QuitProgram(App&) { return true; }

}  // namespace velmor
