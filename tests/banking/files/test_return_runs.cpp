// A bank return run as a whole: settled in chunks that each commit how far
// the run got, so a run killed halfway (a child process, SIGKILL) and read
// again settles each title once and in total what the file says; a file
// settled whole is refused when read again (with other line ends too); a
// title that cannot be settled is left for the next run without stopping
// the rest; two stations reading one file at once settle each title once.
// Every bank's reader is read over one table of the cases a return holds.
#include "banking/files/basa_return.h"
#include "banking/files/bradesco_records.h"
#include "banking/files/credisis_records.h"
#include "banking/files/general_return_layouts.h"
#include "banking/files/kit_bank_form_files.h"
#include "banking/files/sicoob_files.h"

#include "bank_file_db.h"
#include "bench/banking/open_instalments.h"
#include "killed_child.h"
#include "sicoob_return_file.h"
#include "../basa/basa_bar_code.h"
#include "../files_bradesco_credisis/golden_line.h"

#include "core/kernel/working_context.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

#include <gtest/gtest.h>

namespace
{

constexpr int kPrimeiraRun = 5000;
constexpr int kTitulosRun = 600; // more than one chunk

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
    void conferirCasos(const ResultadoRetorno &r, const Decimal &tarifa = dec("1.85"));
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
                                                     {QString::fromLatin1(kMatarFilho), QString::number(kTitulosPorLoteRetorno + 50)}},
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
// account got (paid less the bank's fee, 1,85 unless the layout has none)
void ReturnRuns::conferirCasos(const ResultadoRetorno &r, const Decimal &tarifa)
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
        EXPECT_EQ(entradaNoCaixa(fatura), dec(k.pago) - tarifa);
        EXPECT_EQ(dbvalue::toDecimal(scalar(
                      QStringLiteral("SELECT SUM(CASE WHEN CT.CONTA_DEVEDORA = 300 THEN CT.VALOR ELSE 0 END) - "
                                     "SUM(CASE WHEN CT.CONTA_CREDORA = 300 THEN CT.VALOR ELSE 0 END) FROM RECEBER_BAIXA B "
                                     "JOIN RECEBER_BAIXA_LANCAMENTO L ON L.NUMERO = B.NUMERO JOIN CONTABIL CT ON "
                                     "CT.LANCAMENTO = L.CONTABIL WHERE B.FATURA = %1")
                          .arg(fatura))),
                  dec(k.pago) - tarifa);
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

    // a detail or the header cut short refuses the whole file, naming the
    // line, its length and the layout's
    const struct {
        int linha, corte;
        const char *mensagem;
    } cortes[] = {
        {3, 40,
         "Linha 4 do retorno: tem 360 caracteres, mas o registro de detalhe do retorno SICOOB CNAB 400 tem 400 (o "
         "arquivo está cortado ou não é deste layout).\nNenhum título foi baixado."},
        {0, 1,
         "Linha 1 do retorno: tem 399 caracteres, mas o registro de header do retorno SICOOB CNAB 400 tem 400 (o "
         "arquivo está cortado ou não é deste layout).\nNenhum título foi baixado."},
    };
    const int caixaAntes = contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA"));
    for (const auto &c : cortes) {
        QStringList cortado = linhas;
        cortado[c.linha].chop(c.corte);
        const QString arquivoCortado = QDir(pasta.path()).filePath(QStringLiteral("cortado.ret"));
        retorno_teste::gravar(arquivoCortado, cortado);
        try {
            lerRetorno(dm.CONEXAO, arquivoCortado);
            ADD_FAILURE() << "a cut line was read";
        } catch (const ArquivoBancoRecusado &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA")), caixaAntes);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RETORNO_ARQUIVO")), 0);
    }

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

