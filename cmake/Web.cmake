# The game in the browser, built with Debian's emscripten (see scripts/web/build.sh):
#   emcmake cmake -S . -B build-web -DVERDANT_WEB_DEPS=<prefix of scripts/web/build-deps.sh>
# It links the same engine, game, scenes and SDL platform as the desktop, against SDL2 and its
# companions built from Debian's sources, and writes verdant.js, verdant.wasm, verdant.data (the
# packed data/ and assets/) and our own index.html into the build folder.
set(VERDANT_WEB_DEPS "" CACHE PATH "Prefix holding the browser builds of SDL2 and its libraries")
if(NOT EXISTS "${VERDANT_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "VERDANT_WEB_DEPS must point at the libraries scripts/web/build-deps.sh builds")
endif()

# The JSON reader is header-only: Debian's copy, without the rest of /usr/include.
find_path(VERDANT_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(VERDANT_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${VERDANT_WEB_INCLUDE})
file(CREATE_LINK ${VERDANT_NLOHMANN_DIR}/nlohmann ${VERDANT_WEB_INCLUDE}/nlohmann SYMBOLIC)

# Exceptions are real (content errors and the JSON reader throw and are caught): WebAssembly's
# own exception handling, which every current browser has.
set(VERDANT_WEB_FLAGS -fwasm-exceptions)
add_compile_options(${VERDANT_WEB_FLAGS})
add_link_options(${VERDANT_WEB_FLAGS})

set(VERDANT_WEB_SDL_INCLUDES ${VERDANT_WEB_DEPS}/include/SDL2 ${VERDANT_WEB_DEPS}/include)
set(VERDANT_WEB_SDL_LIBS
  ${VERDANT_WEB_DEPS}/lib/libSDL2_ttf.a ${VERDANT_WEB_DEPS}/lib/libSDL2_image.a
  ${VERDANT_WEB_DEPS}/lib/libSDL2_mixer.a ${VERDANT_WEB_DEPS}/lib/libSDL2.a
  ${VERDANT_WEB_DEPS}/lib/libfreetype.a ${VERDANT_WEB_DEPS}/lib/libpng16.a ${VERDANT_WEB_DEPS}/lib/libz.a)

# The layers, as on the desktop (see CMakeLists.txt): the engine, the game, the scenes, the
# POSIX folder code, the SDL platform, and the browser's own platform pieces.
include(cmake/Layers.cmake)
# Debian's emscripten has coroutines only under std::experimental and no std::bit_cast:
# cmake/web/compat puts them where C++20 has them (its compiler calls the coroutine form
# deprecated, which it is only in name here).
add_library(verdant_web_compat INTERFACE)
target_include_directories(verdant_web_compat SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/cmake/web/compat ${VERDANT_WEB_INCLUDE})
target_compile_options(verdant_web_compat INTERFACE -Wno-deprecated-experimental-coroutine)
verdant_layer(verdant_engine FOLDERS engine LINKS verdant_web_compat)
verdant_layer(verdant_game
  FOLDERS core garden plants items boosters rewards wheel persistence services ui LINKS verdant_engine)
verdant_layer(verdant_scene FOLDERS scene LINKS verdant_game)
verdant_layer(verdant_posix FOLDERS platform/posix LINKS verdant_engine)
add_library(verdant_web_sdl_libs INTERFACE)
target_include_directories(verdant_web_sdl_libs SYSTEM INTERFACE ${VERDANT_WEB_SDL_INCLUDES})
target_link_libraries(verdant_web_sdl_libs INTERFACE ${VERDANT_WEB_SDL_LIBS})
verdant_layer(verdant_sdl FOLDERS platform/sdl platform/ads platform/gamesvc
  LINKS verdant_scene verdant_posix verdant_web_sdl_libs)
verdant_layer(verdant_web_platform FOLDERS platform/web LINKS verdant_sdl)
verdant_layer(verdant_web_app FOLDERS app/web EXCLUDE "/src/app/web/main\\.cpp$" LINKS verdant_web_platform)

# What the page downloads besides the code: the content and the assets, minus what the browser
# build does not play or draw, and minus the sounds themselves (the files under sounds/, a third
# of the bytes), which come in a package of their own that the page fetches once the game is on
# the screen. (SHELL: keeps CMake from merging the repeated option names.)
set(VERDANT_WEB_PACKED
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--exclude-file *.md"
  "SHELL:--exclude-file */assets/sounds/*/*")
find_program(VERDANT_PYTHON python3 REQUIRED)
file(GLOB_RECURSE VERDANT_WEB_SOUNDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*/*)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/verdant-sounds.data ${CMAKE_BINARY_DIR}/verdant-sounds.js
  COMMAND ${VERDANT_PYTHON} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py verdant-sounds.data
    --preload ${CMAKE_SOURCE_DIR}/assets/sounds@/assets/sounds --exclude "*.json" "*.md"
    --js-output=verdant-sounds.js --no-node
  DEPENDS ${VERDANT_WEB_SOUNDS}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
add_custom_target(verdant_web_sounds ALL DEPENDS ${CMAKE_BINARY_DIR}/verdant-sounds.data)

add_executable(verdant src/app/web/main.cpp)
target_compile_options(verdant PRIVATE ${VERDANT_WARNINGS})
target_link_libraries(verdant PRIVATE verdant_web_app)
set(VERDANT_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js)
set(VERDANT_WEB_DURABLE_JS ${CMAKE_SOURCE_DIR}/src/platform/web/durable.js)
set(VERDANT_WEB_LIBRARY_JS ${CMAKE_SOURCE_DIR}/src/platform/web/library.js)
target_link_options(verdant PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_verdant_page_hidden,_verdant_page_shown,_verdant_page_stop,_verdant_storage_failed,_verdant_probe,_verdant_time_probe,_verdant_idle_probe,_verdant_clipboard_answer,_verdant_file_chosen -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--pre-js ${VERDANT_WEB_PRE_JS}" "SHELL:--pre-js ${VERDANT_WEB_DURABLE_JS}" --js-library ${VERDANT_WEB_LIBRARY_JS}
  ${VERDANT_WEB_PACKED})
set_target_properties(verdant PROPERTIES SUFFIX ".js" LINK_DEPENDS "${VERDANT_WEB_PRE_JS};${VERDANT_WEB_DURABLE_JS};${VERDANT_WEB_LIBRARY_JS}")

# Our page, next to the code; copied again whenever it changes, even when the code does not.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/index.html)
add_custom_target(verdant_web_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)
