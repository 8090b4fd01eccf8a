# Runs the game program on the viewer scene for a few frames and checks that it saved a picture.
# Without a display to open a window on it says so and stops; ctest reports it as skipped.
if(NOT DEFINED ENV{DISPLAY} OR "$ENV{DISPLAY}" STREQUAL "")
  message("no display: skipped (run under xvfb-run -a)")
  return()
endif()
file(REMOVE ${OUT})
execute_process(COMMAND ${PROGRAM} --scene Viewer --frames 20 --fixed-step 0.05 --screenshot ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "larkspur exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "larkspur did not write ${OUT}\n${out}\n${err}")
endif()
file(SIZE ${OUT} size)
if(size LESS 20000)
  message(FATAL_ERROR "the screenshot ${OUT} is only ${size} bytes: the frame looks empty")
endif()
