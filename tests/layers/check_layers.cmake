# The include check of the layers: every #include "folder/file" of the
# program's code must point at its own floor or a lower one, so that the
# folders read bottom-up as the program is built:
#
#   platform < ui < fund, accounts, pricing < evaluation < storage, tools
#            < main < shell < app
#
# A screen of a domain (a file named ..._screen in fund/, accounts/ or
# pricing/) stands on the floor of evaluation/: it may show the Run's
# results. A model file (any other file of the domains or of evaluation/)
# includes no screen header at all, and nothing below main/ includes main/
# or shell/. The fund file, the report and the tools above them may show a
# domain's screen (the report prints the daily balance's print variant). Run with: cmake -DSOURCE=<checkout> -P
# check_layers.cmake; it lists every arrow that runs the wrong way and fails
# when there is one.

get_filename_component(SOURCE "${SOURCE}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE}")
  message(FATAL_ERROR "SOURCE is not a folder")
endif()

set(floor_platform 1)
set(floor_ui 2)
set(floor_fund 3)
set(floor_accounts 3)
set(floor_pricing 3)
set(floor_evaluation 4)
set(floor_storage 5)
set(floor_tools 5)
set(floor_main 6)
set(floor_shell 7)
set(floor_app 8)
set(folders platform ui fund accounts pricing evaluation storage tools main shell app)
set(model_folders fund accounts pricing evaluation)

# The floor of one file: its folder's, one up for a domain's screen.
function(floor_of path out)
  set(result "")
  if(path MATCHES "^([a-z_]+)/([a-z_0-9]+)\\.(h|cpp)$")
    set(folder "${CMAKE_MATCH_1}")
    set(stem "${CMAKE_MATCH_2}")
    if(DEFINED floor_${folder})
      set(result ${floor_${folder}})
      if(result EQUAL 3 AND stem MATCHES "_screen$")
        set(result 4)
      endif()
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(wrong 0)
set(checked 0)
foreach(folder ${folders})
  file(GLOB files RELATIVE "${SOURCE}" "${SOURCE}/${folder}/*.h" "${SOURCE}/${folder}/*.cpp")
  foreach(file ${files})
    floor_of("${file}" from)
    get_filename_component(from_stem "${file}" NAME_WE)
    set(from_is_model FALSE)
    list(FIND model_folders "${folder}" model_index)
    if(model_index GREATER -1 AND NOT from_stem MATCHES "_screen$")
      set(from_is_model TRUE)
    endif()
    file(STRINGS "${SOURCE}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*$" "\\1" target "${line}")
      floor_of("${target}" to)
      if(to STREQUAL "")
        continue()
      endif()
      math(EXPR checked "${checked} + 1")
      get_filename_component(to_stem "${target}" NAME_WE)
      if(to GREATER from)
        message("${file}: includes ${target}, a higher floor (${to} above ${from})")
        math(EXPR wrong "${wrong} + 1")
      elseif(from_is_model AND to_stem MATCHES "_screen$")
        message("${file}: a model includes the screen ${target}")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no include was read under ${SOURCE}")
endif()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} include(s) run the wrong way")
endif()
message("layers hold: ${checked} includes checked")
