#include <gtest/gtest.h>

#include "platform/http.h"

namespace {

using plat::Form;

TEST(FormCodec, EncodesExactly) {
  struct Case {
    Form fields;
    const char* body;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{{"Action", "createAccount"}}, "Action=createAccount"},
      {{{"a b", "c d"}}, "a+b=c+d"},
      {{{"Email", "me+you@x.org"}, {"Pass", "p&s=%"}}, "Email=me%2Byou%40x.org&Pass=p%26s%3D%25"},
      {{{"k", "*-._~!'()"}}, "k=*-._%7E%21%27%28%29"},
      {{{"Info1", "Trainer|1|230"}}, "Info1=Trainer%7C1%7C230"},
      {{{"", ""}, {"x", ""}, {"x", "2"}}, "=&x=&x=2"},
      {{{"u", "\xc3\xa9\n\x01\x7f\xff"}}, "u=%C3%A9%0A%01%7F%FF"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::encode_form(c.fields), c.body) << c.body;
}

TEST(FormCodec, DecodesExactly) {
  struct Case {
    const char* body;
    Form fields;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"Result=Success&Reason=saved", {{"Result", "Success"}, {"Reason", "saved"}}},
      {"a+b=c+d%20e", {{"a b", "c d e"}}},
      {"x=%7c%7C", {{"x", "||"}}},
      {"flag", {{"flag", ""}}},
      {"=v&k=", {{"", "v"}, {"k", ""}}},
      {"a=1&&a=2&", {{"a", "1"}, {"a", "2"}}},
      {"k=a=b", {{"k", "a=b"}}},
      {"Case=1&case=2", {{"Case", "1"}, {"case", "2"}}},
      {"raw=\xc3\xa9", {{"raw", "\xc3\xa9"}}},
  };
  for (const auto& c : cases) {
    auto got = plat::decode_form(c.body);
    ASSERT_TRUE(got) << c.body;
    EXPECT_EQ(*got, c.fields) << c.body;
  }
}

TEST(FormCodec, RefusesBrokenPercentEscapes) {
  for (const char* body : {"a=%", "a=%4", "a=%zz", "a=%4g", "%=1", "a=1&b=%G0", "a=%%41"})
    EXPECT_FALSE(plat::decode_form(body)) << body;
}

TEST(FormCodec, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  Form f = {{all, all}, {"", "x"}, {"x", ""}};
  EXPECT_EQ(plat::decode_form(plat::encode_form(f)), f);
}

TEST(FormCodec, AnswerGivesTheFirstOfARepeatedNameAndNothingForAMissingOne) {
  plat::Answer a{*plat::decode_form("Result=Success&Result=Failure&Reason=")};
  EXPECT_EQ(a.get("Result"), "Success");
  EXPECT_EQ(a.get("Reason"), "");
  EXPECT_FALSE(a.get("reason"));
  EXPECT_FALSE(a.has("info3"));
}

TEST(UrlCheck, AllowsHttpsAnywhereAndHttpOnlyToLoopback) {
  struct Case {
    const char* url;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"https://games.example.org/php/zorv.php?Date=1767225600000", true},
      {"HTTPS://Games.Example.org:8443/x", true},
      {"https://[2001:db8::1]/x", true},
      {"http://127.0.0.1:8080/php/zorv.php", true},
      {"http://127.255.3.4/", true},
      {"http://[::1]:9000/x", true},
      {"http://[0:0:0:0:0:0:0:1]/", true},
      {"http://example.org/", false},
      {"http://localhost/", false},
      {"http://10.0.0.1/", false},
      {"http://128.0.0.1/", false},
      {"http://127.1/", false},
      {"http://0127.0.0.1/", false},
      {"http://127.0.0.1.example.org/", false},
      {"http://127.0.0.1@example.org/", false},
      {"http://user:pw@127.0.0.1/", false},
      {"http://[::ffff:127.0.0.1]/", false},
      {"http://[::2]/", false},
      {"http://[::1/", false},
      {"http://[0:0:0:0:0:0:0:0:1]/", false},
      {"http://[0:0:0:0::0:0:0:1]/", false},
      {"http://[::0:0:0:0:0:0:0:0:1]/", false},
      {"http://127.0.0.1:0/", false},
      {"http://127.0.0.1:65536/", false},
      {"http://127.0.0.1:/", false},
      {"http://127.0.0.1 /", false},
      {"http://127.0.0.1\\@example.org/", false},
      {"https://exa mple.org/", false},
      {"https://%65xample.org/", false},
      {"https:///path", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"127.0.0.1/x", false},
      {"", false},
  };
  for (const auto& c : cases) {
    plat::UrlCheck r = plat::check_request_url(c.url);
    EXPECT_EQ(r.ok, c.ok) << c.url << " (" << r.reason << ")";
    if (!r.ok) {
      EXPECT_FALSE(r.reason.empty()) << c.url;
    }
  }
}

TEST(UrlCheck, LogFormDropsQueryAndUserName) {
  EXPECT_EQ(plat::url_for_log("https://h.org/php/zorv.php?Date=1&Pass=x#f"), "https://h.org/php/zorv.php");
  EXPECT_EQ(plat::url_for_log("http://me:secret@127.0.0.1/a"), "http://***@127.0.0.1/a");
}

}  // namespace
