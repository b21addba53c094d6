/*
 * Keeps the palette entries and cursor colour an emulated xterm holds, updating them from OSC
 * control texts and building the replies xterm would send. take reads the leading command number
 * and dispatches it. Colours set at run time are stored as the exact strings the program sent. An
 * entry never set falls back to DefaultEntryColour, and replies are built only after
 * answerQueries(true).
 */
#include "terminal_colours.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

namespace velmor::pty {
namespace {

constexpr std::string_view kAnswerEnd = "\x1b\\";

// Splits at every semicolon and keeps empty fields, so "1;;2" gives "1", "", "2", and an empty
// text gives one empty field.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (;;) {
        auto semicolon = text.find(';');
        fields.push_back(text.substr(0, semicolon));
        if (semicolon == std::string_view::npos) return fields;
        text.remove_prefix(semicolon + 1);
    }
}

// Gives -1 unless the whole text parses as a decimal number, so "12x" and "" both give -1.
int Number(std::string_view text) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// Multiplying by 257 repeats the byte into 16 bits: 205 becomes cdcd and 255 becomes ffff.
std::string Spec(int red, int green, int blue) {
    char text[32];
    std::snprintf(text, sizeof text, "rgb:%04x/%04x/%04x", red * 257, green * 257, blue * 257);
    return text;
}

// xterm's sixteen, then its 6 x 6 x 6 cube and its grey ramp.
// clang-format off
constexpr std::array<std::array<int, 3>, 16> kSixteen{{{0, 0, 0},
                                                       {205, 0, 0},
                                                       {0, 205, 0},
                                                       {205, 205, 0},
                                                       {0, 0, 238},
                                                       {205, 0, 205},
                                                       {0, 205, 205},
                                                       {229, 229, 229},
                                                       {127, 127, 127},
                                                       {255, 0, 0},
                                                       {0, 255, 0},
                                                       {255, 255, 0},
                                                       {92, 92, 255},
                                                       {255, 0, 255},
                                                       {0, 255, 255},
                                                       {255, 255, 255}}};
// clang-format on

}  // namespace

std::string DefaultEntryColour(int number) {
    if (number < 16) return Spec(kSixteen[number][0], kSixteen[number][1], kSixteen[number][2]);
    if (number < 232) {
        // Cube steps 1 to 5 give 95, 135, 175, 215 and 255. For 196, cube 180 splits into steps 5,
        // 0, 0, which gives rgb:ffff/0000/0000.
        auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
        int cube = number - 16;
        return Spec(level(cube / 36), level(cube / 6 % 6), level(cube % 6));
    }
    // The grey ramp rises by 10, from 8 at entry 232 to 238 at entry 255.
    int grey = 8 + 10 * (number - 232);
    return Spec(grey, grey, grey);
}

std::string TerminalColours::entry(int number) const {
    auto set = entries_.find(number);
    return set != entries_.end() ? set->second : DefaultEntryColour(number);
}

std::string TerminalColours::take(std::string_view control) {
    auto semicolon = control.find(';');
    int command = Number(control.substr(0, semicolon));
    // Without a semicolon the rest is empty, so a bare "12" sets the cursor colour to empty, which
    // is the default.
    std::string_view rest = semicolon == std::string_view::npos ? "" : control.substr(semicolon + 1);
    switch (command) {
        case 4: return takePalette(rest);
        case 104:
            // "104;" also leaves an empty rest, so it resets the whole palette as well.
            if (rest.empty()) {
                entries_.clear();
                ++wholeResets_;
            } else {
                resetEntries(rest);
            }
            return "";
        case 12:
            if (rest != "?") {
                cursor_ = rest;
                return "";
            }
            // A query with answers off changes nothing and gets no reply.
            if (!answers_) return "";
            return "\x1b]12;" + (cursor_.empty() ? Spec(0, 0, 0) : cursor_) + std::string(kAnswerEnd);
        case 112: cursor_.clear(); return "";
        default: return "";
    }
}

std::string TerminalColours::takePalette(std::string_view pairs) {
    std::vector<std::string_view> fields = Fields(pairs);
    std::string answer;
    // Fields are taken in pairs, and a lone last field is ignored. A pair with a number outside 0
    // to 255 is skipped without shifting the later pairs. Several queries give replies joined in
    // order.
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        int number = Number(fields[i]);
        if (number < 0 || number > 255) continue;
        if (fields[i + 1] != "?") {
            entries_[number] = std::string(fields[i + 1]);
        } else if (answers_) {
            answer += "\x1b]4;" + std::to_string(number) + ";" + entry(number) + std::string(kAnswerEnd);
        }
    }
    return answer;
}

void TerminalColours::resetEntries(std::string_view numbers) {
    // A field that does not parse erases key -1.
    for (std::string_view field : Fields(numbers)) entries_.erase(Number(field));
}

}  // namespace velmor::pty
