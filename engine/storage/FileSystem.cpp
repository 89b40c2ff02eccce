/*
 * Offers file and folder operations over POSIX calls and the error_code forms of std::filesystem,
 * turning failures into Status or Result texts. WriteAll carries the most logic: it clears
 * abandoned temporaries, writes and flushes a new one beside the target, runs the test hook,
 * renames, then flushes the folder. Reading is left to FileReader and the standard folders come
 * from Application. The only state shared between calls is the hook and the counter that numbers
 * temporary files.
 */
#include "engine/storage/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Not guarded by a lock, so set it only while no other thread is inside WriteAll.
std::function<void(const std::string&, const std::string&)> gBeforeRenameHook;
// Atomic so that two threads of this process never get the same temporary name; the process id in
// the name separates processes.
std::atomic<std::uint64_t> gTempCounter{0};

// Reads errno at the moment of the call, so call it before any clean-up such as close or unlink
// that may overwrite it.
std::string Errno()
{
    return std::strerror(errno);
}

std::chrono::system_clock::time_point ToTimePoint(const timespec& ts)
{
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec)));
}

std::string Join(std::string_view folder, std::string_view name)
{
    // An empty folder must not gain a slash, or a relative name would become a path from the root.
    // Otherwise "a" and "a/" joined with "b" both give "a/b".
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

bool WriteFully(int fd, const std::uint8_t* data, std::size_t size)
{
    // write() may accept only part of the data: if it takes 4 of 10 bytes, the next round offers
    // the remaining 6. On failure errno is left for the caller to read.
    while (size > 0) {
        const ssize_t wrote = ::write(fd, data, size);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += wrote;
        size -= std::size_t(wrote);
    }
    return true;
}

// A writer killed between creating its temporary file and renaming it leaves the file behind; the
// next writer of the same target removes those of processes that are gone. Listing the folder costs
// far less than the write's own flush to the disk.
void RemoveLeftTemporaries(const std::string& folder, const std::string& name)
{
    // Must match the name WriteAll builds. For "save.dat" that is ".save.dat.tmp-4321-7": process
    // 4321, counter 7.
    const std::string prefix = "." + name + ".tmp-";
    std::error_code ec;
    // An error ends the loop quietly, since a failed clean-up must not stop the write that
    // follows.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.compare(0, prefix.size(), prefix) != 0) continue;
        // Parsing stops at the second dash, so "4321-7" yields 4321; a tail without digits yields
        // 0.
        const long pid = std::strtol(entry.c_str() + prefix.size(), nullptr, 10);
        // Files of this process may belong to another thread's write in progress. Zero and
        // negative ids are skipped because kill() would take them as process groups.
        if (pid <= 0 || pid == long(::getpid())) continue;
        // Signal 0 delivers nothing and only tests whether the process exists; EPERM means it
        // exists but belongs to another user.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) continue;  // its writer may still finish
        // A separate code, because an error stored in `ec` would end the loop after one failed
        // removal.
        std::error_code removed;
        fs::remove(it->path(), removed);
    }
}

std::string EnsureFolder(std::string path)
{
    std::error_code ec;
    fs::create_directories(path, ec);
    // A failure is only logged and the path is returned all the same, so callers cannot take its
    // existence for granted.
    if (ec) Log::Error("Cannot create the folder " + path + ": " + ec.message());
    return path;
}

}  // namespace

bool FileSystem::Exists(const std::string& path)
{
    // With an error code passed, a path that cannot be examined reads as false instead of
    // throwing.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::FileExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileSystem::DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

Status FileSystem::CreateDirectory(const std::string& path)
{
    if (path.empty()) return Status::Fail("Cannot create a folder with an empty path");
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return Status::Fail("Cannot create the folder '" + path + "': " + ec.message());
    if (!fs::is_directory(path, ec)) return Status::Fail("'" + path + "' exists and is not a folder");
    return Status::Ok();
}

Result<std::vector<FileEntry>> FileSystem::List(const std::string& folder)
{
    using R = Result<std::vector<FileEntry>>;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return R::Fail("Cannot list the folder '" + folder + "': " + ec.message());
    std::vector<FileEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        FileEntry entry;
        entry.name = it->path().filename().string();
        entry.path = Join(folder, entry.name);
        // stat() follows links, so a link to a folder is listed as a folder and a dangling link is
        // left out.
        struct stat st {};
        // An entry that vanished between the listing and the look-up is simply not listed.
        if (::stat(entry.path.c_str(), &st) != 0) continue;
        entry.isDirectory = S_ISDIR(st.st_mode);
        entry.size = entry.isDirectory ? 0 : std::uint64_t(st.st_size);
        entry.lastWriteTime = ToTimePoint(st.st_mtim);
        entry.lastAccessTime = ToTimePoint(st.st_atim);
        entries.push_back(std::move(entry));
    }
    // A failed increment also makes the iterator equal to the end, so this check tells a
    // broken-off listing from a complete one and discards the partial entries.
    if (ec) return R::Fail("Cannot list the folder '" + folder + "': " + ec.message());
    return R::Ok(std::move(entries));
}

