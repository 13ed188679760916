#include "gamefiles/search_path.h"

#include <algorithm>

#include "gamefiles/name.h"
#include "gamefiles/read_in_pieces.h"

namespace corvane::gamefiles {
namespace {

bool IsSearchedArchive(const std::string& name) {
    return EndsWithFolded(name, kArchiveExtension) && !StartsWithFolded(name, kDownloadPrefix);
}

// Later names first: the engine loads archives in its own name order, and a later one wins.
// Names it takes for the same are kept in one order all the same.
bool SearchedBefore(const std::string& a, const std::string& b) {
    const int order = CompareArchiveNames(a, b);
    return order != 0 ? order > 0 : a > b;
}

// The names' own order; sorted through the same pointer type as the archives, one sort in the exe.
bool Before(const std::string& a, const std::string& b) { return a < b; }

std::string LoosePath(std::size_t folder, std::string_view name) {
    std::string path(kSearchFolders[folder]);
    path.append("\\").append(name);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace

SearchPath::SearchPath(platform::GameFiles& files) : files_(files) {
    for (std::size_t folder = 0; folder < kSearchFolders.size(); ++folder) {
        const std::string folderPath(kSearchFolders[folder]);
        std::vector<std::string> names = files_.FilesIn(folderPath);
        std::erase_if(names, [](const std::string& name) { return !IsSearchedArchive(name); });
        std::sort(names.begin(), names.end(), SearchedBefore);
        for (const std::string& name : names)
            archives_.push_back({folder, folderPath + "\\" + name});
    }
}

void SearchPath::Expect(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), Before);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    names_ = std::move(names);
    for (auto& kept : kept_) kept.assign(names_.size(), std::nullopt);
}

bool SearchPath::Wants(std::size_t folder, std::string_view name) const {
    const std::optional<std::size_t> at = Position(name);
    return at && !kept_[folder][*at];
}

// An archive shows the game one copy of a name, however many it holds: the first one kept.
void SearchPath::Keep(std::size_t archive, ZipEntry entry) {
    auto& kept = kept_[archives_[archive].folder];
    const std::optional<std::size_t> at = Position(entry.name);
    if (at && !kept[*at]) kept[*at] = Kept{archive, std::move(entry)};
}

std::size_t SearchPath::EntryCount() const {
    std::size_t count = 0;
    for (const auto& kept : kept_)
        count += std::count_if(kept.begin(), kept.end(), [](auto& k) { return k.has_value(); });
    return count;
}

std::optional<Copy> SearchPath::Find(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    const std::optional<std::size_t> at = Position(FoldedName(name));
    for (std::size_t folder = 0; folder < kSearchFolders.size(); ++folder) {
        if (at && kept_[folder][*at]) {
            const Kept& kept = *kept_[folder][*at];
            return Copy{folder, kept.archive, kept.entry, {}};
        }
        if (std::optional<Copy> loose = Loose(folder, name)) return loose;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> SearchPath::Read(const Copy& copy, std::uint64_t maxSize,
                                                          const Cancelled& cancelled) const {
    if (!copy.archive) return ReadLoose(copy, maxSize, cancelled);
    if (copy.entry.size > maxSize) return std::nullopt;
    std::unique_ptr<platform::RandomAccessFile> file = files_.Open(archives_[*copy.archive].path);
    if (!file) return std::nullopt;
    return ReadZipEntry(*file, copy.entry, cancelled);
}

std::optional<std::size_t> SearchPath::Position(std::string_view name) const {
    const auto found = std::lower_bound(names_.begin(), names_.end(), name);
    if (found == names_.end() || *found != name) return std::nullopt;
    return static_cast<std::size_t>(found - names_.begin());
}

std::optional<std::vector<ZipEntry>> SearchPath::Directory(std::size_t archive,
                                                           const NameFilter& wanted,
                                                           const Cancelled& cancelled) const {
    std::unique_ptr<platform::RandomAccessFile> file = files_.Open(archives_[archive].path);
    if (!file) return std::nullopt;
    return ReadZipDirectory(*file, wanted, cancelled);
}

std::optional<Copy> SearchPath::Loose(std::size_t folder, std::string_view name) const {
    if (!files_.Open(LoosePath(folder, name))) return std::nullopt;
    Copy copy;
    copy.folder = folder;
    copy.name = name;
    return copy;
}

std::optional<std::vector<std::uint8_t>> SearchPath::ReadLoose(const Copy& copy,
                                                               std::uint64_t maxSize,
                                                               const Cancelled& cancelled) const {
    try {
        std::unique_ptr<platform::RandomAccessFile> file =
            files_.Open(LoosePath(copy.folder, copy.name));
        if (!file || file->Size() > maxSize) return std::nullopt;
        return ReadInPieces(*file, 0, static_cast<std::size_t>(file->Size()), cancelled);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

}  // namespace corvane::gamefiles
