#include "imaging/codec/detail/metadata_guard.h"
#include "imaging/codec/picture_file.h"
#include "imaging/codec/picture_writer.h"
#include "support/fixtures.h"
#include "support/picture_files.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace fixtures;
using namespace imaging;
using namespace imaging::detail;

namespace {

/// An XMP packet whose description has `attributes` properties of one namespace as attributes, then a list of
/// `items` keywords, each item named after its number.
QByteArray xmpPacket(int attributes, int items)
{
    QByteArray packet = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/">)"
                        R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description )"
                        R"(rdf:about="" xmlns:t="http://t.example/" xmlns:dc="http://purl.org/dc/elements/1.1/")";
    for (int attribute = 0; attribute < attributes; ++attribute)
        packet += QByteArray(" t:a") + QByteArray::number(attribute) + "=\"1\"";
    packet += "><dc:subject><rdf:Bag>";
    for (int item = 0; item < items; ++item)
        packet += "<rdf:li>item" + QByteArray::number(item) + "</rdf:li>";
    return packet + "</rdf:Bag></dc:subject></rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray compressed(const QByteArray& text)
{
    QByteArray out(int(compressBound(uLong(text.size()))), '\0');
    uLongf length = uLongf(out.size());
    compress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(text.constData()),
             uLong(text.size()));
    out.truncate(int(length));
    return out;
}

/// A PNG file of `photo` with the packet in an international text chunk after its header, compressed if asked.
QByteArray pngWithXmp(const cv::Mat& photo, const QByteArray& packet, bool compress)
{
    return pngFile(photo, "iTXt",
                   QByteArray("XML:com.adobe.xmp\0", 18) + char(compress ? 1 : 0) + QByteArray(3, '\0') +
                       (compress ? compressed(packet) : packet));
}

/// A JPEG file of `photo`, turned by its EXIF orientation, with the packet in its own segment after that.
QByteArray jpegWithXmp(const cv::Mat& photo, const QByteArray& packet)
{
    const QByteArray segment = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet;
    QByteArray length(2, '\0');
    qToBigEndian(quint16(segment.size() + 2), length.data());
    return jpegFile(photo, cameraExif(6)).insert(2, "\xFF\xE1" + length + segment);
}

} // namespace

