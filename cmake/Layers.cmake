# The layers are the library targets; a file belongs to the layer of the target that compiles it, and may
# include headers of that layer and of the layers the target links, never of one above or beside it.
# The map of files and allowed layers is written here, at configure time, from the targets themselves;
# cmake/CheckLayers.cmake reads it and the sources when the test "layer_check" runs.

# Each layer's target and the name the check prints for it, lowest first.
set(TAVIMORO_LAYERS
    tavimoro_core core
    tavimoro_platform platform
    tavimoro_link link
    tavimoro_qt window
    tavimoro-cli command-line
    tavimoro-setup program
    tavimoro-cp210x bridge
    tavimoro-devsim simulator)

# The layer targets among target's link libraries, followed through the layers they link in turn.
function(_tavimoro_layers_below target out)
    set(found)
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        get_target_property(linked ${current} LINK_LIBRARIES)
        foreach(library IN LISTS linked)
            if(TARGET ${library} AND NOT library IN_LIST found AND library IN_LIST TAVIMORO_LAYER_TARGETS)
                list(APPEND found ${library})
                list(APPEND pending ${library})
            endif()
        endforeach()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Whether the target links a Qt library, itself or through a layer below.
function(_tavimoro_links_qt target below out)
    set(result FALSE)
    foreach(current IN ITEMS ${target} ${below})
        get_target_property(linked ${current} LINK_LIBRARIES)
        if(linked MATCHES "(^|;)Qt6::")
            set(result TRUE)
        endif()
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

function(tavimoro_layer_check)
    set(TAVIMORO_LAYER_TARGETS)
    set(pairs ${TAVIMORO_LAYERS})
    while(pairs)
        list(POP_FRONT pairs target name)
        if(TARGET ${target})
            list(APPEND TAVIMORO_LAYER_TARGETS ${target})
        endif()
    endwhile()

    set(map "# Written by cmake/Layers.cmake at configure time.\n")
    string(APPEND map "set(LAYER_ROOTS \"${PROJECT_SOURCE_DIR}/src;${PROJECT_SOURCE_DIR}/bridge;"
                      "${PROJECT_SOURCE_DIR}/tools\")\n")
    if(WIN32)
        string(APPEND map "set(LAYER_OTHER_OS linux)\n")
    else()
        string(APPEND map "set(LAYER_OTHER_OS win)\n")
    endif()
    string(APPEND map "set(LAYER_TARGETS \"${TAVIMORO_LAYER_TARGETS}\")\n")
    set(pairs ${TAVIMORO_LAYERS})
    while(pairs)
        list(POP_FRONT pairs target name)
        if(NOT TARGET ${target})
            continue()
        endif()
        _tavimoro_layers_below(${target} below)
        _tavimoro_links_qt(${target} "${below}" qt)
        get_target_property(sources ${target} SOURCES)
        get_target_property(directory ${target} SOURCE_DIR)
        set(files)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory} NORMALIZE OUTPUT_VARIABLE file)
            list(APPEND files ${file})
        endforeach()
        string(APPEND map "set(LAYER_${target}_NAME \"${name}\")\n"
                          "set(LAYER_${target}_BELOW \"${below}\")\n"
                          "set(LAYER_${target}_QT ${qt})\n"
                          "set(LAYER_${target}_FILES \"${files}\")\n")
    endwhile()
    set(map_file ${CMAKE_BINARY_DIR}/layers.cmake)
    file(WRITE ${map_file} "${map}")
    add_test(NAME layer_check COMMAND ${CMAKE_COMMAND} -DLAYER_MAP=${map_file}
                                      -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    set_tests_properties(layer_check PROPERTIES LABELS layers TIMEOUT 60)
endfunction()
