#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>

// Salted, slow password hashes (PBKDF2-HMAC-SHA256) and the encryption of
// secrets the program must hand to a peer (AES-256-GCM under the
// installation key). Nothing here logs or keeps a clear-text secret.
namespace passwords {

// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>": the hash carries
// its own parameters, so a hash made with an older cost (60,000 iterations
// before) is still verified and can be told apart for a re-hash.
// iterations 0: the current cost
QString hash(const QString &password, int iterations = 0);
bool verify(const QString &password, const QString &stored);
// starts like a hash (a stored password that is not still in clear form)
bool isHash(const QString &stored);
// a whole hash: known algorithm, cost in range, salt and digest of their lengths
bool wellFormed(const QString &stored);
// a well-formed hash made with weaker parameters than the current ones
bool needsRehash(const QString &stored);

// the program's cost: current guidance for PBKDF2-HMAC-SHA256
inline constexpr int DefaultIterations = 600000;
// the cost of new hashes: DefaultIterations unless a test program lowered it
int currentIterations();
// Test programs only (the test main and the template builder call it first
// thing): new hashes at a small cost, so that the suites, which make users by
// the hundred, stay fast. 0 puts the program's cost back. The programs
// never call it, and nothing outside the code (no setting, no variable)
// lowers their cost.
inline constexpr int TestIterations = 1000;
void setTestIterations(int iterations);

QByteArray randomBytes(int n);
// a random text of the given pattern: 'A' a capital letter, '9' a digit, '*' either
QString randomText(const QString &pattern);

// "aesgcm$<iv>$<ciphertext>$<tag>" (base64 parts); key must be 32 bytes
QString encrypt(const QByteArray &key, const QString &plain);
// throws std::runtime_error when the text was not made with this key
QString decrypt(const QByteArray &key, const QString &sealed);
bool isSealed(const QString &text);

} // namespace passwords
#pragma GCC visibility pop
