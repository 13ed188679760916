// Win32 side of the game's files: wide-character calls, so a game folder under any Unicode path
// works.
#include "platform/game_files.h"

#include <windows.h>

#include "platform/wide_text_win.h"

namespace corvane::platform {
namespace {

class WinRandomAccessFile : public RandomAccessFile {
public:
    WinRandomAccessFile(HANDLE handle, std::uint64_t size, std::string path)
        : handle_(handle), size_(size), path_(std::move(path)) {}
    ~WinRandomAccessFile() override { CloseHandle(handle_); }
    WinRandomAccessFile(const WinRandomAccessFile&) = delete;
    WinRandomAccessFile& operator=(const WinRandomAccessFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    void ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        while (size > 0) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            const DWORD want = size > 0x100000 ? 0x100000 : static_cast<DWORD>(size);
            DWORD got = 0;
            if (!ReadFile(handle_, buffer, want, &got, &at)) {
                throw FileError("read", path_, SystemErrorText(GetLastError()));
            }
            if (got == 0) throw FileError("read", path_, "The file ends early");
            buffer += got;
            size -= got;
            offset += got;
        }
    }

private:
    HANDLE handle_;
    std::uint64_t size_;
    std::string path_;
};

class WinGameFiles : public GameFiles {
public:
    // The pattern also matches a short 8.3 name, so the long one is checked again.
    std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                     const ListFilter& keep) override {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found;
        const std::wstring pattern = Widen(folder + "\\*" + std::string(extension));
        HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            std::string name = Narrow(found.cFileName);
            if (HasExtension(name, extension) && keep(name)) names.push_back(std::move(name));
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

    std::unique_ptr<RandomAccessFile> Open(const std::string& path) override {
        HANDLE handle = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return nullptr;
        // The size alone, as any open must ask it, for each of thousands of archives: no reader
        // goes past it, so a device (such as NUL.pk3, a DOS device name), which shows none or
        // fails the question, gives nothing to read. GetFileInformationByHandle would also ask for
        // the volume's serial number, which costs Wine more than the open itself.
        FILE_STANDARD_INFO info;
        if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof(info)) ||
            info.Directory) {
            CloseHandle(handle);
            return nullptr;
        }
        return std::make_unique<WinRandomAccessFile>(
            handle, static_cast<std::uint64_t>(info.EndOfFile.QuadPart), path);
    }
};

}  // namespace

// Never destroyed: a voice thread left to end with the process may still read through it.
GameFiles& SystemGameFiles() {
    static auto* files = new WinGameFiles;
    return *files;
}

}  // namespace corvane::platform
