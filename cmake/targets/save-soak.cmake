# verdant-save-soak: plays and saves in a tight loop for scripts/kill-test.sh.
add_executable(verdant-save-soak src/tools/save-soak/main.cpp)
target_compile_options(verdant-save-soak PRIVATE ${VERDANT_WARNINGS})
target_link_libraries(verdant-save-soak PRIVATE verdant_lib verdant_test_support)
set_target_properties(verdant-save-soak PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
