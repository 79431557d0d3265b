#include "engine/services/Web.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "engine/audio/AudioDevice.hpp"
#include "engine/services/Log.hpp"
#include "engine/services/MainQueue.hpp"
#include "support/local_server.hpp"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Replies collected by the callbacks, with the thread each one ran on.
struct Replies {
  std::vector<eng::WebReply> list;
  // Parallel to `list`: entry i is the thread on which reply i was delivered.
  std::vector<std::thread::id> threads;

  // The returned callback keeps a pointer to this object, so the object must stay in place and
  // alive until the reply has been delivered. It appends without a lock, which holds as long as
  // replies are delivered by the thread that drains the queue and reads the lists.
  eng::Web::ReplyCallback Callback() {
    return [this](const eng::WebReply& reply) {
      list.push_back(reply);
      threads.push_back(std::this_thread::get_id());
    };
  }
  // Drains the main queue until `count` replies arrived or `limit` passed.
  bool DrainUntil(size_t count, std::chrono::milliseconds limit = 3000ms) {
    auto end = Clock::now() + limit;
    // The count is tested before draining, so a count that is already met returns at once and
    // leaves the queue untouched.
    while (list.size() < count && Clock::now() < end) {
      eng::MainQueue::Drain();
      std::this_thread::sleep_for(2ms);
    }
    // One drain can deliver several replies, so more than `count` is also a success. On timeout
    // the result is false and the replies that did arrive stay in the list.
    return list.size() >= count;
  }
};

// Fixture with one plain HTTP server per test. `/form` records the request and answers 403, and
// `/slow` holds the request so that a test can time it out or cancel it.
class WebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Web::Start();
    server_.Post("/form", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on a server thread, so tests must take the same mutex before reading
      // `body_` or `params_`.
      std::lock_guard lock(mutex_);
      body_ = request.body;
      params_ = request.params;
      // A refusal still carries its status and body to the caller.
      response.status = 403;
      response.set_content(R"({"message":"used"})", "application/json");
    });
    server_.Post("/slow", [this](const httplib::Request&, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      // The count is raised before the notification and is not reset, so a waiter that comes late
      // still sees that the request arrived.
      ++slowArrived_;
      arrived_.notify_all();
      // Waiting gives up the mutex, which lets TearDown set the flag. The 3 s limit ends the
      // handler even if nobody releases it.
      release_.wait_for(lock, 3s, [this] { return released_; });
      response.set_content("late", "text/plain");
    });
    // Routes are registered before the server thread starts, so the route table does not change
    // while requests are being handled.
    Serve(server_);
  }

  // The order matters. The held handler is released first so the server can stop, then the client
  // is shut down, and the drain runs leftover callbacks while `replies_`, which they point to,
  // still exists. Starting the client again leaves it usable for the next test, and the server
  // thread is joined before the members it uses are destroyed.
  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    release_.notify_all();
    eng::Web::Shutdown();
    eng::MainQueue::Drain();
    eng::Web::Start();
    server_.stop();
    // The thread is not joinable when Serve gave up before starting it, for example because no
    // port could be bound.
    if (serverThread_.joinable()) serverThread_.join();
  }

  // Binding happens here rather than on the new thread, so `port_` is known before any URL is
  // built. An ASSERT in this helper returns only from the helper, but the fatal failure it records
  // makes gtest skip the test body.
  void Serve(httplib::Server& server) {
    port_ = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // Capturing the reference parameter refers to the caller's server, not to this function's
    // frame, so the server must outlive the thread.
    serverThread_ = std::thread([&server] { server.listen_after_bind(); });
    // Stopping a server that is not yet running has no effect, so a test that ended very early
    // would otherwise hang in TearDown's join.
    auto end = Clock::now() + 2s;
    while (!server.is_running() && Clock::now() < end) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(server.is_running());
  }

  // Valid only after Serve has set `port_`; before that the URL would carry port 0.
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Returns true once `/slow` has been entered, which proves that the transfer is under way on the
  // wire and not merely queued. Returns false after 2 s.
  bool WaitForSlowRequest() {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, 2s, [this] { return slowArrived_ > 0; });
  }

  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  // Guards the four values shared with the handlers: `released_`, `slowArrived_`, `body_` and
  // `params_`.
  std::mutex mutex_;
  std::condition_variable arrived_, release_;
  bool released_ = false;
  int slowArrived_ = 0;
  std::string body_;
  httplib::Params params_;
  Replies replies_;
};

}  // namespace

