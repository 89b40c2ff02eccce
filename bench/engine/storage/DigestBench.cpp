// SHA-1 and MD5 of a 100 MB file through the engine against the system's sha1sum and md5sum on the same
// file, in the same run; the ratio of the two times is what counts. The file is made once and read from
// the page cache by both sides.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/Digest.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kFileBytes = 100 * 1000 * 1000;

class DigestFile {
public:
    DigestFile() : path_(fs::temp_directory_path() / ("engine-digest-bench-" + std::to_string(getpid()) + ".bin"))
    {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        std::vector<char> block(1 << 20);
        std::uint32_t x = 2463534242u;
        for (std::int64_t written = 0; written < kFileBytes;) {
            for (char& c : block) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                c = char(x);
            }
            const auto n = std::min<std::int64_t>(std::int64_t(block.size()), kFileBytes - written);
            out.write(block.data(), n);
            written += n;
        }
    }
    ~DigestFile()
    {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

const DigestFile& File()
{
    static const DigestFile file;  // one file for the whole run, made before the first timing
    return file;
}

// Runs `tool` on the file and returns the digest it prints.
std::string RunTool(const char* tool, const std::string& path)
{
    const std::string command = std::string(tool) + " '" + path + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    char line[256] = {};
    std::string out = std::fgets(line, sizeof line, pipe) ? std::string(line) : std::string();
    ::pclose(pipe);
    return out.substr(0, out.find(' '));
}

template <class Engine>
void RunEngine(benchmark::State& state, Engine digest, const char* tool)
{
    const std::string path = File().Path();
    const std::string expected = RunTool(tool, path);
    for (auto _ : state) {
        auto result = digest(path);
        if (!result.ok() || result.value() != expected) {
            state.SkipWithError("the engine's digest differs from the tool's");
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void RunBaseline(benchmark::State& state, const char* tool)
{
    const std::string path = File().Path();
    for (auto _ : state) {
        std::string digest = RunTool(tool, path);
        if (digest.empty()) {
            state.SkipWithError("the tool did not run");
            break;
        }
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_Sha1Engine(benchmark::State& state)
{
    RunEngine(state, &engine::Digest::Sha1File, "sha1sum");
}
void BM_Sha1Baseline(benchmark::State& state)
{
    RunBaseline(state, "sha1sum");
}
void BM_Md5Engine(benchmark::State& state)
{
    RunEngine(state, &engine::Digest::Md5File, "md5sum");
}
void BM_Md5Baseline(benchmark::State& state)
{
    RunBaseline(state, "md5sum");
}

// Wall time: the baseline's work happens in a child process.
BENCHMARK(BM_Sha1Engine)->Name("BM_Sha1_100MB/Engine")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sha1Baseline)->Name("BM_Sha1_100MB/Baseline")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5Engine)->Name("BM_Md5_100MB/Engine")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Md5Baseline)->Name("BM_Md5_100MB/Baseline")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
