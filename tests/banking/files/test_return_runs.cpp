// A bank return run as a whole: settled in chunks that each commit how far
// the run got, so a run killed halfway (a child process, SIGKILL) and read
// again settles each title once and in total what the file says; a file
// settled whole is refused when read again (with other line ends too); a
// title that cannot be settled is left for the next run without stopping
// the rest; two stations reading one file at once settle each title once.
#include "banking/files/general_return_layouts.h"
#include "banking/files/sicoob_files.h"

#include "bank_file_db.h"
#include "bench/banking/open_instalments.h"
#include "killed_child.h"
#include "sicoob_return_file.h"

#include "core/kernel/working_context.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace
{

constexpr int kPrimeiraRun = 5000;
constexpr int kTitulosRun = 600; // more than two chunks

const char *kCaminhoFilho = "ERP_RETORNO_FILHO_BANCO";
const char *kArquivoFilho = "ERP_RETORNO_FILHO_ARQUIVO";
const char *kMatarFilho = "ERP_RETORNO_FILHO_MATAR"; // the title after which the child waits to be killed

// the return of the run: every instalment paid 100,00 with 1,50 interest
QStringList retornoDaRun()
{
    std::vector<std::string> faturas;
    for (int i = 0; i < kTitulosRun; ++i)
        faturas.push_back(std::to_string(kPrimeiraRun + i));
    std::vector<retorno_teste::Titulo> titulos;
    for (const std::string &f : faturas)
        titulos.push_back({f.c_str(), "06", "101.50", "1.50"});
    return retorno_teste::linhas(titulos);
}

ResultadoRetorno lerRetorno(Connection &c, const QString &caminho, const ProgressoImportacao &progresso = {})
{
    return ProcessarRetornoSicoob(c, LerBoletoArquivo(c, 1, semente_arquivos::kCobranca), caminho,
                                  {semente_baixa::kConta, 1}, true, progresso);
}

} // namespace

class ReturnRuns : public BankFileDb
{
protected:
    void SetUp() override
    {
        BankFileDb::SetUp();
        medicao::ParcelasAbertas(dm.CONEXAO, kPrimeiraRun, kTitulosRun, 756, semente_arquivos::kCobranca);
        caminho = QDir(pasta.path()).filePath(QStringLiteral("retorno.ret"));
        retorno_teste::gravar(caminho, retornoDaRun());
    }
    // each instalment of the run settled once, for what the file paid
    void conferirUmaVezCada()
    {
        const QString daRun = QStringLiteral(" FROM RECEBER_BAIXA WHERE FATURA BETWEEN %1 AND %2")
                                  .arg(kPrimeiraRun)
                                  .arg(kPrimeiraRun + kTitulosRun - 1);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*)") + daRun), kTitulosRun);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(DISTINCT FATURA)") + daRun), kTitulosRun);
        EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(VALOR_RECEBIDO + JUROS)") + daRun)),
                  Decimal(kTitulosRun) * dec("101.50"));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE FATURA BETWEEN %1 AND %2 AND "
                                        "VALOR_RECEBIDO = 100")
                             .arg(kPrimeiraRun)
                             .arg(kPrimeiraRun + kTitulosRun - 1)),
                  kTitulosRun);
        // the cash book holds what the bank credited: paid less the fee
        EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral(
                      "SELECT SUM(C.CREDITO - C.DEBITO) FROM RECEBER_BAIXA B JOIN RECEBER_BAIXA_LANCAMENTO L ON "
                      "L.NUMERO = B.NUMERO JOIN CAIXA C ON C.NUMERO = L.CAIXA WHERE B.FATURA >= %1")
                                                .arg(kPrimeiraRun))),
                  Decimal(kTitulosRun) * (dec("101.50") - dec("1.85")));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RETORNO_ARQUIVO WHERE CONCLUIDO = 'S' AND "
                                        "PROCESSADOS = %1 AND TITULOS = %1 AND BANCO = 756")
                             .arg(kTitulosRun)),
                  1);
    }
    // the file read again: refused whole, nothing settled
    void conferirRecusaDoSegundo(const QString &arquivo)
    {
        const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA"));
        try {
            lerRetorno(dm.CONEXAO, arquivo);
            ADD_FAILURE() << "read twice";
        } catch (const ArquivoBancoRecusado &e) {
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Este arquivo de retorno já foi processado em")))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().endsWith(QStringLiteral("nenhum título foi baixado."))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), antes);
    }
    // the test's connections let go of the database, so that a child process
    // may open it on the embedded engine
    void soltarBanco()
    {
        dm.CONEXAO.Close();
        db.conn().Close();
    }
    void retomarBanco()
    {
        db.conn().Open();
        dm.CONEXAO.Open();
    }
    void conferirCasos(const ResultadoRetorno &r);
    QTemporaryDir pasta;
    QString caminho;
};

