# chalkwick_python_test(NAME MODULE [ARGS arg...] [ENVIRONMENT VAR=VALUE...]): a Python test run by
# CTest, leaving no bytecode behind: `python3 -m unittest -v MODULE`, or with ARGS `python3 -m MODULE
# ARGS...` (a tool's own check). A dotted MODULE ("tools.art.test_art") is imported as a package from the
# repository root, a plain one ("test_particles") from the folder of the CMakeLists.txt that names it.
# Nothing without CHALKWICK_TESTS.
function(chalkwick_python_test name module)
  if(NOT CHALKWICK_TESTS)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 test "" "" "ARGS;ENVIRONMENT")
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  if(module MATCHES "\\.")
    set(folder ${CMAKE_SOURCE_DIR})
  else()
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(test_ARGS)
    set(command -m ${module} ${test_ARGS})
  else()
    set(command -m unittest -v ${module})
  endif()
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} ${command} WORKING_DIRECTORY ${folder})
  set(environment PYTHONDONTWRITEBYTECODE=1 ${test_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
