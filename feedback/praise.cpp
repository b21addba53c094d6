/*
 * Praises idea-count milestones and shows timed notice boxes. A count is looked up in kPraises.
 * PraiseMilestone then blanks the entry field, writes the line built by PraiseLine, plays the
 * milestone's sound, pauses and discards keys, all with the cursor hidden, and wipes the screen
 * after the last milestone. NoticeBox opens a framed window over a save buffer, prints five lines,
 * waits, and restores the screen underneath.
 */
#include "feedback/praise.h"

#include <array>
#include <string_view>

#include "feedback/player.h"
#include "platform/numbers.h"
#include "ui/hidden_cursor.h"
#include "ui/screen.h"

namespace velmor {
namespace {

enum class SoundKind { Tune, Effect, OpeningTune };

// Which of three player calls a milestone makes; `tune` is read only for SoundKind::Tune.
struct PraiseSound {
    SoundKind kind;
    int tune = 0;
};
constexpr PraiseSound Tune(int k) { return {SoundKind::Tune, k}; }
constexpr PraiseSound kEffect{SoundKind::Effect};
constexpr PraiseSound kOpening{SoundKind::OpeningTune};

// One milestone: opening text, the name, closing text and, where `withCount`, the count as the
// console prints numbers (a blank before and after) followed by `afterCount`.
struct Praise {
    int count;
    std::string_view opening;
    std::string_view closing;
    bool withCount;
    std::string_view afterCount;
    PraiseSound sound;
    // Timer ticks handed to WaitTicks after the sound; a key press ends the wait early.
    int pauseTicks;
};

// Counts are unique and rise by 10 up to 190, then 195 and 200; tunes 1 to 19 follow that order.
constexpr std::array<Praise, 21> kPraises{{
    {10, "Terrific, ", ", your first", true, "ideas!", Tune(1), 18},
    {20, "Wonderful, ", ", your score is", true, "now!", Tune(2), 18},
    {30, "Keep it up, ", ", already", true, "ideas now!", Tune(3), 90},
    {40, "Marvellous, ", ", you just reached", true, "ideas!", Tune(4), 72},
    {50, "Great, ", ", you just hit the", true, "mark!", Tune(5), 54},
    {60, "By golly, ", ", you now have", true, "of them!", Tune(6), 72},
    {70, "You must be a crea-genius, ", ":", true, "ideas!", Tune(7), 36},
    {80, "Fantastic, ", ", no fewer than", true, "ideas!", Tune(8), 72},
    {90, "Super, ", ",", true, "of them now!", Tune(9), 36},
    {100, "Incredible, ", ", you just hit the 100 mark!", false, "", Tune(10), 25},
    {110, "Amazing, ", ", still going strong!", false, "", Tune(11), 25},
    {120, "Keep the creative juices flowing, ", "!", false, "", Tune(12), 25},
    {130, "This is spectacular, ", ", 130 ideas in all!", false, "", Tune(13), 25},
    {140, "How smashing, ", ", I admire you!", false, "", Tune(14), 25},
    {150, "This is breathtaking, ", ", 150 ideas!", false, "", Tune(15), 25},
    {160, "", ", you are a creative wizzard!", false, "", Tune(16), 30},
    {170, "Magnificent, ", ", my congratulations!", false, "", Tune(17), 25},
    {180, "A fabulous result, ", ", 180 ideas now!", false, "", Tune(18), 25},
    {190, "You're almost at the happy end, ", "!", false, "", Tune(19), 36},
    {195, "Attention, ", ", only 5 ideas to go now!", false, "", kEffect, 72},
    {200, "Wow, you have made it to the top, ", "!", false, "", kOpening, 72},
}};

constexpr int kLastMilestone = 200;  // the idea limit: the stage ends after its praise

// Linear search. Any count not in the table, such as 15 or 0, gives nullptr, and both callers then
// do nothing.
const Praise* PraiseFor(int count) {
    for (const Praise& praise : kPraises)
        if (praise.count == count) return &praise;
    return nullptr;
}

// The line for the idea field: a name too long for it is cut, so that the praise words stay
// whole and nothing is written past the field onto the box's frame.
std::string PraiseLine(const Praise& praise, const std::string& name, int fieldWidth) {
    std::string after = std::string(praise.closing);
    // With a count, 30 gives ", already" + " 30 " + "ideas now!", so the spacing comes from
    // PrintedNumber.
    if (praise.withCount) after += PrintedNumber(praise.count) + std::string(praise.afterCount);
    const size_t field = static_cast<size_t>(fieldWidth);
    size_t words = praise.opening.size() + after.size();
    // Example: field 40 with "Great, " (7) and ", you just hit the 50 mark!" (27) leaves 6
    // characters of name. When the words alone fill the field, room is 0 and the name is dropped,
    // but the words are never cut.
    size_t room = words < field ? field - words : 0;
    return std::string(praise.opening) + name.substr(0, room) + after;
}

void PlaySound(Feedback& fb, const PraiseSound& sound) {
    switch (sound.kind) {
        case SoundKind::Tune: PlayTune(fb, sound.tune); break;
        case SoundKind::Effect: SoundEffect(fb); break;
        case SoundKind::OpeningTune: PlayOpeningTune(fb); break;
    }
}

// The notice box's place and how long it stays (about 7 seconds unless a key is pressed).
constexpr int kNoticeTop = 10, kNoticeLeft = 39, kNoticeBottom = 16, kNoticeRight = 76;
constexpr int kNoticeTextColumn = 42;
constexpr int kNoticeTicks = 127;

const TextLines kMaximumIdeasLines = {"",
                                      "You have reached the maximum",
                                      "number of ideas (200) that can be",
                                      "entered into this program.",
                                      "You will now automatically be",
                                      "moved to the next menu item."};

}  // namespace

void PraiseMilestone(Feedback& fb, const std::string& name, int count, const FieldPlace& field) {
    const Praise* praise = PraiseFor(count);
    if (praise == nullptr) return;
    {
        HiddenCursor hidden(fb);
        ShowPraise(fb, name, count, field);
        PlaySound(fb, praise->sound);
        WaitTicks(fb, praise->pauseTicks);
        FlushKeyboard(fb);  // the key that ended the pause must not reach the next idea field
    }
    // Checked only after the pause, so the last praise stays visible for its full 72 ticks.
    if (count == kLastMilestone) {
        fb.SetColor(Colour::Yellow, Colour::Blue);
        WipeScreen(fb);
    }
}

void ShowPraise(Feedback& fb, const std::string& name, int count, const FieldPlace& field) {
    const Praise* praise = PraiseFor(count);
    if (praise == nullptr) return;
    // Red on red writes the field's width of blanks, erasing the typed idea before the praise line
    // goes on top.
    fb.SetColor(Colour::Red, Colour::Red);
    fb.PrintAt(field.row, field.column, std::string(static_cast<size_t>(field.width), ' '));
    fb.SetColor(Colour::Yellow, Colour::Red);
    fb.PrintAt(field.row, field.column, PraiseLine(*praise, name, field.width));
}

void NoticeBox(Feedback& fb, const TextLines& lines) {
    HiddenCursor hidden(fb);
    SoundEffect(fb);
    // Holds the screen cells under the box and its shadow until CloseWindow puts them back.
    SaveBuffer saveBuffer(SaveBuffer::kDialogWords);
    OpenWindow(fb, Box{kNoticeTop, kNoticeLeft, kNoticeBottom, kNoticeRight}, kWarningAttribute, Frame::Double,
               Shadow::Cast, saveBuffer);
    // Rows 11 to 15, between the frame's rows 10 and 16; entry 0 and entries past 5 are never
    // printed.
    for (int n = 1; n <= 5; ++n) VideoPrint(fb, lines[n], kNoticeTop + n, kNoticeTextColumn, kWarningAttribute);
    WaitTicks(fb, kNoticeTicks);
    // As in PraiseMilestone, a key that ended the wait must not reach the next input.
    FlushKeyboard(fb);
    CloseWindow(fb, saveBuffer);
}

void MaximumIdeasNotice(Feedback& fb) { NoticeBox(fb, kMaximumIdeasLines); }

}  // namespace velmor
