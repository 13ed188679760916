// The main of every suite built for Windows. A fault that nothing handles (a bad pointer, a stack
// overflow) ends the process at once with the exception's code, after a line that names it and
// the test it hit: left to the system, it would start the debugger that the registry names, and
// under Wine that debugger waits for someone to close its window.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

const char* NameOf(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
            return "access violation";
        case EXCEPTION_STACK_OVERFLOW:
            return "stack overflow";
        case EXCEPTION_ILLEGAL_INSTRUCTION:
            return "illegal instruction";
        case EXCEPTION_PRIV_INSTRUCTION:
            return "privileged instruction";
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
            return "integer division by zero";
        case EXCEPTION_IN_PAGE_ERROR:
            return "page that could not be read in";
        case EXCEPTION_BREAKPOINT:
            return "breakpoint";
        default:
            return "exception";
    }
}

const char* AccessOf(ULONG_PTR kind) {
    switch (kind) {
        case 0:
            return "reading";
        case 1:
            return "writing";
        case 8:
            return "executing";
        default:
            return "at";
    }
}

LONG WINAPI ReportAndEnd(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& fault = *pointers->ExceptionRecord;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "\ncrashed in %s%s%s: %s", test ? test->test_suite_name() : "no test",
                 test ? "." : "", test ? test->name() : "", NameOf(fault.ExceptionCode));
    if (fault.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && fault.NumberParameters >= 2) {
        std::fprintf(stderr, " %s 0x%08llX", AccessOf(fault.ExceptionInformation[0]),
                     static_cast<unsigned long long>(fault.ExceptionInformation[1]));
    }
    std::fprintf(
        stderr, " (exception 0x%08lX at 0x%08llX)\n", fault.ExceptionCode,
        static_cast<unsigned long long>(reinterpret_cast<ULONG_PTR>(fault.ExceptionAddress)));
    std::fflush(stderr);
    return EXCEPTION_EXECUTE_HANDLER;  // the process ends with the exception's code
}

}  // namespace

int main(int argc, char** argv) {
    SetUnhandledExceptionFilter(ReportAndEnd);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
