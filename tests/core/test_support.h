// Shared helpers for the core tests: a scratch game folder and services that record boxes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "menufile/menu_selection.h"
#include "platform/services.h"

std::string_view EmbeddedFile(std::string_view name);

namespace corvane::testing {

// A fresh empty folder that is the current folder for the test's length.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The permissions whose absence makes a file read-only, on Windows as on POSIX.
inline constexpr std::filesystem::perms kWritable = std::filesystem::perms::owner_write |
                                                    std::filesystem::perms::group_write |
                                                    std::filesystem::perms::others_write;

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// Names of everything in the folder and below it, relative and with '/'.
std::vector<std::string> ListTree(const std::filesystem::path& folder);

#ifdef _WIN32
// A virus scanner's hold on a file: opened with no sharing, let go after `ms` on another thread.
class Scanner {
public:
    Scanner(const std::filesystem::path& path, int ms);
    ~Scanner();
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;
    bool holding() const;

private:
    void* handle_;
    std::thread thread_;
};
#endif

// One of the files tests/make_fixtures.py writes from the format's own tables so that every
// catalogue entry stands in some slot: file n of a set selects list positions 10 * (n - 1) on,
// wrapping round the set, and is written without the background item.
struct CatalogueFixture {
    std::string name;
    VoiceSet set;
    std::array<std::int16_t, kSlotCount> positions;
};
std::vector<CatalogueFixture> CatalogueFixtures();

// A single-menu selection of `set` with the given {slot, list position} choices, each slot's text
// the catalogue's; the other slots empty.
MenuSelection SingleMenu(VoiceSet set, std::initializer_list<std::pair<int, int>> choices,
                         bool transparent = true);

struct Message {
    std::string prompt;
    int flags;
    std::string title;
    bool operator==(const Message&) const = default;
};

// The system's file services; message boxes are recorded instead of shown. Deleting a read-only
// file or renaming over one is refused, as Windows does, even where POSIX or Wine run as root
// would go ahead.
class RecordingServices : public platform::Services {
public:
    bool FileExists(const std::string& path) override { return real().FileExists(path); }
    bool FolderExists(const std::string& path) override { return real().FolderExists(path); }
    void RemoveFile(const std::string& path) override;
    void RenameFile(const std::string& from, const std::string& to) override;
    void ClearReadOnly(const std::string& path) override { real().ClearReadOnly(path); }
    void CreateFolder(const std::string& path) override {
        folders.push_back(path);
        real().CreateFolder(path);
    }
    void SaveFileAtomically(const std::string& path, std::string_view bytes) override {
        real().SaveFileAtomically(path, bytes);
    }
    void CopyFileAtomically(const std::string& from, const std::string& to) override {
        real().CopyFileAtomically(from, to);
    }
    std::unique_ptr<platform::InputFile> OpenForReading(const std::string& path) override {
        return real().OpenForReading(path);
    }

    std::vector<Message> messages;
    std::vector<std::string> folders;  // every folder creation asked for, failed or not

protected:
    void ShowMessageBox(const std::string& prompt, std::int16_t flags,
                        const std::string& title) override {
        messages.push_back({prompt, flags, title});
    }

private:
    static platform::Services& real() { return platform::SystemServices(); }
};

// Windows' file virtualisation as a program without administrator rights sees it: once the file
// at `path`, the player's own copy, is renamed or deleted, an earlier copy of it that was written
// as administrator shows there again.
class UncoveringServices : public RecordingServices {
public:
    explicit UncoveringServices(std::string path) : path_(std::move(path)) {}
    bool FileExists(const std::string& path) override {
        return (uncovered_ && path == path_) || RecordingServices::FileExists(path);
    }
    void RemoveFile(const std::string& path) override {
        RecordingServices::RemoveFile(path);
        uncovered_ = uncovered_ || path == path_;
    }
    void RenameFile(const std::string& from, const std::string& to) override {
        RecordingServices::RenameFile(from, to);
        uncovered_ = uncovered_ || from == path_;
    }

private:
    std::string path_;
    bool uncovered_ = false;
};

}  // namespace corvane::testing
