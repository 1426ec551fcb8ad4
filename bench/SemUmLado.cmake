# Runs a benchmark with one of its sides left out (--omit LADO) and passes
# only when the benchmark saw it: it ends with 1 and names, on its error
# output, the work the two sides did differently. A benchmark that ends
# with 0 here would time a side that did nothing; one that fails otherwise
# (a crash, a usage error) proves nothing.
#
#   cmake -DPROGRAMA=voxa_bench_x "-DARGUMENTOS=--runs|1" -DLADO=project -P SemUmLado.cmake
string(REPLACE "|" ";" argumentos "${ARGUMENTOS}")
execute_process(COMMAND ${PROGRAMA} ${argumentos} --omit ${LADO}
                RESULT_VARIABLE codigo OUTPUT_VARIABLE saida ERROR_VARIABLE erros)
message("${saida}")
message("${erros}")
if(NOT codigo STREQUAL "1")
  message(FATAL_ERROR "without its ${LADO} side the benchmark ended with ${codigo}, not 1")
endif()
if(NOT erros MATCHES "did not do the same work")
  message(FATAL_ERROR "without its ${LADO} side the benchmark ended with 1 without naming the difference")
endif()
