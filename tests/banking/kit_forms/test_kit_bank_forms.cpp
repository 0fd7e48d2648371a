// TfrmRemessaBoleto, one table row per bank of the slip kit: the setup typed
// decides the bank; the remittance of the setup's two open instalments is
// written as the kit's class writes it (a bank whose class writes nothing or
// is not available says so, and no file is written nor number taken); a
// return built by hand from the bank's layout settles the paid title once
// (the confirmation beside it is only listed, another company's title is not
// found) and a second reading settles
// nothing. The order form sends a Bradesco setup through the kit.
#include "banking/banking_registration.h"
#include "banking/files/kit_bank_form.h"
#include "banking/files/kit_bank_form_files.h"
#include "banking/files/order_remittance_form.h"

#include "../files/bank_file_db.h"
#include "../files/return_form_steps.h"
#include "../files/sicoob_return_file.h"
#include "../published_positions.h"
#include "../files_bradesco_credisis/golden_line.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form_driver.h"
#include "register_db.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

QString zeros(long long v, int n) { return QString::number(v).rightJustified(n, QLatin1Char('0')); }
QString centavos(const char *valor, int largura)
{
    return QString::number(qRound64(QString::fromLatin1(valor).toDouble() * 100)).rightJustified(largura, QLatin1Char('0'));
}

struct Titulo {
    int fatura;
    const char *ocorrencia;
    const char *valor; // the title's face value
    const char *pago = nullptr; // what the payer paid (nullptr: the face value)
    const char *juros = "0";
    const char *desconto = "0";
    const char *tarifa = "1.5";
    const char *pagoOuValor() const { return pago ? pago : valor; }
};

// Caixa CNAB 240: file header, batch header, segments T and U, two trailers
QStringList retornoCaixa240(const QList<Titulo> &titulos)
{
    QStringList l{LinhaEsperada(240).em(1, "104").em(8, "0").em(53, "03001").em(143, "2").texto(),
                  LinhaEsperada(240).em(1, "104").em(8, "1").em(9, "T01").em(184, "00000001").em(192, "15122026").texto()};
    for (const Titulo &t : titulos) {
        l << LinhaEsperada(240)
                 .em(1, "104")
                 .em(8, "3")
                 .em(14, "T")
                 .em(16, t.ocorrencia)
                 .em(47, zeros(t.fatura, 10))
                 .em(59, zeros(t.fatura, 11))
                 .em(74, "31122026")
                 .em(82, centavos(t.valor, 15))
                 .em(133, "2")
                 .em(135, "12345678000195")
                 .em(149, "MERCADO BOM")
                 .em(199, centavos(t.tarifa, 15))
                 .texto();
        l << LinhaEsperada(240)
                 .em(1, "104")
                 .em(8, "3")
                 .em(14, "U")
                 .em(18, QString(120, QLatin1Char('0')))
                 .em(18, centavos(t.juros, 15))
                 .em(33, centavos(t.desconto, 15))
                 .em(78, centavos(t.pagoOuValor(), 15))
                 .em(138, "15122026")
                 .em(146, "16122026")
                 .texto();
    }
    l << LinhaEsperada(240).em(1, "104").em(8, "5").texto() << LinhaEsperada(240).em(1, "104").em(8, "9").texto();
    return l;
}

// Bradesco CNAB 400: header, details "1", trailer
QStringList retornoBradesco400(const QList<Titulo> &titulos)
{
    QStringList l{LinhaEsperada()
                      .em(1, "02RETORNO01COBRANCA")
                      .em(77, "237BRADESCO")
                      .em(95, "151226")
                      .em(109, "00001")
                      .em(395, "000001")
                      .texto()};
    int sequencia = 2;
    for (const Titulo &t : titulos)
        l << LinhaEsperada()
                 .em(1, "102")
                 .em(4, "11222333000181")
                 .em(22, "009")
                 .em(25, "03001")
                 .em(30, "0012345")
                 .em(37, "6")
                 .em(38, QString::number(t.fatura))
                 .em(71, zeros(t.fatura, 11))
                 .em(109, t.ocorrencia)
                 .em(111, "151226")
                 .em(153, QString(140, QLatin1Char('0')))
                 .em(153, centavos(t.valor, 13))
                 .em(176, centavos(t.tarifa, 13))
                 .em(241, centavos(t.desconto, 13))
                 .em(254, centavos(t.pagoOuValor(), 13))
                 .em(267, centavos(t.juros, 13))
                 .em(296, "161226")
                 .em(395, zeros(sequencia++, 6))
                 .texto();
    l << LinhaEsperada().em(1, "9").em(395, zeros(sequencia, 6)).texto();
    return l;
}

