# SPDX-License-Identifier: GPL-3.0-or-later
# Runs COMMAND (a list) and shows what it printed only when it fails:
# qhelpgenerator reports every step even when asked to be silent, and Qt's
# help engine warns of a missing runtime folder it does not need here.
#   cmake -DCOMMAND=<program;args...> -P quiet.cmake
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${out}${COMMAND}: ${status}")
endif()
