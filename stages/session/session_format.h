#pragma once
// The bytes of a session file: lines ended by CR LF, fields separated by commas, texts in double
// quotes (a quote inside a text is written twice), counts as plain decimal numbers.
//   line 1                 goal, criterionCount, tangibleCount, intangibleCount, ideaCount
//   per criterion, 3 lines criterion, weight as typed, weight as a number
//   then one line per tangible asset, intangible asset and idea, in order.
#include <optional>
#include <string>
#include <string_view>

#include "stages/run/session.h"

namespace velmor {

// The file in the sections the save dialog's progress bar follows.
std::string SessionHeadText(const Session& session);  // line 1 and the criteria
std::string SessionTangiblesText(const Session& session);
std::string SessionIntangiblesText(const Session& session);
std::string SessionIdeasText(const Session& session);
std::string SessionFileText(const Session& session);

// A file larger than the largest session Velmor can write is refused before it is read.
inline constexpr size_t kMaxSessionFileBytes = 64 * 1024;

enum class SessionFileProblem { Damaged, OverLimit, TextTooLong };

// Reads a whole session file into a fresh Session (its working part empty). A file that is
// malformed, truncated or followed by anything but blank lines is Damaged; one whose counts go
// beyond what Velmor holds, or that is larger than any session file, is OverLimit; one with a
// text longer than its field holds is TextTooLong. Nothing half-read is ever returned.
struct SessionFileRead {
    std::optional<Session> session;
    SessionFileProblem problem = SessionFileProblem::Damaged;
};
SessionFileRead ReadSessionFile(std::string_view bytes);

// Loading: the persistent part of `loaded` replaces that of `session`; the working part (tags,
// ratings, the last evaluation's ranking) and sessionSaved stay as they are.
void AdoptPersistentPart(Session& session, const Session& loaded);

}  // namespace velmor
