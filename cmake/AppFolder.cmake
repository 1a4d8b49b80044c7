# The program's folder in the build: the sample data and the local pages beside the executables,
# for Linux and Windows alike. Each is made again only when its sources change, so a build with
# nothing changed runs nothing.

# Sample styles, backgrounds and the surname list. Made again only when the generator changes; the
# stamp marks a finished generation.
find_program(SYSTEM_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SYSTEM_PYTHON3)
    find_program(SYSTEM_PYTHON3 NAMES python3 REQUIRED)
endif()
file(GLOB MOQIAN_SAMPLE_TOOLS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.py)
# The stroke components are converted by hand and committed; the step copies them.
file(GLOB MOQIAN_SAMPLE_COMMITTED CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/stroke-components/*)
set(MOQIAN_SAMPLE_STAMP ${CMAKE_BINARY_DIR}/sample-data.stamp)
add_custom_command(OUTPUT ${MOQIAN_SAMPLE_STAMP}
    COMMAND ${SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/make-sample-data.py ${CMAKE_BINARY_DIR}/bin
    COMMAND ${CMAKE_COMMAND} -E touch ${MOQIAN_SAMPLE_STAMP}
    DEPENDS ${MOQIAN_SAMPLE_TOOLS} ${MOQIAN_SAMPLE_COMMITTED}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Generating sample styles, backgrounds and the surname list"
    USES_TERMINAL)
add_custom_target(sample-data ALL DEPENDS ${MOQIAN_SAMPLE_STAMP})

# The two local pages the link areas open, beside the program like its data.
file(GLOB MOQIAN_PAGES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pages/*)
set(MOQIAN_PAGE_COPIES)
foreach(page ${MOQIAN_PAGES})
    get_filename_component(name ${page} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/pages/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${CMAKE_BINARY_DIR}/bin/pages/${name}
        DEPENDS ${page})
    list(APPEND MOQIAN_PAGE_COPIES ${CMAKE_BINARY_DIR}/bin/pages/${name})
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin/pages)
add_custom_target(pages ALL DEPENDS ${MOQIAN_PAGE_COPIES})

# Everything an install copies. The run script builds it, and installing builds it first, so an
# install works whatever was built before.
add_custom_target(moqian-app)
add_dependencies(moqian-app moqian moqian-render icons sample-data pages)
install(CODE "
    execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target moqian-app
                    RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
        message(FATAL_ERROR \"Building what is installed failed\")
    endif()")
