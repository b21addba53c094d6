# The help file reader's fuzz target, included by this folder's CMakeLists.txt: the libFuzzer
# program in the fuzz build, the replay of every kept input in the main build.
if(CMAKE_SOURCE_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
  add_executable(help_reader_fuzz help_reader_fuzz.cpp
    ${VELMOR_ROOT}/help/help_file.cpp ${VELMOR_ROOT}/help/help_text.cpp
    ${VELMOR_ROOT}/tools/velmor-helpc/help_listing.cpp)
  target_include_directories(help_reader_fuzz PRIVATE ${VELMOR_ROOT} ${VELMOR_ROOT}/tools/velmor-helpc)
  target_compile_options(help_reader_fuzz PRIVATE ${FUZZ_FLAGS} -g)
  target_link_options(help_reader_fuzz PRIVATE ${FUZZ_FLAGS})
else()
  add_executable(help_reader_replay help_reader_fuzz.cpp replay_main.cpp)
  target_link_libraries(help_reader_replay PRIVATE velmor_help_compiler)
  add_test(NAME fuzz_help_reader_inputs
           COMMAND help_reader_replay ${CMAKE_CURRENT_SOURCE_DIR}/help_reader/corpus
                   ${CMAKE_CURRENT_SOURCE_DIR}/help_reader/crashes)
endif()
