// What every file's metadata and BMP pixels meet before a library reads them: the walk that passes over packets
// that would stall the metadata reader, and the rewriting of BMP headers and run-length coding.
#include "harness.h"

#include "imaging/codec/detail/bitmap.h"
#include "imaging/codec/detail/metadata_guard.h"

#include <QtEndian>

#include <cstring>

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
    // Files of the formats whose metadata is found by walking their parts: a PSD file with one resource, a WebP
    // file with a canvas and a packet, a JPEG 2000 file with a header, a code stream and a packet after it, and the
    // heads of two RAW files that name their parts.
    QByteArray resource = QByteArray("8BIM\x04\x24\0\0", 8) + QByteArray(4, '\0') + packet;
    qToBigEndian(quint32(packet.size()), resource.data() + 8);
    QByteArray psd = QByteArray::fromHex("38425053000100000000000000030000000200000004000800030000000000000000") +
                     resource + QByteArray(4, '\0');
    qToBigEndian(quint32(resource.size()), psd.data() + 30);
    QByteArray webp =
        QByteArray("RIFF\0\0\0\0WEBPVP8X\x0a\0\0\0\x04\0\0\0\x03\0\0\x02\0\0XMP ", 34) + QByteArray(4, '\0') + packet;
    qToLittleEndian(quint32(packet.size()), webp.data() + 34);
    qToLittleEndian(quint32(webp.size() - 8), webp.data() + 4);
    QByteArray uuid = QByteArray(8, '\0') + QByteArray::fromHex("be7acfcb97a942e89c71999491e3afac") + packet;
    qToBigEndian(quint32(uuid.size()), uuid.data());
    std::memcpy(uuid.data() + 4, "uuid", 4);
    const QByteArray jp2 = QByteArray::fromHex("0000000c6a5020200d0a870a 00000014667479706a703220000000006a703220"
                                               "0000002d6a703268 000000166968647200000003000000040003070700000000000f"
                                               "636f6c720100000000000e 0000000c6a703263ff4fff51") +
                           uuid;
    QByteArray raf = QByteArray("FUJIFILMCCD-RAW 0201FF383501", 28) + QByteArray(84, '\0') + jpeg;
    qToBigEndian(quint32(112), raf.data() + 84);
    qToBigEndian(quint32(jpeg.size()), raf.data() + 88);
    QByteArray mrw = QByteArray("\0MRM\0\0\0\0\0TTW\0\0\0\0", 16) + tiff;
    qToBigEndian(quint32(tiff.size()), mrw.data() + 12);
    qToBigEndian(quint32(tiff.size() + 8), mrw.data() + 4);
    return {png, jpeg, tiff, QByteArray("RIFF\0\0\0\0WEBP", 12) + packet, psd, webp, jp2, raf, mrw,
            // Fill bytes, stray bytes and a marker without a segment before the packet.
            QByteArray::fromHex("ffd8ffffff0000417878ffd0") + jpeg.mid(2), packet,
            bmp(124, 24, 0, {}, QByteArray(24, '\x40')),
            bmp(40, 8, 1, greys, QByteArray::fromHex("0301 0000 0003 020100 00 0001")),
            bmp(40, 4, 2, greys, QByteArray::fromHex("0612 0000 0004 3434 0001"))};
}

} // namespace fuzz
