# embed_resource(target NAME name FILE file): compiles the file into the target
# as a resource found by that name at run time.
function(embed_resource target)
  cmake_parse_arguments(ARG "" "NAME;FILE" "" ${ARGN})
  get_filename_component(input "${ARG_FILE}" ABSOLUTE)
  string(MAKE_C_IDENTIFIER "${ARG_NAME}" id)
  set(output "${CMAKE_CURRENT_BINARY_DIR}/resource_${id}.cpp")
  add_custom_command(OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -DNAME=${ARG_NAME} -DINPUT=${input} -DOUTPUT=${output}
            -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    DEPENDS "${input}" ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
    COMMENT "Embedding ${ARG_NAME}")
  target_sources(${target} PRIVATE "${output}")
endfunction()
