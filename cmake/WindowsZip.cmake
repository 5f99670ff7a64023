# Read by cpack before it packs the Windows zip (CPACK_PROJECT_CONFIG_FILE, see
# Windows.cmake). CMake's archive writer takes the locale from the environment when
# it adds the files, so a UTF-8 one here packs the Japanese names as UTF-8, marked
# as such, whatever locale cpack was started in.
set(ENV{LC_ALL} C.UTF-8)
