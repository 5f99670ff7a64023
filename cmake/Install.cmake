# A portable folder: the program with its icon, a desktop entry template and the
# script that registers it for the user's menu. The data folder VBdata is made
# beside the program when something is first saved, so install where you can write.
install(TARGETS blend-composer RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg DESTINATION . RENAME blend-composer.svg)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.png DESTINATION . RENAME blend-composer.png)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/blend-composer.desktop.in DESTINATION .)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/register-menu.sh DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION . OPTIONAL)

set(CPACK_GENERATOR TGZ)
set(CPACK_PACKAGE_NAME BlendComposer)
set(CPACK_PACKAGE_VENDOR "Blend Composer team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Compose and print trial fragrance blends")
set(CPACK_PACKAGE_FILE_NAME "BlendComposer-${PROJECT_VERSION}-linux-x86_64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
