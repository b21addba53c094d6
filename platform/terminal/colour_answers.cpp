/*
 * Builds the bytes that ask an xterm-like terminal for palette entries and its cursor colour,
 * reads its replies, and builds the bytes that put them back. ColourQuery sends one OSC 4 question
 * per entry, an OSC 12 question if asked, then a DA1 request. ReadColourAnswers scans everything
 * received since then, fills ColourAnswers, and marks it complete once the DA1 reply appears.
 * PaletteRestore and CursorColourRestore turn those answers back into OSC commands, using OSC 104
 * or the caller's reset for anything not answered.
 */
#include "platform/terminal/colour_answers.h"

#include <charconv>

namespace velmor {
namespace {

constexpr std::string_view kOsc = "\x1b]";
constexpr char kBel = '\a';
constexpr std::string_view kStringEnd = "\x1b\\";
constexpr std::string_view kAttributesRequest = "\x1b[c";
constexpr std::string_view kAttributesAnswer = "\x1b[?";
constexpr int kPaletteCommand = 4;
constexpr int kCursorColourCommand = 12;
constexpr std::string_view kPaletteReset = "104";
// A colour as xterm tells it is "rgb:RRRR/GGGG/BBBB"; anything much longer is not a colour.
constexpr size_t kLongestColour = 48;

// Characters of a colour the terminal can be told again: no control, no ';' that would end it.
bool IsColourText(std::string_view text) {
    // The length cap and the allowed characters keep a reply from carrying a control or a ';' into
    // the restore sequence that is built from it.
    if (text.empty() || text.size() > kLongestColour) return false;
    for (char c : text) {
        bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letterOrDigit && c != ':' && c != '/' && c != '#' && c != '.' && c != ' ') return false;
    }
    return true;
}

// The number at the start of `text`, taken off it; none when it does not start with one.
std::optional<int> TakeNumber(std::string_view& text) {
    int value = 0;
    // On failure from_chars leaves text untouched. For example, "4;7;rgb:..." yields 4 and leaves
    // ";7;rgb:...".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

bool TakeSemicolon(std::string_view& text) {
    if (text.empty() || text.front() != ';') return false;
    text.remove_prefix(1);
    return true;
}

// One answer's text (between ESC ] and its end): "4;N;colour" or "12;colour".
void ReadAnswer(std::string_view text, ColourAnswers& answers) {
    std::optional<int> command = TakeNumber(text);
    if (!command || !TakeSemicolon(text)) return;
    if (*command == kCursorColourCommand) {
        if (IsColourText(text)) answers.cursor = std::string(text);
        return;
    }
    // Any other OSC reply that has a number and a ';' is dropped here.
    if (*command != kPaletteCommand) return;
    std::optional<int> entry = TakeNumber(text);
    // For example, "4;1;rgb:cdcd/0000/0000" stores entries[1]. A later answer for the same entry
    // replaces it.
    if (entry && TakeSemicolon(text) && IsColourText(text)) answers.entries[*entry] = std::string(text);
}

// The attributes' answer: ESC [ ? digits and semicolons c.
bool IsAttributesAnswer(std::string_view text) {
    if (!text.starts_with(kAttributesAnswer)) return false;
    for (char c : text.substr(kAttributesAnswer.size())) {
        if (c == 'c') return true;
        // Any other character means this is not a DA1 reply. Text that runs out before a 'c' also
        // returns false, so a partial reply is not taken as the end.
        if ((c < '0' || c > '9') && c != ';') return false;
    }
    return false;
}

}  // namespace

std::string ColourQuery(const ColourQuestions& questions) {
    std::string query;
    for (int entry : questions.entries)
        query += std::string(kOsc) + std::to_string(kPaletteCommand) + ";" + std::to_string(entry) + ";?" + kBel;
    if (questions.cursor) query += std::string(kOsc) + std::to_string(kCursorColourCommand) + ";?" + kBel;
    return query + std::string(kAttributesRequest);
}

ColourAnswers ReadColourAnswers(std::string_view bytes) {
    ColourAnswers answers;
    for (size_t at = bytes.find('\x1b'); at != std::string_view::npos; at = bytes.find('\x1b', at + 1)) {
        std::string_view rest = bytes.substr(at);
        if (IsAttributesAnswer(rest)) {
            answers.complete = true;
            continue;
        }
        if (!rest.starts_with(kOsc)) continue;
        rest.remove_prefix(kOsc.size());
        size_t end = rest.find_first_of(std::string_view("\a\x1b", 2));
        // Nothing is recorded from an unfinished reply. Each call builds its answers afresh from
        // all the bytes, so calling again after more arrive reads it whole.
        if (end == std::string_view::npos) break;  // not all of it has come
        // An ESC that is not followed by '\' starts another sequence, so the text before it is not
        // read as an answer.
        bool ended = rest[end] == kBel || rest.substr(end).starts_with(kStringEnd);
        if (ended) ReadAnswer(rest.substr(0, end), answers);
    }
    return answers;
}

std::string PaletteRestore(const std::vector<int>& entries, const ColourAnswers& answers) {
    std::string told, reset;
    for (int entry : entries) {
        auto answer = answers.entries.find(entry);
        if (answer != answers.entries.end())
            told += std::string(kOsc) + std::to_string(kPaletteCommand) + ";" + std::to_string(entry) + ";" +
                    answer->second + kBel;
        else reset += ";" + std::to_string(entry);
    }
    // For example, entries {1, 2} with only 1 answered give "OSC 4;1;colour BEL" followed by "OSC
    // 104;2 BEL".
    if (!reset.empty()) told += std::string(kOsc) + std::string(kPaletteReset) + reset + kBel;
    return told;
}

std::string CursorColourRestore(const ColourAnswers& answers, const std::string& reset) {
    // When the cursor colour went unanswered, the caller's reset string is returned unchanged.
    if (!answers.cursor) return reset;
    return std::string(kOsc) + std::to_string(kCursorColourCommand) + ";" + *answers.cursor + kBel;
}

// Only the prefix of the terminfo string is compared, so any initc that begins with OSC 4; counts
// as xterm's.
bool SetsPaletteLikeXterm(std::string_view initc) { return initc.starts_with("\x1b]4;"); }
bool SetsCursorColourLikeXterm(std::string_view cs) { return cs.starts_with("\x1b]12;"); }

}  // namespace velmor
