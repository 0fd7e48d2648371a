// The statement file as read before anything is posted: the segment-E
// fields at their positions, the headers' account, and every line that
// cannot be read named with its number.
#include "cash/book/statement_import.h"

#include "statement_file.h"

#include <gtest/gtest.h>

namespace {

using namespace ExtratoCNAB240;
using extrato_teste::Entrada;

// Statements are built in memory and given to Ler, with no database involved. The first entry has
// a short amount and the second one padded with zeros, so the cents are checked in both forms.
TEST(StatementReader, ReadsTheEntriesOfSegmentEAtTheirPositions)
{
    // (a line of another segment or length refuses the file: see the import's tests)
    const QByteArray f = extrato_teste::arquivo({
        {"31122026", "150", "D", "TARIFA PACOTE", "DOC123"},
        {"01022027", "000000000012345678", "C", "PIX RECEBIDO JOÃO", "E2E-XYZ"},
    });
    const Arquivo a = Ler(f);
    EXPECT_EQ(a.banco, QStringLiteral("756"));
    EXPECT_EQ(a.agencia, QStringLiteral("3001"));
    EXPECT_EQ(a.conta, QStringLiteral("12345"));
    EXPECT_EQ(a.contaDigito, QStringLiteral("6"));
    ASSERT_EQ(a.lancamentos.size(), 2u);
    const Lancamento &tarifa = a.lancamentos[0];
    EXPECT_EQ(tarifa.linha, 3);
    EXPECT_EQ(tarifa.data, QDate(2026, 12, 31));
    EXPECT_EQ(tarifa.valor, Decimal::fromString(QStringLiteral("1.50")));
    // The sign is kept apart from the value: valor is positive for both types, debito() returns it
    // for a D entry and credito() is then zero.
    EXPECT_EQ(tarifa.debito(), Decimal::fromString(QStringLiteral("1.50")));
    EXPECT_TRUE(tarifa.credito().isZero());
    EXPECT_EQ(tarifa.historico, QStringLiteral("TARIFA PACOTE"));
    EXPECT_EQ(tarifa.documento, QStringLiteral("DOC123"));
    const Lancamento &pix = a.lancamentos[1];
    // The last two digits are cents: 000000000012345678 is 12345678 cents, which is 123456.78.
    EXPECT_EQ(pix.valor, Decimal::fromString(QStringLiteral("123456.78")));
    EXPECT_EQ(pix.credito(), pix.valor);
    EXPECT_EQ(pix.historico, QStringLiteral("PIX RECEBIDO JOÃO")); // Windows-1252 in the file

    // headers and a trailer only: nothing to post
    EXPECT_TRUE(Ler(extrato_teste::arquivo({})).lancamentos.empty());
    // LF line ends read the same
    QByteArray lf = extrato_teste::arquivo({{"31122026", "150", "D", "X", ""}});
    lf.replace("\r\n", "\n");
    EXPECT_EQ(Ler(lf).lancamentos.size(), 1u);
}

TEST(StatementReader, ALineThatCannotBeReadIsNamed)
{
    const struct {
        QByteArray arquivo;
        int linha;
        const char *motivo;
    } casos[] = {
        {extrato_teste::arquivo({{"31122026", "1", "C", "A", ""}, {"31122026", "1", "X", "B", ""}}), 4,
         "o tipo do lançamento \"X\" não é C (crédito) nem D (débito)"},
        {extrato_teste::arquivo({{"31022026", "1", "C", "A", ""}}), 3, "a data do lançamento \"31022026\" não é uma data"},
        {extrato_teste::arquivo({{"3112AB26", "1", "C", "A", ""}}), 3, "a data do lançamento \"3112AB26\" não é uma data"},
        {extrato_teste::arquivo({{"31122026", "00000000000000001A", "C", "A", ""}}), 3,
         "o valor do lançamento \"00000000000000001A\" não é um número"},
        {QByteArray(240, ' ') + "\r\n", 2, "o arquivo não tem os dois registros de cabeçalho"},
        {QByteArray("CNAB 400\r\n") + QByteArray(240, ' ') + "\r\n", 1,
         "não é o cabeçalho de arquivo de um extrato CNAB 240"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motivo);
        try {
            Ler(c.arquivo);
            ADD_FAILURE() << "read";
        } catch (const LinhaInvalida &e) {
            EXPECT_EQ(e.linha(), c.linha);
            EXPECT_EQ(e.motivo(), QString::fromUtf8(c.motivo));
            // The user's message puts the line number before the reason, for example "Extrato
            // inválido na linha 4: ".
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Extrato inválido na linha %1: ").arg(c.linha)));
        }
    }
}

// ConferirConta returns an empty text when the account matches, hence isEmpty() against confere.
TEST(StatementReader, TheFileMustBelongToTheAccount)
{
    const Arquivo a = Ler(extrato_teste::arquivo({}, "3001", "12345", "6"));
    // Matching forgives a missing dash, leading zeros, a check digit added to the branch and one
    // left out of the account: "3001-0" with "123456" and "03001" with "0012345" both fit 3001 and
    // 12345-6. A different number does not match, and neither does an empty branch or account.
    const struct {
        const char *agencia, *conta;
        bool confere;
    } casos[] = {
        {"3001", "12345-6", true}, {"3001-0", "123456", true}, {"03001", "0012345", true}, {"3001", "12345", true},
        {"3002", "12345-6", false}, {"3001", "12344-6", false}, {"", "12345-6", false}, {"3001", "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.agencia) + " " + c.conta);
        EXPECT_EQ(ConferirConta(a, QString::fromLatin1(c.agencia), QString::fromLatin1(c.conta)).isEmpty(), c.confere);
    }
}

} // namespace
