// The outbound invoice on a database: its line values as the datasets work
// them out, the delete of an invoice with everything hanging on it (one
// transaction, refused for an authorised NF-e), saves over rows another
// workstation changed, another company's invoices, and the form driven by
// keys on a seeded invoice; then the index update on a database of the
// earlier scripts with its old rows.
#include "core/forms/edit_grid.h"
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"
#include "tests/support/main_module_db.h"

#include "invoicing/customer_return/customer_return_form.h"
#include "invoicing/invoice_form.h"
#include "invoicing/invoice_records.h"
#include "invoicing/invoice_records_lines.h"
#include "sales/order_item_dataset.h"
#include "invoicing/invoicing_registration.h"
#include "sales/order_item_grid.h"

#include "core/access/menu_access.h"
#include "core/config/deployment.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/data/conflict_retry.h"
#include "core/data/schema.h"
#include "core/kernel/query_helpers.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <ostream>

// Lets GoogleTest print a QString as text in a failure message. It is outside the unnamed
// namespace because the lookup goes by the namespace of QString, the global one.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// a cell of a grid as the clerk reads it
QString mostrada(GradeEditavel *g, int linha, const char *campo)
{
    // A column the grid does not have gives a text naming it, "<sem VALOR>" for instance, so the
    // comparison fails with a clear message instead of reading from an invalid index.
    const int c = g->modeloGrade()->coluna(QLatin1String(campo));
    return c < 0 ? QStringLiteral("<sem %1>").arg(QLatin1String(campo))
                 : g->model()->data(g->model()->index(linha, c)).toString();
}


constexpr int kNota = 5001;       // company 1, NF 41, two lines, book rows
// The highest number stored for company 1, which the form's last-number label is expected to show.
constexpr int kOutraNota = 5003;  // company 1, NF 43
// Sharing fiscal number 41 with kNota makes a search that forgets the company able to land on the
// wrong invoice.
constexpr int kNotaEmpresa2 = 4999; // company 2, NF 41 too

