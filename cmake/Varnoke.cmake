include(${CMAKE_CURRENT_LIST_DIR}/Areas.cmake)

# The platform's libraries, which the areas above it may link.
set(VARNOKE_PLATFORM_LIBRARIES platform_core platform_dao platform_dde platform_forms platform_forms_data platform_net
    platform_settings platform_sys platform_audio platform_ui platform_print platform_office)

# varnoke_library(<name> SOURCES ... [DEPS ...])
# One static library per area; its folder is the include root for "area/File.h".
# An area's library links the areas cmake/Areas.cmake lets it use, and nothing
# else of the program: DEPS names outside libraries (Qt) and, for the platform's
# own libraries, the platform libraries they use.
function(varnoke_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  if(name IN_LIST VARNOKE_AREAS)
    foreach(dep IN LISTS A_DEPS)
      if(dep IN_LIST VARNOKE_AREAS OR dep IN_LIST VARNOKE_PLATFORM_LIBRARIES)
        message(FATAL_ERROR "${name}: the areas it links come from cmake/Areas.cmake, not from DEPS (${dep})")
      endif()
    endforeach()
    foreach(area IN LISTS VARNOKE_AREA_DEPS_${name})
      if(area STREQUAL "platform")
        target_link_libraries(${name} PUBLIC ${VARNOKE_PLATFORM_LIBRARIES})
      else()
        target_link_libraries(${name} PUBLIC ${area})
      endif()
    endforeach()
  endif()
  target_link_libraries(${name} PUBLIC ${A_DEPS})
endfunction()

# varnoke_test(<name> SOURCES ... [DEPS ...] [SHARDS n])
# One test executable per group, run by CTest under the offscreen platform;
# a slow group is split into n CTest tests that each run a share of its cases,
# so that they run side by side. The shares are marked costly so that CTest
# starts them first even in a build directory without timings of its own (a
# fresh clone), instead of leaving the longest runs to the end.
function(varnoke_test name)
  cmake_parse_arguments(A "" "SHARDS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} test_support)
  set(env "QT_QPA_PLATFORM=offscreen;VARNOKE_SOURCE_DIR=${PROJECT_SOURCE_DIR};VARNOKE_PROGRAM_DIR=${VARNOKE_PROGRAM_DIR}")
  if(NOT A_SHARDS OR A_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 1800)
    return()
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}_${i} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}_${i} PROPERTIES
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${i}"
      TIMEOUT 1800 COST 1000)
  endforeach()
endfunction()
