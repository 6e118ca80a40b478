#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/contained.h"
#include "support/fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace imaging::detail;

TEST(DecoderHelper, DecodesTheDescriptorItIsGivenUntilTheImportsDeadline)
{
    const QString path =
        fixtures::writeFile("a.png", encodeBitmap(toBitmap(fixtures::testPhoto({6, 4})).get(), FIF_PNG, 0));
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    // Gone from its folder, the file is still the one that was opened.
    ASSERT_TRUE(QFile::remove(path));

    const DecodeRequest request{.format = FIF_PNG};
    const auto now = std::chrono::steady_clock::now();
    const Decoding decoded =
        decodeContained(descriptor, request, cv::Size(6, 4), nullptr, now + std::chrono::seconds(5));
    EXPECT_TRUE(decoded.read);
    EXPECT_EQ(decoded.pixels.size(), cv::Size(6, 4));

    // Once the time of the import is up, no helper starts.
    const Decoding late = decodeContained(descriptor, request, cv::Size(6, 4), nullptr, now);
    EXPECT_FALSE(late.read);
    close(descriptor);
}
