# Runs the CLI with ARGS (a ;-list); fails unless it exits with EXPECT_CODE and the expected stream
# (standard output for success, standard error for a refusal) matches EXPECT_REGEX.
execute_process(COMMAND ${CLI} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECT_CODE)
    message(FATAL_ERROR "expected exit code ${EXPECT_CODE}, got ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
if(EXPECT_CODE EQUAL 0)
    set(text "${out}")
else()
    set(text "${err}")
endif()
if(NOT text MATCHES "${EXPECT_REGEX}")
    message(FATAL_ERROR "output does not match '${EXPECT_REGEX}':\n${text}")
endif()