TEST_F(ReturnRuns, AFileSettledWholeIsRefusedWhenReadAgainWithOtherLineEnds)
{
    const ResultadoRetorno r = lerRetorno(dm.CONEXAO, caminho);
    EXPECT_EQ(r.quantos(SituacaoRetorno::Baixado), kTitulosRun) << r.resumo().left(400).toStdString();
    conferirUmaVezCada();
    // the same file, LF line ends
    const QString outro = QDir(pasta.path()).filePath(QStringLiteral("retorno_lf.ret"));
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (const QString &l : retornoDaRun())
        f.write(l.toLatin1() + "\n");
    f.close();
    conferirRecusaDoSegundo(outro);
    conferirRecusaDoSegundo(caminho);
    // a listing writes nothing and is not refused
    EXPECT_EQ(ProcessarRetornoSicoob(dm.CONEXAO, LerBoletoArquivo(dm.CONEXAO, 1, semente_arquivos::kCobranca), caminho,
                                     {semente_baixa::kConta, 1}, false)
                  .titulos.size(),
              size_t(kTitulosRun));
}

TEST_F(ReturnRuns, ACancelledRunGoesOnWhereItStoppedAndATitleLockedByAnotherStationIsLeftForTheNextRun)
{
    // an instalment another station holds past the wait is left, the rest goes on
    // (past the connection's lock timeout)
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    outra.StartTransaction();
    Query trava(&outra);
    trava.setSQL(QStringLiteral("UPDATE RECEBER_PARCELA SET DIAS = DIAS WHERE FATURA = %1").arg(kPrimeiraRun + 3));
    trava.ExecSQL();

    const ResultadoRetorno parte =
        lerRetorno(dm.CONEXAO, caminho, [](int feitos, int) { return feitos < 300; });
    EXPECT_TRUE(parte.cancelado);
    EXPECT_EQ(parte.quantos(SituacaoRetorno::Baixado), 299);
    ASSERT_EQ(parte.titulos[3].situacao, SituacaoRetorno::Recusado);
    EXPECT_TRUE(parte.resumo().contains(QStringLiteral("Linha 5: Fatura : %1").arg(kPrimeiraRun + 3)))
        << parte.resumo().left(300).toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT PROCESSADOS FROM RETORNO_ARQUIVO")), 300);
    EXPECT_EQ(contar(QStringLiteral("SELECT TITULO FROM RETORNO_PENDENTE")), 3);
    outra.Rollback();

    const ResultadoRetorno resto = lerRetorno(dm.CONEXAO, caminho);
    EXPECT_FALSE(resto.cancelado);
    EXPECT_EQ(resto.quantos(SituacaoRetorno::Baixado), kTitulosRun - 299) << resto.resumo().left(400).toStdString();
    EXPECT_EQ(resto.titulos[3].situacao, SituacaoRetorno::Baixado);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RETORNO_PENDENTE")), 0);
    conferirUmaVezCada();
    conferirRecusaDoSegundo(caminho);
}

TEST_F(ReturnRuns, AReturnKilledHalfwayAndReadAgainSettlesEachTitleOnce)
{
    soltarBanco();
    QString saida;
    const bool morto = processo_filho::MatarNaMarca(QStringLiteral("ReturnRunsChild.SettlesTheReturn"),
                                                    {{QString::fromLatin1(kCaminhoFilho), db.address()},
                                                     {QString::fromLatin1(kArquivoFilho), caminho},
                                                     {QString::fromLatin1(kMatarFilho), QStringLiteral("400")}},
                                                    &saida);
    retomarBanco();
    ASSERT_TRUE(morto) << saida.toStdString();
    // the first chunk was committed, the second died with the child
    const int feitos = contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA >= %1").arg(kPrimeiraRun));
    EXPECT_EQ(feitos, kTitulosPorLoteRetorno);
    EXPECT_EQ(contar(QStringLiteral("SELECT PROCESSADOS FROM RETORNO_ARQUIVO")), feitos);

    const ResultadoRetorno r = lerRetorno(dm.CONEXAO, caminho);
    EXPECT_EQ(r.quantos(SituacaoRetorno::Baixado), kTitulosRun - feitos) << r.resumo().left(400).toStdString();
    conferirUmaVezCada();
    conferirRecusaDoSegundo(caminho);
}