// The other readers over the same cases, each file in its bank's layout:
// Bradesco's CNAB 400, CrediSIS's, and the slip kit's readers of the
// "Outros Bancos" form (Bradesco CNAB 400, Caixa CNAB 400 and CNAB 240). A
// line cut short, and in CNAB 240 a payment's T without its U, refuse the
// whole file naming the line, before anything settles; a file settled
// whole is refused when settled again.
namespace
{

// a layout's movement codes for the cases' "06" (paid), "02" (entry
// confirmed) and "03" (entry refused)
struct Movimentos {
    const char *pago, *confirmado, *recusado;
};
QString movimentoDoCaso(const CasoRetorno &k, const Movimentos &m)
{
    const QLatin1String c(k.movimento);
    return QString::fromLatin1(c == QLatin1String("06") ? m.pago : c == QLatin1String("02") ? m.confirmado : m.recusado);
}
QString zeros(long long v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')); }
// what the payer paid less the interest, plus the discount
Decimal principalDoCaso(const CasoRetorno &k)
{
    return dec(k.pago).sign() ? dec(k.pago) - dec(k.juros) + dec(k.desconto) : Decimal();
}
QString centavos13(const Decimal &v) { return zeros((v * Decimal(100)).toLongLong(), 13); }

// a CNAB 400 return header of the bank named at 77 (code and name), written on 16/12/2026
LinhaEsperada cabecalho400(const char *banco)
{
    LinhaEsperada h;
    h.em(1, "02RETORNO01COBRANCA").em(77, banco).em(95, "161226").em(395, "000001");
    return h;
}
// a CNAB 400 return of the cases: the header, the record `detalhe` gives
// for each case's instalment (numbered from 2), the trailer
QStringList retorno400(const QString &cabecalho, const std::function<LinhaEsperada(const CasoRetorno &, int)> &detalhe)
{
    QStringList l{cabecalho};
    int sequencia = 1;
    for (size_t i = 0; i < std::size(kCasosRetorno); ++i)
        l << detalhe(kCasosRetorno[i], kPrimeiraRun + int(i)).em(395, zeros(++sequencia, 6)).texto();
    l << LinhaEsperada().em(1, "9").em(395, zeros(++sequencia, 6)).texto();
    return l;
}

// CNAB 400 as Bradesco and Caixa lay it: the firm's number of the title at
// 38, Bradesco's nosso número at 71, the face value at 153, the fee at 176,
// the discount at 241, the amount paid at 254, the interest at 267 and the
// credit date at `credito`
QStringList retorno400DosCasos(const char *banco, const Movimentos &m, int credito, int desconto = 241, int tarifa = 176)
{
    LinhaEsperada cabecalho = cabecalho400(banco);
    cabecalho.em(27, "00000000000004567890").em(109, "00001");
    return retorno400(cabecalho.texto(), [&](const CasoRetorno &k, int fatura) {
        const QString numero = zeros(fatura, 11);
        return LinhaEsperada()
            .em(1, "10211222333000181000")
            .em(21, "00090123400123456")
            .em(38, QString::number(fatura))
            .em(63, "00000000")
            .em(71, numero + TBradesco::DigitoNossoNumero(QStringLiteral("009"), numero))
            .em(109, movimentoDoCaso(k, m))
            .em(111, "151226")
            .em(117, zeros(fatura, 10))
            .em(147, "311226")
            .em(153, QString(140, QLatin1Char('0')))
            .em(153, Centavos("100"))
            .em(tarifa, Centavos("1.85"))
            .em(desconto, Centavos(k.desconto))
            .em(254, Centavos(k.pago))
            .em(267, Centavos(k.juros))
            .em(credito, "151226");
    });
}

QStringList retornoBradescoDosCasos() { return retorno400DosCasos("237BRADESCO", {"06", "02", "03"}, 296); }
// Caixa's CNAB 400 (SIGCB) keeps the standard block and has its own
// identity of the title: the firm's number at 32-56 and the nosso número
// (modality "14" and the instalment in 15 digits) at 57-73
QStringList retornoCaixa400DosCasos()
{
    QStringList l = retorno400DosCasos("104C ECON FEDERAL", {"21", "01", "99"}, 294);
    for (qsizetype i = 1; i + 1 < l.size(); ++i) {
        const int fatura = kPrimeiraRun + int(i - 1);
        l[i].replace(31, 42, QString::number(fatura).leftJustified(25) + QStringLiteral("14") + zeros(fatura, 15));
    }
    return l;
}

// The kit's other CNAB 400 readers of the "Outros Bancos" form on the same
// standard block; each bank's codes of payment, confirmation and refusal,
// and its places of the discount, fee and credit date where they differ
QStringList retornoFamilia400(const char *banco) { return retorno400DosCasos(banco, {"06", "01", "99"}, 111); }
QStringList retornoBcn() { return retorno400DosCasos("291BCN", {"06", "01", "99"}, 111, 241, 202); }
QStringList retornoBanestes() { return retorno400DosCasos("021BANESTES", {"06", "02", "03"}, 111); }
QStringList retornoMercantil() { return retorno400DosCasos("389MERCANTIL", {"06", "02", "03"}, 296); }
QStringList retornoBoston() { return retorno400DosCasos("479BANKBOSTON", {"06", "02", "03"}, 286, 228); }

// Banco Real's return gives no number of the firm's (its reader leaves 38-62
// unread, here blank): the instalment is in the nosso número at 45-59, the
// setup's agreement "123" followed by the instalment, as the slip prints it
QStringList retornoReal()
{
    QStringList l = retorno400DosCasos("275BANCO REAL", {"06", "02", "03"}, 296);
    for (qsizetype i = 1; i + 1 < l.size(); ++i) {
        const int fatura = kPrimeiraRun + int(i - 1);
        l[i].replace(37, 25, QString(25, QLatin1Char(' ')));
        l[i].replace(44, 15, (QStringLiteral("123") + zeros(fatura, 4)).rightJustified(15, QLatin1Char('0')));
    }
    return l;
}

// SICOOB's CNAB 400, as the program's own SICOOB reader takes it
QStringList retornoSicoobDosCasos()
{
    std::vector<std::string> faturas;
    std::vector<retorno_teste::Titulo> titulos;
    for (size_t i = 0; i < std::size(kCasosRetorno); ++i)
        faturas.push_back(std::to_string(kPrimeiraRun + int(i)));
    for (size_t i = 0; i < std::size(kCasosRetorno); ++i) {
        const CasoRetorno &k = kCasosRetorno[i];
        titulos.push_back({faturas[i].c_str(), k.movimento, k.pago, k.juros, k.desconto});
    }
    return retorno_teste::linhas(titulos);
}

// CrediSIS, at SICOOB's CNAB 400 positions: the title's value at 153 (each
// case's principal: the cooperative takes only a payment of the title's
// value with its interest less its discount), the fee at 182, the discount
// at 241, the amount paid at 254, the interest at 267
QStringList retornoCrediSISDosCasos()
{
    LinhaEsperada cabecalho = cabecalho400("097");
    cabecalho.em(27, "1234").em(32, "000123456").em(47, "MERCADO DO POVO LTDA");
    return retorno400(cabecalho.texto(), [](const CasoRetorno &k, int fatura) {
        return LinhaEsperada()
            .em(1, "10211222333000181123400012345" "6")
            .em(57, QStringLiteral("09711234000345") + zeros(fatura, 6))
            .em(77, movimentoDoCaso(k, {"06", "02", "03"}))
            .em(79, "141226")
            .em(85, zeros(fatura, 10))
            .em(147, "311226")
            .em(153, centavos13(principalDoCaso(k)))
            .em(176, "151226")
            .em(182, dec(k.pago).sign() ? "0000185" : "0000000")
            .em(241, Centavos(k.desconto))
            .em(254, Centavos(k.pago))
            .em(267, Centavos(k.juros));
    });
}

// Caixa CNAB 240: file header, batch header, per title its T (the nosso
// número's modality and sequence at 40-56, the firm's number at 59, the fee
// at 199) and its U (interest, discount, amount paid,
// credit date), the two trailers
QStringList retornoCaixa240DosCasos()
{
    const auto c15 = [](const char *v) { return centavos15(v); };
    QStringList l{LinhaEsperada(240).em(1, "104").em(8, "0").em(53, "03001").em(143, "2").texto(),
                  LinhaEsperada(240).em(1, "104").em(8, "1").em(9, "T01").em(184, "00000001").em(192, "15122026").texto()};
    for (size_t i = 0; i < std::size(kCasosRetorno); ++i) {
        const CasoRetorno &k = kCasosRetorno[i];
        const int fatura = kPrimeiraRun + int(i);
        l << LinhaEsperada(240)
                 .em(1, "104")
                 .em(8, "3")
                 .em(14, "T")
                 .em(16, k.movimento)
                 .em(40, QStringLiteral("14") + zeros(fatura, 15))
                 .em(59, zeros(fatura, 11))
                 .em(74, "31122026")
                 .em(82, c15("100"))
                 .em(133, "2")
                 .em(135, "12345678000195")
                 .em(149, "MERCADO BOM")
                 .em(199, c15("1.85"))
                 .texto();
        l << LinhaEsperada(240)
                 .em(1, "104")
                 .em(8, "3")
                 .em(14, "U")
                 .em(16, k.movimento)
                 .em(18, QString(120, QLatin1Char('0')))
                 .em(18, c15(k.juros))
                 .em(33, c15(k.desconto))
                 .em(78, c15(k.pago))
                 .em(138, "15122026")
                 .em(146, "15122026")
                 .texto();
    }
    l << LinhaEsperada(240).em(1, "104").em(8, "5").texto() << LinhaEsperada(240).em(1, "104").em(8, "9").texto();
    return l;
}

// the kit's reader of the bank `banco`, as the "Outros Bancos" form calls it
std::vector<TituloRetorno> lerPeloKit(int banco, const QStringList &linhas)
{
    BoletoArquivo boleto;
    boleto.existe = true;
    boleto.banco = banco;
    return LerRetornoKit(boleto, linhas, QDate(2026, 12, 18)).titulos;
}
std::vector<TituloRetorno> lerPeloKitReal(const QStringList &linhas)
{
    BoletoArquivo boleto;
    boleto.existe = true;
    boleto.banco = 275;
    boleto.convenio = QStringLiteral("123");
    return LerRetornoKit(boleto, linhas, QDate(2026, 12, 18)).titulos;
}

struct LeitorDosCasos {
    const char *nome;
    QStringList (*retorno)();
    std::vector<TituloRetorno> (*ler)(const QStringList &);
    const char *tarifa;  // what the bank kept of each payment
    int cortada;         // index of the line cut short
    int segmentoU = -1;  // CNAB 240: index of the first payment's segment U
};
void PrintTo(const LeitorDosCasos &l, std::ostream *os) { *os << l.nome; }

const LeitorDosCasos kLeitores[] = {
    {"Bradesco400", retornoBradescoDosCasos, [](const QStringList &l) { return TBradesco::LerRetorno(l).titulos; },
     "1.85", 3},
    {"CrediSIS", retornoCrediSISDosCasos, [](const QStringList &l) { return TCrediSIS::LerRetorno(l).titulos; }, "1.85",
     3},
    {"KitBradesco400", retornoBradescoDosCasos, [](const QStringList &l) { return lerPeloKit(237, l); }, "1.85", 3},
    {"KitCaixa400", retornoCaixa400DosCasos, [](const QStringList &l) { return lerPeloKit(104, l); }, "1.85", 3},
    {"KitCaixa240", retornoCaixa240DosCasos, [](const QStringList &l) { return lerPeloKit(104, l); }, "1.85", 4, 3},
    {"Kit745Citibank", [] { return retornoFamilia400("745CITIBANK"); }, [](const QStringList &l) { return lerPeloKit(745, l); },
     "1.85", 3},
    {"Kit291BCN", retornoBcn, [](const QStringList &l) { return lerPeloKit(291, l); }, "1.85", 3},
    {"Kit320BicBanco", [] { return retornoFamilia400("320BICBANCO"); }, [](const QStringList &l) { return lerPeloKit(320, l); },
     "1.85", 3},
    {"Kit353Santander", [] { return retornoFamilia400("353SANTANDER"); },
     [](const QStringList &l) { return lerPeloKit(353, l); }, "1.85", 3},
    {"Kit394BMC", [] { return retornoFamilia400("394BMC"); }, [](const QStringList &l) { return lerPeloKit(394, l); }, "1.85",
     3},
    {"Kit409Unibanco", [] { return retornoFamilia400("409UNIBANCO"); }, [](const QStringList &l) { return lerPeloKit(409, l); },
     "1.85", 3},
    {"Kit422Safra", [] { return retornoFamilia400("422SAFRA"); }, [](const QStringList &l) { return lerPeloKit(422, l); },
     "1.85", 3},
    {"Kit021Banestes", retornoBanestes, [](const QStringList &l) { return lerPeloKit(21, l); }, "1.85", 3},
    {"Kit389Mercantil", retornoMercantil, [](const QStringList &l) { return lerPeloKit(389, l); }, "1.85", 3},
    {"Kit756Sicoob", retornoSicoobDosCasos, [](const QStringList &l) { return lerPeloKit(756, l); }, "1.85", 3},
    // neither Banco Real's reader nor Bank Boston's takes a fee
    {"Kit275Real", retornoReal, lerPeloKitReal, "0", 3},
    {"Kit479BankBoston", retornoBoston, [](const QStringList &l) { return lerPeloKit(479, l); }, "0", 3},
};

} // namespace

class ReturnReaders : public ReturnRuns, public ::testing::WithParamInterface<LeitorDosCasos>
{
protected:
    // the reading refuses the file naming its line `linha` (from 1); nothing is settled
    void conferirRecusa(const QStringList &linhas, int linha)
    {
        try {
            GetParam().ler(linhas);
            ADD_FAILURE() << "read";
        } catch (const ArquivoBancoRecusado &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("inha %1").arg(linha))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    }
};

TEST_P(ReturnReaders, EachReaderSettlesWhatEachCaseOfTheReturnPaid)
{
    const LeitorDosCasos &leitor = GetParam();
    const QStringList linhas = leitor.retorno();
    QStringList cortado = linhas;
    cortado[leitor.cortada].truncate(linhas[leitor.cortada].size() == 240 ? 140 : 200);
    conferirRecusa(cortado, leitor.cortada + 1);
    if (leitor.segmentoU >= 0) {
        QStringList semU = linhas;
        semU.removeAt(leitor.segmentoU);
        conferirRecusa(semU, leitor.segmentoU);
    }

    const std::vector<TituloRetorno> titulos = leitor.ler(linhas);
    const ArquivoDoRetorno arquivo = IdentidadeArquivoRetorno(linhas);
    conferirCasos(BaixarRetorno(dm.CONEXAO, {semente_baixa::kConta, 1}, titulos, true, {}, arquivo), dec(leitor.tarifa));
    EXPECT_THROW(BaixarRetorno(dm.CONEXAO, {semente_baixa::kConta, 1}, titulos, true, {}, arquivo),
                 ArquivoBancoRecusado);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 4);
}

