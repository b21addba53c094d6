#pragma once
// Key scripts for the stage flow tests, written in the PC's own form so that a table of cases
// can mix typed text and cursor keys in one string: a zero byte and a scan code are one key.
#include <string>
#include <string_view>

#include "support/headless.h"

namespace velmor::test {

// An extended key in the PC's form, to concatenate into a key script.
inline std::string Ext(uint8_t scanCode) { return {'\0', static_cast<char>(scanCode)}; }

template <class Host>
void TypeKeys(Headless<Host>& h, std::string_view script) {
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '\0' && i + 1 < script.size()) h.press(Key{0, static_cast<uint8_t>(script[++i])});
        else h.press(Key{static_cast<uint8_t>(script[i]), 0});
    }
}

}  // namespace velmor::test
