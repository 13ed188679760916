#include "wingui/packed_bitmap_win.h"

#include <fdi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <span>
#include <vector>

#include "platform/system_library_win.h"

namespace corvane::wingui {
namespace {

// Not a known DLL: loaded from the system folder, never from beside the exe.
struct CabinetReader {
    decltype(&FDICreate) create;
    decltype(&FDICopy) copy;
    decltype(&FDIDestroy) destroy;
    explicit operator bool() const { return create && copy && destroy; }
};

const CabinetReader& Cabinet() {
    static const CabinetReader reader = [] {
        const HMODULE dll = platform::LoadSystemLibrary(L"cabinet.dll");
        using platform::ModuleFunction;
        return CabinetReader{ModuleFunction<decltype(&FDICreate)>(dll, "FDICreate"),
                             ModuleFunction<decltype(&FDICopy)>(dll, "FDICopy"),
                             ModuleFunction<decltype(&FDIDestroy)>(dll, "FDIDestroy")};
    }();
    return reader;
}

// The cabinet reader asks for files by name through these callbacks: "opening" the cabinet
// gives a cursor over the resource's bytes, and the one file in it is written to memory.
struct Stream {
    std::span<const BYTE> bytes;  // what is read
    std::size_t position = 0;
    std::vector<BYTE>* written = nullptr;
};

std::span<const BYTE> cabinet;  // the resource being unpacked, for the duration of one call
std::vector<BYTE>* unpacked = nullptr;

void* DIAMONDAPI Allocate(ULONG size) { return ::operator new(size, std::nothrow); }
void DIAMONDAPI Release(void* block) { ::operator delete(block); }

INT_PTR DIAMONDAPI Open(char*, int, int) {
    auto* stream = new (std::nothrow) Stream{cabinet};
    return stream ? reinterpret_cast<INT_PTR>(stream) : -1;
}

UINT DIAMONDAPI Read(INT_PTR handle, void* buffer, UINT size) {
    auto& stream = *reinterpret_cast<Stream*>(handle);
    const std::size_t left = stream.bytes.size() - std::min(stream.position, stream.bytes.size());
    const UINT count = static_cast<UINT>(std::min<std::size_t>(size, left));
    std::memcpy(buffer, stream.bytes.data() + stream.position, count);
    stream.position += count;
    return count;
}

UINT DIAMONDAPI Write(INT_PTR handle, void* buffer, UINT size) {
    auto& stream = *reinterpret_cast<Stream*>(handle);
    if (!stream.written) return static_cast<UINT>(-1);
    const auto* bytes = static_cast<const BYTE*>(buffer);
    try {  // no exception may cross the cabinet reader
        stream.written->insert(stream.written->end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {
        return static_cast<UINT>(-1);
    }
    return size;
}

int DIAMONDAPI Close(INT_PTR handle) {
    delete reinterpret_cast<Stream*>(handle);
    return 0;
}

LONG DIAMONDAPI Seek(INT_PTR handle, LONG distance, int origin) {
    auto& stream = *reinterpret_cast<Stream*>(handle);
    const LONG base = origin == SEEK_CUR   ? static_cast<LONG>(stream.position)
                      : origin == SEEK_END ? static_cast<LONG>(stream.bytes.size())
                                           : 0;
    if (base + distance < 0) return -1;
    stream.position = static_cast<std::size_t>(base + distance);
    return base + distance;
}

INT_PTR DIAMONDAPI Notify(FDINOTIFICATIONTYPE type, PFDINOTIFICATION notification) {
    if (type == fdintCOPY_FILE) {  // the file to unpack: into memory, once
        if (!unpacked || !unpacked->empty()) return 0;
        auto* stream = new (std::nothrow) Stream{{}, 0, unpacked};
        return stream ? reinterpret_cast<INT_PTR>(stream) : -1;
    }
    if (type == fdintCLOSE_FILE_INFO) return Close(notification->hf) == 0;
    return 0;
}

std::span<const BYTE> ResourceBytes(int id) {
    const HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return {};
    return {static_cast<const BYTE*>(bytes), size};
}

std::vector<BYTE> Unpack(std::span<const BYTE> bytes) {
    std::vector<BYTE> file;
    const CabinetReader& reader = Cabinet();
    if (!reader) return file;
    cabinet = bytes;
    unpacked = &file;
    ERF error{};
    HFDI context =
        reader.create(Allocate, Release, Open, Read, Write, Close, Seek, cpuUNKNOWN, &error);
    char name[] = "picture.cab", path[] = "";
    const bool copied = context && reader.copy(context, name, path, 0, Notify, nullptr, nullptr);
    if (context) reader.destroy(context);
    cabinet = {};
    unpacked = nullptr;
    if (!copied) file.clear();
    return file;
}

// A bottom-up 8-bit BI_RGB BMP file with its palette, the only kind the pictures are made as.
HBITMAP FromBmpFile(const std::vector<BYTE>& file) {
    BITMAPFILEHEADER header;
    BITMAPINFOHEADER info;
    if (file.size() < sizeof(header) + sizeof(info)) return nullptr;
    std::memcpy(&header, file.data(), sizeof(header));
    std::memcpy(&info, file.data() + sizeof(header), sizeof(info));
    if (header.bfType != 0x4D42 || info.biSize != sizeof(info) || info.biBitCount != 8 ||
        info.biCompression != BI_RGB || info.biWidth <= 0 || info.biHeight <= 0 ||
        info.biClrUsed > 256) {
        return nullptr;
    }
    const std::size_t colours = info.biClrUsed ? info.biClrUsed : 256;
    const std::size_t formatSize = sizeof(info) + colours * sizeof(RGBQUAD);
    const std::size_t stride = (static_cast<std::size_t>(info.biWidth) + 3) & ~std::size_t{3};
    const std::size_t size = stride * static_cast<std::size_t>(info.biHeight);
    if (file.size() - sizeof(header) < formatSize || header.bfOffBits > file.size() ||
        file.size() - header.bfOffBits < size) {
        return nullptr;
    }
    std::vector<BYTE> format(
        file.begin() + sizeof(header),
        file.begin() + static_cast<std::ptrdiff_t>(sizeof(header) + formatSize));
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(format.data()),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap) std::memcpy(bits, file.data() + header.bfOffBits, size);
    return bitmap;
}

}  // namespace

HBITMAP LoadPackedBitmap(int id) {
    const std::span<const BYTE> bytes = ResourceBytes(id);
    return bytes.empty() ? nullptr : FromBmpFile(Unpack(bytes));
}

}  // namespace corvane::wingui
