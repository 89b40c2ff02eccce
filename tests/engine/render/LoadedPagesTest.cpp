#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/LoadedPages.h"

using namespace engine;

namespace {

constexpr uintptr_t kPage = 0x1000;

LoadedObject Object(std::string path, std::vector<LoadedSegment> segments, bool textRelocations = false)
{
    return {std::move(path), textRelocations, std::move(segments)};
}

TEST(LoadedPagesTest, OnlyWholePagesOfSegmentsNeverWrittenAreLetGoOf)
{
    const std::set<std::string> before{"/usr/lib/libc.so.6"};
    struct Case {
        const char* what;
        LoadedObject object;
        std::vector<PageRange> released;
    } cases[] = {
        {"code and read-only data of a library, its data kept",
         Object("/usr/lib/libnew.so", {{0x10000, 0x4000, false}, {0x14000, 0x2000, false}, {0x17000, 0x1000, true}}),
         {{0x10000, 0x14000}, {0x14000, 0x16000}}},
        {"the program itself", Object("", {{0x400000, 0x2000, false}}), {{0x400000, 0x402000}}},
        {"a segment not on page bounds: only its whole pages",
         Object("/usr/lib/libodd.so", {{0x20010, 0x3000, false}}),
         {{0x21000, 0x23000}}},
        {"pages a writable segment reaches into stay",
         Object("/usr/lib/libpacked.so", {{0x30000, 0x3000, false}, {0x32800, 0x1000, true}}),
         {{0x30000, 0x32000}}},
        {"writable from below",
         Object("/usr/lib/libbelow.so", {{0x40000, 0x1800, true}, {0x41000, 0x3000, false}}),
         {{0x42000, 0x44000}}},
        {"a writable segment inside: none of it",
         Object("/usr/lib/libinside.so", {{0x50000, 0x4000, false}, {0x51000, 0x1000, true}}),
         {}},
        {"text relocations: the loader writes the code",
         Object("/usr/lib/libtextrel.so", {{0x60000, 0x4000, false}}, true),
         {}},
        {"the kernel's vdso", Object("linux-vdso.so.1", {{0x70000, 0x2000, false}}), {}},
        {"loaded before", Object("/usr/lib/libc.so.6", {{0x80000, 0x4000, false}}), {}},
        {"smaller than a page", Object("/usr/lib/libtiny.so", {{0x90010, 0x100, false}}), {}},
    };
    std::vector<LoadedObject> all;
    std::vector<PageRange> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NeverWrittenPages({c.object}, before, kPage), c.released);
        all.push_back(c.object);
        expected.insert(expected.end(), c.released.begin(), c.released.end());
    }
    EXPECT_EQ(NeverWrittenPages(all, before, kPage), expected);
    // With nothing noted before, what was loaded before is let go of like the rest.
    EXPECT_EQ(NeverWrittenPages(all, {}, kPage).size(), expected.size() + 1);
}

// The loader's list of objects holds this code, in a segment never written.
TEST(LoadedPagesTest, TheLoadedObjectsHoldThisCode)
{
    const std::vector<LoadedObject> objects = LoadedObjects();
    ASSERT_FALSE(objects.empty());
    const auto here = reinterpret_cast<uintptr_t>(&NeverWrittenPages);
    bool found = false;
    for (const LoadedObject& o : objects)
        for (const LoadedSegment& s : o.segments)
            if (here >= s.address && here < s.address + s.size) {
                found = true;
                EXPECT_FALSE(s.writable) << o.path;
            }
    EXPECT_TRUE(found);
}

// The pages dropped are read back when used: a library loaded after the note still runs, and its
// relocated tables (kept) still point where they should.
TEST(LoadedPagesTest, ALibraryLoadedSinceRunsAfterItsPagesAreDropped)
{
    if (void* loaded = dlopen("libEGL.so.1", RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(loaded);
        GTEST_SKIP() << "libEGL is already loaded in this process";
    }
    const LoadedPages pages;
    void* egl = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!egl) GTEST_SKIP() << "no libEGL here";
    EXPECT_GT(pages.Release(), 0u);
    using GetProc = void* (*)(const char*);
    auto getProc = reinterpret_cast<GetProc>(dlsym(egl, "eglGetProcAddress"));
    ASSERT_NE(getProc, nullptr);
    EXPECT_NE(getProc("eglGetPlatformDisplayEXT"), nullptr);
    dlclose(egl);
}

