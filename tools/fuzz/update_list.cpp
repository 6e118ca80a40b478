// The update server's patch list, and the record of newer versions that a check leaves for the next start.
#include "harness.h"

#include "services/info/update_check.h"

#include <QFileInfo>

namespace fuzz {

void fuzzOne(QByteArrayView input)
{
    const QByteArray text = input.toByteArray();
    for (const quint32 installed : {0u, 0x01040001u, 0xffffffffu}) {
        for (const services::PatchEntry& entry :
             services::readPatchList(text, installed).value_or(std::vector<services::PatchEntry>())) {
            if (services::packedVersion(entry.version).value_or(0) <= installed)
                std::abort();
        }
    }

    const QString record = scratchFile("patchlist.cfg", input);
    services::setTmpFileDir(QFileInfo(record).path());
    services::getExplainList();
}

std::vector<QByteArray> seeds()
{
    return {"1.4.2 a b http://updates.example/velmora1.4.2.txt http://updates.example/velmora1.4.2.png\n"
            "1.5.0 a b - -\n",
            "1.4.2\n/home/user/.config/downdir/velmora1.4.2.txt\n...\n2.0.0\n...\n...\n"};
}

} // namespace fuzz
