#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>

#include <functional>
#include <optional>

namespace imaging::detail {

/// A TIFF file of one directory whose strips lie one after the other, as this program writes them, with a stand-in of
/// two bytes in place of each strip and all else as it was: small, so that a library that lays the file out anew to add
/// its metadata does not make a copy of the pixels too. None for a file laid out otherwise.
std::optional<QByteArray> withStandIns(const QByteArray& file);

/// The beginning of the file that `laidOut` becomes with the strips of `file` in place of its stand-ins, up to where
/// the first strip goes, with the places and sizes of the strips set. `laidOut` is a file laid out anew from
/// withStandIns(file) that ends with its stand-ins, and the strips take their place in the same way: one after the
/// other, each at an even place. None when `laidOut` is not such a file, or when the strips cannot be stated in it.
std::optional<QByteArray> headWithStrips(QByteArrayView laidOut, const QByteArray& file);

/// Writes `head` and then the strips of `file`, each padded to an even length, to `out`. `writeFile` writes the whole
/// of `file`, with its strips, to the device that it is handed, in order; all but the strips is passed over, so that
/// pixels that `file` only has room for can be made as they are written.
bool writeWithStrips(QByteArrayView head, const QByteArray& file, const std::function<bool(QIODevice&)>& writeFile,
                     QIODevice& out);

} // namespace imaging::detail
