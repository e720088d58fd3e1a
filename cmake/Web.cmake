# The browser build: this project configured with Emscripten's toolchain (scripts/web.sh).
# The game library and the desktop front end are compiled for WebAssembly and linked with
# SDL2, SDL2_mixer, libpng, libjpeg, zlib and pugixml built for it from Debian's sources
# (build/web-deps). What runs at build time on the host (the asset tools, the level compiler)
# cannot run in the target's format, so the asset folder comes from a native build
# (TIDDOK_HOST_ASSET_DIR); tests, benchmarks, fuzz targets, the headless tool and the JNI
# shared library are not built.
set(TIDDOK_WEB ON)
set(TIDDOK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TIDDOK_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(TIDDOK_BUILD_DESKTOP ON CACHE BOOL "" FORCE)
set(TIDDOK_HOST_ASSET_DIR "" CACHE PATH "The asset folder of a native build (build/release/assets)")
if(NOT IS_DIRECTORY "${TIDDOK_HOST_ASSET_DIR}/maps")
  message(FATAL_ERROR "The browser build takes its assets from a native build: set TIDDOK_HOST_ASSET_DIR "
                      "to its asset folder (scripts/web.sh does; build/release/assets after scripts/build.sh release)")
endif()
# No threads in this build: the texture loader works on the frame thread.
add_compile_definitions(TIDDOK_NO_THREADS=1)
