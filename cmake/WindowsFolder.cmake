# The Windows program folder, laid out as installed: both programs, Lang\, the Qt DLLs with the platform and
# style plugins, Qt's own texts for the shipped languages and MinGW's runtime DLLs. Qt finds its plugins and
# translations beside the programs because no import library lies next to Qt6Core.dll there.
# The bridge library too. Target windows_folder (part of the build) installs it into build/<preset>/dist.
set(qt_prefix ${TAVIMORO_QT_WINDOWS_PREFIX})
install(FILES ${qt_prefix}/bin/Qt6Core.dll ${qt_prefix}/bin/Qt6Gui.dll ${qt_prefix}/bin/Qt6Widgets.dll
        DESTINATION .)
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
# Fusion and Windows are inside Qt6Widgets; the native look of Windows 10 and 11 is this plugin.
install(FILES ${qt_prefix}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)

set(qt_texts)
foreach(code de fr it nl es)
    list(APPEND qt_texts /usr/share/qt6/translations/qtbase_${code}.qm)
endforeach()
install(FILES ${qt_texts} DESTINATION translations)

set(mingw_runtime /usr/lib/gcc/x86_64-w64-mingw32/12-posix)
install(FILES ${mingw_runtime}/libstdc++-6.dll ${mingw_runtime}/libgcc_s_seh-1.dll
              /usr/${TAVIMORO_MINGW_TRIPLET}/lib/libwinpthread-1.dll
        DESTINATION .)

set(TAVIMORO_WINDOWS_FOLDER ${CMAKE_BINARY_DIR}/dist)
add_custom_target(windows_folder ALL
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${TAVIMORO_WINDOWS_FOLDER}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${TAVIMORO_WINDOWS_FOLDER}
            --config $<CONFIG>
    COMMENT "Laying out the Windows program folder in ${TAVIMORO_WINDOWS_FOLDER}"
    VERBATIM)
add_dependencies(windows_folder tavimoro-setup tavimoro-cli tavimoro-cp210x tavimoro_languages)
