# verdant-save: export a save file to JSON and import it back.
add_executable(verdant-save src/tools/verdant-save/main.cpp)
target_compile_options(verdant-save PRIVATE ${VERDANT_WARNINGS})
target_link_libraries(verdant-save PRIVATE verdant_lib verdant_posix nlohmann_json::nlohmann_json)
set_target_properties(verdant-save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The tool's own tests run the built program.
if(TARGET verdant_tests)
  add_dependencies(verdant_tests verdant-save)
  target_compile_definitions(verdant_tests PRIVATE VERDANT_SAVE_TOOL="$<TARGET_FILE:verdant-save>")
endif()
