# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the joke tool on INPUT and passes only when it fails with MESSAGE and
# leaves no joke file behind.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TOOL} ${INPUT} ${OUT} ${MINIMUM} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the tool accepted ${INPUT}")
endif()
if(NOT err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "expected '${MESSAGE}', got: ${err}")
endif()
file(GLOB left ${OUT}/*)
if(left)
  message(FATAL_ERROR "joke files left behind: ${left}")
endif()
