// The helper process in which the editor develops RAW files: the decoding library's faults take only this process
// with them. It links nothing but that library, so that it starts at once.
#include "imaging/codec/decoder_process.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // Nothing is left to clean up, and the leak checker of sanitizer builds would report what the library keeps.
    std::_Exit(imaging::runDeveloperProcess(argc, argv));
}
