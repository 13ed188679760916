#include "gamefiles/search_path.h"

#include <algorithm>

#include "gamefiles/name.h"

namespace corvane::gamefiles {
namespace {

// Of the archives listed, as their extension is asked for.
bool IsSearchedArchive(std::string_view name) { return !StartsWithFolded(name, kDownloadPrefix); }

// Later names first: the engine loads archives in its own name order, and a later one wins.
// Names it takes for the same are kept in one order all the same.
bool SearchedBefore(const std::string& a, const std::string& b) {
    const int order = CompareArchiveNames(a, b);
    return order != 0 ? order > 0 : a > b;
}

}  // namespace

SearchPath::SearchPath(platform::GameFiles& files, unsigned codePage)
    : files_(files), codePage_(codePage) {
    // The game lists its archives in the code page: one whose name it cannot hold there, it
    // cannot open.
    const auto searched = [codePage](std::string_view name) {
        return IsSearchedArchive(name) && platform::CodePageHolds(name, codePage);
    };
    for (std::size_t folder = 0; folder < kSearchFolders.size(); ++folder) {
        const std::string folderPath(kSearchFolders[folder]);
        std::vector<std::string> names = files_.FilesIn(folderPath, kArchiveExtension, searched);
        std::sort(names.begin(), names.end(), SearchedBefore);
        for (const std::string& name : names)
            archives_.push_back({folder, folderPath + "\\" + name});
    }
}

void SearchPath::Keep(std::size_t archive, ZipEntry entry) {
    const std::lock_guard lock(mutex_);
    auto& kept = kept_[archives_[archive].folder];
    const auto found = kept.find(std::string_view(entry.name));
    if (found != kept.end()) {
        if (found->archive <= archive) return;
        kept.erase(found);
    }
    kept.insert(Kept{archive, std::move(entry)});
}

bool SearchPath::Keeps(std::size_t folder, std::string_view name) const {
    const std::lock_guard lock(mutex_);
    return kept_[folder].contains(name);
}

std::optional<SearchPath::Kept> SearchPath::KeptCopy(std::size_t folder,
                                                     std::string_view name) const {
    const std::lock_guard lock(mutex_);
    const auto found = kept_[folder].find(name);
    if (found == kept_[folder].end()) return std::nullopt;
    return *found;
}

std::size_t SearchPath::EntryCount() const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& kept : kept_) count += kept.size();
    return count;
}

std::optional<Copy> SearchPath::Find(std::string_view name) const {
    name = OpenedName(name);
    if (!IsSafeName(name)) return std::nullopt;
    const std::string folded = FoldedName(name);
    for (std::size_t folder = 0; folder < kSearchFolders.size(); ++folder) {
        if (std::optional<Kept> kept = KeptCopy(folder, folded)) {
            return Copy{folder, kept->archive, std::move(kept->entry), {}};
        }
        if (std::optional<Copy> loose = Loose(folder, name)) return loose;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> SearchPath::Read(const Copy& copy, std::uint64_t maxSize,
                                                          const Cancelled& cancelled) const {
    std::optional<CopyReader> reader = Open(copy);
    if (!reader || reader->Size() > maxSize || !reader->ReadTo(reader->Size(), cancelled)) {
        return std::nullopt;
    }
    return std::move(reader->Bytes());
}

std::optional<CopyReader> SearchPath::Open(const Copy& copy) const {
    try {
        if (!copy.archive) {
            const std::optional<std::string> path = LoosePath(copy.folder, copy.name);
            std::unique_ptr<platform::RandomAccessFile> file = path ? files_.Open(*path) : nullptr;
            if (!file) return std::nullopt;
            return CopyReader(std::move(file));
        }
        std::unique_ptr<platform::RandomAccessFile> file =
            files_.Open(archives_[*copy.archive].path);
        if (!file) return std::nullopt;
        std::optional<ZipEntryReader> entry = ZipEntryReader::Open(*file, copy.entry);
        if (!entry) return std::nullopt;
        return CopyReader(std::move(file), std::move(*entry), copy.entry.size);
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

std::optional<std::vector<ZipEntry>> SearchPath::Directory(std::size_t archive,
                                                           const NameFilter& wanted,
                                                           const Cancelled& cancelled) const {
    std::unique_ptr<platform::RandomAccessFile> file = files_.Open(archives_[archive].path);
    if (!file) return std::nullopt;
    return ReadZipDirectory(*file, wanted, cancelled);
}

std::optional<Copy> SearchPath::Loose(std::size_t folder, std::string_view name) const {
    const std::optional<std::string> path = LoosePath(folder, name);
    if (!path || !files_.Open(*path)) return std::nullopt;
    Copy copy;
    copy.folder = folder;
    copy.name = name;
    return copy;
}

std::optional<std::string> SearchPath::LoosePath(std::size_t folder, std::string_view name) const {
    std::optional<std::string> utf8 = platform::FromCodePage(name, codePage_);
    if (!utf8) return std::nullopt;
    std::string path(kSearchFolders[folder]);
    path.append("\\").append(*utf8);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace corvane::gamefiles
