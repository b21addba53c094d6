#include "app/recovery.h"

#include <sys/stat.h>

#include "app/session_format.h"
#include "platform/files.h"

namespace velmor {
namespace {

bool NameTaken(const std::string& name) {
    struct stat info {};
    return lstat(name.c_str(), &info) == 0;
}

// RECOVERY.VSN, or the first of RECOVER1.VSN to RECOVER9.VSN not yet taken.
std::optional<std::string> FreeRecoveryName() {
    if (!NameTaken("RECOVERY.VSN")) return "RECOVERY.VSN";
    for (char n = '1'; n <= '9'; ++n) {
        std::string name = std::string("RECOVER") + n + ".VSN";
        if (!NameTaken(name)) return name;
    }
    return std::nullopt;
}

// A session with no goal, criteria, assets or ideas holds no work that could be lost.
bool HoldsWork(const Session& s) {
    return !s.goal.empty() || s.criterionCount > 0 || s.tangibleCount > 0 || s.intangibleCount > 0 || s.ideaCount > 0;
}

}  // namespace

std::optional<std::string> SaveRecoveryFile(App& app) {
    if (app.session.sessionSaved || !HoldsWork(app.session)) return std::nullopt;
    std::optional<std::string> name = FreeRecoveryName();
    if (!name) return std::nullopt;
    AtomicFile file(*name);
    if (!file.write(SessionFileText(app.session)) || !file.commit()) return std::nullopt;
    app.session.sessionSaved = true;
    return name;
}

}  // namespace velmor
