# The `windows` preset's toolchain: finds the Qt for Windows (MinGW) and loads the MinGW toolchain
# through Qt's own toolchain file, which adds Qt's CMake packages and platform modules.
#
# Qt's folder comes from MOQIAN_QT_WINDOWS_DIR (cache or environment), else the cache folder
# scripts/windows-qt.sh unpacks the ready copy into and scripts/build-qt-windows builds into.
if(NOT MOQIAN_QT_WINDOWS_DIR)
    if(DEFINED ENV{MOQIAN_QT_WINDOWS_DIR} AND NOT "$ENV{MOQIAN_QT_WINDOWS_DIR}" STREQUAL "")
        set(MOQIAN_QT_WINDOWS_DIR "$ENV{MOQIAN_QT_WINDOWS_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(MOQIAN_QT_WINDOWS_DIR "$ENV{XDG_CACHE_HOME}/moqian/qt-6.4.2-mingw")
    else()
        set(MOQIAN_QT_WINDOWS_DIR "$ENV{HOME}/.cache/moqian/qt-6.4.2-mingw")
    endif()
endif()
set(MOQIAN_QT_WINDOWS_DIR "${MOQIAN_QT_WINDOWS_DIR}" CACHE PATH "Qt for Windows (MinGW) folder")
# try_compile runs this file again in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOQIAN_QT_WINDOWS_DIR)

set(_moqian_qt_toolchain "${MOQIAN_QT_WINDOWS_DIR}/lib/cmake/Qt6/qt.toolchain.cmake")
if(NOT EXISTS "${_moqian_qt_toolchain}")
    message(FATAL_ERROR "No Qt for Windows in ${MOQIAN_QT_WINDOWS_DIR}: run scripts/windows-qt.sh "
                        "(unpacks the ready copy) or scripts/build-qt-windows (builds it).")
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE "${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake" CACHE FILEPATH "")
# Qt's build-time tools (moc, uic, rcc) are Debian's own, of the same version.
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
include("${_moqian_qt_toolchain}")

# giflib for MinGW, a static library (Debian has none): from MOQIAN_GIFLIB_WINDOWS_DIR (cache or
# environment), else the cache folder scripts/windows-giflib unpacks the ready copy into. Named
# here so that the project's find_package(GIF) takes it instead of searching.
if(NOT MOQIAN_GIFLIB_WINDOWS_DIR)
    if(DEFINED ENV{MOQIAN_GIFLIB_WINDOWS_DIR} AND NOT "$ENV{MOQIAN_GIFLIB_WINDOWS_DIR}" STREQUAL "")
        set(MOQIAN_GIFLIB_WINDOWS_DIR "$ENV{MOQIAN_GIFLIB_WINDOWS_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(MOQIAN_GIFLIB_WINDOWS_DIR "$ENV{XDG_CACHE_HOME}/moqian/giflib-5.2.1-mingw")
    else()
        set(MOQIAN_GIFLIB_WINDOWS_DIR "$ENV{HOME}/.cache/moqian/giflib-5.2.1-mingw")
    endif()
endif()
set(MOQIAN_GIFLIB_WINDOWS_DIR "${MOQIAN_GIFLIB_WINDOWS_DIR}" CACHE PATH
    "giflib for Windows (MinGW) folder")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MOQIAN_GIFLIB_WINDOWS_DIR)
if(NOT EXISTS "${MOQIAN_GIFLIB_WINDOWS_DIR}/lib/libgif.a")
    message(FATAL_ERROR "No giflib for Windows in ${MOQIAN_GIFLIB_WINDOWS_DIR}: run "
                        "scripts/windows-giflib (unpacks the ready copy).")
endif()
set(GIF_INCLUDE_DIR "${MOQIAN_GIFLIB_WINDOWS_DIR}/include" CACHE PATH "")
set(GIF_LIBRARY "${MOQIAN_GIFLIB_WINDOWS_DIR}/lib/libgif.a" CACHE FILEPATH "")
