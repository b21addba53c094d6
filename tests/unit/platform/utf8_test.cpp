// UTF-8 from outside the program: one decoder reads it, character by character, and every
// reader of outside text (names, typed keys) refuses what is no character the same way.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/terminal/typed_characters.h"
#include "platform/terminal/utf8_to_cp437.h"

namespace velmor {
namespace {

// What the decoder reads from the text, character after character; none for a byte skipped.
std::vector<std::optional<char32_t>> Read(std::string_view text) {
    std::vector<std::optional<char32_t>> out;
    // NextUtf8Character moves `at` past what it used, so the loop ends. Each call adds one entry,
    // even when it skipped a byte.
    for (size_t at = 0; at < text.size();) out.push_back(NextUtf8Character(text, at));
    return out;
}

// A broken sequence costs one empty entry per byte it uses. A byte that cannot continue it, such
// as 'a', is read afresh rather than swallowed. Overlong forms, surrogates and values past
// U+10FFFF are refused byte by byte, while U+10FFFF itself is read whole.
TEST(Utf8, EachCharacterIsReadWholeAndABadByteIsSkippedAlone) {
    using Points = std::vector<std::optional<char32_t>>;
    constexpr std::nullopt_t no = std::nullopt;
    struct Case {
        const char* what;
        std::string_view text;
        Points read;
    };
    // clang-format off
    const Case cases[] = {
        {"ASCII",                          "Ab",                   {U'A', U'b'}},
        {"two, three and four bytes",      "é═😀",                 {U'é', U'═', U'😀'}},
        {"a stray continuation byte",      "\x80" "a",             {no, U'a'}},
        {"a sequence cut short",           "\xE2\x95",             {no, no}},
        {"a sequence broken off by ASCII", "\xE2" "a",             {no, U'a'}},
        {"an overlong slash",              "\xC0\xAF",             {no, no}},
        {"an overlong three-byte form",    "\xE0\x80\xAF",         {no, no, no}},
        {"a surrogate",                    "\xED\xA0\x80",         {no, no, no}},
        {"beyond U+10FFFF",                "\xF4\x90\x80\x80",     {no, no, no, no}},
        {"the last code point",            "\xF4\x8F\xBF\xBF",     {U'\U0010FFFF'}},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.read) << c.what;
}

TEST(Utf8, LengthOfASequenceByItsFirstByte) {
    EXPECT_EQ(Utf8SequenceLength('a'), 1u);
    EXPECT_EQ(Utf8SequenceLength(0xC3), 2u);
    EXPECT_EQ(Utf8SequenceLength(0xE2), 3u);
    EXPECT_EQ(Utf8SequenceLength(0xF0), 4u);
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // 0xF5 upward would exceed U+10FFFF, so none of them gets a length.
    for (uint8_t noLead : {0x80, 0xBF, 0xC0, 0xC1, 0xF5, 0xFF}) EXPECT_EQ(Utf8SequenceLength(noLead), 0u) << +noLead;
}

TEST(Utf8, NamesFromOutsideShowFormsThatAreNoCharacterAsUnknown) {
    EXPECT_EQ(Utf8ToCp437("a\xC0\xAF"
                          "b"),
              "a??b")
        << "an overlong slash is no slash";
    // The surrogate's three bytes give three question marks, matching the decoder's three empty
    // entries.
    EXPECT_EQ(Utf8ToCp437("\xED\xA0\x80"), "???");
}

TEST(Utf8, ATypedFormThatIsNoCharacterTypesNothing) {
    // take is fed one byte at a time and returns a character only once its last byte arrives.
    // Refused bytes return nothing and leave no partial sequence behind, as the 'a' that follows
    // shows.
    TypedCharacters typed;
    for (uint8_t byte : {0xE0, 0x80, 0xAF}) EXPECT_EQ(typed.take(byte), std::nullopt) << "an overlong slash";
    EXPECT_EQ(typed.take('a'), U'a');
    for (uint8_t byte : {0xE2, 0x95}) EXPECT_EQ(typed.take(byte), std::nullopt);
    // The third byte, 0x90, completes U+2550.
    EXPECT_EQ(typed.take(0x90), U'═');
}

}  // namespace
}  // namespace velmor
