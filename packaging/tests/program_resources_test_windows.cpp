// Reads back what Explorer shows of each built executable: the icon group behind resource 1 with every size drawn
// for it, and the version resource's strings and numbers.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Program {
    const char* name;
    const wchar_t* path;
    const wchar_t* description;
};

const Program kPrograms[] = {
    {"tallyard", L"" KESTREL_TALLYARD_EXE, L"Tallyard lap editor for Kestrel"},
    {"scoutkestrel", L"" KESTREL_SCOUTKESTREL_EXE, L"Scout Kestrel installation finder"},
};

std::wstring widened(const std::string& text) {
    return {text.begin(), text.end()};
}

// The layout of an icon group resource (kIconGroup), which no Windows header declares.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;  // 0 for 256
    BYTE height; // 0 for 256
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    IconGroupEntry entries[1];
};
#pragma pack(pop)

struct ModuleCloser {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser>;

// The executable's resources, without running any of its code.
Module resourcesOf(const wchar_t* path) {
    return Module(LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// Resource types by number: the headers' RT_ names are narrow texts in a build without UNICODE.
constexpr WORD kIcon = 3;
constexpr WORD kIconGroup = 14;
constexpr WORD kManifest = 24;

std::pair<const BYTE*, DWORD> resource(HMODULE module, WORD id, WORD type) {
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
    if (!found) return {nullptr, 0};
    return {static_cast<const BYTE*>(LockResource(LoadResource(module, found))), SizeofResource(module, found)};
}

int widthOf(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

class VersionResource {
public:
    explicit VersionResource(const wchar_t* path) {
        DWORD ignored = 0;
        data_.resize(GetFileVersionInfoSizeW(path, &ignored));
        if (data_.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(data_.size()), data_.data()))
            data_.clear();
    }

    bool present() const { return !data_.empty(); }

    const VS_FIXEDFILEINFO* fixed() const {
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueW(data_.data(), L"\\", &value, &size) || size < sizeof(VS_FIXEDFILEINFO)) return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // The string as Explorer finds it: under the first language and code page the resource lists.
    std::wstring text(const wchar_t* name) const {
        void* value = nullptr;
        UINT size = 0;
        if (!VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &size) || size < 4) return L"?";
        const auto* translation = static_cast<const WORD*>(value);
        wchar_t block[64];
        swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], name);
        if (!VerQueryValueW(data_.data(), block, &value, &size)) return L"(missing)";
        return static_cast<const wchar_t*>(value);
    }

private:
    std::vector<BYTE> data_;
};

// The numbers of the release the build is or follows, each part missing from it counting as 0: a snapshot's version
// text goes on past them.
std::vector<WORD> projectVersion() {
    std::vector<WORD> parts;
    std::string text = KESTREL_RELEASE;
    for (std::size_t start = 0; parts.size() < 4;) {
        const std::size_t dot = text.find('.', start);
        parts.push_back(static_cast<WORD>(std::stoi(text.substr(start, dot - start))));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    parts.resize(4, 0);
    return parts;
}

TEST(ProgramResources, IconOneHoldsEverySizeDrawnForIt) {
    const std::set<int> expected{16, 20, 24, 32, 40, 48, 64, 256};
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        Module module = resourcesOf(program.path);
        ASSERT_TRUE(module) << "cannot load the executable as data, error " << GetLastError();
        auto [group, groupSize] = resource(module.get(), 1, kIconGroup);
        ASSERT_NE(group, nullptr) << "no icon group 1";
        const auto* directory = reinterpret_cast<const IconGroup*>(group);
        ASSERT_EQ(directory->type, 1);
        ASSERT_GE(groupSize, 6 + directory->count * sizeof(IconGroupEntry));

        std::set<int> sizes;
        for (int i = 0; i < directory->count; ++i) {
            const IconGroupEntry& entry = directory->entries[i];
            const int width = entry.width ? entry.width : 256;
            SCOPED_TRACE(width);
            EXPECT_EQ(entry.width, entry.height);
            EXPECT_EQ(entry.bitCount, 32) << "every size with an alpha channel";
            sizes.insert(width);
            // The image itself decodes at the size the group names.
            auto [image, imageSize] = resource(module.get(), entry.id, kIcon);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(imageSize, entry.bytes);
            HICON icon =
                CreateIconFromResourceEx(const_cast<BYTE*>(image), imageSize, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(widthOf(icon), width);
            DestroyIcon(icon);
        }
        EXPECT_EQ(sizes, expected);

        // What the system picks for each size it asks of the program (small and big icons at each display
        // scaling, Explorer's views) is that size's own drawing.
        for (int size : expected) {
            SCOPED_TRACE(size);
            const int id = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), TRUE, size, size, LR_DEFAULTCOLOR);
            auto [image, imageSize] = resource(module.get(), static_cast<WORD>(id), kIcon);
            ASSERT_NE(image, nullptr);
            HICON icon =
                CreateIconFromResourceEx(const_cast<BYTE*>(image), imageSize, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
            EXPECT_EQ(widthOf(icon), size);
            DestroyIcon(icon);
        }

        // The manifest, linked from a resource file of its own, is kept beside them.
        EXPECT_NE(resource(module.get(), 1, kManifest).first, nullptr);
    }
}

TEST(ProgramResources, VersionResourceNamesTheProgramAndTheProjectVersion) {
    const std::vector<WORD> version = projectVersion();
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const VersionResource versions(program.path);
        ASSERT_TRUE(versions.present()) << "no version resource";

        EXPECT_EQ(versions.text(L"FileDescription"), program.description);
        EXPECT_EQ(versions.text(L"ProductName"), L"Kestrel lap tools");
        EXPECT_EQ(versions.text(L"CompanyName"), L"Kestrel tools project");
        EXPECT_EQ(versions.text(L"OriginalFilename"), widened(program.name) + L".exe");
        EXPECT_EQ(versions.text(L"FileVersion"), widened(KESTREL_VERSION));
        EXPECT_EQ(versions.text(L"ProductVersion"), widened(KESTREL_VERSION));
        const std::wstring copyright = versions.text(L"LegalCopyright");
        EXPECT_EQ(copyright.rfind(L"Copyright (c) 20", 0), 0u) << "LegalCopyright: " << copyright;
        EXPECT_TRUE(copyright.ends_with(L" Kestrel tools project")) << "LegalCopyright: " << copyright;

        const VS_FIXEDFILEINFO* fixed = versions.fixed();
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
        const std::vector<WORD> fileVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                                            HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
        const std::vector<WORD> productVersion{HIWORD(fixed->dwProductVersionMS), LOWORD(fixed->dwProductVersionMS),
                                               HIWORD(fixed->dwProductVersionLS), LOWORD(fixed->dwProductVersionLS)};
        EXPECT_EQ(fileVersion, version);
        EXPECT_EQ(productVersion, version);
    }
}

} // namespace
