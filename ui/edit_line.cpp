#include "ui/edit_line.h"

#include <algorithm>
#include <array>

#include "ui/dialog_keys.h"

namespace velmor {
namespace {

enum class EditAction { Left, Right, Home, End, Delete, Backspace, Insert, Accept, Nothing };

struct ExtendedKeyAction {
    Key key;
    EditAction action;
};

// The editing keys that arrive as extended keys; every other extended key does nothing.
constexpr std::array<ExtendedKeyAction, 5> kExtendedKeys{{
    {keys::Left, EditAction::Left},
    {keys::Right, EditAction::Right},
    {keys::Home, EditAction::Home},
    {keys::End, EditAction::End},
    {keys::Del, EditAction::Delete},
}};

constexpr uint8_t kFirstUpperLetter = 128, kLastUpperLetter = 254;

EditAction ActionOf(Key key, EditLetters letters) {
    if (key.extended()) {
        for (const auto& entry : kExtendedKeys)
            if (entry.key == key) return entry.action;
        return EditAction::Nothing;
    }
    if (key == keys::Enter) return EditAction::Accept;
    if (key == keys::Backspace) return EditAction::Backspace;
    if (key.ch >= 32 && key.ch <= 126) return EditAction::Insert;
    if (letters == EditLetters::CodePage437 && key.ch >= kFirstUpperLetter && key.ch <= kLastUpperLetter)
        return EditAction::Insert;
    return EditAction::Nothing;  // Esc, Tab, other control characters, codes 127 to 255
}

class EditField {
public:
    EditField(Console& con, std::string& text, int maximum, EditLetters letters)
        : con_(con),
          text_(text),
          maximum_(std::max(maximum, 0)),
          letters_(letters),
          row_(con.CursorRow()),
          startColumn_(con.CursorColumn()) {
        if (static_cast<int>(text_.size()) > maximum_) text_.resize(maximum_);
        // A field that is already full starts on its first character, not after its end.
        index_ = length() < maximum_ ? length() + 1 : 1;
    }

    // Applies one key; false when the key ends the editing.
    bool apply(Key key) {
        switch (ActionOf(key, letters_)) {
            case EditAction::Left: index_ = std::max(index_ - 1, 1); break;
            case EditAction::Right: index_ = std::min(index_ + 1, length() + 1); break;
            case EditAction::Home: index_ = 1; break;
            case EditAction::End: index_ = length() + 1; break;
            case EditAction::Delete:
                if (!text_.empty() && index_ <= length()) text_.erase(index_ - 1, 1);
                break;
            case EditAction::Backspace:
                if (index_ > 1) text_.erase(--index_ - 1, 1);
                break;
            case EditAction::Insert:
                if (length() < maximum_) {
                    text_.insert(text_.begin() + (index_ - 1), static_cast<char>(key.ch));
                    // The cursor stays on the last cell once the field is typed full.
                    if (index_ < maximum_) ++index_;
                }
                break;
            case EditAction::Accept: return false;
            case EditAction::Nothing: break;
        }
        return true;
    }

    void draw() {
        con_.MoveCursor(row_, startColumn_, false);
        con_.PrintText(text_ + std::string(maximum_ - length(), kEditFill));
        con_.MoveCursor(row_, startColumn_ + index_ - 1, true);
    }

private:
    int length() const { return static_cast<int>(text_.size()); }

    Console& con_;
    std::string& text_;
    int maximum_;
    EditLetters letters_;
    int row_;
    int startColumn_;
    int index_ = 1;  // where the next character goes, 1 to length + 1
};

}  // namespace

void EditLine(Console& con, std::string& text, int maximum, EditLetters letters) {
    EditField field(con, text, maximum, letters);
    field.draw();
    for (;;) {
        bool editing = field.apply(con.ReadKey());
        field.draw();  // after every key, Enter included
        if (!editing) return;
    }
}

}  // namespace velmor
