# Checks that code outside src/config reads and writes the options the
# options interface covers through its accessors (Options::Name()), never
# through a configuration window's control: fails on any
# '<window>Setup().<Name>' outside src/config where <Name> is an option of the
# tables in src/common/Options.h (the X(Kind, Name) lines). Enabling or
# showing such a control (setEnabled, setVisible) is no read of its value.
# usage: cmake -DSRC=<src folder> -P CheckOptionReads.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(SRC "${SRC}" ABSOLUTE)
file(READ ${SRC}/common/Options.h optionsHeader)
string(REGEX MATCHALL "X\\([A-Za-z]+, [A-Za-z0-9_]+\\)" entries "${optionsHeader}")
set(options)
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "X\\([A-Za-z]+, ([A-Za-z0-9_]+)\\)" "\\1" name "${entry}")
  list(APPEND options ${name})
endforeach()
list(LENGTH options optionCount)
if(optionCount EQUAL 0)
  message(FATAL_ERROR "no option found in ${SRC}/common/Options.h")
endif()

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(failures 0)
foreach(source IN LISTS sources)
  if(source MATCHES "^config/")
    continue()
  endif()
  file(STRINGS ${SRC}/${source} lines REGEX "[A-Za-z]Setup\\(\\)\\.")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[A-Za-z]+Setup\\(\\)\\.[A-Za-z0-9_]+\\.set(Enabled|Visible)\\(" "" line "${line}")
    string(REGEX MATCHALL "[A-Za-z]+Setup\\(\\)\\.[A-Za-z0-9_]+" reads "${line}")
    foreach(read IN LISTS reads)
      string(REGEX REPLACE "^.*\\.([A-Za-z0-9_]+)$" "\\1" name "${read}")
      if(name IN_LIST options)
        message("${source}: ${read} has the accessor Options::${name}")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} option read(s) past the options interface")
endif()
message(STATUS "option reads: ${optionCount} options, none read past the accessors")
