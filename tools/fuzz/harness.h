#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

/// The shape of every harness here: its file defines fuzzOne() and seeds(), and harness.cpp does the rest.
namespace fuzz {

/// Feeds one input to the parser. Whatever it does must not crash, leak or touch anything outside the scratch folder.
void fuzzOne(QByteArrayView input);

/// A few small, well-formed inputs to start from. With VELMORA_FUZZ_SEEDS set to a folder, the harness writes them
/// there and exits.
std::vector<QByteArray> seeds();

/// A file of the project's resources folder (VELMORA_RESOURCES), for seeds(); empty when there is none.
QByteArray resource(const QString& path);
QStringList resourceFiles(const QString& folder, const QString& pattern);

/// Writes `input` to a file of that name in the harness's private scratch folder, and answers its path.
QString scratchFile(const QString& name, QByteArrayView input);

} // namespace fuzz
