// What the voice library asks of the operating system: the files in a game folder and
// random-access reads of them. Paths are UTF-8 text with backslashes, relative to the current
// folder, as in services.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/function_ref.h"
#include "platform/services.h"

namespace corvane::platform {

class RandomAccessFile {
public:
    virtual ~RandomAccessFile() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly size bytes at offset; throws FileError when it cannot.
    virtual void ReadAt(std::uint64_t offset, char* buffer, std::size_t size) = 0;
};

// Whether a listed name, without its folder, is kept.
using ListFilter = FunctionRef<bool(std::string_view name)>;

// Whether the name ends in the extension, ASCII letters without regard to case.
inline bool HasExtension(std::string_view name, std::string_view extension) {
    if (name.size() < extension.size()) return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(end[i]) != lower(extension[i])) return false;
    }
    return true;
}

class GameFiles {
public:
    virtual ~GameFiles() = default;
    // The names, without the folder, of the ordinary files directly in the folder that end in
    // `extension` (see HasExtension) and that `keep` accepts, each judged as it is listed; empty
    // when the folder is missing or cannot be listed. The system is asked for that extension alone
    // where it can match it itself, so that it need not look at the other files.
    virtual std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                             const ListFilter& keep) = 0;
    // An ordinary file opened for reading; nullptr when it is missing or cannot be opened.
    virtual std::unique_ptr<RandomAccessFile> Open(const std::string& path) = 0;
};

// The operating system's own.
GameFiles& SystemGameFiles();

}  // namespace corvane::platform
