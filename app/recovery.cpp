#include "app/recovery.h"

namespace velmor {

std::optional<std::string> SaveRecoveryFile(App&) { return std::nullopt; }

}  // namespace velmor
