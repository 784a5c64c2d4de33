# Helpers shared by the folder CMakeLists files.
#
# Every layer folder builds one static library from all of its .cpp files (tv_add_folder_library),
# so that a new file needs no edit here; the files of its sub-folders that only group files
# belong to it, while a sub-folder with a CMakeLists.txt of its own (the folder's `ui/` layer)
# builds a library of its own.

set(TV_ROOT "${CMAKE_SOURCE_DIR}")

# tv_add_library(<name> SOURCES <files...> [SHARED] [DEPS <libs...>])
# A source that does not exist is an error. SHARED builds a shared library: the platform layer
# is one, so that the program and the chart library share its process-wide tables (window
# classes and handles, settings, log target).
function(tv_add_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "Library ${name} has no sources")
  endif()
  set(sources "")
  foreach(f IN LISTS ARG_SOURCES)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT EXISTS "${abs}")
      message(FATAL_ERROR "Library ${name}: source ${f} does not exist")
    endif()
    list(APPEND sources "${abs}")
  endforeach()
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC "${TV_ROOT}")
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# tv_add_folder_library(<name> [SHARED] [DEPS <libs...>]): every .cpp of the current folder and
# of its sub-folders, except those under a sub-folder with a CMakeLists.txt of its own.
function(tv_add_folder_library name)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE own_libraries CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file IN LISTS own_libraries)
    get_filename_component(other "${list_file}" DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${other}/")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "Folder ${CMAKE_CURRENT_SOURCE_DIR} has no sources for ${name}")
  endif()
  if(ARG_SHARED)
    tv_add_library(${name} SHARED SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    tv_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
endfunction()

# tv_add_test_program(<name> DIR <dir> DEPS <libs...> [GUI])
# One GoogleTest program from every .cpp of <dir>; GUI programs carry the CTest label "gui" and
# are left out without TORVANEL_BUILD_GUI_TESTS. The target model_tests builds every other one.
function(tv_add_test_program name)
  cmake_parse_arguments(ARG "GUI" "DIR" "DEPS" ${ARGN})
  if(ARG_GUI AND NOT TORVANEL_BUILD_GUI_TESTS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    message(FATAL_ERROR "Test program ${name} has no sources in ${ARG_DIR}")
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${TV_ROOT}" "${TV_ROOT}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_GUI)
    set(labels gui)
  else()
    set(labels model)
    add_dependencies(model_tests ${name})
  endif()
  set(environment "TORVANEL_SOURCE_DIR=${TV_ROOT};TORVANEL_CORPUS_DIR=${TV_ROOT}/../shared/corpus;LANG=C.UTF-8")
  if(TORVANEL_SANITIZE OR TORVANEL_FUZZ)
    # The sanitizers check the libraries; the tests' own code compiles a quarter faster without
    # optimisation. A process start costs more than most tests: the program is one test.
    target_compile_options(${name} PRIVATE -O0)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}")
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${labels}" ENVIRONMENT "${environment}")
  endif()
endfunction()
