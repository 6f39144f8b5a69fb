# The desktop game a family installs: `make install` (PREFIX, DESTDIR) puts the player, its assets and
# compiled scenes, the menu entry, the icons and the AppStream metainfo in the usual places, and
# `make package` builds a Debian package of the same files. The installed player finds its data from
# where it is (CHALKWICK_INSTALLED_DATA, relative to its program), so it needs no flags.
include(GNUInstallDirs)

set(CHALKWICK_APP_ID co.kestrow.chalkwick)
set(chalkwick_data_dir ${CMAKE_INSTALL_DATADIR}/chalkwick)
set(chalkwick_packaging ${CMAKE_SOURCE_DIR}/packaging)

file(RELATIVE_PATH chalkwick_data_from_program ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/chalkwick)
# Beside the build tree's own paths, for every program that sets up the player's files.
target_compile_definitions(chalkwick_asset_paths INTERFACE CHALKWICK_INSTALLED_DATA="${chalkwick_data_from_program}")

install(TARGETS chalkwick_player RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The video module, loaded only for --video, from the program's private library folder.
install(TARGETS easel_video_module LIBRARY DESTINATION lib/chalkwick)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${chalkwick_data_dir}/assets)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${chalkwick_data_dir}/compiled
        FILES_MATCHING PATTERN "*.csb")
install(FILES ${chalkwick_packaging}/${CHALKWICK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${chalkwick_packaging}/${CHALKWICK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(pixels 16 24 32 48 64 128 256 512)
  install(FILES ${chalkwick_packaging}/icons/${pixels}x${pixels}/${CHALKWICK_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${pixels}x${pixels}/apps)
endforeach()
install(FILES ${chalkwick_packaging}/icons/${CHALKWICK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chalkwick)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR Kestrow)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A classroom of games for small children")
set(CPACK_PACKAGE_DESCRIPTION
    "Tidy the classroom, draw, mend instruments, solve puzzles, cook and dress up\nwith a teacher and five pupils. The mouse is one finger.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kestrow <games@kestrow.co>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime Debian packages come from the libraries the player links (dpkg-shlibdeps); the GL driver
# is loaded at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0 | libegl-vendor, libgl1-mesa-dri")
include(CPack)
