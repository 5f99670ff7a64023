# blend_rawimage turns the PNG assets into raw pixels while building (app/). It
# runs on the build machine, so in a cross build (Windows from Linux) it is built
# apart, for the build machine and against its Qt (cmake/host-tools).
# Gives BLEND_RAWIMAGE (the command) and BLEND_RAWIMAGE_DEPENDS (what a custom
# command that runs it depends on).
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(blend_host_tools ${CMAKE_BINARY_DIR}/host-tools)
    ExternalProject_Add(blend_host_tools
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host-tools
        BINARY_DIR ${blend_host_tools}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DBLEND_SOURCE_DIR=${PROJECT_SOURCE_DIR}
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${blend_host_tools}/blend_rawimage
        BUILD_ALWAYS ON
    )
    set(BLEND_RAWIMAGE ${blend_host_tools}/blend_rawimage)
    set(BLEND_RAWIMAGE_DEPENDS blend_host_tools ${BLEND_RAWIMAGE})
else()
    add_executable(blend_rawimage ${PROJECT_SOURCE_DIR}/assets/rawimage.cpp)
    target_link_libraries(blend_rawimage PRIVATE Qt6::Gui blend_warnings)
    set(BLEND_RAWIMAGE $<TARGET_FILE:blend_rawimage>)
    set(BLEND_RAWIMAGE_DEPENDS blend_rawimage)
endif()
