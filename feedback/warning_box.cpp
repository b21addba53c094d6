#include "feedback/warning_box.h"

#include <array>
#include <string>
#include <string_view>

#include "feedback/player.h"
#include "platform/cp437.h"
#include "ui/hidden_cursor.h"
#include "ui/screen.h"

namespace velmor {
namespace {

constexpr int kTop = 7, kLeft = 12, kBottom = 18, kRight = 68;
constexpr int kSpokenRows = 5;
constexpr int kFirstSpokenRow = 11;
constexpr int kTextColumn = 33;
constexpr int kMouthOpenings = 10;

// Miss Take's chirp while her mouth moves: it switches the speaker to background play, so the
// chirp sounds while the animation goes on.
constexpr std::string_view kChirp = "o5mbt255msl64cccddd";

// Miss Take herself: hair, eyes, nose, cheeks, jaw and chin, and her mouth shut and open.
struct FigureLine {
    int row;
    int column;
    std::string text;
};
const std::array<FigureLine, 8> kFigure{{
    {9, 19, "(((|)))"},
    {10, 16, "((((((|))))))"},
    {11, 15, "(((((((|)))))))"},
    {12, 15, "(((  o   o  )))"},
    {13, 16, "((    " + Glyphs(1, glyph::IntegralBottom) + "    ))"},
    {14, 17, Glyphs(1, glyph::InvertedExclamation) + std::string(9, ' ') + Glyphs(1, glyph::InvertedExclamation)},
    {15, 18, Glyphs(1, glyph::Vertical) + std::string(7, ' ') + Glyphs(1, glyph::Vertical)},
    {16, 19, Glyphs(1, glyph::BottomLeft) + Glyphs(5, glyph::Horizontal) + Glyphs(1, glyph::BottomRight)},
}};

constexpr int kMouthColumn = 21;
const std::array<FigureLine, 2> kMouthShut{
    {{14, kMouthColumn, Glyphs(3, glyph::Horizontal)}, {15, kMouthColumn, "   "}}};
const std::array<FigureLine, 2> kMouthOpen{{
    {14, kMouthColumn, Glyphs({glyph::TopLeft, glyph::Horizontal, glyph::TopRight})},
    {15, kMouthColumn, Glyphs({glyph::BottomLeft, glyph::Horizontal, glyph::BottomRight})},
}};

template <class Lines>
void DrawAll(Feedback& fb, const Lines& lines) {
    for (const FigureLine& line : lines) VideoPrint(fb, line.text, line.row, line.column, kWarningAttribute);
}

void DrawMissTake(Feedback& fb) {
    DrawAll(fb, kFigure);
    DrawAll(fb, kMouthShut);
    VideoPrint(fb, PlacedText{9, kTextColumn, "Miss Take says:"}, kWarningAttribute);
    VideoPrint(fb, PlacedText{17, kTextColumn, "Press Esc key to stop Miss Take "},
               Attribute(Colour::Black, Colour::LightGrey));
}

void SpeakLine(Feedback& fb, int n, const std::string& line) {
    fb.SetColor(kWarningForeground, kWarningBackground);
    fb.MoveCursor(kFirstSpokenRow - 1 + n, kTextColumn);
    fb.PrintText(line, true);
    // The chirps of one line are one effect: a terminal bell rings once for the line.
    fb.machine.speaker().announceEffect();
    for (int i = 0; i < kMouthOpenings; ++i) {
        DrawAll(fb, kMouthOpen);
        PlayMusic(fb, kChirp);
        WaitTicks(fb, 1);
        DrawAll(fb, kMouthShut);
        WaitTicks(fb, 1);
    }
    WaitTicks(fb, 18);
}

}  // namespace

void WarningBox(Feedback& fb, const TextLines& lines) {
    HiddenCursor hidden(fb);
    SoundEffect(fb);
    SaveBuffer saveBuffer(SaveBuffer::kDialogWords);  // 13 rows x 59 columns with the shadow
    OpenWindow(fb, Box{kTop, kLeft, kBottom, kRight}, kWarningAttribute, Frame::Double, Shadow::Cast, saveBuffer);
    DrawMissTake(fb);
    WaitTicks(fb, 18);
    // Each pause first discards waiting keys, so only an Esc that ended the pause before a line
    // stops the speech there; an Esc during the mouth's movement only shortens one pause.
    for (int n = 1; n <= kSpokenRows; ++n) {
        if (fb.PollKey() == keys::Esc) break;
        if (lines[n].empty()) break;
        SpeakLine(fb, n, lines[n]);
    }
    WaitTicks(fb, 36);
    FlushKeyboard(fb);
    CloseWindow(fb, saveBuffer);
}

}  // namespace velmor
