#pragma once
// The two programs measured the same way: Velmor's main menu and goal field, and dialog's
// menu and input box.
#include <optional>
#include <string>

#include "figures.h"

namespace velmor::bench {

Figures MeasureVelmor(const std::string& binary);
// None when dialog is not installed.
std::optional<Figures> MeasureDialog();

}  // namespace velmor::bench
