/*
 * Checks the choice of address from a list of interfaces, where a lone entry gives none, even en0.
 */
#include "platform/identity.h"

#include <gtest/gtest.h>

namespace {

TEST(Identity, PrefersEn0ToTheSecondInterface)
{
    EXPECT_EQ(platform::mainHardwareAddress({{"en0", "A"}}), "");
    EXPECT_EQ(platform::mainHardwareAddress({{"lo", "A"}, {"eth0", "B"}, {"wlan0", "C"}}), "B");
    EXPECT_EQ(platform::mainHardwareAddress({{"lo", "A"}, {"eth0", "B"}, {"en0", "C"}}), "C");
}

} // namespace
