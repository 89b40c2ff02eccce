#pragma once
// Loading the graphics driver maps large libraries (the shader compiler's above all) whose start-up
// reads a great deal once: relocation and symbol tables, every static initialiser, each page mapped
// with its neighbours. Those pages stay resident, though a run that draws one picture never needs
// most of them again. LoadedPages drops the resident pages of the loaded objects' segments that are
// never written (code and read-only data); a page used again is mapped back from the page cache
// unchanged. Segments the loader writes (relocated tables, data) are never touched.
//
// A page read back is mapped with the neighbours the kernel holds in its cache (64 KiB around it), most
// of which the code reading it never touches: once ReadBackSingly is on, each page a release lets go of
// comes back alone.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/LeakCheckPause.h"

namespace engine {

struct PageRange {
    uintptr_t begin = 0, end = 0;
    bool operator==(const PageRange&) const = default;
};

/// A loaded object (dl_iterate_phdr's view): its path ("" for the program itself) and its loadable segments.
struct LoadedSegment {
    uintptr_t address = 0, size = 0;
    bool writable = false;
};
struct LoadedObject {
    std::string path;
    bool textRelocations = false;  // the loader writes its code too
    std::vector<LoadedSegment> segments;
};

/// The objects loaded in this process now.
std::vector<LoadedObject> LoadedObjects();

/// The whole pages of `objects`' segments that are never written, of those whose path is not in `before`
/// (every one's when it is empty): segments without write permission, of objects that come from a file
/// (the program itself, "", or an absolute path: not the kernel's vdso) and have no text relocations.
/// A page shared with a writable segment is left out.
std::vector<PageRange> NeverWrittenPages(const std::vector<LoadedObject>& objects, const std::set<std::string>& before,
                                         uintptr_t pageSize);

/// Makes a read of a page of `ranges` that is not mapped map that page alone, none of its neighbours, for
/// the life of the process. The ranges must be whole pages of private file mappings that are never written
/// (NeverWrittenPages). False, with the ranges left as they were, where the kernel cannot.
bool MapPagesSingly(const std::vector<PageRange>& ranges);

class LoadedPages {
public:
    /// False in sanitizer builds: after the process's own pages had been dropped, the sanitizer
    /// runtime's stop-the-world tracer crashed at exit under load. There only what was loaded since a
    /// LoadedPages was made is let go of.
    static constexpr bool kOwnPagesReleasable = !kSanitizerBuild;

    /// Remembers the objects loaded now.
    LoadedPages();
    /// Drops the resident pages of NeverWrittenPages of the objects loaded since; the bytes of the ranges let go of.
    size_t Release() const;
    /// Drops the resident pages of NeverWrittenPages of every loaded object, the program's own code and that
    /// of the libraries it started with included; the bytes of the ranges let go of.
    static size_t ReleaseAll();
    /// From now on every release first makes its ranges MapPagesSingly, so what is read again of them is
    /// mapped a page at a time; false, and nothing changes, where the kernel cannot.
    static bool ReadBackSingly();
    /// Whether ReadBackSingly is on.
    static bool ReadingBackSingly();

private:
    std::set<std::string> before_;
};

}  // namespace engine
