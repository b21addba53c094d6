#include "platform/transliteration.h"

#include <iconv.h>
#include <locale.h>

#include <cstring>

#include "platform/cp437.h"

namespace velmor {
namespace {

constexpr char kUnknown = '?';  // what iconv writes for a character it cannot transliterate
constexpr size_t kLongestTransliteration = 16;

// The transliteration tables are part of a locale's character classes: the C.UTF-8 locale,
// which every Debian system has, holds them whatever locale the user runs in (the plain C
// locale has none). Set for this thread only, while iconv runs.
class TransliteratingLocale {
public:
    TransliteratingLocale() : own_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
        if (own_ != static_cast<locale_t>(0)) previous_ = uselocale(own_);
    }
    ~TransliteratingLocale() {
        if (own_ == static_cast<locale_t>(0)) return;
        uselocale(previous_);
        freelocale(own_);
    }
    TransliteratingLocale(const TransliteratingLocale&) = delete;
    TransliteratingLocale& operator=(const TransliteratingLocale&) = delete;

private:
    locale_t own_;
    locale_t previous_ = static_cast<locale_t>(0);
};

std::optional<std::string> Transliterated(char32_t character) {
    TransliteratingLocale locale;
    iconv_t converter = iconv_open("CP437//TRANSLIT", "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char in[sizeof(uint32_t)];
    auto point = static_cast<uint32_t>(character);
    for (size_t i = 0; i < sizeof in; ++i) in[i] = static_cast<char>(point >> (8 * i) & 0xFF);
    char out[kLongestTransliteration];
    char* inAt = in;
    char* outAt = out;
    size_t inLeft = sizeof in, outLeft = sizeof out;
    size_t converted = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
    iconv_close(converter);
    std::string text(out, static_cast<size_t>(outAt - out));
    if (converted == static_cast<size_t>(-1) || text.empty() || text == std::string(1, kUnknown)) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> Cp437Of(char32_t character) {
    if (character < 128) return std::string(1, static_cast<char>(character));
    if (auto code = UnicodeToCp437(character)) return std::string(1, static_cast<char>(*code));
    return Transliterated(character);
}

}  // namespace velmor
