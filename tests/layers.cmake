# Holds the sources to the layers drawn at the top of CMakeLists.txt:
# - every folder that holds sources of the program is drawn there;
# - a file of a folder includes headers of its own folder and of the folders
#   its arrows reach (and theirs, on down), nothing else, however the line
#   is written (#include "..." or <...>, blanks after the #);
# - a folder's library links only the libraries of the folders it reaches
#   (a link the includes do not show is still an edge);
# - no file outside shell/ includes shell/tform2.h.
# Run as `cmake -DROOT=<source dir> -P layers.cmake`.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${ROOT}/CMakeLists.txt" lines REGEX "^#   layer ")
set(folders "")
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^#   layer +" "" line "${line}")
    string(REPLACE " -> " ";" sides "${line}")
    list(GET sides 0 from)
    list(GET sides 1 to)
    string(REPLACE ", " ";" from "${from}")
    string(REPLACE ", " ";" to "${to}")
    foreach(f IN LISTS from)
        string(MAKE_C_IDENTIFIER "${f}" id)
        list(APPEND uses_${id} ${to})
        list(APPEND folders ${f})
    endforeach()
    list(APPEND folders ${to})
endforeach()
list(REMOVE_DUPLICATES folders)

# The folders a folder reaches, itself included.
function(reach folder out)
    set(seen ${folder})
    set(todo ${folder})
    while(todo)
        list(POP_FRONT todo f)
        string(MAKE_C_IDENTIFIER "${f}" id)
        foreach(next IN LISTS uses_${id})
            if(NOT next IN_LIST seen)
                list(APPEND seen ${next})
                list(APPEND todo ${next})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(faults "")

# Every folder of the program's sources is drawn. Tests, benchmarks, fuzz
# targets and the tools run by hand stand outside the layers: they may use
# anything.
file(GLOB_RECURSE all_sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
foreach(source IN LISTS all_sources)
    if(source MATCHES "^(tests|bench|fuzz|tools|build[^/]*|\\.git)/")
        continue()
    endif()
    get_filename_component(dir "${source}" DIRECTORY)
    if(NOT dir STREQUAL "" AND NOT dir IN_LIST folders)
        list(APPEND faults "${source} lies in ${dir}/, which no layer line draws")
    endif()
endforeach()

# The library a folder builds, and the folder of a library: velquard_NAME
# is the folder NAME, its slashes as underscores (velquard_tracking_views is
# tracking/views); velquard_charts_static is charts.
set(libraries "")
foreach(folder IN LISTS folders)
    string(REPLACE "/" "_" lib "velquard_${folder}")
    list(APPEND libraries ${lib})
    set(folder_of_${lib} ${folder})
endforeach()
set(folder_of_velquard_charts_static charts)

foreach(folder IN LISTS folders)
    reach(${folder} allowed)
    file(GLOB sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(RELATIVE_PATH rel "${ROOT}" "${source}")
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(inc IN LISTS includes)
            if(NOT inc MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
                continue()
            endif()
            set(header "${CMAKE_MATCH_1}")
            get_filename_component(dir "${header}" DIRECTORY)
            if(NOT dir IN_LIST folders)
                continue() # not a folder of the program's (Qt, the library, a generated header)
            endif()
            if(NOT dir IN_LIST allowed)
                list(APPEND faults "${rel} includes ${dir}/, which ${folder}/ does not use")
            endif()
            if(header STREQUAL "shell/tform2.h" AND NOT folder STREQUAL "shell")
                list(APPEND faults "${rel} includes the main window")
            endif()
        endforeach()
    endforeach()

    # The links of the folder's own CMakeLists.txt.
    if(EXISTS "${ROOT}/${folder}/CMakeLists.txt")
        file(READ "${ROOT}/${folder}/CMakeLists.txt" cmake)
        string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" links "${cmake}")
        foreach(link IN LISTS links)
            string(REGEX MATCHALL "velquard_[a-z_]+" names "${link}")
            list(POP_FRONT names target)
            foreach(name IN LISTS names)
                if(NOT DEFINED folder_of_${name})
                    continue()
                endif()
                if(NOT folder_of_${name} IN_LIST allowed)
                    list(APPEND faults
                         "${folder}/CMakeLists.txt links ${name}, which ${folder}/ does not use")
                endif()
            endforeach()
        endforeach()
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Layers broken:\n  ${text}")
endif()
list(LENGTH folders count)
message(STATUS "${count} folders hold to their layers")
