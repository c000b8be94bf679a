// The version and the build time of the running program, from the header that
// CMake writes. Only this file includes it, so a new build time recompiles
// this file alone.
#include "common/TavoUtils.h"

#include "sorvo/BuildVersion.h"

QString GetFileVersionText()
{
    return QString::fromLatin1(sorvo::build::kVersionText);
}

double GetLinkTime()
{
    return StampToDateTime(sorvo::build::kBuildSeconds);
}
