# The desktop game: the SDL platform, the executable, its window tests and the render benchmark.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2>=2.0.18 SDL2_image>=2.6 SDL2_ttf>=2.0.18 SDL2_mixer>=2.0)

# The desktop platform as its own layer, so the game and the window tests share it: the SDL
# window, renderer, audio and input, and the local stand-ins for the advert and game-service
# SDKs. The HTTP client on libcurl is the layer verdant_net (cmake/targets/net.cmake).
verdant_layer(verdant_sdl FOLDERS platform/sdl platform/ads platform/gamesvc
  LINKS verdant_lib verdant_posix PkgConfig::SDL2)

# The app's own sources except main(), shared with the tests (options).
verdant_layer(verdant_app FOLDERS app EXCLUDE "/src/app/(main\\.cpp|web/)" LINKS verdant_sdl)

add_executable(verdant src/app/main.cpp)
target_compile_options(verdant PRIVATE ${VERDANT_WARNINGS})
target_link_libraries(verdant PRIVATE verdant_app)

# Window tests: they need a display, so ctest runs them under a private Xvfb.
file(GLOB_RECURSE VERDANT_SDL_TEST_SOURCES CONFIGURE_DEPENDS tests/sdl/*.cpp)
add_executable(verdant_sdl_tests ${VERDANT_SDL_TEST_SOURCES})
target_compile_options(verdant_sdl_tests PRIVATE ${VERDANT_WARNINGS})
target_include_directories(verdant_sdl_tests PRIVATE tests)
target_compile_definitions(verdant_sdl_tests PRIVATE
  VERDANT_SDL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/sdl/fixtures"
  VERDANT_GAME_EXE="$<TARGET_FILE:verdant>")
target_link_libraries(verdant_sdl_tests PRIVATE verdant_app verdant_test_support GTest::gtest GTest::gtest_main)
add_dependencies(verdant_sdl_tests verdant)

# Each window test is its own ctest entry ("window." and its gtest name), so a skip shows as
# skipped; each runs under its own private Xvfb from the wrapper (about 0.2 s to start). ctest
# lists them when it runs, through the same wrapper, which runs a listing without any display:
# on a machine without Xvfb the other tests still run and each window test says what is missing.
set(VERDANT_WITH_XVFB ${CMAKE_SOURCE_DIR}/scripts/with-xvfb.sh)
set_target_properties(verdant_sdl_tests PROPERTIES CROSSCOMPILING_EMULATOR ${VERDANT_WITH_XVFB})
gtest_discover_tests(verdant_sdl_tests
  TEST_PREFIX "window."
  DISCOVERY_MODE PRE_TEST
  DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 120)
# A wrong option is refused with a message and exit code 2, before any window opens.
add_test(NAME verdant_rejects_unknown_option
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:verdant> -P ${CMAKE_SOURCE_DIR}/cmake/CheckBadOption.cmake)

if(VERDANT_BUILD_BENCH AND NOT VERDANT_SANITIZE)
  find_package(benchmark REQUIRED)
  add_executable(render_bench bench/render_bench.cpp)
  set_target_properties(render_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(render_bench PRIVATE ${VERDANT_WARNINGS})
  target_compile_definitions(render_bench PRIVATE VERDANT_SDL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/sdl/fixtures")
  target_link_libraries(render_bench PRIVATE verdant_sdl verdant_test_support benchmark::benchmark)

  add_executable(garden_render_bench bench/garden_render_bench.cpp)
  set_target_properties(garden_render_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(garden_render_bench PRIVATE ${VERDANT_WARNINGS})
  target_link_libraries(garden_render_bench PRIVATE verdant_sdl verdant_test_support benchmark::benchmark)

  # The scaling driver: rows and items, each case in a child process of its own.
  add_executable(scale_bench bench/scale_bench.cpp)
  set_target_properties(scale_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(scale_bench PRIVATE ${VERDANT_WARNINGS})
  target_link_libraries(scale_bench PRIVATE verdant_sdl verdant_test_support benchmark::benchmark)

  # Launches the game itself, so it only needs the executable's path.
  add_executable(startup_bench bench/startup_bench.cpp)
  set_target_properties(startup_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_options(startup_bench PRIVATE ${VERDANT_WARNINGS})
  target_compile_definitions(startup_bench PRIVATE VERDANT_GAME_EXE="$<TARGET_FILE:verdant>")
  target_link_libraries(startup_bench PRIVATE benchmark::benchmark)
  add_dependencies(startup_bench verdant)
endif()
