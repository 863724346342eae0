# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DOUT=<file> -P joinlists.cmake <list>...: writes the lines of the
# given name lists into OUT, one name a line, each once.
set(names)
math(EXPR last "${CMAKE_ARGC} - 1")
set(past_script FALSE)
foreach(i RANGE 1 ${last})
  set(arg "${CMAKE_ARGV${i}}")
  if(past_script)
    file(STRINGS "${arg}" lines)
    list(APPEND names ${lines})
  elseif(arg STREQUAL "-P")
    # The argument after -P is this script; the lists follow it.
    math(EXPR next "${i} + 1")
    set(script_at ${next})
  endif()
  if(DEFINED script_at AND i EQUAL script_at)
    set(past_script TRUE)
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(JOIN names "\n" text)
file(WRITE "${OUT}.new" "${text}\n")
file(RENAME "${OUT}.new" "${OUT}")
