#include "gamefiles/name.h"

#include <algorithm>

namespace corvane::gamefiles {
namespace {

char Fold(char c) {
    if (c == '\\') return '/';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

// A byte as the engine's archive sort sees it.
int SortKey(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '\\' || c == ':') c = '/';
    return static_cast<signed char>(c);
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return std::ranges::equal(a, b, {}, upper, upper);
}

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = Fold(c);
    return folded;
}

std::string_view OpenedName(std::string_view name) {
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) name.remove_prefix(1);
    return name;
}

bool IsSafeName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos &&
           name.find(':') == std::string_view::npos && name.front() != '/' && name.front() != '\\';
}

bool EndsWithFolded(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() &&
           EqualFolded(name.substr(name.size() - suffix.size()), suffix);
}

bool StartsWithFolded(std::string_view name, std::string_view prefix) {
    return name.size() >= prefix.size() && EqualFolded(name.substr(0, prefix.size()), prefix);
}

int CompareArchiveNames(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const int difference = SortKey(a[i]) - SortKey(b[i])) return difference;
    }
    // The shorter name ends first, with its NUL, which sorts before every byte but the negative.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -SortKey(b[common]) : SortKey(a[common]);
}

}  // namespace corvane::gamefiles
