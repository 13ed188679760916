# Shared by the checks of the built exe: leaves the result of one check in RESULT, as XML in the
# form the GoogleTest suites leave, and fails with PROBLEM unless it is empty.
function(corvane_exe_result result suite case problem)
    set(failures 0)
    set(failure "")
    if(problem)
        set(failures 1)
        string(REPLACE "&" "&amp;" text "${problem}")
        string(REPLACE "<" "&lt;" text "${text}")
        string(REPLACE "\"" "&quot;" text "${text}")
        set(failure "\n      <failure message=\"${text}\"/>\n    ")
    endif()
    file(WRITE ${result} "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<testsuites tests=\"1\" failures=\"${failures}\" disabled=\"0\" errors=\"0\" name=\"${suite}\">
  <testsuite name=\"${suite}\" tests=\"1\" failures=\"${failures}\" disabled=\"0\" skipped=\"0\" errors=\"0\">
    <testcase name=\"${case}\" classname=\"${suite}\">${failure}</testcase>
  </testsuite>
</testsuites>
")
    if(problem)
        message(FATAL_ERROR "${problem}")
    endif()
endfunction()
