#pragma once

#include <FreeImage.h>
#include <QByteArray>
#include <QString>
#include <opencv2/core.hpp>

#include <atomic>
#include <memory>
#include <optional>

/// The codec's dealings with FreeImage, which only ever sees files in memory. Not for use outside the codec.
namespace imaging::detail {

struct BitmapDeleter {
    cv::Mat pixels; ///< kept alive for a bitmap that does not own them

    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

/// A new picture of zeros, in huge pages where it spans any: first touching a photo in small ones takes longer than
/// copying it.
cv::Mat allocatePicture(cv::Size size, int type);

/// Hands a message of the codec's own reader of a format to the handler of the library's messages.
void passOnMessage(FREE_IMAGE_FORMAT format, const char* message);

/// The format by the file's content, else by its name.
FREE_IMAGE_FORMAT identify(const QByteArray& file, const QString& path);

/// The format that the library gives the ending of `path`. Its lookup walks the list of endings with the C library's
/// tokenizer, whose place is one variable of the whole process, so that calls from several threads at once read the
/// lists of one another, or memory already freed: they are taken one at a time.
FREE_IMAGE_FORMAT formatOfName(const QString& path);

/// A BMP file as the library can read it: with a header of the fourth or fifth version cut to the one that it reads,
/// and run-length coded pixels expanded; the file itself when it needs neither.
QByteArray asLibraryReadsBmp(const QByteArray& bmp);

/// A copy of a JPEG file in which the library finds no EXIF, XMP or IPTC data and no thumbnail: damaged ones crash it.
QByteArray withMetadataHidden(QByteArray jpeg);

/// Whether a picture of this size may be allocated. Damaged headers claim billions of pixels.
bool isPlausible(cv::Size size);

/// The size that the library finds in the file's header; none for the formats it cannot measure without decoding.
/// Only for a process that the library may take with it: this is its own reading of the header.
std::optional<cv::Size> librarySize(const QByteArray& file, FREE_IMAGE_FORMAT format);

/// Decodes a file; null when it cannot be. Once `abort` is set the file appears to end. Never give it a TIFF: damaged
/// ones crash the library.
Bitmap g_loadFDib(const QByteArray& file, FREE_IMAGE_FORMAT format, int flags,
                  const std::atomic<bool>* abort = nullptr);

/// The pixels of a bitmap, top row first and blue first: 8-bit BGR or BGRA, 16-bit grey, BGR or BGRA, or float BGR.
/// Empty for the scientific sample types, which have no colour meaning.
cv::Mat g_FDib2Ipl(FIBITMAP* bitmap);

/// A bitmap of an 8-bit, 16-bit or float BGR picture. Asked for 16 bits, an 8-bit picture is widened, times 256.
Bitmap toBitmap(const cv::Mat& image, int depth = -1);

/// The bytes of a file holding the bitmap; empty on failure.
QByteArray encodeBitmap(FIBITMAP* bitmap, FREE_IMAGE_FORMAT format, int flags);

} // namespace imaging::detail
