// Win32 side of the search for the game folder: wide-character calls, so any Unicode path works.
#include "platform/game_install.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include "platform/wide_text_win.h"

namespace corvane::platform {
namespace {

constexpr DWORD kLongestPath = 32768;

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using Key = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

Key OpenKey(RegistryRoot root, RegistryView view, const std::string& name) {
    HKEY rootKey = root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    REGSAM access =
        KEY_QUERY_VALUE | (view == RegistryView::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY);
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootKey, Widen(name).c_str(), 0, access, &key) != ERROR_SUCCESS) return {};
    return Key(key);
}

// RRF_RT_REG_SZ takes REG_EXPAND_SZ as well, expanded; RegGetValueW ends the text with a NUL
// even when the stored value has none. The value may grow between the two calls.
std::wstring ReadText(HKEY key, const std::wstring& name) {
    DWORD bytes = 0;
    LSTATUS status =
        RegGetValueW(key, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
    for (int attempt = 0; status == ERROR_SUCCESS && attempt < 8; ++attempt) {
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD got = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status =
            RegGetValueW(key, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &got);
        if (status == ERROR_SUCCESS) {
            text.resize(std::min<std::size_t>(got / sizeof(wchar_t), text.size()));
            return text.substr(0, text.find(L'\0'));
        }
        if (status != ERROR_MORE_DATA) break;
        bytes = std::max(got, 2 * bytes);
        status = ERROR_SUCCESS;
    }
    return {};
}

class WinInstallServices : public InstallServices {
public:
    std::string CurrentFolder() override {
        DWORD size = GetCurrentDirectoryW(0, nullptr);
        while (size > 0) {
            std::wstring folder(size, L'\0');
            DWORD length = GetCurrentDirectoryW(size, folder.data());
            if (length == 0) break;
            if (length < size) return Narrow(folder.substr(0, length));
            size = length;  // changed in between: the size it needs now
        }
        return {};
    }

    bool ChangeCurrentFolder(const std::string& folder) override {
        return !folder.empty() && SetCurrentDirectoryW(Widen(folder).c_str()) != 0;
    }

    bool FolderExists(const std::string& folder) override {
        DWORD attributes = GetFileAttributesW(Widen(folder).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    std::string ProgramFolder() override {
        std::wstring path = ProgramPath();
        const auto slash = path.find_last_of(L"\\/");
        if (slash == std::wstring::npos) return {};
        path.resize(slash);
        if (path.size() == 2 && path[1] == L':') path += L'\\';  // "C:" alone is not the root
        return Narrow(path);
    }

    std::string RegistryText(RegistryRoot root, RegistryView view, const std::string& key,
                             const std::string& name) override {
        Key opened = OpenKey(root, view, key);
        return opened ? Narrow(ReadText(opened.get(), Widen(name))) : std::string();
    }

private:
    // A path that fills the buffer may have been cut, with or without ERROR_INSUFFICIENT_BUFFER.
    static std::wstring ProgramPath() {
        for (DWORD size = MAX_PATH; size <= kLongestPath; size *= 2) {
            std::wstring path(size, L'\0');
            DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
            if (length == 0) return {};
            if (length < size) return path.substr(0, length);
        }
        return {};
    }
};

}  // namespace

InstallServices& SystemInstallServices() {
    static WinInstallServices services;
    return services;
}

}  // namespace corvane::platform
