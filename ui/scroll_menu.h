#pragma once
#include <span>
#include <string>

#include "ui/console.h"

namespace velmor {

// The pick list (session files to load). `visibleRows` is lowered to the entry count when larger.
struct ScrollMenuOptions {
    std::string listTitle;
    int top = 3;
    int left = 39;
    int visibleRows = 7;
    int width = 16;
    int listFg = 15;
    int listBg = 4;
    int barFg = 0;
    int barBg = 7;
    int titleFg = 15;
    int listShadow = 1;
    int listMouse = 0;
    int listBeep = 1;
};

// `entries` is numbered from 1; entries come back trimmed. Returns the entry picked, 0 for Esc.
int ScrollMenu(Console& con, ScrollMenuOptions& options, std::span<std::string> entries, int entryCount);

}  // namespace velmor
