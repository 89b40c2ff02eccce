/*
 * Finds the read-only pages of loaded ELF objects and lets the kernel take their memory back.
 * LoadedObjects lists the segments, NeverWrittenPages trims them to whole pages that share nothing
 * with writable segments, and Drop passes those ranges to madvise. Release and ReleaseAll differ
 * only in the set of paths Drop skips. ReadBackSingly sets a process-wide flag that makes each
 * later Drop register its ranges with userfaultfd first.
 */
#include "engine/render/LoadedPages.h"

#include <fcntl.h>
#include <link.h>
#include <linux/userfaultfd.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>

namespace engine {

namespace {

bool HasTextRelocations(const dl_phdr_info& info)
{
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        // Addresses in the program header are relative to the load base, so dlpi_addr is added;
        // the entries end at DT_NULL.
        for (auto* d = reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
             d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL))) return true;
    }
    return false;
}

// The kernel maps no neighbours around a fault in a range registered for write-protect tracking. In
// asynchronous mode it settles any write-protect fault itself, with no reader of the descriptor, and the
// ranges are never written anyway. The descriptor stays open: closing it would end the registration.
#ifndef UFFD_FEATURE_WP_ASYNC
#define UFFD_FEATURE_WP_ASYNC (1 << 15)
#endif

int Tracker()
{
    // Opened once, on first use, by a static whose initialisation is thread-safe; a failure is
    // kept too, as -1, and not retried.
    static const int fd = [] {
        const int f = int(syscall(SYS_userfaultfd, O_CLOEXEC | O_NONBLOCK | UFFD_USER_MODE_ONLY));
        if (f < 0) return -1;
        uffdio_api api{};
        api.api = UFFD_API;
        api.features = UFFD_FEATURE_WP_ASYNC;
        if (ioctl(f, UFFDIO_API, &api) != 0) {
            close(f);
            return -1;
        }
        return f;
    }();
    return fd;
}

std::atomic<bool> singly{false};

size_t Drop(const std::set<std::string>& before)
{
    size_t released = 0;
    const std::vector<PageRange> ranges = NeverWrittenPages(LoadedObjects(), before, uintptr_t(sysconf(_SC_PAGESIZE)));
    // Registration comes before the drop, so pages read back afterwards already fault in alone.
    // Its result is ignored: a range that could not be registered is still dropped.
    if (singly.load(std::memory_order_relaxed)) MapPagesSingly(ranges);
    // Counts the length of each range that madvise accepted, whether or not its pages were
    // resident.
    for (const PageRange& r : ranges)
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
            // Rounds inward to whole pages: with 0x1000-byte pages, address 0x1100 and size 0x2F00
            // give 0x2000 to 0x4000.
            uintptr_t begin = (s.address + pageSize - 1) / pageSize * pageSize;
            uintptr_t end = (s.address + s.size) / pageSize * pageSize;
            // Pages a writable segment of the object reaches into stay.
            for (const LoadedSegment& w : o.segments) {
                if (!w.writable) continue;
                // Writable segments round outward instead, so a page they touch even partly counts
                // as theirs.
                const uintptr_t wBegin = w.address / pageSize * pageSize;
                const uintptr_t wEnd = (w.address + w.size + pageSize - 1) / pageSize * pageSize;
                if (wBegin < end && wEnd > begin) {
                    // Cuts the overlap off the side it covers: a range 0x2000 to 0x6000 against
                    // writable pages 0x5000 to 0x8000 ends at 0x5000. Begin may pass end here; the
                    // check after the loop drops such a range.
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

bool MapPagesSingly(const std::vector<PageRange>& ranges)
{
    const int fd = Tracker();
    if (fd < 0) return false;
    bool all = true;
    for (const PageRange& r : ranges) {
        uffdio_register reg{};
        reg.range.start = r.begin;
        reg.range.len = r.end - r.begin;
        reg.mode = UFFDIO_REGISTER_MODE_WP;
        // The ioctl stands left of && so that one failure does not stop the later ranges from
        // being registered.
        all = ioctl(fd, UFFDIO_REGISTER, &reg) == 0 && all;
    }
    return all;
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

bool LoadedPages::ReadBackSingly()
{
    if (Tracker() < 0) return false;
    singly.store(true, std::memory_order_relaxed);
    return true;
}

bool LoadedPages::ReadingBackSingly()
{
    return singly.load(std::memory_order_relaxed);
}

}  // namespace engine
