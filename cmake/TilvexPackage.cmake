# The Debian package made by scripts/package (cpack -G DEB). Its dependencies are what
# dpkg-shlibdeps finds the binary loading; nothing is listed by hand. scripts/package
# runs lintian on the result and fails on any error or warning.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tilvex)
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT "Quorvane <hello@quorvane.example>")
# The synopsis: Debian wants it without a leading article ("cash book ...").
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Record money received and paid out under named profiles, see totals and\\nreports, and export the ledger to a spreadsheet workbook. Nothing leaves\\nthe machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# CPack's strip keeps .comment (the compilers' version strings), which a Debian package
# leaves out; once the files are staged, take it out of the programs too.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/TilvexPackageStrip.cmake @ONLY CONTENT [[
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no programs staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
]])
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/TilvexPackageStrip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs (the folder picker, key names) in the user's language; the program runs
# in English dialogs without it, so it is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# "office" is no Debian archive section; "utils" is where small desktop tools go.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# Control files with the modes dpkg-deb would give them, whatever the umask of the build.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
