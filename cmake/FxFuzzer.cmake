# The host-call fuzzer's configuration (clang on Linux only): every target is
# built for libFuzzer's coverage and with the address and undefined-behaviour
# sanitizers, so the plug-in the fuzzer loads is instrumented as well. The
# fuzzer executable alone links libFuzzer's driver (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR WIN32)
  message(FATAL_ERROR "FX_BUILD_FUZZER needs clang on Linux (CMAKE_CXX_COMPILER=clang++)")
endif()
set(FX_FUZZ_SANITIZERS "-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer")
set(CMAKE_CXX_FLAGS_FUZZ "-O1 -g -fsanitize=fuzzer-no-link ${FX_FUZZ_SANITIZERS}")
set(CMAKE_C_FLAGS_FUZZ "${CMAKE_CXX_FLAGS_FUZZ}")
set(CMAKE_EXE_LINKER_FLAGS_FUZZ "${FX_FUZZ_SANITIZERS}")
set(CMAKE_SHARED_LINKER_FLAGS_FUZZ "${FX_FUZZ_SANITIZERS}")
set(CMAKE_MODULE_LINKER_FLAGS_FUZZ "${FX_FUZZ_SANITIZERS}")
if(NOT CMAKE_BUILD_TYPE STREQUAL "Fuzz")
  message(FATAL_ERROR "FX_BUILD_FUZZER needs CMAKE_BUILD_TYPE=Fuzz")
endif()
