# Helpers that keep the per-folder CMakeLists short. Sources are globbed so that adding a
# file needs no edit here; CONFIGURE_DEPENDS re-runs the glob on every build.

# trelvex_library(<name> DIRS <dir>... [EXCLUDE <regex>] [DEPS <target>...])
function(trelvex_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# trelvex_test(<name> DIR <dir> DEPS <target>...): one gtest binary, registered with CTest.
function(trelvex_test name)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "DEPS;EXTRA" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  list(APPEND sources ${ARG_EXTRA})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE TRELVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             TRELVEX_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;TRELVEX_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 900)
endfunction()

# trelvex_programs(DIR <dir> DEPS <target>...): one executable per top-level .cpp file.
function(trelvex_programs)
  cmake_parse_arguments(ARG "" "DIR;PREFIX" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(stem ${src} NAME_WE)
    add_executable(${ARG_PREFIX}${stem} ${src})
    target_link_libraries(${ARG_PREFIX}${stem} PRIVATE ${ARG_DEPS})
    target_compile_definitions(${ARG_PREFIX}${stem} PRIVATE TRELVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# trelvex_fuzz_target(<name> SOURCES <file>... DEPS <target>...): a libFuzzer program (fuzz
# preset only). scripts/fuzz.sh runs every built fuzz-* program with fuzz/corpus/<name>/.
function(trelvex_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
