# Installing and packaging: `cmake --install build --prefix P` (or `make install` in the
# build folder) lays the game out as a Linux desktop expects; `cpack -G DEB` (or
# `make package`) wraps the same files in a Debian package.
include(GNUInstallDirs)

set(VARNOCK_APP_ID io.github.varnock.Varnock)

# The desktop icon at the usual sizes, cut from the cabinet art by artgen.
set(_icons_dir ${CMAKE_BINARY_DIR}/icons)
set(_icons_stamp ${CMAKE_BINARY_DIR}/icons.stamp)
add_custom_command(
  OUTPUT ${_icons_stamp}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${VARNOCK_SANITIZE_ENV}
          $<TARGET_FILE:artgen> --icons ${_icons_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${_icons_stamp}
  DEPENDS artgen
  COMMENT "Generating the desktop icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${_icons_stamp})

configure_file(${CMAKE_SOURCE_DIR}/packaging/${VARNOCK_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${VARNOCK_APP_ID}.metainfo.xml @ONLY)

install(TARGETS varnock RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET varnock-sim)
  install(TARGETS varnock-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The program looks for these in ../share/varnock beside its bin folder.
install(DIRECTORY ${VARNOCK_OUT}/Bitmaps ${VARNOCK_OUT}/Sounds
        DESTINATION ${CMAKE_INSTALL_DATADIR}/varnock)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${VARNOCK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${VARNOCK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${_icons_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME varnock)
set(CPACK_PACKAGE_VENDOR "Varnock")
set(CPACK_PACKAGE_CONTACT "Varnock developers <varnock@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "British pub fruit machine with a football feature board")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries are found by dpkg-shlibdeps; what the program loads at run time
# (Qt's window-system plugins, the font its captions use) is declared by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
include(CPack)

# Installs into a fresh folder, starts the installed program far enough to find its
# pictures and sounds, and checks the desktop entry and the metainfo.
add_test(NAME install
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/install-test ${VARNOCK_APP_ID})
set_tests_properties(install PROPERTIES TIMEOUT 300
  ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config;SDL_AUDIODRIVER=dummy")
