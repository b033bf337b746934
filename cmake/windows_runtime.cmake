# The Windows runtime is a second build of the runtime's sources with the
# cross compiler, driven from this one so one build makes both images.
include(ExternalProject)
set(WINDOWS_RUNTIME_DIR ${CMAKE_BINARY_DIR}/windows)
set(WINDOWS_RUNTIME_EXE ${WINDOWS_RUNTIME_DIR}/bin/tavrin_screensaver.exe)
set(WINDOWS_RUNTIME_DEPENDS windows_runtime)
ExternalProject_Add(windows_runtime
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${WINDOWS_RUNTIME_DIR}
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
             -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${WINDOWS_RUNTIME_EXE})
