/*
 * Turns the XML descriptions of templates and free layouts into records for the canvases.
 * readXML() gives the canvas as the first record and the cells after it, and a single bad cell
 * empties the whole result, so callers never get part of a template. getXmlData() reads the
 * simpler layout files, one place for each style. Both rest on parse(), whose null document on
 * failure simply yields no elements.
 */
#include "ui/tools/collage/descriptions.h"

#include <QDir>
#include <QDomDocument>

namespace ui {
namespace {

constexpr char kTemplateKey[] = "template";
constexpr double kLongestSide = 4096;

QDomDocument parse(const QString& path)
{
    QFile file(path);
    QDomDocument document;
    return file.open(QIODevice::ReadOnly | QIODevice::Text) && document.setContent(&file) ? document : QDomDocument();
}

QList<QDomElement> childrenOf(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> children;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        children << child;
    return children;
}

// A missing element gives an empty text, which reads as the number 0: without W or H a record
// fails isPlausible(), without Rotation it is upright.
QString textOf(const QDomElement& parent, const char* name)
{
    return parent.firstChildElement(name).text();
}

bool isPlausible(const IPE::spliceParam& record)
{
    // Written so that a text such as "nan" fails too, because comparisons with it are false. A
    // side of 4096 passes, 0 and 4097 do not.
    const auto isSide = [](double length) { return length >= 1 && length <= kLongestSide; };
    return isSide(record.width) && isSide(record.height) && std::abs(record.x) <= kLongestSide &&
           std::abs(record.y) <= kLongestSide;
}

/// False when the name leads out of the folder. A missing file only leaves the picture null.
bool loadPicture(IPE::spliceParam& record, const QDir& folder, const QDomElement& element)
{
    // Cleaning resolves the steps that stay inside, so "a/../b.png" becomes "b.png" and passes,
    // while "a/../../b.png" becomes "../b.png" and is refused.
    const QString name = QDir::cleanPath(textOf(element, "ImageName"));
    if (QDir::isAbsolutePath(name) || name.split('/').contains(".."))
        return false;
    record.image.load(folder.filePath(name));
    return true;
}

} // namespace

int countTemplates(const QString& resources)
{
    return int(QDir(resources).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(kTemplateKey).size());
}

// Position 0 is "template1". For a count from countTemplates() to serve as the range of positions,
// the folders must be numbered from 1 without gaps.
QString templateName(int position)
{
    return kTemplateKey + QString::number(position + 1);
}

QList<IPE::spliceParam> readXML(const QString& resources, const QString& name)
{
    const QDir folder(QDir(resources).filePath(name));
    const QDomDocument document = parse(folder.filePath("data.xml"));
    const QDomElement root = document.firstChildElement("Splice");
    const QDomElement background = root.firstChildElement("BackgroundGraphic");

    IPE::spliceParam canvas;
    canvas.width = textOf(background, "W").toInt();
    canvas.height = textOf(background, "H").toInt();
    canvas.renderable = true;
    if (!isPlausible(canvas) || !loadPicture(canvas, folder, background))
        return {};
    // The result is not checked, so a template without this file is still read.
    canvas.texture.load(folder.filePath("1.png"));

    QList<IPE::spliceParam> records{canvas};
    const QList<QDomElement> items = childrenOf(root.firstChildElement("GraphicsList"), "GraphicsItem");
    for (const QDomElement& item : items) {
        IPE::spliceParam cell;
        // The canvas is already in the list, so the first cell gets 1. The ImageID of the file is
        // only checked against the number of cells; the order of the items sets the number.
        cell.imageID = int(records.size());
        cell.frameID = name.contains(kTemplateKey) ? 0 : 1;
        cell.drop = textOf(item, "Drop").toInt() != 0;
        cell.rotation = textOf(item, "Rotation").toInt();
        cell.x = textOf(item, "X").toFloat();
        cell.y = textOf(item, "Y").toFloat();
        cell.width = textOf(item, "W").toFloat();
        cell.height = textOf(item, "H").toFloat();
        const int number = textOf(item, "ImageID").toInt();
        if (number < 1 || number > items.size() || !isPlausible(cell) || !loadPicture(cell, folder, item))
            return {};
        records << cell;
    }
    return records;
}

int templateStatisticsId(const QString& name)
{
    struct Family {
        const char* stem;
        int firstId;
        int count = 6;
    };
    // Each family takes consecutive ids, six unless given: "Journey1_3" gives 952, "template16"
    // gives 925 and "template17" gives 0. A longer Journey1_ family would run into the ids that
    // start at 956.
    constexpr Family kFamilies[] = {{kTemplateKey, 910, 16}, {"Journey1_", 950}, {"Wedding1_", 956}, {"Family1_", 962},
                                    {"Family2_", 968},       {"NEW YEAR_", 974}, {"Xmas1_", 980}};
    for (const Family& family : kFamilies) {
        for (int index = 0; index < family.count; ++index) {
            if (name == family.stem + QString::number(index + 1))
                return family.firstId + index;
        }
    }
    return 0;
}

QList<PhotoPlace> getXmlData(const QString& path)
{
    qDebug("\"%s\"", qPrintable(path));
    const QDomDocument document = parse(path);
    QList<PhotoPlace> places;
    for (const QDomElement& style : childrenOf(document.firstChildElement("styles"), "style")) {
        const auto number = [&style](const char* name) { return textOf(style, name).toInt(); };
        // Keeps the order of the file, on which the promise of the topmost photo first rests.
        places.append({{number("x"), number("y"), number("w"), number("h")}, number("rotation")});
    }
    return places;
}

} // namespace ui
