# Build hygiene shared by every target: warnings, Qt string rules, sanitizers,
# and the helpers that declare libraries, programs and tests.

set(VOXA_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough -Wno-missing-field-initializers)
# In a batch of files only the batch is the main file: GCC would take every
# test fixture in an anonymous namespace for one declared in a header.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VOXA_WARNINGS -Wno-subobject-linkage)
endif()

set(VOXA_CORE_TARGETS "" CACHE INTERNAL "")

function(voxa_apply_defaults target)
  target_compile_options(${target} PRIVATE ${VOXA_WARNINGS})
  # The optimised build keeps the debug information a backtrace needs
  # (functions, files and lines), not the types and variables of a debugging
  # session (a Debug build's): full information costs a third of the
  # compiler's time on every file and triples the objects the linker reads.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
    VOXA_VERSION="${PROJECT_VERSION}" VOXA_DB_DIR="${VOXA_DB_DIR}")
  if(VOXA_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Test code (the test executables and their support libraries) is compiled
# with less optimisation and lighter debug information than the program: it
# is mostly glue around the libraries under test, which keep the build type's
# flags, and it is four fifths of the build's compile time.
function(voxa_apply_test_code_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>)
endfunction()

# voxa_soname(out libraries): the soname of the first shared library in
# `libraries` (full paths, as pkg-config's LINK_LIBRARIES), the name a program
# loads it by at run time.
function(voxa_soname out libraries)
  foreach(lib IN LISTS libraries)
    if(lib MATCHES "\\.so")
      execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${lib} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
      if(rc EQUAL 0 AND dump MATCHES "SONAME +([^\n ]+)")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  message(FATAL_ERROR "no soname found in: ${libraries}")
endfunction()

# voxa_core_library(name SOURCES ... LIBS ...): a library that must never link
# QtWidgets (checked at the end of configuration).
function(voxa_core_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_LIBS})
  voxa_apply_defaults(${name})
  target_precompile_headers(${name} REUSE_FROM voxa_pch)
  set(VOXA_CORE_TARGETS ${VOXA_CORE_TARGETS} ${name} CACHE INTERNAL "")
endfunction()

# voxa_ui_library(name SOURCES ... LIBS ...): windows and widgets.
function(voxa_ui_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${A_LIBS})
  voxa_apply_defaults(${name})
  target_precompile_headers(${name} REUSE_FROM voxa_pch)
endfunction()

