#pragma once
// The App's run-wide numbers read as the names the program gives them, so that a test compares
// HelpContext with a HelpTopic and menuChoice with a MenuItem, never with a bare number; and
// printed by those names when a comparison fails.
#include <ostream>

#include "help/help_topic.h"
#include "stages/run/app.h"
#include "stages/shared/menu_item.h"

namespace velmor {

inline void PrintTo(HelpTopic topic, std::ostream* out) { *out << "help topic " << static_cast<int>(topic); }
inline void PrintTo(MenuItem item, std::ostream* out) { *out << "main-menu item " << static_cast<int>(item); }

namespace test {

// The topic F1 would show now.
inline HelpTopic HelpTopicOf(const HelpHost& host) { return static_cast<HelpTopic>(host.HelpContext); }

// The main menu's last choice, as a stage leaves it: the menu offers the item after it next.
inline MenuItem MenuChoiceOf(const App& app) { return static_cast<MenuItem>(app.menuChoice); }

// The item a stage asked the main menu to offer next (what OfferNext stored).
inline MenuItem OfferedNext(const App& app) { return static_cast<MenuItem>(app.menuChoice + 1); }

// The main menu's state after the user chose `item`, as a stage finds it.
inline void ChoseFromMainMenu(App& app, MenuItem item) { app.menuChoice = static_cast<int>(item); }

}  // namespace test
}  // namespace velmor
