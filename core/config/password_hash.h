#pragma once

#include <QByteArray>
#include <QString>

// Salted, slow password hashes (PBKDF2-HMAC-SHA256) and the encryption of
// secrets the program must hand to a peer (AES-256-GCM under the
// installation key). Nothing here logs or keeps a clear-text secret.
namespace passwords {

// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>"
QString hash(const QString &password, int iterations = 60000);
bool verify(const QString &password, const QString &stored);
bool isHash(const QString &stored);

QByteArray randomBytes(int n);
// a random text of the given pattern: 'A' a capital letter, '9' a digit, '*' either
QString randomText(const QString &pattern);

// "aesgcm$<iv>$<ciphertext>$<tag>" (base64 parts); key must be 32 bytes
QString encrypt(const QByteArray &key, const QString &plain);
// throws std::runtime_error when the text was not made with this key
QString decrypt(const QByteArray &key, const QString &sealed);
bool isSealed(const QString &text);

} // namespace passwords
