# Runs the game with an option it does not know: it must exit with code 2 and say why.
execute_process(COMMAND ${EXE} --bogus RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit code 2, got '${rc}'\n${err}")
endif()
if(NOT err MATCHES "unknown option '--bogus'" OR NOT err MATCHES "usage:")
  message(FATAL_ERROR "expected a message naming the option and the usage, got:\n${err}")
endif()
