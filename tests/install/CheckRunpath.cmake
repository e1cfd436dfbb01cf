# Fails when the program's RUNPATH, in the build tree or installed, has an empty entry: the loader takes an
# empty entry for the current folder and would load libraries from wherever the user starts the program.
# Usage: cmake -DPROGRAM=<build tree program> -DBUILD_DIR=<build tree> -DINSTALL_DIR=<scratch folder> -P ...
function(check_runpath file expected)
    file(READ_ELF "${file}" RUNPATH runpath RPATH rpath CAPTURE_ERROR error)
    if(error)
        message(FATAL_ERROR "${file}: ${error}")
    endif()
    # CMake hands the entries over as a list.
    string(REPLACE ";" ":" runpath "${runpath}")
    string(REPLACE ";" ":" rpath "${rpath}")
    if(rpath)
        message(FATAL_ERROR "${file} has an RPATH (${rpath}), which overrides LD_LIBRARY_PATH; want a RUNPATH")
    endif()
    if(runpath MATCHES "(^|:)(:|$)")
        message(FATAL_ERROR "${file} has an empty RUNPATH entry: '${runpath}'")
    endif()
    if(NOT runpath STREQUAL expected)
        message(FATAL_ERROR "${file} has RUNPATH '${runpath}', want '${expected}'")
    endif()
    message(STATUS "${file}: RUNPATH ${runpath}")
endfunction()

set(wanted "$ORIGIN/../lib/tavimoro-setup")
check_runpath("${PROGRAM}" "${wanted}")
file(REMOVE_RECURSE "${INSTALL_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${INSTALL_DIR}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
get_filename_component(program_name "${PROGRAM}" NAME)
check_runpath("${INSTALL_DIR}/bin/${program_name}" "${wanted}")
# The build tree mirrors the installed layout, so the program finds its bridge library there too.
if(NOT EXISTS "${BUILD_DIR}/lib/tavimoro-setup/libtavimoro-cp210x.so")
    message(FATAL_ERROR "the build tree has no lib/tavimoro-setup/libtavimoro-cp210x.so")
endif()
file(REMOVE_RECURSE "${INSTALL_DIR}")
