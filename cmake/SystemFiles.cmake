# The `_linux`/`_windows` rule: a file whose name ends so (before its extension) belongs to that system's build only;
# every other file belongs to both. A list of sources names the files of both systems, and the build takes its own.

# kestrel_system_files(VAR FILES...): sets VAR to those of FILES that belong to this build.
function(kestrel_system_files out)
    set(kept)
    foreach(file IN LISTS ARGN)
        get_filename_component(stem "${file}" NAME_WLE)
        if((stem MATCHES "_windows$" AND NOT WIN32) OR (stem MATCHES "_linux$" AND WIN32))
            continue()
        endif()
        list(APPEND kept "${file}")
    endforeach()
    set(${out} ${kept} PARENT_SCOPE)
endfunction()

# kestrel_add_library(NAME FILES...): a static library of those of FILES that belong to this build.
function(kestrel_add_library name)
    kestrel_system_files(sources ${ARGN})
    add_library(${name} STATIC ${sources})
endfunction()
