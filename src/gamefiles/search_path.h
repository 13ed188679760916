// The game's search path: its folders in turn, in each the archives the engine sorts last first,
// then the folder's loose files. The first file of a name in that order is the one the game
// takes; a copy below it is never seen, even when that first one is damaged.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/cancelled.h"
#include "gamefiles/copy_reader.h"
#include "gamefiles/zip_archive.h"
#include "platform/code_page.h"
#include "platform/game_files.h"

// <windows.h> makes SearchPath a macro for SearchPathW, which would rename the class below in some
// files and not in others.
#undef SearchPath

namespace corvane::gamefiles {

// The folders of the search path, first searched first.
inline constexpr std::array<std::string_view, 2> kSearchFolders{"base\\mp", "base"};
inline constexpr std::string_view kArchiveExtension = ".pk3";
// Archives the game loads only for a server that asks for them.
inline constexpr std::string_view kDownloadPrefix = "dl_";

// Where the game finds a file: an entry of one of the archives, or a loose file.
struct Copy {
    std::size_t folder = 0;
    std::optional<std::size_t> archive;  // none for a loose file
    ZipEntry entry;                      // of the archive
    std::string name;                    // of the loose file, as asked for
};

class SearchPath {
public:
    // Lists the archives of every folder in search order; reads none of them yet. The game sees
    // no archive whose name `codePage` cannot hold, and opens loose files by names in it: the
    // ANSI code page, in which the game lists and opens its files.
    explicit SearchPath(platform::GameFiles& files, unsigned codePage = platform::AnsiCodePage());

    platform::GameFiles& files() const { return files_; }
    std::size_t ArchiveCount() const { return archives_.size(); }
    std::size_t FolderOf(std::size_t archive) const { return archives_[archive].folder; }
    // The entries of the archive's directory that `wanted` accepts; nullopt when it cannot be
    // read or the work was cancelled.
    std::optional<std::vector<ZipEntry>> Directory(std::size_t archive, const NameFilter& wanted,
                                                   const Cancelled& cancelled = {}) const;

    // Keeps the archive's entry as its folder's copy of that name, unless the folder keeps one
    // from that archive or an earlier one, which the game takes first: of a name an archive holds
    // twice, the first kept. The order in which archives are kept does not matter.
    void Keep(std::size_t archive, ZipEntry entry);
    // Whether the folder keeps a copy of the name, folded.
    bool Keeps(std::size_t folder, std::string_view name) const;

    // The first copy of the file, as the engine opens it, among the kept entries and the loose
    // files; nullopt when there is none, or the name is not safe (name.h). Only a name whose
    // copies in the archives were kept is found in them.
    std::optional<Copy> Find(std::string_view name) const;
    // The folder's loose file of that name, or nullopt.
    std::optional<Copy> Loose(std::size_t folder, std::string_view name) const;
    // The copy's bytes when it is at most maxSize bytes and reads whole; nullopt when it does
    // not, or the work was cancelled.
    std::optional<std::vector<std::uint8_t>> Read(const Copy& copy, std::uint64_t maxSize,
                                                  const Cancelled& cancelled = {}) const;
    // The copy to read from its start, as far as the reader needs; nullopt when it cannot be
    // opened.
    std::optional<CopyReader> Open(const Copy& copy) const;

    std::size_t EntryCount() const;

private:
    struct Archive {
        std::size_t folder;
        std::string path;
    };
    struct Kept {
        std::size_t archive;
        ZipEntry entry;
    };
    struct ByName {
        using is_transparent = void;
        static std::string_view NameOf(const Kept& kept) { return kept.entry.name; }
        static std::string_view NameOf(std::string_view name) { return name; }
        bool operator()(const auto& a, const auto& b) const { return NameOf(a) < NameOf(b); }
    };

    // The folder's kept copy of the folded name, or nullopt.
    std::optional<Kept> KeptCopy(std::size_t folder, std::string_view name) const;
    // The loose file's path, in UTF-8; nullopt where the code page does not define its name.
    std::optional<std::string> LoosePath(std::size_t folder, std::string_view name) const;

    platform::GameFiles& files_;
    unsigned codePage_;
    std::vector<Archive> archives_;
    // Kept and looked up from several threads; everything else is fixed once made.
    mutable std::mutex mutex_;
    // For each folder, the first copy of each name kept from its archives.
    std::array<std::set<Kept, ByName>, kSearchFolders.size()> kept_;
};

}  // namespace corvane::gamefiles