// Read-only data, and a table of pointers the loader relocated into private copies, read before and
// after every clean page of the process was dropped: the same values (a dropped private copy would
// give the pointers as the file holds them, unrelocated).
const unsigned kPrimes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53};
const char* const kNames[] = {"wheel", "door", "mirror", "seat"};

// Twice: as the kernel maps pages back, then a page at a time (ReadBackSingly), dropped again meanwhile.
TEST(LoadedPagesTest, EverythingDroppedComesBackAsItWas)
{
    const std::vector<unsigned> primes(std::begin(kPrimes), std::end(kPrimes));
    const std::vector<const char*> names(std::begin(kNames), std::end(kNames));
    const std::vector<std::string> words(std::begin(kNames), std::end(kNames));
    for (const bool singly : {false, true}) {
        SCOPED_TRACE(singly ? "a page at a time" : "as the kernel maps them");
        if (singly && !LoadedPages::ReadBackSingly()) GTEST_SKIP() << "the kernel maps no page singly";
        EXPECT_GT(LoadedPages::ReleaseAll(), 0u);
        EXPECT_EQ(std::vector<unsigned>(std::begin(kPrimes), std::end(kPrimes)), primes);
        EXPECT_EQ(std::vector<const char*>(std::begin(kNames), std::end(kNames)), names);
        EXPECT_EQ(std::vector<std::string>(std::begin(kNames), std::end(kNames)), words);
        EXPECT_EQ(std::to_string(1234567), "1234567");
    }
}

// Which of `pages` pages from `base` are mapped in this process (the page map's present bit).
std::vector<bool> Mapped(const uint8_t* base, size_t pages, size_t pageSize)
{
    std::vector<bool> out(pages, false);
    const int fd = open("/proc/self/pagemap", O_RDONLY);
    if (fd < 0) return out;
    for (size_t i = 0; i < pages; ++i) {
        uint64_t entry = 0;
        const off_t at = off_t((reinterpret_cast<uintptr_t>(base) / pageSize + i) * sizeof entry);
        out[i] = pread(fd, &entry, sizeof entry, at) == ssize_t(sizeof entry) && (entry >> 63) != 0;
    }
    close(fd);
    return out;
}

// A file in the page cache, mapped twice: once as the kernel maps it, once a page at a time. Each reads
// as the file holds it, before and after its pages are dropped, and a read of the second maps the page
// read alone, where the first may map its cached neighbours with it.
TEST(LoadedPagesTest, PagesMappedSinglyReadAsTheFileHoldsThem)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE)), pages = 64;
    std::vector<uint8_t> bytes(page * pages);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / page);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("loaded-pages-" + std::to_string(getpid()) + ".bin");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::vector<uint8_t> read(bytes.size());
    ASSERT_EQ(pread(fd, read.data(), read.size(), 0), ssize_t(read.size()));  // now in the page cache
    auto* plain = static_cast<uint8_t*>(mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd, 0));
    auto* single = static_cast<uint8_t*>(mmap(nullptr, bytes.size(), PROT_READ, MAP_PRIVATE, fd, 0));
    close(fd);
    std::filesystem::remove(path);
    ASSERT_NE(plain, MAP_FAILED);
    ASSERT_NE(single, MAP_FAILED);
    const auto begin = reinterpret_cast<uintptr_t>(single);
    if (!MapPagesSingly({{begin, begin + bytes.size()}})) GTEST_SKIP() << "the kernel maps no page singly";

    EXPECT_EQ(std::memcmp(single + 5 * page, bytes.data() + 5 * page, page), 0);
    std::vector<bool> alone(pages, false);
    alone[5] = true;
    EXPECT_EQ(Mapped(single, pages, page), alone);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first read" : "after the pages were dropped");
        EXPECT_EQ(std::memcmp(plain, bytes.data(), bytes.size()), 0);
        EXPECT_EQ(std::memcmp(single, bytes.data(), bytes.size()), 0);
        ASSERT_EQ(madvise(plain, bytes.size(), MADV_DONTNEED), 0);
        ASSERT_EQ(madvise(single, bytes.size(), MADV_DONTNEED), 0);
    }
    EXPECT_EQ(single[9 * page + 3], bytes[9 * page + 3]);
    alone.assign(pages, false);
    alone[9] = true;
    EXPECT_EQ(Mapped(single, pages, page), alone);
    munmap(plain, bytes.size());
    munmap(single, bytes.size());
}

}  // namespace
