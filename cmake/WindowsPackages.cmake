# Read by cpack before it makes each Windows package (CPACK_PROJECT_CONFIG_FILE,
# see Windows.cmake), with CPACK_GENERATOR set to the one at work.

# CMake's archive writer takes the locale from the environment when it adds the
# files, so a UTF-8 one here packs the Japanese names as UTF-8, marked as such,
# whatever locale cpack was started in. makensis, which cpack starts, reads the
# names in the staged folder by the same locale.
set(ENV{LC_ALL} C.UTF-8)

if(CPACK_GENERATOR STREQUAL "NSIS64")
    set(CPACK_PACKAGE_FILE_NAME "blend-composer-${CPACK_PACKAGE_VERSION}-setup-x64")
    # The setup program installs the folder's contents; the zip's top folder
    # would put the program one level down (CPack would drop it with a warning).
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
    # With an office's certificate (BLEND_SIGN_PKCS12), makensis signs the
    # uninstaller before it packs it into the setup program, and the setup program
    # once it is written (NSIS.template.in); %1 is the file.
    set(sign "${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/sign.sh")
    if("$ENV{BLEND_SIGN_PKCS12}" STREQUAL "")
        set(BLEND_NSIS_SIGNING "; Not signed: no certificate was given.")
    else()
        set(BLEND_NSIS_SIGNING "!uninstfinalize '\"${sign}\" \"%1\"' = 0\n!finalize '\"${sign}\" \"%1\"' = 0")
    endif()
endif()
