# The procurement binding generator: builds the procbindgen program and turns
# the binding-unit descriptions (*.def) into typed binding sources at build
# time. Included by the procurement layout library.
include_guard(GLOBAL)

if(NOT TARGET voxa_procbindgen)
  add_executable(voxa_procbindgen ${CMAKE_CURRENT_LIST_DIR}/procbindgen.cpp)
  target_compile_options(voxa_procbindgen PRIVATE ${VOXA_WARNINGS})
endif()

# voxa_procurement_bindings(<out var> <include subfolder> <def files>...):
# runs procbindgen on each description; the generated X.h / X.cpp land in
# <binary dir>/generated/<include subfolder>/ and their sources are appended
# to <out var>. A unit may use another (shared) description, so each output
# depends on all the descriptions given.
function(voxa_procurement_bindings out_var subfolder)
  set(sources ${${out_var}})
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${subfolder})
  file(MAKE_DIRECTORY ${gen_dir})
  set(all_defs)
  foreach(def IN LISTS ARGN)
    get_filename_component(def_abs ${def} ABSOLUTE)
    list(APPEND all_defs ${def_abs})
  endforeach()
  foreach(def_abs IN LISTS all_defs)
    get_filename_component(base ${def_abs} NAME_WE)
    add_custom_command(
      OUTPUT ${gen_dir}/${base}.h ${gen_dir}/${base}.cpp
      COMMAND voxa_procbindgen ${def_abs} ${gen_dir}/${base}.h ${gen_dir}/${base}.cpp ${subfolder}
      DEPENDS voxa_procbindgen ${all_defs}
      COMMENT "Generating the ${base} procurement bindings"
      VERBATIM)
    list(APPEND sources ${gen_dir}/${base}.h ${gen_dir}/${base}.cpp ${def_abs})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