// Fixture with three seeded invoices, the registers they refer to, and helpers that work the form
// as a clerk would. Invoice 5001 has two lines, 5003 one, and company 2's 4999 none.
class InvoiceForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the statements below run on dm.CONEXAO, and the registers they
        // insert must exist before the invoices that name them.
        RegisterFormsTest::SetUp();
        EmpresaUF = QStringLiteral("PR");
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosFaturamento();
        dmu = std::make_unique<TDMUsuario>();
        // The global is a bare pointer to a module owned by this fixture, which is why TearDown
        // clears it.
        DMUsuario = dmu.get();
        semente::cadastros(dm.CONEXAO);
        for (int p : {101, 102})
            semente::produto(dm.CONEXAO, p);
        // The tax set is keyed by company 1, transaction 2, group 1 and PR to PR. The seeded
        // invoices use transaction 2 as well, so a line typed on them finds CFOP 5102 and the
        // rates 1.65 and 7.6.
        for (const char *sql : {
                 "INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                 "VALUES (1, 'J', 'PROPRIO', 'RUA C', 'CENTRO', '80.000-000', 7)",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '1', 'NOTA FISCAL')",
                 "INSERT INTO SERIE (SERIE, DESCRICAO) VALUES ('1', 'SERIE UM')",
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) "
                 "VALUES (1, 'DEZOITO', 18, 'N', 'N')",
                 // the set of the products' group 1 for a sale in the state
                 "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
                 "ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CST_IPI, "
                 "ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, CODIGO_OBS) "
                 "VALUES (1, 2, 1, 1, 'PR', 'PR', 5102, 1, 0, 'VENDA', 100, 1, 1.65, 1, 7.6, 99, 0, 0, 3)",
                 "UPDATE CLIENTE SET TRANSACAO = 2, FORMAPGTO = 1, TRANSPORTADOR = 1, NF_MODELO = 36, "
                 "NF_SERIE = '1' WHERE CLIENTE = 10",
             })
            exec(QString::fromLatin1(sql));
        nota(1, kNota, 41);
        nota(1, kOutraNota, 43);
        nota(2, kNotaEmpresa2, 41);
        linha(1, kNota, 1, 101, "2", "10");
        linha(1, kNota, 2, 102, "1", "5");
        linha(1, kOutraNota, 1, 101, "1", "10");
        // Far above the highest stored number, 5003, so a new invoice numbered 9001 shows that the
        // generator was used and not the table's maximum plus one.
        exec(QStringLiteral("SET GENERATOR GEN_NUMERO_SAIDA TO 9000"));
    }
    void TearDown() override
    {
        // Cleared before the base is taken down, while the module is still alive, so nothing is
        // left pointing at it once the fixture is destroyed.
        DMUsuario = nullptr;
        // The signed-in user is kept outside the fixture; without this a test that signs in MARIA
        // would pass her rights on to the next one.
        LimparUsuarioConectado();
        RegisterFormsTest::TearDown();
    }

    void nota(int empresa, int numero, int nf)
    {
        ::Query q(&dm.CONEXAO);
        // NFESTATUS and CHAVE are left out, so a seeded invoice is neither authorised nor keyed.
        // The stamp names Ana and Caixa02, so a save that renews it can be told from one that does
        // not. The total of 25 is that of kNota's lines, 2 x 10 + 1 x 5.
        q.setSQL(QStringLiteral(
            "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, "
            "CFOP, EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, TOTAL_PRODUTO, "
            "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:EMPRESA, :NUMERO, 2, :NF, 0, 'N', 36, "
            "'1', 5102, '2026-12-05', 0, 0, 10, 1, 1, '9', 25, 'Ana', 'Caixa02', '2026-12-05', '10:00:00')"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("NUMERO"), numero);
        q.setParam(QStringLiteral("NF"), nf);
        q.ExecSQL();
    }
    void linha(int empresa, int numero, int item, int produto, const char *qtd, const char *valor)
    {
        // Quantity and price go into the statement as written, so they need a decimal point and
        // not a comma. The tax bases and the PIS and COFINS rates are left out; the test of the
        // clerk's changes relies on their being null.
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                            "DESCONTO_PERCENTUAL, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS) "
                            "VALUES (%1, %2, %3, %4, %5, %6, 0, 0, 1, 5102, 0, 1, 1, 99, 18)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(QString::fromLatin1(qtd), QString::fromLatin1(valor)));
    }
    // a row of each table that hangs on an invoice
    void linhasFiscais(int numero)
    {
        // One row in each of six tables, always for company 1. Together with its header and lines,
        // kNota then has 1 + 2 + 6 = 9 rows and kOutraNota 1 + 1 + 6 = 8.
        const QString n = QString::number(numero);
        for (const QString &sql : {
                 QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, CFOP) "
                                "VALUES (1, %1, 1, 1, 1, 50, 5933)"),
                 QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA) VALUES (1, %1, 1)"),
                 QStringLiteral("INSERT INTO NF_SAIDA_ACUMULADOR (EMPRESA, NUMERO, SEQUENCIA) VALUES (1, %1, 1)"),
                 QStringLiteral("INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA) "
                                "VALUES (1, %1, 1, 1, 5102, 1.65)"),
                 QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA_IPI (EMPRESA, NUMERO, SEQUENCIA) VALUES (1, %1, 1)"),
                 QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA_ST (EMPRESA, NUMERO, SEQUENCIA) VALUES (1, %1, 1)"),
             })
            exec(sql.arg(n));
    }
    int restantes(int numero)
    {
        int total = 0;
        // Counts by number alone, whatever the company, which works because the seeded numbers
        // differ between the companies. A table added to the delete must be added here too, or its
        // leftovers would go unnoticed.
        for (const char *t : {"NF_SAIDA", "NF_SAIDA_ITEM", "NF_SAIDA_SERVICO", "NF_SAIDA_ESCRITURA",
                              "NF_SAIDA_ACUMULADOR", "NF_SAIDA_FEDERAL", "NF_SAIDA_ESCRITURA_IPI",
                              "NF_SAIDA_ESCRITURA_ST"})
            total += scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMERO = %2")
                                .arg(QString::fromLatin1(t))
                                .arg(numero))
                         .toInt();
        return total;
    }
    QString coluna(const char *coluna, int numero = kNota, const char *tabela = "NF_SAIDA")
    {
        // Looks in company 1 only. The blanks around the value are cut off, so fixed-width columns
        // compare equal to plain text.
        return dbvalue::toString(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE EMPRESA = 1 AND NUMERO = %3")
                                            .arg(QString::fromLatin1(coluna), QString::fromLatin1(tabela))
                                            .arg(numero)))
            .trimmed();
    }
    // the signed-in user, not a super user, with or without the super right
    // of the invoice menu item
    void usuarioComum(bool direitoSuper)
    {
        // The item number 900 is fixed, so a second call in the same test needs MENU and
        // USUARIO_ACESSO emptied first.
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (900, 'MNUNOTAFISCALSAIDA', 'NF SAIDA')"));
        // The right to change is granted in both variants and only SUPER differs, so a refusal met
        // by this user comes from the missing super right.
        exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                            "VALUES (7, 900, 'S', 'S', 'S', 'S', '%1')")
                 .arg(direitoSuper ? QLatin1Char('S') : QLatin1Char('N')));
        DefinirUsuarioConectado(7, QStringLiteral("MARIA"), QStringLiteral("N"));
        // Besides checking the right, the call loads the item's rights, which the form then goes
        // by. The menu name is stored in capitals and asked for in mixed case, so the match
        // ignores case.
        ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUNotaFiscalSaida")));
    }
    static void abrir(FormDriver &d, int numero)
    {
        // Cleared before typing because the field may already hold a number; Return is what makes
        // the form load the invoice.
        d.focus(QStringLiteral("dbNumero"));
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->clear();
        d.type(QString::number(numero));
        d.key(Qt::Key_Return);
    }
    // the field's text typed over
    static void digitar(FormDriver &d, const char *nome, const QString &texto)
    {
        // The focus is set first because type sends the keys to whatever has it, and the selection
        // makes the new text replace the old.
        d.focus(QString::fromLatin1(nome));
        d.find<QLineEdit>(QString::fromLatin1(nome))->selectAll();
        d.type(texto);
    }
    static QString vistos() { return Dialogs::shownTexts().join(QLatin1Char('|')); }

    std::unique_ptr<TDMUsuario> dmu;
};

