# SPDX-License-Identifier: MIT
# Fails when a target compiles a source outside its own folder (or what the
# build generates there): a source of another layer would bring that
# layer's code in past its include path.
#   cmake -Dsources=A|B|... -Dsource_dir=DIR -Dbinary_dir=DIR -P own_sources.cmake
string(REPLACE "|" ";" sources "${sources}")
foreach(source IN LISTS sources)
  cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE path)
  cmake_path(IS_PREFIX source_dir "${path}" NORMALIZE in_sources)
  cmake_path(IS_PREFIX binary_dir "${path}" NORMALIZE in_build)
  if(NOT in_sources AND NOT in_build)
    message(SEND_ERROR "compiles ${path}, outside ${source_dir}")
  endif()
endforeach()
