# The installed game: an FHS layout under the prefix, found again from the executable's own
# place (a relocated or packaged install works the same), with its desktop entry, AppStream
# metadata, icons and manual page, and the Debian package built from it (scripts/package).
include(GNUInstallDirs)

set(SHEEPISH_INSTALL_BINDIR games CACHE STRING "Executable folder under the prefix")
set(SHEEPISH_INSTALL_DATADIR share/games/sheepish CACHE STRING "Data folder under the prefix")
set(SHEEPISH_INSTALL_MODULEDIR lib/sheepish CACHE STRING "Loadable module folder under the prefix")

# The game looks for its parts relative to itself first, so these are paths from the
# executable's folder; the configured prefix is the fallback.
file(RELATIVE_PATH data_from_bin /p/${SHEEPISH_INSTALL_BINDIR} /p/${SHEEPISH_INSTALL_DATADIR})
file(RELATIVE_PATH modules_from_bin /p/${SHEEPISH_INSTALL_BINDIR} /p/${SHEEPISH_INSTALL_MODULEDIR})
set_property(SOURCE src/engine/platform/InstallLayout.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  SHEEPISH_DATA_FROM_BIN="${data_from_bin}"
  SHEEPISH_MODULES_FROM_BIN="${modules_from_bin}"
  SHEEPISH_INSTALL_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${SHEEPISH_INSTALL_DATADIR}"
  SHEEPISH_INSTALL_MODULE_DIR="${CMAKE_INSTALL_PREFIX}/${SHEEPISH_INSTALL_MODULEDIR}")

