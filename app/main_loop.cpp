#include "app/app_main.h"

namespace velmor {

void RunVelmor(App&) {}
void ShowNameBox(App&, const std::string&, int) {}

}  // namespace velmor
