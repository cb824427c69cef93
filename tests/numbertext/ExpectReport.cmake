# Runs numbertext-cases on a table of faulty cases and requires exactly the expected report and
# a failing exit status, so that a runner which lets faults pass cannot go unnoticed.
# -DRUNNER=<numbertext-cases> -DTABLE_DIR=<folder with faulty.tsv and faulty.report>
execute_process(COMMAND ${RUNNER} faulty.tsv WORKING_DIRECTORY ${TABLE_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
file(READ ${TABLE_DIR}/faulty.report expected)
if(NOT report STREQUAL expected)
    message(FATAL_ERROR "report differs from faulty.report:\n${report}${errors}")
endif()
if(NOT status EQUAL 1)
    message(FATAL_ERROR "exit status ${status} instead of 1")
endif()
