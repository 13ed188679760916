// A scratch game folder for the voice tests, and game files that check every read stays inside
// its file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "memory_game_files.h"
#include "platform/game_files.h"
#include "test_support.h"

namespace corvane::testing {

// The fixture archives the reader refuses, one for each way: each holds sound/radio/x.wav, a
// 22.05 kHz WAV, or would hold it if it were read.
extern const std::vector<std::string_view> kRefusedArchives;

// Bytes that neither repeat within a read's piece nor deflate to much less.
std::string Noise(std::size_t size, std::uint32_t seed = 1);
// Sets the 32-bit field at `at` of a file's bytes.
void PutU32(std::string& bytes, std::size_t at, std::uint32_t value);
// Where MakeZip's central directory starts, and so its first record.
std::size_t DirectoryStart(const std::string& zip);

// Writes bytes to path (with '/'), below the current folder, making its folders.
void PutFile(const std::string& path, std::string_view bytes);
// Writes the embedded fixture tests/fixtures/voices/<fixture> to path.
void PutFixture(const std::string& path, std::string_view fixture);

// The system's game files; a read past a file's end fails the test.
class CheckedGameFiles : public platform::GameFiles {
public:
    std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                     const platform::ListFilter& keep) override;
    std::unique_ptr<platform::RandomAccessFile> Open(const std::string& path) override;
};

}  // namespace corvane::testing
