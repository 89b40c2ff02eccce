// Download throughput of the engine's web requests against libcurl in the same process (writing to a
// callback that discards the bytes) fetching the same file from the same loopback server in the same
// run; the ratio of the pairs is what counts. The curl command line is a second, labelled baseline: it
// also pays a process start-up per run.
// EngineFirstDownload shows the cost of a reply that lands in fresh memory (page faults), which the
// engine's reuse of reply buffers takes away in the steady state.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetRoom.h"
#include "engine/net/NetSystem.h"
#include "engine/net/WebRequest.h"

namespace {

constexpr size_t kFileBytes = size_t(50) << 20;
constexpr int kParallel = 5;

// Serves one 50 MB file from memory at /file on 127.0.0.1.
class DownloadServer {
public:
    DownloadServer() : data_(kFileBytes, '\0')
    {
        uint32_t x = 2463534242u;
        for (char& c : data_) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = char(x);
        }
        server_.set_tcp_nodelay(true);
        server_.Get("/file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(data_.size(), "application/octet-stream",
                                     [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                         return sink.write(data_.data() + offset,
                                                           std::min<size_t>(length, size_t(1) << 20));
                                     });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~DownloadServer()
    {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    bool Ok() const { return port_ > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/file"; }

private:
    std::string data_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Fetches `count` copies of the file at once through `eng`, stepping frames until all are done.
bool FetchAll(benchmark::State& state, engine::Engine& eng, const DownloadServer& server, int count)
{
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (int i = 0; i < count; ++i) requests.push_back(engine::WebRequest::Get(server.Url())->Send());
    for (;;) {
        bool all = true;
        for (auto& r : requests) all = all && r->IsDone();
        if (all) break;
        eng.Step(1.0 / 60.0);
    }
    for (auto& r : requests) {
        if (!r->IsSuccess() || r->Bytes().size() != kFileBytes) {
            state.SkipWithError(("download failed: " + r->Error()).c_str());
            return false;
        }
    }
    return true;
}

// Repeated downloads through one engine: the steady state, where reply memory is reused.
void EngineDownloads(benchmark::State& state, int count)
{
    DownloadServer server;
    if (!server.Ok()) {
        state.SkipWithError("the loopback server could not bind");
        return;
    }
    engine::Engine eng;
    engine::InstallNet(eng);
    eng.GetSystem<engine::NetSystem>()->Settings().maxConcurrent = count;
    if (!FetchAll(state, eng, server, count)) return;  // warm-up, untimed
    for (auto _ : state)
        if (!FetchAll(state, eng, server, count)) return;
    state.SetBytesProcessed(int64_t(state.iterations()) * count * int64_t(kFileBytes));
}

// The first download of a fresh engine, whose reply lands in memory never touched before.
void EngineFirstDownload(benchmark::State& state)
{
    DownloadServer server;
    if (!server.Ok()) {
        state.SkipWithError("the loopback server could not bind");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>();
        engine::InstallNet(*eng);
        state.ResumeTiming();
        if (!FetchAll(state, *eng, server, 1)) return;
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFileBytes));
}

// Fetches `count` copies of the file with one run of the curl command line, in parallel when above 1.
void CommandLineDownloads(benchmark::State& state, int count)
{
    DownloadServer server;
    if (!server.Ok()) {
        state.SkipWithError("the loopback server could not bind");
        return;
    }
    std::string command = "curl -s";
    if (count > 1) command += " --parallel --parallel-max " + std::to_string(count);
    for (int i = 0; i < count; ++i) command += " -o /dev/null " + server.Url();
    command += " 2>/dev/null";                // its parallel mode still draws a progress meter
    if (std::system(command.c_str()) != 0) {  // warm-up, untimed
        state.SkipWithError("the curl command failed");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the curl command failed");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count * int64_t(kFileBytes));
}

size_t Discard(char*, size_t size, size_t count, void* total)
{
    *static_cast<size_t*>(total) += size * count;
    return size * count;
}

// Fetches `count` copies of the file at once through libcurl's multi interface in this process.
bool LibcurlFetchAll(benchmark::State& state, CURLM* multi, const DownloadServer& server, int count)
{
    const std::string url = server.Url();
    std::vector<CURL*> easies;
    std::vector<size_t> totals(size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        CURL* e = curl_easy_init();
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Discard);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &totals[size_t(i)]);
        curl_multi_add_handle(multi, e);
        easies.push_back(e);
    }
    int running = 0;
    do {
        curl_multi_perform(multi, &running);
        if (running) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    } while (running);
    bool ok = true;
    for (size_t i = 0; i < easies.size(); ++i) {
        long status = 0;
        curl_easy_getinfo(easies[i], CURLINFO_RESPONSE_CODE, &status);
        ok = ok && status == 200 && totals[i] == kFileBytes;
        curl_multi_remove_handle(multi, easies[i]);
        curl_easy_cleanup(easies[i]);
    }
    if (!ok) state.SkipWithError("the libcurl download failed");
    return ok;
}

void LibcurlDownloads(benchmark::State& state, int count)
{
    DownloadServer server;
    if (!server.Ok()) {
        state.SkipWithError("the loopback server could not bind");
        return;
    }
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    if (LibcurlFetchAll(state, multi, server, count)) {  // warm-up, untimed
        for (auto _ : state)
            if (!LibcurlFetchAll(state, multi, server, count)) break;
        state.SetBytesProcessed(int64_t(state.iterations()) * count * int64_t(kFileBytes));
    }
    curl_multi_cleanup(multi);
}

void Download50MBEngine(benchmark::State& state)
{
    EngineDownloads(state, 1);
}
void Download50MBBaseline(benchmark::State& state)
{
    LibcurlDownloads(state, 1);
}
void Download50MBCommandLine(benchmark::State& state)
{
    CommandLineDownloads(state, 1);
}
void Download50MBEngineFirst(benchmark::State& state)
{
    EngineFirstDownload(state);
}
void Download5xEngine(benchmark::State& state)
{
    EngineDownloads(state, kParallel);
}
void Download5xBaseline(benchmark::State& state)
{
    LibcurlDownloads(state, kParallel);
}
void Download5xCommandLine(benchmark::State& state)
{
    CommandLineDownloads(state, kParallel);
}

}  // namespace

// Both sides of a pair fetch once untimed before measuring, so that each is in its steady state.
BENCHMARK(Download50MBEngine)->Name("BM_Download50MB/Engine")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Download50MBBaseline)->Name("BM_Download50MB/Baseline")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Download50MBEngineFirst)
    ->Name("BM_Download50MB/EngineFirstDownload")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Download50MBCommandLine)
    ->Name("BM_Download50MB/BaselineCommandLine")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Download5xEngine)->Name("BM_Download5x/Engine")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Download5xBaseline)->Name("BM_Download5x/Baseline")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Download5xCommandLine)
    ->Name("BM_Download5x/BaselineCommandLine")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
