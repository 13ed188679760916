#include "test_support.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace corvane::testing {
namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
    static std::atomic<int> counter{0};
    auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() /
            ("corvane-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // Read-only files would stop remove_all on Windows.
    for (auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> ListTree(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
Scanner::Scanner(const fs::path& path, int ms)
    : handle_(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
    thread_ = std::thread([this, ms] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (holding()) CloseHandle(handle_);
    });
}

Scanner::~Scanner() { thread_.join(); }

bool Scanner::holding() const { return handle_ != INVALID_HANDLE_VALUE; }
#endif

namespace {

bool IsReadOnlyFile(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return !error && fs::is_regular_file(status) &&
           (status.permissions() & kWritable) == fs::perms::none;
}

}  // namespace

void RecordingServices::RemoveFile(const std::string& path) {
    if (IsReadOnlyFile(path)) throw platform::FileError("delete", path, "Access is denied.");
    real().RemoveFile(path);
}

void RecordingServices::RenameFile(const std::string& from, const std::string& to) {
    if (IsReadOnlyFile(to)) throw platform::FileError("rename", from, "Access is denied.");
    real().RenameFile(from, to);
}

MenuSelection SingleMenu(VoiceSet set, std::initializer_list<std::pair<int, int>> choices,
                         bool transparent) {
    MenuSelection selection;
    selection.mode = MenuMode::Single;
    selection.voiceSet = set;
    selection.transparent = transparent;
    for (auto [slot, position] : choices) {
        selection.slots.at(slot - 1) = {ItemList(set, static_cast<std::int16_t>(position + 1)),
                                        static_cast<std::int16_t>(position)};
    }
    return selection;
}

std::vector<CatalogueFixture> CatalogueFixtures() {
    std::vector<CatalogueFixture> fixtures;
    for (VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        const int size = VoiceSetSize(set);
        for (int number = 1; 10 * (number - 1) < size; ++number) {
            const char* setName = set == VoiceSet::Standard ? "standard" : "zarn";
            CatalogueFixture fixture{
                std::string("catalogue_") + setName + "_" + std::to_string(number) + ".menu",
                set,
                {}};
            for (int i = 0; i < kSlotCount; ++i) {
                fixture.positions[i] = static_cast<std::int16_t>((10 * (number - 1) + i) % size);
            }
            fixtures.push_back(fixture);
        }
    }
    return fixtures;
}

}  // namespace corvane::testing
