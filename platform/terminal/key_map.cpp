#include "platform/terminal/key_map.h"

#include "platform/curses.h"

namespace velmor {
namespace {

constexpr Key Extended(int scan) { return Key{0, static_cast<uint8_t>(scan)}; }

struct CodeKey {
    int code;
    Key key;
};
// Cursor-pad keys; shifted ones are the plain keys, as on the PC with Num Lock off.
// clang-format off
constexpr CodeKey kCodeKeys[] = {
    {KEY_UP, keys::Up},          {KEY_DOWN, keys::Down},     {KEY_LEFT, keys::Left},
    {KEY_RIGHT, keys::Right},    {KEY_HOME, keys::Home},     {KEY_END, keys::End},
    {KEY_PPAGE, keys::PgUp},     {KEY_NPAGE, keys::PgDn},    {KEY_DC, keys::Del},
    {KEY_IC, keys::Ins},         {KEY_BTAB, keys::ShiftTab}, {KEY_BACKSPACE, keys::Backspace},
    {KEY_ENTER, keys::Enter},    {KEY_A1, keys::Home},       {KEY_A3, keys::PgUp},
    {KEY_C1, keys::End},         {KEY_C3, keys::PgDn},       {KEY_FIND, keys::Home},
    {KEY_SELECT, keys::End},     {KEY_SR, keys::Up},         {KEY_SF, keys::Down},
    {KEY_SLEFT, keys::Left},     {KEY_SRIGHT, keys::Right},  {KEY_SHOME, keys::Home},
    {KEY_SEND, keys::End},       {KEY_SPREVIOUS, keys::PgUp}, {KEY_SNEXT, keys::PgDn},
    {KEY_SDC, keys::Del},        {KEY_SIC, keys::Ins},
};
// clang-format on

// ncurses numbers F1 to F12 as KEY_F(1..12), with Shift 13..24, Ctrl 25..36, Ctrl-Shift
// 37..48 and Alt 49..60. The PC's scan codes for F1 (F2..F10 follow it) and for F11 (F12
// follows), per group; 0 where the PC has no such key.
struct FunctionGroup {
    int f1;
    int f11;
};
constexpr FunctionGroup kFunctionGroups[] = {
    {59, 133},   // plain
    {84, 135},   // Shift
    {94, 137},   // Ctrl
    {0, 0},      // Ctrl-Shift
    {104, 139},  // Alt
};
constexpr int kFunctionKeysPerGroup = 12;

struct NamedKey {
    std::string_view name;
    Key key;
};
// Modified cursor keys that terminfo knows only by name (2 Shift, 3 Alt, 5 Ctrl).
// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"kUP", keys::Up},          {"kDN", keys::Down},
    {"kUP5", Extended(141)},    {"kDN5", Extended(145)},   {"kLFT5", Extended(115)},
    {"kRIT5", Extended(116)},   {"kHOM5", Extended(119)},  {"kEND5", Extended(117)},
    {"kPRV5", Extended(132)},   {"kNXT5", Extended(118)},  {"kDC5", Extended(147)},
    {"kIC5", Extended(146)},    {"kUP3", Extended(152)},   {"kDN3", Extended(160)},
    {"kLFT3", Extended(155)},   {"kRIT3", Extended(157)},  {"kHOM3", Extended(151)},
    {"kEND3", Extended(159)},   {"kPRV3", Extended(153)},  {"kNXT3", Extended(161)},
    {"kDC3", Extended(163)},    {"kIC3", Extended(162)},
};
// clang-format on

}  // namespace

std::optional<Key> PcKeyOfKeyCode(int keyCode) {
    for (const auto& entry : kCodeKeys)
        if (entry.code == keyCode) return entry.key;
    int n = keyCode - KEY_F0;
    int groups = static_cast<int>(std::size(kFunctionGroups));
    if (n < 1 || n > groups * kFunctionKeysPerGroup) return std::nullopt;
    const FunctionGroup& group = kFunctionGroups[(n - 1) / kFunctionKeysPerGroup];
    int k = (n - 1) % kFunctionKeysPerGroup + 1;
    if (group.f1 == 0) return std::nullopt;
    return Extended(k <= 10 ? group.f1 + k - 1 : group.f11 + k - 11);
}

std::optional<Key> PcKeyOfKeyName(std::string_view name) {
    for (const auto& entry : kNamedKeys)
        if (entry.name == name) return entry.key;
    return std::nullopt;
}

}  // namespace velmor
