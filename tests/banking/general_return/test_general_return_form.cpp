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

// Kept outside the anonymous namespace, because googletest finds a printer by argument-dependent
// lookup. With it a failed comparison of two Decimals shows their digits.
void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace
{

using fixturas_retorno::Esperados;

// The fixture's file name doubles as the layout's name, both in the failure traces of the case
// tables and in the names of the parametrised tests.
const char *nomeLayout(LayoutRetornoGeral l) { return fixturas_retorno::NomeArquivo(l); }

// the radio button of each layout
const char *botao(LayoutRetornoGeral l)
{
    // There is no default label, so a compiler that checks enum switches can point here when a
    // layout is added. The empty string below is reached just by a value outside the six.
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
// instalments 1001 and 1002, order 701 (invoice 502) with 1003; the slip
// setups of the fixtures' banks, agencies, accounts and agreement.
void titulos(Connection &c)
{
    // The base records come first, then the orders 700 and 701, since the RECEBER and NF_SAIDA
    // rows inserted further down refer to them by number.
    semente_baixa::registros(c);
    semente::pedido(c, 700);
    semente::pedido(c, 701);
    // The bank rows use UPDATE OR INSERT, so they go in whether or not the base records already
    // hold them. Title 11 totals 350, the 150 of instalment 1001 plus the 200 of 1002; title 12
    // holds 1003 alone. The generators are moved to the last keys written by hand, 12 and 1003, so
    // that a key drawn later does not collide with these rows.
    for (const char *sql : {
             "UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL') MATCHING (BANCO)",
             "UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (237, 'BRADESCO') MATCHING (BANCO)",
             "UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (756, 'SICOOB') MATCHING (BANCO)",
             "UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (97, 'CREDISIS') MATCHING (BANCO)",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, AGENCIA, CONTA) VALUES "
             "(1, 5, 'BB', 1, '3069', '123456')",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, AGENCIA, CONTA, CEDENTE) VALUES "
             "(1, 6, 'BRADESCO', 237, '123', '4001234', '1234567')",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, AGENCIA, CONTA) VALUES "
             "(1, 7, 'SICOOB', 756, '3069', '123456')",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, AGENCIA, CONTA) VALUES "
             "(1, 8, 'CREDISIS', 97, '1', '12345')",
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
    // The first arg() fills both places marked %1, so NUMERO and NF get the same value, and the
    // second fills %2: invoice 501 belongs to order 700, 502 to order 701. The history "RECBTO REF
    // NF 501" expected after a settlement depends on this link.
    for (auto [nf, pedido] : {std::pair{501, 700}, std::pair{502, 701}})
        semente::exec(c, QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, "
                                        "CANCELADA, MODELO, SERIE, EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, "
                                        "TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                                        "LACTO_HORA) VALUES (1, %1, 1, %1, 0, 'N', 36, '1', '2026-12-01', %2, 0, 10, "
                                        "1, 1, '1', 'TESTE', 'CAIXA01', '2026-12-01', '10:00:00')")
                             .arg(nf)
                             .arg(pedido));
}

