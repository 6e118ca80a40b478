// Collage templates: a folder's "data.xml", with the canvas, its cells and the pictures they name.
#include "harness.h"

#include "ui/tools/collage/descriptions.h"

#include <QDir>

namespace fuzz {

void fuzzOne(QByteArrayView input)
{
    const QString file = scratchFile("template1/data.xml", input);
    const QString resources = QFileInfo(file).dir().absoluteFilePath("..");
    for (const IPE::spliceParam& record : ui::readXML(resources, "template1")) {
        if (record.width < 1 || record.height < 1)
            std::abort();
    }
}

std::vector<QByteArray> seeds()
{
    std::vector<QByteArray> found;
    for (const QString& path : resourceFiles("collage", "data.xml"))
        found.push_back(resource(path));
    return found;
}

} // namespace fuzz
