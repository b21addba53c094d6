// Every input to the session file reader either loads completely within the limits or is
// refused: never a crash, never a session beyond what Velmor holds, never a partial one.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "stages/session/session_format.h"

namespace {

using velmor::Session;

bool WithinLimits(const Session& s) {
    if (s.goal.size() > Session::kGoalWidth) return false;
    if (s.criterionCount < 0 || s.criterionCount > Session::kMaxCriteria) return false;
    if (s.tangibleCount < 0 || s.tangibleCount > Session::kMaxTangibles) return false;
    if (s.intangibleCount < 0 || s.intangibleCount > Session::kMaxIntangibles) return false;
    if (s.ideaCount < 0 || s.ideaCount > Session::kMaxIdeas) return false;
    for (int i = 1; i <= s.criterionCount; ++i)
        if (s.weights[i] < 1 || s.weights[i] > 9 || s.criteria[i].size() > Session::kCriterionWidth ||
            s.weightTexts[i].size() > Session::kRatingWidth)
            return false;
    for (int i = 1; i <= s.tangibleCount; ++i)
        if (s.tangibles[i].size() > Session::kAssetWidth) return false;
    for (int i = 1; i <= s.intangibleCount; ++i)
        if (s.intangibles[i].size() > Session::kAssetWidth) return false;
    for (int i = 1; i <= s.ideaCount; ++i)
        if (s.ideas[i].size() > Session::kIdeaWidth) return false;
    return true;
}

// Nothing of the working part comes from a file.
bool WorkingPartEmpty(const Session& s) {
    return s.taggedCount == 0 && s.selectionSize == 0 && s.rankedCount == 0 && !s.sessionSaved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    velmor::SessionFileRead read = velmor::ReadSessionFile(bytes);
    if (!read.session) return 0;
    if (!WithinLimits(*read.session) || !WorkingPartEmpty(*read.session)) std::abort();
    // What was loaded saves to a file that loads back to the same session.
    std::string saved = velmor::SessionFileText(*read.session);
    velmor::SessionFileRead again = velmor::ReadSessionFile(saved);
    if (!again.session || velmor::SessionFileText(*again.session) != saved) std::abort();
    return 0;
}
