# One static library per layer, platform < ui < feedback < help < stages < app, each linking the
# layer below it, so that a layer's sources compile against its own headers and those below only.
#
# How an upward include fails: the source tree is on no include path. Each layer publishes an
# include root of its own in the build tree (layers/LAYER/) holding a single symbolic link, named
# as the layer's folder, to that folder. A layer's library uses its own root and, through its
# PUBLIC link to the layer below, the roots below; so in ui/, "platform/machine.h" is found and
# "stages/run/app.h" is not.
#
# ncurses, SDL2 and CUPS are PRIVATE to velmor_platform, and each comes in through one header of
# platform/ (platform/curses.h, platform/sdl.h, platform/cups.h). tests/unit/layers_test.sh holds
# every file to that, and every header, whether a source includes it or not, to the layers.

set(VELMOR_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Sources that are not part of this program's layers: each program's entry (its own target),
# and the platform pieces of the other program. The web program (Emscripten) has no terminal,
# window, sound device or CUPS; it keeps the platform's plain C++ (the window's page pixels
# and key table among it) and adds platform/web/browser/, which speaks to the page.
set(VELMOR_ENTRIES "/app/main\\.cpp$" "/app/web_main\\.cpp$")
if(EMSCRIPTEN)
  set(VELMOR_OTHER_PROGRAMS_SOURCES
    "/platform/terminal/(key_map|key_reader|key_sequences|narrow_glyphs|page_painter)\\.cpp$"
    "/platform/terminal/terminal_(backend|screen|signals)\\.cpp$"
    "/platform/window/(sdl_video_library|signal_events|window_backend|window_session|display_loss|opening_watch)\\.cpp$"
    "/platform/sound/(sdl_audio_library|sdl_sound_sink|quiet_stderr)\\.cpp$"
    "/platform/printer/(cups_library|cups_printer|printer)\\.cpp$")
else()
  set(VELMOR_OTHER_PROGRAMS_SOURCES "/platform/web/browser/")
endif()

# velmor_layer(LAYER [BELOW]): the library velmor_LAYER from LAYER/**.cpp, linking velmor_BELOW.
function(velmor_layer layer)
  set(below ${ARGN})
  set(root ${VELMOR_LAYER_ROOTS}/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  foreach(regex ${VELMOR_ENTRIES} ${VELMOR_OTHER_PROGRAMS_SOURCES})
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()

  add_library(velmor_${layer} STATIC ${sources})
  target_include_directories(velmor_${layer} PUBLIC ${root})
  if(below)
    target_link_libraries(velmor_${layer} PUBLIC velmor_${below})
  endif()
endfunction()
