# The web build (emcmake cmake -DTESSERA_WEB_PREFIX=...; scripts/web/build.sh):
# the libraries come from the prefix scripts/web/deps.sh builds from Debian's
# sources, under the same target names the desktop build finds with
# pkg-config, so the layers link them unchanged. No libcurl (the browser
# fetches) and no threads: the page runs on one thread (docs/web.md).
set(TESSERA_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built by scripts/web/deps.sh")
if(NOT EXISTS "${TESSERA_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "TESSERA_WEB_PREFIX must name a prefix made by scripts/web/deps.sh")
endif()
set(web_lib ${TESSERA_WEB_PREFIX}/lib)
function(tessera_web_target name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
    "${TESSERA_WEB_PREFIX}/include;${TESSERA_WEB_PREFIX}/include/SDL2")
  list(TRANSFORM ARGN PREPEND ${web_lib}/lib)
  list(TRANSFORM ARGN APPEND .a)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
tessera_web_target(PkgConfig::SDL2 SDL2_mixer SDL2_ttf SDL2_image SDL2 vorbisfile vorbis freetype png16 jpeg z)
tessera_web_target(PkgConfig::JPEG jpeg)
tessera_web_target(PkgConfig::THEORA theoradec ogg)
tessera_web_target(PkgConfig::PNG png16 z)
tessera_web_target(PkgConfig::EXIF exif)
tessera_web_target(SQLite::SQLite3 sqlite3)
# nlohmann-json is headers only: the machine's, seen alone through a folder of the build's.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/web-include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/web-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  ${CMAKE_BINARY_DIR}/web-include)

# The engine's routines hand over with symmetric transfer, which clang makes a
# tail call only with the wasm tail-call feature (so no ASYNCIFY: the browser's
# main loop drives the frames). JSON errors are caught, so exceptions stay on.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)

# What the page needs of the runtime, given to the game's executable.
function(tessera_web_executable target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2 -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sDISABLE_EXCEPTION_CATCHING=0
    # Names for the function numbers of a stack trace from the page (tessera.js.symbols).
    --emit-symbol-map
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString']"
    # SDL's audio and main loop call these runtime functions (a file: CMake would escape the "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/store"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
  # The data file is made at the link, so a changed asset links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  list(FILTER assets EXCLUDE REGEX "/assets/store/")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets} ${web}/library_functions.json)
  # The page and what it links are copied beside the build's .js, .wasm and .data, on every build.
  add_custom_target(${target}_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web}/index.html ${web}/manifest.webmanifest
            ${CMAKE_SOURCE_DIR}/assets/ui/app_icon.png ${CMAKE_CURRENT_BINARY_DIR})
  add_dependencies(${target} ${target}_page)
endfunction()
