# Runs tests/scripts/run_and_commit.txt in a folder of its own and checks the
# two dumps and the saved fund file. Called by CTest with DRIVER (the
# tessaro-script program), SCRIPT and WORK (the folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${DRIVER}" "${SCRIPT}" WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tessaro-script failed (${result}):\n${output}\n${errors}")
endif()

function(expect json label expected)
  string(JSON value GET "${json}" ${ARGN})
  if(NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "${label}: expected ${expected}, got ${value}")
  endif()
endfunction()

# After "R u n": trial 1 holds the two sales. The rows were priced 42.1 and
# 84.1 with a base fee of 1 per contract and contract size 10:
# 2 x (421 - 1) + (841 - 1) = 1680.
file(READ "${WORK}/run_and_commit-1.json" run)
expect("${run}" "trial has entries" 1 sets 1 has_entries)
expect("${run}" "trial cash" 1680 sets 1 trial_cash)
expect("${run}" "sold put count" 2 sets 1 classes puts 0 count)
expect("${run}" "sold put strike" 1600 sets 1 classes puts 0 strike)
expect("${run}" "sold call count" 1 sets 1 classes calls 0 count)
expect("${run}" "sold call strike" 1625 sets 1 classes calls 0 strike)
# Exposure of next June (month 6) in tens: 2 x 1600 + 1 x 1601.
expect("${run}" "exposure" 4801 sets 1 exposure_by_month 5)
expect("${run}" "fund without options" 0 sets 0 classes total_calls)
string(JSON up GET "${run}" sets 1 margin margin_up)
string(JSON down GET "${run}" sets 1 margin margin_down)
string(JSON margin GET "${run}" sets 1 margin margin)
if(up GREATER down)
  set(larger ${up})
else()
  set(larger ${down})
endif()
if(NOT margin EQUAL larger OR margin LESS_EQUAL 0)
  message(FATAL_ERROR "index formula margin ${margin}, up ${up}, down ${down}")
endif()
string(JSON balance_before GET "${run}" fund working_balance)
string(JSON zone_before GET "${run}" fund zone_base)

# After "Eingabe fixieren": the fund holds the classes and has booked the cash.
file(READ "${WORK}/run_and_commit-2.json" committed)
math(EXPR balance_after "${balance_before} + 1680")
math(EXPR zone_after "${zone_before} + 1680")
expect("${committed}" "working balance" ${balance_after} fund working_balance)
expect("${committed}" "zone base" ${zone_after} fund zone_base)
expect("${committed}" "call classes" 1 fund call_class_count)
expect("${committed}" "put classes" 1 fund put_class_count)
expect("${committed}" "fund puts" 2 sets 0 classes puts 0 count)
expect("${committed}" "trial emptied" 0 sets 1 has_entries)
string(JSON call_text GET "${committed}" fund call_class_text 0)
string(JSON put_text GET "${committed}" fund put_class_text 0)

# The saved file holds both class texts.
file(READ "${WORK}/RUN_DAX.002" saved)
string(FIND "${saved}" "\n${call_text}" call_at)
string(FIND "${saved}" "\n${put_text}" put_at)
if(call_at LESS 0 OR put_at LESS 0)
  message(FATAL_ERROR "saved file lacks \"${call_text}\" or \"${put_text}\"")
endif()
