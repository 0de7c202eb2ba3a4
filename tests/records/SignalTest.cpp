#include "records/Signal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using records::Signal;

TEST(SignalTest, HandlersRunInTheOrderTheyWereConnectedUntilDisconnected) {
  Signal<int> s;
  std::string calls;
  int a = s.Connect([&](int v) { calls += "a" + std::to_string(v); });
  s.Connect([&](int v) { calls += "b" + std::to_string(v); });
  s.Emit(1);
  s.Disconnect(a);
  s.Disconnect(12345);  // unknown: nothing
  s.Emit(2);
  EXPECT_EQ(calls, "a1b1b2");
  EXPECT_EQ(s.HandlerCount(), 1u);
}

TEST(SignalTest, AHandlerMayDisconnectItselfAndConnectOthersWhileItRuns) {
  struct Context {
    Signal<> s;
    std::string calls;
    int self = 0;
  } c;
  Context* ctx = &c;
  // One pointer: the handler is kept inside std::function itself, so one moved or destroyed while
  // it runs reads freed memory after the calls below (the sanitizer build shows it).
  c.self = c.s.Connect([ctx] {
    ctx->s.Disconnect(ctx->self);
    for (int i = 0; i < 8; ++i)
      ctx->s.Connect([ctx] { ctx->calls += "n"; });
    ctx->calls += "a";
  });
  c.s.Emit();
  EXPECT_EQ(c.calls, "a");
  c.calls.clear();
  c.s.Emit();
  EXPECT_EQ(c.calls, "nnnnnnnn");
}

TEST(SignalTest, ChangesDuringAnEmitCountFromTheNextOne) {
  Signal<> s;
  std::string calls;
  int second = 0;
  s.Connect([&] {
    calls += "a";
    s.Disconnect(second);              // not called later in this Emit
    s.Connect([&] { calls += "c"; });  // first called in the next Emit
  });
  second = s.Connect([&] { calls += "b"; });
  s.Emit();
  EXPECT_EQ(calls, "a");
  calls.clear();
  s.Emit();
  EXPECT_EQ(calls, "ac");
}

}  // namespace
