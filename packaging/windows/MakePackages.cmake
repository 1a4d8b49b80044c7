# Run by the `packages` target (cmake -P): installs the Windows folder into a stage, packs it as a
# zip with one top folder, and builds the NSIS installer whose uninstaller removes exactly the
# files it installed.
foreach(var BUILD_DIR SOURCE_DIR VERSION ZIP SETUP ICO)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()
set(name moqian-${VERSION}-win64)
set(stage_root ${BUILD_DIR}/stage)
set(stage ${stage_root}/${name})
file(REMOVE_RECURSE ${stage_root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${name}
                WORKING_DIRECTORY ${stage_root} COMMAND_ERROR_IS_FATAL ANY)

if(NOT MAKENSIS)
    message(FATAL_ERROR "makensis is missing (Debian package nsis): no installer")
endif()
# Files first, then folders deepest first, so that each RMDir meets an empty folder.
file(GLOB_RECURSE files RELATIVE ${stage} LIST_DIRECTORIES false ${stage}/*)
file(GLOB_RECURSE folders RELATIVE ${stage} LIST_DIRECTORIES true ${stage}/*)
list(REMOVE_ITEM folders ${files})
list(SORT files)
list(SORT folders ORDER DESCENDING)
set(lines "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND lines "    Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND lines "    RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
set(MOQIAN_UNINSTALL_LINES "${lines}")
set(MOQIAN_STAGE ${stage})
set(MOQIAN_SETUP ${SETUP})
set(MOQIAN_ICO ${ICO})
set(PROJECT_VERSION ${VERSION})
configure_file(${SOURCE_DIR}/packaging/windows/moqian.nsi.in ${BUILD_DIR}/moqian.nsi @ONLY)
file(REMOVE ${SETUP})
execute_process(COMMAND ${MAKENSIS} -INPUTCHARSET UTF8 -V2 ${BUILD_DIR}/moqian.nsi
                COMMAND_ERROR_IS_FATAL ANY)
