// The selection and writing every remittance shares, on a database: open
// instalments of the working company only; the setup's number taken for
// the file and advanced once, after the file is whole; a failure midway
// leaves neither a file nor an advanced number; a file already there is not
// replaced.
#include "banking/files/remittance_common.h"

#include "bank_file_db.h"
#include "killed_child.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RemittanceCommon : public BankFileDb
{
protected:
    QTemporaryDir pasta;

    RemessaGravada gravar(const std::function<void(RegistroFixo::ArquivoSaida &, int)> &escrever)
    {
        return GravarRemessa(
            dm.CONEXAO, 1, semente_arquivos::kCobranca, pasta.path(),
            [](int s) { return QStringLiteral("remessa%1.txt").arg(s); }, 5, escrever);
    }
};

TEST_F(RemittanceCommon, SelectsTheOpenInstalmentsOfTheCompanyOnly)
{
    const auto parcelas =
        SelecionarParcelasRemessa(dm.CONEXAO, 1, semente_arquivos::kCobranca, QDate(2026, 12, 1), QDate(2026, 12, 1));
    std::vector<int> faturas;
    for (const ParcelaRemessa &p : parcelas)
        faturas.push_back(p.fatura);
    EXPECT_EQ(faturas, (std::vector<int>{21, 22, 23}));
    const ParcelaRemessa &p = parcelas[1];
    EXPECT_EQ(p.valor, dec("1234.50"));
    EXPECT_EQ(p.parcelas, QStringLiteral("2/4"));
    EXPECT_EQ(p.clienteCidade, QStringLiteral("CURITIBA"));
    EXPECT_EQ(p.cedente, QStringLiteral("123"));
    EXPECT_EQ(p.empresaCNPJ, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(p.multa, dec("2"));

    EXPECT_TRUE(SelecionarParcelasRemessa(dm.CONEXAO, 1, semente_arquivos::kCobranca, QDate(2026, 12, 2),
                                          QDate(2026, 12, 31))
                    .empty());
    EXPECT_EQ(SelecionarParcelasPedido(dm.CONEXAO, 1, semente_arquivos::kPedido).size(), 3u);
    EXPECT_TRUE(SelecionarParcelasPedido(dm.CONEXAO, 1, 900).empty()); // company 2's order
}

TEST_F(RemittanceCommon, TakesTheSetupsNumberAndAdvancesItOnceTheFileIsWhole)
{
    const RemessaGravada r = gravar([](RegistroFixo::ArquivoSaida &a, int s) {
        a.gravar(QStringLiteral("%1").arg(s, 5, 10, QLatin1Char('0')));
        a.gravar(QStringLiteral("fim  "));
    });
    EXPECT_EQ(r.sequencia, 7);
    EXPECT_EQ(r.linhas, 2);
    EXPECT_EQ(QFileInfo(r.caminho).fileName(), QStringLiteral("remessa7.txt"));
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(r.caminho), (QStringList{QStringLiteral("00007"), QStringLiteral("fim  ")}));
    EXPECT_EQ(remessa(), 8);
    EXPECT_EQ(remessa(2), 1); // the other company's setup is untouched

    // the next remittance gets a file of its own
    const RemessaGravada segunda = gravar([](RegistroFixo::ArquivoSaida &a, int) { a.gravar(QStringLiteral("xxxxx")); });
    EXPECT_EQ(QFileInfo(segunda.caminho).fileName(), QStringLiteral("remessa8.txt"));
    EXPECT_EQ(remessa(), 9);
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(r.caminho).size(), 2);
}

TEST_F(RemittanceCommon, AFailureMidwayLeavesNoFileAndTheNumberAsItWas)
{
    EXPECT_THROW(gravar([](RegistroFixo::ArquivoSaida &a, int) {
                     a.gravar(QStringLiteral("12345"));
                     a.gravar(QStringLiteral("longa demais"));
                 }),
                 RegistroFixo::ArquivoInvalido);
    EXPECT_EQ(remessa(), 7);
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(dm.CONEXAO.InTransaction());

    // a file of the name already there is kept, and the number too
    QFile existente(QDir(pasta.path()).filePath(QStringLiteral("remessa7.txt")));
    ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
    existente.write("enviado\r\n");
    existente.close();
    EXPECT_THROW(gravar([](RegistroFixo::ArquivoSaida &a, int) { a.gravar(QStringLiteral("12345")); }),
                 ArquivoBancoRecusado);
    EXPECT_EQ(remessa(), 7);
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(existente.fileName()), QStringList{QStringLiteral("enviado")});
}

