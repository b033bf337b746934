# The picture and deflate libraries the engine reads projects with, built for
# Windows from Debian's own sources of the versions the Linux runtime links,
# so an image member decodes to the same pixels on both. zlib comes with the
# cross compiler.
include(ExternalProject)

set(WINDOWS_DEPS_PREFIX ${CMAKE_BINARY_DIR}/deps)
set(WINDOWS_DEPS_CACHE ${CMAKE_BINARY_DIR}/deps-download)
set(FETCH_SOURCE ${CMAKE_SOURCE_DIR}/cmake/fetch-debian-source.sh)
set(DEPS_CMAKE_ARGS
  -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX=${WINDOWS_DEPS_PREFIX}
  -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER})

ExternalProject_Add(jpeg_windows
  DOWNLOAD_COMMAND ${FETCH_SOURCE} libjpeg-turbo ${WINDOWS_DEPS_CACHE} <SOURCE_DIR>
  CMAKE_ARGS ${DEPS_CMAKE_ARGS} -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF
             -DCMAKE_ASM_NASM_COMPILER=nasm
  BUILD_BYPRODUCTS ${WINDOWS_DEPS_PREFIX}/lib/libjpeg.a)

ExternalProject_Add(png_windows
  DOWNLOAD_COMMAND ${FETCH_SOURCE} libpng1.6 ${WINDOWS_DEPS_CACHE} <SOURCE_DIR>
  CMAKE_ARGS ${DEPS_CMAKE_ARGS} -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF
             -DPNG_EXECUTABLES=OFF -DZLIB_LIBRARY=${WINDOWS_ZLIB}
             -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
  BUILD_BYPRODUCTS ${WINDOWS_DEPS_PREFIX}/lib/libpng16.a)

# libdeflate of this release builds with its own Makefile.
ExternalProject_Add(deflate_windows
  DOWNLOAD_COMMAND ${FETCH_SOURCE} libdeflate ${WINDOWS_DEPS_CACHE} <SOURCE_DIR>
  BUILD_IN_SOURCE ON
  CONFIGURE_COMMAND ""
  BUILD_COMMAND make CC=x86_64-w64-mingw32-gcc AR=x86_64-w64-mingw32-ar libdeflatestatic.lib
  INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory ${WINDOWS_DEPS_PREFIX}/lib
                                                    ${WINDOWS_DEPS_PREFIX}/include
          COMMAND ${CMAKE_COMMAND} -E copy libdeflatestatic.lib
                                           ${WINDOWS_DEPS_PREFIX}/lib/libdeflate.a
          COMMAND ${CMAKE_COMMAND} -E copy libdeflate.h ${WINDOWS_DEPS_PREFIX}/include/
  BUILD_BYPRODUCTS ${WINDOWS_DEPS_PREFIX}/lib/libdeflate.a)

# The include folder must exist when the targets are defined.
file(MAKE_DIRECTORY ${WINDOWS_DEPS_PREFIX}/include)

# The names the engine links on Linux, as imported libraries here.
# Whatever compiles against them waits for windows_dependencies.
function(windows_dependency name library)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    IMPORTED_LOCATION ${library}
    INTERFACE_INCLUDE_DIRECTORIES ${WINDOWS_DEPS_PREFIX}/include)
endfunction()

windows_dependency(ZLIB::ZLIB ${WINDOWS_ZLIB})
windows_dependency(JPEG::JPEG ${WINDOWS_DEPS_PREFIX}/lib/libjpeg.a)
windows_dependency(PNG::PNG ${WINDOWS_DEPS_PREFIX}/lib/libpng16.a)
set_property(TARGET PNG::PNG PROPERTY INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
windows_dependency(PkgConfig::LIBDEFLATE ${WINDOWS_DEPS_PREFIX}/lib/libdeflate.a)
add_custom_target(windows_dependencies DEPENDS jpeg_windows png_windows deflate_windows)

# The engine links these wrapper names on Linux too, where they choose
# between static and shared libraries; here there is only the static one.
foreach(pair zlib=ZLIB::ZLIB png=PNG::PNG jpeg=JPEG::JPEG deflate=PkgConfig::LIBDEFLATE)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 wrapper)
  list(GET pair 1 target)
  add_library(tavrin::${wrapper} INTERFACE IMPORTED GLOBAL)
  target_link_libraries(tavrin::${wrapper} INTERFACE ${target})
endforeach()
