#include "platform/terminal/key_map.h"

#include "platform/curses.h"

namespace velmor {
namespace {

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
// 37..48 and Alt 49..60: the PC's modifier of each group, none where the PC has no such key.
constexpr std::optional<keys::Modifier> kFunctionGroups[] = {
    keys::Modifier::None, keys::Modifier::Shift, keys::Modifier::Ctrl, std::nullopt, keys::Modifier::Alt,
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
    {"kUP5", keys::CtrlUp},     {"kDN5", keys::CtrlDown},  {"kLFT5", keys::CtrlLeft},
    {"kRIT5", keys::CtrlRight}, {"kHOM5", keys::CtrlHome}, {"kEND5", keys::CtrlEnd},
    {"kPRV5", keys::CtrlPgUp},  {"kNXT5", keys::CtrlPgDn}, {"kDC5", keys::CtrlDel},
    {"kIC5", keys::CtrlIns},    {"kUP3", keys::AltUp},     {"kDN3", keys::AltDown},
    {"kLFT3", keys::AltLeft},   {"kRIT3", keys::AltRight}, {"kHOM3", keys::AltHome},
    {"kEND3", keys::AltEnd},    {"kPRV3", keys::AltPgUp},  {"kNXT3", keys::AltPgDn},
    {"kDC3", keys::AltDel},     {"kIC3", keys::AltIns},
};
// clang-format on

}  // namespace

std::optional<Key> PcKeyOfKeyCode(int keyCode) {
    for (const auto& entry : kCodeKeys)
        if (entry.code == keyCode) return entry.key;
    int n = keyCode - KEY_F0;
    int groups = static_cast<int>(std::size(kFunctionGroups));
    if (n < 1 || n > groups * kFunctionKeysPerGroup) return std::nullopt;
    std::optional<keys::Modifier> modifier = kFunctionGroups[(n - 1) / kFunctionKeysPerGroup];
    if (!modifier) return std::nullopt;
    return keys::F((n - 1) % kFunctionKeysPerGroup + 1, *modifier);
}

std::optional<Key> PcKeyOfKeyName(std::string_view name) {
    for (const auto& entry : kNamedKeys)
        if (entry.name == name) return entry.key;
    return std::nullopt;
}

}  // namespace velmor
