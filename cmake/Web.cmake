# The browser build's libraries: built by scripts/web.d/deps.sh from Debian's source packages into
# SHEEPISH_WEB_PREFIX, and named here as the desktop's targets are, so the layers link the same
# way. Header-only libraries (nlohmann json, fast_float) are Debian's own, seen through a folder
# that holds just them, so the host's C library headers never mix with emscripten's.
set(SHEEPISH_WEB_PREFIX "" CACHE PATH "where scripts/web built the browser's libraries")
if(NOT EXISTS "${SHEEPISH_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in '${SHEEPISH_WEB_PREFIX}': build with scripts/web")
endif()
set(SHEEPISH_TESTS OFF CACHE BOOL "" FORCE)
set(SHEEPISH_BENCH OFF CACHE BOOL "" FORCE)

set(web_lib "${SHEEPISH_WEB_PREFIX}/lib")
set(web_inc "${SHEEPISH_WEB_PREFIX}/include")
set(web_hdr "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${web_hdr}")
foreach(dir nlohmann fast_float)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/setup --web installs it")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${web_hdr}/${dir}" SYMBOLIC)
endforeach()

function(sheepish_web_lib target)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LINK;COMPILE;LINK_OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${ARG_INCLUDE})
  target_link_libraries(${target} INTERFACE ${ARG_LINK})
  target_compile_options(${target} INTERFACE ${ARG_COMPILE})
  target_link_options(${target} INTERFACE ${ARG_LINK_OPTIONS})
endfunction()

# -pthread everywhere: the engine rasterises pictures, loads scenes and talks to the network on
# threads, and every object of a program with shared memory must be built for it.
sheepish_web_lib(Threads::Threads COMPILE -pthread LINK_OPTIONS -pthread)
sheepish_web_lib(nlohmann_json::nlohmann_json INCLUDE ${web_hdr})
# Emscripten's own sysroot holds SDL 1 headers under include/SDL: ours come first.
sheepish_web_lib(SDL2::SDL2
  INCLUDE ${web_inc}/SDL2 ${web_inc}
  LINK ${web_lib}/libSDL2.a)
sheepish_web_lib(SDL2_image::SDL2_image
  LINK ${web_lib}/libSDL2_image.a ${web_lib}/libpng16.a ${web_lib}/libz.a)
sheepish_web_lib(SDL2_ttf::SDL2_ttf
  LINK ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a ${web_lib}/libz.a)
sheepish_web_lib(box2d::box2d INCLUDE ${web_inc}
  LINK ${web_lib}/libbox2d.a)
sheepish_web_lib(PkgConfig::VORBISFILE INCLUDE ${web_inc}
  LINK ${web_lib}/libvorbisfile.a ${web_lib}/libvorbis.a ${web_lib}/libogg.a)
# MD5 and SHA-1 through OpenSSL's names (web/compat/openssl), over libmd: only its two headers
# are seen, not the other libraries beside them.
file(MAKE_DIRECTORY "${web_hdr}/md")
foreach(header md5.h sha1.h)
  file(CREATE_LINK "${web_inc}/${header}" "${web_hdr}/md/${header}" SYMBOLIC)
endforeach()
sheepish_web_lib(OpenSSL::Crypto
  INCLUDE ${CMAKE_CURRENT_SOURCE_DIR}/web/compat ${web_hdr}/md
  LINK ${web_lib}/libmd.a)
# No font folders in a browser: the fonts are packed with the data (see FontLibrary).
sheepish_web_lib(Fontconfig::Fontconfig)
add_compile_options(-pthread)
# clang's view of two things gcc does not flag: coroutines from <experimental/coroutine> (the only
# ones libc++ 13 has), and a member that overrides by signature without saying so (ThanksUI::Show;
# left to its owners, noted for them).
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-inconsistent-missing-override)

# Desktop-only sources, left out of the layers here (the browser's replace them).
set(SHEEPISH_DESKTOP_ONLY
  "/src/engine/(render/video/VpxVideo|services/web/CurlWeb|services/Web|platform/MainLoop|platform/Storage)\\.cpp$")

# The game as the page loads it: sheepish.js + sheepish.wasm; the data is packed separately by
# scripts/web (file_packager), so a change of data does not relink the game.
function(sheepish_web_executable target)
  target_link_options(${target} PRIVATE
    -pthread -sPTHREAD_POOL_SIZE=6 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js -sEXIT_RUNTIME=0
    -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web,worker,node
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain','addRunDependency','removeRunDependency']"
    --js-library ${CMAKE_CURRENT_SOURCE_DIR}/web/library_sheepish.js
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['sheepish_sdl_deps']"
    -Wno-pthreads-mem-growth)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()

# The benchmark's baseline (web/bench/bare.cpp): built with the game's flags, loaded by the same
# page with the same data package (scripts/web.d/bench.mjs).
function(sheepish_web_bare)
  add_executable(bench_bare_web web/bench/bare.cpp)
  target_link_libraries(bench_bare_web PRIVATE SDL2::SDL2 SDL2_ttf::SDL2_ttf Threads::Threads)
  sheepish_web_executable(bench_bare_web)
endfunction()
