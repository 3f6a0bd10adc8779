# cmake -DMSGMERGE=... -DMSGFMT=... -DPO=<lang>.po -DPOT=<messages>.pot -DSTAMP=<file> -P check_catalog.cmake
# Fails unless PO translates every message that POT (listed from the code) holds,
# none of them fuzzy, and msgfmt --check finds nothing wrong with it.
get_filename_component(name ${PO} NAME)
set(merged ${STAMP}.po)
execute_process(COMMAND ${MSGMERGE} --quiet --no-fuzzy-matching --output-file=${merged} ${PO} ${POT}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name}: msgmerge failed: ${errors}")
endif()
execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${merged}
                RESULT_VARIABLE result ERROR_VARIABLE statistics)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${name}: msgfmt --check failed:\n${statistics}")
endif()
if(statistics MATCHES "untranslated|fuzzy")
  message(FATAL_ERROR "${name} does not translate every message of the code (${statistics}); "
                      "run `cmake --build <build> --target update_po` and translate what it marks")
endif()
file(WRITE ${STAMP} "${statistics}")
