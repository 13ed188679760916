# Reads the load configuration of the 32-bit EXE from its PE header and fails unless its
# DependentLoadFlags is LOAD_LIBRARY_SEARCH_SYSTEM32: without it Windows looks beside the exe
# first for the DLLs of the exe's own static imports (defence in depth: every one is a known DLL,
# or comctl32 through the manifest). Fails too unless the header's checksum is that of the
# bytes, which the step that enters the load configuration after the link must bring up to date.
# Leaves its result in RESULT, as XML in the form the other suites leave.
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

# The PE checksum of the exe's bytes, as Windows' CheckSumMappedFile computes it: the 16-bit words
# summed with the carries folded in, the checksum field at `field` taken as 0, plus the length.
function(pe_checksum field out)
    file(SIZE "${EXE}" length)
    set(sum 0)
    set(chunk 16384)  # bytes summed in one expression
    foreach(offset RANGE 0 ${length} ${chunk})
        file(READ "${EXE}" hex OFFSET ${offset} LIMIT ${chunk} HEX)
        string(LENGTH "${hex}" digits)
        math(EXPR odd "${digits} % 4")
        if(odd)  # a last odd byte is a word of its own
            string(APPEND hex "00")
        endif()
        if(NOT hex STREQUAL "")
            string(REGEX REPLACE "(..)(..)" "+0x\\2\\1" terms "${hex}")
            math(EXPR sum "${sum}${terms}")
        endif()
    endforeach()
    read_number(${field} 2 low)
    read_number(${field}+2 2 high)
    math(EXPR sum "${sum} - ${low} - ${high}")
    while(sum GREATER 65535)
        math(EXPR sum "(${sum} & 65535) + (${sum} >> 16)")
    endwhile()
    math(EXPR sum "${sum} + ${length}")
    set(${out} ${sum} PARENT_SCOPE)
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
            "(${kLoadLibrarySearchSystem32}): Windows may take the DLLs of its imports from the "
            "exe's folder" PARENT_SCOPE)
        return()
    endif()
    read_number(${optional}+64 4 stated)
    pe_checksum(${optional}+64 computed)
    if(NOT stated EQUAL computed)
        string(CONCAT text "${EXE}'s header gives the checksum ${stated}, its bytes "
            "${computed}: the header was changed after the link and its checksum left as it was")
        set(${out} "${text}" PARENT_SCOPE)
    endif()
endfunction()

load_config_problem(problem)
include(${CMAKE_CURRENT_LIST_DIR}/exe_result.cmake)
corvane_exe_result(${RESULT} ExeLoadConfig DependentLoadFlagsNameTheSystemFolderOnly "${problem}")
message(STATUS "${EXE} has DependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32 and its checksum")
