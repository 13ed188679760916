// POSIX side of the search for the game folder, for the native build: there is no registry.
#include "platform/game_install.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/native_path_posix.h"

namespace corvane::platform {
namespace {

class PosixInstallServices : public InstallServices {
public:
    std::string CurrentFolder() override {
        std::error_code error;
        auto folder = std::filesystem::current_path(error);
        return error ? std::string() : folder.string();
    }

    bool ChangeCurrentFolder(const std::string& folder) override {
        return !folder.empty() && ::chdir(NativePath(folder).c_str()) == 0;
    }

    bool FolderExists(const std::string& folder) override {
        struct stat info {};
        return ::stat(NativePath(folder).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    std::string ProgramFolder() override {
        std::error_code error;
        auto program = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::string() : program.parent_path().string();
    }

    std::string RegistryText(RegistryRoot, RegistryView, const std::string&,
                             const std::string&) override {
        return {};
    }
};

}  // namespace

InstallServices& SystemInstallServices() {
    static PosixInstallServices services;
    return services;
}

}  // namespace corvane::platform
