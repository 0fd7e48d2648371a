// The general return reader "Cobrança" on a database, one table row per
// layout over the fixtures of the layouts (instalment 1001 paid, 1002's
// entry confirmed, 1003's entry refused): a listing writes nothing and shows
// the file's titles and totals; a settling run settles the one payment, with
// the amount and the credit date of the record, the invoice's history, and
// locks the form; the same file again settles nothing. Then: another
// company's instalment is never touched; a title settled by another
// workstation meanwhile is not settled twice; a file of another bank is
// refused whole; the day's statement lists a settlement without an order;
// the protest of an instalment.
#include "banking/banking_registration.h"
#include "banking/files/general_return_form.h"

#include "../files/bank_file_seed.h"
#include "general_return_fixtures.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/report/format_float.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"
#include "register_db.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace
{

using fixturas_retorno::Esperados;

const char *nomeLayout(LayoutRetornoGeral l) { return fixturas_retorno::NomeArquivo(l); }

// the radio button of each layout
const char *botao(LayoutRetornoGeral l)
{
    switch (l) {
    case LayoutRetornoGeral::BB1719: return "chkBB";
    case LayoutRetornoGeral::Bradesco400: return "chkBradesco";
    case LayoutRetornoGeral::Sicoob240: return "chkSicoob";
    case LayoutRetornoGeral::CrediSIS: return "chkCrediSIS";
    case LayoutRetornoGeral::Cnab240: return "chkCNAB240";
    case LayoutRetornoGeral::CobrancaSimples: return "chkCobrancaSimples";
    }
    return "";
}

// The titles of the fixtures, company 1: order 700 (invoice 501) with the
// instalments 1001 and 1002, order 701 (invoice 502) with 1003; a slip
// setup of bank 001 for the CNAB 240 file.
void titulos(Connection &c)
{
    semente_baixa::registros(c);
    semente::pedido(c, 700);
    semente::pedido(c, 701);
    for (const char *sql : {
             "UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL') MATCHING (BANCO)",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO) VALUES (1, 5, 'BB', 1)",
             "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS, "
             "PEDIDO) VALUES (11, 1, 10, 'PD0000700', '2026-12-01', 350, 1, 1, 100, 700)",
             "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS, "
             "PEDIDO) VALUES (12, 1, 10, 'PD0000701', '2026-12-01', 300, 1, 1, 100, 701)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO) VALUES (1001, 11, 1, 150, '2026-12-31', 30, 0, 0, 0, 1)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO) VALUES (1002, 11, 2, 200, '2027-01-30', 60, 0, 0, 0, 1)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO) VALUES (1003, 12, 1, 300, '2026-12-31', 30, 0, 0, 0, 1)",
             "SET GENERATOR GEN_RECEBER TO 12",
             "SET GENERATOR GEN_RECEBER_FATURA TO 1003",
         })
        semente::exec(c, QString::fromLatin1(sql));
    for (auto [nf, pedido] : {std::pair{501, 700}, std::pair{502, 701}})
        semente::exec(c, QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, "
                                        "CANCELADA, MODELO, SERIE, EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, "
                                        "TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                                        "LACTO_HORA) VALUES (1, %1, 1, %1, 0, 'N', 36, '1', '2026-12-01', %2, 0, 10, "
                                        "1, 1, '1', 'TESTE', 'CAIXA01', '2026-12-01', '10:00:00')")
                             .arg(nf)
                             .arg(pedido));
}

class RetornoGeralDb : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        titulos(dm.CONEXAO);
        EmpresaRazao = QStringLiteral("LOJA TESTE LTDA");
        antiga_ = Deployment::current().folder();
        Deployment::ensure(pasta_.path());
        Deployment::load(pasta_.path());
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        RegistrarFormulariosBanco();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        Deployment::load(antiga_);
        RegisterDbTest::TearDown();
    }
    int contar(const QString &sql) { return scalar(sql).toInt(); }
    Decimal recebido(int fatura)
    {
        return dbvalue::toDecimal(scalar(
            QStringLiteral("SELECT COALESCE(VALOR_RECEBIDO, 0) FROM RECEBER_PARCELA WHERE FATURA = %1").arg(fatura)));
    }
    QString textos()
    {
        QStringList t;
        for (const Dialogs::Record &r : Dialogs::shown())
            t << r.text;
        return t.join(QStringLiteral("\n"));
    }
    // the form driven: account 1, species 1, the layout's button, the file;
    // with `baixar` "Baixar Boletos" ticked before "Processar"
    void processar(LayoutRetornoGeral layout, const QString &arquivo, bool baixar,
                   const std::function<void(TfrmRetorno_banco &)> &depois = {})
    {
        TfrmRetorno_banco f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
            d.key(Qt::Key_Return);
            d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
            d.key(Qt::Key_Return);
            d.click(QString::fromLatin1(botao(layout)));
            f.pagina->txtArquivo->setText(arquivo);
            if (baixar)
                d.click(QStringLiteral("chkBaixar"));
            d.click(QStringLiteral("cmdProcessar"));
            if (depois)
                depois(f);
        });
    }

    QTemporaryDir pasta_;
    QString antiga_;
};

