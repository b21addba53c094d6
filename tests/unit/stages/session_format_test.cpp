// The bytes of session files: what is written, what is read back, and what is refused.
#include <gtest/gtest.h>

#include "stages/session/session_format.h"
#include "support/sample_sessions.h"

namespace velmor {
namespace {

// A session at every limit: 5 criteria, 100 and 100 assets, 200 ideas, texts at their longest.
Session FullSession() {
    // The goal has 41 characters, the longest the reader takes: a 42-character goal is refused as
    // TextTooLong further down.
    Session s;
    s.goal = std::string(41, 'g');
    s.criterionCount = 5;
    // Entries are indexed from 1 to the count, so index 0 of each array is never filled or
    // compared.
    for (int i = 1; i <= 5; ++i) {
        s.criteria[i] = "criterion " + std::to_string(i) + std::string(32, 'c');
        // The weight's text and its number are kept apart and both written, the text quoted and
        // the number bare, as the bakery lines "\"7\"" and 7 show; weights 9 down to 5 stay inside
        // what the reader takes, since 0 and 12 are refused as Damaged.
        s.weightTexts[i] = std::to_string(10 - i);
        s.weights[i] = static_cast<int16_t>(10 - i);
    }
    // 100 tangibles and 100 intangibles are the most the reader takes; 101 of either is refused as
    // OverLimit.
    s.tangibleCount = 100;
    s.intangibleCount = 100;
    for (int i = 1; i <= 100; ++i) {
        // The comma and the quotes inside these texts make the writer quote the text and double
        // each quote, and make the reader undo both.
        s.tangibles[i] = "tangible, number " + std::to_string(i);
        s.intangibles[i] = "intangible \"" + std::to_string(i) + "\"";
    }
    // 200 ideas is the cap; 201 is OverLimit.
    s.ideaCount = 200;
    // "idea 200" plus 40 letters is 48 characters, under the 52 that LongestTextsAreTaken shows an
    // idea may hold.
    for (int i = 1; i <= 200; ++i) s.ideas[i] = "idea " + std::to_string(i) + std::string(40, 'i');
    return s;
}

// Only what the file stores is compared, and only entries 1 to each count. An ASSERT on a count
// ends this helper before its loop can walk a range the other session does not fill.
void ExpectSamePersistentPart(const Session& a, const Session& b) {
    EXPECT_EQ(a.goal, b.goal);
    ASSERT_EQ(a.criterionCount, b.criterionCount);
    for (int i = 1; i <= a.criterionCount; ++i) {
        EXPECT_EQ(a.criteria[i], b.criteria[i]);
        EXPECT_EQ(a.weightTexts[i], b.weightTexts[i]);
        EXPECT_EQ(a.weights[i], b.weights[i]);
    }
    ASSERT_EQ(a.tangibleCount, b.tangibleCount);
    for (int i = 1; i <= a.tangibleCount; ++i) EXPECT_EQ(a.tangibles[i], b.tangibles[i]);
    ASSERT_EQ(a.intangibleCount, b.intangibleCount);
    for (int i = 1; i <= a.intangibleCount; ++i) EXPECT_EQ(a.intangibles[i], b.intangibles[i]);
    ASSERT_EQ(a.ideaCount, b.ideaCount);
    for (int i = 1; i <= a.ideaCount; ++i) EXPECT_EQ(a.ideas[i], b.ideas[i]);
}

// The head line holds the goal and then four counts: criteria, tangibles, intangibles and ideas.
// Every line ends in CR LF.
TEST(SessionFileWriter, FreshSessionIsOneLineOfAnEmptyTextAndFourZeros) {
    EXPECT_EQ(SessionFileText(Session{}), "\"\",0,0,0,0\r\n");
}

// The nine lines are the head, three lines for each of the two criteria (name, weight text, weight
// number), then the tangibles, the intangibles and the ideas, one line each: 1 + 2 × 3 + 1 + 1 +
// 0.
TEST(SessionFileWriter, TwoCriteriaOneAssetEachIsNineLines) {
    EXPECT_EQ(SessionFileText(test::BakerySession()),
              "\"Open a bakery\",2,1,1,0\r\n"
              "\"Low cost\"\r\n\"7\"\r\n7\r\n"
              "\"Fun\"\r\n\"3\"\r\n3\r\n"
              "\"van\"\r\n"
              "\"baking\"\r\n");
}

// Criteria have no writer of their own, so the head text must carry them for these four parts to
// add up to the whole file.
TEST(SessionFileWriter, SectionsMakeUpTheWholeFile) {
    Session s = FullSession();
    EXPECT_EQ(SessionHeadText(s) + SessionTangiblesText(s) + SessionIntangiblesText(s) + SessionIdeasText(s),
              SessionFileText(s));
}

// The comma needs no escape because the whole text is quoted.
TEST(SessionFileWriter, QuoteInsideATextIsWrittenTwice) {
    Session s;
    s.goal = "say \"hi\", friend";
    EXPECT_EQ(SessionFileText(s), "\"say \"\"hi\"\", friend\",0,0,0,0\r\n");
}

// Beyond matching the stored fields, writing the read session again must give the same bytes, so
// nothing is lost or reordered on the way back.
TEST(SessionFileReader, ReadsBackWhatWasWrittenForSmallAndFullSessions) {
    for (const Session& original : {Session{}, test::BakerySession(), FullSession()}) {
        SessionFileRead read = ReadSessionFile(SessionFileText(original));
        ASSERT_TRUE(read.session.has_value());
        ExpectSamePersistentPart(*read.session, original);
        EXPECT_EQ(SessionFileText(*read.session), SessionFileText(original));
    }
}

TEST(SessionFileReader, AcceptsWhatTheFormatAllows) {
    struct Case {
        const char* bytes;
        const char* goal;
        int tangibleCount;
    };
    for (auto c : {Case{"\"a, b\",0,1,0,0\r\n\"x\"\r\n", "a, b", 1},        // comma inside a text
                   Case{"  \"g\",  0 , 0,0,0\r\n", "g", 0},                 // blanks around fields
                   Case{"\"g\",0,1,0,0\n\"x\"\n", "g", 1},                  // bare line feeds
                   Case{"\"g\",0,1,0,0\r\n\"x\"", "g", 1},                  // no line end at the end
                   Case{"\"g\"\r\n0\r\n1\r\n0\r\n0\r\n\"x\"\r\n", "g", 1},  // one field a line
                   Case{"\"g\",0,0,0,0\r\n\r\n\x1a", "g", 0},               // blank line, DOS end mark
                   Case{"\"\"\"\",0,0,0,0\r\n", "\"", 0},                   // a text of one quote
                   Case{"\"g\",00,000,0,0\r\n", "g", 0}}) {                 // leading zeros
        SessionFileRead read = ReadSessionFile(c.bytes);
        ASSERT_TRUE(read.session.has_value()) << c.bytes;
        EXPECT_EQ(read.session->goal, c.goal);
        EXPECT_EQ(read.session->tangibleCount, c.tangibleCount);
    }
}

// The counts are judged from the head line before any entry is read. "\"g\",0,101,0,0" has no
// asset lines at all, yet it is OverLimit rather than Damaged, and a count too large for any
// integer is OverLimit too rather than wrapping.
TEST(SessionFileReader, RefusesDamagedAndOverLimitFiles) {
    using P = SessionFileProblem;
    struct Case {
        std::string bytes;
        P problem;
    };
    // One whole criterion, with weight 5, so the six-criteria case fails on its count and not on
    // missing lines.
    const std::string criterion = "\"c\"\r\n\"5\"\r\n5\r\n";
    for (const auto& c : std::initializer_list<Case>{
             {"", P::Damaged},
             {"\"g\",0,0,0\r\n", P::Damaged},                            // a count missing
             {"\"g\",0,1,0,0\r\n", P::Damaged},                          // the asset line missing
             {"\"g,0,0,0,0\r\n", P::Damaged},                            // unclosed quote
             {"g,0,0,0,0\r\n", P::Damaged},                              // text without quotes
             {"\"g\"x,0,0,0,0\r\n", P::Damaged},                         // junk after the quote
             {"\"g\",-1,0,0,0\r\n", P::Damaged},                         // a sign
             {"\"g\",,0,0,0\r\n", P::Damaged},                           // an empty number
             {"\"g\",0,0,0,0\r\n\"extra\"\r\n", P::Damaged},             // more than the counts say
             {"\"g\",1,0,0,0\r\n\"c\"\r\n\"0\"\r\n0\r\n", P::Damaged},   // weight 0
             {"\"g\",1,0,0,0\r\n\"c\"\r\n\"x\"\r\n12\r\n", P::Damaged},  // weight 12
             {"\"g\",6,0,0,0\r\n" + criterion, P::OverLimit},
             {"\"g\",0,101,0,0\r\n", P::OverLimit},
             {"\"g\",0,0,101,0\r\n", P::OverLimit},
             {"\"g\",0,0,0,201\r\n", P::OverLimit},
             {"\"g\",0,0,0,99999999999999999999999\r\n", P::OverLimit},
             {"\"" + std::string(42, 'g') + "\",0,0,0,0\r\n", P::TextTooLong},
             {"\"g\",0,0,0,1\r\n\"" + std::string(53, 'i') + "\"\r\n", P::TextTooLong},
             {"\"g\",0,0,0,0\r\n" + std::string(kMaxSessionFileBytes, '\n'), P::OverLimit},
         }) {
        SessionFileRead read = ReadSessionFile(c.bytes);
        EXPECT_FALSE(read.session.has_value()) << c.bytes;
        EXPECT_EQ(read.problem, c.problem) << c.bytes;
    }
}

// Each of the 41 quotes is written twice, so a tangible's line holds 84 bytes between its outer
// quotes. The limit therefore counts the characters read back, not the bytes in the file.
TEST(SessionFileReader, LongestTextsAreTaken) {
    Session s = FullSession();
    for (int i = 1; i <= 200; ++i) s.ideas[i] = std::string(52, 'i');
    for (int i = 1; i <= 100; ++i) s.tangibles[i] = std::string(41, '"');
    EXPECT_TRUE(ReadSessionFile(SessionFileText(s)).session.has_value());
}

// AdoptPersistentPart copies only the fields the file holds. The ranked ideas, scores, tags and
// the saved flag are kept, even though 200 ideas become none.
TEST(AdoptPersistentPart, ReplacesThePersistentPartAndKeepsTheWorkingPart) {
    Session session = FullSession();
    session.rankedCount = 2;
    session.rankedIdeas[1] = "best";
    session.scores[1] = 7;
    session.tagged[3] = 1;
    session.taggedCount = 1;
    session.sessionSaved = false;
    Session loaded = test::BakerySession();
    AdoptPersistentPart(session, loaded);
    ExpectSamePersistentPart(session, loaded);
    EXPECT_EQ(session.rankedCount, 2);
    EXPECT_EQ(session.rankedIdeas[1], "best");
    EXPECT_EQ(session.scores[1], 7);
    EXPECT_EQ(session.tagged[3], 1);
    EXPECT_EQ(session.taggedCount, 1);
    EXPECT_FALSE(session.sessionSaved);
}

}  // namespace
}  // namespace velmor