INSTANTIATE_TEST_SUITE_P(Leitores, ReturnReaders, ::testing::ValuesIn(kLeitores),
                         [](const auto &info) { return std::string(info.param.nome); });

// Caixa's readers find the instalment by the sequence of the nosso número
// (SIGCB), also where the firm's number came back blank or another
TEST(KitCaixaReturns, TheInstalmentIsTheSequenceOfTheNossoNumero)
{
    const struct {
        QStringList (*retorno)();
        int de, largura; // the firm's number
    } leiautes[] = {{retornoCaixa240DosCasos, 59, 11}, {retornoCaixa400DosCasos, 32, 25}};
    for (const auto &l : leiautes) {
        QStringList linhas = l.retorno();
        for (QString &linha : linhas)
            if (linha.size() == 240 ? linha.mid(13, 1) == QLatin1String("T") : linha.startsWith(QLatin1Char('1')))
                linha.replace(l.de - 1, l.largura, QString(l.largura, QLatin1Char(' ')));
        const std::vector<TituloRetorno> titulos = lerPeloKit(104, linhas);
        ASSERT_EQ(titulos.size(), std::size(kCasosRetorno));
        for (size_t i = 0; i < titulos.size(); ++i)
            EXPECT_EQ(titulos[i].chave, QString::number(kPrimeiraRun + int(i)));
    }
}

