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

# varnoke_test(<name> SOURCES ... [DEPS ...])
# One test executable per group; each is one CTest test run under the offscreen platform.
function(varnoke_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_DEPS} test_support)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARNOKE_SOURCE_DIR=${PROJECT_SOURCE_DIR};VARNOKE_PROGRAM_DIR=${VARNOKE_PROGRAM_DIR}"
    TIMEOUT 600)
endfunction()
