#include "platform/write_all.h"

#include <algorithm>
#include <vector>

namespace corvane::platform {

bool WriteAll(std::string_view bytes, std::size_t maxPiece, const WritePiece& write) {
    while (!bytes.empty()) {
        const std::size_t written = write(bytes.substr(0, std::min(bytes.size(), maxPiece)));
        if (written == 0) return false;
        bytes.remove_prefix(std::min(written, bytes.size()));
    }
    return true;
}

bool CopyAll(InputFile& file, const WritePiece& write) {
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const std::size_t got = file.Read(buffer.data(), buffer.size());
        if (got == 0) return true;
        if (!WriteAll({buffer.data(), got}, got, write)) return false;
    }
}

}  // namespace corvane::platform