// ---------------------------------------------------------------- line values

TEST_F(InvoiceForms, LineTotalsAsTheLinesDatasetWorksThemOut)
{
    ClientDataSet &l = DMEscrita->SAIDA_ITEM;
    // The header is opened before its lines, both by company and number, in the order of the two
    // values in the braces.
    AbrirConsulta(DMEscrita->SQL_SAIDA, DMEscrita->SAIDA, {1, kNota});
    AbrirConsulta(DMEscrita->SQL_SAIDA_ITEM, l, {1, kNota});
    // The net price is price less discount, with all its places; the total is net price times
    // quantity, rounded to cents. For 2.5 at 3.3333 the net price stays 3.3333 and the product
    // 8.33325 becomes 8.33. For 0.75 at 10.1 less 0.1 it is 0.75 x 10 = 7.5.
    struct Caso {
        const char *qtd, *valor, *desconto, *liquido, *total;
    } casos[] = {
        {"3", "10", "1", "9", "27"},
        {"3", "8.55", "0", "8.55", "25.65"},
        {"2.5", "3.3333", "0", "3.3333", "8.33"},
        {"0.75", "10.1", "0.1", "10", "7.5"},
        {"1", "0", "0", "0", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.qtd + std::string(" x ") + c.valor);
        l.First();
        l.Edit();
        // The values go in as exact decimals read from text with a point, so neither the regional
        // settings nor binary fractions can shift a cent.
        l.FieldByName(QStringLiteral("QTD")).setAsDecimal(Decimal::fromInvariantString(QString::fromLatin1(c.qtd)));
        l.FieldByName(QStringLiteral("VALOR")).setAsDecimal(Decimal::fromInvariantString(QString::fromLatin1(c.valor)));
        l.FieldByName(QStringLiteral("DESCONTO"))
            .setAsDecimal(Decimal::fromInvariantString(QString::fromLatin1(c.desconto)));
        // The calculated fields are read after the post, once the three values typed for this case
        // are all in the row.
        l.Post();
        EXPECT_EQ(l.FieldByName(QStringLiteral("VALOR_COM_DESCONTO")).AsDecimal(),
                  Decimal::fromInvariantString(QString::fromLatin1(c.liquido)));
        EXPECT_EQ(l.FieldByName(QStringLiteral("TOTAL_CALCULADO")).AsDecimal(),
                  Decimal::fromInvariantString(QString::fromLatin1(c.total)));
        // the form's own reckoning of a line still being typed is the same
        EXPECT_EQ(TotalCalculadoLinha(DecimalDaColuna(l, "QTD"), DecimalDaColuna(l, "VALOR"), DecimalDaColuna(l, "DESCONTO")),
                  Decimal::fromInvariantString(QString::fromLatin1(c.total)));
    }
    l.CancelUpdates();
    // the line's tax set found: the product's description, not the warning
    EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO")).AsString(), NomeProprio(QStringLiteral("PRODUTO 101")));
}

// ---------------------------------------------------------------- delete

