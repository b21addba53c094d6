#pragma once
// The help layer's share of the run-wide state: the topic number of the current screen, which
// every screen sets and the pop-up help reads.
#include <cstdint>

#include "feedback/feedback.h"

namespace velmor {

class HelpHost : public Feedback {
public:
    using Feedback::Feedback;
    uint16_t HelpContext = 0;
};

}  // namespace velmor
