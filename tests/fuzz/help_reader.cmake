# The help file reader's fuzz target, included by this folder's CMakeLists.txt: the libFuzzer
# program in the fuzz build, the replay of every kept input in the main build.
set(HELP_READER_SOURCES help/help_file.cpp help/help_text.cpp help/help_listing.cpp)
if(CMAKE_SOURCE_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
  list(TRANSFORM HELP_READER_SOURCES PREPEND ${VELMOR_ROOT}/)
  add_executable(help_reader_fuzz help_reader_fuzz.cpp ${HELP_READER_SOURCES})
  target_include_directories(help_reader_fuzz PRIVATE ${VELMOR_ROOT})
  target_compile_options(help_reader_fuzz PRIVATE ${FUZZ_FLAGS} -g)
  target_link_options(help_reader_fuzz PRIVATE ${FUZZ_FLAGS})
else()
  list(TRANSFORM HELP_READER_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
  add_executable(help_reader_replay help_reader_fuzz.cpp replay_main.cpp ${HELP_READER_SOURCES})
  target_include_directories(help_reader_replay PRIVATE ${CMAKE_SOURCE_DIR})
  add_test(NAME fuzz_help_reader_inputs
           COMMAND help_reader_replay ${CMAKE_CURRENT_SOURCE_DIR}/help_reader/corpus
                   ${CMAKE_CURRENT_SOURCE_DIR}/help_reader/crashes)
endif()
