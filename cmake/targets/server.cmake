# verdant-server: the online service (boards, device links, cloud saves). Its own program: of
# the game it shares only the save file's format, which it reads to check what it stores.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SERVER_DEPS REQUIRED IMPORTED_TARGET cpp-httplib libpqxx sqlite3 libcrypto)

# The save file's reader and writer alone (no game objects behind them), with the one engine
# helper they use for text; the game's level cap comes from core/Formula.h (a constant).
set(VERDANT_SAVEFILE_ROOT ${CMAKE_BINARY_DIR}/layers/verdant_savefile)
file(MAKE_DIRECTORY ${VERDANT_SAVEFILE_ROOT})
foreach(folder persistence engine core)
  if(NOT IS_SYMLINK ${VERDANT_SAVEFILE_ROOT}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${VERDANT_SAVEFILE_ROOT}/${folder} SYMBOLIC)
  endif()
endforeach()
add_library(verdant_savefile STATIC
  src/persistence/SaveFormat.cpp src/persistence/SaveDecoder.cpp src/persistence/SaveEncoder.cpp
  src/persistence/SaveSchema.cpp src/persistence/SaveRules.cpp src/persistence/NrbfReader.cpp
  src/persistence/NrbfWriter.cpp src/persistence/NrbfFormat.cpp src/engine/SafeText.cpp)
target_include_directories(verdant_savefile PUBLIC ${VERDANT_SAVEFILE_ROOT})
target_compile_options(verdant_savefile PRIVATE ${VERDANT_WARNINGS})

set(VERDANT_SERVER_ROOT ${CMAKE_BINARY_DIR}/layers/verdant_server)
file(MAKE_DIRECTORY ${VERDANT_SERVER_ROOT})
if(NOT IS_SYMLINK ${VERDANT_SERVER_ROOT}/server)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/server ${VERDANT_SERVER_ROOT}/server SYMBOLIC)
endif()
file(GLOB VERDANT_SERVER_SOURCES CONFIGURE_DEPENDS src/server/*.cpp)
list(FILTER VERDANT_SERVER_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(verdant_server_lib STATIC ${VERDANT_SERVER_SOURCES})
target_include_directories(verdant_server_lib PUBLIC ${VERDANT_SERVER_ROOT})
target_compile_options(verdant_server_lib PRIVATE ${VERDANT_WARNINGS})
target_link_libraries(verdant_server_lib PUBLIC verdant_savefile PkgConfig::SERVER_DEPS
  nlohmann_json::nlohmann_json Threads::Threads)

add_executable(verdant-server src/server/main.cpp)
target_compile_options(verdant-server PRIVATE ${VERDANT_WARNINGS})
target_link_libraries(verdant-server PRIVATE verdant_server_lib)
set_target_properties(verdant-server PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The API's tests run one table against SQLite and against a PostgreSQL the harness starts; one
# process for the whole table, so PostgreSQL starts once.
file(GLOB VERDANT_SERVER_TEST_SOURCES CONFIGURE_DEPENDS tests/server/*.cpp)
if(VERDANT_SERVER_TEST_SOURCES)
  add_executable(verdant_server_tests ${VERDANT_SERVER_TEST_SOURCES})
  target_compile_options(verdant_server_tests PRIVATE ${VERDANT_WARNINGS})
  target_include_directories(verdant_server_tests PRIVATE tests)
  target_link_libraries(verdant_server_tests PRIVATE verdant_savefile)
  target_compile_definitions(verdant_server_tests PRIVATE
    VERDANT_SERVER_EXE="$<TARGET_FILE:verdant-server>" VERDANT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(verdant_server_tests PRIVATE verdant_server_lib GTest::gtest GTest::gtest_main)
  add_dependencies(verdant_server_tests verdant-server)
  add_test(NAME server_api COMMAND verdant_server_tests)
  set_tests_properties(server_api PROPERTIES TIMEOUT 300)
endif()

# The game's own tests against a real server on 127.0.0.1 start this program.
if(TARGET verdant_sdl_tests)
  add_dependencies(verdant_sdl_tests verdant-server)
  target_compile_definitions(verdant_sdl_tests PRIVATE VERDANT_SERVER_EXE="$<TARGET_FILE:verdant-server>")
endif()