TEST_F(InvoiceForms, DeleteTakesTheInvoiceAndItsRowsTogetherAndNothingElse)
{
    // Both invoices get the full set of rows, so a delete that left out the number in one of its
    // conditions would show as a loss in the other invoice.
    linhasFiscais(kNota);
    linhasFiscais(kOutraNota);
    const int antesOutra = restantes(kOutraNota);
    // a failure at the last statement leaves every row in place
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_NOTA 'recusada pelo teste'"));
    // The header is the last row to go, so by the time this trigger raises its exception the
    // dependent rows have already been deleted inside the transaction. Finding them all afterwards
    // proves the rollback.
    exec(QStringLiteral("CREATE TRIGGER TG_TESTE_NOTA FOR NF_SAIDA BEFORE DELETE AS BEGIN "
                        "EXCEPTION E_TESTE_NOTA; END"));
    const int antes = restantes(kNota);
    // A database failure comes out as an exception, while an expected outcome such as a missing
    // invoice comes back as a value of ExclusaoNotaSaida.
    EXPECT_THROW(ExcluirNotaSaida(dm.CONEXAO, 1, kNota), DbError);
    EXPECT_EQ(restantes(kNota), antes);
    // The trigger would make the real delete below fail as well.
    exec(QStringLiteral("DROP TRIGGER TG_TESTE_NOTA"));

    EXPECT_EQ(ExcluirNotaSaida(dm.CONEXAO, 1, kNota), ExclusaoNotaSaida::Excluida);
    EXPECT_EQ(restantes(kNota), 0);
    EXPECT_EQ(restantes(kOutraNota), antesOutra);
    // another company's number is not this company's invoice
    EXPECT_EQ(ExcluirNotaSaida(dm.CONEXAO, 1, kNotaEmpresa2), ExclusaoNotaSaida::Inexistente);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE NUMERO = %1").arg(kNotaEmpresa2)).toInt(), 1);
}

TEST_F(InvoiceForms, AnAuthorisedInvoiceIsNeverDeletedOtherStatusesAre)
{
    // The status decides alone: with 100 the invoice stays, with 101 and 102 it goes.
    struct Caso {
        int status;
        bool fica;
    } casos[] = {{100, true}, {101, false}, {102, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.status);
        // The invoice is made afresh for each case, because the case before may have deleted it or
        // left it with another status.
        exec(QStringLiteral("DELETE FROM NF_SAIDA WHERE NUMERO = %1").arg(kNota));
        exec(QStringLiteral("DELETE FROM NF_SAIDA_ITEM WHERE NUMERO = %1").arg(kNota));
        nota(1, kNota, 41);
        linha(1, kNota, 1, 101, "2", "10");
        exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = %1 WHERE NUMERO = %2").arg(c.status).arg(kNota));
        // The refusal comes before any question, so that case has no answer ready; the other two
        // need one Yes to confirm the delete.
        Dialogs::script(c.fica ? QList<Dialogs::Reply>{} : QList<Dialogs::Reply>{Dialogs::Yes});
        TLCT_NFSAIDA f;
        FormDriver::run(f, [&](FormDriver &d) {
            abrir(d, kNota);
            d.key(Qt::Key_F4);
        });
        // The two rows are the header and the one line inserted above.
        EXPECT_EQ(restantes(kNota), c.fica ? 2 : 0);
        // Compared with the flag in both directions: the message has to appear when the invoice
        // stays and must not appear when it goes.
        EXPECT_EQ(vistos().contains(QStringLiteral("Exclusão negada a nota fiscal já foi autorizada !!!")), c.fica);
    }
    // authorised by another workstation after the form read it: refused too
    exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 0 WHERE NUMERO = %1").arg(kOutraNota));
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    // The form still holds status 0, so it asks as usual and gets its Yes. The refusal has to come
    // from the delete itself, which looks at the status stored in the database.
    Dialogs::script({Dialogs::Yes});
    TLCT_NFSAIDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, kOutraNota);
        ::Query q(&outra);
        // The place of this update matters: after the form has read the invoice and before F4. Any
        // earlier and the form itself would see the 100, as in the cases above.
        q.setSQL(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 100 WHERE NUMERO = %1").arg(kOutraNota));
        q.ExecSQL();
        d.key(Qt::Key_F4);
    });
    EXPECT_EQ(restantes(kOutraNota), 2);
}

// ---------------------------------------------------------------- two workstations

TEST_F(InvoiceForms, ASaveOverWhatAnotherWorkstationChangedIsRefused)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    // In the first case both stations change the plan and the other one's 3 must survive. In the
    // second they change different columns, yet the save is still refused because the invoice was
    // authorised meanwhile, so the plan stays at 1.
    struct Caso {
        const char *nome;
        const char *sqlDaOutra;
        const char *coluna;
        const char *valorFinal; // what the row holds afterwards
    } casos[] = {
        {"the same column", "UPDATE NF_SAIDA SET FORMAPGTO = 3 WHERE NUMERO = %1", "FORMAPGTO", "3"},
        {"authorised meanwhile", "UPDATE NF_SAIDA SET NFESTATUS = 100 WHERE NUMERO = %1", "FORMAPGTO", "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one row, so both columns go back to their starting values before the
        // form reads them.
        exec(QStringLiteral("UPDATE NF_SAIDA SET FORMAPGTO = 1, NFESTATUS = NULL WHERE NUMERO = %1").arg(kNota));
        Dialogs::script({});
        TLCT_NFSAIDA f;
        FormDriver::run(f, [&](FormDriver &d) {
            abrir(d, kNota);
            d.key(Qt::Key_F3);
            digitar(d, "dbPlano", QStringLiteral("2"));
            ::Query q(&outra);
            // Written while the clerk is already editing: the form's copy was read before this
            // change, and F5 is the first moment the two can meet.
            q.setSQL(QString::fromLatin1(c.sqlDaOutra).arg(kNota));
            q.ExecSQL();
            d.key(Qt::Key_F5);
            EXPECT_TRUE(f.editando()); // the typing stays, to look again
        });
        // The text is taken from the function that makes the error, so rewording the message does
        // not break this test.
        EXPECT_TRUE(vistos().contains(RegistroAlteradoPorOutroUsuario().message())) << vistos().toStdString();
        EXPECT_EQ(coluna(c.coluna), QString::fromLatin1(c.valorFinal));
    }
}

