/*
 * Turns help source text into a HelpBook and a list of errors in a single pass, line by line.
 * Parser keeps the open section and topic: @topic closes the topic being built and starts another,
 * @index closes it and switches to index entries, and other lines go to whichever section is open.
 * Text is decoded from UTF-8, escapes and {marks} into code page 437 bytes, and each shown line is
 * checked against the width limit. Errors are collected rather than thrown, so one run reports
 * them all.
 */
#include "help_source.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <span>

#include "help/help_file.h"
#include "help/help_text.h"
#include "platform/cp437.h"

namespace velmor {
namespace {

using namespace help_format;

constexpr uint8_t kUnderline = glyph::Horizontal;
constexpr std::string_view kMargin = " ";

std::string_view Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::string_view TrimRight(std::string_view text) {
    size_t end = text.find_last_not_of(" \t\r");
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Only a whole decimal number up to 65535 is accepted: "12a", "", "-1" and "70000" all give
// nullopt.
std::optional<uint16_t> Number(std::string_view text) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(int maxWidth) : maxWidth_(maxWidth) {}

    HelpSourceResult parse(std::string_view source) {
        size_t at = 0;
        // The <= makes a source that ends in a newline give a last empty line, as an empty source
        // does: "a\nb\n" is read as "a", "b", "". lineNumber_ counts from 1.
        while (at <= source.size()) {
            size_t end = source.find('\n', at);
            if (end == std::string_view::npos) end = source.size();
            ++lineNumber_;
            line(source.substr(at, end - at));
            at = end + 1;
        }
        // The index is checked only once everything is read, so it may name topics defined after
        // it.
        finishTopic();
        checkIndex();
        return std::move(result_);
    }

private:
    enum class Section { None, Topic, Index };

    void error(const std::string& message) {
        result_.errors.push_back("line " + std::to_string(lineNumber_) + ": " + message);
    }

    void line(std::string_view text) {
        // Any line starting with '#' is a comment, inside a topic too; \x23 starts a shown line
        // with one.
        if (text.starts_with('#')) return;
        if (text.starts_with("@topic")) return startTopic(Trim(text.substr(6)));
        if (Trim(text) == "@index") {
            finishTopic();
            section_ = Section::Index;
            return;
        }
        if (text.starts_with('@')) return error("unknown command; a line may start with @topic or @index");
        switch (section_) {
            // Topic lines keep their leading spaces as indentation; index lines lose them.
            case Section::Topic: return topicLine(TrimRight(text));
            case Section::Index: return indexLine(Trim(text));
            case Section::None:
                if (!Trim(text).empty()) error("text before the first @topic");
                return;
        }
    }

    void startTopic(std::string_view rest) {
        finishTopic();
        section_ = Section::Topic;
        // Example: "0,13 Keys" gives the numbers 0 and 13 and the title "Keys"; every number names
        // the same text.
        size_t space = rest.find(' ');
        std::string_view numbers = rest.substr(0, space);
        std::string_view title = space == std::string_view::npos ? std::string_view{} : Trim(rest.substr(space));
        HelpTopicText topic;
        while (!numbers.empty()) {
            size_t comma = numbers.find(',');
            auto number = Number(numbers.substr(0, comma));
            if (!number) return error("a topic needs its number (0 to 65535), as in \"@topic 3 Your goal\"");
            // A duplicate number is reported but still kept, so parsing goes on.
            if (!topicNumbers_.insert(*number).second) error("topic " + std::to_string(*number) + " is defined twice");
            topic.numbers.push_back(*number);
            numbers = comma == std::string_view::npos ? std::string_view{} : numbers.substr(comma + 1);
        }
        if (topic.numbers.empty()) return error("a topic needs its number, as in \"@topic 3 Your goal\"");
        if (title.empty()) error("a topic needs a title after its number");
        std::string shownTitle = decode(title, /*marks=*/false);
        // Example: the title "Your goal" gives " Your goal", then the margin and nine underline
        // bytes, then the blank line before the text. Only the title's width is checked, since the
        // underline is as wide.
        topic.lines = {std::string(kMargin) + shownTitle,
                       std::string(kMargin) + std::string(shownTitle.size(), kUnderline), ""};
        checkWidth(topic.lines[0]);
        current_ = std::move(topic);
    }

    void topicLine(std::string_view text) {
        if (current_->lines.size() == 3 && text.empty()) return;  // blank lines before the text
        // Blank lines after the text has begun stay empty, without the margin.
        std::string shown = text.empty() ? std::string() : std::string(kMargin) + decode(text, /*marks=*/true);
        checkWidth(shown);
        current_->lines.push_back(std::move(shown));
    }

    void finishTopic() {
        if (!current_) return;
        while (!current_->lines.empty() && current_->lines.back().empty()) current_->lines.pop_back();
        result_.book.topics.push_back(std::move(*current_));
        current_.reset();
    }

    void indexLine(std::string_view text) {
        if (text.empty()) return;
        size_t space = text.find(' ');
        auto topic = Number(text.substr(0, space));
        std::string label = space == std::string_view::npos ? "" : decode(Trim(text.substr(space)), /*marks=*/false);
        if (!topic || label.empty())
            return error("an index entry is a topic number and a label, as in \"3 Your goal\"");
        if (*topic == 0) return error("an index entry cannot name topic 0: give that topic a second number");
        // The limit applies to the decoded bytes, so an arrow typed as several UTF-8 bytes counts
        // as one.
        if (label.size() > kLabelSize) return error("the label \"" + label + "\" is longer than 20 characters");
        if (result_.book.index.size() == kMaxIndexEntries) return error("the index holds at most 256 entries");
        result_.book.index.push_back({label, *topic});
        // This stays in step with the index, since a rejected entry is added to neither, so
        // checkIndex can name each entry's own line.
        indexLines_.push_back(lineNumber_);
    }

    void checkIndex() {
        for (size_t n = 0; n < result_.book.index.size(); ++n) {
            uint16_t topic = result_.book.index[n].topic;
            if (!topicNumbers_.contains(topic)) {
                // Points the error at the index entry's line rather than at the end of the source.
                lineNumber_ = indexLines_[n];
                error("the index names topic " + std::to_string(topic) + ", which no @topic defines");
            }
        }
    }

    void checkWidth(const std::string& shown) {
        int width = VisibleWidth({reinterpret_cast<const uint8_t*>(shown.data()), shown.size()});
        // The stricter of the caller's limit and the format's kMaxLineWidth applies.
        int limit = std::min<int>(maxWidth_, kMaxLineWidth);
        if (width > limit)
            error("the line is " + std::to_string(width) + " columns wide, more than the " + std::to_string(limit) +
                  " the window shows");
    }

    // The text in the file's bytes: escapes resolved and, where allowed, {marked text}.
    std::string decode(std::string_view text, bool marks) {
        std::string out;
        bool marked = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\\') {
                out += escape(text, i);
            } else if (c == '{' || c == '}') {
                if (!marks) {
                    error("titles and labels cannot hold marked text; write \\{ for a brace");
                } else if ((c == '{') == marked) {
                    error(c == '{' ? "a { inside marked text" : "a } without its {");
                } else {
                    marked = c == '{';
                    out += static_cast<char>(marked ? kMarkOn : kMarkOff);
                }
            } else if (static_cast<unsigned char>(c) >= 0x80) {
                // A byte of 0x80 or above starts a UTF-8 character, and glyph() consumes all of
                // it.
                out += glyph(text, i);
            } else if (static_cast<unsigned char>(c) < 32 || c == 127) {
                error("a control character; write \\xNN for a code page 437 byte");
            } else {
                out += c;
            }
        }
        if (marked) error("marked text runs to the end of the line; close it with }");
        return out;
    }

