#include "wingui/terminate_win.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>

#include "platform/error.h"

namespace corvane::wingui {
namespace {

platform::Services* reportTo = nullptr;

void ReportCurrentException(platform::Services& services) {
    // The exception being handled, if any, thrown again to be caught by its kind. Not through
    // std::current_exception, whose exception_ptr class is 1.5 KB of the exe.
    if (abi::__cxa_current_exception_type()) {
        try {
            throw;
        } catch (const std::exception& error) {
            platform::ReportUnhandledError(services, error);
            return;
        } catch (...) {
        }
    }
    platform::ReportUnhandledError(services, platform::Error("An unexpected error occurred."));
}

[[noreturn]] void Terminate() {
    static bool terminating = false;
    if (!terminating && reportTo) {
        terminating = true;
        try {
            ReportCurrentException(*reportTo);
        } catch (...) {  // the report failed as well: end all the same
        }
    }
    // Not std::abort: the C runtime would show a box of its own after ours.
    std::_Exit(3);
}

}  // namespace

void InstallTerminateHandler(platform::Services& services) {
    reportTo = &services;
    std::set_terminate(Terminate);
}

}  // namespace corvane::wingui

// libstdc++ keeps its verbose terminate handler linked in whatever handler is installed (it is
// the one before std::set_terminate), and with it a demangler and printf: 70 KB of the exe. That
// handler prints the exception's type to a console a windowed program has not, then aborts.
// corvane.exe is linked with -Wl,--wrap=_ZN9__gnu_cxx27__verbose_terminate_handlerEv, which
// sends it here, to abort at once: only ever reached before ours is installed.
extern "C" [[noreturn]] void __wrap__ZN9__gnu_cxx27__verbose_terminate_handlerEv() { std::abort(); }
// A lock of the voices' thread throws std::system_error only when the system fails it, which no
// caller could mend; its class, with the system's message table, is 6 KB of the exe. corvane.exe
// is linked with -Wl,--wrap=_ZSt20__throw_system_errori, which ends the program here instead, as
// an exception that nothing catches would.
extern "C" [[noreturn]] void __wrap__ZSt20__throw_system_errori(int) { std::terminate(); }
