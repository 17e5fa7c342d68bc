# `make install PREFIX=...` and `make package`: the game, the save tool, the content and the
# assets in the usual layout. The game finds its share folder from where its executable is, so
# an unpacked archive runs from any folder; SDL and curl come from the system.
include(GNUInstallDirs)
set(VERDANT_SHARE ${CMAKE_INSTALL_DATADIR}/verdant)

install(TARGETS verdant verdant-save RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${VERDANT_SHARE}/data FILES_MATCHING PATTERN "*.json")
install(FILES assets/LICENSES.md DESTINATION ${VERDANT_SHARE}/assets)
install(DIRECTORY assets/art/ DESTINATION ${VERDANT_SHARE}/assets/art
  FILES_MATCHING PATTERN "*.svg" PATTERN "*.png" PATTERN "manifest.json" PATTERN "LICENSE*")
install(DIRECTORY assets/sounds/ DESTINATION ${VERDANT_SHARE}/assets/sounds
  FILES_MATCHING PATTERN "*.ogg" PATTERN "manifest.json")
install(DIRECTORY assets/fonts/ DESTINATION ${VERDANT_SHARE}/assets/fonts
  FILES_MATCHING PATTERN "*.ttf" PATTERN "*.txt")
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/verdant)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME verdant)
set(CPACK_PACKAGE_VENDOR "Verdant")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Verdant, an idle garden game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(VERDANT_PACKAGE_NAME "verdant-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_PACKAGE_FILE_NAME ${VERDANT_PACKAGE_NAME})
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)

# The archive, unpacked into a temporary folder, starts and captures a frame with nothing of
# the build or the source tree in reach and an empty PATH.
add_test(NAME package_runs_from_anywhere
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DXVFB=${CMAKE_SOURCE_DIR}/scripts/with-xvfb.sh
          -DARCHIVE=${CMAKE_BINARY_DIR}/package/${VERDANT_PACKAGE_NAME}.tar.gz
          -DTOP=${VERDANT_PACKAGE_NAME}
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckPackage.cmake)
set_tests_properties(package_runs_from_anywhere PROPERTIES RESOURCE_LOCK verdant_build_dir TIMEOUT 240)
