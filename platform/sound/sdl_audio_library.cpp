/*
 * Fills an SdlAudioLibrary with the addresses of SDL2's audio functions, found by the names listed
 * in kFunctions, and hands it out on the heap, or nothing when loading fails.
 */
#include "platform/sound/sdl_audio_library.h"

#include "platform/dynamic_library.h"

namespace velmor {
namespace {

using L = SdlAudioLibrary;
// Each entry pairs an exported symbol name with the member that receives its address.
constexpr std::tuple kFunctions{
    Named("SDL_SetHint", &L::SetHint),
    Named("SDL_InitSubSystem", &L::InitSubSystem),
    Named("SDL_QuitSubSystem", &L::QuitSubSystem),
    Named("SDL_Quit", &L::Quit),
    Named("SDL_OpenAudioDevice", &L::OpenAudioDevice),
    Named("SDL_CloseAudioDevice", &L::CloseAudioDevice),
    Named("SDL_PauseAudioDevice", &L::PauseAudioDevice),
};

}  // namespace

std::unique_ptr<SdlAudioLibrary> SdlAudioLibrary::Load() {
    std::optional<SdlAudioLibrary> sdl = LoadFunctions(kSdl2Soname, Loading::Load, kFunctions);
    return sdl ? std::make_unique<SdlAudioLibrary>(*sdl) : nullptr;
}

}  // namespace velmor
