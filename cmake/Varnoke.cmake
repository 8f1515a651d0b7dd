# varnoke_library(<name> SOURCES ... [DEPS ...])
# One static library per area; its folder is the include root for "area/File.h".
function(varnoke_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # The areas call one another (the main window and the modules it starts),
  # so the static libraries form a cycle: list it often enough on the link
  # line for every reference to be resolved.
  set_target_properties(${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
endfunction()

# varnoke_test(<name> SOURCES ... [DEPS ...] [SHARDS n])
# One test executable per group, run by CTest under the offscreen platform;
# a slow group is split into n CTest tests that each run a share of its cases,
# so that they run side by side.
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
      TIMEOUT 1800)
  endforeach()
endfunction()
