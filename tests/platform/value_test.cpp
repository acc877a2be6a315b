/*
 * Checks the variant value type and its text encoding. Values are built from plain C++ types, read
 * through typed accessors that yield nothing on a kind mismatch, and compared by kind and content.
 * The codec tests lean on that equality: a value is encoded, decoded and compared with the
 * original, and malformed input must give no value at all. NaN and negative zero need checks of
 * their own, because equality can't judge them.
 */
#include "platform/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using plat::Value;

namespace {

Value sample() {
  Value::Object inv{{"Inv1", 6}, {"Inv2", "3"}};
  return Value::Object{{"name", "Trainer|x"},
                       {"money", 230},
                       {"zv1_shiny", true},
                       {"Inv", inv},
                       {"list", Value::List{1, "two", Value(), false, Value::List{}}},
                       {"empty", Value::Object{}}};
}

TEST(Value, KindsAndTypedReads) {
  EXPECT_TRUE(Value().is_none());
  EXPECT_TRUE(Value(nullptr).is_none());
  EXPECT_EQ(Value(true).as_bool(), true);
  EXPECT_EQ(Value(7).as_number(), 7.0);
  EXPECT_EQ(Value(2.5f).as_number(), 2.5);
  // A literal is text, never a bool through pointer conversion.
  ASSERT_TRUE(Value("on").is_text());
  EXPECT_EQ(*Value("on").as_text(), "on");
  EXPECT_FALSE(Value("1").as_number());
  EXPECT_FALSE(Value(1).as_text());
  EXPECT_FALSE(Value(0).as_bool());
  Value v = sample();
  EXPECT_EQ(*v["Inv"]["Inv2"].as_text(), "3");
  // Reading through a missing member, or into a number as on the next line, gives none instead of
  // failing, so lookups can be chained without checks.
  EXPECT_TRUE(v["nothing"]["deeper"].is_none());
  EXPECT_TRUE(Value(3)["x"].is_none());
  EXPECT_TRUE(v.has("empty"));
  EXPECT_FALSE(v.has("nothing"));
}

TEST(Value, CopiesAreDeep) {
  Value a = sample();
  Value b = a;
  b.member("Inv").member("Inv1") = 1;
  // This changes a nested list in place, so a copy that shared its containers would show six items
  // in a.
  b.as_object()->at("list").as_list()->push_back("more");
  EXPECT_EQ(*a["Inv"]["Inv1"].as_number(), 6);
  EXPECT_EQ(a["list"].as_list()->size(), 5u);
  EXPECT_NE(a, b);
  b = a;
  EXPECT_EQ(a, b);
  Value moved = std::move(b);
  EXPECT_EQ(moved, a);
  // What is left behind by a move is still a value: an empty one of its kind.
  Value list = Value::List{1, 2}, from_list = std::move(list);
  Value object = sample(), from_object = std::move(object);
  // A moved-from value must still copy, compare and survive encoding, not merely be destroyed.
  for (Value* left : {&list, &object}) {
    Value copy = *left;
    EXPECT_EQ(copy, *left);
    EXPECT_EQ(plat::decode_value(plat::encode_value(*left)), *left);
  }
  ASSERT_NE(list.as_list(), nullptr);
  EXPECT_TRUE(list.as_list()->empty());
  EXPECT_FALSE(object.has("name"));
  list.as_list()->push_back(3);
  EXPECT_EQ(list, Value(Value::List{3}));
}

TEST(Value, MemberTurnsANonObjectIntoAnObject) {
  Value v = 5;
  // Each member() call makes its target an object: the 5 is discarded, then the new member "a"
  // becomes an object to hold "b".
  v.member("a").member("b") = "c";
  ASSERT_TRUE(v.is_object());
  EXPECT_EQ(*v["a"]["b"].as_text(), "c");
}

// An object keeps its members as a map would, however they are put in: sorted by byte
// order, one per key, the first kept; the stored form shows the order.
TEST(Value, ObjectMembersStaySortedAndUnique) {
  Value::Object o{{"b", 1}, {"a", 2}, {"b", 3}, {"", 4}};
  // Read it as tag o, count 3, then each key as length, colon and bytes, followed by its value:
  // 1:an2; is key "a" with the number 2. The second "b" was dropped, so 1 stays.
  EXPECT_EQ(plat::encode_value(o), "o3:0:n4;1:an2;1:bn1;");
  EXPECT_FALSE(o.emplace("a", 9).second);
  // A hint that is wrong still puts the member in its place; one on a taken key changes nothing.
  o.emplace_hint(o.end(), "B", 5);
  o.emplace_hint(o.begin(), "c", 6);
  EXPECT_EQ(o.emplace_hint(o.end(), "a", 7)->second, Value(2));
  o.insert_or_assign("b", 8);
  // 0xff must sort last, so keys compare as unsigned bytes; with signed char it would come before
  // the letters.
  o["\xff"] = 10;
  EXPECT_EQ(plat::encode_value(o), "o6:0:n4;1:Bn5;1:an2;1:bn8;1:cn6;1:\xffn10;");
  EXPECT_EQ(o.erase("a"), 1u);
  EXPECT_EQ(o.erase("a"), 0u);
  // Erasing by iterator returns the member after the erased one, and with "a" gone "B" follows the
  // empty key.
  EXPECT_EQ(o.erase(o.find(""))->first, "B");
  EXPECT_EQ(plat::encode_value(o), "o4:1:Bn5;1:bn8;1:cn6;1:\xffn10;");
  EXPECT_EQ(o.lower_bound("bb")->first, "c");
  EXPECT_THROW(o.at("a"), std::out_of_range);
}

TEST(Value, EqualityIsByKindAndContent) {
  EXPECT_NE(Value(1), Value("1"));
  EXPECT_NE(Value(1), Value(true));
  EXPECT_NE(Value(), Value(false));
  EXPECT_NE(Value(Value::List{}), Value(Value::Object{}));
  // The integer 1 and the double 1.0 are the same number once stored, and a literal equals a
  // std::string with the same text.
  EXPECT_EQ(Value(Value::List{1, "a"}), Value(Value::List{1.0, std::string("a")}));
}

TEST(ValueCodec, RoundTripsExactly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    Value v;
  };
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  // Texts such as "s5:x" and keys such as "5:" look like encoded data, so they hold only if
  // lengths are obeyed and contents are not scanned. The nul text is given its length because a
  // plain literal would end at the nul.
  const std::vector<Case> cases = {
      {"none", Value()},
      {"bools", Value::List{true, false}},
      {"numbers", Value::List{0.0, -0.0, 2.5, 0.1, 1e308, 5e-324, -123456789.125,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}},
      {"texts", Value::List{"", "011", "Trainer|1|230", "s5:x", std::string("nul\0in", 6)}},
      {"every byte", Value(bytes)},
      {"odd keys", Value::Object{{"", 1}, {":", 2}, {"5:", 3}, {"\xff", 4}}},
      {"nested", sample()},
      {"deep", [] {
         Value v = 1;
         for (int i = 0; i < 150; ++i) v = Value::List{v};
         return v;
       }()},
  };
  for (const auto& c : cases) {
    auto back = plat::decode_value(plat::encode_value(c.v));
    ASSERT_TRUE(back) << c.what;
    EXPECT_EQ(*back, c.v) << c.what;
  }
  // NaN is unequal to itself, so the comparison above would fail even for a correct round trip.
  auto n = plat::decode_value(plat::encode_value(nan));
  ASSERT_TRUE(n && n->is_number());
  EXPECT_TRUE(std::isnan(*n->as_number()));
  // -0.0 == 0.0 is true, so only the sign bit shows whether the sign survived.
  auto z = plat::decode_value(plat::encode_value(-0.0));
  EXPECT_TRUE(std::signbit(*z->as_number()));
}

TEST(ValueCodec, RefusesWhatItDidNotWrite) {
  std::string good = plat::encode_value(sample());
  std::string deep;
  for (int i = 0; i < 1000; ++i) deep += "l1:";
  deep += "z";
  // Duplicate and unsorted keys are refused because the encoder writes them sorted and unique. The
  // deep case is well formed except for its 1000 levels, while the 150 levels above must pass, so
  // the depth limit has to lie between the two.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"unknown tag", "q"},
      {"trailing bytes", "zz"},
      {"number without end", "n12"},
      {"number junk", "n12x;"},
      {"empty number", "n;"},
      {"text shorter than said", "s10:abc"},
      {"count without colon", "s3abc"},
      {"huge count", "l99999999999:z"},
      {"list shorter than said", "l3:zz"},
      {"duplicate keys", "o2:1:az1:az"},
      {"unsorted keys", "o2:1:bz1:az"},
      {"too deep", deep},
      {"cut short", good.substr(0, good.size() - 1)},
  };
  for (const auto& [what, data] : cases) EXPECT_FALSE(plat::decode_value(data)) << what;
}

}  // namespace
