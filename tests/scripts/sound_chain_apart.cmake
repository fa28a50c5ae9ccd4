# The desktop program (PROGRAM) starts without the sound chain: none of the
# libraries it loads at start, its own and theirs, is Qt Multimedia or a
# sound server's client library; the tone library (TONES), which it loads
# at its first tone, is the one that links Qt Multimedia. Called by CTest.
find_program(LDD ldd REQUIRED)
execute_process(COMMAND "${LDD}" "${PROGRAM}" RESULT_VARIABLE result OUTPUT_VARIABLE loaded ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ldd ${PROGRAM} failed: ${errors}")
endif()
if(NOT loaded MATCHES "libQt6Widgets")
  message(FATAL_ERROR "ldd listed no Qt library of ${PROGRAM}:\n${loaded}")
endif()
string(REGEX MATCHALL "[^\n]*(libQt6Multimedia|libpulse|libpipewire)[^\n]*" sound "${loaded}")
if(sound)
  message(FATAL_ERROR "${PROGRAM} loads the sound chain at start:\n${sound}")
endif()
execute_process(COMMAND "${LDD}" "${TONES}" RESULT_VARIABLE result OUTPUT_VARIABLE tone_libraries)
if(NOT result EQUAL 0 OR NOT tone_libraries MATCHES "libQt6Multimedia")
  message(FATAL_ERROR "the tone library ${TONES} does not link Qt Multimedia:\n${tone_libraries}")
endif()
