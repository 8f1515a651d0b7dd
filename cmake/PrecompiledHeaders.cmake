# Precompiled headers for a clang sanitizer build: Qt's headers (and, for
# the tests' and benches' own code, GoogleTest's) are parsed once for the
# whole build instead of once per unity batch, where they took about half a
# test batch's compile. Two holders carry them, one with the program's flags
# and one with the test code's (VARNOKE_TEST_CODE_OPTIONS); every target of
# the build reuses the one its folder's flags match.
#
# Only outside headers are precompiled, so a missing #include of the
# program's own still fails here, and a build without them (gcc, a release
# build) still checks every #include of Qt's. clang accepts a precompiled
# header under macros it was built without (QT_TESTCASE_SOURCEDIR, a
# target's own definitions); it refuses one whose macros differ, so the
# holders define only what every target defines alike.

# Named by their module's folder, which every target's include path finds
# (a target that does not link a module has no folder of its own for it).
set(VARNOKE_PCH_QT_HEADERS <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork>)

function(varnoke_pch_holder name)
  cmake_parse_arguments(A "" "" "HEADERS;DEPS;INCLUDES;DEFINES" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled headers' holder: no code of its own.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_include_directories(${name} SYSTEM PRIVATE ${A_INCLUDES})
  target_compile_definitions(${name} PRIVATE ${A_DEFINES})
  target_precompile_headers(${name} PRIVATE ${A_HEADERS})
endfunction()

# The program's holder, made before the program's folders are added.
function(varnoke_pch_program_holder)
  varnoke_pch_holder(varnoke_pch_program
    HEADERS ${VARNOKE_PCH_QT_HEADERS}
    DEPS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
endfunction()

# The test code's holder, made in tests/ where GoogleTest is found and the
# test code's options apply; Qt's test library without its definitions,
# which name each target's folders.
function(varnoke_pch_test_code_holder)
  varnoke_pch_holder(varnoke_pch_test_code
    HEADERS ${VARNOKE_PCH_QT_HEADERS} <QtTest/QtTest> <gtest/gtest.h> <gmock/gmock.h>
    DEPS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network GTest::gtest GTest::gmock
    INCLUDES $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>
    DEFINES QT_TESTLIB_LIB)
endfunction()

# Whether `target` links Qt, itself or through the project's libraries it
# links: only those are compiled as position-independent code and find Qt's
# headers, as the holders are.
function(varnoke_links_qt target out)
  set(${out} FALSE PARENT_SCOPE)
  set(todo ${target})
  set(seen "")
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${t} ${property})
      if(links)
        list(APPEND todo ${links})
      endif()
    endforeach()
  endwhile()
endfunction()

# Every compiled target under `dir` that links Qt: the tests' and benches'
# folders take the test code's holder, the rest the program's.
function(varnoke_use_precompiled_headers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$" OR target MATCHES "^varnoke_pch_")
      continue()
    endif()
    varnoke_links_qt(${target} qt)
    if(NOT qt)
      continue()
    endif()
    if(dir MATCHES "^${PROJECT_SOURCE_DIR}/(tests|bench)(/|$)")
      if(TARGET varnoke_pch_test_code)
        target_precompile_headers(${target} REUSE_FROM varnoke_pch_test_code)
      endif()
    else()
      target_precompile_headers(${target} REUSE_FROM varnoke_pch_program)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    varnoke_use_precompiled_headers(${sub})
  endforeach()
endfunction()
