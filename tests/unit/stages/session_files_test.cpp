// The refusal of a session file's bytes, which the web page asks before it adds an uploaded file:
// the same words Miss Take says when such a file is loaded from the disk.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stages/session/session_format.h"
#include "stages/stages.h"

namespace velmor {
namespace {

TEST(SessionFileRefusal, AFileIsRefusedWithTheWarningItsLoadingWouldGive) {
    Session s;
    s.goal = "a goal";
    s.tangibleCount = 1;
    s.tangibles[1] = "van";
    struct Case {
        std::string bytes;
        std::optional<std::string> firstLine;
    };
    const Case kCases[] = {
        {SessionFileText(s), std::nullopt},
        {"\"a goal\",1\r\n\"no criteria follow", "This session file is damaged"},
        {"\"a goal\",6,0,0,0\r\n", "This session file holds more"},
        {std::string(70 * 1024, ' '), "This session file holds more"},
        {"\"" + std::string(500, 'g') + "\",0,0,0,0\r\n", "A text in this session file is"},
    };
    for (const Case& c : kCases) {
        auto refusal = SessionFileRefusal(c.bytes);
        ASSERT_EQ(refusal.has_value(), c.firstLine.has_value()) << c.bytes.substr(0, 40);
        if (refusal) {
            EXPECT_EQ((*refusal)[0], *c.firstLine);
        }
    }
}

}  // namespace
}  // namespace velmor
