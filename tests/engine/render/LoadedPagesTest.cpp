#include <dlfcn.h>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/render/LoadedPages.h"

using namespace engine;

namespace {

// One mapping of /proc/self/smaps as the kernel prints it, with the fields the release reads.
std::string Mapping(const std::string& head, size_t rss, size_t anonymous, size_t privateDirty = 0,
                    size_t sharedDirty = 0)
{
    return head + "\nSize:               4096 kB\nKernelPageSize:        4 kB\nRss:            " + std::to_string(rss) +
           " kB\nPss:               64 kB\nShared_Clean:          0 kB\nShared_Dirty:   " +
           std::to_string(sharedDirty) +
           " kB\nPrivate_Clean:        64 kB\nPrivate_Dirty:  " + std::to_string(privateDirty) +
           " kB\nAnonymous:      " + std::to_string(anonymous) + " kB\nVmFlags: rd ex mr mw me sd\n";
}

TEST(LoadedPagesTest, ReleasesOnlyCleanReadOnlyPagesOfFilesMappedSince)
{
    const std::set<std::string> before{"/usr/lib/libc.so.6", "/opt/old lib/libold.so"};
    struct Case {
        const char* what;
        std::string smaps;
        bool released;
    } cases[] = {
        {"code of a new library",
         Mapping("7f0000000000-7f0000400000 r-xp 00000000 fe:00 11 /usr/lib/libnew.so", 900, 0), true},
        {"read-only data of a new library",
         Mapping("7f0000400000-7f0000500000 r--p 00400000 fe:00 11 /usr/lib/libnew.so", 64, 0), true},
        {"a path with spaces", Mapping("7f0000500000-7f0000600000 r-xp 00000000 fe:00 12 /opt/new lib/libn.so", 8, 0),
         true},
        {"relocated data made read-only: its private copies would be lost",
         Mapping("7f0000600000-7f0000700000 r--p 00600000 fe:00 11 /usr/lib/libnew.so", 1024, 1024, 1024), false},
        {"a private copy not counted as dirty",
         Mapping("7f0000700000-7f0000710000 r--p 00700000 fe:00 11 /usr/lib/libnew.so", 64, 4), false},
        // A file written since it was mapped (a program just built): its pages are the file's own.
        {"dirty pages without a private copy",
         Mapping("7f0000710000-7f0000720000 r--p 00710000 fe:00 11 /usr/lib/libnew.so", 64, 0, 60, 4), true},
        {"writable data", Mapping("7f0000800000-7f0000810000 rw-p 00800000 fe:00 11 /usr/lib/libnew.so", 64, 0), false},
        {"a shared mapping", Mapping("7f0000810000-7f0000820000 r--s 00000000 fe:00 13 /dev/shm/table", 64, 0), false},
        {"a library mapped before",
         Mapping("7f0000900000-7f0000a00000 r-xp 00000000 fe:00 14 /usr/lib/libc.so.6", 900, 0), false},
        {"a library with spaces mapped before",
         Mapping("7f0000a00000-7f0000b00000 r-xp 00000000 fe:00 15 /opt/old lib/libold.so", 900, 0), false},
        {"nothing resident", Mapping("7f0000b00000-7f0000c00000 r-xp 00000000 fe:00 11 /usr/lib/libnew.so", 0, 0),
         false},
        {"the heap",
         Mapping("55d000000000-55d000100000 rw-p 00000000 00:00 0                          [heap]", 1024, 1024), false},
        {"a read-only pseudo mapping", Mapping("7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0  [vdso]", 8, 0), false},
        {"an anonymous mapping", Mapping("7f0001000000-7f0001100000 r--p 00000000 00:00 0 ", 64, 0), false},
        {"a mapping without its fields (the maps file)",
         "7f0001100000-7f0001200000 r-xp 00000000 fe:00 11 /usr/lib/libnew.so\n", false},
    };
    std::string all;
    std::vector<PageRange> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PageRange> got = ReleasablePages(c.smaps, before);
        ASSERT_EQ(got.size(), c.released ? 1u : 0u);
        all += c.smaps;
        if (c.released) expected.push_back(got[0]);
    }
    // All of them in one file: the same mappings, each judged by its own fields.
    EXPECT_EQ(ReleasablePages(all, before), expected);
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(expected[0], (PageRange{0x7f0000000000, 0x7f0000400000, 900}));
    // With nothing noted before, the libraries mapped before are judged like the others.
    EXPECT_EQ(ReleasablePages(all, {}).size(), 6u);
}

TEST(LoadedPagesTest, MappedFilesAreTheFilePathsOnly)
{
    const std::string maps =
        "55d000000000-55d000100000 rw-p 00000000 00:00 0                          [heap]\n"
        "7f0000000000-7f0000400000 r-xp 00000000 fe:00 11                         /usr/lib/libnew.so\n"
        "7f0000400000-7f0000500000 r--p 00400000 fe:00 11                         /usr/lib/libnew.so\n"
        "7f0000500000-7f0000600000 r-xp 00000000 fe:00 12 /opt/new lib/libn.so\n"
        "7f0001000000-7f0001100000 rw-p 00000000 00:00 0 \n"
        "7ffd00000000-7ffd00002000 r-xp 00000000 00:00 0                          [vdso]\n";
    EXPECT_EQ(MappedFiles(maps), (std::set<std::string>{"/usr/lib/libnew.so", "/opt/new lib/libn.so"}));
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

TEST(LoadedPagesTest, EverythingDroppedComesBackAsItWas)
{
    const std::vector<unsigned> primes(std::begin(kPrimes), std::end(kPrimes));
    const std::vector<const char*> names(std::begin(kNames), std::end(kNames));
    const std::vector<std::string> words(std::begin(kNames), std::end(kNames));
    EXPECT_GT(LoadedPages::ReleaseAll(), 0u);
    EXPECT_EQ(std::vector<unsigned>(std::begin(kPrimes), std::end(kPrimes)), primes);
    EXPECT_EQ(std::vector<const char*>(std::begin(kNames), std::end(kNames)), names);
    EXPECT_EQ(std::vector<std::string>(std::begin(kNames), std::end(kNames)), words);
    EXPECT_EQ(std::to_string(1234567), "1234567");
}

}  // namespace
