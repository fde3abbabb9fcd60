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
  # The sanitizer build is the one the tests run in: -O1 keeps the program
  # quick under AddressSanitizer at half the compile time of -O2, and line
  # tables are all the sanitizers' reports need. The tests' own sources spend
  # their time in the compiler, not at run time: they are not optimised.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                      -O1 -g1)
  add_link_options(-fsanitize=address,undefined)
  set(QUARNELLE_TEST_OPTIONS -O0)
endif()
if(QUARNELLE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

find_package(Threads REQUIRED)

# quarnelle_add_library(<name> [DEPENDS <libs>...] [EXCLUDE <files>...])
# Builds every .cpp below the current folder into one static library: a
# top-level folder is one library, its sub-folders only group its files.
function(quarnelle_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${QUARNELLE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} Threads::Threads)
endfunction()
