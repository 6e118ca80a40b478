/*
 * Hands the command line to startup and returns its exit code.
 */
#include "startup.h"

int main(int argc, char** argv)
{
    return startup(argc, argv);
}