TEST(MetadataGuard, PassesOverPacketsThatWouldStallTheLibraryAndKeepsTheRest)
{
    // Tens of thousands of properties of one namespace took the library seconds, a long list gigabytes.
    const QByteArray tame = xmpPacket(20, 50), manyAttributes = xmpPacket(25'000, 0), longList = xmpPacket(0, 100'000);
    QByteArray deep = tame;
    for (int level = 0; level < 200; ++level)
        deep.replace("<rdf:li>item0</rdf:li>", "<rdf:li><rdf:Bag><rdf:li>item0</rdf:li></rdf:Bag></rdf:li>");
    const QByteArray entities = "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>" + tame;
    EXPECT_TRUE(isTameXmp(tame.constData(), tame.size()));
    for (const QByteArray& packet : {manyAttributes, longList, deep, entities})
        EXPECT_FALSE(isTameXmp(packet.constData(), packet.size())) << packet.left(300).constData();

    const cv::Mat photo = testPhoto({16, 8});
    struct Case {
        const char* name;
        QByteArray file;
    };
    for (const QByteArray& packet : {tame, manyAttributes, longList}) {
        const bool isTame = packet == tame;
        const Case cases[] = {{"xmp.png", pngWithXmp(photo, packet, false)},
                              {"xmp-deflated.png", pngWithXmp(photo, packet, true)},
                              {"xmp.jpg", jpegWithXmp(photo, packet)}};
        for (const Case& test : cases) {
            if (test.file.size() > 0xffff && QByteArray(test.name).endsWith("jpg"))
                continue; // more than a segment holds
            const QString path = writeFile(test.name, test.file);
            const PictureFile file(path);
            const LoadedPicture picture = file.load({.eightBit = true});
            // The picture opens, and the JPEG's EXIF orientation, outside the packet, still turns it.
            EXPECT_EQ(picture.pixels.size(), QByteArray(test.name).endsWith("jpg") ? cv::Size(8, 16) : cv::Size(16, 8))
                << test.name;

            const QString copy = scratchPath(QString("copy-") + test.name);
            ASSERT_TRUE(savePicture(photo, copy, {.metadataSource = path})) << test.name;
            EXPECT_EQ(readFile(copy).contains("item49"), isTame) << test.name << " " << packet.size();
        }
    }

    // A TIFF file's packet is emptied in its tag, whose other tags are left as they are.
    const QByteArray packet = xmpPacket(7000, 0);
    QList<qint64> bytes(packet.begin(), packet.end());
    const QByteArray tiff = tiffStructure({{271, TiffEntry::Text, {}}, {700, TiffEntry::Byte, bytes}});
    const std::optional<QByteArray> tamed = tamedForMetadata(tiff);
    ASSERT_TRUE(tamed);
    EXPECT_NE(*tamed, tiff);
    EXPECT_EQ(tamed->size(), tiff.size());
    const QByteArray tameTiff = tiffStructure({{700, TiffEntry::Byte, QList<qint64>(tame.begin(), tame.end())}});
    EXPECT_EQ(tamedForMetadata(tameTiff), tameTiff);

    // In a format whose packets are not hidden one by one, such a packet costs the file all its metadata. Of the
    // rest, only the chunks that hold metadata are given.
    const auto webp = [](const QByteArray& packet) {
        QByteArray file = QByteArray("RIFF\0\0\0\0WEBP", 12) + "VP8L" + QByteArray::fromHex("05000000") +
                          QByteArray(6, '\x2f') + "XMP " + QByteArray(4, '\0') + packet +
                          QByteArray(packet.size() % 2, '\0');
        qToLittleEndian(quint32(packet.size()), file.data() + 30);
        qToLittleEndian(quint32(file.size() - 8), file.data() + 4);
        return file;
    };
    EXPECT_FALSE(tamedForMetadata(webp(manyAttributes)));
    const std::optional<QByteArray> tamedWebp = tamedForMetadata(webp(tame));
    ASSERT_TRUE(tamedWebp);
    EXPECT_EQ(*tamedWebp, webp(tame).remove(12, 14).replace(4, 4, littleEndian32(quint32(webp(tame).size() - 22))));
}

TEST(MetadataGuard, WalksAJpegHeadByTheLengthsOfItsSegmentsAlone)
{
    const QByteArray app0 = QByteArray::fromHex("ffe000104a46494600010100000100010000");
    const QByteArray comment = QByteArray::fromHex("fffe0006") + "note";
    const QByteArray scan = QByteArray::fromHex("ffda000c03010002110311003f00") + QByteArray(64, '\x55');
    const QByteArray end = QByteArray::fromHex("ffd9");
    struct Walk {
        const char* name;
        QByteArray file;
        QByteArray head; ///< what the metadata library is given
    };
    const Walk walks[] = {
        {"up to its scan", "\xFF\xD8" + app0 + comment + scan + end, "\xFF\xD8" + app0 + comment + end},
        {"over fill bytes and stray bytes", "\xFF\xD8" + app0 + "\xFF\xFF" + QByteArray(100, 'x') + comment + scan,
         "\xFF\xD8" + app0 + comment + end},
        {"to the zeros after it", "\xFF\xD8" + app0 + QByteArray(1 << 20, '\0') + comment, "\xFF\xD8" + app0 + end},
        {"to a segment longer than the file", "\xFF\xD8" + app0 + QByteArray::fromHex("ffe1ffff") + "Exif",
         "\xFF\xD8" + app0 + end},
    };
    for (const Walk& walk : walks)
        EXPECT_EQ(tamedForMetadata(walk.file), walk.head) << walk.name;
}