TEST_F(InvoiceForms, AnotherCompanysInvoiceIsNeverShown)
{
    TLCT_NFSAIDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Invoice 4999 exists, but the form searches within the working company, 1, and so comes
        // up empty.
        abrir(d, kNotaEmpresa2);
        EXPECT_TRUE(DMEscrita->SAIDA.IsEmpty());
        EXPECT_TRUE(DMEscrita->SAIDA_ITEM.IsEmpty());
        // a new invoice typed with the fiscal number both companies use
        // finds the working company's invoice
        d.key(Qt::Key_F2);
        // Stops if the insert did not begin; the checks below read the new row's fields.
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNF"));
        // the generator is not moved back to the highest stored number
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 9001);
        digitar(d, "dbNF", QStringLiteral("41"));
        d.key(Qt::Key_Return);
        // The insert is dropped and the stored invoice shown in its place. Fiscal number 41
        // belongs to 5001 in company 1 and to 4999 in company 2, and it is 5001 that must appear.
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), kNota);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);
        EXPECT_TRUE(vistos().contains(QStringLiteral("Já Existe um lançamento com essa numeração !!!")));
    });
    // The new row never reached the table. Its number came from the generator all the same, so
    // abandoned inserts leave gaps in the numbering.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE NUMERO = 9001")).toInt(), 0);
}

// ---------------------------------------------------------------- the form by keys

