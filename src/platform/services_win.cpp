// Win32 services: wide-character calls, so a game folder under any Unicode path works.
#include "platform/services.h"

#include <windows.h>

#include <functional>
#include <optional>

#include "platform/brief_lock.h"
#include "platform/message_box_win.h"
#include "platform/read_only.h"
#include "platform/wide_text_win.h"
#include "platform/write_all.h"

namespace corvane::platform {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::string& path) {
    throw FileError(action, path, SystemErrorText(GetLastError()));
}

bool LockedNow() {
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

// Runs a call that reports failure through GetLastError again while a scanner holds the file;
// the last error stays that of the last try.
bool RetryLocked(const FunctionRef<bool()>& attempt) {
    return RetryWhileLocked(
        attempt, [] { return LockedNow(); }, [](unsigned ms) { Sleep(ms); });
}

bool Move(const std::wstring& from, const std::wstring& to) {
    return RetryLocked([&] {
        return MoveFileExW(from.c_str(), to.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        bool ok = true;
        if (valid()) ok = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE handle_;
};

std::wstring FolderOf(const std::wstring& path) {
    auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

class WinInputFile : public InputFile {
public:
    WinInputFile(HANDLE handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        DWORD got = 0;
        DWORD want = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        if (!ReadFile(handle_.get(), buffer, want, &got, nullptr)) Fail("read", path_);
        return got;
    }

private:
    Handle handle_;
    std::string path_;
};

class WinServices : public Services {
public:
    bool FileExists(const std::string& path) override {
        DWORD attributes = GetFileAttributesW(Widen(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    bool FolderExists(const std::string& path) override {
        DWORD attributes = GetFileAttributesW(Widen(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    void RemoveFile(const std::string& path) override {
        const std::wstring name = Widen(path);
        if (!RetryLocked([&] { return DeleteFileW(name.c_str()) != 0; })) Fail("delete", path);
    }

    void RenameFile(const std::string& from, const std::string& to) override {
        if (!Move(Widen(from), Widen(to))) Fail("rename", from);
    }

    void ClearReadOnly(const std::string& path) override {
        const std::wstring name = Widen(path);
        const DWORD attributes = GetFileAttributesW(name.c_str());
        std::optional<bool> readOnly;
        if (attributes != INVALID_FILE_ATTRIBUTES) readOnly = attributes & FILE_ATTRIBUTE_READONLY;
        // NORMAL is how the call is told that no attribute is left.
        const DWORD rest = attributes & ~FILE_ATTRIBUTE_READONLY;
        ClearReadOnlyWith(
            path, readOnly,
            [&] {
                return SetFileAttributesW(name.c_str(), rest ? rest : FILE_ATTRIBUTE_NORMAL) != 0;
            },
            [] { return SystemErrorText(GetLastError()); });
    }

    void CreateFolder(const std::string& path) override {
        if (!CreateDirectoryW(Widen(path).c_str(), nullptr)) Fail("create the folder", path);
    }

    void SaveFileAtomically(const std::string& path, std::string_view bytes) override {
        SaveAtomically(path,
                       [&](const WritePiece& write) { return WriteAll(bytes, 0x100000, write); });
    }

    void CopyFileAtomically(const std::string& from, const std::string& to) override {
        const std::unique_ptr<InputFile> source = OpenForReading(from);
        SaveAtomically(to, [&](const WritePiece& write) { return CopyAll(*source, write); });
    }

    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
        const std::wstring name = Widen(path);
        HANDLE handle = INVALID_HANDLE_VALUE;
        RetryLocked([&] {
            handle = CreateFileW(name.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
            return handle != INVALID_HANDLE_VALUE;
        });
        if (handle == INVALID_HANDLE_VALUE) Fail("open", path);
        return std::make_unique<WinInputFile>(handle, path);
    }

protected:
    void ShowMessageBox(const std::string& prompt, std::int16_t flags,
                        const std::string& title) override {
        const std::wstring text = Widen(prompt), caption = Widen(title);
        HWND owner = GetActiveWindow();
        if (MessageBoxW(owner, text.c_str(), caption.c_str(),
                        MessageBoxStyle(flags, owner != nullptr))) {
            return;
        }
        // Should the owner make the box fail, it stands alone; beyond that there is nowhere left
        // to tell the user, and the caller goes on as after a closed box.
        if (owner) {
            MessageBoxW(nullptr, text.c_str(), caption.c_str(), MessageBoxStyle(flags, false));
        }
    }

private:
    // Hands the temporary file's writer to `fill`, which is false when the device took no bytes.
    using Fill = FunctionRef<bool(const WritePiece& write)>;

    static void SaveAtomically(const std::string& path, const Fill& fill) {
        const std::wstring target = Widen(path);
        RefuseReadOnlyTarget(target, path);
        wchar_t temp[MAX_PATH + 16];
        if (!GetTempFileNameW(FolderOf(target).c_str(), L"crv", 0, temp)) Fail("write", path);
        try {
            WriteAndFlush(temp, fill, path);
            if (!Move(temp, target)) Fail("write", path);
        } catch (...) {
            DeleteFileW(temp);
            throw;
        }
    }

    // Windows refuses to replace a read-only file; Wine would replace it, so ask first.
    static void RefuseReadOnlyTarget(const std::wstring& target, const std::string& path) {
        DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            Fail("write", path);
        }
    }

    static void WriteAndFlush(const wchar_t* temp, const Fill& fill, const std::string& path) {
        Handle file(CreateFileW(temp, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid()) Fail("write", path);
        auto write = [&](std::string_view piece) -> std::size_t {
            DWORD written = 0;
            if (!WriteFile(file.get(), piece.data(), static_cast<DWORD>(piece.size()), &written,
                           nullptr)) {
                Fail("write", path);
            }
            return written;
        };
        if (!fill(write)) {
            // Success with nothing written: the device took no bytes, for a reason it did not say.
            SetLastError(ERROR_WRITE_FAULT);
            Fail("write", path);
        }
        if (!FlushFileBuffers(file.get()) || !file.Close()) Fail("write", path);
    }
};

}  // namespace

Services& SystemServices() {
    static WinServices services;
    return services;
}

}  // namespace corvane::platform