// Form encoding writes a space as `+`, so a real plus has to become %2B or the two could not be
// told apart. UTF-8 text is escaped byte by byte, `*` stays and `~` does not. An empty value keeps
// its `=` and an empty name is still written, so {"a b&", ""} and {"", "v"} give `a+b%26=&=v`.
TEST(WebEncodeForm, PercentEncodesNamesAndValues) {
  struct Case {
    std::vector<eng::WebField> fields;
    std::string body;
  } cases[] = {
      {{{"a", "1"}, {"b", "2"}}, "a=1&b=2"},         {{{"q", "x y"}}, "q=x+y"},
      {{{"k", "&=+%"}}, "k=%26%3D%2B%25"},           {{{"name", "中文"}}, "name=%E4%B8%AD%E6%96%87"},
      {{{"safe", "AZaz09-._*"}}, "safe=AZaz09-._*"}, {{{"t", "~/?#\n"}}, "t=%7E%2F%3F%23%0A"},
      {{{"a b&", ""}, {"", "v"}}, "a+b%26=&=v"},     {{}, ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(eng::Web::EncodeForm(test.fields), test.body);
  }
}

TEST(WebReachability, NeedsAnUpNonLoopbackInterfaceWithARoutableAddress) {
  using eng::NetReachability;
  // The two flags are up and loopback, in that order. Link-local addresses (169.254.x.x and
  // fe80::, in either letter case) do not count as routable, but one good address is enough: wlan0
  // is listed with fe80::2 and 2001:db8::5 and the second makes it reachable.
  const eng::NetInterface lo{"lo", true, true, "127.0.0.1"};
  struct Case {
    std::vector<eng::NetInterface> interfaces;
    NetReachability expected;
  } cases[] = {
      {{}, NetReachability::NotReachable},
      {{lo, {"lo", true, true, "::1"}}, NetReachability::NotReachable},
      {{lo, {"eth0", false, false, "192.168.1.20"}}, NetReachability::NotReachable},
      {{lo, {"eth0", true, false, "169.254.3.4"}}, NetReachability::NotReachable},
      {{lo, {"eth0", true, false, "FE80::1"}}, NetReachability::NotReachable},
      {{lo, {"eth0", true, false, "192.168.1.20"}}, NetReachability::ReachableViaLocalAreaNetwork},
      {{{"wlan0", true, false, "fe80::2"}, {"wlan0", true, false, "2001:db8::5"}},
       NetReachability::ReachableViaLocalAreaNetwork},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(eng::Web::ReachabilityOf(test.interfaces), test.expected);
  }

  // Forcing both values shows that the override wins whatever network the test machine has.
  for (auto forced : {NetReachability::NotReachable, NetReachability::ReachableViaLocalAreaNetwork}) {
    eng::Web::SetReachabilityOverride(forced);
    EXPECT_EQ(eng::Web::Reachability(), forced);
  }
  // The override belongs to the process, so leaving it set would decide the answer for later tests
  // as well.
  eng::Web::SetReachabilityOverride(std::nullopt);
}

TEST_F(WebTest, FormFieldsArriveIntactAndInOrder) {
  // Holds the form's own separators, a plus, a space, a percent sign and multi-byte text, each of
  // which would be altered or split if it were sent unescaped.
  const std::string tricky = "a&b=c+d e 中文%";
  eng::Web::PostForm(eng::QueueOwner::Process(), {Url("/form"), {{"note", tricky}, {"名字", "羊"}, {"empty", ""}}}, replies_.Callback());
  ASSERT_TRUE(replies_.DrainUntil(1));

  const eng::WebReply& reply = replies_.list[0];
  // A 403 is still a completed transfer: the failure kind tells whether an HTTP answer arrived,
  // and the status tells what the answer was.
  EXPECT_TRUE(reply.TransportOk()) << reply.error;
  EXPECT_EQ(reply.status, 403);
  EXPECT_EQ(reply.body, R"({"message":"used"})");

  std::lock_guard lock(mutex_);
  auto value = [this](const std::string& name) {
    auto found = params_.find(name);
    return found == params_.end() ? std::string("<missing>") : found->second;
  };
  // Exactly three fields shows that the `&` and `=` inside the first value did not create a
  // fourth.
  EXPECT_EQ(params_.size(), 3u);
  EXPECT_EQ(value("note"), tricky);
  EXPECT_EQ(value("名字"), "羊");
  EXPECT_EQ(value("empty"), "");
  // `params_` is a map and does not keep the order of arrival, so the order is read from the raw
  // body.
  EXPECT_LT(body_.find("note="), body_.find("empty="));
}

TEST_F(WebTest, ReplyRunsOnTheMainThreadOnlyWhenTheQueueIsDrained) {
  eng::Web::PostForm(eng::QueueOwner::Process(), {Url("/form"), {{"a", "1"}}}, replies_.Callback());
  // This loop waits without draining, so the finished reply has to stay in the queue. The checks
  // below also rely on the in-flight count reaching zero only after the reply was queued.
  auto end = Clock::now() + 3s;
  while (eng::Web::InFlight() > 0 && Clock::now() < end) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(eng::Web::InFlight(), 0u);
  EXPECT_TRUE(replies_.list.empty());
  EXPECT_GE(eng::MainQueue::Pending(), 1u);

  eng::MainQueue::Drain();
  ASSERT_EQ(replies_.list.size(), 1u);
  EXPECT_EQ(replies_.list[0].status, 403);
  EXPECT_EQ(replies_.threads[0], std::this_thread::get_id());
}

TEST_F(WebTest, TransportFailuresAreReportedNotHung) {
  struct Case {
    std::string url;
    eng::WebFailure failure;
  } cases[] = {
      {Url("/slow"), eng::WebFailure::Timeout},
      {"http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/form", eng::WebFailure::Connect},
  };
  for (const auto& test : cases) {
    // A fresh collector for each case keeps index 0 tied to the request just sent.
    Replies replies;
    auto started = Clock::now();
    eng::WebRequest request{test.url, {{"a", "1"}}};
    // `/slow` holds its request for 3 s, so with a 0.2 s timeout an end within 1500 ms can only
    // come from the client giving up, not from the server answering.
    request.timeoutSeconds = 0.2;
    eng::Web::PostForm(eng::QueueOwner::Process(), request, replies.Callback());
    ASSERT_TRUE(replies.DrainUntil(1)) << test.url;
    EXPECT_LT(Clock::now() - started, 1500ms) << test.url;
    EXPECT_EQ(replies.list[0].failure, test.failure) << test.url << ": " << replies.list[0].error;
    EXPECT_FALSE(replies.list[0].error.empty());
  }
}

TEST_F(WebTest, ShutdownCancelsARequestInFlightAndRefusesLaterOnes) {
  eng::WebRequest request{Url("/slow"), {{"a", "1"}}};
  // Far longer than the 1000 ms allowed below, so a quick end is due to the shutdown and not to
  // the timeout.
  request.timeoutSeconds = 5.0;
  eng::Web::PostForm(eng::QueueOwner::Process(), request, replies_.Callback());
  // Makes sure that the shutdown meets a transfer already held by the server, not one that is
  // still waiting to be sent.
  ASSERT_TRUE(WaitForSlowRequest());

  auto started = Clock::now();
  eng::Web::Shutdown();
  // A second shutdown must be harmless and must not add another reply; the list is checked below
  // to hold exactly one.
  eng::Web::Shutdown();
  EXPECT_LT(Clock::now() - started, 1000ms);
  // Shutdown queues the cancelled reply but does not run the callback itself; delivery still needs
  // the drain.
  EXPECT_TRUE(replies_.list.empty());
  eng::MainQueue::Drain();
  ASSERT_EQ(replies_.list.size(), 1u);
  EXPECT_EQ(replies_.list[0].failure, eng::WebFailure::Cancelled);

  eng::Web::PostForm(eng::QueueOwner::Process(), {Url("/form"), {}}, replies_.Callback());
  // One drain with no waiting is enough here, so a refused request must have its reply queued by
  // the time PostForm returns.
  eng::MainQueue::Drain();
  ASSERT_EQ(replies_.list.size(), 2u);
  EXPECT_EQ(replies_.list[1].failure, eng::WebFailure::Cancelled);

  eng::Web::Start();
  eng::Web::PostForm(eng::QueueOwner::Process(), {Url("/form"), {}}, replies_.Callback());
  // The list is cumulative: two cancelled replies are already in it, and index 2 is the answer
  // that follows the restart.
  ASSERT_TRUE(replies_.DrainUntil(3));
  EXPECT_EQ(replies_.list[2].status, 403);
}

TEST_F(WebTest, SecretValuesNeverReachTheLog) {
  std::vector<std::string> lines;
  eng::Log::SetSink([&lines](eng::LogLevel, const std::string& line) { lines.push_back(line); });
  // A failed transfer writes what it sent, so both kinds of value have a chance to leak.
  const std::string url = "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/form";
  // The third member of the `token` field marks its value as secret; `gameid` leaves it out and
  // may be logged in full.
  eng::Web::PostForm(eng::QueueOwner::Process(), {url, {{"gameid", "g-77"}, {"token", "tok-9f3a", true}}}, replies_.Callback());
  replies_.DrainUntil(1);
  // The sink writes to the local `lines`, so it has to be removed before that vector goes away.
  eng::Log::SetSink(nullptr);

  std::string all;
  for (const auto& line : lines) all += line + "\n";
  EXPECT_EQ(all.find("tok-9f3a"), std::string::npos) << all;
  // The checks for the URL, the secret's name and the ordinary field prove that the request was
  // logged. Without them an empty log would satisfy the check for the secret.
  EXPECT_NE(all.find(url), std::string::npos) << all;
  EXPECT_NE(all.find("token"), std::string::npos) << all;
  EXPECT_NE(all.find("gameid=g-77"), std::string::npos) << all;
}

// A screen that sent a request and closed before the reply must not be called back.
TEST_F(WebTest, ReplyForAnOwnerThatIsGoneIsDropped) {
  // The owner serves only as a lifetime marker, so any shared object will do and the value 0 has
  // no meaning.
  auto screen = std::make_shared<int>(0);
  bool called = false;
  eng::Web::PostForm(screen, {Url("/form"), {{"a", "1"}}}, [&called](const eng::WebReply&) { called = true; });
  // The second request has an owner that lasts as long as the process. Its reply proves that the
  // drain below delivers callbacks and dropped just the first one.
  eng::Web::PostForm(eng::QueueOwner::Process(), {Url("/form"), {{"b", "2"}}}, replies_.Callback());
  auto end = Clock::now() + 3s;
  while (eng::Web::InFlight() > 0 && Clock::now() < end) std::this_thread::sleep_for(2ms);
  ASSERT_EQ(eng::Web::InFlight(), 0u);

  // Cleared so that the message searched for below can come only from this drain.
  eng::Log::ClearRecent();
  // The reply is already queued when the last reference held here goes. The callback is dropped
  // only if the client and the queue keep no owning reference of their own.
  screen.reset();
  eng::MainQueue::Drain();
  EXPECT_FALSE(called);
  EXPECT_TRUE(eng::Log::Contains("dropped: its owner is gone"));
  ASSERT_EQ(replies_.list.size(), 1u);
  EXPECT_EQ(replies_.list[0].status, 403);
}

// A program that ends with a transfer still running: the worker is stopped and joined at
// exit, the transfer aborted at once (the server would hold it for seconds), no callback
// runs, and the sanitizers' exit-time checks (leaks) pass, which the exit status shows.
// The child is forked before the server starts its threads, so it inherits none of them.
TEST(WebExit, ATransferStillRunningEndsCleanlyAndAtOnce) {
  std::mutex mutex;
  std::condition_variable arrivedCv, releaseCv;
  bool arrived = false, released = false;
  httplib::Server server;
  server.Post("/slow", [&](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex);
    arrived = true;
    arrivedCv.notify_all();
    // Held for up to 20 s, longer than the time the child is allowed, so the server's answer
    // cannot be what ends the transfer.
    releaseCv.wait_for(lock, 20s, [&] { return released; });
    response.set_content("late", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");  // listening: connections queue up
  ASSERT_GT(port, 0);

  // No worker of this process may be running: the child would inherit its state, not its thread.
  eng::Web::Shutdown();
  eng::MainQueue::Drain();
  // A client that was shut down refuses requests, so it is started again before the fork and the
  // child inherits it in a usable state.
  eng::Web::Start();
  eng::AudioDevice::Shutdown();  // an earlier test's sound device keeps a thread of its own
  // `go` carries the parent's signal to exit and `out` carries the child's text back. In each
  // pair, index 0 is the reading end and index 1 the writing end.
  int go[2], out[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(out), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Each side keeps only its own ends, so the child sees end-of-file if the parent fails.
    close(go[1]);
    close(out[0]);
    const int outFd = out[1];
    // The child's log lines and any callback come back to the parent through one pipe.
    auto send = [outFd](const std::string& text) {
      // `_exit` skips exit-time cleanup, which is the very thing under test. The separate codes 2
      // and 3 show in the status which step failed.
      if (write(outFd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
    };
    // The parent searches for a log line, so the sink has to receive lines even while ordinary
    // logging is switched off.
    eng::Log::SetEnabled(false);
    eng::Log::SetSink([send](eng::LogLevel, const std::string& line) { send(line + "\n"); });
    eng::WebRequest request{"http://127.0.0.1:" + std::to_string(port) + "/slow", {{"a", "1"}}};
    request.timeoutSeconds = 30.0;
    eng::Web::PostForm(eng::QueueOwner::Process(), request, [send](const eng::WebReply&) { send("CALLBACK\n"); });
    char byte = 0;
    // Blocks until the parent has seen the request reach the server. End-of-file makes the read
    // return 0, so the child ends with code 2 and does not wait forever.
    if (read(go[0], &byte, 1) != 1) _exit(2);
    // Gives a wrongly queued reply its chance to run, so that the missing CALLBACK text means
    // something.
    eng::MainQueue::Drain();
    // `std::exit` runs static destructors and exit handlers, where the worker has to be stopped.
    // Returning instead would carry on with the test run inside the child.
    std::exit(0);
  }
  close(go[0]);
  // As long as the parent keeps its own copy of the writing end open, the reading loop at the end
  // would never see end-of-file.
  close(out[1]);
  std::thread serving([&server] { server.listen_after_bind(); });
  bool arrivedInTime = false;
  {
    std::unique_lock lock(mutex);
    arrivedInTime = arrivedCv.wait_for(lock, 15s, [&] { return arrived; });
  }
  auto started = Clock::now();
  // If the request never arrived, nothing is written. Closing the pipe then gives the child
  // end-of-file, so waitpid still returns.
  if (arrivedInTime) {
    EXPECT_EQ(write(go[1], "g", 1), 1);
  }
  close(go[1]);
  int status = 0;
  // The pipe is read only after the child has ended, so the child's whole output must fit in the
  // pipe's buffer; a child blocked on writing would never exit.
  EXPECT_EQ(waitpid(child, &status, 0), child);
  const auto took = Clock::now() - started;
  {
    std::lock_guard lock(mutex);
    // Released only after the child is gone. Doing it sooner would let the transfer finish
    // normally and hide whether it was aborted.
    released = true;
  }
  releaseCv.notify_all();
  server.stop();
  serving.join();

  // Fatal checks wait until the server thread is joined, because leaving the function with a
  // joinable thread would terminate the program.
  ASSERT_TRUE(arrivedInTime);
  // The server holds the request 20 s and the request allows 30 s: only an abort ends sooner.
  EXPECT_LT(took, 10s);
  // The printed value is the raw wait status, which on Linux is the exit code times 256 for a
  // normal exit: code 2 shows as 512.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string lines;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  EXPECT_NE(lines.find("web: stopped at exit, 1 unfinished request(s) dropped"), std::string::npos) << lines;
  EXPECT_EQ(lines.find("CALLBACK"), std::string::npos) << lines;
}

// A server whose certificate nobody vouches for must be refused: verification stays on.
TEST(WebTls, UntrustedCertificateIsRefused) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  // Valid from now for 3600 s, so its dates give no reason to refuse it.
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer and subject are the same name and the certificate is signed with its own key, so it is
  // self-signed. The signature covers the fields, so signing must come after they are all set.
  X509_set_issuer_name(cert, name);
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

  Replies replies;
  {
    // The inner scope destroys the server before the certificate and key are freed below.
    httplib::SSLServer server(cert, key);
    ASSERT_TRUE(server.is_valid());
    server.Post("/form", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("should not be reached", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });

    eng::Web::Start();
    eng::WebRequest request{"https://127.0.0.1:" + std::to_string(port) + "/form", {{"a", "1"}}};
    request.timeoutSeconds = 2.0;
    eng::Web::PostForm(eng::QueueOwner::Process(), request, replies.Callback());
    replies.DrainUntil(1);

    // The request may be refused before the serving loop is up. Stopping too early would have no
    // effect and the join would then wait forever.
    auto end = Clock::now() + 2s;
    while (!server.is_running() && Clock::now() < end) std::this_thread::sleep_for(1ms);
    server.stop();
    serving.join();
  }
  X509_free(cert);
  EVP_PKEY_free(key);

  ASSERT_EQ(replies.list.size(), 1u);
  EXPECT_EQ(replies.list[0].failure, eng::WebFailure::Tls) << replies.list[0].error;
  EXPECT_TRUE(replies.list[0].body.empty());
}

// curl lives in a module loaded on the first request. Without it a request fails cleanly, and
// once it is found again the next request goes out. Run in a fresh process, where no earlier
// test has loaded the module yet.
TEST(WebModule, AMissingModuleFailsTheRequestAndIsLookedForAgainNextTime) {
  // In this style gtest starts the test binary again and runs just this test up to the
  // EXPECT_EXIT, which gives the fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto run = [] {
    auto post = [](const std::string& url) {
      Replies replies;
      eng::Web::PostForm(eng::QueueOwner::Process(), eng::WebRequest{url, {{"a", "1"}}}, replies.Callback());
      // A missing reply ends the process right here, so `replies` is not destroyed while a
      // callback could still point to it.
      if (!replies.DrainUntil(1)) {
        std::fprintf(stderr, "no reply from %s\n", url.c_str());
        std::exit(1);
      }
      return replies.list[0];
    };
    const std::string url = "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/form";
    // Names a file that cannot be found, so the load fails; unsetting the variable below brings
    // back the normal lookup.
    setenv(eng::Web::kModuleEnvVar, "no-such-web-module.so", 1);
    const eng::WebReply missing = post(url);
    unsetenv(eng::Web::kModuleEnvVar);
    const eng::WebReply found = post(url);
    eng::Web::Shutdown();
    // EXPECT_EXIT matches its pattern against what the child wrote to stderr, so this line is part
    // of the check.
    std::fprintf(stderr, "missing: %s, %s; found: %s, %s\n", eng::WebFailureName(missing.failure),
                 missing.error.c_str(), eng::WebFailureName(found.failure), found.error.c_str());
    // Connect is the proof of success for the second request: it got as far as trying the closed
    // port, which needs the module loaded.
    const bool ok = missing.failure == eng::WebFailure::Other &&
                    missing.error.find("web module is missing") != std::string::npos &&
                    found.failure == eng::WebFailure::Connect;
    std::exit(ok ? 0 : 1);
  };
  EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "missing: other, the web module is missing .*; found: connect");
}

// Servers that never stop sending, or send too slowly: each request ends within its timeout
// with one failure line, and no reply of more than its bound ever reaches the caller.
TEST(WebHostile, EndlessHugeOrSlowRepliesFailWithinTheirBounds) {
  testsupport::LocalServer server;
  std::atomic<bool> stop{false};
  const auto serverDeadline = Clock::now() + 20s;  // the providers end by themselves
  auto alive = [&] { return !stop && Clock::now() < serverDeadline; };
  const std::string block(16 * 1024, 'x');
  server.http.Post("/endless", [&](const httplib::Request&, httplib::Response& response) {
    // The provider is called after the handler has returned, so it may use the test's own
    // variables but not the handler's parameters. Returning false ends the response.
    response.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      return alive() && sink.write(block.data(), block.size());
    });
  });
  server.http.Post("/gigabyte", [&](const httplib::Request&, httplib::Response& response) {
    // Announces 1,073,741,824 bytes, so the length alone already shows that the 65,536-byte bound
    // is broken.
    response.set_content_provider(size_t{1} << 30, "text/plain", [&](size_t, size_t, httplib::DataSink& sink) {
      return alive() && sink.write(block.data(), block.size());
    });
  });
  // No length announced: the cut happens as the bytes arrive.
  server.http.Post("/unannounced", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      return alive() && sink.write(block.data(), block.size());
    });
  });
  server.http.Post("/headers", [&](const httplib::Request&, httplib::Response& response) {
    // 400 values of 200 bytes make 80,000 bytes of headers around a two-byte body, so the
    // 65,536-byte bound has to cover headers as well.
    for (int i = 0; i < 400; ++i) response.set_header("X-Pad-" + std::to_string(i), std::string(200, 'h'));
    response.set_content("{}", "application/json");
  });
  server.http.Post("/trickle", [&](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
      // One byte every 50 ms is about 20 bytes in the 1 s allowed. That is nowhere near the size
      // bound, and the line is never idle for long, so a limit on the total time has to end it.
      std::this_thread::sleep_for(50ms);
      return alive() && sink.write("x", 1);
    });
  });
  server.http.Post("/fits", [&](const httplib::Request&, httplib::Response& response) {
    // The counter-example: 1000 bytes pass under the same limits that stop the other replies.
    response.set_content(std::string(1000, 'y'), "text/plain");
  });
  server.http.set_keep_alive_max_count(1);  // no idle connection holds the server's stop
  ASSERT_TRUE(server.Start());

  struct Case {
    const char* path;
    eng::WebFailure failure;
    size_t bodySize;
  } cases[] = {
      {"/endless", eng::WebFailure::TooLarge, 0},   {"/gigabyte", eng::WebFailure::TooLarge, 0},
      {"/unannounced", eng::WebFailure::TooLarge, 0}, {"/headers", eng::WebFailure::TooLarge, 0},
      {"/trickle", eng::WebFailure::Timeout, 0},    {"/fits", eng::WebFailure::None, 1000},
  };
  for (const auto& test : cases) {
    std::vector<std::string> lines;
    eng::Log::SetSink([&lines](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    Replies replies;
    eng::WebRequest request{server.Url(test.path), {{"a", "1"}}};
    request.timeoutSeconds = 1.0;
    request.maxBodyBytes = 64 * 1024;
    eng::Web::PostForm(eng::QueueOwner::Process(), request, replies.Callback());
    const bool done = replies.DrainUntil(1, 8000ms);
    // Removed before the ASSERT, which may leave the function and destroy the `lines` that the
    // sink writes to.
    eng::Log::SetSink(nullptr);
    ASSERT_TRUE(done) << test.path;
    const eng::WebReply& reply = replies.list[0];
    EXPECT_EQ(reply.failure, test.failure) << test.path << ": " << reply.error;
    if (test.failure == eng::WebFailure::TooLarge) {
      // 65536 is `maxBodyBytes`, 64 × 1024: the error must name the bound that was passed, and no
      // partial body may be delivered.
      EXPECT_NE(reply.error.find("65536"), std::string::npos) << reply.error;
      EXPECT_EQ(reply.body.size(), 0u) << test.path;
    } else if (test.failure == eng::WebFailure::None) {
      EXPECT_EQ(reply.body.size(), test.bodySize) << test.path;
    }
    EXPECT_LE(reply.body.size(), request.maxBodyBytes) << test.path;
    // One line for the request, one for its outcome, none of them long.
    EXPECT_EQ(lines.size(), 2u) << test.path;
    for (const auto& line : lines) EXPECT_LT(line.size(), 600u) << test.path << ": " << line.substr(0, 200);
  }
  // Makes providers that are still streaming return false, so the server can finish without
  // waiting for their 20 s deadline.
  stop = true;
}
