#include "platform/sound/sdl_audio_library.h"

#include "platform/dynamic_library.h"

namespace velmor {

std::unique_ptr<SdlAudioLibrary> SdlAudioLibrary::Load() {
    void* library = OpenLibrary(kSdl2Soname);
    if (library == nullptr) return nullptr;
    auto sdl = std::make_unique<SdlAudioLibrary>();
    bool complete =
        Resolve(library, "SDL_SetHint", sdl->SetHint) && Resolve(library, "SDL_InitSubSystem", sdl->InitSubSystem) &&
        Resolve(library, "SDL_QuitSubSystem", sdl->QuitSubSystem) && Resolve(library, "SDL_Quit", sdl->Quit) &&
        Resolve(library, "SDL_OpenAudioDevice", sdl->OpenAudioDevice) &&
        Resolve(library, "SDL_CloseAudioDevice", sdl->CloseAudioDevice) &&
        Resolve(library, "SDL_PauseAudioDevice", sdl->PauseAudioDevice);
    if (!complete) return nullptr;  // not the SDL2 we know; the library stays loaded, unused
    return sdl;
}

}  // namespace velmor
