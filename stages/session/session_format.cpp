/*
 * Turns a Session into session file bytes and reads such bytes back. Writing joins quoted texts
 * and decimal numbers with commas and CR LF. Reading runs a FieldReader over the bytes in the same
 * field order as SessionHeadText and the TextLines sections. Every refusal inside the reader is
 * thrown as Refused and turned into a SessionFileRead at ReadSessionFile's one catch.
 * AdoptPersistentPart then copies what was read into the live session.
 */
#include "stages/session/session_format.h"

#include <span>

namespace velmor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// What may follow the last field: blank lines, blanks and a DOS end-of-file mark (Ctrl-Z).
constexpr std::string_view kTrailing = " \r\n\x1a";

// Example: the text say "hi" becomes "say ""hi""", which FieldReader::text reads back unchanged.
std::string Quoted(std::string_view text) {
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"') field += '"';  // a quote inside a text is written twice
    }
    return field + "\"";
}

std::string TextLines(std::span<const std::string> list, int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) lines += Quoted(list[static_cast<size_t>(i)]) + std::string(kLineEnd);
    return lines;
}

// Why a read stopped; carried out of the reader as an exception, caught at its entry point.
struct Refused {
    SessionFileProblem problem;
};

// Reads the fields of a session file one after the other. A comma and a line end both end a field.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    // A quote followed by another quote is kept as one quote; a lone quote ends the text. The
    // length test counts characters after the doubled quotes are undone. It runs after each
    // character, so a text one longer than maxLength is refused before its closing quote is
    // reached.
    std::string text(size_t maxLength) {
        skipBlanks();
        // Blanks may stand before the opening quote. Anything else there, or the end of the bytes,
        // makes the file Damaged.
        if (!take('"')) damaged();
        std::string value;
        for (;;) {
            if (atEnd()) damaged();
            char c = bytes_[pos_++];
            if (c == '"' && !take('"')) break;
            if (c == '\r' || c == '\n') damaged();  // an unclosed quote would swallow the next line
            value += c;
            if (value.size() > maxLength) throw Refused{SessionFileProblem::TextTooLong};
        }
        endField();
        return value;
    }

    // A decimal number without sign; `limit` is the largest value Velmor can hold there.
    int number(int limit, SessionFileProblem beyondLimit) {
        skipBlanks();
        long value = 0;
        size_t digits = 0;
        while (!atEnd() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
            // Capping at limit + 1 keeps a long run of digits from overflowing while still marking
            // it as too large. With limit 5, "999999999999" stays at 6 and is refused as
            // beyondLimit.
            value = std::min<long>(value * 10 + (bytes_[pos_++] - '0'), limit + 1L);
            ++digits;
        }
        if (digits == 0) damaged();
        // The field end is checked before the limit. A too-large number followed by malformed
        // bytes is therefore reported as Damaged, not beyondLimit.
        endField();
        if (value > limit) throw Refused{beyondLimit};
        return static_cast<int>(value);
    }

    // Only blank lines, blanks and a DOS end-of-file mark may follow the last field.
    void finish() {
        while (!atEnd() && kTrailing.find(bytes_[pos_]) != std::string_view::npos) ++pos_;
        if (!atEnd()) damaged();
    }

private:
    [[noreturn]] static void damaged() { throw Refused{SessionFileProblem::Damaged}; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    bool take(char c) {
        if (atEnd() || bytes_[pos_] != c) return false;
        ++pos_;
        return true;
    }
    void skipBlanks() {
        while (take(' ')) {
        }
    }
    void endField() {
        skipBlanks();
        // A field may end at the end of the bytes, at a comma, an LF, a lone CR or a CR LF, with
        // blanks before it skipped. Any other byte makes the file Damaged.
        if (atEnd() || take(',') || take('\n')) return;
        if (take('\r')) {
            take('\n');
            return;
        }
        damaged();
    }

    std::string_view bytes_;
    size_t pos_ = 0;
};

template <size_t N>
void ReadTexts(FieldReader& reader, std::array<std::string, N>& list, int count, size_t maxLength) {
    // Entries go to indexes 1 to count, as TextLines writes them; index 0 is left as it is.
    for (int i = 1; i <= count; ++i) list[static_cast<size_t>(i)] = reader.text(maxLength);
}

