# Runs clang-format over the C++ sources of src/, tests/, bench/ and fuzz/
# without changing them, and fails when any file differs from what the
# repository's .clang-format makes of it. Called by ctest with ROOT (the
# repository) and CLANG_FORMAT (the program).
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     ${ROOT}/src/*.cpp ${ROOT}/src/*.h
     ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h
     ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h
     ${ROOT}/fuzz/*.cpp ${ROOT}/fuzz/*.h)
list(FILTER sources EXCLUDE REGEX "/tests/layering/fixture/")
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${ROOT}")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "sources differ from .clang-format's style: run clang-format -i on the files named above")
endif()
