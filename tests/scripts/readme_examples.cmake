# Runs every example script of the README, taken from the README itself so
# that an example cannot drift away from the program: each fenced block that
# follows a paragraph beginning "Example:". Each runs in a fresh temporary
# folder that holds the fund files of FUNDS, with that folder as home, and
# must end the program (its last line END) without a menu command that found
# no menu bar. Called by CTest with DRIVER (the tessaro-script program),
# README and FUNDS (a list of fund files).
cmake_minimum_required(VERSION 3.25)
file(READ "${README}" readme)
execute_process(COMMAND mktemp -d OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE made)
if(NOT made EQUAL 0 OR work STREQUAL "")
  message(FATAL_ERROR "no temporary folder")
endif()

set(failures "")
set(number 0)
set(rest "${readme}")
while(TRUE)
  string(FIND "${rest}" "\nExample:" at)
  if(at LESS 0)
    break()
  endif()
  string(SUBSTRING "${rest}" ${at} -1 rest)
  string(FIND "${rest}" "\n```\n" open)
  if(open LESS 0)
    break()
  endif()
  math(EXPR body_at "${open} + 5")
  string(SUBSTRING "${rest}" ${body_at} -1 rest)
  string(FIND "${rest}" "\n```" close)
  if(close LESS 0)
    string(APPEND failures "example ${number}: its block is not closed\n")
    break()
  endif()
  math(EXPR close "${close} + 1")
  string(SUBSTRING "${rest}" 0 ${close} script)
  string(SUBSTRING "${rest}" ${close} -1 rest)

  math(EXPR number "${number} + 1")
  set(folder "${work}/example-${number}")
  file(MAKE_DIRECTORY "${folder}")
  file(COPY ${FUNDS} DESTINATION "${folder}")
  file(WRITE "${folder}/example.txt" "${script}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${folder}" "XDG_RUNTIME_DIR=${folder}"
                          "${DRIVER}" "${folder}/example.txt"
                  WORKING_DIRECTORY "${folder}" TIMEOUT 60
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  string(STRIP "${output}" stripped)
  if(NOT result EQUAL 0)
    string(APPEND failures "example ${number} exited with ${result}:\n${output}${errors}\n")
  elseif(NOT stripped MATCHES "(^|\n)END$")
    string(APPEND failures "example ${number} does not end the program:\n${output}\n")
  elseif(output MATCHES "MENU-IGNORED")
    string(APPEND failures "example ${number} has a menu command without a menu bar:\n${output}\n")
  endif()
endwhile()

file(REMOVE_RECURSE "${work}")
if(number EQUAL 0)
  string(APPEND failures "the README has no example script\n")
endif()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${number} example scripts of the README end the program")
