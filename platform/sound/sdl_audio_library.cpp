#include "platform/sound/sdl_audio_library.h"

#include <dlfcn.h>

namespace velmor {
namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

template <class Function>
bool Resolve(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    return out != nullptr;
}

}  // namespace

std::unique_ptr<SdlAudioLibrary> SdlAudioLibrary::Load() {
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    auto sdl = std::make_unique<SdlAudioLibrary>();
    bool complete = Resolve(library, "SDL_SetHint", sdl->SetHint) &&
                    Resolve(library, "SDL_InitSubSystem", sdl->InitSubSystem) &&
                    Resolve(library, "SDL_QuitSubSystem", sdl->QuitSubSystem) && Resolve(library, "SDL_Quit", sdl->Quit) &&
                    Resolve(library, "SDL_OpenAudioDevice", sdl->OpenAudioDevice) &&
                    Resolve(library, "SDL_CloseAudioDevice", sdl->CloseAudioDevice) &&
                    Resolve(library, "SDL_PauseAudioDevice", sdl->PauseAudioDevice);
    if (!complete) return nullptr;  // not the SDL2 we know; the library stays loaded, unused
    return sdl;
}

}  // namespace velmor
