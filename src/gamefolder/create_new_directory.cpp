#include "gamefolder/create_new_directory.h"

#include <vector>

#include "gamefolder/utf8_text.h"

namespace corvane {

void CreateNewDirectory(platform::Services& services, std::string path) {
    if (path.empty() || path.back() != '\\') path.push_back('\\');
    const std::vector<std::size_t> starts = CharacterStarts(path);
    const std::size_t n = starts.size() - 1;  // characters, counted from 1
    std::size_t start = 4;
    do {
        std::size_t pos = 0;
        for (std::size_t c = start; c <= n; ++c) {
            if (path[starts[c - 1]] == '\\') {
                pos = c;
                break;
            }
        }
        if (pos >= 1) {
            try {
                services.CreateFolder(path.substr(0, starts[pos - 1]));
            } catch (const std::exception&) {
                // A folder that exists or cannot be made shows itself when the file is written.
            }
        }
        start = pos + 1;
    } while (start < n);
}

}  // namespace corvane
