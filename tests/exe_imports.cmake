# Reads the import list of EXE with OBJDUMP and fails naming every DLL outside those Windows never
# takes from the exe's own folder: its known DLLs, and comctl32 through the manifest. Any other
# would be looked for first beside the exe, in a folder any user may write to. Leaves its result
# in RESULT, as XML in the form the other suites leave.
# Usage: cmake -DEXE=corvane.exe -DOBJDUMP=objdump -DRESULT=exe_imports.xml -P exe_imports.cmake
cmake_minimum_required(VERSION 3.25)

set(allowed kernel32 user32 gdi32 advapi32 msvcrt comctl32 shell32 ole32 oleaut32 shlwapi comdlg32
    imm32)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump ERROR_VARIABLE error
    RESULT_VARIABLE status)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
set(problem "")
if(NOT status EQUAL 0 OR NOT imports)
    set(problem "no import list read from ${EXE}: ${error}")
else()
    set(dlls "")
    set(forbidden "")
    foreach(line IN LISTS imports)
        string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
        string(STRIP "${dll}" dll)
        list(APPEND dlls "${dll}")
        string(TOLOWER "${dll}" name)
        string(REGEX REPLACE "\\.dll$" "" name "${name}")
        if(NOT name IN_LIST allowed)
            list(APPEND forbidden "${dll}")
        endif()
    endforeach()
    if(forbidden)
        list(JOIN forbidden ", " names)
        set(problem "${EXE} imports DLLs Windows may take from the exe's folder: ${names}")
    endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/exe_result.cmake)
corvane_exe_result(${RESULT} ExeImports OnlySystemDllsWindowsNeverTakesFromTheExeFolder
    "${problem}")
list(JOIN dlls ", " names)
message(STATUS "${EXE} imports ${names}")
