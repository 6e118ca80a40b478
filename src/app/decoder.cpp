// The helper process in which the editor decodes the picture files that its own readers do not: a library that loops
// or allocates without end on a damaged file takes only this process with it.
#include "imaging/codec/decoder_process.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char** argv)
{
    // The image formats' plug-ins are found through the application.
    QCoreApplication application(argc, argv);
    // Nothing is left to clean up, and the leak checker of sanitizer builds would report what the libraries keep.
    std::_Exit(imaging::runDecoderProcess(argc, argv));
}
