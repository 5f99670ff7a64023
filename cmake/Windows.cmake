# The Windows program as a folder that runs where it is unzipped or installed,
# packed by CPack into blend-composer-windows-x64.zip and the setup program
# (scripts/windows.sh, `cpack --preset windows`): the program, only the Qt and
# mingw DLLs that it and its two plugins import (and what those import), the
# plugins, the examples, the shipped font with its licence, and the read-me with
# Windows line ends.

# The DLLs come from Qt's bin folder and the compiler's runtime folders, where the
# cross build found them. A DLL found in neither is part of Windows.
set(blend_dll_dirs ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    get_filename_component(dir ${path} DIRECTORY)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND blend_dll_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES blend_dll_dirs)

# The tests run each test program through Wine (CMAKE_CROSSCOMPILING_EMULATOR, the
# windows preset); Wine finds the DLLs through WINEPATH, whose folders are Windows
# paths (Wine's drive Z: is the root). Its prefix is the project's own, kept with
# the Qt cache; quiet, and without the dialogs that offer to install Mono or Gecko.
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    if(DEFINED ENV{XDG_CACHE_HOME})
        set(blend_cache $ENV{XDG_CACHE_HOME})
    else()
        set(blend_cache $ENV{HOME}/.cache)
    endif()
    set(BLEND_WINEPREFIX ${blend_cache}/blend-composer/wine CACHE PATH "The Wine prefix the tests run in")
    set(winepath)
    foreach(dir ${blend_dll_dirs})
        string(REPLACE "/" "\\" dir "Z:${dir}")
        list(APPEND winepath "${dir}")
    endforeach()
    # A string to append to a test's ENVIRONMENT: the semicolons between
    # WINEPATH's folders are escaped, so that they stay in its value.
    list(JOIN winepath "\\;" winepath)
    set(BLEND_WINE_ENVIRONMENT
        "WINEPREFIX=${BLEND_WINEPREFIX};WINEPATH=${winepath};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
endif()

# What imports what is read with the cross binutils' objdump.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${CMAKE_OBJDUMP})
endif()
# Only the DLLs in those folders are taken: the names found there, in either case.
# CMake 3.25 looks an imported DLL up by its name in lower case (later versions
# keep the case), and on Linux no folder has qt6core.dll; a folder of lower-case
# links to the DLLs whose names are not lower case lets it find them. Installing
# a link installs the file it points to beside it, under its own name
# (FOLLOW_SYMLINK_CHAIN); the links themselves are removed after (below).
set(blend_own_dlls)
set(blend_dll_links ${CMAKE_BINARY_DIR}/dll-links)
file(REMOVE_RECURSE ${blend_dll_links})
file(MAKE_DIRECTORY ${blend_dll_links})
foreach(dir ${blend_dll_dirs})
    file(GLOB dlls RELATIVE ${dir} ${dir}/*.dll)
    foreach(dll ${dlls})
        string(TOLOWER ${dll} lower)
        if(NOT lower STREQUAL dll)
            file(CREATE_LINK ${dir}/${dll} ${blend_dll_links}/${lower} SYMBOLIC)
        endif()
        foreach(name ${dll} ${lower})
            string(REGEX REPLACE "([.+])" "\\\\\\1" name ${name})
            list(APPEND blend_own_dlls "^${name}$")
        endforeach()
    endforeach()
endforeach()
list(REMOVE_DUPLICATES blend_own_dlls)

install(TARGETS blend-composer RUNTIME_DEPENDENCY_SET blend_dlls RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin RUNTIME_DEPENDENCY_SET blend_dlls
        LIBRARY DESTINATION platforms RUNTIME DESTINATION platforms)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin RUNTIME_DEPENDENCY_SET blend_dlls
        LIBRARY DESTINATION styles RUNTIME DESTINATION styles)
install(RUNTIME_DEPENDENCY_SET blend_dlls DIRECTORIES ${blend_dll_dirs} ${blend_dll_links}
        PRE_INCLUDE_REGEXES ${blend_own_dlls} PRE_EXCLUDE_REGEXES ".*" RUNTIME DESTINATION .)
install(CODE [[
    file(GLOB dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*.dll")
    foreach(dll ${dlls})
        if(IS_SYMLINK "${dll}")
            file(REMOVE "${dll}")
        endif()
    endforeach()
]])

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION .)
set(BLEND_SHIPPED_FONT_LICENSE /usr/share/doc/fonts-ipafont-gothic/copyright
    CACHE FILEPATH "The licence of the shipped font")
install(FILES ${BLEND_SHIPPED_FONT} DESTINATION fonts)
install(FILES ${BLEND_SHIPPED_FONT_LICENSE} DESTINATION fonts RENAME IPA_Font_License.txt)
# Windows' Notepad reads UTF-8; the read-me gets Windows line ends. The read-me
# has no @NAME@ for configure_file to replace.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

# The folder carries no symbols: the program and every DLL in it are stripped, the
# Qt and mingw ones too, which CMake's own stripping (--strip, CPACK_STRIP_FILES)
# leaves out. The build folder keeps its programs as they were linked.
# strip writes the time of stripping into a PE file's header unless
# SOURCE_DATE_EPOCH names another, and CPack installs once for each package: each
# file keeps the time its header had, so that the zip and the setup program carry
# the same bytes.
string(CONFIGURE [[
    function(read_le32 file offset out)
        file(READ "${file}" hex OFFSET ${offset} LIMIT 4 HEX)
        string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" hex "${hex}")
        math(EXPR value "0x${hex}")
        set(${out} ${value} PARENT_SCOPE)
    endfunction()
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    file(GLOB binaries "${folder}/*.exe" "${folder}/*.dll" "${folder}/platforms/*.dll" "${folder}/styles/*.dll")
    foreach(binary ${binaries})
        read_le32("${binary}" 60 header)  # e_lfanew: where the PE header starts
        math(EXPR header "${header} + 8")  # its TimeDateStamp
        read_le32("${binary}" ${header} stamp)
        execute_process(COMMAND "@CMAKE_COMMAND@" -E env SOURCE_DATE_EPOCH=${stamp}
                                "@CMAKE_STRIP@" --strip-unneeded "${binary}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
]] strip_all @ONLY)
install(CODE "${strip_all}")

# Two packages from the same install rules: the setup program, which is how a
# perfumer gets the program, and the zip, the portable folder for a USB stick.
set(CPACK_GENERATOR ZIP NSIS64)
set(CPACK_PACKAGE_NAME BlendComposer)
set(CPACK_PACKAGE_VENDOR "Blend Composer team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Compose and print trial fragrance blends")
set(CPACK_PACKAGE_FILE_NAME blend-composer-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
# The zip's names marked as UTF-8 and the setup program's file name
# (WindowsPackages.cmake, read as each package is made). CPack's zip marks a name
# as UTF-8 only when it runs in a UTF-8 locale (in the C locale it cannot pack the
# Japanese names at all); without the mark Windows reads "ベース情報.txt" in the
# local code page, garbled.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/WindowsPackages.cmake)
# With an office's certificate (BLEND_SIGN_PKCS12), the staged program and DLLs
# are signed before each package is packed (WindowsSigning.cmake).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/WindowsSigning.cmake)

# The setup program (blend-composer-<version>-setup-x64.exe): CPack's NSIS
# generator with the project's own template (packaging/windows/NSIS.template.in,
# which says why), 64-bit like the program. It installs for the user into
# %LOCALAPPDATA%\Programs\Blend Composer, since the program keeps VBdata beside
# itself; the uninstall entry's key stays the same from version to version, so
# that a newer setup program finds the older copy and goes over it.
list(APPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Blend Composer")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY BlendComposer)
set(CPACK_NSIS_PACKAGE_NAME "Blend Composer")
set(CPACK_NSIS_DISPLAY_NAME "Blend Composer")
set(CPACK_NSIS_INSTALLED_ICON_NAME blend-composer.exe)
set(CPACK_NSIS_MUI_ICON ${BLEND_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${BLEND_WINDOWS_ICON})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
include(CPack)
