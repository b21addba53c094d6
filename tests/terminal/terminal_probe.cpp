// A test program for the terminal backend alone: shows all 256 characters and all 256
// attributes, and writes each key it receives as the PC sees it, so that tests can check
// glyphs, colours and key decoding without the rest of Velmor.
//
// Screen: rows 1-8 the characters 0-255, 32 a row from column 1; rows 9-24 attribute
// 16 * (row - 9) + column - 1 in columns 1-16, each cell an 'X'; row 9, column 18 a bright
// full block (white on black); row 25 the last keys
// received, newest last, as "c<code>" or "x<scan>". Ctrl-X ends it; Ctrl-O overflows the
// stack, so that tests can see the terminal given back after the worst of crashes. With the
// argument "vga" it draws in the PC's palette.
#include <csignal>
#include <cstdint>
#include <deque>
#include <iostream>
#include <string>

#include "platform/machine.h"
#include "platform/stop_request.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/user_locale.h"

namespace {

using namespace velmor;

constexpr uint8_t kQuitKey = 24;      // Ctrl-X
constexpr uint8_t kOverflowKey = 15;  // Ctrl-O
constexpr size_t kFrameBytes = 4096;

// Recurses until the stack runs out, long before the depth reaches the limit. The frame's bytes
// are used after the call, so the compiler can neither drop the frame nor turn the recursion
// into a loop.
size_t Overflow(size_t depth, size_t limit) {
    volatile char frame[kFrameBytes];
    frame[depth % kFrameBytes] = static_cast<char>(depth);
    if (depth == limit) return depth;
    return Overflow(depth + 1, limit) + static_cast<size_t>(frame[(depth + 1) % kFrameBytes]);
}
constexpr size_t kKeysShown = 8;

void DrawCharacters(TextPage& page) {
    for (int code = 0; code < 256; ++code) {
        int row = 1 + code / 32;
        int column = 1 + code % 32;
        page.ch(row, column) = static_cast<uint8_t>(code);
        page.attr(row, column) = 0x07;
    }
}

void DrawAttributes(TextPage& page) {
    for (int attribute = 0; attribute < 256; ++attribute) {
        int row = 9 + attribute / 16;
        int column = 1 + attribute % 16;
        page.ch(row, column) = 'X';
        page.attr(row, column) = static_cast<uint8_t>(attribute);
    }
}

void DrawBrightBlock(TextPage& page) {
    page.ch(9, 18) = 219;
    page.attr(9, 18) = 0x0F;
}

void ShowKeys(TextPage& page, const std::deque<Key>& keys) {
    std::string line;
    for (const Key& key : keys)
        line += (key.extended() ? "x" + std::to_string(key.scan) : "c" + std::to_string(key.ch)) + " ";
    line.resize(kColumns, ' ');
    for (int column = 1; column <= kColumns; ++column) page.ch(kRows, column) = static_cast<uint8_t>(line[column - 1]);
}

}  // namespace

int main(int argc, char** argv) {
    UseTheUsersLocale();
    try {
        // The terminal's own palette: the tests read its colours back as ANSI indexes; with
        // "vga", the PC's palette, as Velmor's own default.
        bool vga = argc > 1 && std::string(argv[1]) == "vga";
        Machine machine(std::make_unique<TerminalBackend>(vga ? PaletteMode::Vga : PaletteMode::Terminal));
        machine.cursor.visible = false;
        DrawCharacters(machine.page);
        DrawAttributes(machine.page);
        DrawBrightBlock(machine.page);
        std::deque<Key> keys;
        for (;;) {
            machine.wait(std::nullopt);
            while (auto key = machine.pollKey()) {
                if (key->ch == kQuitKey) return 0;
                if (key->ch == kOverflowKey) return static_cast<int>(Overflow(0, SIZE_MAX));
                keys.push_back(*key);
                if (keys.size() > kKeysShown) keys.pop_front();
            }
            ShowKeys(machine.page, keys);
        }
    } catch (const StopRequested& stop) {
        return 128 + stop.signal;
    } catch (const std::exception& error) {
        std::cerr << "terminal_probe: " << error.what() << "\n";
        return 2;
    }
}
