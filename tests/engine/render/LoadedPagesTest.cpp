#include <dlfcn.h>
#include <gtest/gtest.h>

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
