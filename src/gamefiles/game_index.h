// One index of the game's files for every feature that reads them: a single pass over the search
// path in its order, each archive's directory read once, in which every feature keeps the entries
// it needs. It is built once, by whichever feature needs it first and on that feature's thread;
// a feature that needs it meanwhile waits for it on its own thread, never on the window's.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/cancelled.h"
#include "gamefiles/search_path.h"
#include "platform/code_page.h"
#include "platform/game_files.h"
#include "platform/thread_sync.h"

namespace corvane::gamefiles {

// A feature's part in the pass. Its calls come on the thread that makes the pass, in the search
// path's order: each archive's entries, and after a folder's archives, that folder's end.
class IndexUser {
public:
    virtual ~IndexUser() = default;
    // A pass over `path` begins; whatever a cancelled pass left is to be forgotten.
    virtual void Begin(SearchPath& path) = 0;
    // Whether the user keeps the entry; asked of each entry as the archive's directory is read.
    virtual bool Wants(std::size_t archive, std::string_view folded) = 0;
    // The entries it wanted, in directory order; not told of an archive whose directory cannot be
    // read. False when cancelled.
    virtual bool Met(std::size_t archive, std::vector<ZipEntry> entries,
                     const Cancelled& cancelled) = 0;
    // The folder's archives are all read, the next folder's not yet. False when cancelled.
    virtual bool Passed(std::size_t folder, const Cancelled& cancelled) = 0;
};

class GameIndex {
public:
    explicit GameIndex(platform::GameFiles& files, unsigned codePage = platform::AnsiCodePage())
        : files_(files), codePage_(codePage) {}
    GameIndex(const GameIndex&) = delete;
    GameIndex& operator=(const GameIndex&) = delete;

    platform::GameFiles& files() const { return files_; }

    // The user takes part in the next pass. The index keeps it as long as it lives itself, so a
    // pass on another feature's thread never meets a user that is gone.
    void Join(std::shared_ptr<IndexUser> user);
    // Makes the index hold what the user keeps, joining it first where it has not: the first call
    // reads the search path for every user joined by then. A call while another thread reads it
    // waits for that pass; a user joined after a pass has one of its own. True once the index
    // holds what the user keeps; false when cancelled first, and a later call reads it afresh.
    bool Build(const std::shared_ptr<IndexUser>& user, const Cancelled& cancelled = {});
    // The search path, once Build returned true. Kept entries may be added while it is in use;
    // its lookups and reads may come from several threads.
    SearchPath& path() const { return *path_; }

    // Keeps the first copies of the names, folded, which no user kept in the pass: every
    // archive's directory read once more, for those names alone. False when cancelled.
    bool KeepAlso(const std::vector<std::string>& names, const Cancelled& cancelled = {});

private:
    struct Member {
        std::shared_ptr<IndexUser> user;
        bool served = false;
    };

    bool Served(const IndexUser* user) const;
    bool Pass(const std::vector<IndexUser*>& users, const Cancelled& cancelled);
    bool ReadArchive(const std::vector<IndexUser*>& users, std::size_t archive,
                     const Cancelled& cancelled);

    platform::GameFiles& files_;
    unsigned codePage_;
    platform::Mutex mutex_;
    platform::ConditionVariable passed_;
    std::vector<Member> members_;
    bool passing_ = false;  // a thread makes a pass
    std::unique_ptr<SearchPath> path_;
};

}  // namespace corvane::gamefiles