// Each test gets the seeded titles and a deployment folder of its own. The helpers drive a whole
// run of the form, prepare altered return files and read back what reached the database, so a test
// mostly states a file and its expected outcome.
class RetornoGeralDb : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base class sets up first, because titulos() writes through dm.CONEXAO.
        RegisterDbTest::SetUp();
        titulos(dm.CONEXAO);
        EmpresaRazao = QStringLiteral("LOJA TESTE LTDA");
        // The current folder is noted before load() replaces it; TearDown needs it to put the
        // process-wide deployment back for the tests that follow.
        antiga_ = Deployment::current().folder();
        Deployment::ensure(pasta_.path());
        Deployment::load(pasta_.path());
        // Paths under the drive C root are sent to the temporary folder too, so a run leaves
        // nothing on the machine's real drive.
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        RegistrarFormulariosBanco();
        // Reports are suppressed so that no preview waits for a user. The statement test changes
        // this mode for itself, and TearDown resets it.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        // The report mode and the deployment outlive a test, so both are restored here. This
        // happens while pasta_ still exists, as members are destroyed after TearDown.
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        Deployment::load(antiga_);
        RegisterDbTest::TearDown();
    }
    int contar(const QString &sql) { return scalar(sql).toInt(); }
    Decimal recebido(int fatura)
    {
        // COALESCE turns an amount that was not yet filled in into zero, so an untouched
        // instalment compares equal to Decimal().
        return dbvalue::toDecimal(scalar(
            QStringLiteral("SELECT COALESCE(VALOR_RECEBIDO, 0) FROM RECEBER_PARCELA WHERE FATURA = %1").arg(fatura)));
    }
    QString textos()
    {
        // The texts of all recorded dialogs are joined, so a test can look for a message without
        // knowing how many dialogs came before it or in what order.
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
        // A new form is built for every run. A settling run hides "Processar", so the same form
        // could not process a second file.
        TfrmRetorno_banco f;
        FormDriver::run(f, [&](FormDriver &d) {
            // The account goes in before the click on "Processar", since the button stays disabled
            // until an existing account has been entered.
            d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
            d.key(Qt::Key_Return);
            d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
            d.key(Qt::Key_Return);
            d.click(QString::fromLatin1(botao(layout)));
            f.pagina->txtArquivo->setText(arquivo);
            if (baixar)
                d.click(QStringLiteral("chkBaixar"));
            d.click(QStringLiteral("cmdProcessar"));
            // The checks run inside the driver's callback, while the form is still open with its
            // grid and messages filled. Callers that need a value afterwards must copy it out,
            // since f dies with this function. An empty function is skipped.
            if (depois)
                depois(f);
        });
    }

    // one change to a fixture: text at a position (from 1) of a line (from 1)
    struct Troca {
        // Both numbers count from 1, as record layouts do, and alterado() subtracts one: {2, 254,
        // ...} starts at index 253 of linhas[1]. The line must exist in the fixture, as the index
        // is not checked.
        int linha, posicao;
        const char *texto;
    };
    // the layout's fixture changed, written to a file of the test's folder;
    // with `inserir` the texts are inserted, not written over
    QString alterado(LayoutRetornoGeral layout, const std::vector<Troca> &trocas, bool inserir = false)
    {
        // Overwriting replaces as many characters as the text has, so the later fields keep their
        // positions and several changes to one line do not disturb each other. Inserting pushes
        // the rest of the line to the right: eight characters turn a record of 400 positions into
        // one of 408.
        QStringList linhas = fixturas_retorno::Linhas(layout);
        for (const Troca &t : trocas) {
            const QString texto = QString::fromUtf8(t.texto);
            QString &l = linhas[t.linha - 1];
            if (inserir)
                l.insert(t.posicao - 1, texto);
            else
                l.replace(t.posicao - 1, texto.size(), texto);
        }
        // The same name serves every case of a table; Truncate drops the previous content, so a
        // shorter file leaves no remains of a longer one.
        const QString arquivo = pasta_.filePath(QStringLiteral("alterado.ret"));
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Latin-1 writes one byte per character, which keeps the positions counted in the QString
        // equal to the byte positions in the file. UTF-8 would shift the fields behind an accented
        // letter. The file is closed when f goes out of scope, so its content is on disk before
        // the form opens it.
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return arquivo;
    }
    // a file refused whole: the message shown and nothing settled
    void nadaBaixado(const char *mensagem)
    {
        // Both texts must appear: the reason for the refusal and the statement that nothing was
        // settled. The joined dialog texts are printed on failure, as the message usually differs
        // by a detail.
        EXPECT_TRUE(textos().contains(QString::fromUtf8(mensagem))) << textos().toStdString();
        EXPECT_TRUE(textos().contains(QStringLiteral("Nenhum título foi baixado."))) << textos().toStdString();
        // The counts cover the whole tables, so this helper suits just those tests in which
        // nothing has been settled before. RETORNO_ARQUIVO must be empty as well: a refused file
        // must not count as processed, or its corrected copy could be turned away.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RETORNO_ARQUIVO")), 0);
        EXPECT_EQ(recebido(1001), Decimal());
    }

    // The folder and the files written to it are removed when the test object is destroyed.
    QTemporaryDir pasta_;
    QString antiga_;
};

