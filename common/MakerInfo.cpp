// The compile definitions come from common/CMakeLists.txt and reach this file
// only, so a changed address rebuilds one object.
#include "common/MakerInfo.h"

QString MakerName()
{
    return QStringLiteral(SORVO_MAKER_NAME);
}

QString MakerWeb()
{
    QString web = QStringLiteral(SORVO_MAKER_WEB);
    while (web.endsWith(QLatin1Char('/')))
        web.chop(1);
    return web;
}

QString MakerEmail()
{
    return QStringLiteral(SORVO_MAKER_EMAIL);
}

QString AppId()
{
    return QStringLiteral(SORVO_APP_ID);
}
