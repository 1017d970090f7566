# Pipes INPUT through EXPRCALC and compares its output with EXPECTED, byte for byte.
execute_process(COMMAND ${EXPRCALC}
  INPUT_FILE ${INPUT}
  OUTPUT_VARIABLE output
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exprcalc exited with ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "exprcalc output differs.\n--- got ---\n${output}--- expected ---\n${expected}")
endif()
