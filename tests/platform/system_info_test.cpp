/*
 * Checks that the reported memory size is plausible and that the MAC address is well formed or
 * empty.
 */
#include "platform/system_info.h"

#include <gmock/gmock.h>

TEST(SystemInfo, MemoryIsInMebibytesAndTheAddressInItsForm)
{
    EXPECT_GT(platform::getMemSize(), 256);
    EXPECT_LT(platform::getMemSize(), 1 << 24);
    EXPECT_THAT(platform::getCpuInfo().macAddress.toStdString(),
                testing::MatchesRegex("([0-9A-F]{2}(-[0-9A-F]{2}){5})?"));
}
