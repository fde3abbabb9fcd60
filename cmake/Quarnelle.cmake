# Shared build settings and the helper that declares one library per folder.

set(QUARNELLE_WARNINGS -Wall -Wextra)
# GCC 12 at -O3 reports overlapping copies inside std::string::assign that
# cannot happen (a known false positive of that release's string code).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND QUARNELLE_WARNINGS -Wno-restrict)
endif()
if(QUARNELLE_WERROR)
  list(APPEND QUARNELLE_WARNINGS -Werror)
endif()

if(QUARNELLE_SANITIZE AND QUARNELLE_TSAN)
  message(FATAL_ERROR "QUARNELLE_SANITIZE and QUARNELLE_TSAN cannot be combined")
endif()
if(QUARNELLE_SANITIZE)
  # The sanitizer build is the one the tests run in, and its time goes to the
  # compiler, not to running the tests: unoptimised code compiles in half the
  # time of -O1 under both sanitizers, and line tables are all their reports
  # need.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -O0 -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
if(QUARNELLE_TSAN)
  # ThreadSanitizer runs the tests that start threads, after the main build:
  # -O1 keeps its instrumented code fast enough for the busy tests, and line
  # tables are all its reports need. Its reports of the system's text and font
  # libraries are left out through scripts/tsan.supp (see run-tests.sh).
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
  add_link_options(-fsanitize=thread)
  # GCC 12 sees std::string's copies out of a temporary as reaching past it
  # once ThreadSanitizer's instrumentation is inlined (false positives of that
  # release, as -Wrestrict above).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND QUARNELLE_WARNINGS -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endif()

find_package(Threads REQUIRED)

# quarnelle_glob(<variable> [RECURSE] <folder> <pattern>)
# The files of the folder (and, with RECURSE, of the folders below it) whose
# names match the pattern. A glob expression reads "[", "*" and "?" anywhere
# in it as wildcards, so the folder is put in as a literal: a checkout below
# a folder such as "c++[x]" must still find its files.
function(quarnelle_glob out)
  cmake_parse_arguments(ARG "RECURSE" "" "" ${ARGN})
  list(LENGTH ARG_UNPARSED_ARGUMENTS count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "quarnelle_glob takes a folder and one pattern")
  endif()
  list(GET ARG_UNPARSED_ARGUMENTS 0 folder)
  list(GET ARG_UNPARSED_ARGUMENTS 1 pattern)
  # "[" first: the other two are escaped with brackets of their own.
  string(REPLACE "[" "[[]" literal "${folder}")
  string(REPLACE "*" "[*]" literal "${literal}")
  string(REPLACE "?" "[?]" literal "${literal}")
  if(ARG_RECURSE)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${literal}/${pattern}")
  else()
    file(GLOB files CONFIGURE_DEPENDS "${literal}/${pattern}")
  endif()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# quarnelle_add_library(<name> [DEPENDS <libs>...] [EXCLUDE <files>...]
#                       [PRECOMPILE <headers>...])
# Builds every .cpp below the current folder into one static library: a
# top-level folder is one library, its sub-folders only group its files.
# PRECOMPILE names the headers most of its sources include, compiled once.
function(quarnelle_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE;PRECOMPILE" ${ARGN})
  quarnelle_glob(sources RECURSE "${CMAKE_CURRENT_SOURCE_DIR}" "*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${QUARNELLE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} Threads::Threads)
  if(ARG_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE ${ARG_PRECOMPILE})
  endif()
endfunction()
