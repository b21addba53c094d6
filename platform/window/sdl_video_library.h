#pragma once
// SDL2's video and event functions, and SDL2_image's PNG writer, loaded only for the window:
// the terminal mode never loads them, so its memory stays as small as before.

#include <memory>

#include "platform/sdl.h"

namespace velmor {

struct SdlVideoLibrary {
    // None when SDL2 cannot be loaded. The library stays loaded until the program ends.
    static std::unique_ptr<SdlVideoLibrary> Load();

    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_GetWindowFlags) GetWindowFlags = nullptr;
    decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen = nullptr;
    decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize = nullptr;
    decltype(&SDL_GetWindowSurface) GetWindowSurface = nullptr;
    decltype(&SDL_UpdateWindowSurface) UpdateWindowSurface = nullptr;
    decltype(&SDL_UpdateWindowSurfaceRects) UpdateWindowSurfaceRects = nullptr;
    decltype(&SDL_UpperBlitScaled) BlitScaled = nullptr;
    decltype(&SDL_FillRect) FillRect = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout = nullptr;
    decltype(&SDL_PushEvent) PushEvent = nullptr;
    decltype(&SDL_RegisterEvents) RegisterEvents = nullptr;
    decltype(&SDL_StartTextInput) StartTextInput = nullptr;
    decltype(&SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom = nullptr;
    decltype(&SDL_FreeSurface) FreeSurface = nullptr;

    // SDL2_image's IMG_SavePNG, loaded on first use; null when SDL2_image is not installed.
    using SavePngFunction = int (*)(SDL_Surface*, const char*);
    SavePngFunction savePng();

private:
    bool pngLoaded_ = false;
    SavePngFunction savePng_ = nullptr;
};

}  // namespace velmor
