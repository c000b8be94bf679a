// The maker's name and addresses and the application id, fixed at configure
// time from CMake (SORVO_MAKER_NAME, SORVO_MAKER_WEB, SORVO_MAKER_EMAIL, SORVO_APP_ID).
#pragma once

#include <QString>

QString makerName();  // "Kelvane", the name that also keys the preset store
QString makerWeb();   // web address without a trailing "/", e.g. https://www.example.org
QString makerEmail(); // bare address, without "mailto:"
QString appId();      // reverse-DNS desktop application id
