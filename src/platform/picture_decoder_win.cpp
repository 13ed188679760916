#include "platform/picture_decoder.h"

#include <windows.h>
#include <wincodec.h>

#include <utility>

#include "platform/system_library_win.h"

namespace corvane::platform {
namespace {

// The first version of the imaging components, which Windows 7 has.
constexpr UINT kImagingVersion = 0x0236;
using CreateFactoryFn = HRESULT(WINAPI*)(UINT, IWICImagingFactory**);

// A COM object of ours, released with its owner.
template <class Interface>
class Owned {
public:
    Owned() = default;
    explicit Owned(Interface* object) : object_(object) {}
    ~Owned() {
        if (object_) object_->Release();
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    Interface** out() { return &object_; }

private:
    Interface* object_ = nullptr;
};

// COM on this thread, let go at the end where it was ours to start.
struct ComScope {
    bool ours;
    ~ComScope() {
        if (ours) CoUninitialize();
    }
};

class WicDecoder final : public PictureDecoder {
public:
    WicDecoder(bool comOurs, IWICImagingFactory* factory) : com_{comOurs}, factory_(factory) {}

    std::optional<DecodedPicture> Decode(std::span<const std::uint8_t> bytes,
                                         PictureFormat format) override;

private:
    ComScope com_;  // outlives the factory
    Owned<IWICImagingFactory> factory_;
};

std::optional<DecodedPicture> WicDecoder::Decode(std::span<const std::uint8_t> bytes,
                                                 PictureFormat format) {
    if (bytes.empty() || bytes.size() > MAXDWORD) return std::nullopt;
    Owned<IWICStream> stream;
    if (FAILED(factory_->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size())))) {
        return std::nullopt;
    }
    Owned<IWICBitmapDecoder> decoder;
    GUID container{};
    if (FAILED(factory_->CreateDecoderFromStream(stream.get(), nullptr,
                                                 WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetContainerFormat(&container))) {
        return std::nullopt;
    }
    // The game takes a picture by its name's extension: a JPEG named .png is no picture to it.
    if (container !=
        (format == PictureFormat::Png ? GUID_ContainerFormatPng : GUID_ContainerFormatJpeg)) {
        return std::nullopt;
    }
    Owned<IWICBitmapFrameDecode> frame;
    UINT width = 0, height = 0;
    if (FAILED(decoder->GetFrame(0, frame.out())) || FAILED(frame->GetSize(&width, &height))) {
        return std::nullopt;
    }
    // Before any pixel is made: the header's size is whatever the file claims.
    if (width == 0 || height == 0 || width > kMostPictureSide || height > kMostPictureSide) {
        return std::nullopt;
    }
    Owned<IWICFormatConverter> converter;
    if (FAILED(factory_->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                     WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom))) {
        return std::nullopt;
    }
    DecodedPicture picture{static_cast<int>(width), static_cast<int>(height),
                           std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(picture.rgba.size()),
                                     picture.rgba.data()))) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        std::swap(picture.rgba[i], picture.rgba[i + 2]);  // blue, green, red, alpha
    }
    return picture;
}

}  // namespace

// windowscodecs.dll is not a known DLL: only the system folder's copy is taken.
std::unique_ptr<PictureDecoder> MakeSystemPictureDecoder() {
    static const auto create = ModuleFunction<CreateFactoryFn>(
        LoadSystemLibrary(L"windowscodecs.dll"), "WICCreateImagingFactory_Proxy");
    if (!create) return nullptr;
    // The decoders are COM objects. A thread already in another apartment keeps it, and COM is
    // then not ours to let go.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(com) && com != RPC_E_CHANGED_MODE) return nullptr;
    const bool comOurs = SUCCEEDED(com);
    IWICImagingFactory* factory = nullptr;
    if (FAILED(create(kImagingVersion, &factory)) || !factory) {
        if (comOurs) CoUninitialize();
        return nullptr;
    }
    return std::make_unique<WicDecoder>(comOurs, factory);
}

}  // namespace corvane::platform
