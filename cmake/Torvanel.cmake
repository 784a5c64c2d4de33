# Helpers shared by the folder CMakeLists files.
#
# A folder builds one or more static libraries. Lower libraries of a folder list their
# sources by name (tv_add_library with SOURCES); the folder's main library takes every
# other .cpp of the folder (tv_add_folder_library), so that a new file needs no edit here.

set(TV_ROOT "${CMAKE_SOURCE_DIR}")

# tv_add_library(<name> SOURCES <files...> [DEPS <libs...>])
# Sources that do not exist yet are skipped, so a lower library can name the files it will hold.
# SHARED builds a shared library: the platform layer is one, so that the program and the chart
# library share its process-wide tables (window classes and handles, settings, log target).
function(tv_add_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS" ${ARGN})
  set(existing "")
  foreach(f IN LISTS ARG_SOURCES)
    get_filename_component(abs "${f}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(EXISTS "${abs}")
      list(APPEND existing "${abs}")
    endif()
  endforeach()
  if(NOT existing)
    set(existing "${TV_ROOT}/cmake/empty.cpp")
  endif()
  if(ARG_SHARED)
    add_library(${name} SHARED ${existing})
  else()
    add_library(${name} STATIC ${existing})
  endif()
  target_include_directories(${name} PUBLIC "${TV_ROOT}")
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  set_property(DIRECTORY APPEND PROPERTY TV_CLAIMED_SOURCES ${ARG_SOURCES})
endfunction()

# tv_add_folder_library(<name> [DEPS <libs...>]): every .cpp of the current folder that no
# tv_add_library call of this folder claimed.
function(tv_add_folder_library name)
  cmake_parse_arguments(ARG "SHARED" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  get_property(claimed DIRECTORY PROPERTY TV_CLAIMED_SOURCES)
  foreach(c IN LISTS claimed)
    get_filename_component(abs "${c}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(REMOVE_ITEM sources "${abs}")
  endforeach()
  if(NOT sources)
    set(sources "${TV_ROOT}/cmake/empty.cpp")
  endif()
  if(ARG_SHARED)
    tv_add_library(${name} SHARED SOURCES ${sources} DEPS ${ARG_DEPS})
  else()
    tv_add_library(${name} SOURCES ${sources} DEPS ${ARG_DEPS})
  endif()
endfunction()

# tv_add_test_program(<name> DIR <dir> DEPS <libs...> [GUI])
# One GoogleTest program from every .cpp of <dir>; GUI programs carry the CTest label "gui".
function(tv_add_test_program name)
  cmake_parse_arguments(ARG "GUI" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${TV_ROOT}" "${TV_ROOT}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tv_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_GUI)
    set(labels gui)
  else()
    set(labels model)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}"
               ENVIRONMENT "TORVANEL_SOURCE_DIR=${TV_ROOT};TORVANEL_CORPUS_DIR=${TV_ROOT}/../shared/corpus;LANG=C.UTF-8")
endfunction()
