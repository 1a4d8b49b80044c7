# Windows programs of this build run under Wine on the build machine: the tools that make files at
# build time (the icon pictures) and the Wine tests. Included before the programs are defined, so
# that every executable gets the Wine wrapper as its emulator.
set(MOQIAN_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "Wine prefix of this build's runs")
set(MOQIAN_QT_WINDOWS_BIN "${MOQIAN_QT_WINDOWS_DIR}/bin")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE MOQIAN_MINGW_LIBSTDCXX OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(MOQIAN_MINGW_GCC_BIN "${MOQIAN_MINGW_LIBSTDCXX}" DIRECTORY)
set(MOQIAN_MINGW_RUNTIME_DLLS
    "${MOQIAN_MINGW_GCC_BIN}/libstdc++-6.dll" "${MOQIAN_MINGW_GCC_BIN}/libgcc_s_seh-1.dll"
    "/usr/${MOQIAN_MINGW_TRIPLET}/lib/libwinpthread-1.dll")
foreach(dll IN LISTS MOQIAN_MINGW_RUNTIME_DLLS)
    if(NOT EXISTS "${dll}")
        message(FATAL_ERROR "MinGW runtime ${dll} is missing (g++-mingw-w64-x86-64-posix)")
    endif()
endforeach()

# Wine sees the root of the Linux file system as drive Z:.
set(MOQIAN_WINEPATH
    "Z:${MOQIAN_QT_WINDOWS_BIN};Z:${MOQIAN_MINGW_GCC_BIN};Z:/usr/${MOQIAN_MINGW_TRIPLET}/lib")
set(MOQIAN_WINE_QT_PLUGINS "Z:${MOQIAN_QT_WINDOWS_DIR}/plugins")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                      GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
