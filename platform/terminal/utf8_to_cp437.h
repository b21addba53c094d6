#pragma once
// Text from outside the program (a name on the command line, in a config file, in the account
// database) is UTF-8; inside it is code page 437.
#include <string>
#include <string_view>

namespace velmor {

// What has no code page 437 form is transliterated (Łukasz as Lukasz); what has none either,
// and bytes that are not UTF-8, become '?'. Characters below 128 stay as they are.
std::string Utf8ToCp437(std::string_view text);

}  // namespace velmor