TEST_F(InvoiceForms, ClerkOpensAnInvoiceByItsNumberChangesALineAddsOneAndSaves)
{
    TLCT_NFSAIDA f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("MANUTENÇÃO  DE SAIDA NOTAS FISCAIS"));
    FormDriver::run(f, [&](FormDriver &d) {
        // The label shows the highest number of the company, with the point as thousands
        // separator.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlUltimoValor"))->text(), QStringLiteral("5.003"));
        abrir(d, kNota);
        ASSERT_FALSE(f.Dados().IsEmpty());
        EXPECT_EQ(DMEscrita->SAIDA_ITEM.RecordCount(), 2);
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f.editando());

        // line 1: a quantity of 3 at 9.50; Enter in the price makes the
        // bases of the taxes with a rate the line's total
        ClientDataSet &l = DMEscrita->SAIDA_ITEM;
        l.First();
        d.focus(QStringLiteral("dbgITEM"));
        f.dbgITEM->focarCampo(QStringLiteral("QTD"));
        d.type(QStringLiteral("3"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.dbgITEM->campoAtual(), QStringLiteral("VALOR"));
        // Typed with a comma, as the clerk does; the comparisons with stored or calculated values
        // use a point.
        d.type(QStringLiteral("9,50"));
        d.key(Qt::Key_Return);
        // The base is the line's total, 3 x 9.50 = 28.50.
        EXPECT_EQ(l.FieldByName(QStringLiteral("BASE_CALCULO_ICMS")).AsDecimal(),
                  Decimal::fromInvariantString(QStringLiteral("28.5")));
        // the price and the base with their cents (columns of six places)
        EXPECT_EQ(mostrada(f.dbgITEM, 0, "VALOR"), QStringLiteral("9,50"));
        EXPECT_EQ(mostrada(f.dbgITEM, 0, "BASE_CALCULO_ICMS"), QStringLiteral("28,50"));

        // a new line: the product's tax set comes with Enter in its code
        d.key(Qt::Key_Insert);
        // The new line gets the number after the highest present, 2 + 1.
        EXPECT_EQ(l.FieldByName(QStringLiteral("ITEM")).AsInteger(), 3);
        EXPECT_EQ(f.dbgITEM->campoAtual(), QStringLiteral("PRODUTO"));
        // Return with no product typed only gives the warning, and the cell keeps the cursor,
        // which is why the code can be typed straight away.
        d.key(Qt::Key_Return);
        EXPECT_TRUE(vistos().contains(QStringLiteral("Atenção: Informe o Produto !")));
        d.type(QStringLiteral("102"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.dbgITEM->campoAtual(), QStringLiteral("QTD"));
        // Both values come from the tax set seeded in SetUp, found through the product's group,
        // the invoice's transaction and the two states; nothing of this was typed.
        EXPECT_EQ(l.FieldByName(QStringLiteral("CFOP")).AsInteger(), 5102);
        EXPECT_EQ(l.FieldByName(QStringLiteral("ALIQUOTA_PIS")).AsDecimal(), Decimal::fromInvariantString(QStringLiteral("1.65")));
        d.type(QStringLiteral("2"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("4"));
        d.key(Qt::Key_Return);
        // Down on the last line adds none
        d.key(Qt::Key_Down);
        EXPECT_EQ(l.RecordCount(), 3);

        d.key(Qt::Key_F5);
        ASSERT_FALSE(f.editando()) << vistos().toStdString();
    });
    ::Query q(&dm.CONEXAO);
    // The amounts are cast to text in the database, so the comparison also covers the six places
    // in which they are stored.
    q.setSQL(QStringLiteral("SELECT ITEM, PRODUTO, CAST(QTD AS VARCHAR(20)), CAST(VALOR AS VARCHAR(20)), CFOP, "
                            "CAST(BASE_CALCULO_ICMS AS VARCHAR(20)), CAST(BASE_CALCULO_COFINS AS VARCHAR(20)), CST_IPI "
                            "FROM NF_SAIDA_ITEM WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY ITEM")
                 .arg(kNota));
    q.Open();
    QStringList lidas;
    for (const Row &r : q.rows()) {
        QStringList c;
        for (const QVariant &v : r)
            c << (dbvalue::isNull(v) ? QStringLiteral("-") : dbvalue::toString(v).trimmed());
        lidas << c.join(QLatin1Char('|'));
    }
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("1|101|3.000000|9.500000|5102|28.500000|-|99"),
                                  QStringLiteral("2|102|1.000000|5.000000|5102|-|-|99"),
                                  QStringLiteral("3|102|2.000000|4.000000|5102|8.000000|8.000000|99")}));
    // the stamp, the key made for the NF-e model, the customer's defaults
    EXPECT_EQ(coluna("LACTO_USUARIO"), NomeProprio(QStringLiteral("JOAO SILVA")));
    // The save renewed the stamp: the seeded row named Ana and Caixa02.
    EXPECT_EQ(coluna("LACTO_TERMINAL"), NomeProprio(QStringLiteral("CAIXA01")));
    const QString chave = coluna("CHAVE");
    EXPECT_EQ(chave.size(), 44);
    // The key opens with state 41, year and month 2612 from the issue date, the company's CNPJ,
    // model 55, series 001, number 000000041 and the emission type 1. The eight digits that follow
    // are a numeric code whose value is not fixed, so they are left out of the comparison.
    EXPECT_TRUE(chave.startsWith(QStringLiteral("41261211222333000181550010000000411"))) << chave.toStdString();
    // The last of the 44 digits is a check digit worked out from the 43 before it.
    EXPECT_EQ(chave.right(1).toInt(), DigitoChaveNFe(chave.left(43)));
}

TEST_F(InvoiceForms, TheKeyFollowsTheNumberUntilTheNFeIsAuthorised)
{
    TLCT_NFSAIDA f;
    // One complete change of number: open, edit, type over, save. Each call reads the invoice
    // anew, so it also picks up what was changed by SQL in between.
    auto numerar = [&](const char *nf) {
        FormDriver::run(f, [&](FormDriver &d) {
            abrir(d, kNota);
            d.key(Qt::Key_F3);
            digitar(d, "dbNF", QString::fromLatin1(nf));
            d.key(Qt::Key_F5);
        });
    };
    // The number stays the same, but the seeded invoice has no key yet, so this save makes the
    // first one.
    numerar("41");
    const QString primeira = coluna("CHAVE");
    ASSERT_EQ(primeira.size(), 44);
    numerar("44");
    const QString segunda = coluna("CHAVE");
    // State, year and month, CNPJ, model and series take 2 + 4 + 14 + 2 + 3 = 25 digits, so the
    // nine digits of the number begin at position 25, counted from zero. The emission type is at
    // 34 and the numeric code at 35 to 42.
    EXPECT_EQ(segunda.mid(25, 9), QStringLiteral("000000044"));
    EXPECT_EQ(segunda.mid(35, 8), primeira.mid(35, 8)); // the numeric code goes on
    // another model: no key
    exec(QStringLiteral("UPDATE NF_SAIDA SET MODELO = 1 WHERE NUMERO = %1").arg(kNota));
    // MODELO holds the code of the register: 36 stands for model 55 and 1 for model 1. Only the
    // first is an NF-e, so the save empties the key made earlier.
    numerar("45");
    EXPECT_TRUE(coluna("CHAVE").isEmpty());
    // a series that is no whole number: told, and the invoice stays in edit
    exec(QStringLiteral("UPDATE NF_SAIDA SET MODELO = 36, SERIE = 'A' WHERE NUMERO = %1").arg(kNota));
    // The series has to fill three digits of the key, which "A" cannot do. The save is given up,
    // with a message quoting the series.
    Dialogs::script({});
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, kNota);
        d.key(Qt::Key_F3);
        digitar(d, "dbNF", QStringLiteral("46"));
        d.key(Qt::Key_F5);
        EXPECT_TRUE(f.editando());
        EXPECT_TRUE(vistos().contains(QStringLiteral("\"A\""))) << vistos().toStdString();
        // The invoice is still in edit, so F6 asks before dropping the changes and needs this Yes.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    // The 45 comes from the save under the other model; the 46 was never written.
    EXPECT_EQ(coluna("NF"), QStringLiteral("45"));
}

