# Checks that the objects compiled once for every host API version hold no
# description of the host's kinds (class MFn): its enumerators are numbered
# per version, so a plug-in build that links such an object would hold two
# definitions of the class. Reads the objects' debug information.
#   cmake -DREADELF=... -DOBJECTS="a.o|b.o" -P OnceCompiledObjects.cmake

string(REPLACE "|" ";" objects "${OBJECTS}")
if(NOT objects)
    message(FATAL_ERROR "no objects given")
endif()
set(found)
foreach(object IN LISTS objects)
    execute_process(COMMAND ${READELF} --debug-dump=info ${object}
                    OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0 OR NOT dump MATCHES "DW_TAG_compile_unit")
        message(FATAL_ERROR "cannot read the debug information of ${object}: ${errors}")
    endif()
    if(dump MATCHES "DW_AT_name[^\n]*: MFn\n")
        list(APPEND found ${object})
    endif()
endforeach()
if(found)
    list(JOIN found "\n  " found)
    message(FATAL_ERROR "objects shared by every plug-in build describe the host's kinds (MFn):\n  ${found}")
endif()
