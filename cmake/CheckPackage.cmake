# Makes the release archive, unpacks it into a fresh temporary folder outside the build and the
# source tree, and runs the game from there with an empty PATH until it captures a frame.
# Run as: cmake -DBUILD=<build dir> -DXVFB=<with-xvfb.sh> -DARCHIVE=<tar.gz> -DTOP=<folder in it>
#         -P CheckPackage.cmake
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G TGZ --config ${BUILD}/CPackConfig.cmake
  WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${ARCHIVE})
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
endif()
file(SIZE ${ARCHIVE} size)
math(EXPR kib "${size} / 1024")
message(STATUS "package ${ARCHIVE}: ${size} bytes (${kib} KiB)")

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(tmp_root "$ENV{TMPDIR}")
else()
  set(tmp_root /tmp)
endif()
string(RANDOM LENGTH 10 tag)
set(tmp ${tmp_root}/verdant-package-${tag})
file(MAKE_DIRECTORY ${tmp}/home)
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${tmp}/unpacked)
set(game ${tmp}/unpacked/${TOP}/bin/verdant)
if(NOT EXISTS ${game} OR NOT EXISTS ${tmp}/unpacked/${TOP}/bin/verdant-save)
  file(REMOVE_RECURSE ${tmp})
  message(FATAL_ERROR "the archive holds no bin/verdant and bin/verdant-save")
endif()

# with-xvfb.sh gives the display; the game itself gets an empty PATH, a home of its own and no
# XDG data folder, and runs from an unrelated working folder.
execute_process(
  COMMAND ${XVFB} env PATH= HOME=${tmp}/home --unset=XDG_DATA_HOME --unset=LD_LIBRARY_PATH
          ${game} --software --mute --capture ${tmp}/shot.png --capture-frames 5
  WORKING_DIRECTORY ${tmp}/home RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
set(problems "")
if(NOT rc EQUAL 0)
  string(APPEND problems "exit code ${rc}; ")
endif()
if(NOT EXISTS ${tmp}/shot.png)
  string(APPEND problems "no capture written; ")
endif()
foreach(warning "no asset folder" "no font found" "sound '" "cannot start")
  string(FIND "${out}" "${warning}" at)
  if(NOT at EQUAL -1)
    string(APPEND problems "the game said \"${warning}...\"; ")
  endif()
endforeach()
if(NOT IS_DIRECTORY ${tmp}/home/.local/share/verdant)
  string(APPEND problems "the player's data folder was not made under HOME; ")
endif()
file(REMOVE_RECURSE ${tmp})
if(problems)
  message(FATAL_ERROR "the unpacked game did not run: ${problems}\n${out}")
endif()
message(STATUS "the unpacked game started and captured a frame")