TEST_F(InvoiceForms, AnAuthorisedInvoiceIsLockedForEveryoneTheRightLiftsOnlyItsOtherFields)
{
    // The key is a fixed text stored together with the status, so the check at the end can tell
    // whether a permitted save made it anew.
    exec(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 100, CHAVE = '41261211222333000181550010000000411314159267' "
                        "WHERE NUMERO = %1")
             .arg(kNota));
    struct Caso {
        const char *nome;
        int quem; // 0 super user, 1 the module's super right, 2 neither
        bool altera;
    } casos[] = {{"super user", 0, true}, {"the module's super right", 1, true}, {"no right", 2, false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied because usuarioComum inserts the same item 900 each time, and so
        // that no case inherits the rights of the one before.
        exec(QStringLiteral("DELETE FROM USUARIO_ACESSO"));
        exec(QStringLiteral("DELETE FROM MENU"));
        // The earlier cases save plan 2 on this same row. Put back to 1, the final check shows
        // what this case did.
        exec(QStringLiteral("UPDATE NF_SAIDA SET FORMAPGTO = 1 WHERE NUMERO = %1").arg(kNota));
        if (c.quem == 0) {
            // The super user gets no rows in the rights tables: the flag alone must be enough.
            DefinirUsuarioConectado(1, QStringLiteral("SUPERVISOR"), QStringLiteral("S"));
        } else {
            usuarioComum(c.quem == 1); // the item's rights row stays loaded for the form
        }
        Dialogs::script({});
        TLCT_NFSAIDA f;
        FormDriver::run(f, [&](FormDriver &d) {
            abrir(d, kNota);
            // the fiscal fields and the lines, whoever the user is
            for (const char *n : {"dbNF", "dbEmissao", "dbCliente", "dbChave", "dbModelo", "dbSerie", "dbTransacao",
                                  "dbTransportador", "cboCancelada", "dbSituacao"})
                EXPECT_FALSE(d.widget(QString::fromLatin1(n))->isEnabled()) << n;
            // The plan is open even to the user without the right; what stops that user is F3,
            // just below.
            EXPECT_TRUE(d.widget(QStringLiteral("dbPlano"))->isEnabled());
            d.key(Qt::Key_F3);
            EXPECT_EQ(f.editando(), c.altera);
            if (!c.altera) {
                EXPECT_TRUE(vistos().contains(QStringLiteral("Alteração negada a nota fiscal já foi autorizada !!!")));
                // Leaves only the function driving the form. The checks on the stored row after
                // the run still apply to this case, with the plan expected to be 1.
                return;
            }
            d.focus(QStringLiteral("dbgITEM"));
            d.key(Qt::Key_Insert); // no line is added to an authorised invoice
            // Still the two seeded lines: the super right opens the header for editing but not the
            // list of lines.
            EXPECT_EQ(DMEscrita->SAIDA_ITEM.RecordCount(), 2);
            digitar(d, "dbPlano", QStringLiteral("2"));
            d.key(Qt::Key_F5);
            EXPECT_FALSE(f.editando()) << vistos().toStdString();
        });
        EXPECT_EQ(coluna("FORMAPGTO"), c.altera ? QStringLiteral("2") : QStringLiteral("1"));
        // Changing the plan was a real save, yet an authorised invoice keeps the key it was
        // authorised with.
        EXPECT_EQ(coluna("CHAVE"), QStringLiteral("41261211222333000181550010000000411314159267"));
        EXPECT_EQ(coluna("NF"), QStringLiteral("41"));
    }
}