class RetornoGeralLayouts : public RetornoGeralDb, public ::testing::WithParamInterface<LayoutRetornoGeral>
{
};

} // namespace

TEST_F(RetornoGeralDb, OpensFromItsMenuItemWithTheSixLayouts)
{
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmRetorno_banco")));
    const ItemMenu *item = ItemMenuPrincipal(QStringLiteral("MNURetornoCobranca"));
    ASSERT_TRUE(item);
    EXPECT_EQ(QLatin1String(item->classe), QLatin1String("TfrmRetorno_banco"));
    bool aberto = false;
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = dynamic_cast<TfrmRetorno_banco &>(d.form());
        aberto = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cobrança"));
        EXPECT_TRUE(f.chkBB->isChecked());
        QStringList botoes;
        for (QRadioButton *r : f.box_banco->findChildren<QRadioButton *>())
            botoes << r->text();
        EXPECT_EQ(botoes, (QStringList{QStringLiteral("Banco do Brasil"), QStringLiteral("Bradesco"),
                                       QStringLiteral("SICOOB"), QStringLiteral("CrediSIS"), QStringLiteral("CNAB 240"),
                                       QStringLiteral("Cobrança Simples")}));
        EXPECT_EQ(f.pagina->txtData->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // processing waits for an account that exists
        EXPECT_FALSE(f.pagina->cmdProcessar->isEnabled());
        d.type(QStringLiteral("txtConta"), QStringLiteral("99"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(f.pagina->cmdProcessar->isEnabled());
        f.pagina->txtConta->clear();
        d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(f.pagina->cmdProcessar->isEnabled());
        EXPECT_EQ(f.pagina->pnl_conta->text(), QStringLiteral("CAIXA GERAL"));
        // a missing file reads nothing
        f.pagina->txtArquivo->setText(pasta_.filePath(QStringLiteral("nada.ret")));
        d.click(QStringLiteral("cmdProcessar"));
        d.click(QStringLiteral("cmdFinalizar"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmRetorno_banco")));
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(textos().contains(QStringLiteral("Atenção: Conta Corrente Inexistente !!!")));
    EXPECT_TRUE(textos().contains(QStringLiteral("Arquivo de Cobrança Não Localizado !!!")));
}

TEST_P(RetornoGeralLayouts, ListsTheFileThenSettlesOnlyThePaymentOnce)
{
    const LayoutRetornoGeral layout = GetParam();
    const std::vector<RegistroRetornoGeral> esperados = Esperados(layout);
    const QString arquivo = fixturas_retorno::Caminho(layout);

    // a listing: every title of the file with its amounts, nothing written
    processar(layout, arquivo, false, [&](TfrmRetorno_banco &f) {
        ASSERT_EQ(f.pagina->Boleto->rowCount(), int(esperados.size()));
        Decimal liquido;
        for (int i = 0; i < int(esperados.size()); ++i) {
            const RegistroRetornoGeral &r = esperados[size_t(i)];
            SCOPED_TRACE(i);
            ASSERT_TRUE(f.pagina->Boleto->item(i, 0));
            EXPECT_EQ(f.pagina->Boleto->item(i, 0)->text(), r.nossoNumero);
            EXPECT_EQ(f.pagina->Boleto->item(i, 10)->text().trimmed(), FormatFloat(QStringLiteral("###,##0.00"), r.valor));
            EXPECT_EQ(f.pagina->Boleto->item(i, 14)->text().trimmed(), FormatFloat(QStringLiteral("###,##0.00"), r.liquido));
            EXPECT_TRUE(f.pagina->Boleto->item(i, 15)->text().startsWith(r.situacao)) << f.pagina->Boleto->item(i, 15)->text().toStdString();
            if (i == 0) // the payment: the totals count only what would settle
                liquido += r.liquido;
        }
        EXPECT_EQ(f.pagina->Boleto->item(0, 3)->text(), QStringLiteral("MERCADO BOM LTDA"));
        EXPECT_EQ(f.pagina->Boleto->item(0, 7)->text(), QStringLiteral("RECBTO REF NF 501 MERCADO BOM LTDA"));
        EXPECT_EQ(f.pagina->sbPainel[1]->text(),
                  QStringLiteral("%1 Registro(s)").arg(esperados.size()));
        EXPECT_EQ(f.pagina->sbPainel[3]->text(),
                  FormatFloat(QStringLiteral("#,###,##0.00"), liquido));
        EXPECT_TRUE(f.pagina->cmdProcessar->isVisible());
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);

    // settled: the payment alone, by the record's amount and credit date
    processar(layout, arquivo, true, [&](TfrmRetorno_banco &f) {
        EXPECT_FALSE(f.pagina->cmdProcessar->isVisible());
        EXPECT_TRUE(f.pagina->Boleto->item(0, 15)->text().contains(QStringLiteral(" - BAIXA ")));
        for (int i = 1; i < f.pagina->Boleto->rowCount(); ++i)
            EXPECT_FALSE(f.pagina->Boleto->item(i, 15)->text().contains(QStringLiteral(" - BAIXA "))) << i;
    });
    EXPECT_TRUE(textos().contains(QStringLiteral("Para Realizar novamente o procedimento. Sair e Entrar Novamente.")));
    const RegistroRetornoGeral &pago = esperados.front();
    const QDate data = pago.dataCredito.isValid() ? pago.dataCredito : QDate::currentDate();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 1001 AND EMPRESA = 1 AND "
                                    "DATA_RECEBIMENTO = '%1' AND VALOR_RECEBIDO = %2 AND JUROS = %3 AND DESCONTOS = %4")
                         .arg(data.toString(Qt::ISODate), pago.valor.toString(), pago.juros.toString(),
                              pago.descontos.toString())),
              1);
    EXPECT_EQ(recebido(1001), pago.valor);
    EXPECT_EQ(recebido(1002), Decimal());
    EXPECT_EQ(recebido(1003), Decimal());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE HISTORICO = "
                                    "'RECBTO REF NF 501 MERCADO BOM LTDA'")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE CONTA_CORRENTE = 1 AND CREDITO = %1")
                         .arg(pago.valor.toString())),
              1);

    // the same file again settles nothing and says so
    processar(layout, arquivo, true, [&](TfrmRetorno_banco &f) { EXPECT_EQ(f.pagina->Boleto->rowCount(), 0); });
    EXPECT_TRUE(textos().contains(QStringLiteral("Este arquivo de retorno já foi processado em"))) << textos().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
    EXPECT_EQ(recebido(1001), pago.valor);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RetornoGeralLayouts, ::testing::ValuesIn(fixturas_retorno::kLayouts),
                         [](const auto &info) {
                             QString n = QString::fromLatin1(nomeLayout(info.param)).section(QLatin1Char('.'), 0, 0);
                             n.remove(QLatin1Char('_'));
                             return n.toStdString();
                         });

