# chalkwick_python_test(NAME MODULE): a Python unittest module run by CTest from the folder of the
# CMakeLists.txt that names it, leaving no bytecode behind; nothing without CHALKWICK_TESTS.
function(chalkwick_python_test name module)
  if(NOT CHALKWICK_TESTS)
    return()
  endif()
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} -m unittest -v ${module}
           WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endfunction()

# chalkwick_python_package_test(NAME MODULE): the same for a module of a package under the repository
# (MODULE as "tools.art.test_art"), run from the repository root so it imports by package path.
function(chalkwick_python_package_test name module)
  if(NOT CHALKWICK_TESTS)
    return()
  endif()
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  add_test(NAME ${name} COMMAND ${Python3_EXECUTABLE} -m unittest -v ${module} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
endfunction()
