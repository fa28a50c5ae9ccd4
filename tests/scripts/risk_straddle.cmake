# Runs tests/scripts/risk_straddle.txt in a temporary folder of its own and
# checks the trial's risk figures in its dump against a hand-worked straddle.
# Called by CTest with DRIVER (the tessaro-script program) and SCRIPT.
#
# The fund: DAX at S = 1601, call and put OPN 15 (sigma 0.15), market rate
# 7.0 % (r 0.07), contract size 10, base fee 1 per contract. On 22.12.2026 the
# calendar stands in week trunc(11 x 4.345 + 22 / 7) = 50; June expires in
# week 24 of the next year, 24 - 50 + 52 = 26 weeks away: t = 0.5 years.
# The trial writes one put and one call at K = 1600 in June.
#
# By hand, with the exact normal distribution:
#   d1 = (ln(1601/1600) + (0.07 + 0.15^2 / 2) x 0.5) / (0.15 x sqrt 0.5) = 0.38891
#   N(d1) = 0.65133, phi(d1) = 0.36998, K e^-rt = 1544.96
#   delta = -10 x (N(d1) - N(-d1)) = -3.0265 per point
#   gamma = -10 x 2 phi(d1) / (S sigma sqrt t) = -0.0435642
#   vega  = -10 x 2 S phi(d1) sqrt t / 100 = -83.7478 per OPN point
#   theta = 10 x (2 S phi(d1) sigma / (2 sqrt t) + r K e^-rt (N(d2) - N(-d2))) / 365
#         = +4.1015 per day
# The program's table of N differs from the exact one by at most 5e-4 for
# each N: delta within 2 x 10 x 5e-4 = 0.01, theta within 0.006; gamma and
# vega use the exact density at the same d1 and agree to rounding.
#
# The rows were priced at the model's prices cut to tenths (42.1 and 98.2):
# trial cash 10 x (42.1 + 98.2) - 2 = 1401, and the value today of the two
# written options is minus their model prices, 1403 to 1405 below 0.
#
# At expiry the curve is 1400 - 10 |p - 1600| (the cash in whole tens): the
# profit zone 1460 to 1740, the largest loss on the grid at 0, 1400 - 16000 =
# -14600, and the loss still growing at the grid's top (the written call).
# The probability of ending in the zone, lognormal with drift r:
#   m = ln 1601 + (0.07 - 0.15^2 / 2) x 0.5, s = 0.15 sqrt 0.5
#   N((ln 1740 - m) / s) - N((ln 1460 - m) / s) = 0.69419 - 0.12578 = 0.56841
# within 1e-3 (the table at both ends).
file(TO_CMAKE_PATH "$ENV{TMPDIR}" temp)
if(temp STREQUAL "")
  set(temp "/tmp")
endif()
string(RANDOM LENGTH 12 stamp)
set(WORK "${temp}/tessaro_risk_straddle_${stamp}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${DRIVER}" "${SCRIPT}" WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(EXISTS "${WORK}/risk_straddle.json")
  file(READ "${WORK}/risk_straddle.json" dump)
endif()
file(REMOVE_RECURSE "${WORK}")
if(NOT result EQUAL 0 OR NOT DEFINED dump)
  message(FATAL_ERROR "tessaro-script failed (${result}):\n${output}\n${errors}")
endif()

function(expect label expected)
  string(JSON value GET "${dump}" ${ARGN})
  if(NOT value STREQUAL "${expected}")
    message(FATAL_ERROR "${label}: expected ${expected}, got ${value}")
  endif()
endfunction()

# A decimal number of the dump in millionths, as an integer.
function(millionths text out)
  if(NOT text MATCHES "^(-?)([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "not a plain decimal: ${text}")
  endif()
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  string(SUBSTRING "${CMAKE_MATCH_4}000000" 0 6 fraction)
  string(REGEX REPLACE "^0+([0-9])" "\\1" fraction "${fraction}")
  math(EXPR v "${whole} * 1000000 + ${fraction}")
  if(sign STREQUAL "-")
    math(EXPR v "0 - ${v}")
  endif()
  set(${out} ${v} PARENT_SCOPE)
endfunction()

# The value at the path lies within low..high (millionths).
function(expect_between label low high)
  string(JSON value GET "${dump}" ${ARGN})
  millionths("${value}" v)
  if(v LESS low OR v GREATER high)
    message(FATAL_ERROR "${label}: ${value} outside ${low}..${high} millionths")
  endif()
endfunction()

expect("straddle classes" 1 sets 1 classes calls 0 count)
expect("straddle puts" 1 sets 1 classes puts 0 count)
expect("call strike" 1600 sets 1 classes calls 0 strike)
expect("put strike" 1600 sets 1 classes puts 0 strike)
expect("trial cash" 1401 sets 1 trial_cash)
expect("options" 1 sets 1 risk has_options)

expect_between("delta" -3036549 -3016549 sets 1 risk delta)
expect_between("gamma" -43565 -43563 sets 1 risk gamma)
expect_between("vega" -83748757 -83746757 sets 1 risk vega)
expect_between("theta" 4095542 4107542 sets 1 risk theta)
expect_between("value today" -1405000000 -1403000000 sets 1 risk value_today)

expect("zone" 1 sets 1 risk has_zone)
expect("zone low" 1460 sets 1 risk zone_low)
expect("zone high" 1740 sets 1 risk zone_high)
expect_between("largest loss" -14600000000 -14600000000 sets 1 risk largest_loss)
expect("loss unbounded" 1 sets 1 risk loss_unbounded)
expect_between("probability of profit" 567406 569406 sets 1 risk probability_of_profit)

# The curve today at today's lead price is the trial's cash less what the two
# options are worth today: the fees and the tenths cut off, a little below 0.
# At the grid point 1600 the options are at the money, so the curve today
# there is the expiry result plus the value today of the options at 1600,
# which lies below the value at 1601 by about the delta: between 1400 - 1405
# and 1400 - 1403 + 3.1.
string(JSON points LENGTH "${dump}" sets 1 risk curve)
set(found 0)
math(EXPR last "${points} - 1")
foreach(i RANGE ${last})
  string(JSON price GET "${dump}" sets 1 risk curve ${i} price)
  if(price EQUAL 1600)
    expect_between("expiry result at 1600" 1400000000 1400000000 sets 1 risk curve ${i} at_expiry)
    expect_between("result today at 1600" -5000000 100000 sets 1 risk curve ${i} today)
    set(found 1)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "the curve has no point at 1600")
endif()

# The break-evens today lie inside the profit zone at expiry: the curve today
# runs below the expiry curve by the options' time value.
string(JSON crossings LENGTH "${dump}" sets 1 risk break_evens_today)
if(crossings LESS 1)
  message(FATAL_ERROR "no break-even today")
endif()
math(EXPR last "${crossings} - 1")
foreach(i RANGE ${last})
  expect_between("break-even today ${i}" 1460000000 1740000000 sets 1 risk break_evens_today ${i})
endforeach()

# The fund itself holds nothing: no Greeks.
expect("fund without options" 0 sets 0 risk has_options)
expect("fund delta" 0 sets 0 risk delta)