// Banco Real's instalment is what follows the setup's agreement in the
// nosso número's 15 digits; a number of another agreement, or one that is
// not all digits, finds none
TEST(KitRealReturns, TheInstalmentFollowsTheAgreementInTheNossoNumero)
{
    const struct {
        const char *nosso, *convenio, *fatura;
    } casos[] = {
        {"000000001235000", "123", "5000"},
        {"000000001230021", "123", "21"},
        {"000000001230021", "0123", "21"},   // the agreement's leading zeros
        {"000000000000021", "", "21"},       // no agreement: the number is the instalment
        {"000000001235000", "12", "35000"},  // another agreement reads another instalment
        {"000000009995000", "123", ""},      // not of this agreement
        {"00000000123021", "123", ""},       // fewer than the 4 digits the slip gives it
        {"0000000012350A0", "123", ""},
        {"               ", "123", ""},
        {"000000001230021", "1234567", ""}, // 17 digits do not fit the slip's 15
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nosso);
        EXPECT_EQ(FaturaDoNossoNumeroReal(QString::fromLatin1(c.nosso), QString::fromLatin1(c.convenio)),
                  QString::fromLatin1(c.fatura));
    }
}

// BASA's file of collections paid by bar code holds payments only (no
// confirmation, rejection or settlement by the program): the list of the
// received titles gives, per paid case, what the payer paid and the fee,
// and writes nothing; a record cut short stops the reading naming its line.
TEST_F(ReturnRuns, TheBasaReaderListsWhatEachPaymentOfTheReturnPaid)
{
    QStringList linhas{LinhaEsperada(150).em(1, "12").em(43, "003BANCO DA AMAZONIA").em(66, "20261216").texto()};
    std::vector<const CasoRetorno *> pagos;
    for (size_t i = 0; i < std::size(kCasosRetorno); ++i) {
        const CasoRetorno &k = kCasosRetorno[i];
        if (!k.recebido)
            continue;
        pagos.push_back(&k);
        linhas << LinhaEsperada(150)
                      .em(1, "G0001 0012345")
                      .em(22, "2026121520261215")
                      .em(38, codigoBarrasBasa(kPrimeiraRun + int(i)))
                      .em(82, zeros((dec(k.pago) * Decimal(100)).toLongLong(), 12))
                      .em(94, "0000185")
                      .em(101, zeros(linhas.size() + 1, 8))
                      .em(109, "000000772")
                      .texto();
    }
    linhas << LinhaEsperada(150).em(1, "9").texto();

    QStringList cortado = linhas;
    cortado[2].truncate(90);
    try {
        LerRecebidosBasa(dm.CONEXAO, 1, cortado);
        ADD_FAILURE() << "a cut line was read";
    } catch (const ConvertError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Linha 3 do retorno"))) << e.message().toStdString();
    }

    const std::vector<RecebidoBasa> recebidos = LerRecebidosBasa(dm.CONEXAO, 1, linhas);
    ASSERT_EQ(recebidos.size(), pagos.size());
    for (size_t i = 0; i < pagos.size(); ++i) {
        SCOPED_TRACE(pagos[i]->nome);
        EXPECT_EQ(recebidos[i].fatura, kPrimeiraRun + int(pagos[i] - kCasosRetorno));
        EXPECT_EQ(recebidos[i].valorRecebido, dec(pagos[i]->pago));
        EXPECT_EQ(recebidos[i].tarifa, dec("1.85"));
        EXPECT_EQ(recebidos[i].dataPagamento, QStringLiteral("15/12/2026"));
        EXPECT_EQ(recebido(recebidos[i].fatura), Decimal());
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
}