enum class Kit { Escreve, NadaFaz, Indisponivel };

struct Banco {
    const char *nome;
    int codigo;
    int layout; // cbLayout's row
    Kit kit;
    int largura;
    QStringList (*retorno)(const QList<Titulo> &);
    const char *mensagemRemessa; // Kit::NadaFaz / Indisponivel
    const char *mensagemRetorno;
};
void PrintTo(const Banco &b, std::ostream *os) { *os << b.nome; }

const Banco kBancos[] = {
    {"Caixa240", 104, 1, Kit::Escreve, 240, retornoCaixa240, nullptr, nullptr},
    {"Bradesco400", 237, 0, Kit::Escreve, 400, retornoBradesco400, nullptr, nullptr},
    {"Itau", 341, 0, Kit::NadaFaz, 400, retornoBradesco400, "O banco 341 não gera arquivo remessa no layout CNAB 400.",
     nullptr},
    {"HSBC", 399, 0, Kit::Indisponivel, 400, retornoBradesco400,
     "Geração de arquivo remessa não está disponível para o banco 399 - HSBC",
     "Processamento de arquivo retorno não está disponível para o banco 399 - HSBC"},
};

class KitBankForms : public BankFileFormDb, public ::testing::WithParamInterface<Banco>
{
protected:
    void SetUp() override
    {
        BankFileFormDb::SetUp();
        const int b = GetParam().codigo;
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81', RAZAO = 'MERCADO DO POVO LTDA'"));
        exec(QStringLiteral("UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (%1, 'BANCO %1') MATCHING (BANCO)").arg(b));
        exec(QStringLiteral("UPDATE BOLETO SET BANCO = %1, CARTEIRA = '9', CONVENIO = '1234'").arg(b));
        exec(QStringLiteral("UPDATE RECEBER_PARCELA SET BANCO = %1").arg(b));
        // two instalments of the setup: bill 23 has none
        exec(QStringLiteral("UPDATE RECEBER_PARCELA SET CODIGO_COBRANCA = 0 WHERE FATURA = 23"));
    }
    QString textos()
    {
        QStringList t;
        for (const Dialogs::Record &r : Dialogs::shown())
            t << r.text;
        return t.join(QStringLiteral("\n"));
    }
    QString gravarRetorno(const QStringList &linhas)
    {
        const QString caminho = pasta_.filePath(QStringLiteral("c/retorno/retorno.ret"));
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return QStringLiteral("c:\\retorno\\retorno.ret");
    }
    void processar(const QString &arquivo, bool baixar, const std::function<void(FormularioArquivoBanco &)> &depois = {})
    {
        TfrmRemessaBoleto f;
        ProcessarRetornoNoFormulario(f, arquivo, baixar, depois);
    }
};

} // namespace

TEST(KitBankForm, OpensFromItsMenuItem)
{
    RegistrarFormulariosBanco();
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmRemessaBoleto")));
    const ItemMenu *item = ItemMenuPrincipal(QStringLiteral("MNURemessaBoleto"));
    ASSERT_TRUE(item);
    EXPECT_EQ(QLatin1String(item->classe), QLatin1String("TfrmRemessaBoleto"));
}

TEST(KitBankForm, LiquidationsArePayments)
{
    for (TTipoOcorrencia o : {toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente,
                              toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta})
        EXPECT_TRUE(OcorrenciaDeLiquidacao(o)) << o;
    for (TTipoOcorrencia o : {toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoBaixado,
                              toRetornoDadosAlterados, toRetornoBaixaOuLiquidacaoEstornada, toRetornoOutrasOcorrencias})
        EXPECT_FALSE(OcorrenciaDeLiquidacao(o)) << o;
}

