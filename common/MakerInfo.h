// The maker's name and addresses and the application id as QStrings, from the
// identity header that CMake configures (sorvo/Identity.h).
#pragma once

#include <QString>

QString makerName();  // "Kelvane", the name that also keys the preset store
QString makerWeb();   // web address without a trailing "/", e.g. https://www.example.org
QString makerEmail(); // bare address, without "mailto:"
QString appId();      // reverse-DNS desktop application id
