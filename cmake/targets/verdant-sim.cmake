# verdant-sim: the balance simulator. Plays the real main scene on the headless host (never SDL)
# with simulated players. Its parts form a library the tests link; each strategy is a file of
# its own that registers itself, so the parts are an object library (nothing is dropped).
file(GLOB VERDANT_SIM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/tools/verdant-sim/*.cpp)
list(FILTER VERDANT_SIM_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_library(verdant_sim_parts OBJECT ${VERDANT_SIM_SOURCES})
target_compile_options(verdant_sim_parts PRIVATE ${VERDANT_WARNINGS})
target_include_directories(verdant_sim_parts PUBLIC ${CMAKE_SOURCE_DIR}/src/tools/verdant-sim)
target_link_libraries(verdant_sim_parts PUBLIC verdant_lib verdant_test_support verdant_ads verdant_posix)

add_executable(verdant-sim src/tools/verdant-sim/main.cpp)
target_compile_options(verdant-sim PRIVATE ${VERDANT_WARNINGS})
target_link_libraries(verdant-sim PRIVATE verdant_sim_parts)
set_target_properties(verdant-sim PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The balance check: the committed baseline against a fresh run (seconds).
add_test(NAME balance_baseline
  COMMAND verdant-sim --check-baseline ${CMAKE_SOURCE_DIR}/src/tools/verdant-sim/balance-baseline.txt)

if(TARGET verdant_tests)
  target_link_libraries(verdant_tests PRIVATE verdant_sim_parts)
  add_dependencies(verdant_tests verdant-sim)
  target_compile_definitions(verdant_tests PRIVATE VERDANT_SIM_TOOL="$<TARGET_FILE:verdant-sim>")
endif()

if(TARGET sim_bench)
  target_link_libraries(sim_bench PRIVATE verdant_sim_parts)
endif()