    // A character typed in UTF-8 (an arrow, a box line, an accented letter): its code page
    // 437 byte.
    std::string glyph(std::string_view text, size_t& i) {
        size_t at = i;
        std::optional<char32_t> point = NextUtf8Character(text, at);
        if (!point) {
            error("the text is not valid UTF-8");
            return {};
        }
        // NextUtf8Character leaves `at` past the character; i stops one short because the caller's
        // loop adds one.
        i = at - 1;
        auto byte = UnicodeToCp437(*point);
        // A character that maps onto a byte the help file reserves is refused like one that has no
        // byte at all.
        if (!byte || *byte == kMarkOn || *byte == kMarkOff || *byte == kLineEnd) {
            error("a character that code page 437 cannot show");
            return {};
        }
        return {static_cast<char>(*byte)};
    }

    std::string escape(std::string_view text, size_t& i) {
        if (i + 1 < text.size() && (text[i + 1] == '{' || text[i + 1] == '}' || text[i + 1] == '\\'))
            return {text[++i]};
        // Example: \x1A gives byte 26. The second digit sits at i + 3, which must lie inside the
        // text.
        if (i + 3 < text.size() && text[i + 1] == 'x' && HexDigit(text[i + 2]) >= 0 && HexDigit(text[i + 3]) >= 0) {
            auto byte = static_cast<uint8_t>(HexDigit(text[i + 2]) * 16 + HexDigit(text[i + 3]));
            i += 3;
            // Escapes skip decode's other checks, so bytes of 0x80 and above and control bytes can
            // be written this way; only the reserved bytes and 0 are refused.
            if (byte == kMarkOn || byte == kMarkOff || byte == kLineEnd || byte == 0) {
                error("bytes 0, 1, 2 and 4 cannot be written: the help file uses them itself");
                return {};
            }
            return {static_cast<char>(byte)};
        }
        // A bad escape drops the backslash and leaves i on it, so the next character is decoded as
        // usual.
        error("a \\ starts \\{, \\}, \\\\ or \\xNN");
        return {};
    }

    int maxWidth_;
    int lineNumber_ = 0;
    Section section_ = Section::None;
    std::optional<HelpTopicText> current_;
    std::set<uint16_t> topicNumbers_;
    // Source line of each accepted index entry, by its position in the index.
    std::vector<int> indexLines_;
    HelpSourceResult result_;
};

}  // namespace

HelpSourceResult ParseHelpSource(std::string_view source, int maxWidth) { return Parser(maxWidth).parse(source); }

}  // namespace velmor
