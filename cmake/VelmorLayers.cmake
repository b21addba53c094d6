# One static library per layer, platform < ui < feedback < help < stages < app, each linking the
# layer below it, so that a layer's sources compile against its own headers and those below only.
#
# How an upward include fails: the source tree is on no include path. Each layer publishes an
# include root of its own in the build tree (layers/LAYER/) holding a single symbolic link, named
# as the layer's folder, to that folder. A layer's library uses its own root and, through its
# PUBLIC link to the layer below, the roots below; so in ui/, "platform/machine.h" is found and
# "stages/app.h" is not. One generated source per layer includes every header of the layer, so
# a header that no source of its layer includes is held to the same rule.
#
# How a system header fails above platform: ncurses, SDL2's include folder and CUPS are PRIVATE
# to velmor_platform. As ncurses and CUPS sit in the compiler's own folders, every layer above
# platform also puts a fence first on its include path: a stand-in for each header the three
# libraries install, under each name it can be included by, that stops the compile with #error.

set(VELMOR_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
set(VELMOR_HEADER_FENCE ${VELMOR_LAYER_ROOTS}/fence)

# fence_headers(PREFIXES FILES...): a stand-in for each file's name under each prefix ("" for none).
function(velmor_fence_headers prefixes)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    foreach(prefix IN LISTS prefixes)
      file(CONFIGURE OUTPUT ${VELMOR_HEADER_FENCE}/${prefix}${name} @ONLY CONTENT
        "#error \"<${prefix}${name}> is for platform/ alone: no layer above it sees ncurses, SDL2 or CUPS\"\n")
    endforeach()
  endforeach()
endfunction()

# The web program has none of the three to fence off; the native build holds every source to
# the rule, and tests/unit/layers_test.sh checks the sources of both.
if(NOT EMSCRIPTEN)
  find_path(VELMOR_NCURSESW_PARENT ncursesw/curses.h REQUIRED)
  file(GLOB VELMOR_NCURSES_HEADERS ${VELMOR_NCURSESW_PARENT}/ncursesw/*.h)
  velmor_fence_headers(";ncurses/;ncursesw/" ${VELMOR_NCURSES_HEADERS})
  foreach(dir ${SDL2_INCLUDE_DIRS})
    file(GLOB headers ${dir}/*.h)
    velmor_fence_headers(";SDL2/" ${headers})
  endforeach()
  file(GLOB VELMOR_CUPS_HEADERS ${CUPS_INCLUDE_DIR}/cups/*.h)
  velmor_fence_headers("cups/" ${VELMOR_CUPS_HEADERS})
endif()

# Sources that are not part of this program's layers: each program's entry (its own target),
# and the platform pieces of the other program. The web program (Emscripten) has no terminal,
# window, sound device or CUPS; it keeps the platform's plain C++ (the window's page pixels
# and key table among it) and adds platform/web/browser/, which speaks to the page.
set(VELMOR_ENTRIES "/app/main\\.cpp$" "/app/web_main\\.cpp$")
if(EMSCRIPTEN)
  set(VELMOR_OTHER_PROGRAMS_SOURCES
    "/platform/terminal/(key_map|key_reader|key_sequences|narrow_glyphs|page_painter)\\.cpp$"
    "/platform/terminal/terminal_(backend|screen|signals)\\.cpp$"
    "/platform/window/(sdl_video_library|signal_events|window_backend|window_session|display_loss|opening_watch)\\.(cpp|h)$"
    "/platform/sound/(sdl_audio_library|sdl_sound_sink|quiet_stderr)\\.(cpp|h)$"
    "/platform/(cups_library|cups_printer)\\.(cpp|h)$" "/platform/printer\\.cpp$")
else()
  set(VELMOR_OTHER_PROGRAMS_SOURCES "/platform/web/browser/")
endif()

# A target whose sources sit above platform/ (a layer, or the program's main).
function(velmor_above_platform target)
  target_include_directories(${target} BEFORE PRIVATE ${VELMOR_HEADER_FENCE})
endfunction()

# velmor_layer(LAYER [BELOW]): the library velmor_LAYER from LAYER/**.cpp, linking velmor_BELOW.
function(velmor_layer layer)
  set(below ${ARGN})
  set(root ${VELMOR_LAYER_ROOTS}/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.h)
  foreach(regex ${VELMOR_ENTRIES} ${VELMOR_OTHER_PROGRAMS_SOURCES})
    list(FILTER sources EXCLUDE REGEX "${regex}")
    list(FILTER headers EXCLUDE REGEX "${regex}")
  endforeach()
  list(TRANSFORM headers REPLACE "^${CMAKE_SOURCE_DIR}/" "")
  list(TRANSFORM headers REPLACE "^(.+)$" "#include \"\\1\"")
  list(JOIN headers "\n" includes)
  set(every_header ${VELMOR_LAYER_ROOTS}/every_header/${layer}.cpp)
  file(CONFIGURE OUTPUT ${every_header} @ONLY
       CONTENT "// Every header of ${layer}/, compiled in its layer.\n${includes}\n")

  add_library(velmor_${layer} STATIC ${sources} ${every_header})
  target_include_directories(velmor_${layer} PUBLIC ${root})
  if(below)
    target_link_libraries(velmor_${layer} PUBLIC velmor_${below})
    velmor_above_platform(velmor_${layer})
  endif()
endfunction()
