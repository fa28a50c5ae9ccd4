# The README's first steps walked by the program as it runs from the build
# folder, for a user with no fund folder yet: the first load dialog opens in
# the new documents folder, which holds a copy of the sample fund; the copy
# is opened, the screens of packaging/first_steps.txt follow (load control,
# date, prices, option prices, OPN, a first trial), and the program ends.
# The pictures must be those of packaging/screenshots. Called by CTest with
# DRIVER, SOURCE (the project folder) and WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/home")
set(fund_folder "${WORK}/home/Documents/Tessaro")

file(READ "${SOURCE}/packaging/first_steps.txt" steps)
string(REPLACE "\nfile DAX_____.001\n" "\nfile ${fund_folder}/DAX_____.001\n" steps "${steps}")
if(NOT steps MATCHES "\nfile ${fund_folder}/DAX_____.001\n")
  message(FATAL_ERROR "packaging/first_steps.txt no longer answers the load dialog with DAX_____.001")
endif()
file(WRITE "${WORK}/steps.txt" "${steps}answer 1\nmenu 110\n")

execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home --unset=XDG_DOCUMENTS_DIR "${DRIVER}" steps.txt
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors
                TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tessaro-script failed (${result}):\n${output}\n${errors}")
endif()
if(NOT output MATCHES "FILE-OPEN [^\n]* folder=\"${fund_folder}\"")
  message(FATAL_ERROR "the load dialog did not open in ${fund_folder}:\n${output}")
endif()
if(output MATCHES "\nALERT [^\n]*Falsche Datei")
  message(FATAL_ERROR "the sample's copy did not load:\n${output}")
endif()
if(NOT output MATCHES "\nEND\n?$")
  message(FATAL_ERROR "the walk did not end the program:\n${output}")
endif()
file(SHA256 "${SOURCE}/packaging/sample/DAX_____.001" sample)
file(SHA256 "${fund_folder}/DAX_____.001" copy)
if(NOT copy STREQUAL sample)
  message(FATAL_ERROR "the fund folder's DAX_____.001 is not the sample")
endif()
foreach(shot first-steps-load-control first-steps-prices first-steps-main)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/${shot}.png"
                          "${SOURCE}/packaging/screenshots/${shot}.png" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${shot}.png differs from packaging/screenshots (run packaging/first_steps.txt again)")
  endif()
endforeach()
