#include "platform/identity.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(Identity, PrefersEn0ToTheSecondInterface)
{
    EXPECT_EQ(platform::mainHardwareAddress({{"en0", "A"}}), "");
    EXPECT_EQ(platform::mainHardwareAddress({{"lo", "A"}, {"eth0", "B"}, {"wlan0", "C"}}), "B");
    EXPECT_EQ(platform::mainHardwareAddress({{"lo", "A"}, {"eth0", "B"}, {"en0", "C"}}), "C");
}

TEST(Identity, ReadsTheVersionOnlyFromItsOwnSectionAndKey)
{
    const std::pair<QByteArray, QString> cases[] = {
        {"[Other]\nVersion=9\n[Main]\nVersion=1.2=3\nVersion=4\n", "1.2=3"},
        {"[Main]\r\nVersion=1.2.3\r\n", "1.2.3\r"},
        {"[Main]\nVersion =1\n[Other]\nVersion=9\n", "0.0.0"},
    };
    for (const auto& [content, version] : cases)
        EXPECT_EQ(platform::configValue(fixtures::writeFile("v.cfg", content), "Main", "Version", "0.0.0"), version);
    EXPECT_EQ(platform::configValue(fixtures::scratchPath("none.cfg"), "Main", "Version", "0.0.0"), "0.0.0");
}

} // namespace
