# The browser build's libraries: built for WebAssembly from Debian's source packages by
# scripts/web-deps.sh into TRELVEX_WEB_DEPS. Emscripten's own ports would download them from
# outside. Only what the game needs; the service, tools, tests and benchmarks stay desktop-only.
set(TRELVEX_WEB_DEPS "$ENV{HOME}/.cache/trelvex/web-deps/prefix" CACHE PATH
    "Prefix of the libraries built by scripts/web-deps.sh")
if(NOT EXISTS "${TRELVEX_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No wasm libraries in ${TRELVEX_WEB_DEPS}: run scripts/web-deps.sh "
                      "(or scripts/web.sh, which runs it)")
endif()

# The game catches the JSON library's exceptions; emscripten turns catching off by default.
add_compile_options(-fexceptions)

function(trelvex_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib IN LISTS ARG_LIBS)
    list(APPEND files "${TRELVEX_WEB_DEPS}/lib/${lib}")
  endforeach()
  set(includes)
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND includes "${TRELVEX_WEB_DEPS}/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${files};${ARG_DEPS}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

trelvex_web_library(ZLIB::ZLIB LIBS libz.a INCLUDES include)
trelvex_web_library(PNG::PNG LIBS libpng16.a INCLUDES include DEPS ZLIB::ZLIB)
trelvex_web_library(Freetype::Freetype LIBS libfreetype.a INCLUDES include/freetype2
                    DEPS ZLIB::ZLIB)
trelvex_web_library(SDL2::SDL2 LIBS libSDL2.a INCLUDES include/SDL2 include)
trelvex_web_library(SDL2_ttf::SDL2_ttf LIBS libSDL2_ttf.a DEPS SDL2::SDL2 Freetype::Freetype)
trelvex_web_library(SDL2_image::SDL2_image LIBS libSDL2_image.a DEPS SDL2::SDL2 PNG::PNG)
trelvex_web_library(box2d::box2d LIBS libbox2d.a INCLUDES include)
# Header-only libraries from a folder that holds only them, never the host's /usr/include.
trelvex_web_library(nlohmann_json::nlohmann_json INCLUDES header-only)
trelvex_web_library(CLI11::CLI11 INCLUDES header-only)
