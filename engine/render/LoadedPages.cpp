#include "engine/render/LoadedPages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace engine {

namespace {

bool HasTextRelocations(const dl_phdr_info& info)
{
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
             d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return true;
    }
    return false;
}

size_t Drop(const std::set<std::string>& before)
{
    size_t released = 0;
    for (const PageRange& r : NeverWrittenPages(LoadedObjects(), before, uintptr_t(sysconf(_SC_PAGESIZE))))
        if (madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED) == 0) released += r.end - r.begin;
    return released;
}

}  // namespace

std::vector<LoadedObject> LoadedObjects()
{
    std::vector<LoadedObject> out;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            LoadedObject o;
            o.path = info->dlpi_name ? info->dlpi_name : "";
            o.textRelocations = HasTextRelocations(*info);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                if (ph.p_type == PT_LOAD)
                    o.segments.push_back({info->dlpi_addr + ph.p_vaddr, ph.p_memsz, (ph.p_flags & PF_W) != 0});
            }
            static_cast<std::vector<LoadedObject>*>(data)->push_back(std::move(o));
            return 0;
        },
        &out);
    return out;
}

std::vector<PageRange> NeverWrittenPages(const std::vector<LoadedObject>& objects, const std::set<std::string>& before,
                                         uintptr_t pageSize)
{
    std::vector<PageRange> out;
    for (const LoadedObject& o : objects) {
        const bool fromFile = o.path.empty() || o.path.front() == '/';
        if (!fromFile || o.textRelocations || before.count(o.path)) continue;
        for (const LoadedSegment& s : o.segments) {
            if (s.writable) continue;
            uintptr_t begin = (s.address + pageSize - 1) / pageSize * pageSize;
            uintptr_t end = (s.address + s.size) / pageSize * pageSize;
            // Pages a writable segment of the object reaches into stay.
            for (const LoadedSegment& w : o.segments) {
                if (!w.writable) continue;
                const uintptr_t wBegin = w.address / pageSize * pageSize;
                const uintptr_t wEnd = (w.address + w.size + pageSize - 1) / pageSize * pageSize;
                if (wBegin < end && wEnd > begin) {
                    if (wBegin <= begin)
                        begin = wEnd;
                    else if (wEnd >= end)
                        end = wBegin;
                    else
                        end = begin;  // inside it: the segment is left whole
                }
            }
            if (begin < end) out.push_back({begin, end});
        }
    }
    return out;
}

LoadedPages::LoadedPages()
{
    for (const LoadedObject& o : LoadedObjects()) before_.insert(o.path);
}

size_t LoadedPages::Release() const
{
    return Drop(before_);
}

size_t LoadedPages::ReleaseAll()
{
    return Drop({});
}

}  // namespace engine
