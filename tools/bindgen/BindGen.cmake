# The binding generator: builds the bindgen program and turns layout
# descriptions (*.def) into typed binding sources at build time.
# Included by the layout libraries (tools/ itself is added after src/).
include_guard(GLOBAL)

if(NOT TARGET voxa_bindgen)
  add_executable(voxa_bindgen ${CMAKE_CURRENT_LIST_DIR}/bindgen.cpp)
  target_compile_options(voxa_bindgen PRIVATE ${VOXA_WARNINGS})
endif()

# voxa_bindings(<out var> <include subfolder> <def files>...): runs bindgen on
# each description; the generated X.h / X.cpp land in
# <binary dir>/generated/<include subfolder>/ and their sources are appended
# to <out var>. Add <binary dir>/generated to the include path.
function(voxa_bindings out_var subfolder)
  set(sources ${${out_var}})
  set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/${subfolder})
  file(MAKE_DIRECTORY ${gen_dir})
  foreach(def IN LISTS ARGN)
    get_filename_component(base ${def} NAME_WE)
    get_filename_component(def_abs ${def} ABSOLUTE)
    # A description may include the shared types of its folder's other files.
    get_filename_component(def_dir ${def_abs} DIRECTORY)
    file(GLOB siblings ${def_dir}/*.def)
    add_custom_command(
      OUTPUT ${gen_dir}/${base}.h ${gen_dir}/${base}.cpp
      COMMAND voxa_bindgen ${def_abs} ${gen_dir}/${base}.h ${gen_dir}/${base}.cpp ${subfolder}/${base}.h
      DEPENDS voxa_bindgen ${def_abs} ${siblings}
      COMMENT "Generating the ${base} bindings"
      VERBATIM)
    list(APPEND sources ${gen_dir}/${base}.h ${gen_dir}/${base}.cpp ${def_abs})
  endforeach()
  set(${out_var} ${sources} PARENT_SCOPE)
endfunction()
