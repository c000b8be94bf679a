// Prints GetCmdLineArg(0) of its own run, so that a test can start it by
// names other than its path.
#include "common/TavoUtils.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    std::fputs(GetCmdLineArg(0).toLocal8Bit().constData(), stdout);
    return 0;
}