TEST_P(KitBankForms, TheRemittanceIsTheFileTheKitGives)
{
    const Banco &b = GetParam();
    // the period's instalments, before the remittance marks them sent
    const std::vector<ParcelaRemessa> parcelas =
        SelecionarParcelasRemessa(dm.CONEXAO, 1, 2, QDate(2026, 12, 1), QDate(2026, 12, 2));
    TfrmRemessaBoleto f;
    QString caminho;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.pnl_banco->text(), QStringLiteral("SICOOB CENTRO")); // any bank's setup is taken
        f.cbLayout->setCurrentIndex(b.layout);
        f.txtDTInicial->setText(QStringLiteral("01/12/2026"));
        f.txtDTFinal->setText(QStringLiteral("02/12/2026"));
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.dbgCobranca->rowCount(), 2);
        caminho = f.txtArquivo->text();
        d.click(QStringLiteral("cmdOK"));
    });
    if (b.kit != Kit::Escreve) {
        EXPECT_TRUE(textos().contains(QString::fromUtf8(b.mensagemRemessa))) << textos().toStdString();
        EXPECT_FALSE(QFileInfo::exists(caminho));
        EXPECT_EQ(contar(QStringLiteral("SELECT REMESSA FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2")), 7);
        return;
    }
    EXPECT_TRUE(textos().contains(QStringLiteral("Foi gerado com sucesso !"))) << textos().toStdString();
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("remessa%1_2_7.txt").arg(zeros(b.codigo, 3)))) << caminho.toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT REMESSA FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 2")), 8);
    const QStringList linhas = RegistroFixo::LerLinhasArquivo(caminho);

    // what the kit writes for the same instalments and number (the file's time of day aside)
    const BoletoArquivo boleto = LerBoletoArquivo(dm.CONEXAO, 1, 2);
    const QStringList kit =
        LinhasRemessaKit(dm.CONEXAO, 1, boleto, parcelas, b.layout == 1 ? laCNAB240 : laCNAB400, 7,
                         QDateTime::currentDateTime());
    // sent once: the period has nothing left to send
    EXPECT_TRUE(SelecionarParcelasRemessa(dm.CONEXAO, 1, 2, QDate(2026, 12, 1), QDate(2026, 12, 2)).empty());
    ASSERT_EQ(linhas.size(), kit.size());
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(linhas[i].size(), b.largura) << i;
        if (i == 0 && b.largura == 240)
            EXPECT_TRUE(MesmaLinha(linhas[i].left(143), kit[i].left(143)));
        else
            EXPECT_TRUE(MesmaLinha(linhas[i], kit[i])) << i;
    }
    // each instalment goes as the firm's own number of its title, which the
    // bank gives back in the return: CNAB 240 segment P at 63-73, CNAB 400 at 38-62
    QStringList numeros;
    for (const QString &l : linhas) {
        if (b.largura == 240 && l.mid(13, 1) == QLatin1String("P"))
            numeros << l.mid(62, 11);
        else if (b.largura == 400 && l.startsWith(QLatin1Char('1')))
            numeros << l.mid(37, 25);
    }
    if (b.largura == 240)
        EXPECT_EQ(numeros, (QStringList{zeros(21, 11), zeros(22, 11)}));
    else
        EXPECT_EQ(numeros, (QStringList{QStringLiteral("21").leftJustified(25), QStringLiteral("22").leftJustified(25)}));
}

TEST_P(KitBankForms, AReturnSettlesThePaidTitleOnce)
{
    const Banco &b = GetParam();
    const QString arquivo = gravarRetorno(b.retorno({{21, "06", "100"}, {22, "02", "1234.50"}, {semente_arquivos::kOutraEmpresa, "06", "300"}}));
    processar(arquivo, true, [&](FormularioArquivoBanco &f) {
        if (b.kit == Kit::Escreve) {
            EXPECT_EQ(f.Boleto->rowCount(), 2);
            EXPECT_TRUE(f.Boleto->item(0, 15)->text().startsWith(QStringLiteral("LIQUIDADO - BAIXA ")))
                << f.Boleto->item(0, 15)->text().toStdString();
            EXPECT_EQ(f.Boleto->item(0, 0)->text(), zeros(21, b.codigo == 104 ? 10 : 11));
            EXPECT_TRUE(f.mCritica->toPlainText().contains(QStringLiteral("1 baixado(s), 2 ignorado(s), 0 recusado(s)")))
                << f.mCritica->toPlainText().toStdString();
            // the confirmation's line in the file: after the headers and the first title's records
            EXPECT_TRUE(f.mCritica->toPlainText().contains(
                QStringLiteral("Linha %1: Fatura : 22, ocorrência 02").arg(b.largura == 240 ? 5 : 3)))
                << f.mCritica->toPlainText().toStdString();
        } else {
            EXPECT_EQ(f.Boleto->rowCount(), 0);
        }
    });
    if (b.mensagemRetorno) {
        EXPECT_TRUE(textos().contains(QString::fromUtf8(b.mensagemRetorno))) << textos().toStdString();
    }
    if (b.kit != Kit::Escreve) {
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
        return;
    }
    EXPECT_EQ(recebido(21), Decimal(100));
    EXPECT_EQ(recebido(22), Decimal());
    EXPECT_EQ(recebido(semente_arquivos::kOutraEmpresa), Decimal()); // another company's bill is never touched
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 21 AND EMPRESA = 1 AND "
                                    "DATA_RECEBIMENTO = '2026-12-16' AND VALOR_RECEBIDO = 100")),
              1);
    // the same file again settles nothing
    processar(arquivo, true);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
}

