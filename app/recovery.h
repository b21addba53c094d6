#pragma once
#include <optional>
#include <string>

#include "stages/app.h"

namespace velmor {

// When the session holds unsaved work, writes it safely to RECOVERY.VSN in the current directory
// (RECOVER1.VSN to RECOVER9.VSN when that exists). Returns the name written, if any.
std::optional<std::string> SaveRecoveryFile(App& app);

}  // namespace velmor
