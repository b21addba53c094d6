#include "platform/window/sdl_video_library.h"

#include "platform/dynamic_library.h"

namespace velmor {
namespace {

constexpr const char* kImageLibraryName = "libSDL2_image-2.0.so.0";

}  // namespace

std::unique_ptr<SdlVideoLibrary> SdlVideoLibrary::Load() {
    void* library = OpenLibrary(kSdl2Soname);
    if (library == nullptr) return nullptr;
    auto sdl = std::make_unique<SdlVideoLibrary>();
    bool complete = Resolve(library, "SDL_SetHint", sdl->SetHint) && Resolve(library, "SDL_GetError", sdl->GetError) &&
                    Resolve(library, "SDL_InitSubSystem", sdl->InitSubSystem) &&
                    Resolve(library, "SDL_GetCurrentVideoDriver", sdl->GetCurrentVideoDriver) &&
                    Resolve(library, "SDL_QuitSubSystem", sdl->QuitSubSystem) &&
                    Resolve(library, "SDL_GetDisplayUsableBounds", sdl->GetDisplayUsableBounds) &&
                    Resolve(library, "SDL_CreateWindow", sdl->CreateWindow) &&
                    Resolve(library, "SDL_DestroyWindow", sdl->DestroyWindow) &&
                    Resolve(library, "SDL_GetWindowFlags", sdl->GetWindowFlags) &&
                    Resolve(library, "SDL_SetWindowFullscreen", sdl->SetWindowFullscreen) &&
                    Resolve(library, "SDL_SetWindowMinimumSize", sdl->SetWindowMinimumSize) &&
                    Resolve(library, "SDL_GetWindowSurface", sdl->GetWindowSurface) &&
                    Resolve(library, "SDL_UpdateWindowSurface", sdl->UpdateWindowSurface) &&
                    Resolve(library, "SDL_UpdateWindowSurfaceRects", sdl->UpdateWindowSurfaceRects) &&
                    Resolve(library, "SDL_UpperBlitScaled", sdl->BlitScaled) &&
                    Resolve(library, "SDL_FillRect", sdl->FillRect) &&
                    Resolve(library, "SDL_PollEvent", sdl->PollEvent) &&
                    Resolve(library, "SDL_WaitEventTimeout", sdl->WaitEventTimeout) &&
                    Resolve(library, "SDL_PushEvent", sdl->PushEvent) &&
                    Resolve(library, "SDL_RegisterEvents", sdl->RegisterEvents) &&
                    Resolve(library, "SDL_StartTextInput", sdl->StartTextInput) &&
                    Resolve(library, "SDL_CreateRGBSurfaceWithFormatFrom", sdl->CreateRGBSurfaceWithFormatFrom) &&
                    Resolve(library, "SDL_FreeSurface", sdl->FreeSurface);
    if (!complete) return nullptr;  // not the SDL2 we know; the library stays loaded, unused
    return sdl;
}

SdlVideoLibrary::SavePngFunction SdlVideoLibrary::savePng() {
    if (!pngLoaded_) {
        pngLoaded_ = true;
        if (void* image = OpenLibrary(kImageLibraryName)) Resolve(image, "IMG_SavePNG", savePng_);
    }
    return savePng_;
}

}  // namespace velmor
