# The web program (make web): the layers, built by Debian's Emscripten, with the web platform
# (platform/web/) and the web entry (app/web_main.cpp), linked into velmor.js and velmor.wasm;
# the data files that a native build made (VELMOR_WEB_DATA_DIR) packed into velmor.data; and the
# page around them. Everything the browser loads lands in ${VELMOR_WEB_SITE_DIR}.
#
# No Emscripten "ports" (they would download): the page draws the screen itself, with no SDL.
# The main loop waits on a promise (ASYNCIFY), so a page left alone costs what a blank page does.
set(VELMOR_WEB_DATA_DIR "" CACHE PATH "A native build's data folder: VELMOR1.SCR, VELMOR2.SCR, VELMOR.hlp, VGA437.FNT")
set(VELMOR_WEB_ICON "" CACHE FILEPATH "The desktop icon, drawn by a native build's velmor-icon")
set(VELMOR_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the static site is built")
if(NOT IS_DIRECTORY "${VELMOR_WEB_DATA_DIR}" OR NOT EXISTS "${VELMOR_WEB_ICON}")
  message(FATAL_ERROR "VELMOR_WEB_DATA_DIR and VELMOR_WEB_ICON must name a native build's data (make web sets them)")
endif()

set(VELMOR_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/platform/web/page)
set(VELMOR_WEB_DATA_FILES VELMOR1.SCR VELMOR2.SCR VELMOR.hlp VGA437.FNT)
# The data files go where an installed Velmor keeps them, so the data search finds them as it
# does on Linux; the user's folder (the current directory) is kept in IndexedDB.
set(preloads "")
set(data_paths "")
foreach(name ${VELMOR_WEB_DATA_FILES})
  list(APPEND preloads "SHELL:--preload-file ${VELMOR_WEB_DATA_DIR}/${name}@${VELMOR_DATA_INSTALL_DIR}/${name}")
  list(APPEND data_paths "${VELMOR_WEB_DATA_DIR}/${name}")
endforeach()

# The functions the page calls: the key table, and the checks and texts of files it is given.
set(VELMOR_WEB_EXPORTS _main _malloc _free _velmor_pc_keys_of_browser_key _velmor_session_file_refusal)
list(JOIN VELMOR_WEB_EXPORTS "," exports)

add_executable(velmor-web app/web_main.cpp)
target_link_libraries(velmor-web PRIVATE velmor_app)
set_target_properties(velmor-web PROPERTIES OUTPUT_NAME velmor SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${VELMOR_WEB_SITE_DIR})
target_link_options(velmor-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web -lidbfs.js
  -sEXPORTED_FUNCTIONS=${exports}
  -sEXPORTED_RUNTIME_METHODS=FS,callMain,addRunDependency,removeRunDependency,UTF8ToString,stringToUTF8,lengthBytesUTF8
  ${preloads})
set_property(TARGET velmor-web APPEND PROPERTY LINK_DEPENDS ${data_paths})

# The page: its HTML, style and script as they are, and the icon.
file(GLOB VELMOR_WEB_PAGE_FILES CONFIGURE_DEPENDS ${VELMOR_WEB_PAGE_DIR}/*)
set(page_outputs "")
foreach(file ${VELMOR_WEB_PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${VELMOR_WEB_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${VELMOR_WEB_SITE_DIR}/${name}
    DEPENDS ${file})
  list(APPEND page_outputs ${VELMOR_WEB_SITE_DIR}/${name})
endforeach()
add_custom_command(OUTPUT ${VELMOR_WEB_SITE_DIR}/velmor.png
  COMMAND ${CMAKE_COMMAND} -E copy ${VELMOR_WEB_ICON} ${VELMOR_WEB_SITE_DIR}/velmor.png
  DEPENDS ${VELMOR_WEB_ICON})
add_custom_target(velmor_web_page ALL DEPENDS ${page_outputs} ${VELMOR_WEB_SITE_DIR}/velmor.png)
