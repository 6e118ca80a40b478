/*
 * Creates the one signal pool on first use.
 */
#include "ui/kit/signal_pool.h"

CSignalPool* CSignalPool::getSingleton()
{
    static auto* const instance = new CSignalPool;
    return instance;
}