# voxa_test(name SOURCES ... LIBS ... [TIMEOUT s] [LABELS l...] [TEMPLATES]): one
# GoogleTest executable registered with CTest as VOXA_TEST_SHARDS entries,
# each running its share of the tests (GoogleTest's sharding) in one process:
# a process per test paid the database engine's start-up, a second of system
# time, over a thousand times. One test alone: the executable with
# --gtest_filter. Tests run with a fixed time zone and locale. TEMPLATES: the
# executable's file templates (tests/support/FileTemplate.h) are built once by
# a set-up step before its tests, shared by all its test processes, and
# removed after them.
set(VOXA_TEST_SHARED_TEMPLATES ${CMAKE_BINARY_DIR}/test-templates/shared)
set(VOXA_TEST_SHARDS 3 CACHE STRING "CTest entries per test executable, each running its share of the tests")
function(voxa_test name)
  cmake_parse_arguments(A "WIDGETS;TEMPLATES" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES} $<TARGET_OBJECTS:voxa_test_early>)
  target_link_libraries(${name} PRIVATE ${A_LIBS} voxa_testsupport GTest::gtest)
  voxa_apply_defaults(${name})
  voxa_apply_test_code_options(${name})
  # The headers nearly every test file reads, parsed once for all the test
  # executables (tests/support/CMakeLists.txt).
  target_precompile_headers(${name} REUSE_FROM voxa_test_early)
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  # The fixed environment (time zone, locale, offscreen platform, data
  # folders) is set before main: see tests/support/early/EarlyEnvironment.cpp.
  target_compile_definitions(${name} PRIVATE VOXA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  # Its meta-object compiler pass is kept only if its sources declare a Qt
  # object (voxa_automoc_where_declared, at the end of the configuration).
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  set(labels "")
  if(A_LABELS)
    set(labels LABELS "${A_LABELS}")
  endif()
  # The templates every executable of the run shares (FileTemplate::Scope::Run),
  # emptied before the run's first test (tests/CMakeLists.txt).
  set(environment "VOXA_TEST_SHARED_TEMPLATES=${VOXA_TEST_SHARED_TEMPLATES};")
  set(fixtures "")
  if(A_TEMPLATES)
    set(templates ${CMAKE_BINARY_DIR}/test-templates/${name})
    add_test(NAME ${name}.templates.build COMMAND ${name} --gtest_filter=-*)
    set_tests_properties(${name}.templates.build PROPERTIES
      FIXTURES_SETUP ${name}.templates FIXTURES_REQUIRED voxa_shared_templates TIMEOUT 600 ${labels}
      ENVIRONMENT "${environment}VOXA_TEST_TEMPLATES=${templates};VOXA_TEST_PREPARE_TEMPLATES=1")
    add_test(NAME ${name}.templates.remove COMMAND ${CMAKE_COMMAND} -E rm -rf ${templates})
    set_tests_properties(${name}.templates.remove PROPERTIES FIXTURES_CLEANUP ${name}.templates ${labels})
    string(APPEND environment "VOXA_TEST_TEMPLATES=${templates};")
    set(fixtures FIXTURES_REQUIRED ${name}.templates)
  endif()
  # A shard runs many tests: its time limit is the tests' limit several times.
  math(EXPR shard_timeout "${A_TIMEOUT} * 4")
  # The server's tests are the longest, most of it waiting on a server held
  # still: started first, they wait while the other tests use the cores
  # (ctest starts the costliest first; a clean build has no costs measured).
  set(cost "")
  if("server" IN_LIST A_LABELS)
    set(cost COST 200)
  endif()
  math(EXPR last "${VOXA_TEST_SHARDS} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    set(test_name ${name}.${n}-of-${VOXA_TEST_SHARDS})
    add_test(NAME ${test_name} COMMAND ${name})
    set_tests_properties(${test_name} PROPERTIES TIMEOUT ${shard_timeout} ${labels} ${fixtures} ${cost}
      ENVIRONMENT "${environment}GTEST_TOTAL_SHARDS=${VOXA_TEST_SHARDS};GTEST_SHARD_INDEX=${i}")
    set_property(TEST ${test_name} APPEND PROPERTY FIXTURES_REQUIRED voxa_shared_templates)
  endforeach()
endfunction()

# The tests of `name` that `FILTER` selects, once more under valgrind's
# memcheck (any invalid read or write, use of freed memory or undefined value
# fails the entry): for the tests whose sequences could leave work touching
# what is gone. Without valgrind on the machine, or in a sanitized build,
# there is no such entry.
find_program(VOXA_VALGRIND valgrind)
function(voxa_test_memcheck name)
  cmake_parse_arguments(A "TEMPLATES" "FILTER;TIMEOUT" "LABELS" ${ARGN})
  # A sanitized build checks its own memory; valgrind cannot run it.
  if(NOT VOXA_VALGRIND OR VOXA_SANITIZE)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 600)
  endif()
  add_test(NAME ${name}.memcheck
    COMMAND ${VOXA_VALGRIND} --error-exitcode=1 --leak-check=no --num-callers=30
      --suppressions=${PROJECT_SOURCE_DIR}/tests/support/memcheck.supp
      $<TARGET_FILE:${name}> --gtest_filter=${A_FILTER})
  # Several times its tests' own time: started among the first.
  set(props TIMEOUT ${A_TIMEOUT} COST 100)
  if(A_LABELS)
    list(APPEND props LABELS "${A_LABELS}")
  endif()
  # The tests' own bounds stretched for what memcheck costs on a loaded
  # machine (prazoDoTeste in tests/support/EsperaExecucao.h).
  set(env "VOXA_TESTE_ESCALA=12" "VOXA_TEST_SHARED_TEMPLATES=${VOXA_TEST_SHARED_TEMPLATES}")
  if(A_TEMPLATES)
    list(APPEND props FIXTURES_REQUIRED ${name}.templates)
    list(APPEND env "VOXA_TEST_TEMPLATES=${CMAKE_BINARY_DIR}/test-templates/${name}")
  endif()
  set_tests_properties(${name}.memcheck PROPERTIES ${props})
  set_tests_properties(${name}.memcheck PROPERTIES ENVIRONMENT "${env}")
  set_property(TEST ${name}.memcheck APPEND PROPERTY FIXTURES_REQUIRED voxa_shared_templates)
endfunction()

function(voxa_check_core_targets)
  foreach(t IN LISTS VOXA_CORE_TARGETS)
    get_target_property(libs ${t} LINK_LIBRARIES)
    foreach(l IN LISTS libs)
      if(l MATCHES "Widgets|PrintSupport")
        message(FATAL_ERROR "Core library ${t} links ${l}; windows belong in a UI library")
      endif()
      if(TARGET ${l})
        list(FIND VOXA_CORE_TARGETS ${l} is_core)
        get_target_property(type ${l} TYPE)
        if(is_core EQUAL -1 AND NOT l MATCHES "^(Qt6::Core|Qt6::Network|PkgConfig::|Firebird::)")
          message(FATAL_ERROR "Core library ${t} links non-core target ${l}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# voxa_declares_qobject(out target): whether a source of `target` or the header
# beside it (Foo.cpp, Foo.h: the files the meta-object compiler's automatic
# pass reads) declares a Qt object, gadget or namespace. Files written by the
# build (the record bindings) are not read: their generators write no Qt object.
function(voxa_declares_qobject out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(${out} FALSE PARENT_SCOPE)
  foreach(s IN LISTS sources)
    if(s MATCHES "^\\$<" OR NOT s MATCHES "\\.(cpp|cxx|cc|h|hpp)$")
      continue()
    endif()
    get_filename_component(p "${s}" ABSOLUTE BASE_DIR "${dir}")
    string(REGEX REPLACE "\\.(cpp|cxx|cc)$" ".h" companion "${p}")
    foreach(f IN ITEMS "${p}" "${companion}")
      if(EXISTS "${f}")
        file(STRINGS "${f}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

function(voxa_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    voxa_targets_below(below ${d})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Most targets (two thirds of the libraries, the benchmarks, most test
# programs) declare no Qt object: the meta-object compiler's pass over them
# finds nothing, and its empty file is still compiled, against the precompiled
# header, some three seconds a target. Called once every target is declared:
# only the targets whose sources declare a Qt object keep the pass.
function(voxa_automoc_where_declared)
  voxa_targets_below(targets ${PROJECT_SOURCE_DIR})
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      voxa_declares_qobject(declares ${t})
      if(NOT declares)
        set_target_properties(${t} PROPERTIES AUTOMOC OFF)
      endif()
    endif()
  endforeach()
endfunction()