template <size_t N>
void CopyEntries(std::array<std::string, N>& to, const std::array<std::string, N>& from, int count) {
    for (int i = 1; i <= count; ++i) to[static_cast<size_t>(i)] = from[static_cast<size_t>(i)];
}

}  // namespace

std::string SessionHeadText(const Session& s) {
    std::string head = Quoted(s.goal);
    for (int count : {s.criterionCount, s.tangibleCount, s.intangibleCount, s.ideaCount})
        head += "," + std::to_string(count);
    head += kLineEnd;
    for (int i = 1; i <= s.criterionCount; ++i) {
        auto c = static_cast<size_t>(i);
        head += Quoted(s.criteria[c]) + std::string(kLineEnd);
        head += Quoted(s.weightTexts[c]) + std::string(kLineEnd);
        head += std::to_string(s.weights[c]) + std::string(kLineEnd);
    }
    return head;
}

std::string SessionTangiblesText(const Session& s) { return TextLines(s.tangibles, s.tangibleCount); }
std::string SessionIntangiblesText(const Session& s) { return TextLines(s.intangibles, s.intangibleCount); }
std::string SessionIdeasText(const Session& s) { return TextLines(s.ideas, s.ideaCount); }

std::string SessionFileText(const Session& s) {
    return SessionHeadText(s) + SessionTangiblesText(s) + SessionIntangiblesText(s) + SessionIdeasText(s);
}

SessionFileRead ReadSessionFile(std::string_view bytes) {
    constexpr auto kOverLimit = SessionFileProblem::OverLimit;
    // Checked before any parsing, so oversized input is refused without being scanned.
    if (bytes.size() > kMaxSessionFileBytes) return {std::nullopt, kOverLimit};
    try {
        FieldReader reader(bytes);
        Session s;
        s.goal = reader.text(Session::kGoalWidth);
        // All four counts are read before any list, and each limit keeps the later loops inside
        // the Session arrays.
        s.criterionCount = reader.number(Session::kMaxCriteria, kOverLimit);
        s.tangibleCount = reader.number(Session::kMaxTangibles, kOverLimit);
        s.intangibleCount = reader.number(Session::kMaxIntangibles, kOverLimit);
        s.ideaCount = reader.number(Session::kMaxIdeas, kOverLimit);
        for (int i = 1; i <= s.criterionCount; ++i) {
            auto c = static_cast<size_t>(i);
            s.criteria[c] = reader.text(Session::kCriterionWidth);
            s.weightTexts[c] = reader.text(Session::kRatingWidth);
            // A weight above kHighestRating, or below kLowestRating on the next line, counts as
            // Damaged rather than OverLimit.
            int weight = reader.number(Session::kHighestRating, SessionFileProblem::Damaged);
            if (weight < Session::kLowestRating) return {std::nullopt, SessionFileProblem::Damaged};
            s.weights[c] = static_cast<int16_t>(weight);
        }
        ReadTexts(reader, s.tangibles, s.tangibleCount, Session::kAssetWidth);
        ReadTexts(reader, s.intangibles, s.intangibleCount, Session::kAssetWidth);
        ReadTexts(reader, s.ideas, s.ideaCount, Session::kIdeaWidth);
        // The trailing check runs only after every field has been read. If it throws, the Session
        // built so far is dropped with the try block.
        reader.finish();
        return {std::move(s), SessionFileProblem::Damaged};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.problem};
    }
}

// Only entries 1 to the loaded counts are copied. Entries in `session` above the new counts keep
// their old texts but lie beyond the counts.
void AdoptPersistentPart(Session& session, const Session& loaded) {
    session.goal = loaded.goal;
    session.criterionCount = loaded.criterionCount;
    for (int i = 1; i <= loaded.criterionCount; ++i) {
        auto c = static_cast<size_t>(i);
        session.criteria[c] = loaded.criteria[c];
        session.weightTexts[c] = loaded.weightTexts[c];
        session.weights[c] = loaded.weights[c];
    }
    session.tangibleCount = loaded.tangibleCount;
    CopyEntries(session.tangibles, loaded.tangibles, loaded.tangibleCount);
    session.intangibleCount = loaded.intangibleCount;
    CopyEntries(session.intangibles, loaded.intangibles, loaded.intangibleCount);
    session.ideaCount = loaded.ideaCount;
    CopyEntries(session.ideas, loaded.ideas, loaded.ideaCount);
}

}  // namespace velmor
