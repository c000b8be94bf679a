// The maker's name and addresses and the application id, fixed at configure
// time from CMake (SORVO_MAKER_NAME, SORVO_MAKER_WEB, SORVO_MAKER_EMAIL, SORVO_APP_ID).
#pragma once

#include <QString>

QString MakerName();  // "Kelvane", the name that also keys the preset store
QString MakerWeb();   // web address without a trailing "/", e.g. https://www.example.org
QString MakerEmail(); // bare address, without "mailto:"
QString AppId();      // reverse-DNS desktop application id
