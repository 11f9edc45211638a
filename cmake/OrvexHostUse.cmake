# Sorts the system's sources by whether they see the host API.
#
# The host's kinds (MFn::Type) are numbered differently in every host API
# version, so every source that sees a host header is compiled once per
# version. The others see no class of the host at all and are compiled once
# for all versions: each plug-in build then holds one definition of every
# class. A source sees the host API when it, or a header of the project it
# includes (followed to any depth), includes a header <maya/...> or names
# MAYA_API_VERSION.
#
# Every file read here is a configure dependency, so that CMake sorts again
# by itself before the next build when one of them changes. A source that
# reaches the host's kinds while compiled once still stops with an error that
# says what to do (host/include/maya/MFn.h).

# TRUE in `result` when `file` sees the host API.
function(orvex_sees_host_api file result)
    set(pending ${file})
    set(read)
    set(found FALSE)
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST read)
            continue()
        endif()
        list(APPEND read ${current})
        file(STRINGS ${current} lines REGEX "^[ \t]*#[ \t]*include|MAYA_API_VERSION")
        foreach(line IN LISTS lines)
            if(line MATCHES "MAYA_API_VERSION|^[ \t]*#[ \t]*include[ \t]*<maya/")
                set(found TRUE)
            elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
                get_filename_component(folder ${current} DIRECTORY)
                if(EXISTS ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1})
                    list(APPEND pending ${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1})
                elseif(EXISTS ${folder}/${CMAKE_MATCH_1})
                    list(APPEND pending ${folder}/${CMAKE_MATCH_1})
                endif()
            endif()
        endforeach()
        if(found)
            break()
        endif()
    endwhile()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${read})
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# Splits `sources` into those that see the host API (`versioned_out`) and
# the rest (`neutral_out`).
function(orvex_sort_by_host_use sources versioned_out neutral_out)
    set(versioned)
    set(neutral)
    foreach(source IN LISTS ${sources})
        orvex_sees_host_api(${source} sees)
        if(sees)
            list(APPEND versioned ${source})
        else()
            list(APPEND neutral ${source})
        endif()
    endforeach()
    set(${versioned_out} ${versioned} PARENT_SCOPE)
    set(${neutral_out} ${neutral} PARENT_SCOPE)
endfunction()
