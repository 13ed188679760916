// What the windows share: the services, the count of loaded windows and the end of the program.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"
#include "windows/look_source.h"
#include "windows/voice_source.h"
#include "wingui/window_family.h"

namespace corvane::gui {

class Program final : public wingui::WindowFamily {
public:
    // `endProgram` receives the exit code; the exe posts WM_QUIT, a test records it.
    Program(platform::Services& services, std::function<void(int)> endProgram)
        : services_(services), endProgram_(std::move(endProgram)) {}

    platform::Services& services() { return services_; }
    wingui::DpiSource& dpi() override { return dpi_; }

    // Where picks go; without it a pick plays nothing.
    void UseVoices(VoiceSource& voices) { voices_ = &voices; }
    VoiceSource* voices() { return voices_; }
    // What draws the game's menu in the in-game look; without it, the look shows the game view.
    void UseLook(LookSource& look) { look_ = &look; }
    LookSource* look() { return look_; }

    // The main window's caption.
    const std::wstring& caption() const { return caption_; }
    void SetCaption(std::wstring caption) { caption_ = std::move(caption); }

    void WindowLoaded(HWND__* window) override { windows_.push_back(window); }
    // The program ends when its last window is unloaded.
    void WindowUnloaded(HWND__* window) override;
    // Reports an error that no routine handled, then unloads every window and ends the program.
    void Fail(const std::exception& error);

    int loadedWindows() const { return static_cast<int>(windows_.size()); }

private:
    platform::Services& services_;
    std::function<void(int)> endProgram_;
    std::vector<HWND__*> windows_;
    std::wstring caption_ = L"Corvane";
    wingui::DpiSource dpi_;
    VoiceSource* voices_ = nullptr;
    LookSource* look_ = nullptr;
    bool failing_ = false;
};

}  // namespace corvane::gui
