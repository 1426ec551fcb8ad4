# Fails when a file of src/ differs from what the repository's .clang-format
# makes of it. Run as: cmake -DCLANG_FORMAT=<program> -DROOT=<source dir> -P CheckFormat.cmake
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/src/*.cpp ${ROOT}/src/*.h)
list(SORT sources)
execute_process(
  COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
  WORKING_DIRECTORY ${ROOT}
  RESULT_VARIABLE result
  ERROR_VARIABLE messages)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: [^\n]*" lines "${messages}")
  list(LENGTH lines count)
  string(REPLACE ";" "\n" lines "${lines}")
  message(FATAL_ERROR "${count} places in src/ differ from .clang-format; run:\n"
                      "  find src -name '*.cpp' -o -name '*.h' | xargs clang-format -i\n${lines}")
endif()
