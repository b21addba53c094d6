// The edit field: its keys, its cursor rules at a full field, and what it draws.
#include <gtest/gtest.h>

#include <vector>

#include "support/busy_screen.h"
#include "support/headless.h"
#include "ui/edit_line.h"

namespace velmor {
namespace {

using test::Headless;

// The field starts where the cursor is, so each test puts the cursor at this row and column before
// EditLine runs.
constexpr int kRow = 19;
constexpr int kColumn = 20;
// The byte the field draws in its cells past the text.
constexpr uint8_t kFill = 176;

Key Char(char c) { return Key{static_cast<uint8_t>(c), 0}; }

std::vector<Key> Typed(std::string_view text) {
    std::vector<Key> out;
    for (char c : text) out.push_back(Char(c));
    return out;
}

// Sets the colours 14 on 1, puts the cursor at the field's start, queues the keys (and Enter
// unless told not to) and runs EditLine on text, which it changes in place. returned is true only
// when EditLine came back.
struct Edit {
    Headless<Console> h;
    std::string text;
    bool returned = false;

    Edit(std::string initial, int maximum, const std::vector<Key>& keys, bool pressEnter = true) : text(std::move(initial)) {
        h.app.SetColor(14, 1);
        h.app.MoveCursor(kRow, kColumn, false);
        for (Key key : keys) h.press(key);
        if (pressEnter) h.press(keys::Enter);
        returned = h.run([&] { EditLine(h.app, text, maximum); });
    }
    // The editing position, from the cursor the field leaves.
    int index() const { return h.cursor().column - kColumn + 1; }
};

// expectedIndex is the editing position counted from 1: 1 is the field's first cell.
struct Case {
    const char* name;
    std::string initial;
    int maximum;
    std::vector<Key> keys;
    std::string expected;
    int expectedIndex;
};

// At a full field the cursor starts on the first character and typing does nothing. Typing "abcd"
// into three cells keeps "abc" with the cursor on the third cell, while End may still go one cell
// past, to index 4. A text longer than its field is cut to the field, which is then full, so the x
// is ignored and the cursor stays at 1.
TEST(EditLine, KeysEditTheTextAndMoveTheCursor) {
    const std::vector<Case> cases = {
        {"typing appends", "", 10, Typed("abc"), "abc", 4},
        {"Home then typing inserts at the start", "abc", 10, {keys::Home, Char('x')}, "xabc", 2},
        {"Left stops at the first character", "abc", 10, {keys::Home, keys::Left, Char('x')}, "xabc", 2},
        {"Left moves back one", "ac", 10, {keys::Left, Char('b')}, "abc", 3},
        {"Right stops after the last character", "abc", 10, {keys::Home, keys::Right, keys::Right, keys::Right, keys::Right, keys::Right, Char('x')}, "abcx", 5},
        {"End goes after the last character", "abc", 10, {keys::Home, keys::End, Char('x')}, "abcx", 5},
        {"Del removes the character under the cursor", "abc", 10, {keys::Home, keys::Del}, "bc", 1},
        {"Del after the end changes nothing", "abc", 10, {keys::Del}, "abc", 4},
        {"Del on an empty text changes nothing", "", 10, {keys::Del}, "", 1},
        {"Backspace at the end removes the last character", "abc", 10, {keys::Backspace}, "ab", 3},
        {"Backspace at index 2 removes the first character", "abc", 10, {keys::Home, keys::Right, keys::Backspace}, "bc", 1},
        {"Backspace at index 1 changes nothing", "abc", 10, {keys::Home, keys::Backspace}, "abc", 1},
        {"blanks and the tilde are typed", "", 10, Typed(" ~ "), " ~ ", 4},
        {"keys without a meaning change nothing", "ab", 10,
         {keys::Esc, keys::Tab, keys::Up, keys::Down, keys::PgUp, keys::PgDn, keys::Ins, keys::F1, keys::CtrlF1, Char(1),
          Char(127), Char(static_cast<char>(130)), Char(static_cast<char>(255))},
         "ab", 3},
        {"a full field starts on its first character", "abc", 3, {}, "abc", 1},
        {"a full field ignores typing", "abc", 3, Typed("xyz"), "abc", 1},
        {"filling the last cell leaves the cursor on it", "", 3, Typed("abcd"), "abc", 3},
        {"Right may go one cell past a full field", "abc", 3, {keys::End}, "abc", 4},
        {"a one-cell field", "", 1, Typed("12"), "1", 1},
        {"Enter on an empty field returns the empty text", "", 41, {}, "", 1},
        {"a text longer than the field is cut to it", "abcdefgh", 5, Typed("x"), "abcde", 1},
        {"blanks at either end stay", "", 10, Typed(" stop "), " stop ", 7},
    };
    // Whatever the keys, the cursor ends on the field's row, visible, and no tone sounds.
    for (const auto& c : cases) {
        Edit e(c.initial, c.maximum, c.keys);
        EXPECT_TRUE(e.returned) << c.name;
        EXPECT_EQ(e.text, c.expected) << c.name;
        EXPECT_EQ(e.index(), c.expectedIndex) << c.name;
        EXPECT_EQ(e.h.cursor().row, kRow) << c.name;
        EXPECT_TRUE(e.h.cursor().visible) << c.name;
        EXPECT_TRUE(e.h.sound->tones.empty()) << c.name << ": the field never sounds";
    }
}

// With Ascii only C, a, f and ! are kept. With CodePage437 the two bytes above 127 that the
// expected text holds are kept too, while 0x7F and 0xFF are dropped in both modes.
TEST(EditLine, FileNamesTakeCodePage437LettersOtherFieldsOnlyAscii) {
    for (EditLetters letters : {EditLetters::Ascii, EditLetters::CodePage437}) {
        Headless<Console> h;
        h.app.MoveCursor(kRow, kColumn, false);
        for (Key key : Typed("Caf\x82\x7f\xff\x94!")) h.press(key);  // é, Delete, a blank, ö
        h.press(keys::Enter);
        std::string text;
        ASSERT_TRUE(h.run([&] { EditLine(h.app, text, 8, letters); }));
        EXPECT_EQ(text, letters == EditLetters::Ascii ? "Caf!" : "Caf\x82\x94!");
    }
}

// The row is first filled with # in attribute 7, so any cell the field draws outside its 8 columns
// would show. 79 is 15 + 16 × 4, the colours set before the field opens, and the cursor stays
// after "disks", at kColumn + 5.
TEST(EditLine, DrawsTheTextAndShadesTheRestOfTheFieldInTheCurrentColours) {
    Headless<Console> h;
    VideoPrint(h.app, std::string(80, '#'), kRow, 1, 7);
    h.app.SetColor(15, 4);
    h.app.MoveCursor(kRow, kColumn);
    std::string text = "disk";
    h.type("s");  // no Enter: the field is still open
    EXPECT_FALSE(h.run([&] { EditLine(h.app, text, 8); }));
    EXPECT_EQ(h.text(kRow, kColumn, 8), "disks" + std::string(3, static_cast<char>(kFill)));
    for (int column = kColumn; column < kColumn + 8; ++column) EXPECT_EQ(h.attr(kRow, column), 79) << column;
    EXPECT_EQ(h.text(kRow, kColumn - 1, 1), "#");
    EXPECT_EQ(h.text(kRow, kColumn + 8, 1), "#") << "nothing is drawn past the field";
    EXPECT_EQ(h.attr(kRow, kColumn + 8), 7);
    EXPECT_EQ(h.cursor(), (Cursor{kRow, kColumn + 5, true}));
}

// With nothing typed all 41 cells show the fill and the cursor waits on the first cell.
TEST(EditLine, AnEmptyFieldShowsOnlyShadeWithTheCursorOnTheFirstCell) {
    Headless<Console> h;
    h.app.MoveCursor(kRow, kColumn, false);
    std::string text;
    EXPECT_FALSE(h.run([&] { EditLine(h.app, text, 41); }));
    EXPECT_EQ(h.text(kRow, kColumn, 41), std::string(41, static_cast<char>(kFill)));
    EXPECT_EQ(h.cursor(), (Cursor{kRow, kColumn, true}));
}

// Home and two Del remove a and b. The two freed cells at the end must be redrawn with the fill,
// not left showing the old e and f.
TEST(EditLine, DeletingRedrawsTheShadeOverTheFreedCells) {
    Edit e("abcdef", 6, {keys::Home, keys::Del, keys::Del});
    EXPECT_EQ(e.h.text(kRow, kColumn, 6), "cdef" + std::string(2, static_cast<char>(kFill)));
}

// No Enter is queued. Esc, the arrows and Tab neither close the field nor change the text.
TEST(EditLine, OnlyEnterLeavesTheField) {
    Edit e("idea", 52, {keys::Esc, keys::Up, keys::Down, keys::Tab}, /*pressEnter=*/false);
    EXPECT_FALSE(e.returned) << "the field still waits for a key";
    EXPECT_EQ(e.text, "idea");
}

}  // namespace
}  // namespace velmor