// Adds the layout as a parameter to the same setup, so the TEST_P below runs once per entry of
// kLayouts, each time on freshly seeded titles.
class RetornoGeralLayouts : public RetornoGeralDb, public ::testing::WithParamInterface<LayoutRetornoGeral>
{
};

} // namespace

TEST_F(RetornoGeralDb, OpensFromItsMenuItemWithTheSixLayouts)
{
    // The form is known by name because SetUp called RegistrarFormulariosBanco(). The menu item
    // must carry that same name, as the launcher below finds the form by it.
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmRetorno_banco")));
    const ItemMenu *item = ItemMenuPrincipal(QStringLiteral("MNURetornoCobranca"));
    ASSERT_TRUE(item);
    EXPECT_EQ(QLatin1String(item->classe), QLatin1String("TfrmRetorno_banco"));
    // The checks sit in a callback that runs when a modal form appears. Without this flag a form
    // that failed to open would skip them all and the test would pass.
    bool aberto = false;
    // The callback is set before AbrirFormulario(), which does not return while the form is shown
    // modally.
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = dynamic_cast<TfrmRetorno_banco &>(d.form());
        aberto = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cobrança"));
        EXPECT_TRUE(f.chkBB->isChecked());
        QStringList botoes;
        // findChildren() lists siblings in the order they were added to the box, so this
        // comparison fixes the order of the six buttons as well as their captions.
        for (QRadioButton *r : f.box_banco->findChildren<QRadioButton *>())
            botoes << r->text();
        EXPECT_EQ(botoes, (QStringList{QStringLiteral("Banco do Brasil"), QStringLiteral("Bradesco"),
                                       QStringLiteral("SICOOB"), QStringLiteral("CrediSIS"), QStringLiteral("CNAB 240"),
                                       QStringLiteral("Cobrança Simples")}));
        EXPECT_EQ(f.pagina->txtData->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        // processing waits for an account that exists
        EXPECT_FALSE(f.pagina->cmdProcessar->isEnabled());
        // Account 99 does not exist: the form must say so and keep the button disabled. The field
        // is cleared before the next attempt so that no digit of 99 stays in front of the 1.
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
    // Both messages were raised inside the callback and are checked here, after the form has
    // closed, from the recorded dialogs.
    EXPECT_TRUE(textos().contains(QStringLiteral("Atenção: Conta Corrente Inexistente !!!")));
    EXPECT_TRUE(textos().contains(QStringLiteral("Arquivo de Cobrança Não Localizado !!!")));
}

TEST_P(RetornoGeralLayouts, ListsTheFileThenSettlesOnlyThePaymentOnce)
{
    // Three runs build on each other: a listing, which must leave the tables empty, a settling
    // run, and a repeat that must find the file already processed. Changing their order changes
    // what each one proves.
    const LayoutRetornoGeral layout = GetParam();
    const std::vector<RegistroRetornoGeral> esperados = Esperados(layout);
    const QString arquivo = fixturas_retorno::Caminho(layout);

    // a listing: every title of the file with its amounts, nothing written
    processar(layout, arquivo, false, [&](TfrmRetorno_banco &f) {
        // A failed ASSERT inside the lambda leaves the lambda alone, not the test. It still keeps
        // the loop below from reading rows that do not exist.
        ASSERT_EQ(f.pagina->Boleto->rowCount(), int(esperados.size()));
        Decimal liquido;
        for (int i = 0; i < int(esperados.size()); ++i) {
            const RegistroRetornoGeral &r = esperados[size_t(i)];
            SCOPED_TRACE(i);
            // item() gives null for a cell that was not filled, so this is asserted before its
            // text is read.
            ASSERT_TRUE(f.pagina->Boleto->item(i, 0));
            EXPECT_EQ(f.pagina->Boleto->item(i, 0)->text(), r.nossoNumero);
            EXPECT_EQ(f.pagina->Boleto->item(i, 10)->text().trimmed(), FormatFloat(QStringLiteral("###,##0.00"), r.valor));
            EXPECT_EQ(f.pagina->Boleto->item(i, 14)->text().trimmed(), FormatFloat(QStringLiteral("###,##0.00"), r.liquido));
            // Compared by its beginning, because a settling run appends " - BAIXA " to the
            // situation in this column.
            EXPECT_TRUE(f.pagina->Boleto->item(i, 15)->text().startsWith(r.situacao)) << f.pagina->Boleto->item(i, 15)->text().toStdString();
            if (i == 0) // the payment: the totals count only what would settle
                liquido += r.liquido;
        }
        EXPECT_EQ(f.pagina->Boleto->item(0, 3)->text(), QStringLiteral("MERCADO BOM LTDA"));
        EXPECT_EQ(f.pagina->Boleto->item(0, 7)->text(), QStringLiteral("RECBTO REF NF 501 MERCADO BOM LTDA"));
        // The two panels count differently: the first takes in every record, the second sums just
        // the payment. For CNAB 240 that is 3 records but 146,00, not the 643,00 that the three
        // net amounts would add up to.
        EXPECT_EQ(f.pagina->sbPainel[1]->text(),
                  QStringLiteral("%1 Registro(s)").arg(esperados.size()));
        EXPECT_EQ(f.pagina->sbPainel[3]->text(),
                  FormatFloat(QStringLiteral("#,###,##0.00"), liquido));
        EXPECT_TRUE(f.pagina->cmdProcessar->isVisible());
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);

    // settled: the payment alone, by the record's amount and credit date
    processar(layout, arquivo, true, [&](TfrmRetorno_banco &f) {
        // The hidden button is how the form locks itself after settling. A refused file must leave
        // it visible, which the refusal tests check.
        EXPECT_FALSE(f.pagina->cmdProcessar->isVisible());
        EXPECT_TRUE(f.pagina->Boleto->item(0, 15)->text().contains(QStringLiteral(" - BAIXA ")));
        for (int i = 1; i < f.pagina->Boleto->rowCount(); ++i)
            EXPECT_FALSE(f.pagina->Boleto->item(i, 15)->text().contains(QStringLiteral(" - BAIXA "))) << i;
    });
    EXPECT_TRUE(textos().contains(QStringLiteral("Para Realizar novamente o procedimento. Sair e Entrar Novamente.")));
    const RegistroRetornoGeral &pago = esperados.front();
    // The BB and simple-collection listings carry no credit date, so their settlement is expected
    // under today's date. The other four layouts give 17/12/2026 for the payment.
    const QDate data = pago.dataCredito.isValid() ? pago.dataCredito : QDate::currentDate();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
    // The principal, the interest and the discount are stored apart. VALOR_RECEBIDO is therefore
    // the title's 150,00 and not the net amount: for Bradesco 150,00 + 2,50 - 5,00 gives 147,50,
    // and that sum must not appear in this column.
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
    // The cash entry on account 1 is also made for the principal of 150,00, and once.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE CONTA_CORRENTE = 1 AND CREDITO = %1")
                         .arg(pago.valor.toString())),
              1);

    // the same file again settles nothing and says so
    processar(layout, arquivo, true, [&](TfrmRetorno_banco &f) { EXPECT_EQ(f.pagina->Boleto->rowCount(), 0); });
    // The refusal has to come with a message, and the earlier settlement must stand unchanged:
    // still one row, and still 150,00 received rather than 300,00.
    EXPECT_TRUE(textos().contains(QStringLiteral("Este arquivo de retorno já foi processado em"))) << textos().toStdString();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
    EXPECT_EQ(recebido(1001), pago.valor);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RetornoGeralLayouts, ::testing::ValuesIn(fixturas_retorno::kLayouts),
                         [](const auto &info) {
                             // Googletest accepts letters and digits in these names and wants them
                             // distinct. The extension is cut at the dot and the underscores are
                             // dropped, so "cobranca_simples.txt" becomes "cobrancasimples".
                             QString n = QString::fromLatin1(nomeLayout(info.param)).section(QLatin1Char('.'), 0, 0);
                             n.remove(QLatin1Char('_'));
                             return n.toStdString();
                         });

