#pragma once
// File names between the PC's code page 437, in which the user types and reads them, and the
// file system, which keeps them in the encoding of the user's locale (UTF-8 nearly everywhere).
#include <string>
#include <string_view>

namespace velmor {

// A name typed in code page 437, as the file system should keep it. A letter the locale's
// encoding lacks is written in UTF-8.
std::string FileNameOnDisk(std::string_view cp437Name);

// A name from the file system, in code page 437 for showing. What code page 437 lacks shows
// transliterated (Łódź.VSN as Lodz.VSN); what has no transliteration either, and bytes the
// locale cannot read, show as '?'.
std::string FileNameAsShown(std::string_view diskName);

}  // namespace velmor
