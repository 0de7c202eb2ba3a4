/*
 * Fetches a small JSON file through the curl client from an HTTP server on this machine and checks
 * which of six settings change and what is logged. The fixture seeds the settings with an old
 * value, so an untouched one can be told from a written one. A test sets the answer with Serve,
 * starts the fetch with Fetch or GTil::Init, then compares Stored with OldExcept. The fixture's
 * handlers run on the server's thread and share the reply and counters with the test under one
 * mutex. The last test needs no server and checks host strings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "LocalServer.h"
#include "ads/GTil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ports/HttpClient.h"
#include "engine/store/SettingsStore.h"
#include "platform/HttpGet.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr const char* kOld = "old";
// The longest real time a test waits for the server's answer.
constexpr std::chrono::milliseconds kWait = std::chrono::seconds(5);

// Has no behaviour: it is there to own the fetch task, so that destroying its object can be tested
// against a fetch under way.
class Host : public Component {};

// What the server answers at the file's path.
struct Reply {
  int status = 200;
  std::string body;
  bool chunked = false;
  std::string location;  // a Location header, for a redirect
};

Reply Body(std::string body, bool chunked = false) {
  Reply r;
  r.body = std::move(body);
  r.chunked = chunked;
  return r;
}

Reply Status(int status, std::string body, std::string location = "") {
  Reply r = Body(std::move(body));
  r.status = status;
  r.location = std::move(location);
  return r;
}

// Answers come from a server on another thread: the waits for them are in real time.
class RemoteValueFetchTest : public testsupport::EngineTest {
 protected:
  // The order matters: the routes are in place before Start puts the server on its own thread, and
  // the host can only be set afterwards because the port is not known until the server is bound.
  void SetUp() override {
    HttpClient::Install(std::make_unique<platform::CurlHttpClient>());  // as the app does
    GTil::SetHost("");
    for (const char* key : GTil::kKeys)
      Prefs::SetString(key, kOld);
    local.server.Get(GTil::kPath, [this](const httplib::Request& req, httplib::Response& res) {
      Reply r;
      {
        // Held only while the shared reply is copied. The response is then built from the copy, so
        // a slow send never blocks Serve.
        std::lock_guard lock(mutex);
        ++fileRequests;
        lastTarget = req.target;
        r = reply;
      }
      res.status = r.status;
      if (!r.location.empty()) res.set_header("Location", r.location);
      if (r.chunked) {
        // A chunked reply carries no Content-Length, so the client learns its size only as the
        // bytes arrive. The provider keeps its own copy of the body because it runs after this
        // handler has returned.
        res.set_chunked_content_provider(
            "text/plain", [body = r.body](size_t, httplib::DataSink& sink) {
              // The last piece may be short: 65537 bytes go out as sixteen pieces of 4096 and one
              // of 1.
              for (size_t at = 0; at < body.size(); at += 4096)
                sink.write(body.data() + at, std::min<size_t>(4096, body.size() - at));
              sink.done();
              return true;
            });
      } else {
        res.set_content(r.body, "text/plain");
      }
    });
    // The target of the redirect case. A client that followed the redirect would raise the counter
    // and get a body that could change a setting.
    local.server.Get("/elsewhere", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      ++otherRequests;
      res.set_content(R"({"ba":"redirected"})", "text/plain");
    });
    ASSERT_TRUE(local.Start());
    ASSERT_TRUE(GTil::SetHost(local.HostAndPort()));
  }
  // The host and the client are set through static calls and outlive the fixture, so they are
  // cleared here for the next test.
  void TearDown() override {
    GTil::SetHost("");
    HttpClient::Install(nullptr);
  }

  void Serve(Reply r) {
    std::lock_guard lock(mutex);
    reply = std::move(r);
  }

  // Runs PushInfo for the configured URL until it ends (at most 5 s of wall time).
  void Fetch() {
    // The URL is read when the task is made, so a test must set its host before calling Fetch.
    TaskHandle handle = host->StartTask(GTil::PushInfo(GTil::Url()));
    ASSERT_TRUE(headless.RunUntilRealTime([&] { return !handle.IsRunning(); }, kWait))
        << "the fetch did not end in time";
  }

  static std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> out;
    // The default makes a key that is not in the store differ from one stored as empty text, which
    // some cases expect.
    for (const char* key : GTil::kKeys)
      out[key] = Prefs::GetString(key, "<absent>");
    return out;
  }
  // All six keys at their old value, except the ones given.
  static std::map<std::string, std::string> OldExcept(std::map<std::string, std::string> changed) {
    std::map<std::string, std::string> out;
    for (const char* key : GTil::kKeys)
      out[key] = changed.count(key) ? changed[key] : kOld;
    return out;
  }

  // Members are destroyed in reverse order, so `local`, declared below, joins the server's thread
  // while the mutex, the reply and the counters its handlers use still exist.
  std::mutex mutex;
  Reply reply;
  int fileRequests = 0;
  int otherRequests = 0;
  std::string lastTarget;
  bridge_test::LocalServer local;
  Host* host = GameObject::Create("fader")->AddComponent<Host>();
};

TEST_F(RemoteValueFetchTest, StoresTheTextOfEachTopLevelMember) {
  struct Case {
    const char* body;
    std::map<std::string, std::string> changed;
  };
  // Numbers, true, false and null are kept as spelled in the file, so 1.50 does not become 1.5. A
  // member holding an object or array becomes empty text, the last of two equal names wins, and
  // names inside nested objects do not count. A root that is not an object changes nothing.
  const Case cases[] = {
      {R"({"ba":"x","ri":"7"})", {{"ba", "x"}, {"ri", "7"}}},
      {R"({"ia":12})", {{"ia", "12"}}},
      {R"({"ra":{"ba":"inner"}})", {{"ra", ""}}},
      {R"({"bi":[1,"two"]})", {{"bi", ""}}},
      {R"({"ii":1.50,"ba":-3e2,"ia":true,"ri":null,"ra":false})",
       {{"ii", "1.50"}, {"ba", "-3e2"}, {"ia", "true"}, {"ri", "null"}, {"ra", "false"}}},
      {R"({"ba":"say \"hi\" \u00e9","other":1})", {{"ba", "say \"hi\" \xC3\xA9"}}},
      {R"({"ba":"first","ba":"last"})", {{"ba", "last"}}},
      {R"({"deep":{"ba":"x","ia":{"ri":"y"}}})", {}},
      {R"([{"ba":"x"}])", {}},
      {R"("ba")", {}},
  };
  for (const Case& c : cases) {
    // Values stored by the case before would otherwise remain and be taken for results of this
    // one.
    for (const char* key : GTil::kKeys)
      Prefs::SetString(key, kOld);
    Serve(Body(c.body));
    LogCapture log;
    Fetch();
    EXPECT_EQ(Stored(), OldExcept(c.changed)) << c.body;
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0) << c.body;
  }
}

TEST_F(RemoteValueFetchTest, ABodyThatIsNotJsonLogsTheReadersErrorAndStoresNothing) {
  // An object left open, text after a complete object, and no JSON at all. In the first two the
  // member "ba" can be read before the error, so storing values while still parsing would fail
  // here.
  for (const char* body : {R"({"ba":"x")", R"({"ba":"x"} trailing)", "not json"}) {
    Serve(Body(body));
    LogCapture log;
    Fetch();
    EXPECT_EQ(Stored(), OldExcept({})) << body;
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1) << body;
    EXPECT_TRUE(log.Contains("parse error")) << body;
  }
}

TEST_F(RemoteValueFetchTest, ABodyNestedDeeperThanSixtyFourLevelsIsRefused) {
  // The outer object counts as the first level: nested(3) gives {"ba":"x","deep":[[]]}, one object
  // and two arrays.
  auto nested = [](int depth) {
    return R"({"ba":"x","deep":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  LogCapture log;
  auto within = GTil::ReadMembers(nested(64));
  ASSERT_TRUE(within);
  EXPECT_EQ(within->at("ba"), "x");
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

  // The body is 2 * 19999 brackets and 18 other characters, 40016 bytes, which is under the 65536
  // limit. The refusal therefore comes from the depth and not from the size.
  Serve(Body(nested(20000)));  // within the size limit
  Fetch();
  EXPECT_EQ(Stored(), OldExcept({}));
  EXPECT_EQ(log.Count(LogLevel::Error, "GTil: the remote value file nests deeper than 64 levels"),
            1);
}

TEST_F(RemoteValueFetchTest, AFailedRequestStoresNothingAndLogsOneLineWithTheReasonAndTheHost) {
  struct Case {
    const char* what;
    Reply reply;
    const char* reason;
  };
  // The bodies of the error replies are valid JSON with a known key, so a fetch that ignored the
  // status would change "ba".
  const Case cases[] = {
      {"empty body", Status(200, ""), "the reply is empty"},
      {"not found", Status(404, R"({"ba":"secret body"})"), "HTTP status 404"},
      {"server error", Status(500, R"({"ba":"secret body"})"), "HTTP status 500"},
      {"redirect", Status(302, R"({"ba":"secret body"})", "/elsewhere"), "HTTP status 302"},
  };
  for (const Case& c : cases) {
    Serve(c.reply);
    LogCapture log;
    Fetch();
    EXPECT_EQ(Stored(), OldExcept({})) << c.what;
    // Lines of every level are counted, so a second line, such as one quoting the reply's body,
    // would fail the case.
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "GTil: the remote values from " + local.HostAndPort() +
                                       " were not fetched (" + c.reason +
                                       "); the stored values stand");
  }
  // The server's thread writes these counters. Four requests for four cases also means that a
  // failed fetch is not tried again.
  std::lock_guard lock(mutex);
  EXPECT_EQ(fileRequests, 4);
  EXPECT_EQ(otherRequests, 0) << "a redirect must not be followed";
}

TEST_F(RemoteValueFetchTest, ARefusedPortIsOneLineNamingTheHost) {
  // A port that was just free: nothing listens there.
  std::string closed;
  {
    // Leaving this scope stops the server and gives its port back, while the address stays in
    // `closed`.
    bridge_test::LocalServer gone;
    ASSERT_TRUE(gone.Start());
    closed = gone.HostAndPort();
  }
  ASSERT_TRUE(GTil::SetHost(closed));
  LogCapture log;
  Fetch();
  EXPECT_EQ(Stored(), OldExcept({}));
  ASSERT_EQ(log.Lines().size(), 1u);
  // Only the start is compared, as the reason for a failed connection is worded outside this test.
  EXPECT_TRUE(log.Lines()[0].text.starts_with("GTil: the remote values from " + closed +
                                              " were not fetched ("))
      << log.Lines()[0].text;
}

TEST_F(RemoteValueFetchTest, ABodyOverTheLimitIsDroppedWithAWarning) {
  const std::string json = R"({"ba":"big"})";
  const std::string warning =
      "GTil: the reply from " + GTil::Url() + " is larger than 65536 bytes and is dropped";
  struct Case {
    size_t size;
    bool chunked;
    bool kept;
  };
  // The limit itself is still accepted and one byte more is not, whether the size is announced in
  // a header or only found out while reading chunks.
  const Case cases[] = {
      {GTil::kMaxBodyBytes, false, true},      {GTil::kMaxBodyBytes, true, true},
      {GTil::kMaxBodyBytes + 1, false, false}, {GTil::kMaxBodyBytes + 1, true, false},
      {GTil::kMaxBodyBytes * 4, true, false},
  };
  for (const Case& c : cases) {
    for (const char* key : GTil::kKeys)
      Prefs::SetString(key, kOld);
    // Spaces after the object are valid JSON, so only the size decides the outcome. The object has
    // 12 characters, so a body of 65536 bytes gets 65524 spaces.
    std::string body = json + std::string(c.size - json.size(), ' ');
    Serve(Body(body, c.chunked));
    LogCapture log;
    Fetch();
    const std::string label = std::to_string(c.size) + (c.chunked ? " chunked" : " sized");
    EXPECT_EQ(Prefs::GetString("ba"), c.kept ? "big" : kOld) << label;
    EXPECT_EQ(log.Count(LogLevel::Warning, warning), c.kept ? 0 : 1) << label;
  }
}

TEST_F(RemoteValueFetchTest, InitFetchesThePathOfTheFileOnTheConfiguredHost) {
  Serve(Body(R"({"ii":"from init"})"));
  GTil::Init(host);
  // The wait watches the setting itself. If it times out, the comparison below reports the
  // failure.
  headless.RunUntilRealTime([] { return Prefs::GetString("ii") != kOld; }, kWait);
  EXPECT_EQ(Stored(), OldExcept({{"ii", "from init"}}));
  std::lock_guard lock(mutex);
  EXPECT_EQ(fileRequests, 1);
  EXPECT_EQ(lastTarget, "/games/tavrik_plon_analytic.txt");
}

TEST_F(RemoteValueFetchTest, WithNoHostInitSaysSoAndStartsNoRequest) {
  GTil::SetHost("");
  EXPECT_EQ(GTil::Url(), "");
  // The check compares against this earlier value, so requests started by other tests do not
  // matter.
  const int started = platform::HttpGet::StartedCount();
  LogCapture log;
  GTil::Init(host);
  engine.RunFrames(10);
  EXPECT_EQ(platform::HttpGet::StartedCount(), started);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info,
                      "GTil: no remote host is set, so the remote values are not fetched"),
            1);
  EXPECT_EQ(Stored(), OldExcept({}));
}

TEST_F(RemoteValueFetchTest, WithNoHttpClientInstalledNothingIsFetched) {
  HttpClient::Install(nullptr);
  // A valid answer is ready, so the unchanged settings and the zero request count show that
  // nothing was sent.
  Serve(Body(R"({"ba":"new"})"));
  LogCapture log;
  Fetch();
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "GTil: no HTTP client is installed, so the remote values are not fetched"),
            1);
  EXPECT_EQ(Stored(), OldExcept({}));
  std::lock_guard lock(mutex);
  EXPECT_EQ(fileRequests, 0);
}

TEST_F(RemoteValueFetchTest, AFetchWhoseHostIsDestroyedStoresNothing) {
  // These are declared before `slow`, whose destructor joins the server's thread, so the handler
  // never outlives what it captures by reference. The steps run in order: received, host
  // destroyed, open, answered.
  std::mutex gateMutex;
  std::condition_variable gate;
  bool received = false;
  bool open = false;
  bool answered = false;
  local.server.stop();  // replaced by a server whose reply waits for the test
  bridge_test::LocalServer slow;
  slow.server.Get(GTil::kPath, [&](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(gateMutex);
    received = true;
    gate.notify_all();
    // Waiting releases the lock so the test can set `open`. The time limit lets the handler end
    // even when a failed assertion leaves the test before the gate is opened.
    gate.wait_for(lock, std::chrono::seconds(5), [&] { return open; });
    res.set_content(R"({"ba":"late"})", "text/plain");
    // Set once the body is filled in, which is before the server sends it. That is why the test
    // goes on running frames after seeing it.
    answered = true;
    gate.notify_all();
  });
  ASSERT_TRUE(slow.Start());
  ASSERT_TRUE(GTil::SetHost(slow.HostAndPort()));

  GTil::Init(host);
  engine.Tick();
  {
    std::unique_lock lock(gateMutex);
    ASSERT_TRUE(gate.wait_for(lock, std::chrono::seconds(5), [&] { return received; }));
  }
  // Destroyed only after the server has the request and before the gate opens, so the answer
  // belongs to a fetch whose owner is gone.
  Destroy(host->gameObject());
  engine.Tick();
  {
    std::unique_lock lock(gateMutex);
    open = true;
    gate.notify_all();
    ASSERT_TRUE(gate.wait_for(lock, std::chrono::seconds(5), [&] { return answered; }));
  }
  // Frames for the late answer to arrive in, if anything still took it.
  headless.RunUntilRealTime([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_EQ(Stored(), OldExcept({}));
}

TEST(GTilHostTest, AcceptsAHostWithAnOptionalPortAndNothingElse) {
  for (const char* good : {"example.org", "127.0.0.1:8080", "[::1]:80", "[::1]", "a-b.example:1"})
    EXPECT_TRUE(GTil::IsValidHost(good)) << good;
  // Beyond schemes, paths, users and queries, this covers the port's bounds (0 and 65536 are
  // refused), an empty port or name, an unclosed bracket and text after a closed one.
  for (const char* bad : {"http://example.org", "example.org/path", "user@example.org", "a b",
                          "example.org:", "example.org:0", "example.org:65536", "[::1", ":80",
                          "example.org?x", "[::1]x", "-x.example"})
    EXPECT_FALSE(GTil::IsValidHost(bad)) << bad;

  ASSERT_TRUE(GTil::SetHost("127.0.0.1:8080"));
  EXPECT_EQ(GTil::Url(), "http://127.0.0.1:8080/games/tavrik_plon_analytic.txt");
  LogCapture log;
  EXPECT_FALSE(GTil::SetHost("evil.example/x?"));
  EXPECT_EQ(GTil::Host(), "127.0.0.1:8080") << "a refused host leaves the setting";
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  // Without the fixture there is no TearDown to clear the static host.
  GTil::SetHost("");
}

}  // namespace
