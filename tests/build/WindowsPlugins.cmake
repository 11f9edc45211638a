# Checks that every plug-in build is what the host loads: a 64-bit Windows
# library (PE32+ DLL) that exports initializePlugin, uninitializePlugin and
# the data item MApiVersion by name, and nothing else; that takes the Windows
# file calls and critical sections from KERNEL32.dll; and that needs no
# library but the system's, the runtime's and the host's.
#   cmake -DOBJDUMP=... -DPLUGINS="a.mll|b.mll" -DHOST_LIBRARY=OrvexHost.dll -P WindowsPlugins.cmake

cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" plugins "${PLUGINS}")
# In the order of the export table, which sorts the names by their bytes.
set(exports MApiVersion initializePlugin uninitializePlugin)
set(kernelCalls CreateFileA ReadFile WriteFile SetFilePointer GetFileSize GetFileTime FindFirstFileA FindClose
    CloseHandle GetLastError InitializeCriticalSection EnterCriticalSection LeaveCriticalSection
    DeleteCriticalSection)
set(libraries KERNEL32.dll msvcrt.dll ${HOST_LIBRARY})
set(problems "")

foreach(plugin IN LISTS plugins)
    get_filename_component(name ${plugin} NAME)
    execute_process(COMMAND ${OBJDUMP} -p ${plugin} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        string(APPEND problems "${name}: objdump cannot read it\n")
        continue()
    endif()
    if(NOT dump MATCHES "Magic[ \t]+020b[ \t]+\\(PE32\\+\\)")
        string(APPEND problems "${name}: not a PE32+ image\n")
    endif()
    if(NOT dump MATCHES "Characteristics[^\n]*\n(\t[^\n]*\n)*\tDLL\n")
        string(APPEND problems "${name}: not a DLL\n")
    endif()

    # The names of the export table, in its (sorted) order.
    string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(\t\\[[ 0-9]+\\] [^\n]+\n)*" table "${dump}")
    string(REPLACE "\n" ";" lines "${table}")
    set(found "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^\t\\[ *[0-9]+\\] (.+)$")
            list(APPEND found "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(NOT found STREQUAL exports)
        string(APPEND problems "${name}: exports [${found}], not [${exports}]\n")
    endif()

    string(REGEX MATCHALL "DLL Name: [^\n]+" imported "${dump}")
    list(TRANSFORM imported REPLACE "^DLL Name: " "")
    foreach(library IN LISTS imported)
        if(NOT library IN_LIST libraries)
            string(APPEND problems "${name}: needs ${library}\n")
        endif()
    endforeach()
    string(REGEX MATCH "DLL Name: KERNEL32.dll\n[^\n]*\n(\t[^\n]+\n)*" kernel "${dump}")
    foreach(call IN LISTS kernelCalls)
        if(NOT kernel MATCHES "[ \t]${call}\n")
            string(APPEND problems "${name}: does not import ${call} from KERNEL32.dll\n")
        endif()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "${problems}")
endif()
