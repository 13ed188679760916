// What the system takes from the operating system: files, folders and message boxes.
// Paths are UTF-8 text with backslashes, relative to the current folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace corvane::platform {

inline constexpr std::string_view kApplicationTitle = "Corvane";

// Message box flags, as the callers pass them.
inline constexpr std::int16_t kOkOnly = 0;
inline constexpr std::int16_t kInformation = 64;

// "Could not <action> <object>: <reason>.", the reason without its line end.
std::string FailureText(std::string_view action, std::string_view object, std::string_view reason);

// A file operation that failed; what() reads like
// "Could not write base\mp\ui\ingame_radio.menu: Access is denied."
class FileError : public Error {
public:
    FileError(std::string_view action, std::string_view path, std::string_view reason);
    ~FileError() override;  // in file_error.cpp, one copy for the exe
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A file opened for reading; Read returns 0 at the end and throws FileError on failure.
class InputFile {
public:
    virtual ~InputFile() = default;
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class Services {
public:
    virtual ~Services() = default;

    // True only for an ordinary file, not a folder.
    virtual bool FileExists(const std::string& path) = 0;
    virtual bool FolderExists(const std::string& path) = 0;
    // Deletes an ordinary file, waiting out a brief lock as the writes do. Windows refuses to
    // delete a read-only one.
    virtual void RemoveFile(const std::string& path) = 0;
    // Renames the file in one step, replacing an ordinary file of the new name. Windows refuses
    // to replace a read-only one.
    virtual void RenameFile(const std::string& from, const std::string& to) = 0;
    // Takes the read-only attribute off an existing file, so that it can be replaced.
    virtual void ClearReadOnly(const std::string& path) = 0;
    // Creates one folder; throws FileError when it exists, its parent is missing or access is
    // refused.
    virtual void CreateFolder(const std::string& path) = 0;
    // Replaces the file's whole content in one step: on failure the earlier file is untouched
    // and no temporary file is left behind.
    virtual void SaveFileAtomically(const std::string& path, std::string_view bytes) = 0;
    // Writes what `from` holds to `to` as SaveFileAtomically writes, read in pieces.
    virtual void CopyFileAtomically(const std::string& from, const std::string& to) = 0;
    virtual std::unique_ptr<InputFile> OpenForReading(const std::string& path) = 0;

    // Modal; an empty title shows the application's title.
    void ShowMessage(const std::string& prompt, std::int16_t flags, const std::string& title = {}) {
        ShowMessageBox(prompt, flags, title.empty() ? std::string(kApplicationTitle) : title);
    }

protected:
    virtual void ShowMessageBox(const std::string& prompt, std::int16_t flags,
                                const std::string& title) = 0;
};

// The operating system's own services.
Services& SystemServices();

// Reports an error that no routine handled. The caller then ends the program.
void ReportUnhandledError(Services& services, const std::exception& error);

}  // namespace corvane::platform
