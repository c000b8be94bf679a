/*
 * Converts the identity header's UTF-8 constants to QStrings, built anew on each call.
 */
#include "common/MakerInfo.h"

#include "sorvo/Identity.h"

QString makerName()
{
    return QString::fromUtf8(sorvo::identity::kMakerName);
}

QString makerWeb()
{
    QString web = QString::fromUtf8(sorvo::identity::kMakerWeb);
    // Removes repeated slashes too, so that a caller can append "/" and a page path.
    while (web.endsWith(QLatin1Char('/')))
        web.chop(1);
    return web;
}

QString makerEmail()
{
    return QString::fromUtf8(sorvo::identity::kMakerEmail);
}

QString appId()
{
    return QString::fromUtf8(sorvo::identity::kAppId);
}
