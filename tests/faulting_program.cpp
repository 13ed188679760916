// A window program that faults at once, as a crashing corvane.exe would.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    volatile int* volatile target = nullptr;  // volatile: the write is made as written
    *target = 1;
    return 0;
}