TEST_F(RetornoGeralDb, AnotherCompanysInstalmentIsNeverTouched)
{
    exec(QStringLiteral("UPDATE RECEBER SET EMPRESA = 2 WHERE RECEBER = 11"));
    processar(LayoutRetornoGeral::Sicoob240, fixturas_retorno::Caminho(LayoutRetornoGeral::Sicoob240), true,
              [&](TfrmRetorno_banco &f) {
                  // SICOOB leaves the rows of the titles not found empty
                  ASSERT_EQ(f.pagina->Boleto->rowCount(), 3);
                  EXPECT_FALSE(f.pagina->Boleto->item(0, 0));
                  EXPECT_FALSE(f.pagina->Boleto->item(1, 0));
                  ASSERT_TRUE(f.pagina->Boleto->item(2, 0));
                  EXPECT_EQ(f.pagina->Boleto->item(2, 0)->text(), QStringLiteral("00001003014"));
                  const QString critica = f.pagina->mCritica->toPlainText();
                  EXPECT_TRUE(critica.contains(QStringLiteral("Fatura não encontrada :1001"))) << critica.toStdString();
                  EXPECT_TRUE(critica.contains(QStringLiteral("Fatura não encontrada :1002")));
              });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    EXPECT_EQ(recebido(1001), Decimal());
}