TEST(NomeArquivo, DatabaseTextsBecomeSafeFileNames)
{
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("../São João/1 2")), QStringLiteral("___Sao_Joao_1_2"));
    EXPECT_EQ(NomeArquivoSeguro(QStringLiteral("3001-0_12")), QStringLiteral("3001-0_12"));
}

// The remittance is recorded with the instalments it sends before its file
// takes its name: a run killed in its commit (a child process, SIGKILL)
// leaves only a temporary file, which the next run clears, writing the same
// file under the same number; a run stopped after its commit has its file
// named by the next run; an instalment is sent once, and one partly
// received is left out and named.
class RemittanceSentOnce : public RemittanceCommon
{
protected:
    std::vector<ParcelaRemessa> selecao()
    {
        return SelecionarParcelasRemessa(dm.CONEXAO, 1, semente_arquivos::kCobranca, QDate(2026, 12, 1),
                                         QDate(2026, 12, 31));
    }
    RemessaGravada enviar(const std::vector<ParcelaRemessa> &parcelas, const std::function<void()> &antes = {})
    {
        return GravarRemessa(
            dm.CONEXAO, 1, semente_arquivos::kCobranca, pasta.path(),
            [](int s) { return QStringLiteral("remessa%1.txt").arg(s); }, 5,
            [&](RegistroFixo::ArquivoSaida &a, int s) {
                for (const ParcelaRemessa &p : parcelas)
                    a.gravar(QStringLiteral("%1%2").arg(s).arg(p.fatura, 4, 10, QLatin1Char('0')));
            },
            parcelas, 1, antes);
    }
    QStringList arquivos() { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(RemittanceSentOnce, ARunStoppedInItsCommitLeavesNoNumberAndTheNextWritesTheSameFile)
{
    const std::vector<ParcelaRemessa> parcelas = selecao();
    ASSERT_EQ(parcelas.size(), 3u);
    // a failure right before the commit: nothing recorded, no file at all
    EXPECT_THROW(enviar(parcelas, [] { throw DbError(QStringLiteral("queda")); }), DbError);
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(remessa(), 7);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM REMESSA_PARCELA")), 0);

    // a process killed with SIGKILL in its commit: the engine forgets its
    // transaction; it leaves at most the temporary file of the number
    dm.CONEXAO.Close();
    db.conn().Close();
    QString saida;
    const bool morto = processo_filho::MatarNaMarca(
        QStringLiteral("RemittanceChild.StopsInItsCommit"),
        {{QStringLiteral("ERP_REMESSA_FILHO_BANCO"), db.address()}, {QStringLiteral("ERP_REMESSA_FILHO_PASTA"), pasta.path()}},
        &saida);
    db.conn().Open();
    dm.CONEXAO.Open();
    ASSERT_TRUE(morto) << saida.toStdString();
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("remessa7.txt.tmp")});
    EXPECT_EQ(remessa(), 7);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM REMESSA_ARQUIVO")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM REMESSA_PARCELA")), 0);
    const RemessaGravada r = enviar(parcelas);
    EXPECT_EQ(r.sequencia, 7);
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("remessa7.txt")});
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(r.caminho),
              (QStringList{QStringLiteral("70021"), QStringLiteral("70022"), QStringLiteral("70023")}));
    EXPECT_EQ(remessa(), 8);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM REMESSA_ARQUIVO WHERE EMPRESA = 1 AND REMESSA = 7 AND "
                                    "ARQUIVO = 'remessa7.txt' AND LINHAS = 3")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM REMESSA_PARCELA WHERE EMPRESA = 1 AND REMESSA = 7")), 3);

    // a run stopped after its commit: its file takes its name on the next run
    ASSERT_TRUE(QFile::rename(r.caminho, r.caminho + QStringLiteral(".tmp")));
    exec(QStringLiteral("UPDATE RECEBER SET EMISSAO = '2026-12-02' WHERE RECEBER = 11"));
    EXPECT_TRUE(selecao().empty()); // everything was sent
    EXPECT_EQ(enviar({}).sequencia, 8);
    EXPECT_EQ(arquivos(), (QStringList{QStringLiteral("remessa7.txt"), QStringLiteral("remessa8.txt")}));
}

