// What every file's metadata and BMP pixels meet before a library reads them: the walk that passes over packets
// that would stall the metadata reader, and the rewriting of BMP headers and run-length coding.
#include "harness.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/metadata_guard.h"

#include <QtEndian>

namespace fuzz {

void fuzzOne(QByteArrayView input)
{
    // A copy of exactly the input's size, so that the sanitizer sees any step past its end.
    const QByteArray file(input.data(), input.size());
    imaging::detail::isTameXmp(file.constData(), file.size());
    imaging::detail::tamedForMetadata(file);
    imaging::detail::asLibraryReadsBmp(file);
}

std::vector<QByteArray> seeds()
{
    const QByteArray packet = R"(<?xpacket begin=""?><x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="r">)"
                              R"(<rdf:Description t:a="1"><t:b><rdf:Bag><rdf:li>k</rdf:li></rdf:Bag></t:b>)"
                              R"(</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end="w"?>)";
    QByteArray itxt = QByteArray("iTXtXML:com.adobe.xmp\0\0\0\0\0", 26) + packet;
    QByteArray length(4, '\0');
    qToBigEndian(quint32(itxt.size() - 4), length.data());
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000005000000030802000000") +
                           QByteArray(4, '\0') + length + itxt + QByteArray(4, '\0') +
                           QByteArray::fromHex("0000000049454e44ae426082");
    QByteArray app1 = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet;
    QByteArray segment(2, '\0');
    qToBigEndian(quint16(app1.size() + 2), segment.data());
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe1") + segment + app1 + QByteArray::fromHex("ffda0002ffd9");
    QByteArray tiff = QByteArray::fromHex("49492a0008000000 0100 bc02 0100") + QByteArray(4, '\0') +
                      QByteArray::fromHex("1a000000 00000000") + packet;
    qToLittleEndian(quint32(packet.size()), tiff.data() + 14);
    // BMP files of a fifth-version header with 24 bits, and of run-length coding in 8 and 4 bits, 4 by 2 pixels.
    const auto bmp = [](int header, int bits, int compression, const QByteArray& colours, const QByteArray& rows) {
        QByteArray info(header, '\0');
        qToLittleEndian(quint32(header), info.data());
        qToLittleEndian(qint32(4), info.data() + 4);
        qToLittleEndian(qint32(2), info.data() + 8);
        qToLittleEndian(quint16(1), info.data() + 12);
        qToLittleEndian(quint16(bits), info.data() + 14);
        qToLittleEndian(quint32(compression), info.data() + 16);
        QByteArray file = "BM" + QByteArray(12, '\0') + info + colours + rows;
        qToLittleEndian(quint32(file.size()), file.data() + 2);
        qToLittleEndian(quint32(14 + header + colours.size()), file.data() + 10);
        return file;
    };
    const QByteArray greys = QByteArray::fromHex("00000000 10101000 20202000 30303000");
    return {png,
            jpeg,
            tiff,
            QByteArray("RIFF\0\0\0\0WEBP", 12) + packet,
            packet,
            bmp(124, 24, 0, {}, QByteArray(24, '\x40')),
            bmp(40, 8, 1, greys, QByteArray::fromHex("0301 0000 0003 020100 00 0001")),
            bmp(40, 4, 2, greys, QByteArray::fromHex("0612 0000 0004 3434 0001"))};
}

} // namespace fuzz