Result<std::vector<std::uint8_t>> FileSystem::ReadAll(const std::string& path)
{
    return FileReader::ReadBytes(path);
}

Result<std::string> FileSystem::ReadAllText(const std::string& path)
{
    return FileReader::ReadText(path);
}

Status FileSystem::WriteAll(const std::string& path, std::span<const std::uint8_t> bytes)
{
    const std::size_t slash = path.rfind('/');
    // "save.dat" gives the folder "." and "/save.dat" gives "/". A path ending in a slash leaves
    // an empty name and is refused below.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) return Status::Fail("Cannot write '" + path + "': no file name");

    RemoveLeftTemporaries(folder, name);
    // A name starting with "." and ending in a unique tag keeps the temporary file out of the way of
    // the target's own name and of other writers.
    const std::string temp = Join(
        folder, "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(gTempCounter.fetch_add(1)));
    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Status::Fail("Cannot write '" + path + "': " + Errno());
    // The data must reach the disk before the rename does, or a crash could leave the target's
    // name on an incomplete file.
    if (!WriteFully(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
        const std::string reason = Errno();
        ::close(fd);
        ::unlink(temp.c_str());
        return Status::Fail("Cannot write '" + path + "': " + reason);
    }
    // close() can still report a delayed write error, so the old target is kept in that case too.
    // The descriptor is not closed a second time.
    if (::close(fd) != 0) {
        const std::string reason = Errno();
        ::unlink(temp.c_str());
        return Status::Fail("Cannot write '" + path + "': " + reason);
    }
    if (gBeforeRenameHook) gBeforeRenameHook(temp, path);
    // rename() replaces the target in one step only within one file system, which is why the
    // temporary file sits in the target's folder.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string reason = Errno();
        ::unlink(temp.c_str());
        return Status::Fail("Cannot write '" + path + "': " + reason);
    }
    // The rename itself lives in the folder; without this it could be lost with the power.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder is not reported: the new content is already in place under the
    // target's name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return Status::Ok();
}

Status FileSystem::WriteAllText(const std::string& path, std::string_view text)
{
    return WriteAll(path,
                    std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Status FileSystem::Delete(const std::string& path)
{
    std::error_code ec;
    // Needed because fs::remove would also delete an empty folder. For a missing path it sets no
    // error, so that counts as success.
    if (fs::is_directory(path, ec)) return Status::Fail("Cannot delete '" + path + "': it is a folder");
    fs::remove(path, ec);
    if (ec) return Status::Fail("Cannot delete '" + path + "': " + ec.message());
    return Status::Ok();
}

Status FileSystem::DeleteDirectory(const std::string& path)
{
    std::error_code ec;
    // remove_all would delete a plain file as well, so one is refused first.
    if (fs::exists(path, ec) && !fs::is_directory(path, ec))
        return Status::Fail("Cannot delete the folder '" + path + "': it is a file");
    fs::remove_all(path, ec);
    if (ec) return Status::Fail("Cannot delete the folder '" + path + "': " + ec.message());
    return Status::Ok();
}

Status FileSystem::CheckFileName(std::string_view fileName)
{
    if (fileName.empty()) return Status::Fail("The file name is empty");
    if (fileName == "." || fileName == "..")
        return Status::Fail("The file name '" + std::string(fileName) + "' names a folder");
    if (fileName.find_first_of("/\\") != std::string_view::npos)
        return Status::Fail("The file name '" + std::string(fileName) + "' holds a separator");
    // Refuses the two dots anywhere, so a harmless-looking "a..b" fails too.
    if (fileName.find("..") != std::string_view::npos)
        return Status::Fail("The file name '" + std::string(fileName) + "' holds \"..\"");
    for (char c : fileName) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be -61 and count as a control
        // character; as unsigned it is 195 and passes.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return Status::Fail("The file name holds a control character");
    }
    return Status::Ok();
}

Result<std::string> FileSystem::JoinFileName(std::string_view folder, std::string_view fileName)
{
    if (Status st = CheckFileName(fileName); !st) return Result<std::string>::Fail(st.error);
    return Result<std::string>::Ok(Join(folder, fileName));
}

std::string FileSystem::PersistentDataPath()
{
    return Application::PersistentDataPath();
}
std::string FileSystem::TemporaryCachePath()
{
    return Application::TemporaryCachePath();
}
std::string FileSystem::ShippedDataPath()
{
    return Application::StreamingAssetsPath();
}

std::string FileSystem::ExternalStorageRoot()
{
    // Without the check for an empty data directory the path would begin at the real root, as
    // "/storage/emulated/0".
    if (!Application::IsAndroid() || Application::DataDirectory().empty()) return {};
    return EnsureFolder(Application::DataDirectory() + "/storage/emulated/0");
}

std::string FileSystem::ExternalPicturesPath()
{
    const std::string root = ExternalStorageRoot();
    // Passes the empty answer on; appending to it would name "/Pictures" at the root.
    if (root.empty()) return {};
    return EnsureFolder(root + "/Pictures");
}

void FileSystem::SetBeforeRenameHookForTesting(std::function<void(const std::string&, const std::string&)> hook)
{
    gBeforeRenameHook = std::move(hook);
}

}  // namespace engine
