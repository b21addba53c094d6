#pragma once
// The one way into SDL2's declarations: the window, the sound device and the key tables include
// this header, not SDL's own, and nothing above platform/ includes it (tests/unit/layers_test.sh).
// The library itself is loaded at run time (platform/window/sdl_video_library.h,
// platform/sound/sdl_audio_library.h); the web program gets the key codes from Emscripten's copy.
#include <SDL.h>
