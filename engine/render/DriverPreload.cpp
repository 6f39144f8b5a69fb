/*
 * Finds the software GL driver on disk, reads the names of the libraries it needs straight from
 * its ELF headers, and loads whichever of them the process does not have yet, the driver last. The
 * search and the parsing load nothing themselves, so the list is known before the first dlopen
 * that maps anything new. A driver that cannot be found ends the work with empty results, while
 * one whose headers cannot be parsed merely has no dependencies listed.
 */
#include "engine/render/DriverPreload.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/platform/ResidentPages.h"

namespace easel {
namespace {

constexpr const char* kDriverFile = "swrast_dri.so";

template <typename T>
bool readAt(std::ifstream& file, std::uint64_t offset, T& into) {
    file.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(file.read(reinterpret_cast<char*>(&into), sizeof into));
}

// The DT_NEEDED names of a 64-bit ELF shared object, in its order; empty when it is not one.
std::vector<std::string> neededLibraries(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Elf64_Ehdr header{};
    // The limit of 64 program headers bounds the allocation below, since the count comes from the
    // file.
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum > 64)
        return {};
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    for (std::size_t i = 0; i < segments.size(); ++i)
        if (!readAt(file, header.e_phoff + i * sizeof(Elf64_Phdr), segments[i])) return {};
    // Addresses in the dynamic section are where the loader puts them: back to places in the file.
    const auto fileOffset = [&segments](std::uint64_t address) -> std::uint64_t {
        // With a segment at p_vaddr 0x2000 and p_offset 0x1000, address 0x2340 becomes 0x1340. The
        // range ends at p_filesz because memory past it has no bytes in the file; 0 means no
        // segment matched.
        for (const Elf64_Phdr& segment : segments)
            if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
                address < segment.p_vaddr + segment.p_filesz)
                return address - segment.p_vaddr + segment.p_offset;
        return 0;
    };
    // DT_NEEDED holds offsets into the string table, whose own entry may come later in the
    // section, so names are resolved only after the walk.
    std::vector<std::uint64_t> nameOffsets;
    std::uint64_t strings = 0;
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_DYNAMIC) continue;
        for (std::uint64_t at = segment.p_offset; at + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            if (!readAt(file, at, entry) || entry.d_tag == DT_NULL) break;
            if (entry.d_tag == DT_NEEDED) nameOffsets.push_back(entry.d_un.d_val);
            if (entry.d_tag == DT_STRTAB) strings = fileOffset(entry.d_un.d_ptr);
        }
    }
    std::vector<std::string> names;
    if (strings == 0) return names;
    for (const std::uint64_t offset : nameOffsets) {
        // A failed read above, or an earlier name that ran into the end of the file, leaves the
        // stream failed, and seekg would then do nothing.
        file.clear();
        file.seekg(static_cast<std::streamoff>(strings + offset));
        std::string name;
        if (std::getline(file, name, '\0') && !name.empty() && name.size() < 256) names.push_back(name);
    }
    return names;
}

int findEglFolder(dl_phdr_info* info, size_t, void* data) {
    const std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    // Returning 0 moves dl_iterate_phdr on to the next loaded object; the 1 below stops it at the
    // first match.
    if (name.find("/libEGL.so") == std::string_view::npos) return 0;
    *static_cast<std::string*>(data) = std::filesystem::path(name).parent_path().string();
    return 1;
}

std::string driverPath() {
    std::vector<std::string> folders;
    if (const char* paths = std::getenv("LIBGL_DRIVERS_PATH")) {
        std::string_view rest = paths;
        // "/a::/b" gives "/a", "" and "/b"; the empty one is skipped in the search below.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            folders.emplace_back(rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    // Added after the environment's folders, so those win. It stays empty unless an EGL library is
    // already loaded.
    std::string eglFolder;
    dl_iterate_phdr(findEglFolder, &eglFolder);
    if (!eglFolder.empty()) folders.push_back(eglFolder + "/dri");
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + kDriverFile;
        std::error_code error;
        if (!folder.empty() && std::filesystem::is_regular_file(path, error)) return path;
    }
    return {};
}

bool isLoaded(const std::string& library) {
    // RTLD_NOLOAD loads nothing, but a handle it returns counts as a reference, which dlclose
    // gives back.
    void* handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

}  // namespace

DriverLibraries softwareDriverLibraries() {
    DriverLibraries libraries;
    const std::string driver = driverPath();
    if (driver.empty()) return libraries;
    for (const std::string& needed : neededLibraries(driver))
        if (!isLoaded(needed)) libraries.dependencies.push_back(needed);
    if (!isLoaded(driver)) libraries.driver = driver;
    return libraries;
}

int preloadSoftwareDriver() {
    const DriverLibraries libraries = softwareDriverLibraries();
    // Kept for the program's life, as the driver keeps them.
    const auto load = [](const std::string& library) {
        return dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE) != nullptr ? 1 : 0;
    };
    int loaded = 0;
    // A library that fails to load adds 0 and the rest are still tried, as is the driver.
    for (const std::string& library : libraries.dependencies) loaded += load(library);
    // The compiler is the big one among them; the others are a few pages each.
    if (loaded > 0) releaseFileBackedPages();
    if (!libraries.driver.empty() && load(libraries.driver) > 0) {
        ++loaded;
        releaseFileBackedPages();
    }
    return loaded;
}

}  // namespace easel
