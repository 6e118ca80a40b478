#include "platform/fonts.h"

#include <QFontDatabase>

namespace platform {
namespace {

constexpr char kLatinFamily[] = "Inter";
constexpr char kChineseFamily[] = "WenQuanYi Micro Hei";

struct StandIn {
    const char* named;
    const char* installed;
};

constexpr StandIn kStandIns[] = {
    {"Arial", kLatinFamily},      {"Lucida Grande", kLatinFamily}, {"Times New Roman", kLatinFamily},
    {"Hei", kChineseFamily},      {"黑体", kChineseFamily},        {"宋体", kChineseFamily},
    {"微软雅黑", kChineseFamily},
};

} // namespace

QFont interfaceFont(int size, QFont::Weight weight)
{
    return mappedFont(kLatinFamily, size, weight);
}

QString installedFamily(const QString& family)
{
    for (const StandIn& standIn : kStandIns) {
        if (family == standIn.named && !QFontDatabase::hasFamily(family))
            return standIn.installed;
    }
    return family;
}

QFont mappedFont(const QString& family, int size, QFont::Weight weight)
{
    // The second family serves characters that the first has no glyphs for.
    QFont font(QStringList{installedFamily(family), kChineseFamily});
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

} // namespace platform
