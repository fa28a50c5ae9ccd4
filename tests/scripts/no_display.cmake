# Starts the desktop program (PROGRAM) where it finds no window system and
# checks that it refuses with its one line and a non-zero exit code, while an
# explicitly chosen platform still starts it. Called by CTest.
set(expected_line "Tessaro braucht eine grafische Sitzung (X11 oder Wayland). / Tessaro needs a graphical session (X11 or Wayland).")

# Without a display, with a display that no server answers, with the X11
# platform chosen but no display: each refuses in the same way.
set(cases "no display|--unset=DISPLAY"
          "unreachable display|DISPLAY=:59173"
          "X11 chosen without display|--unset=DISPLAY,QT_QPA_PLATFORM=xcb")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 label)
  list(GET parts 1 settings)
  string(REPLACE "," ";" settings "${settings}")
  if(NOT settings MATCHES "QT_QPA_PLATFORM=")
    list(APPEND settings --unset=QT_QPA_PLATFORM)
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=WAYLAND_DISPLAY ${settings} "${PROGRAM}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 20)
  if(result EQUAL 0 OR NOT result MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${label}: expected a non-zero exit code, got '${result}'\n${output}\n${errors}")
  endif()
  if(NOT errors STREQUAL "${expected_line}\n")
    message(FATAL_ERROR "${label}: expected only the one line on standard error, got:\n${errors}")
  endif()
endforeach()

# The offscreen platform named on the command line opens the window and
# waits for input: still running when the timeout ends it.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        "${PROGRAM}" -platform offscreen
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 3)
if(result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "-platform offscreen: the program ended (${result}) instead of waiting\n${output}\n${errors}")
endif()
if(errors MATCHES "grafische Sitzung")
  message(FATAL_ERROR "-platform offscreen: refused although a platform was chosen\n${errors}")
endif()