// A SICOOB setup's remittance from the kit's form stands at SICOOB's
// published positions, as the SICOOB form writes it: the header's bank,
// the nosso número with its check digit, the monthly interest and the fine
// in per cent; in CNAB 240 the layout versions 081 and 043, the nosso
// número with digit, instalment and modality, and segment R's fine. Run
// once per layout (the Caixa 240 row's form writes CNAB 240, Bradesco's 400).
TEST_P(KitBankForms, ASicoobSetupsFilesStandAtSicoobsPositions)
{
    const Banco &b = GetParam();
    if (b.codigo != 237 && b.codigo != 104)
        GTEST_SKIP() << "one run per layout";
    exec(QStringLiteral("UPDATE BOLETO SET BANCO = 756, CARTEIRA = '1', CONVENIO = '987654'"));
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET BANCO = 756"));
    TfrmRemessaBoleto f;
    QString caminho;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCodigo"), QStringLiteral("2"));
        d.key(Qt::Key_Return);
        f.cbLayout->setCurrentIndex(b.layout);
        f.txtDTInicial->setText(QStringLiteral("01/12/2026"));
        f.txtDTFinal->setText(QStringLiteral("02/12/2026"));
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        caminho = f.txtArquivo->text();
        d.click(QStringLiteral("cmdOK"));
    });
    EXPECT_TRUE(textos().contains(QStringLiteral("Foi gerado com sucesso !"))) << textos().toStdString();
    const QStringList l = RegistroFixo::LerLinhasArquivo(caminho);
    if (b.largura == 400) {
        const CampoPublicado campos[] = {
            {"header: banco", 0, 77, 94, "756BANCOOBCED     "},
            {"nosso número com dígito", 1, 63, 74, "000000000218"},
            {"juros ao mês", 1, 161, 166, "060000"},
            {"multa", 1, 167, 172, "020000"},
        };
        ConferirPosicoesPublicadas(l, campos);
        return;
    }
    const CampoPublicado campos[] = {
        {"header: versão do layout", 0, 164, 166, "081"},
        {"lote: versão do layout", 1, 14, 16, "043"},
        {"P: nosso número, dígito, parcela e modalidade", 2, 38, 57, "000000021801011     "},
        {"R: segmento", 4, 14, 14, "R"},
        {"R: código da multa", 4, 66, 66, "2"},
        {"R: multa", 4, 75, 89, "000000000000200"},
    };
    ConferirPosicoesPublicadas(l, campos);
}

