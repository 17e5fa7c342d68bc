# The platform's web client on libcurl, and its tests against a server on the loopback address
# (the client alone, and the game's time check through it).
find_package(CURL REQUIRED)
# A platform layer of its own (see cmake/Layers.cmake): it implements an engine interface and
# sees nothing else, so a browser build can leave it out.
verdant_layer(verdant_net FOLDERS platform/net LINKS verdant_engine CURL::libcurl)

file(GLOB_RECURSE VERDANT_NET_TEST_SOURCES CONFIGURE_DEPENDS tests/net/*.cpp)
add_executable(verdant_net_tests ${VERDANT_NET_TEST_SOURCES})
target_compile_options(verdant_net_tests PRIVATE ${VERDANT_WARNINGS})
target_include_directories(verdant_net_tests PRIVATE tests)
target_link_libraries(verdant_net_tests PRIVATE verdant_net verdant_lib verdant_test_support GTest::gtest GTest::gtest_main)
gtest_discover_tests(verdant_net_tests DISCOVERY_TIMEOUT 60)

if(TARGET verdant_app)
  target_link_libraries(verdant_app PUBLIC verdant_net)
endif()
