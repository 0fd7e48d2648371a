# Unity build: the sources of a library, test or benchmark program are
# compiled a few at a time as one unit, so the headers, the Qt and standard
# templates and their instantiations are compiled once per unit instead of
# once per file. Every .cpp listed in a target joins on its own; nothing
# needs registering.
#
# Files of one unit share one translation unit, so what a file keeps to
# itself (helpers in an anonymous namespace or declared static, file-local
# types and constants, macros) must not meet another file's. The units are
# made so that files whose file-local names meet are kept apart (see
# erp_unity_units below). What that cannot see shows as an error in a
# build/unity/<target>/unity_N.cpp ("redefinition of ...", "ambiguous"):
# give the helper a name of its file's own. A file that truly cannot share a
# unit is kept out, with a comment why, beside its target:
#   set_source_files_properties(odd.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# -DERP_UNITY=OFF builds every file as its own unit (to check one alone).
option(ERP_UNITY "compile each target's sources in batches (unity build)" ON)
set(ERP_UNITY_BATCH 8 CACHE STRING "source files per unity unit")
find_package(Python3 COMPONENTS Interpreter QUIET)

# marks a target for the unity build; its units are made once every target
# is defined (erp_unity_units, at the end of the top CMakeLists.txt)
function(erp_unity target)
  if(ERP_UNITY AND Python3_Interpreter_FOUND)
    set_property(GLOBAL APPEND PROPERTY ERP_UNITY_TARGETS ${target})
  endif()
endfunction()

# The units are written by cmake/unity_groups.py (not by CMake's own
# UNITY_BUILD, whose units include the files by their full path, which the
# compiler cache would see as new in every clone). It keeps two files whose
# file-local names meet in separate units; what it cannot see (a local helper
# named as a function of a header the other file includes, a `using
# namespace` that makes a name ambiguous) still collides and wants a rename.
function(erp_unity_units)
  get_property(targets GLOBAL PROPERTY ERP_UNITY_TARGETS)
  if(NOT targets)
    return()
  endif()
  set(manifest "")
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(files "")
    foreach(source ${sources})
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE)
      get_source_file_property(skip ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${source} NORMALIZE inside)
      if(skip OR NOT inside)
        continue()
      endif()
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
      list(APPEND files ${rel})
    endforeach()
    string(REPLACE ";" "|" files "${files}")
    string(APPEND manifest "${target}\t${CMAKE_BINARY_DIR}/unity/${target}\t${files}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/unity/manifest.txt CONTENT "${manifest}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py
      ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/unity/manifest.txt ${ERP_UNITY_BATCH}
    OUTPUT_VARIABLE groups RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "unity units not written (${status}): every file builds alone")
    return()
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${groups}")
  foreach(line ${lines})
    string(REPLACE "\t" ";" parts "${line}")
    list(LENGTH parts n)
    if(n LESS 3)
      continue()
    endif()
    list(GET parts 0 target)
    list(GET parts 1 units)
    list(GET parts 2 files)
    string(REPLACE "|" ";" units "${units}")
    string(REPLACE "|" ";" files "${files}")
    list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
    target_sources(${target} PRIVATE ${units})
    set_source_files_properties(${units} TARGET_DIRECTORY ${target} PROPERTIES SKIP_AUTOGEN ON)
    # still listed (moc finds the header beside each), compiled in its unit
    set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()
endfunction()