TEST_F(RetornoGeralDb, AnotherCompanysInstalmentIsNeverTouched)
{
    // Title 11 carries both 1001 and 1002, so the payment and the confirmed entry now belong to
    // company 2. Instalment 1003 stays with company 1 and is found, but its record is a refused
    // entry and settles nothing.
    exec(QStringLiteral("UPDATE RECEBER SET EMPRESA = 2 WHERE RECEBER = 11"));
    processar(LayoutRetornoGeral::Sicoob240, fixturas_retorno::Caminho(LayoutRetornoGeral::Sicoob240), true,
              [&](TfrmRetorno_banco &f) {
                  // SICOOB leaves the rows of the titles not found empty
                  ASSERT_EQ(f.pagina->Boleto->rowCount(), 3);
                  // A null item means the row was counted but not filled. The third title must
                  // still land in row 2, which shows that the grid moves on past titles it did not
                  // find.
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
    // A connection of its own to the same database stands for the other workstation; on a shared
    // connection the update would belong to the reader's own transaction and lock nothing against
    // it.
    Connection estacao;
    estacao.params() = db.params();
    estacao.Open();
    // Held by pointer so that the thread can commit it and the test can destroy it at a chosen
    // point, after the join. Until the commit the update below keeps the row of instalment 1001
    // locked.
    auto ts = std::make_unique<TransactionScope>(estacao);
    Query q(&estacao);
    q.setSQL(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 150 WHERE FATURA = 1001"));
    q.ExecSQL();

    // the other station commits while this one waits on the instalment's lock
    std::thread outra([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ts->commit();
    });
    // The text is copied out of the form inside the callback, because the form no longer exists
    // when processar() returns.
    QString critica;
    processar(LayoutRetornoGeral::Cnab240, fixturas_retorno::Caminho(LayoutRetornoGeral::Cnab240), true,
              [&](TfrmRetorno_banco &f) { critica = f.pagina->mCritica->toPlainText(); });
    // The thread uses ts by reference, so it has to finish before ts is destroyed and before the
    // results are read.
    outra.join();
    ts.reset();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
    // The 150 is the other station's amount. Had the reader settled from what it knew before the
    // wait, a row would stand in RECEBER_BAIXA and the amount could have doubled to 300.
    EXPECT_EQ(recebido(1001), Decimal::fromString(QStringLiteral("150")));
    EXPECT_TRUE(critica.contains(QStringLiteral("Fatura :0001001, já foi baixada !"))) << critica.toStdString();
    EXPECT_TRUE(critica.contains(QStringLiteral("0 baixado(s)"))) << critica.toStdString();
}

TEST_F(RetornoGeralDb, AFileOfAnotherBankIsRefusedWhole)
{
    // "escolhido" is the button pressed and "arquivo" the fixture actually read; they differ when
    // the user picks the wrong bank. "ajuste" is SQL run before the case, with an empty string for
    // none.
    struct Caso {
        LayoutRetornoGeral escolhido;
        LayoutRetornoGeral arquivo;
        const char *ajuste;
        const char *mensagem;
    };
    // The adjustments are not undone, so the order matters: the first case needs the setup of bank
    // 756 that the second deletes. The SICOOB button is tied to bank 756, while under the CNAB 240
    // button the file's own bank decides, and it must have a slip setup of this company.
    const Caso casos[] = {
        {LayoutRetornoGeral::Sicoob240, LayoutRetornoGeral::Cnab240, "", "O arquivo é do banco 001, não do banco 756"},
        {LayoutRetornoGeral::Cnab240, LayoutRetornoGeral::Sicoob240, "DELETE FROM BOLETO WHERE BANCO = 756",
         "O arquivo é do banco 756, do qual a empresa não tem cobrança cadastrada"},
        {LayoutRetornoGeral::Cnab240, LayoutRetornoGeral::Cnab240, "UPDATE BOLETO SET EMPRESA = 2 WHERE BANCO = 1",
         "O arquivo é do banco 001, do qual a empresa não tem cobrança cadastrada"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Tests the first character, so an empty string means no SQL is run.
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
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement, which leaves a file of zero bytes.
    QFile(vazio).open(QIODevice::WriteOnly);
    Dialogs::script({});
    processar(LayoutRetornoGeral::Bradesco400, vazio, true);
    // Some dialog must tell the user about the empty file, but not the one that announces a locked
    // form, since nothing was processed.
    EXPECT_FALSE(Dialogs::shown().empty());
    EXPECT_FALSE(textos().contains(QStringLiteral("Para Realizar novamente")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 0);
}

TEST_F(RetornoGeralDb, ExtratoDoDiaListsASettlementWithoutAnOrder)
{
    // An order number of 0 stands for a title entered without an order; the statement must still
    // list it, printed as PD0000000.
    exec(QStringLiteral("UPDATE RECEBER SET PEDIDO = 0 WHERE RECEBER = 11"));
    // The BB listing has no credit date, so the settlement falls on today, the date the form
    // proposes for its statement. A fixture that credits on 17/12/2026 would not appear on today's
    // statement.
    processar(LayoutRetornoGeral::BB1719, fixturas_retorno::Caminho(LayoutRetornoGeral::BB1719), true);
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA WHERE FATURA = 1001")), 1);

    std::vector<ReportDocument> impressos;
    // The preview has to be created for the hook to receive its document, so the suppressed mode
    // set in SetUp is replaced by the one that closes the preview by itself.
    ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
    ReportOutput::setPreviewHook([&](PreviewDialog &p) { impressos.push_back(p.documento()); });
    TfrmRetorno_banco f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Without a species this click must give a message and print nothing. That is why one
        // document is expected below although the button is clicked twice.
        d.click(QStringLiteral("cmdExtrato")); // no species yet
        d.type(QStringLiteral("txtConta"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("txtEspecie"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        d.click(QStringLiteral("cmdExtrato"));
    });
    // The hook refers to the local vector, so it is removed before the vector goes out of scope.
    ReportOutput::setPreviewHook({});
    EXPECT_TRUE(textos().contains(QStringLiteral("Informe a espécie de recebimento !")));
    ASSERT_EQ(impressos.size(), 1u);
    const QString texto = impressos[0].pages.at(0).lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("PD0000000"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 REGISTROS "))) << texto.toStdString();
}

TEST_F(RetornoGeralDb, ProtestarMarksTheWorkingCompanysInstalment)
{
    // Instalment 1003 moves to company 2 with its title, while 1001 stays with the working
    // company. Protestar() is called directly, without showing the form.
    exec(QStringLiteral("UPDATE RECEBER SET EMPRESA = 2 WHERE RECEBER = 12"));
    TfrmRetorno_banco f;
    EXPECT_TRUE(f.Protestar(1001));
    EXPECT_FALSE(f.Protestar(1003)); // of company 2
    EXPECT_FALSE(f.Protestar(9999));
    // The date is compared with the server's CURRENT_DATE inside the query, so the clock of the
    // test's machine plays no part.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE FATURA = 1001 AND PROTESTO = 'S' AND "
                                    "PROTESTO_DATA = CURRENT_DATE")),
              1);
    // The count over the whole table shows that the two calls that returned false also wrote
    // nothing.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE PROTESTO = 'S'")), 1);
}

// An amount the file cannot mean refuses the whole file before anything is
// settled, naming the line and the field: interest above what was paid, a
// line longer than its record with more than blanks past its end (fields
// read shifted), a paid amount that is not the title's value plus interest
// less discount, a principal above the instalment's open balance.
TEST_F(RetornoGeralDb, AnImpossibleAmountRefusesTheWholeFileInEveryLayout)
{
    using L = LayoutRetornoGeral;
    // An entry alters the file, the database or both; "mensagem" is a fragment, so one entry can
    // check the line and field named and another the figures given.
    struct Caso {
        L layout;
        std::vector<Troca> trocas;
        bool inserir; // the change's text inserted, not written over
        const char *ajuste;
        const char *mensagem;
    };
    // Used with an unchanged file: the fixture pays a principal of 150,00 against an instalment
    // lowered to 100,00.
    const char *const acimaDoSaldo = "UPDATE RECEBER_PARCELA SET VALOR = 100 WHERE FATURA = 1001";
    // The principal is what was paid less interest plus discount: 100,00 - 150,00 + 5,00 = -45,00.
    // A negative principal cannot be settled.
    const char *const jurosAcima = "o valor pago 100,00, com juros e multa de 150,00 e desconto e abatimento de 5,00, "
                                   "deixa -45,00 de principal";
    // The expected payment is 150,00 + 2,50 - 5,00 = 147,50, so 999,99 does not fit. The bank fee
    // of the CNAB 240 files has no part in this sum.
    const char *const naoEOValor = "o valor pago 999,99 não é o valor do título 150,00 mais juros e multa de 2,50 "
                                   "menos desconto e abatimento de 5,00";
    const char *const saldo = "passa do saldo em aberto 100,00 da fatura";
    const Caso casos[] = {
        {L::Bradesco400, {{2, 254, "0000000010000"}, {2, 267, "0000000015000"}}, false, "",
         "Linha 2 do arquivo de retorno, campo valor pago (fatura 1001): "},
        {L::Bradesco400, {{2, 254, "0000000010000"}, {2, 267, "0000000015000"}}, false, "", jurosAcima},
        {L::Bradesco400, {{2, 254, "0000000099999"}}, false, "", naoEOValor},
        {L::Bradesco400, {{2, 100, "12345678"}}, true, "",
         "Linha 2 do arquivo de retorno: registro de 408 posições, o layout tem 400"},
        {L::Bradesco400, {}, false, acimaDoSaldo, saldo},
        {L::Sicoob240, {{4, 78, "000000000010000"}, {4, 18, "000000000015000"}}, false, "", jurosAcima},
        {L::Sicoob240, {{4, 78, "000000000099999"}}, false, "", naoEOValor},
        {L::Sicoob240, {{4, 241, "12345678"}}, true, "",
         "Linha 4 do arquivo de retorno: registro de 248 posições, o layout tem 240"},
        {L::Sicoob240, {}, false, acimaDoSaldo, saldo},
        {L::Cnab240, {{4, 78, "000000000010000"}, {4, 18, "000000000015000"}}, false, "",
         "Linha 3 do arquivo de retorno, campo valor pago (fatura 1001): "},
        {L::Cnab240, {{4, 78, "000000000099999"}}, false, "", naoEOValor},
        {L::Cnab240, {{3, 241, "12345678"}}, true, "",
         "Linha 3 do arquivo de retorno: registro de 248 posições, o layout tem 240"},
        {L::Cnab240, {}, false, acimaDoSaldo, saldo},
        {L::CrediSIS, {{2, 241, "0000000020000"}}, false, "",
         "Linha 2 do arquivo de retorno, campo valor pago: 147,50 não é o valor do título 150,00 mais juros de 2,50 "
         "menos desconto e abatimento de 200,00"},
        {L::CrediSIS, {{2, 254, "0000000010000"}, {2, 267, "0000000015000"}}, false, "",
         "Linha 2 do arquivo de retorno, campo valor pago: 100,00 não é o valor do título 150,00 mais juros de "
         "150,00"},
        {L::CrediSIS, {{2, 100, "12345678"}}, true, "",
         "Linha 2 do arquivo de retorno: registro de 408 posições, o layout tem 400"},
        {L::CrediSIS, {}, false, acimaDoSaldo, saldo},
        {L::BB1719, {{1, 87, "              999,99"}}, false, "",
         "Linha 1 do arquivo de retorno, campo valor pago (fatura 1001): o principal 999,99"},
        {L::CobrancaSimples, {}, false, acimaDoSaldo,
         "Linha 1 do arquivo de retorno, campo valor pago (fatura 1001): o principal 150,00"},
    };
    // Taken before the loop, so the cases compare against whatever cash entries the seed already
    // made instead of assuming an empty table.
    const int caixa = contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(nomeLayout(c.layout)) + ": " + c.mensagem);
        // A case that lowers the instalment to 100 leaves it so. Without this reset the cases
        // after it could be refused for the open balance and not for the fault they are about.
        exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR = 150 WHERE FATURA = 1001"));
        if (*c.ajuste)
            exec(QString::fromLatin1(c.ajuste));
        Dialogs::script({});
        // The altered file is written before processar() opens the form. An empty grid and a
        // visible button show that the file was refused before any title was listed or the form
        // locked.
        processar(c.layout, alterado(c.layout, c.trocas, c.inserir), true, [&](TfrmRetorno_banco &f) {
            EXPECT_EQ(f.pagina->Boleto->rowCount(), 0);
            EXPECT_TRUE(f.pagina->cmdProcessar->isVisible());
        });
        nadaBaixado(c.mensagem);
        // A cash entry without its settlement would escape nadaBaixado(), which does not look at
        // CAIXA.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CAIXA")), caixa);
    }
}

// A return of another agency, account or agreement, in its header alone or
// in its header and every detail, or in one detail, is refused whole with
// what differs named, in every layout with a header.
TEST_F(RetornoGeralDb, AFileOfAnotherAgreementIsRefusedWhole)
{
    using L = LayoutRetornoGeral;
    // No SQL is needed here: the setups inserted by titulos() stay as they are, and the file alone
    // is changed.
    struct Caso {
        L layout;
        std::vector<Troca> trocas;
        const char *mensagem;
    };
    const Caso casos[] = {
        {L::Bradesco400, {{1, 27, "00000000000009999999"}},
         "O arquivo não é da cobrança 6 - BRADESCO: cedente 00000000000009999999 no arquivo, 1234567 no cadastro"},
        {L::Bradesco400, {{2, 25, "09999"}, {3, 25, "09999"}, {4, 25, "09999"}},
         "O arquivo não é da cobrança 6 - BRADESCO: agência 09999 no arquivo, 123 no cadastro"},
        {L::Bradesco400, {{3, 30, "7654321"}},
         "Linha 3 do arquivo de retorno, campo conta: título da conta 7654321, o arquivo é da conta 4001234"},
        {L::Sicoob240, {{1, 53, "09999"}},
         "Linha 3 do arquivo de retorno, campo agência: título da agência 03069, o arquivo é da agência 09999"},
        {L::Sicoob240, {{1, 59, "000000654321"}, {3, 24, "000000654321"}, {5, 24, "000000654321"},
                        {7, 24, "000000654321"}},
         "O arquivo não é da cobrança 7 - SICOOB: conta 000000654321 no arquivo, 123456 no cadastro"},
        {L::Sicoob240, {{5, 18, "09999"}},
         "Linha 5 do arquivo de retorno, campo agência: título da agência 09999, o arquivo é da agência 03069"},
        {L::Cnab240, {{1, 33, "000123499"}},
         "O arquivo não é da cobrança 5 - BB: convênio 000123499 no arquivo, vazio no cadastro"},
        {L::Cnab240, {{3, 18, "09999"}, {5, 18, "09999"}, {7, 18, "09999"}},
         "O arquivo não é da cobrança 5 - BB: agência 09999 no arquivo, 3069 no cadastro"},
        {L::CrediSIS, {{1, 27, "9999"}}, "O arquivo não é da cobrança 8 - CREDISIS: agência 9999 no arquivo, 1 no cadastro"},
        {L::CrediSIS, {{3, 18, "9999"}},
         "Linha 3 do arquivo de retorno, campo agência: título da agência 9999, o arquivo é da agência 0001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(nomeLayout(c.layout)) + ": " + c.mensagem);
        Dialogs::script({});
        // The cases need no reset between them, because a refused file writes nothing and the next
        // one starts from the same titles.
        processar(c.layout, alterado(c.layout, c.trocas), true,
                  [&](TfrmRetorno_banco &f) { EXPECT_EQ(f.pagina->Boleto->rowCount(), 0); });
        nadaBaixado(c.mensagem);
    }
}
