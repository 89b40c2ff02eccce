#pragma once
// Loading the graphics driver maps large libraries (the shader compiler's above all) whose start-up
// reads a great deal once: relocation and symbol tables, every static initialiser, each page mapped
// with its neighbours. Those pages stay resident, though a run that draws one picture never needs
// most of them again. LoadedPages remembers which files were mapped before the driver loads and
// afterwards drops the resident clean pages of the read-only mappings that came with it; a page used
// again is mapped back from the page cache unchanged.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PageRange {
    uintptr_t begin = 0, end = 0;
    size_t residentKb = 0;
    bool operator==(const PageRange&) const = default;
};

/// The paths of the files mapped in `maps` (the text of /proc/self/maps or /proc/self/smaps).
std::set<std::string> MappedFiles(std::string_view maps);

/// The mappings in `smaps` (the text of /proc/self/smaps) whose resident pages can be dropped and
/// read back from their file unchanged: file mappings not in `before` (every one when it is empty),
/// neither writable nor holding a private copy of any page (a relocated read-only segment holds its
/// changes in such copies).
std::vector<PageRange> ReleasablePages(std::string_view smaps, const std::set<std::string>& before);

class LoadedPages {
public:
    /// Remembers the files mapped now.
    LoadedPages();
    /// Drops the resident pages of what ReleasablePages finds since; the kilobytes they held.
    size_t Release() const;
    /// Drops the resident clean pages of every file mapping ReleasablePages accepts, the program's
    /// own code and that of the libraries it started with included; the kilobytes they held. The
    /// off-screen renderer does not call it: under load, a sanitizer's stop-the-world tracer crashed
    /// at exit in processes that had (see GlRenderer::CreateOffscreen).
    static size_t ReleaseAll();

private:
    std::set<std::string> before_;
};

}  // namespace engine
