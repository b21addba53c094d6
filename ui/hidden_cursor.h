#pragma once
// The cursor hidden while something the user does not type into is up (a box, a menu, a
// warning): nothing blinks inside it, and the cursor comes back as it was when it closes.
#include "ui/console.h"

namespace velmor {

class HiddenCursor {
public:
    explicit HiddenCursor(Console& con) : con_(con), wasVisible_(con.machine.cursor.visible) {
        con_.machine.cursor.visible = false;
    }
    ~HiddenCursor() { con_.machine.cursor.visible = wasVisible_; }
    HiddenCursor(const HiddenCursor&) = delete;
    HiddenCursor& operator=(const HiddenCursor&) = delete;

private:
    Console& con_;
    bool wasVisible_;
};

}  // namespace velmor
