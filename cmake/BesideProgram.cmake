# Copies data files into a folder beside the program (build/bin/<folder>), so that it runs in place, builds
# them with the program and installs them under share/tavimoro-setup/<folder> (Windows: beside the programs).
function(tavimoro_files_beside_program target folder)
    set(copied)
    foreach(file ${ARGN})
        get_filename_component(name ${file} NAME)
        add_custom_command(OUTPUT ${TAVIMORO_BIN_DIR}/${folder}/${name}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVIMORO_BIN_DIR}/${folder}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${TAVIMORO_BIN_DIR}/${folder}/${name}
            DEPENDS ${file}
            COMMENT "Copying ${folder}/${name}")
        list(APPEND copied ${TAVIMORO_BIN_DIR}/${folder}/${name})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${copied})
    foreach(program tavimoro-setup tavimoro-cli)
        if(TARGET ${program})
            add_dependencies(${program} ${target})
        endif()
    endforeach()
    install(FILES ${ARGN} DESTINATION ${TAVIMORO_INSTALL_DATA_DIR}/${folder})
endfunction()