// the child of the test above: its remittance run waits to be killed right
// before its commit; nothing when started by ctest
TEST(RemittanceChild, StopsInItsCommit)
{
    const QString endereco = qEnvironmentVariable("ERP_REMESSA_FILHO_BANCO");
    if (endereco.isEmpty())
        GTEST_SKIP() << "run by the remittance test";
    RAVAzorudi dm;
    processo_filho::AbrirBancoDoFilho(dm, endereco);
    const std::vector<ParcelaRemessa> parcelas = SelecionarParcelasRemessa(
        dm.CONEXAO, 1, semente_arquivos::kCobranca, QDate(2026, 12, 1), QDate(2026, 12, 31));
    GravarRemessa(
        dm.CONEXAO, 1, semente_arquivos::kCobranca, qEnvironmentVariable("ERP_REMESSA_FILHO_PASTA"),
        [](int s) { return QStringLiteral("remessa%1.txt").arg(s); }, 5,
        [&](RegistroFixo::ArquivoSaida &a, int s) {
            for (const ParcelaRemessa &p : parcelas)
                a.gravar(QStringLiteral("%1%2").arg(s).arg(p.fatura, 4, 10, QLatin1Char('0')));
        },
        parcelas, 1, [] { processo_filho::EsperarAMorte(); });
    ADD_FAILURE() << "the remittance was committed";
}

TEST_F(RemittanceSentOnce, AnInstalmentGoesToTheBankOnce)
{
    const std::vector<ParcelaRemessa> parcelas = selecao();
    enviar(parcelas);
    // the next remittance of the period sends nothing already sent
    EXPECT_TRUE(selecao().empty());
    EXPECT_EQ(SelecionarParcelasPedido(dm.CONEXAO, 1, semente_arquivos::kPedido).size(), 0u);
    // another workstation that selected them before is refused whole
    try {
        enviar(parcelas);
        ADD_FAILURE() << "sent twice";
    } catch (const ArquivoBancoRecusado &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A fatura 21 já foi enviada ao banco na remessa 7: nada foi gravado."));
    }
    EXPECT_EQ(remessa(), 8);
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("remessa7.txt")});
}

TEST_F(RemittanceSentOnce, APartlyReceivedInstalmentStaysOutAndIsNamed)
{
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 500 WHERE FATURA = 22"));
    std::vector<int> faturas;
    for (const ParcelaRemessa &p : selecao())
        faturas.push_back(p.fatura);
    EXPECT_EQ(faturas, (std::vector<int>{21, 23}));
    EXPECT_EQ(ParcelasForaDaRemessa(dm.CONEXAO, 1, semente_arquivos::kCobranca, QDate(2026, 12, 1), QDate(2026, 12, 31)),
              QStringList{QStringLiteral("Fatura 22: recebido 500,00 de 1234,50; o saldo não é enviado como novo título.")});
    // sent before it was partly received: the bank holds it at its whole value
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 0 WHERE FATURA = 22"));
    enviar(selecao());
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 500 WHERE FATURA = 22"));
    EXPECT_TRUE(selecao().empty());
    EXPECT_EQ(ParcelasForaDaRemessa(dm.CONEXAO, 1, semente_arquivos::kCobranca, QDate(2026, 12, 1), QDate(2026, 12, 31)),
              QStringList{QStringLiteral("Fatura 22: enviada na remessa 7 e recebido 500,00 de 1234,50; altere o "
                                         "valor no banco.")});
}
