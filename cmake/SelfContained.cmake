# The exported screen saver must start on machines that have none of our
# libraries. A program with the property TAVRIN_SELF_CONTAINED set links
# Debian's static archives of the libraries below instead of the shared ones,
# and reaches the display and sound client libraries only through the loader
# in saver/self_contained. Every other program links the shared libraries.
#
# The libraries that need the choice link these wrappers, tavrin::NAME, in
# place of the packages' own targets.

set(TAVRIN_SELF_CONTAINED_WHEN "$<BOOL:$<TARGET_PROPERTY:TAVRIN_SELF_CONTAINED>>")

# tavrin_dependency(NAME SHARED targets... STATIC archives-or-targets...)
# A STATIC entry ending in ".a" is looked up as a file; others are kept as
# they are (targets, plain library names).
function(tavrin_dependency name)
  cmake_parse_arguments(ARG "" "" "SHARED;STATIC" ${ARGN})
  add_library(tavrin::${name} INTERFACE IMPORTED GLOBAL)
  set(items)
  foreach(entry IN LISTS ARG_STATIC)
    if(entry MATCHES "\\.a$")
      string(MAKE_C_IDENTIFIER "TAVRIN_ARCHIVE_${entry}" variable)
      find_library(${variable} NAMES ${entry} REQUIRED)
      set(entry ${${variable}})
    endif()
    list(APPEND items "$<${TAVRIN_SELF_CONTAINED_WHEN}:${entry}>")
  endforeach()
  foreach(target IN LISTS ARG_SHARED)
    list(APPEND items "$<$<NOT:${TAVRIN_SELF_CONTAINED_WHEN}>:${target}>")
    # Headers are the same either way.
    target_include_directories(tavrin::${name} INTERFACE
      $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_link_libraries(tavrin::${name} INTERFACE ${items})
endfunction()

find_package(X11 REQUIRED)

# The loader's stubs come after SDL, whose references they resolve.
tavrin_dependency(sdl2 SHARED SDL2::SDL2
  STATIC libSDL2.a client_libraries ${CMAKE_DL_LIBS} m rt Threads::Threads)
tavrin_dependency(x11 SHARED X11::X11 STATIC client_libraries ${CMAKE_DL_LIBS})
tavrin_dependency(fonts SHARED Freetype::Freetype Fontconfig::Fontconfig
  STATIC libfontconfig.a libfreetype.a libexpat.a libpng16.a no_web_fonts libbz2.a libz.a m)
tavrin_dependency(zlib SHARED ZLIB::ZLIB STATIC libz.a)
tavrin_dependency(deflate SHARED PkgConfig::LIBDEFLATE STATIC libdeflate.a)
tavrin_dependency(png SHARED PNG::PNG STATIC libpng16.a libz.a m)
tavrin_dependency(jpeg SHARED JPEG::JPEG STATIC libjpeg.a)