// The kit's CNAB 400 returns of Bradesco and SICOOB belong to the setup by
// their header (the company's code; the cooperative and customer's code)
// and by every detail's agency and account: another in the header, in
// every detail or in one detail is refused whole, nothing settled.
TEST_P(KitBankForms, AReturnOfAnotherAgreementIsRefusedWhole)
{
    if (GetParam().codigo != 237)
        GTEST_SKIP() << "the table names its banks";
    struct Troca {
        int linha, posicao;
        const char *texto;
    };
    struct Caso {
        int banco;
        std::vector<Troca> trocas;
        const char *mensagem;
    };
    const Caso casos[] = {
        {237, {{1, 27, "00000000000009999999"}}, "cedente 00000000000009999999 no arquivo, 123 no cadastro"},
        {237, {{2, 30, "0054321"}, {3, 30, "0054321"}}, "conta 0054321 no arquivo, 12345 no cadastro"},
        {237, {{3, 25, "09999"}},
         "Linha 3 do arquivo de retorno, campo agência: título da agência 09999, o arquivo é da agência 03001"},
        {756, {{1, 27, "9999"}}, "agência 9999 no arquivo, 3001 no cadastro"},
        {756, {{1, 32, "00000999"}}, "cedente 00000999 no arquivo, 123 no cadastro"},
        {756, {{2, 18, "3001"}, {3, 18, "9999"}},
         "Linha 3 do arquivo de retorno, campo agência: título da agência 9999, o arquivo é da agência 3001"},
        {756, {{2, 23, "00054321"}, {3, 23, "00054321"}}, "conta 00054321 no arquivo, 12345 no cadastro"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        exec(QStringLiteral("UPDATE BOLETO SET BANCO = %1").arg(c.banco));
        QStringList linhas = c.banco == 237 ? retornoBradesco400({{21, "06", "100"}, {23, "06", "200"}})
                                            : retorno_teste::linhas({{"21", "06"}, {"23", "06", "200.00"}});
        for (const Troca &t : c.trocas) {
            const QString texto = QString::fromLatin1(t.texto);
            linhas[t.linha - 1].replace(t.posicao - 1, texto.size(), texto);
        }
        Dialogs::script({});
        processar(gravarRetorno(linhas), true, [&](FormularioArquivoBanco &f) { EXPECT_EQ(f.Boleto->rowCount(), 0); });
        EXPECT_TRUE(textos().contains(QString::fromUtf8(c.mensagem))) << textos().toStdString();
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
        EXPECT_EQ(recebido(21), Decimal());
    }
}

// What the bank paid is what settles: the amount paid with its interest,
// discount and fee, a part paid as a part; a confirmation and a rejection
// settle nothing; a file with a cut line or a segment T without its U
// settles nothing at all.
TEST_P(KitBankForms, AReturnSettlesWhatTheBankSaysWasPaid)
{
    const Banco &b = GetParam();
    if (b.kit != Kit::Escreve)
        GTEST_SKIP() << "the kit reads no return of this bank";
    const QList<Titulo> titulos{
        {21, "06", "100", "103.42", "3.42", "0", "0"},          // late, with interest
        {22, "06", "1234.50", "1220.00", "0", "14.50", "1.50"}, // early, with discount and fee
        {23, "06", "200", "80.00", "0", "0", "0"},              // a part of it
        {24, "02", "50"},                                       // a confirmation
        {24, "03", "50"},                                       // a rejection
    };
    const QStringList linhas = b.retorno(titulos);

    // a cut line, and (CNAB 240) a T without its U: refused whole, naming the line
    QStringList cortado = linhas;
    cortado[2] = cortado[2].left(b.largura == 240 ? 140 : 200);
    std::vector<QStringList> recusados{cortado};
    if (b.largura == 240) {
        QStringList semU = linhas;
        semU.removeAt(3);
        recusados.push_back(semU);
    }
    for (const QStringList &r : recusados) {
        Dialogs::script({}); // the boxes recorded afresh (a reset would stop recording them)
        processar(gravarRetorno(r), true);
        EXPECT_TRUE(textos().contains(QStringLiteral("Linha 3 do retorno"))) << textos().toStdString();
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    }

    processar(gravarRetorno(linhas), true);
    const struct {
        int fatura;
        const char *principal, *juros, *desconto, *recebido;
    } esperado[] = {
        {21, "100", "3.42", "0", "100"},
        {22, "1234.50", "0", "14.50", "1234.50"},
        {23, "80", "0", "0", "80"},
    };
    for (const auto &e : esperado) {
        SCOPED_TRACE(e.fatura);
        EXPECT_EQ(baixa(e.fatura), (std::vector<Decimal>{dec(e.principal), dec(e.juros), dec(e.desconto)}));
        EXPECT_EQ(recebido(e.fatura), dec(e.recebido));
    }
    // the bank account's cash book takes what the payer paid in
    EXPECT_EQ(entradaNoCaixa(21), dec("103.42"));
    EXPECT_EQ(entradaNoCaixa(23), dec("80"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 3);
}

INSTANTIATE_TEST_SUITE_P(Bancos, KitBankForms, ::testing::ValuesIn(kBancos),
                         [](const auto &info) { return std::string(info.param.nome); });

class PedidoPelaKit : public KitBankForms
{
};

TEST_P(PedidoPelaKit, AnOrderOfABankWithoutACNAB240WriterGoesThroughTheKit)
{
    semente::pedido(dm.CONEXAO, semente_arquivos::kPedido);
    PedidoSelecionado = semente_arquivos::kPedido;
    TFrmPedidoBoleto f;
    QString caminho;
    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtPedido"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(f.dbgCobranca->rowCount(), 2); // bill 23 has no setup
        d.click(QStringLiteral("Button1"));
        caminho = f.txtArquivo->text();
    });
    EXPECT_TRUE(textos().contains(QStringLiteral("Foi gerado com sucesso !"))) << textos().toStdString();
    EXPECT_TRUE(caminho.contains(QStringLiteral("CNAB400_3001_12345_000007"))) << caminho.toStdString();
    const QStringList linhas = RegistroFixo::LerLinhasArquivo(QDir::fromNativeSeparators(caminho));
    EXPECT_EQ(linhas.size(), 2 + 2); // the two instalments of the setup (bill 23 has none)
    for (const QString &l : linhas)
        EXPECT_EQ(l.size(), 400);
}

INSTANTIATE_TEST_SUITE_P(Bradesco, PedidoPelaKit, ::testing::Values(kBancos[1]),
                         [](const auto &info) { return std::string(info.param.nome); });
