/*
 * Splits at semicolons, then checks the disk for pieces to rejoin.
 */
#include "imaging/codec/path_list.h"

#include <QFileInfo>

#include <climits>

namespace imaging {

QStringList splitPathList(const QString& list)
{
    const QStringList pieces = list.split(';');
    QStringList paths;
    for (qsizetype next = 0; next < pieces.size();) {
        QString path = pieces[next++];
        QString longer = path;
        // The length bound keeps a long list from costing quadratically many file checks.
        for (qsizetype last = next; last < pieces.size() && longer.size() < PATH_MAX; ++last) {
            longer += ';' + pieces[last];
            if (QFileInfo(longer).isFile()) {
                // The search continues, so the longest match wins: "a;b;c" over "a;b".
                path = longer;
                next = last + 1;
            }
        }
        paths.append(path);
    }
    return paths;
}

} // namespace imaging
