# Every library comes from Debian's packages (scripts/setup installs them); the browser build has its
# own list.
if(EMSCRIPTEN)
  include(RollfireWebDependencies)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SDL2 REQUIRED)
find_package(box2d REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# GL and HTTP as the engine links them: libepoxy and libcurl here, WebGL 2 and fetch in the browser.
add_library(Rollfire::GL INTERFACE IMPORTED)
set_target_properties(Rollfire::GL PROPERTIES INTERFACE_LINK_LIBRARIES PkgConfig::EPOXY)
add_library(Rollfire::Http INTERFACE IMPORTED)
set_target_properties(Rollfire::Http PROPERTIES INTERFACE_LINK_LIBRARIES CURL::libcurl)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)  # tests' local HTTP(S) server

# liblzf ships no CMake file on every release; fall back to the plain library.
find_package(liblzf QUIET)
if(NOT TARGET liblzf::liblzf)
  find_library(LZF_LIBRARY lzf REQUIRED)
  add_library(liblzf::liblzf UNKNOWN IMPORTED)
  set_target_properties(liblzf::liblzf PROPERTIES IMPORTED_LOCATION ${LZF_LIBRARY})
endif()

# Tools only.
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