string(TIMESTAMP SHEEPISH_RELEASE_DATE "%Y-%m-%d" UTC)
set(pkg ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(gen ${CMAKE_BINARY_DIR}/packaging)

# Icons at the desktop's sizes, drawn from the one picture at build time.
set(SHEEPISH_ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/data/UI/Art/ICON/AppIcon.svg)
set(SHEEPISH_ICON_SIZES 16 22 24 32 48 64 128 256 512)
add_executable(sheepish_render_icon tools/install/render_icon.cpp)
target_compile_options(sheepish_render_icon PRIVATE ${SHEEPISH_WARNINGS})
target_link_libraries(sheepish_render_icon PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(icon_files)
foreach(size ${SHEEPISH_ICON_SIZES})
  list(APPEND icon_files ${gen}/icons/${size}x${size}/apps/sheepish.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND sheepish_render_icon ${SHEEPISH_ICON_SVG} ${gen}/icons ${SHEEPISH_ICON_SIZES}
  DEPENDS sheepish_render_icon ${SHEEPISH_ICON_SVG}
  COMMENT "Rendering the hicolor icons")

# The manual page, from --help.
add_custom_command(OUTPUT ${gen}/sheepish.6 ${gen}/sheepish.6.gz
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:sheepish> -DOUT=${gen}/sheepish.6
          -DVERSION=${PROJECT_VERSION} -DDATE=${SHEEPISH_RELEASE_DATE} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ManPage.cmake
  COMMAND gzip -9nf -k ${gen}/sheepish.6
  DEPENDS sheepish ${CMAKE_CURRENT_SOURCE_DIR}/cmake/ManPage.cmake
  COMMENT "Writing the manual page from --help")
# The Debian changelog, compressed as the policy asks (no name or time in the gzip header).
string(TIMESTAMP SHEEPISH_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file(${pkg}/changelog.in ${gen}/changelog @ONLY)
add_custom_command(OUTPUT ${gen}/changelog.gz
  COMMAND gzip -9nf -k ${gen}/changelog
  DEPENDS ${gen}/changelog)
add_custom_target(sheepish_desktop_files ALL DEPENDS ${icon_files} ${gen}/sheepish.6 ${gen}/changelog.gz)

configure_file(${pkg}/sheepish.metainfo.xml.in ${gen}/example.sheepish.Sheepish.metainfo.xml @ONLY)

# The web module calls libc only through curl, so the linker would leave libc out of its needs;
# a shared object that names no libc is one Debian refuses.
target_link_options(sheepish_web PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")

install(TARGETS sheepish RUNTIME DESTINATION ${SHEEPISH_INSTALL_BINDIR})
install(TARGETS sheepish_video sheepish_web LIBRARY DESTINATION ${SHEEPISH_INSTALL_MODULEDIR})
install(DIRECTORY data/ DESTINATION ${SHEEPISH_INSTALL_DATADIR})
install(FILES ${pkg}/sheepish.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gen}/example.sheepish.Sheepish.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${SHEEPISH_ICON_SIZES})
  install(FILES ${gen}/icons/${size}x${size}/apps/sheepish.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${SHEEPISH_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME sheepish.svg)
install(FILES ${gen}/sheepish.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${pkg}/copyright ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sheepish)

# The Debian package: scripts/package configures a Release tree with prefix /usr and runs cpack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sheepish)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sheepish developers <games@sheepish.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trick-puzzle platformer with a sheep")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${pkg}/description.txt)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://sheepish.example/)
# Runtime libraries as dpkg-shlibdeps finds them in the binaries, so names follow the release
# the package is built on (Debian 13's t64 renames included); no -dev package ever.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(SHEEPISH_TESTS)
  add_test(NAME install/relocated
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/installed_game.sh ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(install/relocated PROPERTIES LABELS install TIMEOUT 300)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME install/desktop-entry COMMAND ${DESKTOP_FILE_VALIDATE} ${pkg}/sheepish.desktop)
    set_tests_properties(install/desktop-entry PROPERTIES LABELS install FAIL_REGULAR_EXPRESSION "error|warning")
  endif()
  find_program(APPSTREAMCLI appstreamcli)
  if(APPSTREAMCLI)
    add_test(NAME install/metainfo
      COMMAND ${APPSTREAMCLI} validate --no-net --explain ${gen}/example.sheepish.Sheepish.metainfo.xml)
    set_tests_properties(install/metainfo PROPERTIES LABELS install)
  endif()
  # The package: built from this tree, installed into a scratch root, played from there, lintian.
  find_program(LINTIAN lintian)
  if(LINTIAN)
    add_test(NAME install/debian-package
      COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/package --build-dir ${CMAKE_BINARY_DIR} --out ${CMAKE_BINARY_DIR}/package-test)
    set_tests_properties(install/debian-package PROPERTIES LABELS install TIMEOUT 600 RUN_SERIAL TRUE)
  endif()
  # A player's machine gets runtime libraries only, named as this Debian release names them.
  add_test(NAME install/setup-runtime
    COMMAND sh -c "list=$(\"$1\" --runtime --list) && echo \"$list\" | grep -q '^libsdl2-2\\.0-0' && ! echo \"$list\" | grep -- '-dev$'"
            sh ${CMAKE_CURRENT_SOURCE_DIR}/scripts/setup)
  set_tests_properties(install/setup-runtime PROPERTIES LABELS install)
  # The manual page reads without a warning from man's own formatter.
  find_program(MAN man)
  if(MAN)
    add_test(NAME install/man-page
      COMMAND sh -c "out=$(LC_ALL=C.UTF-8 MANWIDTH=80 \"$1\" --warnings -E UTF-8 -l -Tutf8 -Z \"$2\" 2>&1 >/dev/null); [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
              sh ${MAN} ${gen}/sheepish.6)
    set_tests_properties(install/man-page PROPERTIES LABELS install)
  endif()
endif()

# The desktop window under a window manager on a virtual display: full screen and the window's
# place kept across starts, a small screen, the minimum size, pause on focus loss, and the
# processor left alone while minimised, and a terminal left empty by a healthy start.
if(SHEEPISH_TESTS)
  find_program(XVFB_RUN xvfb-run)
  find_program(OPENBOX openbox)
  find_program(XDOTOOL xdotool)
  find_program(XMESSAGE xmessage)
  if(XVFB_RUN AND OPENBOX AND XDOTOOL AND XMESSAGE)
    foreach(case quiet-start fullscreen geometry small-screen focus minimise)
      set(screen 1920x1080x24)
      if(case STREQUAL "small-screen")
        set(screen 1024x600x24)
      endif()
      add_test(NAME window/desktop/${case}
        COMMAND ${XVFB_RUN} -a -s "-screen 0 ${screen}" bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/app/window_desktop.sh
                $<TARGET_FILE:sheepish> ${CMAKE_BINARY_DIR}/tests/window-desktop/${case} ${case})
      set_tests_properties(window/desktop/${case} PROPERTIES LABELS window RUN_SERIAL TRUE TIMEOUT 120)
    endforeach()
  endif()
endif()
