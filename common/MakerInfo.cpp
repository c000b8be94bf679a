// The compile definitions come from common/CMakeLists.txt and reach this file
// only, so a changed address rebuilds one object.
#include "common/MakerInfo.h"

QString makerName()
{
    return QStringLiteral(SORVO_MAKER_NAME);
}

QString makerWeb()
{
    QString web = QStringLiteral(SORVO_MAKER_WEB);
    while (web.endsWith(QLatin1Char('/')))
        web.chop(1);
    return web;
}

QString makerEmail()
{
    return QStringLiteral(SORVO_MAKER_EMAIL);
}

QString appId()
{
    return QStringLiteral(SORVO_APP_ID);
}
