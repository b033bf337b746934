# The cross build for Windows: only the runtime, from the same sources as on
# Linux, with the Windows platform files the folders' own lists pick.
set(WINDOWS_ZLIB /usr/${TAVRIN_MINGW_PREFIX}/lib/libz.a)
include(${CMAKE_SOURCE_DIR}/cmake/windows_dependencies.cmake)
add_library(Threads::Threads INTERFACE IMPORTED)

# One program file that needs nothing beside it on the target machine.
add_link_options(-static -static-libgcc -static-libstdc++)
# The system keeps the stack at 16 bytes, so 256-bit spills must not assume
# 32-byte alignment.
add_compile_options(-Wa,-muse-unaligned-vector-move)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

add_subdirectory(platform)
add_subdirectory(engine)
add_dependencies(TavEngineObjects windows_dependencies)
add_subdirectory(saver)

