# Helpers every folder uses to declare its targets the same way.

# Our own targets: warnings on, warnings are errors (except in the fuzz build, whose other compiler
# warns about other things).
function(rollfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(NOT ROLLFIRE_FUZZ)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Debug information is written compressed: every test program links the whole game, and uncompressed
# each would carry a quarter of a gigabyte of it.
if(NOT EMSCRIPTEN)  # the wasm linker has no such option (and the browser build carries no debug information)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

if(ROLLFIRE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Fuzz builds: every library reports its edge coverage to libFuzzer, which only the fuzz targets link.
if(ROLLFIRE_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Modules are shared libraries in sanitised builds: every test program links the whole game, and
# statically each would carry its own quarter of a gigabyte of instrumented code.
if(ROLLFIRE_SANITIZE)
  set(ROLLFIRE_MODULE_KIND SHARED)
else()
  set(ROLLFIRE_MODULE_KIND STATIC)
endif()

# A library made of every source file in the calling folder.
#   rollfire_module(NAME rollfire_engine_core DEPS ... [PUBLIC_DEPS ...])
function(rollfire_module)
  cmake_parse_arguments(M "" "NAME" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${M_NAME} ${ROLLFIRE_MODULE_KIND} ${sources})
  target_include_directories(${M_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${M_NAME} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_DEPS})
  rollfire_warnings(${M_NAME})
endfunction()

# A test executable registered with CTest.
#   rollfire_test(NAME unit_core SOURCES a.cpp b.cpp LIBS ...)
function(rollfire_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  rollfire_warnings(${T_NAME})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  rollfire_test_environment(${T_NAME})
endfunction()

# The environment of a test: the content root, silent audio, and an application data folder of its
# own under the build tree (emptied once at the start of every test run by the fixture
# "rollfire_test_data"), so that tests running in parallel never share settings, saves or
# checkpoints, and never touch the user's.
function(rollfire_test_environment)
  foreach(test ${ARGN})
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED rollfire_test_data
      ENVIRONMENT "ROLLFIRE_CONTENT=${ROLLFIRE_CONTENT_ROOT};ROLLFIRE_SOURCE=${PROJECT_SOURCE_DIR};ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;ROLLFIRE_DATA_DIR=${ROLLFIRE_TEST_DATA}/${test}")
  endforeach()
endfunction()

# Adds every direct subfolder of `dir` that has a CMakeLists.txt, in name order, except the
# names listed after EXCLUDE or in the cache list ROLLFIRE_SKIP_DIRS (a developer's way to build
# while a folder is being rewritten).
function(rollfire_add_subdirectories dir)
  cmake_parse_arguments(A "" "" "EXCLUDE" ${ARGN})
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(leaf ${child} NAME)
    if(leaf IN_LIST A_EXCLUDE OR leaf IN_LIST ROLLFIRE_SKIP_DIRS)
      continue()
    endif()
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Declares a target that writes generated content into the content root; the game's content target
# depends on all of them.
function(rollfire_content_generator target)
  set_property(GLOBAL APPEND PROPERTY ROLLFIRE_CONTENT_TARGETS ${target})
endfunction()
