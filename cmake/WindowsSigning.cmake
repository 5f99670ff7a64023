# Run by cpack for each Windows package after it has staged the files and before
# it packs them (CPACK_PRE_BUILD_SCRIPTS, see Windows.cmake). With an office's
# certificate (BLEND_SIGN_PKCS12, docs/WINDOWS.md) the program and every DLL are
# signed there, so that the zip and the setup program carry signed files; without
# one, nothing is done and the packages are as they always were.
cmake_policy(VERSION 3.25)  # cpack reads this script under the oldest policies
if("$ENV{BLEND_SIGN_PKCS12}" STREQUAL "")
    return()
endif()

# A signature holds its signing time (and a timestamp, when a server gives one),
# so signing the same file again gives other bytes. CPack stages the files once
# for each package: each file is signed once, and the next package gets the same
# signed bytes, so that the zip and the setup program still carry the same files.
# The key is the unsigned file, the certificate and the timestamp server; the
# package step empties the folder before it packs.
set(signed_dir "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/signed")
file(MAKE_DIRECTORY "${signed_dir}")
file(SHA256 "$ENV{BLEND_SIGN_PKCS12}" certificate_hash)
set(sign "${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/sign.sh")

# Every program and DLL the package carries, wherever it is in the folder.
file(GLOB_RECURSE binaries LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER binaries INCLUDE REGEX "\\.([eE][xX][eE]|[dD][lL][lL])$")
foreach(binary ${binaries})
    file(SHA256 "${binary}" unsigned_hash)
    string(SHA256 key "${unsigned_hash} ${certificate_hash} $ENV{BLEND_SIGN_TIMESTAMP_URL}")
    if(NOT EXISTS "${signed_dir}/${key}")
        execute_process(COMMAND "${sign}" "${binary}" COMMAND_ERROR_IS_FATAL ANY)
        # Whole or not at all: a copy cut short must not be taken for a signed file.
        file(COPY_FILE "${binary}" "${signed_dir}/${key}.part")
        file(RENAME "${signed_dir}/${key}.part" "${signed_dir}/${key}")
    else()
        file(COPY_FILE "${signed_dir}/${key}" "${binary}")
    endif()
endforeach()
list(LENGTH binaries count)
message(STATUS "${count} programs and DLLs signed in ${CPACK_TEMPORARY_DIRECTORY}")
