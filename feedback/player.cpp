#include "feedback/player.h"

namespace velmor {

void PlayMusic(Feedback&, std::string_view) {}
int NoteFrequency(int, int) { return 0; }
void SoundEffect(Feedback&) {}
void PlayOpeningTune(Feedback&) {}
void PlayTune(Feedback&, int) {}

}  // namespace velmor
