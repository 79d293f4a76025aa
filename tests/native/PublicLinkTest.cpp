// Which links a share post may carry: public names and addresses only, however a loopback,
// private or local host is spelt.

#include <gtest/gtest.h>

#include <string>

#include "native/PublicLink.h"

namespace nativetest {
namespace {

struct LinkCase {
  const char* link;
  bool isPublic;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkCase. Failures then name the link instead of dumping the struct's bytes.
void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << '"' << c.link << '"';
}

// The fixture is empty: the one test body below runs for every row of the suites that follow, so a
// new rule is covered by adding a row.
class NativePublicLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(NativePublicLinkTest, JudgesTheHostAsWritten) {
  EXPECT_EQ(isPublicWebLink(GetParam().link), GetParam().isPublic);
  EXPECT_EQ(publicLinkOrNothing(GetParam().link),
            GetParam().isPublic ? std::string(GetParam().link) : std::string());
}

// One final dot, the DNS root, is part of a valid name, but two dots or a leading dot leave an
// empty label and are refused. The final dot does not hide localhost or .local either, nor do
// capitals, a port or a label in front. A name in other scripts passes only in its xn-- form;
// percent escapes and underscores are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, NativePublicLinkTest,
    ::testing::Values(
        LinkCase{"https://pathfork.example/share?tag=pathfork", true},
        LinkCase{"http://pathfork.example", true}, LinkCase{"HTTPS://Pathfork.Example/", true},
        LinkCase{"https://pathfork.example.:443/", true},
        LinkCase{"https://user:pw@pathfork.example/", true},
        LinkCase{"https://xn--r8jz45g.jp/", true}, LinkCase{"https://a-b.example/x#y", true},
        LinkCase{"http://localhost/", false}, LinkCase{"http://LOCALHOST:8787/share", false},
        LinkCase{"http://localhost./", false}, LinkCase{"http://game.localhost/", false},
        LinkCase{"http://printer.local/", false}, LinkCase{"http://printer.local./", false},
        LinkCase{"http://pathfork.example../", false}, LinkCase{"http://.pathfork.example/", false},
        LinkCase{"http://例え.jp/", false}, LinkCase{"http://pathfork%2eexample/", false},
        LinkCase{"http://pathfork_example/", false}));

// Only http and https with a host after the two slashes can pass. A leading space is not trimmed
// away but refuses the link. The port has to be a plain number that fits 16 bits: 99999 is above
// 65535, and 80x ends in a letter.
INSTANTIATE_TEST_SUITE_P(
    Schemes, NativePublicLinkTest,
    ::testing::Values(LinkCase{"", false}, LinkCase{"pathfork.example/share", false},
                      LinkCase{"ftp://pathfork.example/", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"http://", false}, LinkCase{"https:///share", false},
                      LinkCase{"http://a b.example/", false},
                      LinkCase{" https://pathfork.example/", false},
                      LinkCase{"https://pathfork.example:99999/", false},
                      LinkCase{"https://pathfork.example:80x/", false}));

INSTANTIATE_TEST_SUITE_P(
    Ipv4, NativePublicLinkTest,
    ::testing::Values(
        LinkCase{"http://93.184.216.34/", true}, LinkCase{"http://8.8.8.8:8080/share", true},
        LinkCase{"http://8.8.8.8./", true}, LinkCase{"http://172.15.255.255/", true},
        LinkCase{"http://172.32.0.1/", true}, LinkCase{"http://100.63.255.255/", true},
        LinkCase{"http://100.128.0.1/", true}, LinkCase{"http://169.253.1.1/", true},
        LinkCase{"http://223.255.255.255/", true}, LinkCase{"http://127.0.0.1:8787/", false},
        LinkCase{"http://127.255.255.254/", false}, LinkCase{"http://127.0.0.1./", false},
        LinkCase{"http://10.1.2.3/", false}, LinkCase{"http://172.16.0.1/", false},
        LinkCase{"http://172.31.255.255/", false}, LinkCase{"http://192.168.1.4/", false},
        LinkCase{"http://169.254.169.254/latest", false}, LinkCase{"http://100.64.0.1/", false},
        LinkCase{"http://100.127.255.255/", false}, LinkCase{"http://0.0.0.0/", false},
        LinkCase{"http://0.1.2.3/", false}, LinkCase{"http://224.0.0.1/", false},
        LinkCase{"http://255.255.255.255/", false}, LinkCase{"http://x@127.0.0.1/", false},
        LinkCase{"http://pathfork.example@127.0.0.1/", false},
        LinkCase{"http://127.0.0.1\\@pathfork.example/", false},
        LinkCase{"HTTP://127.0.0.1/", false}, LinkCase{"http://127.0.0.%31/", false}));

// Old number forms that browsers read as addresses: never judged, always refused.
INSTANTIATE_TEST_SUITE_P(
    NumberForms, NativePublicLinkTest,
    ::testing::Values(LinkCase{"http://127.1/", false}, LinkCase{"http://0x7f000001/", false},
                      LinkCase{"http://0X7F000001/", false}, LinkCase{"http://2130706433/", false},
                      LinkCase{"http://0177.0.0.1/", false}, LinkCase{"http://0x7f.0.0.1/", false},
                      LinkCase{"http://08.8.8.8/", false}, LinkCase{"http://8.8.8.8.8/", false},
                      LinkCase{"http://134744072/", false}, LinkCase{"http://256.1.1.1/", false},
                      LinkCase{"http://pathfork.0x/", false},
                      LinkCase{"http://pathfork.123/", false}));

INSTANTIATE_TEST_SUITE_P(
    Ipv6, NativePublicLinkTest,
    ::testing::Values(
        LinkCase{"http://[2606:2800:220:1:248:1893:25c8:1946]/", true},
        LinkCase{"https://[2001:4860:4860::8888]:443/share", true},
        LinkCase{"http://[::ffff:8.8.8.8]/", true}, LinkCase{"http://[::1]/", false},
        LinkCase{"http://[::1]:80/", false}, LinkCase{"http://[0:0:0:0:0:0:0:1]/", false},
        LinkCase{"http://[::]/", false}, LinkCase{"http://[fc00::1]/", false},
        LinkCase{"http://[FD12:3456::1]/", false}, LinkCase{"http://[fe80::1]/", false},
        LinkCase{"http://[febf::1]/", false}, LinkCase{"http://[fe80::1%25eth0]/", false},
        LinkCase{"http://[ff02::1]/", false}, LinkCase{"http://[::ffff:127.0.0.1]/", false},
        LinkCase{"http://[::ffff:7f00:1]/", false}, LinkCase{"http://[::127.0.0.1]/", false},
        LinkCase{"http://[64:ff9b::10.0.0.1]/", false}, LinkCase{"http://x@[::1]/", false},
        LinkCase{"http://[::1/", false}, LinkCase{"http://[::1]x/", false},
        LinkCase{"http://[1:2:3:4:5:6:7:8:9]/", false}, LinkCase{"http://[1::2::3]/", false},
        LinkCase{"http://[12345::1]/", false}, LinkCase{"http://::1/", false}));

}  // namespace
}  // namespace nativetest
