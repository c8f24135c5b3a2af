# Runs the installed command with a bad date: exit status 2, a message on
# standard error and nothing on standard output.
execute_process(COMMAND ${ALMAVOR} convert --hebrew 5785-7-1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 2)
  message(FATAL_ERROR "exit status ${status}, expected 2")
endif()
if(NOT out STREQUAL "")
  message(FATAL_ERROR "standard output not empty: ${out}")
endif()
if(NOT err MATCHES "Adar II")
  message(FATAL_ERROR "message does not name the month: ${err}")
endif()
execute_process(COMMAND ${ALMAVOR} convert --civil 2024-10-3
                RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "2024\t10\t3\tG\t5\t5785\t1\t1")
  message(FATAL_ERROR "conversion failed: ${status} ${out}")
endif()