TEST_F(ReturnRuns, TwoProcessesReadingTheSameFileAtOnceSettleEachTitleOnce)
{
    if (!TestDatabase::viaServer())
        GTEST_SKIP() << "two processes at once need the Firebird server (the server stage)";
    QProcess outra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCaminhoFilho), db.address());
    env.insert(QString::fromLatin1(kArquivoFilho), caminho);
    outra.setProcessEnvironment(env);
    outra.setProcessChannelMode(QProcess::MergedChannels);
    outra.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ReturnRunsChild.SettlesTheReturn")});
    ASSERT_TRUE(outra.waitForStarted(10000));
    int aqui = 0;
    try {
        aqui = lerRetorno(dm.CONEXAO, caminho).quantos(SituacaoRetorno::Baixado);
    } catch (const ArquivoBancoRecusado &) {
        // the other finished the whole file before this one began
    }
    ASSERT_TRUE(outra.waitForFinished(240000));
    const QString saida = QString::fromLocal8Bit(outra.readAll());
    EXPECT_EQ(outra.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QLatin1String("[  PASSED  ] 1 test"))) << saida.toStdString();
    std::cout << "[          ] settled here: " << aqui << std::endl;
    conferirUmaVezCada();
}

// what the child process runs; nothing when started by ctest
TEST(ReturnRunsChild, SettlesTheReturn)
{
    const QString endereco = qEnvironmentVariable(kCaminhoFilho);
    if (endereco.isEmpty())
        GTEST_SKIP() << "run by the return-run tests";
    RAVAzorudi dm;
    processo_filho::AbrirBancoDoFilho(dm, endereco);
    const int matar = qEnvironmentVariableIntValue(kMatarFilho);
    try {
        lerRetorno(dm.CONEXAO, qEnvironmentVariable(kArquivoFilho), [&](int feitos, int) {
            if (matar && feitos == matar)
                processo_filho::EsperarAMorte();
            return true;
        });
    } catch (const ArquivoBancoRecusado &) {
        // the other station settled the whole file first
    }
    dm.CONEXAO.Close();
    VIVudorov = nullptr;
}

// The SICOOB CNAB 400 reader over the cases a return holds, one row each:
// what the instalment received, the settlement's interest and discount, and
// what the cash book got (paid less the bank's 1,85 fee); a file with a line
// cut short settles nothing.
namespace
{

struct CasoRetorno {
    const char *nome, *movimento, *pago, *juros, *desconto;
    const char *recebido; // by the instalment; null: nothing settled
};
const CasoRetorno kCasosRetorno[] = {
        {"paid in full", "06", "100.00", "0", "0", "100"},
        {"paid with interest", "06", "103.42", "3.42", "0", "100"},
        {"paid with discount and fee", "06", "95.00", "0", "5.00", "100"},
        {"paid partly", "06", "40.00", "0", "0", "40"},
        {"entry confirmed", "02", "0", "0", "0", nullptr},
        {"entry refused", "03", "0", "0", "0", nullptr},
};

// CNAB 240 cents of `valor` in 15 digits
QString centavos15(const char *valor)
{
    return QString::number((Decimal::fromString(QString::fromLatin1(valor)) * Decimal(100)).toLongLong())
        .rightJustified(15, QLatin1Char('0'));
}

// a CNAB 240 return of the cases, each title its T (the fee 1,85 at 199)
// and its U (what was paid, credited on 15/12/2026)
QStringList retorno240DosCasos()
{
    const auto linha = [](const QString &inicio) { return inicio.leftJustified(240, QLatin1Char(' ')); };
    QStringList l{linha(QStringLiteral("75600000")), linha(QStringLiteral("75600011T01  040"))};
    int seq = 0;
    for (size_t i = 0; i < std::size(kCasosRetorno); ++i) {
        const CasoRetorno &k = kCasosRetorno[i];
        const QString fatura = QString::number(kPrimeiraRun + int(i));
        QString t = QStringLiteral("75600013") + QString::number(++seq).rightJustified(5, QLatin1Char('0')) +
                    QStringLiteral("T ") + QString::fromLatin1(k.movimento) + QString(20, QLatin1Char(' ')) +
                    fatura.leftJustified(20) + QStringLiteral("1") + fatura.leftJustified(15) +
                    QStringLiteral("31122026") + centavos15("100");
        t = t.leftJustified(198) + centavos15("1.85");
        l << linha(t);
        l << linha(QStringLiteral("75600013") + QString::number(++seq).rightJustified(5, QLatin1Char('0')) +
                   QStringLiteral("U ") + QString::fromLatin1(k.movimento) + centavos15(k.juros) +
                   centavos15(k.desconto) + centavos15("0") + centavos15("0") + centavos15(k.pago) +
                   centavos15(k.pago) + centavos15("0") + centavos15("0") + QStringLiteral("1512202615122026"));
    }
    l << linha(QStringLiteral("75600015")) << linha(QStringLiteral("75699999"));
    return l;
}

} // namespace