TEST_F(RetornoGeralDb, ATitleSettledByAnotherWorkstationMeanwhileIsSettledOnce)
{
    Connection estacao;
    estacao.params() = db.params();
    estacao.Open();
    auto ts = std::make_unique<TransactionScope>(estacao);
    Query q(&estacao);
    q.setSQL(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 150 WHERE FATURA = 1001"));
    q.ExecSQL();

    // the other station commits while this one waits on the instalment's lock
    std::thread outra([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ts->commit();
    });
    QString critica;
    processar(LayoutRetornoGeral::Cnab240, fixturas_retorno::Caminho(LayoutRetornoGeral::Cnab240), true,
              [&](TfrmRetorno_banco &f) { critica = f.pagina->mCritica->toPlainText(); });
    outra.join();
    ts.reset();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    EXPECT_EQ(recebido(1001), Decimal::fromString(QStringLiteral("150")));
    EXPECT_TRUE(critica.contains(QStringLiteral("Fatura :0001001, já foi baixada !"))) << critica.toStdString();
    EXPECT_TRUE(critica.contains(QStringLiteral("0 baixado(s)"))) << critica.toStdString();
}

TEST_F(RetornoGeralDb, AFileOfAnotherBankIsRefusedWhole)
{
    struct Caso {
        LayoutRetornoGeral escolhido;
        LayoutRetornoGeral arquivo;
        const char *ajuste;
        const char *mensagem;
    };
    const Caso casos[] = {
        {LayoutRetornoGeral::Sicoob240, LayoutRetornoGeral::Cnab240, "", "O arquivo é do banco 001, não do banco 756"},
        {LayoutRetornoGeral::Cnab240, LayoutRetornoGeral::Sicoob240, "",
         "O arquivo é do banco 756, do qual a empresa não tem cobrança cadastrada"},
        {LayoutRetornoGeral::Cnab240, LayoutRetornoGeral::Cnab240, "UPDATE BOLETO SET EMPRESA = 2 WHERE BANCO = 1",
         "O arquivo é do banco 001, do qual a empresa não tem cobrança cadastrada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        if (*c.ajuste)
            exec(QString::fromLatin1(c.ajuste));
        Dialogs::script({});
        processar(c.escolhido, fixturas_retorno::Caminho(c.arquivo), true, [&](TfrmRetorno_banco &f) {
            EXPECT_EQ(f.pagina->Boleto->rowCount(), 0);
            EXPECT_TRUE(f.pagina->cmdProcessar->isVisible());
        });
        EXPECT_TRUE(textos().contains(QString::fromUtf8(c.mensagem))) << textos().toStdString();
    }
    // an empty file is told, not read
    const QString vazio = pasta_.filePath(QStringLiteral("vazio.ret"));
    QFile(vazio).open(QIODevice::WriteOnly);
    Dialogs::script({});
    processar(LayoutRetornoGeral::Bradesco400, vazio, true);
    EXPECT_FALSE(Dialogs::shown().empty());
    EXPECT_FALSE(textos().contains(QStringLiteral("Para Realizar novamente")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
}

TEST_F(RetornoGeralDb, ExtratoDoDiaListsASettlementWithoutAnOrder)
{
    exec(QStringLiteral("UPDATE RECEBER SET PEDIDO = 0 WHERE RECEBER = 11"));
    processar(LayoutRetornoGeral::BB1719, fixturas_retorno::Caminho(LayoutRetornoGeral::BB1719), true);
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 1001")), 1);

    std::vector<ReportDocument> impressos;
    ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
    ReportOutput::setPreviewHook([&](PreviewDialog &p) { impressos.push_back(p.documento()); });
    TfrmRetorno_banco f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.click(QStringLiteral("cmdExtrato")); // no species yet
        d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        d.click(QStringLiteral("cmdExtrato"));
    });
    ReportOutput::setPreviewHook({});
    EXPECT_TRUE(textos().contains(QStringLiteral("Informe a espécie de recebimento !")));
    ASSERT_EQ(impressos.size(), 1u);
    const QString texto = impressos[0].pages.at(0).lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("PD0000000"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 REGISTROS "))) << texto.toStdString();
}

TEST_F(RetornoGeralDb, ProtestarMarksTheWorkingCompanysInstalment)
{
    exec(QStringLiteral("UPDATE RECEBER SET EMPRESA = 2 WHERE RECEBER = 12"));
    TfrmRetorno_banco f;
    EXPECT_TRUE(f.Protestar(1001));
    EXPECT_FALSE(f.Protestar(1003)); // of company 2
    EXPECT_FALSE(f.Protestar(9999));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE FATURA = 1001 AND PROTESTO = 'S' AND "
                                    "PROTESTO_DATA = CURRENT_DATE")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE PROTESTO = 'S'")), 1);
}
