/*
 * Exercises WebRequest end to end against servers on the loopback interface: replies, errors,
 * time-outs, size caps, aborts, queueing and certificate checks. The fixture starts an HTTP server
 * with fixed routes; a test sends a request and then steps engine frames until the request is
 * done, because results and callbacks arrive inside frames. Handlers run on the server's side
 * while the test steps, so what they record is read under a mutex. Replies with a false length
 * come from a small socket server written here. The last two tests build an Engine of their own to
 * choose how the transfer library is opened.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetRoom.h"
#include "engine/net/NetSystem.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/TestCertificate.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using testing_support::LoopbackServer;

namespace {

// Adds nothing to Behaviour: tests need a component that can own a request and start routines.
// SetUp registers the type before any test body creates one.
class Host : public Behaviour {};

std::string AllByteValues()
{
    std::string s;
    // The counter is an int because a char could never reach 256. Values above 127 keep their bit
    // pattern in the cast, so 255 is stored as 0xFF.
    for (int i = 0; i < 256; ++i) s += char(i);
    return s;
}

void WriteFile(const std::string& path, const std::string& content)
{
    // Binary mode keeps line-end bytes as given on every platform. The stream closes when the
    // function returns, so the content is in the file before a request reads it.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

const char kExpiredReply[] = "<Error><Code>AccessDenied</Code><Expires>1700000000</Expires></Error>";

// What the server saw of the last POST.
struct PostSeen {
    // Guards the fields below: the /echo handler writes them while the test's thread may be
    // reading.
    std::mutex mutex;
    std::string body;
    // Tells whether the header was present at all, whatever its value; the same goes for `expect`.
    bool contentType = false;
    bool expect = false;
    int count = 0;
};

// Serves the fixed replies every test below relies on.
void AddRoutes(LoopbackServer& server, PostSeen& post, const std::string& redirectTarget)
{
    // The handlers run long after this function has returned. They hold `server` and `post` by
    // reference, so both must outlive the serving.
    auto& r = server.Routes();
    r.Get("/hello",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    r.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(AllByteValues(), "application/octet-stream");
    });
    r.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        // The provider is called again and again with the number of bytes written so far. Offsets
        // 0, 100 and 200 give a hundred each of 'a', 'b' and 'c', and 300 ends the reply. No total
        // length is announced, so the client learns the size only by reading.
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 300) {
                sink.done();
                return true;
            }
            const std::string chunk(100, char('a' + offset / 100));
            return sink.write(chunk.data(), chunk.size());
        });
    });
    r.Post("/echo", [&post](const httplib::Request& req, httplib::Response& res) {
        {
            // Held only while the record is written, and released before the reply is set.
            std::lock_guard lock(post.mutex);
            post.body = req.body;
            post.contentType = req.has_header("Content-Type");
            post.expect = req.has_header("Expect");
            ++post.count;
        }
        res.set_content(req.body, "application/octet-stream");
    });
    r.Get("/forbidden", [](const httplib::Request&, httplib::Response& res) {
        res.status = 403;
        res.set_content(kExpiredReply, "application/xml");
    });
    r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("no such page", "text/plain");
    });
    r.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    // The target is captured by copy: the caller passes a temporary string that is gone by the
    // time a request comes in.
    r.Get("/to-file",
          [redirectTarget](const httplib::Request&, httplib::Response& res) { res.set_redirect(redirectTarget); });
    r.Get("/stall", [&server](const httplib::Request&, httplib::Response& res) {
        // The client sees an open connection with no answer for as long as this waits, which
        // leaves its own time-out to end the request.
        server.WaitForStop();
        res.set_content("too late", "text/plain");
    });
    r.Get("/gate", [&server](const httplib::Request&, httplib::Response& res) {
        // Requests gather here until a test calls OpenGate, so a test can inspect the pool while
        // it knows which transfers are running.
        server.HoldAtGate();
        res.set_content("through", "text/plain");
    });
}

class WebRequestTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the current NetSystem is looked up right after it.
        EngineTest::SetUp();
        net = NetSystem::Current();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use `net` without
        // checking it again.
        ASSERT_NE(net, nullptr);
        secretFile = files.Path() + "/secret.txt";
        WriteFile(secretFile, "the secret");
        // Routes are added before Start, so no request can arrive while the handler table is still
        // being filled.
        AddRoutes(http, post, "file://" + secretFile);
        http.Start();
        Eng().Types().Register<Host, Behaviour>("Host");
    }

    // Steps frames until `done` holds, waiting for real I/O between frames; false when the guard ran out.
    bool StepUntil(const std::function<bool()>& done, double guardSeconds = 10)
    {
        // The steady clock is used because a change of the system time must not shorten or stretch
        // the guard.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
        // The condition is asked before the deadline, so one that already holds costs no frame,
        // and one met by the last frame still counts as success.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            net->WaitForActivity(1);
        }
        return true;
    }
    // True means only that the request ended, well or badly; callers look at GetResult for which.
    // False means the guard ran out, so callers assert on it before reading results.
    bool RunToEnd(const std::shared_ptr<WebRequest>& r, double guardSeconds = 10)
    {
        return StepUntil([&] { return r->IsDone(); }, guardSeconds);
    }
    // Steps `frames` frames with a short wait for I/O after each, giving stray transfers time to show.
    void StepWithIo(int frames)
    {
        // There is no early way out: the callers want to show that something does not happen, so
        // every frame has to be spent.
        for (int i = 0; i < frames; ++i) {
            Step();
            net->WaitForActivity(2);
        }
    }

    testing_support::TempDir files;
    PostSeen post;  // written by the server's handlers, so it outlives the server
    std::string secretFile;
    // Members are destroyed in reverse order, so the server goes before `secretFile`, `post` and
    // the temporary folder.
    LoopbackServer http;
    // Borrowed from the engine and not freed here; null until SetUp has run.
    NetSystem* net = nullptr;
};

// ---------------------------------------------------------------- round trips

TEST_F(WebRequestTest, GetDeliversBodyAndCallsBackOnceOnTheMainThreadDuringAFrame)
{
    struct Case {
        const char* path;
        std::string body;
    };
    // One case for each way a body can arrive: short text, every byte value including zero, a
    // reply in chunks, and a redirect that must end up with the target's body and its status 200.
    const Case cases[] = {{"/hello", "hello world"},
                          {"/bytes", AllByteValues()},
                          {"/chunked", std::string(100, 'a') + std::string(100, 'b') + std::string(100, 'c')},
                          {"/to-hello", "hello world"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = WebRequest::Get(http.Url(c.path));
        int calls = 0;
        // No frame has the number -1, so a callback that never ran cannot pass the comparison
        // below.
        int64_t frameOfCall = -1;
        std::thread::id threadOfCall;
        // The callback refers to locals of this loop pass. That holds because the pass goes on
        // only after the request has ended.
        r->SetCompleted([&](WebRequest& done) {
            ++calls;
            frameOfCall = Time::FrameCount();
            threadOfCall = std::this_thread::get_id();
            EXPECT_TRUE(done.IsDone()) << "results are in place when the callback runs";
        });
        r->Send();
        EXPECT_FALSE(r->IsDone()) << "nothing completes inside Send";
        ASSERT_TRUE(RunToEnd(r));
        EXPECT_EQ(r->GetResult(), WebRequestResult::Success) << r->Error();
        EXPECT_EQ(r->Error(), "");
        EXPECT_EQ(r->ResponseCode(), 200);
        EXPECT_EQ(r->Text(), c.body);
        // The size is checked apart from the text: /bytes must count 256, though its first byte is
        // zero.
        EXPECT_EQ(r->Bytes().size(), c.body.size());
        EXPECT_EQ(r->Progress(), 1.0f);
        EXPECT_EQ(calls, 1);
        // StepUntil asks `done` after every single frame and stops at once, so the frame count has
        // not moved on since the callback ran.
        EXPECT_EQ(frameOfCall, Time::FrameCount()) << "the callback runs inside the frame that ends the request";
        EXPECT_EQ(threadOfCall, std::this_thread::get_id());
    }
}

TEST_F(WebRequestTest, PostSendsTheBodyByteForByteWithNoHeadersOfOurs)
{
    std::string big(2 << 20, '\0');
    // i * 31 alone repeats every 256 bytes; with i / 7 added the pattern repeats only every 896
    // (896 * 31 + 128 = 109 * 256). Blocks of 4096 bytes that changed places would therefore show.
    // The body is 2 MiB, far more than one socket write takes.
    for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31 + i / 7);
    // The second body contains a zero byte, so its length of 9 is given; without it the string
    // would end after 'a'. The empty body checks that a POST with nothing to send is still a POST.
    const std::string bodies[] = {R"({"bundle":"com.example.game","platform":"0"})",
                                  std::string("a\0b\r\n\xff\x01 c", 9), "", big};
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body.size());
        auto r = WebRequest::Post(http.Url("/echo"), body)->Send();
        ASSERT_TRUE(RunToEnd(r));
        EXPECT_EQ(r->GetResult(), WebRequestResult::Success) << r->Error();
        EXPECT_TRUE(r->IsPost());
        // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, so that a mismatch does not
        // print megabytes of binary data.
        EXPECT_TRUE(r->Text() == body) << "the reply echoes the body";
        // Taken only after the request has ended. Held during RunToEnd it would block the /echo
        // handler, and the reply would never come.
        std::lock_guard lock(post.mutex);
        EXPECT_TRUE(post.body == body) << "the server received the body unchanged";
        // libcurl can add a form Content-Type and, for large bodies, an Expect header to a POST by
        // itself, so both have to be checked on the server's side.
        EXPECT_FALSE(post.contentType) << "no Content-Type is added";
        EXPECT_FALSE(post.expect) << "no 100-continue handshake is asked for";
    }
}

// The request is taken by value, so the routine's frame keeps it alive while suspended. `text` and
// `frame` are references and must outlive the routine.
Routine FetchText(std::shared_ptr<WebRequest> request, std::string& text, int64_t& frame)
{
    co_await request->Send();
    text = request->Text();
    frame = Time::FrameCount();
}

TEST_F(WebRequestTest, RoutineAwaitsARequestAndResumesOnceItIsDone)
{
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    auto r = WebRequest::Get(http.Url("/hello"));
    std::string text;
    int64_t frame = -1;
    RoutineHandle h = host->StartCoroutine(FetchText(r, text, frame));
    // Waits for the routine, not for the request: the request may be done before the routine has
    // resumed and copied the text.
    ASSERT_TRUE(StepUntil([&] { return !h.IsRunning(); }));
    EXPECT_EQ(text, "hello world");
    EXPECT_TRUE(r->IsDone());
    // Stays at -1 if the routine ended without getting past its await.
    EXPECT_GT(frame, 0);
}

// ---------------------------------------------------------------- errors

TEST_F(WebRequestTest, HttpErrorKeepsTheBodyAndNamesTheStatusLine)
{
    struct Case {
        const char* path;
        long code;
        const char* statusLine;
        const char* body;
    };
    const Case cases[] = {{"/forbidden", 403, "HTTP/1.1 403 Forbidden", kExpiredReply},
                          {"/missing", 404, "HTTP/1.1 404 Not Found", "no such page"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        bool called = false;
        auto r = WebRequest::Get(http.Url(c.path));
        r->SetCompleted([&](WebRequest&) { called = true; });
        r->Send();
        ASSERT_TRUE(RunToEnd(r));
        // A reply with an error status is a ProtocolError; ConnectionError is kept for requests
        // that got no complete reply. That is why the code and the body can be read here.
        EXPECT_EQ(r->GetResult(), WebRequestResult::ProtocolError);
        EXPECT_EQ(r->ResponseCode(), c.code);
        // The error text is the status line the server sent, not the reply's body.
        EXPECT_EQ(r->Error(), c.statusLine);
        EXPECT_EQ(r->Text(), c.body);
        EXPECT_TRUE(called) << "an HTTP error is a completed request";
    }
}

TEST_F(WebRequestTest, StalledServerEndsInATimeOut)
{
    // The first pass limits the request itself and leaves the shared setting alone; the second
    // sets only the shared one. Each way must work without the other.
    for (bool perRequest : {true, false}) {
        SCOPED_TRACE(perRequest ? "per request" : "global setting");
        auto r = WebRequest::Get(http.Url("/stall"));
        if (perRequest)
            r->SetTimeout(0.3);
        else
            net->Settings().timeout = 0.3;
        r->Send();
        ASSERT_TRUE(RunToEnd(r)) << "the time-out ends the request well within the guard";
        EXPECT_EQ(r->GetResult(), WebRequestResult::ConnectionError);
        EXPECT_NE(r->Error().find("timed out"), std::string::npos) << r->Error();
        EXPECT_EQ(r->Text(), "");
        // Puts a long limit back so the 0.3 seconds do not reach later requests.
        net->Settings().timeout = 60;
    }
}

// The pool is driven by the sockets' readiness and the library's time-outs as seen from the frame
// alone: with no wait between frames and game time stopped, every transfer still ends.
TEST_F(WebRequestTest, FramesAloneDriveTransfersToTheirEndAtTimeScaleZero)
{
    // A port that was bound and let go, so nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one, which getsockname then reports.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Goes in as the room available and comes back as the size written, so it must be set before
    // the call.
    socklen_t len = sizeof addr;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(probe);
    // The port is stored in network byte order. Without ntohs, port 40000 (0x9C40) would read as
    // 16540 (0x409C) on a little-endian machine.
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    struct Case {
        std::string url;
        WebRequestResult result;
        const char* errorHas;
    };
    // An empty `errorHas` asks for nothing, since find("") returns 0 and never npos. The text of a
    // refused connection is left open in this way.
    const Case cases[] = {{http.Url("/hello"), WebRequestResult::Success, ""},
                          {http.Url("/stall"), WebRequestResult::ConnectionError, "timed out"},
                          {closedPort, WebRequestResult::ConnectionError, ""}};
    // With game time stopped, the stalled request can only end if its time-out counts real time.
    Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = WebRequest::Get(c.url);
        r->SetTimeout(0.3);
        int calls = 0;
        r->SetCompleted([&](WebRequest&) { ++calls; });
        r->Send();
        // The loop below steps without WaitForActivity, unlike StepUntil, so any progress comes
        // from the frames themselves. The guard only keeps a broken pool from hanging the test.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!r->IsDone() && std::chrono::steady_clock::now() < guard) Step();
        ASSERT_TRUE(r->IsDone());
        EXPECT_EQ(r->GetResult(), c.result) << r->Error();
        EXPECT_NE(r->Error().find(c.errorHas), std::string::npos) << r->Error();
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(r->Text(), "hello world");
        }
        EXPECT_EQ(calls, 1);
        // A finished transfer must also have left the pool, or it would go on taking up one of the
        // concurrent places.
        EXPECT_EQ(net->RunningCount(), 0u);
    }
    // The scale is set through a static call and not on this fixture's members, so the test puts
    // it back itself.
    Time::SetTimeScale(1.0f);
}

TEST_F(WebRequestTest, RedirectToAFileAddressIsRefused)
{
    auto r = WebRequest::Get(http.Url("/to-file"))->Send();
    ASSERT_TRUE(RunToEnd(r));
    EXPECT_EQ(r->GetResult(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(r->Error().empty());
    // The file behind the redirect holds exactly this text, so finding it would mean the redirect
    // had been followed.
    EXPECT_EQ(r->Text().find("the secret"), std::string::npos);
}

TEST_F(WebRequestTest, OnlyHttpHttpsAndFileAddressesAreAccepted)
{
    // Besides other schemes, the table has an address with no scheme at all. It is taken neither
    // as http nor as a path; the bare path accepted in the next test starts with a slash.
    const std::string refused[] = {"ftp://127.0.0.1/x",
                                   "gopher://127.0.0.1/x",
                                   "dict://127.0.0.1/x",
                                   "scp://127.0.0.1/x",
                                   "127.0.0.1/hello",
                                   "javascript:alert(1)",
                                   ""};
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        bool called = false;
        auto r = WebRequest::Get(url);
        r->SetCompleted([&](WebRequest&) { called = true; });
        r->Send();
        // One frame without waiting is enough because a refusal needs no I/O. It still completes
        // in a frame and not inside Send, so callers see one order of events for good and bad
        // addresses.
        Step();
        ASSERT_TRUE(r->IsDone()) << "a refused address ends in the next frame";
        EXPECT_EQ(r->GetResult(), WebRequestResult::ConnectionError);
        EXPECT_NE(r->Error().find("Unsupported address"), std::string::npos) << r->Error();
        EXPECT_TRUE(called);
    }
    auto p = WebRequest::Post("file://" + secretFile, "overwrite")->Send();
    Step();
    EXPECT_EQ(p->GetResult(), WebRequestResult::ConnectionError) << "a POST never writes a file";
    // A refusal is also logged as a warning. The log covers the whole test, so this holds as soon
    // as one of the refusals above was logged.
    EXPECT_TRUE(log.Contains("Unsupported address", LogLevel::Warning));
}

TEST_F(WebRequestTest, FileAddressesReadLocalFiles)
{
    const std::string plain = files.Path() + "/data.bin";
    // In an address '#' starts a fragment and a blank is not allowed. Passed on unescaped, this
    // name would be cut short before "#1.bin".
    const std::string blank = files.Path() + "/with blank #1.bin";
    WriteFile(plain, AllByteValues());
    WriteFile(blank, "blank name");
    struct Case {
        std::string url;
        std::string body;
    };
    // "file:///" + an absolute path is how callers build cache addresses; shipped data comes as a bare path.
    const Case cases[] = {{"file://" + plain, AllByteValues()},
                          {"file:///" + plain, AllByteValues()},
                          {"FILE://" + blank, "blank name"},
                          {blank, "blank name"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = WebRequest::Get(c.url)->Send();
        ASSERT_TRUE(RunToEnd(r));
        EXPECT_EQ(r->GetResult(), WebRequestResult::Success) << r->Error();
        // No HTTP exchange took place, so there is no status. Code that tests for 200 would take a
        // good file read for a failure.
        EXPECT_EQ(r->ResponseCode(), 0);
        EXPECT_TRUE(r->Text() == c.body);
    }
    auto missing = WebRequest::Get("file://" + files.Path() + "/none.bin")->Send();
    ASSERT_TRUE(RunToEnd(missing));
    // A missing file counts as a failed connection; there is no 404 for files.
    EXPECT_EQ(missing->GetResult(), WebRequestResult::ConnectionError);
    EXPECT_FALSE(missing->Error().empty());
}

TEST_F(WebRequestTest, ReplyLargerThanTheCapFails)
{
    struct Case {
        const char* path;
        size_t cap;
        bool global;
        WebRequestResult result;
    };
    // The cap is inclusive: 256 bytes pass a cap of 256, and 300 pass 300. With a cap of 150,
    // /chunked delivers 100 bytes that fit, and the next chunk would make 200, so it fails partway
    // through the reply.
    const Case cases[] = {
        {"/bytes", 100, false, WebRequestResult::DataProcessingError},    // length announced up front
        {"/chunked", 150, false, WebRequestResult::DataProcessingError},  // length only known while reading
        {"/bytes", 100, true, WebRequestResult::DataProcessingError},
        {"/bytes", 256, false, WebRequestResult::Success},
        {"/chunked", 300, true, WebRequestResult::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap) + (c.global ? " global" : ""));
        auto r = WebRequest::Get(http.Url(c.path));
        if (c.global)
            net->Settings().maxReplyBytes = c.cap;
        else
            r->SetMaxReplyBytes(c.cap);
        r->Send();
        ASSERT_TRUE(RunToEnd(r));
        EXPECT_EQ(r->GetResult(), c.result) << r->Error();
        if (c.result != WebRequestResult::Success) {
            EXPECT_NE(r->Error().find("larger than"), std::string::npos) << r->Error();
        }
        // The default is taken from a fresh NetSettings, so this stays right when the default
        // changes. Without it a global cap of 100 would also apply to the cases after it.
        net->Settings().maxReplyBytes = NetSettings{}.maxReplyBytes;
    }
}

// Answers one connection with a reply whose header claims `claimedLength` bytes (no length header
// when empty), then sends `body` and hangs up: a server that may lie about its size.
class LyingServer {
public:
    // The socket is bound and listening before the constructor returns, so Url is valid at once
    // and a client may connect before the thread reaches accept; the backlog of one holds it.
    explicit LyingServer(std::string claimedLength, std::string body = "hello")
        : claimed_(std::move(claimedLength)), body_(std::move(body))
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, when the strings, the socket and the port are all set. The thread uses
        // them through `this`, so the object must stay where it is until the join.
        thread_ = std::thread([this] {
            const int fd = ::accept(listen_, nullptr, nullptr);
            // Also the way out when no client ever came: the destructor's shutdown makes the
            // waiting accept fail.
            if (fd < 0) return;
            char buffer[4096];
            std::string request;
            // One recv may bring only part of the request. The whole text so far is searched each
            // time, so an end mark split between two reads is still found.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, size_t(got));
            }
            // With no length header, the client can take only the closing of the connection as the
            // end of the body.
            const std::string length = claimed_.empty() ? "" : "Content-Length: " + claimed_ + "\r\n";
            // The claimed length is never compared with the body. The send uses MSG_NOSIGNAL
            // because a client that refused the length may have hung up already, and the resulting
            // SIGPIPE would end the whole test program.
            const std::string reply = "HTTP/1.1 200 OK\r\n" + length + "Connection: close\r\n\r\n" + body_;
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(fd);
        });
    }
    // The order matters: shutdown wakes a thread still waiting in accept, join waits until it is
    // finished, and only then is the descriptor closed, so the thread never works on a closed or
    // reused number.
    ~LyingServer()
    {
        ::shutdown(listen_, SHUT_RDWR);
        thread_.join();
        ::close(listen_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    std::string claimed_;
    std::string body_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(WebRequestTest, LyingClaimedLengthEndsSafely)
{
    struct Case {
        const char* claimed;
        size_t cap;  // 0 asks for the default cap, not for none
        bool global;
        WebRequestResult result;
    };
    // The first three must fail on the claim alone, before any buffer of that size is asked for.
    // The last is within the default cap, so it is accepted and found short only when the
    // connection closes after "hello".
    const Case cases[] = {
        {"4611686018427387904", 0, true, WebRequestResult::DataProcessingError},  // 2^62
        {"4611686018427387904", 0, false, WebRequestResult::DataProcessingError},
        {"209715200", 0, false, WebRequestResult::DataProcessingError},  // 200 MiB, above the default cap
        {"2097152", 0, false, WebRequestResult::ConnectionError},        // 2 MiB claimed, 5 bytes sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.claimed) + (c.global ? " global" : ""));
        // A new server for each case, since one answers a single connection.
        LyingServer server(c.claimed);
        auto r = WebRequest::Get(server.Url());
        if (c.global)
            net->Settings().maxReplyBytes = c.cap;
        else
            r->SetMaxReplyBytes(c.cap);
        r->Send();
        ASSERT_TRUE(RunToEnd(r));
        EXPECT_EQ(r->GetResult(), c.result) << r->Error();
        // No more than the five bytes of "hello" were sent, so a longer text would be made up of
        // bytes that never arrived.
        EXPECT_LE(r->Text().size(), 5u);
        net->Settings().maxReplyBytes = NetSettings{}.maxReplyBytes;
    }
}

TEST_F(WebRequestTest, AnnouncedLengthReservesTheReplyOnlyWithinTheCap)
{
    const size_t cap = 64 * 1024;
    std::string body(3000, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = char(i * 7);
    struct Case {
        const char* claimed;  // empty: no length header, the reply ends with the connection
        WebRequestResult result;
        size_t kept;      // leading bytes of the body delivered
        size_t capacity;  // exact room of the reply buffer; 0: anything up to the cap
    };
    // With the cap at 65536, a claim of 40000 is reserved in full although only 3000 bytes come,
    // and 70000 is refused outright. A claim of 1000 ends the reply there and leaves 2000 bytes
    // unread.
    const Case cases[] = {
        {"", WebRequestResult::Success, 3000, 0},
        {"3000", WebRequestResult::Success, 3000, 3000},            // one reservation, never regrown
        {"1000", WebRequestResult::Success, 1000, 1000},            // the rest is not read
        {"40000", WebRequestResult::ConnectionError, 3000, 40000},  // stops short
        {"70000", WebRequestResult::DataProcessingError, 0, 0},     // above the cap: nothing reserved
        {"4611686018427387904", WebRequestResult::DataProcessingError, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("claimed '") + c.claimed + "'");
        LyingServer server(c.claimed, body);
        auto r = WebRequest::Get(server.Url());
        r->SetMaxReplyBytes(cap);
        r->Send();
        ASSERT_TRUE(RunToEnd(r));
        EXPECT_EQ(r->GetResult(), c.result) << r->Error();
        // When the cap refuses a reply its text is not compared, so `kept` has no effect in those
        // rows.
        if (c.result != WebRequestResult::DataProcessingError) {
            EXPECT_EQ(r->Text(), body.substr(0, c.kept));
        }
        // Capacity rather than size is checked, because a buffer reserved for a false claim would
        // not show in the size.
        EXPECT_LE(r->Bytes().capacity(), cap);
        if (c.capacity) {
            EXPECT_EQ(r->Bytes().capacity(), c.capacity);
        }
    }
}

TEST_F(WebRequestTest, ALargeFreshReplyArrivesWholeWhateverItsAnnouncedLength)
{
    // Large enough that its fresh buffer's pages are faulted in ahead of the writes on a thread.
    std::string body(size_t(12) << 20, '\0');
    // i * 131 repeats every 256 bytes, so whole pages of 4096 would look alike. i / 4099 adds one
    // a little later than each page begins, which makes neighbouring pages differ, and a page
    // written in the wrong place shows.
    for (size_t i = 0; i < body.size(); ++i) body[i] = char(i * 131 + i / 4099);
    struct Case {
        std::string claimed;
        WebRequestResult result;
    };
    // The body is 12 MiB, so the second case claims 48 MiB. That is expected to end as a cut
    // connection and not as a reply above the cap.
    const Case cases[] = {
        {std::to_string(body.size()), WebRequestResult::Success},
        {std::to_string(body.size() * 4), WebRequestResult::ConnectionError},  // stops a quarter of the way
        {"", WebRequestResult::Success},                                       // grows as it arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("claimed '" + c.claimed + "'");
        LyingServer server(c.claimed, body);
        auto r = WebRequest::Get(server.Url())->Send();
        // The guard is raised from 10 to 60 seconds for the size of the reply.
        ASSERT_TRUE(RunToEnd(r, 60));
        EXPECT_EQ(r->GetResult(), c.result) << r->Error();
        // Checked for the cut connection too: the bytes that did arrive are kept, even though the
        // request failed.
        EXPECT_TRUE(r->Text() == body) << "every byte as sent, " << r->Text().size() << " of " << body.size();
    }
}

// ---------------------------------------------------------------- aborting

Routine AwaitGate(std::string url, bool& resumed)
{
    // The only pointer to the request lives in this routine's frame, so freeing the frame lets go
    // of the request. `url` is taken by value for the same reason: it must last as long as the
    // frame.
    auto request = WebRequest::Get(std::move(url))->Send();
    co_await request;
    resumed = true;
}

TEST_F(WebRequestTest, AbortingARunningRequestCallsNothing)
{
    // Five ways to give up a running request: three act on the request or its owner directly, two
    // on a routine that awaits it.
    enum class How { DestroyOwner, DropLastPointer, Abort, StopRoutine, DestroyRoutineOwner };
    for (How how : {How::DestroyOwner, How::DropLastPointer, How::Abort, How::StopRoutine, How::DestroyRoutineOwner}) {
        SCOPED_TRACE(int(how));
        LoopbackServer server;  // its own gate, closed until the request is gone
        server.Routes().Get("/gate", [&server](const httplib::Request&, httplib::Response& res) {
            server.HoldAtGate();
            res.set_content("through", "text/plain");
        });
        server.Start();
        GameObject* go = GameObject::Create("owner");
        Host* host = go->AddComponent<Host>();
        bool called = false;
        bool resumed = false;
        std::shared_ptr<WebRequest> r;
        RoutineHandle routine;
        // In the two routine cases `r` stays null, because the routine holds the request; the
        // checks further down allow for that.
        if (how == How::StopRoutine || how == How::DestroyRoutineOwner) {
            routine = host->StartCoroutine(AwaitGate(server.Url("/gate"), resumed));
        } else {
            r = WebRequest::Get(server.Url("/gate"));
            // Ties the request to the component, so that destroying the object ends it even though
            // the test still holds a pointer.
            r->SetOwner(host);
            r->SetCompleted([&](WebRequest&) { called = true; });
            r->Send();
        }
        // Waits until the handler is held, so that what follows cuts off a transfer in progress
        // and not one that is still queued or connecting.
        ASSERT_TRUE(StepUntil([&] { return server.Held() == 1; })) << "the request reaches the server";
        ASSERT_EQ(net->RunningCount(), 1u);

        switch (how) {
            case How::DestroyOwner:
            case How::DestroyRoutineOwner:
                Destroy(go);
                break;
            case How::DropLastPointer:
                r.reset();
                break;
            case How::Abort:
                r->Abort();
                break;
            case How::StopRoutine:
                host->StopCoroutine(routine);
                break;
        }
        // A stopped routine's frame, which holds the request, is freed at the end of its frame.
        Step(2);
        EXPECT_EQ(net->RunningCount(), 0u) << "the transfer is gone by the next poll";
        // Still set only for DestroyOwner and Abort. In the other cases nobody is left who could
        // ask for the result, and only the pool's count can be checked.
        if (r) {
            EXPECT_TRUE(r->IsDone());
            EXPECT_EQ(r->GetResult(), WebRequestResult::Aborted);
        }

        server.OpenGate();  // the server now answers, to nobody
        // Twenty frames give a late reply every chance to reach the callback or the routine, if
        // anything still led there.
        StepWithIo(20);
        EXPECT_FALSE(called);
        EXPECT_FALSE(resumed);
        if (r) {
            EXPECT_EQ(r->Text(), "");
        }
        // Two of the ways have already destroyed the object; it must not be destroyed a second
        // time.
        if (how != How::DestroyOwner && how != How::DestroyRoutineOwner) Destroy(go);
        Step();
    }
}

// ---------------------------------------------------------------- concurrency cap

TEST_F(WebRequestTest, RequestsBeyondTheCapWaitTheirTurn)
{
    // Set before the first Send, so the limit applies to all five requests.
    net->Settings().maxConcurrent = 2;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 5; ++i) requests.push_back(WebRequest::Get(http.Url("/gate"))->Send());

    ASSERT_TRUE(StepUntil([&] { return http.Held() == 2; }));
    StepWithIo(30);
    // ArrivedAtGate is compared as a total, Held as the number waiting now. Two arrived, two
    // running and three queued account for all five requests.
    EXPECT_EQ(http.ArrivedAtGate(), 2) << "no third transfer reached the server while two ran";
    EXPECT_EQ(net->RunningCount(), 2u);
    EXPECT_EQ(net->QueuedCount(), 3u);
    for (auto& r : requests) EXPECT_FALSE(r->IsDone());

    http.OpenGate();
    ASSERT_TRUE(StepUntil([&] {
        for (auto& r : requests)
            if (!r->IsDone()) return false;
        return true;
    }));
    for (auto& r : requests) EXPECT_EQ(r->Text(), "through") << r->Error();
    EXPECT_EQ(http.ArrivedAtGate(), 5);
    // Still two after the gate was opened, so the three waiting requests took the freed places
    // within the cap and did not all start together.
    EXPECT_EQ(http.MaxHeld(), 2);
}

// ---------------------------------------------------------------- TLS

TEST_F(WebRequestTest, TlsVerifiesTheServerCertificate)
{
    // Both are made the same way for the same host names but with different keys. `other`
    // therefore fails only because it did not sign the server's certificate.
    const auto own = testing_support::MakeTestCertificate(files.Path(), "server");
    const auto other = testing_support::MakeTestCertificate(files.Path(), "other");
    // The helper records a failure but returns normally, so the test has to stop here when there
    // are no files to use.
    ASSERT_FALSE(own.certFile.empty());
    ASSERT_FALSE(other.certFile.empty());
    LoopbackServer https(own.certFile, own.keyFile);
    https.Routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure hello", "text/plain");
    });
    https.Start();

    struct Case {
        std::string caFile;
        bool succeeds;
    };
    // An empty path means the system's roots, which cannot know a certificate made a moment ago.
    // The good case comes last, so no connection accepted under it exists while the other two run.
    const Case cases[] = {{"", false}, {other.certFile, false}, {own.certFile, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caFile.empty() ? "system roots" : c.caFile);
        net->Settings().caFile = c.caFile;
        auto r = WebRequest::Get(https.Url("/hello"))->Send();
        ASSERT_TRUE(RunToEnd(r));
        if (c.succeeds) {
            EXPECT_EQ(r->GetResult(), WebRequestResult::Success) << r->Error();
            EXPECT_EQ(r->Text(), "secure hello");
        } else {
            EXPECT_EQ(r->GetResult(), WebRequestResult::ConnectionError);
            // Shows that the check of the certificate ended the request, and not a server that
            // could not be reached.
            EXPECT_NE(r->Error().find("certificate"), std::string::npos) << r->Error();
            EXPECT_EQ(r->Text(), "");
        }
    }
}

// ---------------------------------------------------------------- the transfer library

// Without a transfer library every request ends at once with the pool's refusal, the reason is
// logged once, and the frame goes on.
TEST(WebRequestWithoutLibraryTest, RequestsFailAtOnceWhenTheLibraryCannotBeOpened)
{
    // Created before the engine so that it also catches what is logged while the system is added.
    testing_support::LogCapture log;
    Engine engine;
    // The constructor takes the library names to try. This path lies in a folder that does not
    // exist, so opening it fails on any machine.
    engine.AddSystem(std::make_unique<NetSystem>(std::vector<std::string>{"/nonexistent/libcurl-missing.so.4"}));
    int calls = 0;
    std::vector<std::shared_ptr<WebRequest>> requests{WebRequest::Get("http://127.0.0.1:9/none"),
                                                      WebRequest::Post("http://127.0.0.1:9/none", "body")};
    for (auto& r : requests) {
        r->SetCompleted([&](WebRequest&) { ++calls; });
        r->Send();
    }
    // A single frame must end both requests. Nothing has to listen at the address, since no
    // transfer is started.
    engine.Step(1.0 / 60.0);
    for (auto& r : requests) {
        EXPECT_TRUE(r->IsDone());
        EXPECT_EQ(r->GetResult(), WebRequestResult::ConnectionError);
        EXPECT_EQ(r->Error(), "The network transfer pool is not available");
    }
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(log.Contains("The network library could not be loaded (", LogLevel::Error));
    EXPECT_TRUE(log.Contains("libcurl-missing.so.4", LogLevel::Error));
    // Two requests failed, but the reason appears once; an error for every request would flood the
    // log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The library opened ahead of the room (as a runtime does at start) is the one the room's requests
// use: asked again, and then by the room's own system, it is neither opened twice nor left unopened.
TEST(WebRequestWithoutLibraryTest, LibraryOpenedAheadOfTheRoomServesItsRequests)
{
    // Called twice on purpose: the second call must find the library open and leave it so. The
    // NetSystem added below is the third to ask.
    PrepareNet();
    PrepareNet();
    testing_support::TempDir files;
    const std::string path = files.Path() + "/early.txt";
    WriteFile(path, "opened early");
    // Starts after the early opening, so the error count at the end covers the room's own system
    // and its request.
    testing_support::LogCapture log;
    Engine engine;
    auto* net = engine.AddSystem(std::make_unique<NetSystem>());
    auto r = WebRequest::Get("file://" + path)->Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The same loop as StepUntil, written out because this test does not use the fixture and runs
    // its own engine.
    while (!r->IsDone() && std::chrono::steady_clock::now() < deadline) {
        engine.Step(1.0 / 60.0);
        net->WaitForActivity(1);
    }
    ASSERT_TRUE(r->IsDone());
    EXPECT_EQ(r->GetResult(), WebRequestResult::Success) << r->Error();
    EXPECT_EQ(r->Text(), "opened early");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
