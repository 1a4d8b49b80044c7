# The Windows program as one self-contained folder, like the Linux install: the two programs, the
# Qt DLLs and plugins they load, the MinGW runtime, qt.conf, Qt's Chinese translations, the sample
# data and the licences. `cmake --install` writes that folder; the `packages` target makes
# moqian-<version>-win64.zip and the installer moqian-<version>-setup.exe from it.

# The icon the program draws, as the executable's icon resource; moqian-icons runs under Wine.
set(MOQIAN_ICO ${CMAKE_BINARY_DIR}/moqian.ico)
add_custom_command(OUTPUT ${MOQIAN_ICO}
    COMMAND ${SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/packaging/windows/make-icon.py
            ${CMAKE_BINARY_DIR}/icons ${MOQIAN_ICO}
    DEPENDS icons ${PROJECT_SOURCE_DIR}/packaging/windows/make-icon.py)
add_custom_target(windows-icon DEPENDS ${MOQIAN_ICO})
foreach(program moqian moqian-render)
    set(MOQIAN_EXE ${program}.exe)
    set(MOQIAN_FILE_DESCRIPTION "墨签")
    if(program STREQUAL moqian-render)
        set(MOQIAN_FILE_DESCRIPTION "墨签命令行签名绘制")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/moqian.rc.in
                   ${CMAKE_BINARY_DIR}/${program}.rc @ONLY)
    set_source_files_properties(${CMAKE_BINARY_DIR}/${program}.rc TARGET_DIRECTORY ${program}
                                PROPERTIES OBJECT_DEPENDS ${MOQIAN_ICO})
    target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/${program}.rc)
    add_dependencies(${program} windows-icon)
endforeach()

set(MOQIAN_QT_PLUGINS platforms/qwindows.dll platforms/qoffscreen.dll imageformats/qjpeg.dll
                      imageformats/qico.dll styles/qwindowsvistastyle.dll)
set(MOQIAN_QT_TRANSLATIONS /usr/share/qt6/translations/qtbase_zh_CN.qm)

install(TARGETS moqian moqian-render RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport> ${MOQIAN_MINGW_RUNTIME_DLLS}
              ${PROJECT_SOURCE_DIR}/packaging/windows/qt.conf ${MOQIAN_ICO}
        DESTINATION .)
foreach(plugin IN LISTS MOQIAN_QT_PLUGINS)
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${MOQIAN_QT_WINDOWS_DIR}/plugins/${plugin} DESTINATION ${folder})
endforeach()
install(FILES ${MOQIAN_QT_TRANSLATIONS} DESTINATION translations)
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/fonts ${CMAKE_BINARY_DIR}/bin/images
                  ${CMAKE_BINARY_DIR}/bin/data ${CMAKE_BINARY_DIR}/bin/licenses
                  ${CMAKE_BINARY_DIR}/bin/pages
        DESTINATION .)
# Windows users unpack zips that cannot hold links: the pieces of a style that share one font
# file get copies of it (the program loads identical bytes only once).
install(CODE "
    file(GLOB_RECURSE links LIST_DIRECTORIES false \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/fonts/*\")
    foreach(link IN LISTS links)
        if(IS_SYMLINK \"\${link}\")
            file(REAL_PATH \"\${link}\" target)
            file(REMOVE \"\${link}\")
            file(COPY_FILE \"\${target}\" \"\${link}\")
        endif()
    endforeach()")
# The program's own licence, GPL-3.0-or-later, beside it.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
# Qt is LGPL-3 (which builds on GPL-3); the MinGW runtime DLLs come with their own terms.
install(FILES /usr/share/common-licenses/LGPL-3 /usr/share/common-licenses/GPL-3
        DESTINATION licenses/Qt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses/MinGW-w64
        RENAME gcc-runtime.txt)
# giflib (MIT) is linked in statically: its licence travels with the program.
install(FILES ${MOQIAN_GIFLIB_WINDOWS_DIR}/COPYING DESTINATION licenses/giflib)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses/MinGW-w64
        RENAME winpthreads.txt)

find_program(MAKENSIS makensis)
set(MOQIAN_ZIP ${CMAKE_BINARY_DIR}/moqian-${PROJECT_VERSION}-win64.zip)
set(MOQIAN_SETUP ${CMAKE_BINARY_DIR}/moqian-${PROJECT_VERSION}-setup.exe)
# Packed again only when something the folder is made of changed: the programs, the sample data,
# the pages, the icon, the packaging files or the install rules (cmake_install.cmake is rewritten
# only when they change).
file(GLOB MOQIAN_PACKAGING_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/*)
add_custom_command(OUTPUT ${MOQIAN_ZIP} ${MOQIAN_SETUP}
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DVERSION=${PROJECT_VERSION} -DZIP=${MOQIAN_ZIP} -DSETUP=${MOQIAN_SETUP}
            -DICO=${MOQIAN_ICO} -DMAKENSIS=${MAKENSIS}
            -P ${PROJECT_SOURCE_DIR}/packaging/windows/MakePackages.cmake
    DEPENDS moqian moqian-render ${MOQIAN_SAMPLE_STAMP} ${MOQIAN_PAGE_COPIES} ${MOQIAN_ICO}
            ${MOQIAN_PACKAGING_FILES} ${CMAKE_BINARY_DIR}/cmake_install.cmake
    COMMENT "Packing moqian-${PROJECT_VERSION}-win64.zip and moqian-${PROJECT_VERSION}-setup.exe"
    USES_TERMINAL)
add_custom_target(packages DEPENDS ${MOQIAN_ZIP} ${MOQIAN_SETUP})
add_dependencies(packages moqian-app windows-icon)

if(BUILD_TESTING)
    add_subdirectory(tests/windows)
endif()
