// The batch e-mail of a billing date's slips, through the program's e-mail
// routine to the local SMTP server of the e-mail tests: each instalment of
// a customer with an address gets its own message with its slip image
// attached, once; a missing image is listed and the batch goes on; the
// overdue list holds only what fell due before today and was not paid.
#include "billing_seed.h"

#include "core/net/email_sending.h"
#include "receivables/billing/billing_run.h"
#include "receivables/billing/billing_slips.h"
#include "receivables/slips/slip_preparation.h"
#include "tests/core/net_smtp/email_environment.h"
#include "tests/core/net_smtp/local_smtp_server.h"
#include "testdb.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

class SlipEmail : public ::testing::Test
{
protected:
    AmbienteEmail ambiente;
    TestDatabase db;
    Connection &c = db.conn();

    void SetUp() override
    {
        semente_cobranca::cadastros(c);
        EmpresaAtual = 1;
        UsuarioAtual = QStringLiteral("SUPERVISOR");
    }
    void imagem(int fatura, const QByteArray &conteudo)
    {
        QDir().mkpath(PastaImagensBoleto());
        QFile f(ArquivoImagemBoleto(fatura));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
};

TEST_F(SlipEmail, EachInstalmentGoesOnceWithItsImageAndMissingOnesAreListed)
{
    const QDate emissao(2026, 12, 15);
    const auto clientes = ListarClientesCobranca(c, 1);
    ASSERT_EQ(GerarFinanceiroCobranca(c, 1, emissao, clientes).gerados, 3);
    // the second customer has no address; the third gets a second title the same day
    semente::exec(c, QStringLiteral("UPDATE CLIENTE SET EMAIL = '' WHERE CLIENTE = %1")
                         .arg(semente_cobranca::kPrimeiroCliente + 1));
    semente::exec(c, QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, "
                                    "ESPECIE) VALUES (900, 1, %1, 'EXTRA', '2026-12-15', 50, 1, 1)")
                         .arg(semente_cobranca::kPrimeiroCliente + 2));
    semente::exec(c, QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                    "VALOR_RECEBIDO, BANCO) VALUES (900, 900, 1, 50, '2027-01-10', 30, 0, 756)"));
    auto parcelas = ListarParcelasCobranca(c, 1, emissao);
    ASSERT_EQ(parcelas.size(), 4u);
    // a list that names an instalment twice sends it once
    parcelas.push_back(parcelas.back());
    std::vector<int> faturas;
    for (const ParcelaCobranca &p : parcelas)
        faturas.push_back(p.fatura);
    // images for all but the first customer's
    for (size_t i = 1; i < 4; ++i)
        imagem(faturas[i], QByteArray("BM-") + QByteArray::number(faturas[i]));

    LocalSmtpServer servidor({});
    ASSERT_TRUE(servidor.iniciado()) << servidor.erro().toStdString();
    const ResultadoLoteBoletos r = EnviarLoteBoletos(parcelas, [&](const EnvioBoleto &e) {
        return EnviarEmail(QString(), QStringLiteral("cobranca@loja.com.br"), QString(), QStringLiteral("N"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("N"), QString(), servidor.portaTexto(),
                           e.mensagem, e.destinatario, QStringLiteral("Boleto Bancário"), e.anexo, QString());
    });
    EXPECT_EQ(r.enviados, 2);
    ASSERT_EQ(r.naoEncontrados.size(), 1);
    EXPECT_TRUE(r.naoEncontrados.front().startsWith(QStringLiteral("Não encontrado:")));
    EXPECT_TRUE(r.naoEncontrados.front().contains(QStringLiteral("boleto%1.jpg").arg(faturas[0], 7, 10, QLatin1Char('0'))));
    const auto mensagens = servidor.mensagens();
    ASSERT_EQ(mensagens.size(), 2);
    QStringList anexos;
    for (const QJsonObject &m : mensagens) {
        EXPECT_EQ(m.value(QStringLiteral("to")).toArray().first().toString(), QStringLiteral("cliente23@exemplo.com.br"));
        EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), QStringLiteral("Boleto Bancário"));
        EXPECT_TRUE(m.value(QStringLiteral("body")).toString().startsWith(QStringLiteral("Segue anexo")));
        const QJsonArray a = m.value(QStringLiteral("attachments")).toArray();
        ASSERT_EQ(a.size(), 1);
        anexos << a.first().toObject().value(QStringLiteral("filename")).toString();
    }
    anexos.sort();
    EXPECT_EQ(anexos, (QStringList{QStringLiteral("boleto%1.jpg").arg(faturas[2], 7, 10, QLatin1Char('0')),
                                   QStringLiteral("boleto0000900.jpg")}));
}

TEST_F(SlipEmail, OverdueListHoldsUnpaidInstalmentsDueBeforeToday)
{
    const QDate emissao(2026, 11, 15);
    ASSERT_EQ(GerarFinanceiroCobranca(c, 1, emissao, ListarClientesCobranca(c, 1)).gerados, 3);
    // all fall due on 10/12; one was paid in part
    semente::exec(c, QStringLiteral("UPDATE RECEBER_PARCELA P SET VALOR_RECEBIDO = 10 WHERE P.RECEBER = (SELECT R.RECEBER "
                                    "FROM RECEBER R WHERE R.CLIENTE = %1)")
                         .arg(semente_cobranca::kPrimeiroCliente));
    EXPECT_EQ(ListarParcelasCobranca(c, 1, emissao).size(), 3u);
    EXPECT_TRUE(ListarParcelasCobranca(c, 1, emissao, QDate(2026, 12, 10)).empty());
    EXPECT_EQ(ListarParcelasCobranca(c, 1, emissao, QDate(2026, 12, 11)).size(), 2u);
    EXPECT_TRUE(ListarParcelasCobranca(c, 2, emissao).empty());
    const EnvioBoleto manual = MensagemDaParcela(ListarParcelasCobranca(c, 1, emissao).front());
    EXPECT_EQ(manual.mensagem, QStringLiteral("Fatura com vencimento para 10/12/2026"));
    EXPECT_EQ(manual.destinatario, QStringLiteral("cliente21@exemplo.com.br"));
}

} // namespace