TEST_F(InvoiceForms, OpensFromTheCatalogueAndItsToolsReachTheOtherFormsThroughTheLauncher)
{
    // SetUp registered the invoicing forms, so the launcher can find this one by its class name.
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TLCT_NFSAIDA")));
    // The customer return is registered by its own function, called here because one of the cases
    // below opens that form.
    RegistrarDevolucaoCliente();
    // Set before the form is made, because on opening the form looks up the invoice named by this
    // global without anything being typed.
    NumeroNFSaida = kNota;
    TLCT_NFSAIDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), kNota); // the hand-over number
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel8"))->text(), QStringLiteral("F10 - Ferramentas"));
        // the fiscal numbering register, the legacy text file and the customer return open over the invoice
        QTemporaryDir raiz;
        const QString pastaAntiga = Deployment::current().folder();
        // The folder is switched to a temporary one while the tools open their forms, and the
        // former one is loaded again after the loop because the setting is common to the process.
        Deployment::load(raiz.path());
        // Each pair is the name of a tool's action and the class name of the form it must open.
        const struct {
            const char *entrada, *classe;
        } casos[] = {{"MNUNumeracao", "TCADNF"},
                     {"MNUNotaFiscalEletronica", "TfrmNFE"},
                     {"MNUDevolucao", "TFrmDevolucaoSaida"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.entrada);
            auto *entrada = f.findChild<QAction *>(QString::fromLatin1(c.entrada));
            ASSERT_NE(entrada, nullptr);
            QString aberto;
            // Prepared before the trigger, which does not return while the modal is open. Escape
            // closes that form; had none opened, the name would stay empty and the comparison
            // would fail.
            FormDriver::onNextModal([&](FormDriver &s) {
                aberto = s.form().objectName();
                s.key(Qt::Key_Escape);
            });
            entrada->trigger();
            f.MNUFerramentas->hide();
            EXPECT_EQ(aberto, QString::fromLatin1(c.classe));
        }
        Deployment::load(pastaAntiga);
    });
}

// ---------------------------------------------------------------- the update

TEST(InvoiceIndexesUpdate, AppliesOverTheOldRows)
{
    const QString script = QStringLiteral("49_notas_saida.sql");
    // The scripts are split around the one under test: antes holds those before it, com holds the
    // same ones plus the script itself. Later scripts are in neither, so they cannot affect the
    // result.
    QList<schema::Script> antes, com;
    for (const schema::Script &s : schema::scriptsEmbutidos()) {
        if (schema::ScriptAntes(s.nome, script))
            antes << s;
        if (!schema::ScriptAntes(script, s.nome))
            com << s;
    }
    TestDatabase copia;
    Connection::Params p = copia.params();
    // Only the path inside the database string is replaced, so whatever else it holds stays as it
    // was. The new file lies beside the test database, in the same folder.
    p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("anterior.fdb")));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    // Brings the empty database to the state just before the script, so that rows can be inserted
    // under the older structure.
    schema::atualizarEsquema(c, antes, {});
    // The tables were created through this same connection, so what it remembers about the
    // structure is dropped before they are used.
    c.clearMetadataCache();
    // A local version working on c, the database built here; this test has no fixture to lend it
    // one.
    auto exec = [&](const QString &sql) {
        Query q(&c);
        q.setSQL(sql);
        q.ExecSQL();
    };
    // old invoices of two companies, many still without a fiscal number
    for (int n = 1; n <= 4; ++n)
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                            "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, "
                            "LACTO_DATA, LACTO_HORA) VALUES (%1, %2, 1, %3, 0, 36, '2025-01-02', 0, 1, 1, 1, '9', 'A', "
                            "'B', '2025-01-02', '10:00:00')")
                 .arg(n % 2 + 1)
                 .arg(n)
                 .arg(n < 3 ? 0 : 7));
    // Each company now has one invoice with fiscal number 0 and one with 7: numbers 1 and 3 belong
    // to company 2, numbers 2 and 4 to company 1. The update must accept zeros and a number
    // repeated across companies.
    const schema::Atualizacao feito = schema::atualizarEsquema(c, com, {});
    // The list passed in also holds the earlier scripts, but those were applied above, so only the
    // new one may be reported.
    EXPECT_EQ(feito.aplicados, QStringList{script});
    Query q(&c);
    // RDB$INDICES is Firebird's own catalogue of indexes; a count of 2 means that both exist.
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN ('IDX_NF_SAIDA_NF', "
                            "'IDX_NF_SAIDA_NUMERO')"));
    q.Open();
    EXPECT_EQ(dbvalue::toInt(q.rows()[0][0]), 2);
    Query n(&c);
    n.setSQL(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA"));
    n.Open();
    // The four old invoices are all still there after the update.
    EXPECT_EQ(dbvalue::toInt(n.rows()[0][0]), 4);
}

} // namespace
