#pragma once
// The stages' warning: Miss Take says the lines, and the main menu may be steered elsewhere.
#include <array>
#include <optional>
#include <string>

#include "stages/run/app.h"
#include "stages/shared/menu_item.h"

namespace velmor {

using WarningLines = std::array<std::string, 5>;

// Puts the lines into MessageLines 1 to 5 and shows them in the warning box; with an item to
// offer, the main menu offers it next.
void Warn(App& app, const WarningLines& lines, std::optional<MenuItem> offer = std::nullopt);

}  // namespace velmor
