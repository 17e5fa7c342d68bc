# libFuzzer target for the save-file reader, plus the program that writes its seed corpus.
# Needs clang: scripts/fuzz-save.sh configures a separate build directory with it.
option(VERDANT_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(VERDANT_FUZZ)
  # Only the format's own sources, so the fuzzer does not depend on the rest of the game.
  set(VERDANT_SAVE_FORMAT_SOURCES
    ${CMAKE_SOURCE_DIR}/src/engine/SafeText.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/NrbfFormat.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/NrbfReader.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/NrbfWriter.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/SaveDecoder.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/SaveEncoder.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/SaveFormat.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/SaveRules.cpp
    ${CMAKE_SOURCE_DIR}/src/persistence/SaveSchema.cpp)
  set(VERDANT_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

  add_executable(save_format_fuzz fuzz/save_format_fuzz.cpp ${VERDANT_SAVE_FORMAT_SOURCES})
  target_include_directories(save_format_fuzz PRIVATE src)
  target_compile_options(save_format_fuzz PRIVATE ${VERDANT_WARNINGS} ${VERDANT_FUZZ_FLAGS})
  target_link_options(save_format_fuzz PRIVATE ${VERDANT_FUZZ_FLAGS})

  add_executable(save_fuzz_seeds fuzz/save_fuzz_seeds.cpp ${VERDANT_SAVE_FORMAT_SOURCES})
  target_include_directories(save_fuzz_seeds PRIVATE src tests)
  target_compile_options(save_fuzz_seeds PRIVATE ${VERDANT_WARNINGS})
endif()
