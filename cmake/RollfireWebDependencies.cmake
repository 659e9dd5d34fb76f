# The browser build's libraries (emscripten): SDL2, Box2D and liblzf built from Debian's source
# packages into ROLLFIRE_WEB_DEPS (scripts/web), the header-only JSON, CLI11 and stb headers of the
# host's Debian packages through a folder of links, and emscripten's own GLES 3.0 (WebGL 2), OpenAL
# and fetch in place of libepoxy and libcurl.
if(NOT ROLLFIRE_WEB_DEPS)
  message(FATAL_ERROR "ROLLFIRE_WEB_DEPS must name the folder scripts/web builds the libraries into")
endif()
# Scene files and settings are read with exceptions caught at the boundary.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Only our builds: emscripten's own SDL2 package would fetch its port from the network.
find_package(SDL2 REQUIRED CONFIG PATHS ${ROLLFIRE_WEB_DEPS}/lib/cmake/SDL2 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(box2d REQUIRED CONFIG PATHS ${ROLLFIRE_WEB_DEPS}/lib/cmake/box2d NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

add_library(liblzf::liblzf STATIC IMPORTED)
set_target_properties(liblzf::liblzf PROPERTIES IMPORTED_LOCATION ${ROLLFIRE_WEB_DEPS}/lib/liblzf.a
  INTERFACE_INCLUDE_DIRECTORIES ${ROLLFIRE_WEB_DEPS}/include)

# Header-only packages: the links keep the host's /usr/include (with its C library) off the path.
set(header_links ${ROLLFIRE_WEB_DEPS}/host-headers)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${header_links})
# libstb's implementations are compiled in the native package; here they are compiled once.
add_library(rollfire_web_stb STATIC ${PROJECT_SOURCE_DIR}/web/StbImplementations.c)
target_include_directories(rollfire_web_stb PUBLIC ${header_links}/stb)
add_library(PkgConfig::STB ALIAS rollfire_web_stb)

add_library(OpenAL::OpenAL INTERFACE IMPORTED)
set_target_properties(OpenAL::OpenAL PROPERTIES INTERFACE_LINK_LIBRARIES openal)
add_library(Rollfire::GL INTERFACE IMPORTED)
set_target_properties(Rollfire::GL PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
add_library(Rollfire::Http INTERFACE IMPORTED)
set_target_properties(Rollfire::Http PROPERTIES INTERFACE_LINK_OPTIONS "-sFETCH=1")
