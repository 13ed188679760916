#include "gamefiles/game_index.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace corvane::gamefiles {
namespace {

// How often a feature waiting for another's pass asks whether it is cancelled.
constexpr unsigned kWaitStepMs = 20;

}  // namespace

void GameIndex::Join(std::shared_ptr<IndexUser> user) {
    const std::lock_guard lock(mutex_);
    const bool joined = std::any_of(members_.begin(), members_.end(),
                                    [&](const Member& member) { return member.user == user; });
    if (!joined) members_.push_back({std::move(user)});
}

bool GameIndex::Served(const IndexUser* user) const {
    return std::any_of(members_.begin(), members_.end(), [user](const Member& member) {
        return member.user.get() == user && member.served;
    });
}

bool GameIndex::Build(const std::shared_ptr<IndexUser>& user, const Cancelled& cancelled) {
    Join(user);
    std::unique_lock lock(mutex_);
    for (;;) {
        if (Served(user.get())) return true;
        if (!passing_) break;
        if (IsCancelled(cancelled)) return false;
        passed_.wait_for(lock, kWaitStepMs);
    }
    passing_ = true;
    const bool fresh = std::none_of(members_.begin(), members_.end(),
                                    [](const Member& member) { return member.served; });
    std::vector<IndexUser*> users;
    for (const Member& member : members_) {
        if (!member.served) users.push_back(member.user.get());
    }
    lock.unlock();
    bool done = false;
    try {
        // Nobody uses the path before a pass is done; a pass over it starts from its listing.
        if (fresh) path_ = std::make_unique<SearchPath>(files_, codePage_);
        done = Pass(users, cancelled);
    } catch (...) {
        lock.lock();
        passing_ = false;
        passed_.notify_all();
        throw;
    }
    lock.lock();
    passing_ = false;
    for (Member& member : members_) {
        if (done && std::find(users.begin(), users.end(), member.user.get()) != users.end())
            member.served = true;
    }
    passed_.notify_all();
    return done;
}

bool GameIndex::Pass(const std::vector<IndexUser*>& users, const Cancelled& cancelled) {
    for (IndexUser* user : users) user->Begin(*path_);
    std::size_t archive = 0;
    for (std::size_t folder = 0; folder < kSearchFolders.size(); ++folder) {
        for (; archive < path_->ArchiveCount() && path_->FolderOf(archive) == folder; ++archive) {
            if (IsCancelled(cancelled) || !ReadArchive(users, archive, cancelled)) return false;
        }
        for (IndexUser* user : users) {
            if (!user->Passed(folder, cancelled)) return false;
        }
    }
    return !IsCancelled(cancelled);
}

// The directory read once, each entry handed to every user that wants it.
bool GameIndex::ReadArchive(const std::vector<IndexUser*>& users, std::size_t archive,
                            const Cancelled& cancelled) {
    std::vector<std::uint32_t> wanting;  // of each entry read, a bit for each user that wants it
    const auto wanted = [&](std::string_view name) {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < users.size(); ++i) {
            if (users[i]->Wants(archive, name)) bits |= std::uint32_t{1} << i;
        }
        if (bits != 0) wanting.push_back(bits);
        return bits != 0;
    };
    std::optional<std::vector<ZipEntry>> entries = path_->Directory(archive, wanted, cancelled);
    if (IsCancelled(cancelled)) return false;
    if (!entries) return true;
    for (std::size_t i = 0; i < users.size(); ++i) {
        std::vector<ZipEntry> own;
        for (std::size_t k = 0; k < entries->size(); ++k) {
            if (!(wanting[k] >> i & 1)) continue;
            ZipEntry& entry = (*entries)[k];
            own.push_back(std::popcount(wanting[k]) == 1 ? std::move(entry) : entry);
        }
        if (!users[i]->Met(archive, std::move(own), cancelled)) return false;
    }
    return true;
}

bool GameIndex::KeepAlso(const std::vector<std::string>& names, const Cancelled& cancelled) {
    std::vector<std::string> sought(names);
    std::sort(sought.begin(), sought.end());
    sought.erase(std::unique(sought.begin(), sought.end()), sought.end());
    if (sought.empty()) return true;
    const auto wanted = [&sought](std::string_view name) {
        return std::binary_search(sought.begin(), sought.end(), name, std::less<>());
    };
    for (std::size_t archive = 0; archive < path_->ArchiveCount(); ++archive) {
        if (IsCancelled(cancelled)) return false;
        std::optional<std::vector<ZipEntry>> entries = path_->Directory(archive, wanted, cancelled);
        if (IsCancelled(cancelled)) return false;
        if (!entries) continue;
        for (ZipEntry& entry : *entries) path_->Keep(archive, std::move(entry));
    }
    return true;
}

}  // namespace corvane::gamefiles
