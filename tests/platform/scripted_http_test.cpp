#include <gtest/gtest.h>

#include "platform/http.h"
#include "platform/log.h"

namespace {

// Stands in for a screen waiting on its request.
struct Owner {
  std::vector<std::string> events;
  bool* alive_flag = nullptr;
  ~Owner() {
    if (alive_flag) *alive_flag = false;
  }
};

plat::Reply reply_to(const std::shared_ptr<Owner>& owner) {
  Owner* o = owner.get();
  return {[o](const plat::Answer& a) { o->events.push_back("answer " + a.get("Result").value_or("-")); },
          [o](const std::string& e) { o->events.push_back("error " + e); }, owner};
}

TEST(ScriptedHttp, OutcomesArriveOnlyFromPoll) {
  plat::ScriptedHttp http;
  auto owner = std::make_shared<Owner>();
  auto id = http.post_form("https://h.example/php/zorv.php?Date=1", {{"Action", "check"}, {"Pass", "a b"}},
                           reply_to(owner));
  ASSERT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(http.last()->body, "Action=check&Pass=a+b");
  http.answer(id, {{"Result", "Success"}});
  EXPECT_TRUE(owner->events.empty());
  EXPECT_EQ(http.pending(), 1u);
  http.poll();
  EXPECT_EQ(owner->events, std::vector<std::string>{"answer Success"});
  EXPECT_EQ(http.pending(), 0u);
  http.answer(id, {{"Result", "again"}});  // a handled request takes no second answer
  http.poll();
  EXPECT_EQ(owner->events.size(), 1u);
}

TEST(ScriptedHttp, ARefusedAddressFailsOnTheNextPollWithALogLine) {
  plat::ScriptedHttp http;
  auto owner = std::make_shared<Owner>();
  plat::LogCapture cap;
  http.post_form("http://games.example.org/php/zorv.php", {{"Pass", "hunter2"}}, reply_to(owner));
  EXPECT_TRUE(owner->events.empty());
  EXPECT_TRUE(http.sent().empty());
  EXPECT_TRUE(cap.contains("http: refused http://games.example.org/php/zorv.php"));
  EXPECT_FALSE(cap.contains("hunter2"));
  http.poll();
  ASSERT_EQ(owner->events.size(), 1u);
  EXPECT_EQ(owner->events[0].rfind("error refused address", 0), 0u);
}

TEST(ScriptedHttp, RawBodiesGoThroughTheRealDecoder) {
  plat::ScriptedHttp http;
  auto owner = std::make_shared<Owner>();
  auto a = http.post_form("https://h.example/", {}, reply_to(owner));
  auto b = http.post_form("https://h.example/", {}, reply_to(owner));
  auto c = http.post_form("https://h.example/", {}, reply_to(owner));
  http.answer_body(a, "Result=Failure&Reason=NotFound");
  http.answer_body(b, "Result=%G1");
  http.answer_body(c, std::string(plat::kMaxAnswerBytes + 1, 'x'));
  http.poll();
  EXPECT_EQ(owner->events,
            (std::vector<std::string>{"answer Failure", "error malformed answer", "error answer too large"}));
}

// The ownership rule: the request holds its owner until the answer is handled, so the owner
// outlives the screen that dropped it and is let go right after its callback.
TEST(ScriptedHttp, TheOwnerLivesUntilItsAnswerIsHandled) {
  plat::ScriptedHttp http;
  bool alive = true;
  bool alive_in_callback = false;
  auto owner = std::make_shared<Owner>();
  owner->alive_flag = &alive;
  Owner* raw = owner.get();
  auto id = http.post_form("https://h.example/", {},
                           {[raw, &alive, &alive_in_callback](const plat::Answer&) {
                              alive_in_callback = alive;
                              raw->events.push_back("handled");
                            },
                            nullptr, owner});
  std::weak_ptr<Owner> watch = owner;
  owner.reset();  // the screen is left
  EXPECT_FALSE(watch.expired());
  http.answer(id, {});
  http.poll();
  EXPECT_TRUE(alive_in_callback);
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(alive);
}

TEST(ScriptedHttp, ACancelledRequestNeverCallsBackAndReleasesItsOwnerLater) {
  plat::ScriptedHttp http;
  auto owner = std::make_shared<Owner>();
  std::weak_ptr<Owner> watch = owner;
  auto id = http.post_form("https://h.example/", {}, reply_to(owner));
  http.answer(id, {{"Result", "Success"}});
  owner.reset();
  http.cancel(id);
  EXPECT_FALSE(watch.expired());  // never destroyed under a caller's feet
  EXPECT_EQ(http.pending(), 0u);
  http.poll();
  EXPECT_TRUE(watch.expired());
}

TEST(ScriptedHttp, CallbacksMayPostAndCancelAndTheirOutcomesWaitForALaterPoll) {
  plat::ScriptedHttp http;
  auto owner = std::make_shared<Owner>();
  Owner* o = owner.get();
  plat::RequestId second = 0, victim = 0;
  victim = http.post_form("https://h.example/v", {}, reply_to(owner));
  auto first = http.post_form("https://h.example/1", {},
                              {[&](const plat::Answer&) {
                                 o->events.push_back("first");
                                 http.cancel(victim);
                                 second = http.post_form("http://10.1.1.1/", {}, reply_to(owner));
                               },
                               nullptr, owner});
  http.answer(first, {});
  http.answer(victim, {{"Result", "late"}});
  http.poll();
  EXPECT_EQ(o->events, std::vector<std::string>{"first"});
  http.poll();
  ASSERT_EQ(o->events.size(), 2u);
  EXPECT_EQ(o->events[1].rfind("error refused", 0), 0u);
  EXPECT_NE(second, 0u);
}

TEST(ScriptedHttp, DroppingTheClientDropsItsCallbacksUnrun) {
  auto owner = std::make_shared<Owner>();
  std::weak_ptr<Owner> watch = owner;
  bool called = false;
  {
    plat::ScriptedHttp http;
    auto id = http.post_form("https://h.example/", {},
                             {[&](const plat::Answer&) { called = true; }, [&](const std::string&) { called = true; },
                              owner});
    http.answer(id, {});
    owner.reset();
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(called);
}

}  // namespace
