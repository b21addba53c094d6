/*
 * Fills SdlVideoLibrary's function pointers by name: the SDL2 table when Load is called, and the
 * SDL2_image table only when savePng is first asked for. Each Named pair ties an exported symbol
 * to the member that receives it, and LoadFunctions is handed the whole table at once.
 */
#include "platform/window/sdl_video_library.h"

#include "platform/dynamic_library.h"

namespace velmor {
namespace {

using L = SdlVideoLibrary;
// The member BlitScaled takes SDL_UpperBlitScaled, the exported function behind SDL's
// SDL_BlitScaled macro.
constexpr std::tuple kFunctions{
    Named("SDL_SetHint", &L::SetHint),
    Named("SDL_GetError", &L::GetError),
    Named("SDL_InitSubSystem", &L::InitSubSystem),
    Named("SDL_GetCurrentVideoDriver", &L::GetCurrentVideoDriver),
    Named("SDL_QuitSubSystem", &L::QuitSubSystem),
    Named("SDL_GetDisplayUsableBounds", &L::GetDisplayUsableBounds),
    Named("SDL_CreateWindow", &L::CreateWindow),
    Named("SDL_DestroyWindow", &L::DestroyWindow),
    Named("SDL_GetWindowFlags", &L::GetWindowFlags),
    Named("SDL_SetWindowFullscreen", &L::SetWindowFullscreen),
    Named("SDL_SetWindowMinimumSize", &L::SetWindowMinimumSize),
    Named("SDL_GetWindowSurface", &L::GetWindowSurface),
    Named("SDL_UpdateWindowSurface", &L::UpdateWindowSurface),
    Named("SDL_UpdateWindowSurfaceRects", &L::UpdateWindowSurfaceRects),
    Named("SDL_UpperBlitScaled", &L::BlitScaled),
    Named("SDL_FillRect", &L::FillRect),
    Named("SDL_PollEvent", &L::PollEvent),
    Named("SDL_WaitEventTimeout", &L::WaitEventTimeout),
    Named("SDL_PushEvent", &L::PushEvent),
    Named("SDL_RegisterEvents", &L::RegisterEvents),
    Named("SDL_StartTextInput", &L::StartTextInput),
    Named("SDL_CreateRGBSurfaceWithFormatFrom", &L::CreateRGBSurfaceWithFormatFrom),
    Named("SDL_FreeSurface", &L::FreeSurface),
};

// SDL2_image, for its PNG writer only.
constexpr const char* kImageLibraryName = "libSDL2_image-2.0.so.0";
// Holds the one SDL2_image function so that LoadFunctions can fill it the same way as the SDL2
// table.
struct ImageLibrary {
    SdlVideoLibrary::SavePngFunction SavePng = nullptr;
};
constexpr std::tuple kImageFunctions{Named("IMG_SavePNG", &ImageLibrary::SavePng)};

}  // namespace

std::unique_ptr<SdlVideoLibrary> SdlVideoLibrary::Load() {
    // When LoadFunctions yields nothing, Load returns null; otherwise the filled table is copied
    // into the heap object that is returned.
    std::optional<SdlVideoLibrary> sdl = LoadFunctions(kSdl2Soname, Loading::Load, kFunctions);
    return sdl ? std::make_unique<SdlVideoLibrary>(*sdl) : nullptr;
}

SdlVideoLibrary::SavePngFunction SdlVideoLibrary::savePng() {
    if (!pngLoaded_) {
        // Set before the attempt, so a missing SDL2_image is looked for only once and later calls
        // return the kept null.
        pngLoaded_ = true;
        if (auto image = LoadFunctions(kImageLibraryName, Loading::Load, kImageFunctions)) savePng_ = image->SavePng;
    }
    return savePng_;
}

}  // namespace velmor