// the instalments of the cases: what each received, its settlement's
// interest and discount, and what the cash book and the bank's chart
// account got (paid less the bank's 1,85 fee)
void ReturnRuns::conferirCasos(const ResultadoRetorno &r)
{
    ASSERT_EQ(r.titulos.size(), std::size(kCasosRetorno));
    for (size_t i = 0; i < std::size(kCasosRetorno); ++i) {
        const CasoRetorno &k = kCasosRetorno[i];
        const int fatura = kPrimeiraRun + int(i);
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(r.titulos[i].situacao, k.recebido ? SituacaoRetorno::Baixado : SituacaoRetorno::Ignorado)
            << r.titulos[i].mensagem.toStdString();
        if (!k.recebido) {
            EXPECT_EQ(recebido(fatura), Decimal());
            EXPECT_TRUE(baixa(fatura).empty());
            EXPECT_EQ(entradaNoCaixa(fatura), Decimal());
            continue;
        }
        EXPECT_EQ(recebido(fatura), dec(k.recebido));
        EXPECT_EQ(baixa(fatura), (std::vector<Decimal>{dec(k.recebido), dec(k.juros), dec(k.desconto)}));
        EXPECT_EQ(entradaNoCaixa(fatura), dec(k.pago) - dec("1.85"));
        EXPECT_EQ(dbvalue::toDecimal(scalar(
                      QStringLiteral("SELECT SUM(CASE WHEN CT.CONTA_DEVEDORA = 300 THEN CT.VALOR ELSE 0 END) - "
                                     "SUM(CASE WHEN CT.CONTA_CREDORA = 300 THEN CT.VALOR ELSE 0 END) FROM RECEBER_BAIXA B "
                                     "JOIN RECEBER_BAIXA_LANCAMENTO L ON L.NUMERO = B.NUMERO JOIN CONTABIL CT ON "
                                     "CT.LANCAMENTO = L.CONTABIL WHERE B.FATURA = %1")
                          .arg(fatura))),
                  dec(k.pago) - dec("1.85"));
    }
}

TEST_F(ReturnRuns, TheSicoobReaderSettlesWhatEachCaseOfTheReturnPaid)
{
    const auto &casos = kCasosRetorno;
    std::vector<std::string> faturas;
    std::vector<retorno_teste::Titulo> titulos;
    for (size_t i = 0; i < std::size(casos); ++i)
        faturas.push_back(std::to_string(kPrimeiraRun + int(i)));
    for (size_t i = 0; i < std::size(casos); ++i)
        titulos.push_back({faturas[i].c_str(), casos[i].movimento, casos[i].pago, casos[i].juros, casos[i].desconto});
    const QStringList linhas = retorno_teste::linhas(titulos);

    // a line cut short refuses the whole file, naming the line
    QStringList cortado = linhas;
    cortado[3].chop(40);
    const QString arquivoCortado = QDir(pasta.path()).filePath(QStringLiteral("cortado.ret"));
    retorno_teste::gravar(arquivoCortado, cortado);
    try {
        lerRetorno(dm.CONEXAO, arquivoCortado);
        ADD_FAILURE() << "a cut line was read";
    } catch (const ArquivoBancoRecusado &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("4"))) << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Nenhum título foi baixado"))) << e.mensagem().toStdString();
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RETORNO_ARQUIVO")), 0);

    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("casos.ret"));
    retorno_teste::gravar(arquivo, linhas);
    conferirCasos(lerRetorno(dm.CONEXAO, arquivo));
}

// The general reader's CNAB 240 over the same cases: a line cut short and a
// payment's T without its U refuse the whole file before anything settles.
TEST_F(ReturnRuns, TheGeneralCnab240ReaderSettlesWhatEachCaseOfTheReturnPaid)
{
    const QStringList linhas = retorno240DosCasos();
    QStringList cortado = linhas;
    cortado[4].truncate(140);
    EXPECT_ANY_THROW(LerRetornoGeral(LayoutRetornoGeral::Cnab240, cortado));
    QStringList semU = linhas;
    semU.removeAt(3);
    try {
        LerRetornoGeral(LayoutRetornoGeral::Cnab240, semU);
        ADD_FAILURE() << "a T without its U was read";
    } catch (const ArquivoBancoRecusado &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 3 do arquivo de retorno"))) << e.mensagem().toStdString();
    }

    std::vector<TituloRetorno> titulos;
    for (const RegistroRetornoGeral &r : LerRetornoGeral(LayoutRetornoGeral::Cnab240, linhas))
        titulos.push_back(TituloDoRegistro(LayoutRetornoGeral::Cnab240, r, QDate(2026, 12, 18)));
    const ArquivoDoRetorno arquivo = IdentidadeArquivoRetorno(linhas);
    EXPECT_EQ(arquivo.banco, 756);
    conferirCasos(BaixarRetorno(dm.CONEXAO, {semente_baixa::kConta, 1}, titulos, true, {}, arquivo));
    EXPECT_THROW(BaixarRetorno(dm.CONEXAO, {semente_baixa::kConta, 1}, titulos, true, {}, arquivo),
                 ArquivoBancoRecusado);
}
