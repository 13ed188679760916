# Reads the load configuration of the 32-bit EXE from its PE header and fails unless its
# DependentLoadFlags is LOAD_LIBRARY_SEARCH_SYSTEM32: without it Windows looks beside the exe
# first for the DLLs that the static imports load at process start, before any code of the
# program could restrict that. Leaves its result in RESULT, as XML in the form the other suites
# leave.
# Usage: cmake -DEXE=corvane.exe -DRESULT=exe_load_config.xml -P exe_load_config.cmake
cmake_minimum_required(VERSION 3.25)

set(kLoadLibrarySearchSystem32 2048)  # 0x800
set(kDependentLoadFlagsAt 54)         # 0x36 in IMAGE_LOAD_CONFIG_DIRECTORY32

# The little-endian number of `bytes` bytes at `offset`; empty past the file's end.
function(read_number offset bytes out)
    math(EXPR offset "${offset}")
    file(READ "${EXE}" hex OFFSET ${offset} LIMIT ${bytes} HEX)
    string(LENGTH "${hex}" length)
    math(EXPR wanted "${bytes} * 2")
    if(NOT length EQUAL wanted)
        set(${out} "" PARENT_SCOPE)
        return()
    endif()
    set(reversed "")
    math(EXPR last "${bytes} - 1")
    foreach(i RANGE ${last} 0 -1)
        math(EXPR at "${i} * 2")
        string(SUBSTRING "${hex}" ${at} 2 pair)
        string(APPEND reversed "${pair}")
    endforeach()
    math(EXPR number "0x${reversed}")
    set(${out} ${number} PARENT_SCOPE)
endfunction()

# The file offset of the image's byte at `rva`, from the section table; empty when no section's
# raw data holds it.
function(file_offset header rva out)
    read_number(${header}+6 2 sections)
    read_number(${header}+20 2 optional_size)
    set(${out} "" PARENT_SCOPE)
    math(EXPR last "${sections} - 1")
    foreach(i RANGE ${last})
        math(EXPR entry "${header} + 24 + ${optional_size} + 40 * ${i}")
        read_number(${entry}+8 4 virtual_size)
        read_number(${entry}+12 4 address)
        read_number(${entry}+16 4 raw_size)
        read_number(${entry}+20 4 raw_at)
        if(raw_size LESS virtual_size)
            set(virtual_size ${raw_size})
        endif()
        math(EXPR end "${address} + ${virtual_size}")
        if(NOT rva LESS address AND rva LESS end)
            math(EXPR offset "${raw_at} + ${rva} - ${address}")
            set(${out} ${offset} PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# Why the exe fails the check, or empty.
function(load_config_problem out)
    set(${out} "" PARENT_SCOPE)
    set(none "${EXE} has no load configuration that Windows reads")
    read_number(60 4 header)  # e_lfanew
    if(header STREQUAL "")
        set(${out} "${EXE} cannot be read as a PE image" PARENT_SCOPE)
        return()
    endif()
    read_number(${header} 4 signature)
    math(EXPR optional "${header} + 24")
    read_number(${optional} 2 magic)
    if(NOT signature EQUAL 17744 OR NOT magic EQUAL 267)  # "PE\0\0", PE32
        set(${out} "${EXE} is not a 32-bit PE image" PARENT_SCOPE)
        return()
    endif()
    read_number(${optional}+92 4 entries)
    if(entries LESS 11)
        set(${out} "${none}: its header has no entry for one" PARENT_SCOPE)
        return()
    endif()
    read_number(${optional}+176 4 rva)
    read_number(${optional}+180 4 entry_size)
    if(rva EQUAL 0 OR entry_size EQUAL 0)
        set(${out} "${none}: its header's entry for one is empty" PARENT_SCOPE)
        return()
    endif()
    file_offset(${header} ${rva} at)
    if(at STREQUAL "")
        set(${out} "${none}: no section holds the address its header gives" PARENT_SCOPE)
        return()
    endif()
    read_number(${at} 4 size)
    math(EXPR needed "${kDependentLoadFlagsAt} + 2")
    if(size STREQUAL "" OR size LESS needed OR NOT entry_size EQUAL size)
        set(${out} "${none}: its structure's size is ${size}, the header's entry ${entry_size}, "
            "and DependentLoadFlags needs ${needed}" PARENT_SCOPE)
        return()
    endif()
    read_number(${at}+${kDependentLoadFlagsAt} 2 flags)
    if(NOT flags EQUAL kLoadLibrarySearchSystem32)
        set(${out} "${EXE} has DependentLoadFlags ${flags}, not LOAD_LIBRARY_SEARCH_SYSTEM32 "
            "(${kLoadLibrarySearchSystem32}): Windows may take the DLLs its imports load from the "
            "exe's folder" PARENT_SCOPE)
    endif()
endfunction()

load_config_problem(problem)
include(${CMAKE_CURRENT_LIST_DIR}/exe_result.cmake)
corvane_exe_result(${RESULT} ExeLoadConfig DependentLoadFlagsNameTheSystemFolderOnly "${problem}")
message(STATUS "${EXE} has DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32")
