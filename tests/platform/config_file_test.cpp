/*
 * Runs small configuration texts through the lookup of one section's key and compares the answers,
 * the fallback among them. By default a bracketed name is taken as a header anywhere in a line,
 * while LineStart wants it at the very start.
 */
#include "platform/config_file.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigFile, ReadsTheVersionOnlyFromItsOwnSectionAndKey)
{
    // A pair such as [1] inside a value ends the section, so Version=3 is missed, while ]b[ is no
    // pair. A second [Main] is not searched.
    const std::pair<QByteArray, QString> cases[] = {
        {"[Other]\nVersion=9\n[Main]\nVersion=1.2=3\nVersion=4\n", "1.2=3"},
        {"[Main]\r\nVersion=1.2.3\r\n", "1.2.3\r"},
        {"[Main]\nVersion =1\n[Other]\nVersion=9\n", "0.0.0"},
        {" ; [Main] here\nVersion=2\n", "2"},
        {"[Main]\nnote=a[1]\nVersion=3\n", "0.0.0"},
        {"[Main]\nnote=a]b[\nVersion=4\n", "4"},
        {"[Main]\n[Other]\n[Main]\nVersion=5\n", "0.0.0"},
        {"Version=6\n[main]\nVersion=7\n", "0.0.0"},
    };
    for (const auto& [content, version] : cases)
        EXPECT_EQ(platform::configValue(fixtures::writeFile("v.cfg", content), "Main", "Version", "0.0.0"), version);
    EXPECT_EQ(platform::configValue(fixtures::scratchPath("none.cfg"), "Main", "Version", "0.0.0"), "0.0.0");
}

TEST(ConfigFile, ServiceAddressesMayHoldBrackets)
{
    // Here a section that comes back is searched again, so Host=h is found.
    const std::pair<QByteArray, QString> cases[] = {
        {"[WebApi]\nNote=a[1]\nHost=http://[::1]:8080\n", "http://[::1]:8080"},
        {"[WebApi]\nAuthKey=1\n[Network]\nTimeout=2\n[WebApi]\nHost=h\n", "h"},
        {" ; [WebApi]\nHost=h\n", ""},
        {"[WebApi]\n[Network]\nHost=h\n", ""},
    };
    for (const auto& [content, host] : cases) {
        EXPECT_EQ(platform::configValue(fixtures::writeFile("s.cfg", content), "WebApi", "Host", "",
                                        platform::SectionHeaders::LineStart),
                  host)
            << content.toStdString();
    }
}

} // namespace
