/*
 * Converts file names between the code page 437 text the program holds and the locale's multibyte
 * encoding used on disk. FileNameOnDisk passes ASCII through and encodes higher bytes in the
 * locale, falling back to UTF-8 when the locale has no form for a character. FileNameAsShown
 * decodes the disk name through the locale and turns each character back into code page 437 text,
 * '?' where it has none.
 */
#include "platform/files/file_names.h"

#include <climits>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/transliteration.h"

namespace velmor {
namespace {

constexpr char kUnshowable = '?';

}  // namespace

std::string FileNameOnDisk(std::string_view cp437Name) {
    std::string out;
    std::mbstate_t state{};
    for (char c : cp437Name) {
        auto code = static_cast<uint8_t>(c);
        if (code < 128) {
            out += c;
            continue;
        }
        char32_t point = Cp437ToUnicode(code);
        char bytes[MB_LEN_MAX];
        size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(point), &state);
        // After a failed wcrtomb the shift state is unspecified, so it is reset before going on;
        // the UTF-8 bytes stand in for that character.
        if (length == static_cast<size_t>(-1)) {
            state = std::mbstate_t{};
            out += Utf8(point);
        } else {
            out.append(bytes, length);
        }
    }
    return out;
}

std::string FileNameAsShown(std::string_view diskName) {
    std::string out;
    std::mbstate_t state{};
    while (!diskName.empty()) {
        wchar_t point = 0;
        size_t length = std::mbrtowc(&point, diskName.data(), diskName.size(), &state);
        if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2)) {
            // A byte the locale cannot read: shown as unshowable, and reading goes on after it.
            state = std::mbstate_t{};
            out += kUnshowable;
            diskName.remove_prefix(1);
            continue;
        }
        // mbrtowc returns 0 for a NUL; counting it as one byte keeps the loop moving forward.
        if (length == 0) length = 1;  // a NUL byte, which no file name holds
        std::optional<std::string> shown = Cp437Of(static_cast<char32_t>(point));
        out += shown ? *shown : std::string(1, kUnshowable);
        diskName.remove_prefix(length);
    }
    return out;
}

}  // namespace velmor
