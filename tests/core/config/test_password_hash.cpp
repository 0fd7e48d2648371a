// Password hashes: the program's cost, hashes of an older cost still read
// and told apart for a re-hash, damaged hashes refused. Sealed values: one
// sealed by another implementation of AES-256-GCM opens, a changed one does not.
#include "core/config/password_hash.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// made with the 60,000 iterations of the earlier releases, by another
// implementation of PBKDF2-HMAC-SHA256 (Python's hashlib), for "SENHA1"
const QString Antigo = QStringLiteral("pbkdf2-sha256$60000$AAECAwQFBgcICQoLDA0ODw==$KWvfG7zntYzyqplWDEsNlBxR2Rjwe2UWmAGj30reXa4=");

// the program's own cost for the length of a test (the test main lowers it)
struct CustoDoPrograma {
    CustoDoPrograma() { passwords::setTestIterations(0); }
    ~CustoDoPrograma() { passwords::setTestIterations(passwords::TestIterations); }
};

int iteracoes(const QString &hash) { return hash.split(QLatin1Char('$')).value(1).toInt(); }

TEST(PasswordHash, TheProgramHashesAtNoLessThan600000Iterations)
{
    CustoDoPrograma programa;
    EXPECT_GE(passwords::currentIterations(), 600000);
    const QString h = passwords::hash(QStringLiteral("SENHA1"));
    EXPECT_EQ(iteracoes(h), passwords::currentIterations());
    EXPECT_TRUE(passwords::wellFormed(h));
    EXPECT_FALSE(passwords::needsRehash(h));
    EXPECT_TRUE(passwords::verify(QStringLiteral("SENHA1"), h));
}

TEST(PasswordHash, AnOlderHashStillVerifiesAndAsksForARehash)
{
    EXPECT_TRUE(passwords::verify(QStringLiteral("SENHA1"), Antigo));
    EXPECT_FALSE(passwords::verify(QStringLiteral("SENHA2"), Antigo));
    CustoDoPrograma programa;
    EXPECT_TRUE(passwords::needsRehash(Antigo));
    // the same cost with a salt of its own each time
    const QString a = passwords::hash(QStringLiteral("SENHA1"), 60000), b = passwords::hash(QStringLiteral("SENHA1"), 60000);
    EXPECT_NE(a.split(QLatin1Char('$')).value(2), b.split(QLatin1Char('$')).value(2));
    EXPECT_TRUE(passwords::needsRehash(a));
}

TEST(PasswordHash, DamagedHashesAreRefused)
{
    const QStringList partes = Antigo.split(QLatin1Char('$'));
    auto com = [&](int parte, const QString &texto) {
        QStringList p = partes;
        p[parte] = texto;
        return p.join(QLatin1Char('$'));
    };
    const QString danificados[] = {
        QString(),
        Antigo.left(Antigo.size() - 6),                      // cut short
        com(0, QStringLiteral("pbkdf2-sha1")),               // another algorithm
        com(1, QStringLiteral("0")),                         // no cost
        com(1, QStringLiteral("20000000")),                  // beyond any real cost
        com(1, QStringLiteral("6e4")),                       // not a number
        com(2, QStringLiteral("AAEC*wQFBgcICQoLDA0ODw==")), // not base64
        com(2, QStringLiteral("AAEC")),                      // a salt too short
        partes.mid(0, 3).join(QLatin1Char('$')),             // a part missing
        Antigo + QStringLiteral("$x"),                       // a part more
    };
    for (const QString &h : danificados) {
        SCOPED_TRACE(h.toStdString());
        EXPECT_FALSE(passwords::wellFormed(h));
        EXPECT_FALSE(passwords::needsRehash(h));
        EXPECT_FALSE(passwords::verify(QStringLiteral("SENHA1"), h));
    }
    EXPECT_TRUE(passwords::wellFormed(Antigo));
}

// sealed by OpenSSL's AES-256-GCM (the earlier releases' own sealing, as
// installations hold it) with the key 03 0A 11 ... (i * 7 + 3) and the IV
// C8 C3 BE ... (200 - i * 5)
TEST(SealedValue, AValueSealedByAnotherImplementationOpensAndAChangedOneDoesNot)
{
    QByteArray chave(32, '\0');
    for (int i = 0; i < 32; ++i)
        chave[i] = char(i * 7 + 3);
    const QString selado = QStringLiteral("aesgcm$yMO+ubSvqqWgm5aR$7Hen0vQpL75FUJoyhe4Zg5oRqV0iXmg=$9gnbETLrNthqJ19QNXuZFg==");
    EXPECT_EQ(passwords::decrypt(chave, selado), QStringLiteral("Senha do banco àé 123"));

    QString outroTexto = selado;
    outroTexto[25] = outroTexto[25] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QString outraEtiqueta = selado;
    outraEtiqueta[selado.size() - 4] = outraEtiqueta[selado.size() - 4] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    QByteArray outraChave = chave;
    outraChave[0] = char(outraChave[0] ^ 1);
    EXPECT_THROW(passwords::decrypt(chave, outroTexto), std::runtime_error);
    EXPECT_THROW(passwords::decrypt(chave, outraEtiqueta), std::runtime_error);
    EXPECT_THROW(passwords::decrypt(outraChave, selado), std::runtime_error);

    // sealed anew, a value opens again, each time under a new IV
    const QString novo = passwords::encrypt(chave, QStringLiteral("Outra senha"));
    EXPECT_NE(novo, passwords::encrypt(chave, QStringLiteral("Outra senha")));
    EXPECT_EQ(passwords::decrypt(chave, novo), QStringLiteral("Outra senha"));
}

} // namespace
