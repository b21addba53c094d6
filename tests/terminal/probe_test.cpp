// The terminal backend alone, through the probe program: what a user's terminal shows and
// which PC keys its keys become.
#include <signal.h>
#include <sys/wait.h>

#include "platform/cp437.h"
#include "platform/terminal/dos_colours.h"
#include "probe_fixture.h"

namespace velmor::pty {
namespace {

// Where the probe draws code c and attribute a (see terminal_probe.cpp).
int CharRow(int code) { return 1 + code / 32; }
int CharColumn(int code) { return 1 + code % 32; }
int AttrRow(int attribute) { return 9 + attribute / 16; }
int AttrColumn(int attribute) { return 1 + attribute % 16; }

TEST_F(ProbeTest, EveryCharacterShowsItsPcGlyph) {
    startProbe();
    for (int code = 0; code < 256; ++code) {
        // The full block is a blank in its colour, so that no font leaves seams between blocks.
        bool blank = code == 0 || code == 219;
        char32_t expected = blank ? U' ' : Cp437ToUnicode(static_cast<uint8_t>(code));
        EXPECT_EQ(terminal->glyph(CharRow(code), CharColumn(code)), expected) << "code " << code;
    }
}

// As the PC ran, with blinking on: bit 7 of an attribute makes the foreground blink on the
// background's dim half.
TEST_F(ProbeTest, EveryAttributeShowsItsColoursWith256Colours) {
    startProbe("xterm-256color");
    for (int attribute = 0; attribute < 256; ++attribute) {
        CellColours c = terminal->colours(AttrRow(attribute), AttrColumn(attribute));
        EXPECT_EQ(c.foreground, AnsiOfDosColour(attribute & 15)) << "attribute " << attribute;
        EXPECT_EQ(c.background, AnsiOfDosColour((attribute >> 4) & 7)) << "attribute " << attribute;
        EXPECT_EQ(c.blink, attribute >= 0x80) << "attribute " << attribute;
        EXPECT_FALSE(c.bold) << "attribute " << attribute;
        EXPECT_FALSE(c.reverse) << "attribute " << attribute;
    }
}

TEST_F(ProbeTest, EightColourTerminalsBrightenByBold) {
    // The Linux console shows the blink attribute as a bright background: there the colours
    // are the PC's without the blinking.
    for (const char* term : {"xterm", "linux"}) {
        SCOPED_TRACE(term);
        startProbe(term);
        bool blinks = std::string(term) != "linux";
        for (int attribute = 0; attribute < 256; ++attribute) {
            CellColours c = terminal->colours(AttrRow(attribute), AttrColumn(attribute));
            EXPECT_EQ(c.foreground, AnsiOfDosColour(attribute & 7)) << "attribute " << attribute;
            EXPECT_EQ(c.background, AnsiOfDosColour((attribute >> 4) & 7)) << "attribute " << attribute;
            EXPECT_EQ(c.bold, (attribute & 8) != 0) << "attribute " << attribute;
            EXPECT_EQ(c.blink, blinks && attribute >= 0x80) << "attribute " << attribute;
        }
    }
}

// A full block is a blank in its colour, so that no font leaves seams between blocks: in xterm
// even with its own eight-colour type and the terminal's palette, since xterm has sixteen
// backgrounds.
TEST_F(ProbeTest, ABrightFullBlockInXtermIsABlankInItsColour) {
    for (const char* term : {"xterm", "xterm-256color"}) {
        SCOPED_TRACE(term);
        terminal = std::make_unique<PtyTerminal>();
        std::vector<std::string> environment = TestEnvironment(home.path(), term);
        environment.push_back("XTERM_VERSION=XTerm(379)");
        terminal->start({.arguments = {ProbeBinary()},
                         .environment = environment,
                         .directory = home.path(),
                         .stderrFile = home.path() + "/stderr"});
        ASSERT_TRUE(terminal->waitUntilIdle());
        EXPECT_EQ(terminal->glyph(9, 18), U' ');
        EXPECT_EQ(terminal->colours(9, 18).background, AnsiOfDosColour(15));
    }
}

TEST_F(ProbeTest, AUtf8LocaleThatIsNotInstalledStillGetsUnicode) {
    startProbe("xterm-256color", "xx_YY.UTF-8");
    EXPECT_EQ(terminal->glyph(CharRow(205), CharColumn(205)), U'═');
    EXPECT_EQ(terminal->glyph(CharRow(16), CharColumn(16)), U'►');
}

TEST_F(ProbeTest, WithoutAUtf8LocaleFramesUseLineDrawing) {
    startProbe("xterm-256color", "C");
    // What xterm's line-drawing set lacks (arrows) ncurses shows as ASCII; a full block is a
    // blank in its colour. The light shade (an edit field's fill) is the checkerboard, the
    // medium shade then a blank in its foreground, and the upper and lower half blocks the scan
    // lines at the top and the bottom of the cell.
    struct Case {
        int code;
        char32_t shown;
    };
    // clang-format off
    const Case cases[] = {
        {'A', U'A'}, {196, U'─'}, {205, U'─'}, {179, U'│'}, {186, U'│'}, {201, U'┌'}, {188, U'┘'},
        {219, U' '}, {130, U'e'}, {1, U'o'},   {16, U'>'},  {24, U'^'},  {4, U'◆'},
        {176, U'▒'}, {177, U' '}, {223, U'⎺'}, {220, U'⎽'},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(terminal->glyph(CharRow(c.code), CharColumn(c.code)), c.shown) << "code " << c.code;
}

struct KeyCase {
    const char* bytes;
    const char* pcKey;
};

// What terminals send, and the PC key it must become.
// clang-format off
const KeyCase kXtermKeys[] = {
    {"\x1b[A", "x72"},     {"\x1bOA", "x72"},    {"\x1b[B", "x80"},    {"\x1bOB", "x80"},
    {"\x1b[C", "x77"},     {"\x1bOC", "x77"},    {"\x1b[D", "x75"},    {"\x1bOD", "x75"},
    {"\x1b[H", "x71"},     {"\x1bOH", "x71"},    {"\x1b[1~", "x71"},   {"\x1b[7~", "x71"},
    {"\x1b[F", "x79"},     {"\x1bOF", "x79"},    {"\x1b[4~", "x79"},   {"\x1b[8~", "x79"},
    {"\x1b[5~", "x73"},    {"\x1b[6~", "x81"},   {"\x1b[3~", "x83"},   {"\x1b[2~", "x82"},
    {"\x1bOP", "x59"},     {"\x1bOQ", "x60"},    {"\x1bOS", "x62"},    {"\x1b[11~", "x59"},
    {"\x1b[15~", "x63"},   {"\x1b[21~", "x68"},  {"\x1b[23~", "x133"}, {"\x1b[24~", "x134"},
    {"\x1b[1;5P", "x94"},  {"\x1b[1;2P", "x84"}, {"\x1b[1;3P", "x104"}, {"\x1b[15;5~", "x98"},
    {"\x1b[Z", "x15"},     {"\x1b[1;5D", "x115"}, {"\x1b[1;2A", "x72"},  {"\x1b[[A", "x59"},
    {"\x1b[[E", "x63"},    {"\t", "c9"},         {"\x7f", "c8"},       {"\x08", "c8"},
    {"\r", "c13"},         {"\x13", "c19"},     {"\x11", "c17"},     {"a", "c97"},
    {"Z", "c90"},          {"\xc3\xa9", "c130"},
    {"\x1b", "c27"},
};
// clang-format on

// Sends each case after a marker key and checks that it became exactly its PC key.
void ExpectKeys(PtyTerminal& terminal, const std::vector<KeyCase>& cases,
                const std::function<std::vector<std::string>()>& shown) {
    for (const auto& c : cases) {
        terminal.send("z");
        ASSERT_TRUE(terminal.waitUntilIdle());
        terminal.send(c.bytes);
        ASSERT_TRUE(terminal.waitUntilIdle());
        std::vector<std::string> keys = shown();
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[keys.size() - 2], "c122") << "case " << c.pcKey << ": more than one key, or none";
        EXPECT_EQ(keys.back(), c.pcKey) << "bytes ESC" << (c.bytes + (c.bytes[0] == '\x1b'));
    }
}

TEST_F(ProbeTest, XtermKeysBecomePcKeys) {
    startProbe("xterm-256color");
    ExpectKeys(*terminal, std::vector<KeyCase>(std::begin(kXtermKeys), std::end(kXtermKeys)),
               [&] { return keysShown(); });
}

TEST_F(ProbeTest, KeysWhereTheTerminfoEntryLacksThem) {
    // screen-256color knows no Ctrl-F1 and sends its cursor keys in one form only.
    startProbe("screen-256color");
    ExpectKeys(*terminal,
               {{"\x1b[1;5P", "x94"}, {"\x1b[A", "x72"}, {"\x1bOA", "x72"}, {"\x1b[1~", "x71"}, {"\x1bOP", "x59"}},
               [&] { return keysShown(); });
}

TEST_F(ProbeTest, LinuxConsoleKeys) {
    startProbe("linux");
    ExpectKeys(*terminal,
               {{"\x1b[[A", "x59"},
                {"\x1b[[B", "x60"},
                {"\x1b[[E", "x63"},
                {"\x1b[17~", "x64"},
                {"\x1b[1~", "x71"},
                {"\x1b[4~", "x79"},
                {"\x1b[A", "x72"},
                {"\x1b[3~", "x83"},
                {"\x1b[25~", "x84"},
                {"\x7f", "c8"}},
               [&] { return keysShown(); });
}

TEST_F(ProbeTest, KeysFromTheTerminalsOwnKeyboard) {
    startProbe();
    constexpr auto F1 = static_cast<VTermKey>(VTERM_KEY_FUNCTION(1));
    struct Case {
        VTermKey key;
        VTermModifier modifiers;
        const char* pcKey;
    };
    // clang-format off
    const Case cases[] = {
        {VTERM_KEY_UP, VTERM_MOD_NONE, "x72"},          {VTERM_KEY_PAGEDOWN, VTERM_MOD_NONE, "x81"},
        {F1, VTERM_MOD_NONE, "x59"}, {F1, VTERM_MOD_CTRL, "x94"},
        {F1, VTERM_MOD_SHIFT, "x84"}, {F1, VTERM_MOD_ALT, "x104"},
        {VTERM_KEY_TAB, VTERM_MOD_SHIFT, "x15"},        {VTERM_KEY_ESCAPE, VTERM_MOD_NONE, "c27"},
        {VTERM_KEY_BACKSPACE, VTERM_MOD_NONE, "c8"},    {VTERM_KEY_ENTER, VTERM_MOD_NONE, "c13"},
    };
    // clang-format on
    for (const auto& c : cases) {
        terminal->send("z");
        ASSERT_TRUE(terminal->waitUntilIdle());
        terminal->sendKey(c.key, c.modifiers);
        ASSERT_TRUE(terminal->waitUntilIdle());
        std::vector<std::string> keys = keysShown();
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[keys.size() - 2], "c122") << c.pcKey;
        EXPECT_EQ(keys.back(), c.pcKey);
    }
}

TEST_F(ProbeTest, PastedTextArrivesWhole) {
    startProbe();
    std::string pasted(3000, 'q');
    pasted += "abcdefgh";
    terminal->send(pasted);
    ASSERT_TRUE(terminal->waitUntilIdle());
    EXPECT_EQ(keysShown(), (std::vector<std::string>{"c97", "c98", "c99", "c100", "c101", "c102", "c103", "c104"}));
}

TEST_F(ProbeTest, TypedLettersAndTheKeysAfterBytesThatAreNone) {
    struct Case {
        const char* lang;
        std::string bytes;
        std::vector<std::string> keys;
        const char* what;
    };
    const Case cases[] = {
        {"C",
         "a\xc3\xa9\xc3\xb6z",
         {"c97", "c130", "c148", "c122"},
         "a UTF-8 terminal under LANG=C still sends what the user typed in UTF-8"},
        {"C.UTF-8",
         "a\xc3\xa9\xe2\x82\xacz",
         {"c97", "c130", "c69", "c85", "c82", "c122"},
         "a letter, and one code page 437 lacks, transliterated"},
        {"C.UTF-8", "\xc5\x81\xe6\x9d\xb1z", {"c76", "c122"}, "a letter transliterated, one without"},
        {"C.UTF-8", "a\xffz", {"c97", "c122"}, "a byte that is never UTF-8"},
        {"C.UTF-8", "a\xc3z", {"c97", "c122"}, "a cut-off sequence"},
        {"C", "a\xffz", {"c97", "c122"}, "a byte that is never UTF-8, under LANG=C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startProbe("xterm-256color", c.lang);
        terminal->send(c.bytes);
        ASSERT_TRUE(terminal->waitUntilIdle());
        EXPECT_EQ(keysShown(), c.keys);
    }
}

TEST_F(ProbeTest, UndecodableBytesAreDroppedAndTheTerminalStays) {
    // Each case is sent several times, each time on its own: input that decodes to nothing is
    // not the terminal going away.
    struct Case {
        const char* lang;
        std::string bytes;
        const char* what;
    };
    const Case cases[] = {
        {"C.UTF-8", "\xff", "a byte that is never UTF-8"},
        {"C.UTF-8", "\xe9", "Latin-1 from an old terminal"},
        {"C.UTF-8", "\xc3", "a cut-off sequence"},
        {"C.UTF-8", "\xe2\x82", "a cut-off three-byte sequence"},
        {"C", "\xc3\xa9", "UTF-8 typed where the locale is not"},
        {"C", "\xff", "a high byte where the locale is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startProbe("xterm-256color", c.lang);
        for (int time = 0; time < 5; ++time) {
            terminal->send(c.bytes);
            ASSERT_TRUE(terminal->waitUntilIdle()) << "the probe ended after " << time + 1 << " times";
        }
        terminal->send("yz");
        ASSERT_TRUE(terminal->waitUntilIdle());
        std::vector<std::string> keys = keysShown();
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[keys.size() - 2], "c121");
        EXPECT_EQ(keys.back(), "c122");
        EXPECT_FALSE(terminal->waitForExit(0ms)) << "the probe has ended";
    }
}

}  // namespace
}  // namespace velmor::pty
