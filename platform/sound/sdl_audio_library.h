#pragma once
// SDL2's audio functions, loaded only when sound is wanted: a run with --no-sound or
// --sound-file never loads SDL2 and the sound, X11 and D-Bus libraries it brings along, which
// would more than double the program's memory; and a machine without SDL2 still runs Velmor,
// silently.

#include <memory>

#include "platform/sdl.h"

namespace velmor {

struct SdlAudioLibrary {
    // None when SDL2 cannot be loaded. The library stays loaded until the program ends.
    static std::unique_ptr<SdlAudioLibrary> Load();

    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
};

}  // namespace velmor
