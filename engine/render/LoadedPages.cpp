#include "engine/render/LoadedPages.h"

#include <sys/mman.h>

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

std::string_view NextLine(std::string_view& text)
{
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

std::string_view NextField(std::string_view& line)
{
    size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) start = line.size();
    line.remove_prefix(start);
    size_t end = std::min(line.find(' '), line.size());
    std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

bool ParseHex(std::string_view text, uintptr_t& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return ec == std::errc() && end == text.data() + text.size();
}

// One mapping's first line: "begin-end perms offset device inode path".
struct Mapping {
    PageRange range;
    std::string_view perms, path;
    bool sawAnonymous = false, modified = false;
};

bool ParseHead(std::string_view line, Mapping& m)
{
    std::string_view span = NextField(line);
    size_t dash = span.find('-');
    if (dash == std::string_view::npos || !ParseHex(span.substr(0, dash), m.range.begin) ||
        !ParseHex(span.substr(dash + 1), m.range.end))
        return false;
    m.perms = NextField(line);
    NextField(line);  // offset
    NextField(line);  // device
    NextField(line);  // inode
    size_t start = line.find_first_not_of(' ');
    m.path = start == std::string_view::npos ? std::string_view() : line.substr(start);
    return m.perms.size() == 4;
}

// "Key:   123 kB" gives 123 for "Key"; false for other lines.
bool ParseKb(std::string_view line, std::string_view key, size_t& out)
{
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') return false;
    std::string_view rest = line.substr(key.size() + 1);
    rest = NextField(rest);
    out = 0;
    return std::from_chars(rest.data(), rest.data() + rest.size(), out).ec == std::errc();
}

bool IsFile(std::string_view path)
{
    return !path.empty() && path.front() == '/';
}

std::string ReadAll(const char* path)
{
    std::string text;
    if (FILE* f = std::fopen(path, "r")) {
        char buffer[1 << 16];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

}  // namespace

std::set<std::string> MappedFiles(std::string_view maps)
{
    std::set<std::string> files;
    while (!maps.empty()) {
        Mapping m;
        if (ParseHead(NextLine(maps), m) && IsFile(m.path)) files.emplace(m.path);
    }
    return files;
}

std::vector<PageRange> ReleasablePages(std::string_view smaps, const std::set<std::string>& before)
{
    std::vector<PageRange> out;
    Mapping m;
    bool open = false;
    auto close = [&] {
        const bool releasable = open && IsFile(m.path) && m.perms[1] != 'w' && m.perms[3] == 'p' && m.sawAnonymous &&
                                !m.modified && m.range.residentKb > 0 && !before.count(std::string(m.path));
        if (releasable) out.push_back(m.range);
        open = false;
    };
    while (!smaps.empty()) {
        std::string_view line = NextLine(smaps);
        // Fields start with a capital, a mapping's first line with a hex digit of its address.
        const bool field = !line.empty() && line.front() >= 'A' && line.front() <= 'Z';
        Mapping head;
        if (!field && ParseHead(line, head)) {
            close();
            m = head;
            open = true;
            continue;
        }
        if (!open || !field) continue;
        size_t kb = 0;
        const char first = line.front();
        // Dirty counts say nothing more: a private copy is always anonymous, and a file's own dirty pages
        // (written since it was mapped) stay with the file.
        if (first != 'R' && first != 'A') continue;
        if (ParseKb(line, "Rss", kb)) {
            m.range.residentKb = kb;
        } else if (ParseKb(line, "Anonymous", kb)) {
            m.sawAnonymous = true;
            m.modified = m.modified || kb > 0;
        }
    }
    close();
    return out;
}

namespace {

size_t Drop(const std::set<std::string>& before)
{
    size_t released = 0;
    for (const PageRange& r : ReleasablePages(ReadAll("/proc/self/smaps"), before))
        if (madvise(reinterpret_cast<void*>(r.begin), r.end - r.begin, MADV_DONTNEED) == 0) released += r.residentKb;
    return released;
}

}  // namespace

LoadedPages::LoadedPages() : before_(MappedFiles(ReadAll("/proc/self/maps"))) {}

size_t LoadedPages::Release() const
{
    return Drop(before_);
}

size_t LoadedPages::ReleaseAll()
{
    return Drop({});
}

}  // namespace engine
