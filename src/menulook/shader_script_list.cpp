#include "menulook/shader_script_list.h"

#include <algorithm>

#include "gamefiles/name.h"
#include "menulook/shader_script_tokens.h"

namespace corvane::menulook {
namespace {

constexpr std::string_view kExtension = ".shader";

// Sys_ListFiles' bubble sort, which puts the later of two names first, bytes compared as signed
// chars, and leaves two that agree as far as the shorter goes as they were.
bool ComesLater(const std::string& a, const std::string& b) {
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const auto x = static_cast<signed char>(a[i]), y = static_cast<signed char>(b[i]);
        if (x != y) return x > y;
    }
    return false;
}

void SortAsSysListFiles(std::vector<std::string>& names) {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 1; i < names.size(); ++i) {
            if (ComesLater(names[i], names[i - 1])) {
                std::swap(names[i], names[i - 1]);
                swapped = true;
            }
        }
    }
}

}  // namespace

bool ListsShaderEntry(std::string_view name) {
    const std::size_t separators =
        std::count_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; });
    const std::size_t lastSeparator = name.find_last_of("/\\");
    const std::size_t folderLength = lastSeparator == std::string_view::npos ? 0 : lastSeparator;
    return separators <= 2 && folderLength >= kShaderFolder.size() &&
           gamefiles::StartsWithFolded(name, kShaderFolder) &&
           gamefiles::EndsWithFolded(name, kExtension);
}

std::string_view ListedShaderName(std::string_view name) {
    return name.substr(kShaderFolder.size() + 1);
}

std::vector<std::string> ListShaderScripts(const std::vector<ListedPlace>& places) {
    std::vector<std::string> listed;
    const auto add = [&listed](std::string_view name) {
        if (listed.size() >= kMaxShaderScripts) return;
        for (const std::string& known : listed) {
            if (gamefiles::SameIgnoringCase(known, name)) return;
        }
        listed.emplace_back(name);
    };
    for (const ListedPlace& place : places) {
        if (!place.loose) {
            for (const std::string& name : place.names) {
                if (ListsShaderEntry(name)) add(ListedShaderName(name));
            }
            continue;
        }
        // Sys_ListFiles keeps as many as the list holds, in the folder's order, then sorts them.
        std::vector<std::string> names;
        for (const std::string& name : place.names) {
            if (gamefiles::EndsWithFolded(name, kExtension) && names.size() < kMaxShaderScripts)
                names.push_back(name);
        }
        SortAsSysListFiles(names);
        for (const std::string& name : names) add(name);
    }
    return listed;
}

}  // namespace corvane::menulook
