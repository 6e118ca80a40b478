// Free collage layouts: the places and turns of the photos in a "styles" file.
#include "harness.h"

#include "ui/tools/collage/descriptions.h"

namespace fuzz {

void fuzzOne(QByteArrayView input)
{
    ui::getXmlData(scratchFile("layout.xml", input));
}

std::vector<QByteArray> seeds()
{
    std::vector<QByteArray> found;
    for (const QString& path : resourceFiles("collage/freeSpliceRandom", "*.xml"))
        found.push_back(resource(path));
    return found;
}

} // namespace fuzz
