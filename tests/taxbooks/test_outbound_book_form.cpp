// The book rows of an outbound invoice as the clerk corrects them, driven
// by keys and read back from the database: the column rules of both sides'
// forms (pure); a new row numbered after the highest; a CFOP of the "1" and
// "2" groups checked against the customer's state; Excluir asked first and
// taking the rows of all five tables together or none; another company's
// invoice never opened; a row another station changed not overwritten; F8 of
// the invoice form building missing rows and opening the form; the rebuild
// of a period's rows for the working company alone, whole or not at all;
// each form opened from its menu entry or command.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"
#include "tests/support/main_module_db.h"

#include "taxbooks/rows/book_rebuild_form.h"
#include "taxbooks/rows/outbound_book_form.h"
#include "taxbooks/taxbooks_registration.h"

#include "invoicing/invoice_book_rows.h"
#include "invoicing/invoice_form.h"
#include "purchases/inbound_books/book_row_rules.h"

#include "core/access/user_data_module.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/progress_window.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <ostream>

// Exercises the outbound invoice's fiscal book from the column rules up to the rebuild of a whole
// period. The fixture creates four invoices, and the global NumeroNFSaida together with
// EmpresaAtual decides which one the book form opens. Most tests register a handler for the next
// modal form, open it with AbrirFormulario, press keys inside the handler and then read the tables
// back with scalar or livro. Dialog answers are queued beforehand with Dialogs::script, and the
// texts shown are compared afterwards.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
// A null pointer becomes an empty optional, which stands for a column the rule leaves alone; "0"
// means the rule writes a zero.
std::optional<Decimal> od(const char *t) { return t ? std::optional<Decimal>(d(t)) : std::nullopt; }

TEST(RegrasLivroFiscal, BothSidesFillTheSameColumnsWithTheirOwnTexts)
{
    // Each case gives the column where Enter is pressed, the row's figures before it and the
    // columns the rule should fill. In linha the first three figures are book value, base and
    // rate, and the fifth is isentas. With 100 and a base of 80 the missing 20 goes to outras with
    // a warning; with a base of 0 the rate becomes 0 and the whole 100 goes to isentas. A base of
    // 33.33 at 18 % gives 5.9994, rounded to 6.00.
    const struct {
        const char *nome, *campo;
        LinhaLivroICMS linha;
        const char *base, *aliquota, *icms, *isentas, *outras;
        bool aviso;
    } casos[] = {
        {"base 80 de 100", "BASE_CALCULO", {d("100"), d("80"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, "20", true},
        {"base 0", "BASE_CALCULO", {d("100"), d("0"), d("18"), d("0"), d("0"), d("0")}, nullptr, "0", nullptr, "100", nullptr, false},
        {"base 100", "BASE_CALCULO", {d("100"), d("100"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {"33,33 a 18 %", "ALIQUOTA", {d("40"), d("33.33"), d("18"), d("0"), d("0"), d("0")}, nullptr, nullptr, "6.00", nullptr, nullptr, false},
        {"isentas", "ISENTAS", {d("100"), d("80"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, "100", false},
        {"isentas já preenchidas", "ISENTAS", {d("100"), d("80"), d("0"), d("0"), d("5"), d("0")}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {"valor contábil", "VALOR_CONTABIL", {d("70"), d("0"), d("0"), d("0"), d("0"), d("0")}, "70", nullptr, nullptr, nullptr, nullptr, false},
    };
    // Both sides go through the same rule function; only the set of messages passed in differs, so
    // every case must give the same figures twice.
    for (const MensagensLivroFiscal *m : {&MensagensLivroSaida(), &MensagensLivroEntrada()}) {
        for (const auto &c : casos) {
            SCOPED_TRACE(c.nome);
            const EfeitoEnterLivro e = RegraEnterLivroEntrada(QString::fromLatin1(c.campo), c.linha, m->baseDifere);
            EXPECT_EQ(e.baseCalculo, od(c.base));
            EXPECT_EQ(e.aliquota, od(c.aliquota));
            EXPECT_EQ(e.valorIcms, od(c.icms));
            EXPECT_EQ(e.isentas, od(c.isentas));
            EXPECT_EQ(e.outras, od(c.outras));
            EXPECT_EQ(e.aviso, c.aviso ? m->baseDifere : QString());
        }
    }
    EXPECT_EQ(MensagensLivroSaida().baseDifere, QStringLiteral("ATENÇÃO: A BASE DE CALCULO DIFERE DO VALOR CONTABIL !!!"));
    // CFOP 1102 belongs to operations inside the state, and SP and PR differ, so it is refused.
    // The rule's text breaks the line with \r, while the text the dialog records in the form test
    // below has \n there.
    EXPECT_EQ(RecusaCFOPEntrada(QStringLiteral("1102"), QStringLiteral("SP"), QStringLiteral("PR"), MensagensLivroSaida()),
              QStringLiteral("ATENÇÃO: CFOP INVÁLIDO PARA OPERAÇÃO ESTADUAL \rFORNECEDOR DE OUTRO ESTADO !!!"));
}

constexpr int kNota = 100;        // company 1, customer of the company's state, no book rows
constexpr int kNotaSP = 101;      // company 1, customer in São Paulo
constexpr int kNotaEmpresa2 = 102; // company 2
constexpr int kNotaJaneiro = 103; // company 1, issued after the period
constexpr int kClienteSP = 11;

class LivroSaidaForm : public RegisterFormsTest
{
protected:
    // The base fixture comes first, then the registrations that let forms open by name or menu
    // entry, then the data. EmpresaUF is set to PR so that customer 11, whose city is in SP,
    // counts as out of state.
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        EmpresaUF = QStringLiteral("PR");
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosEscritaFiscal();
        dmu = std::make_unique<TDMUsuario>();
        // DMUsuario is a plain global pointer to the object the fixture owns through dmu. TearDown
        // sets it back to null before the object is destroyed with the fixture.
        DMUsuario = dmu.get();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        for (const char *sql : {
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'SAO PAULO', 'SP', 2)",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                 "PLANO_CONTAS, LIMITE, DIAS_LIMITE_COMPRA) VALUES (1, 11, 'J', 'PAULISTA', 'PAULISTA LTDA', 8, "
                 "'RUA D', 'CENTRO', '01.000-000', 100, 0, 30)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (2, 0, 0, 0, 7, 'FILIAL', 'FILIAL LTDA', "
                 "'11.444.777/0001-61', 'RUA B', 'CENTRO', '80.000-000', 0) MATCHING (EMPRESA)",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')",
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) "
                 "VALUES (1, 'ICMS 18', 18, 'N', 'N')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA')",
             })
            exec(QString::fromLatin1(sql));
        // Two invoices of company 1 fall in December 2026. The other two differ by company or by
        // date, and the rebuild test needs both to show what is left alone.
        nota(1, kNota);
        nota(1, kNotaSP, QStringLiteral("2026-12-10"), kClienteSP);
        nota(2, kNotaEmpresa2);
        nota(1, kNotaJaneiro, QStringLiteral("2027-01-02"));
        // The book form takes its invoice from this global, so a test that wants another one sets
        // it before opening the form.
        NumeroNFSaida = kNota;
    }
    void TearDown() override
    {
        DMUsuario = nullptr;
        RegisterFormsTest::TearDown();
    }

    // an invoice with two lines at 18 % (100, and 40 x 2 on a base of 80) and
    // one at 12 % of CST 20 (base 60) carrying IPI
    void nota(int empresa, int numero, const QString &emissao = QStringLiteral("2026-12-05"),
              int cliente = semente::kCliente)
    {
        // QString::arg replaces every occurrence of a marker, so %2 fills both NUMERO and NF with
        // the same number.
        exec(QStringLiteral(
                 "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, "
                 "CFOP, EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, TOTAL_PRODUTO, "
                 "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (%1, %2, 2, %2, 0, 'N', 36, '1', 5102, "
                 "'%3', 0, 0, %4, 1, 0, '9', 999, 'Ana', 'Caixa02', '2026-12-05', '10:00:00')")
                 .arg(empresa)
                 .arg(numero)
                 .arg(emissao)
                 .arg(cliente));
        // Each string holds the fifteen values from ITEM to IPI and goes into the SQL as one
        // piece, so their order must match the column list. Items 1 and 2 share CFOP, CST and the
        // 18 % rate, and item 3 differs in CST and rate; that is why the book built from them has
        // two rows. The IPI of 10 is on item 1, 10 % of a base of 100.
        for (const char *valores : {"1, 100, 0, 1, 5102, 0, 18, 100, 1, 1.65, 100, 50, 10, 100, 10",
                                    "2, 50, 10, 2, 5102, 0, 18, 80, 1, 1.65, 80, 50, 0, 0, 0",
                                    "3, 100, 0, 1, 5102, 20, 12, 60, 1, 1.65, 10, 50, 0, 0, 0"})
            exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, VALOR, DESCONTO, QTD, CFOP, CST_ICMS, "
                                "ALIQUOTA_ICMS, BASE_CALCULO_ICMS, CST_PIS, ALIQUOTA_PIS, BASE_CALCULO_PIS, CST_IPI, "
                                "ALIQUOTA_IPI, BASE_CALCULO_IPI, IPI, PRODUTO, ALIQUOTA, CST_COFINS) "
                                "VALUES (%1, %2, %3, 1, 1, 1)")
                     .arg(empresa)
                     .arg(numero)
                     .arg(QString::fromLatin1(valores)));
    }
    // a row of each of the five tables of the invoice's book
    void umaLinhaDeCada(int empresa, int numero)
    {
        // Inserts the rows straight into the tables, without the rebuild routine, so a test starts
        // from a small known book whose book value is 10.
        for (const char *sql : {
                 "INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL) VALUES (%1, %2, 1, 5102, 10)",
                 "INSERT INTO NF_SAIDA_ACUMULADOR (EMPRESA, NUMERO, SEQUENCIA) VALUES (%1, %2, 1)",
                 "INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA) VALUES (%1, %2, 4, 1, 5102, 1.65)",
                 "INSERT INTO NF_SAIDA_ESCRITURA_IPI (EMPRESA, NUMERO, SEQUENCIA) VALUES (%1, %2, 1)",
                 "INSERT INTO NF_SAIDA_ESCRITURA_ST (EMPRESA, NUMERO, SEQUENCIA) VALUES (%1, %2, 1)",
             })
            exec(QString::fromLatin1(sql).arg(empresa).arg(numero));
    }
    // livro reads the tables in this order. The tests that expect five lines rely on this list
    // naming the same tables that umaLinhaDeCada fills.
    static constexpr const char *kTabelas[] = {"NF_SAIDA_ESCRITURA", "NF_SAIDA_ACUMULADOR", "NF_SAIDA_FEDERAL",
                                               "NF_SAIDA_ESCRITURA_IPI", "NF_SAIDA_ESCRITURA_ST"};
    long long contar(const char *tabela, int numero)
    {
        // Filters by invoice number alone, which is enough because the fixture never gives two
        // companies the same number. The table name is built into the text, as SQL takes no
        // parameter there.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMERO = %2").arg(QLatin1String(tabela)).arg(numero))
            .toLongLong();
    }
    // every book row of the invoice, table by table, as text
    QStringList livro(int numero)
    {
        QStringList r;
        // The query has no ORDER BY, so the rows of each table are sorted as text before they are
        // joined; two snapshots can then be compared whatever order the database returns. A null
        // is written as "-" to keep it apart from an empty text, and the table name in front tells
        // equal rows of different tables apart.
        for (const char *t : kTabelas) {
            ::Query q(&dm.CONEXAO);
            q.setSQL(QStringLiteral("SELECT * FROM %1 WHERE NUMERO = %2").arg(QLatin1String(t)).arg(numero));
            q.Open();
            QStringList linhas;
            for (const Row &row : q.rows()) {
                QStringList c;
                for (const QVariant &v : row)
                    c << (dbvalue::isNull(v) ? QStringLiteral("-") : dbvalue::toString(v));
                linhas << QLatin1String(t) + QLatin1Char(':') + c.join(QLatin1Char('|'));
            }
            linhas.sort();
            r << linhas;
        }
        return r;
    }
    static void digitar(FormDriver &dr, const char *texto)
    {
        // Types into whatever has the focus. The Return is what runs the column's rule and moves
        // the cursor, so successive calls walk along the grid row.
        dr.type(QString::fromLatin1(texto));
        dr.key(Qt::Key_Return);
    }
    std::unique_ptr<TDMUsuario> dmu;
};

TEST_F(LivroSaidaForm, InsertGivesLineOneAndNovoComesAfterTheHighest)
{
    FormDriver::onNextModal([&](FormDriver &dr) {
        // The cast is unchecked; it holds because the next modal to open is the one
        // AbrirFormulario is asked for below.
        auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(dr.form());
        ClientDataSet &r = f.linhas();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("LANÇAMENTOS FISCAIS"));
        EXPECT_EQ(f.pgEscrita->currentIndex(), 0);
        EXPECT_EQ(f.numero(), kNota);
        ASSERT_TRUE(r.IsEmpty());
        dr.focus(QStringLiteral("dbgICMS"));
        dr.key(Qt::Key_Insert);
        ASSERT_EQ(r.State(), DataSetState::Insert);
        // The invoice has no rows yet, so numbering starts at 1.
        EXPECT_EQ(r.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
        EXPECT_EQ(r.FieldByName(QStringLiteral("ISENTAS")).AsDecimal(), Decimal());
        digitar(dr, "0");
        EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("CFOP"));
        dr.key(Qt::Key_Return); // no CFOP yet
        // Return on an empty CFOP warns and keeps the cursor in the column.
        EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("CFOP"));
        digitar(dr, "5102");
        digitar(dr, "100");
        // Entering the book value copies it into the base; the next entry overwrites that with 80,
        // which sends 100 - 80 = 20 to outras and shows the warning.
        EXPECT_EQ(r.FieldByName(QStringLiteral("BASE_CALCULO")).AsDecimal(), d("100"));
        digitar(dr, "80");
        EXPECT_EQ(r.FieldByName(QStringLiteral("OUTRAS")).AsDecimal(), d("20"));
        digitar(dr, "18");
        // 80 at 18 % is 14.40.
        EXPECT_EQ(r.FieldByName(QStringLiteral("VALOR_ICMS")).AsDecimal(), d("14.40"));
        dr.key(Qt::Key_F5);
        EXPECT_EQ(r.State(), DataSetState::Browse);
        // Down on the last row adds none
        dr.focus(QStringLiteral("dbgICMS"));
        dr.key(Qt::Key_Down);
        // Many grids append a row when Down is pressed on the last one; here that would leave an
        // unwanted empty book row.
        EXPECT_EQ(r.RecordCount(), 1);
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA")));
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Atenção: Informe o CFOP !!!"),
                                                  QStringLiteral("ATENÇÃO: A BASE DE CALCULO DIFERE DO VALOR CONTABIL !!!")}));
    // Counts in the database, not in the form's dataset, so it also proves that F5 really wrote
    // the row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE EMPRESA = 1 AND NUMERO = %1 AND "
                                    "SEQUENCIA = 1 AND CFOP = 5102 AND VALOR_CONTABIL = 100 AND BASE_CALCULO = 80 AND "
                                    "ALIQUOTA = 18 AND VALOR_ICMS = 14.4 AND OUTRAS = 20")
                         .arg(kNota))
                  .toInt(),
              1);

    // rows 1 and 3 (line 2 removed elsewhere): Novo takes 4
    exec(QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP) VALUES (1, %1, 3, 5102)").arg(kNota));
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(dr.form());
        // The cursor is put on row 1 so that the new number cannot come from the current row. With
        // rows 1 and 3 present, counting rows and adding one would give 3, which is taken; the
        // highest plus one gives 4.
        f.linhas().First();
        dr.key(Qt::Key_F2);
        EXPECT_EQ(f.linhas().FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 4);
        f.linhas().FieldByName(QStringLiteral("CFOP")).setValue(5102);
        dr.key(Qt::Key_F5);
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA")));
    // Expects the gap at 2 to stay open: numbers are not reused and existing rows are not
    // renumbered.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(SEQUENCIA) FROM (SELECT SEQUENCIA FROM NF_SAIDA_ESCRITURA WHERE "
                                    "NUMERO = %1 ORDER BY SEQUENCIA)")
                         .arg(kNota))
                  .toString(),
              QStringLiteral("1,3,4"));
}

TEST_F(LivroSaidaForm, ACfopIsCheckedAgainstTheCustomersState)
{
    const QString estadual = QStringLiteral("ATENÇÃO: CFOP INVÁLIDO PARA OPERAÇÃO ESTADUAL \nFORNECEDOR DE OUTRO ESTADO !!!");
    const QString interestadual =
        QStringLiteral("ATENÇÃO: CFOP INVÁLIDO PARA OPERAÇÃO INTERESTADUAL \nFORNECEDOR DO MESMO ESTADO !!!");
    // The company is in PR. 1102 is refused for the SP customer and 2102 for the customer of the
    // same state; the same codes the other way round pass, and so does 5102 for the local
    // customer. An empty recusa means the code is accepted.
    const struct {
        int numero;
        const char *cfop;
        QString recusa;
    } casos[] = {{kNotaSP, "1102", estadual}, {kNota, "2102", interestadual}, {kNota, "5102", {}},
                 {kNotaSP, "2102", {}},       {kNota, "1102", {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cfop);
        // Gives the form a row with CFOP 5102, so that F3 has something to edit.
        umaLinhaDeCada(1, c.numero);
        NumeroNFSaida = c.numero;
        Dialogs::script({Dialogs::Yes}); // the cancel
        FormDriver::onNextModal([&](FormDriver &dr) {
            auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(dr.form());
            dr.key(Qt::Key_F3);
            dr.focus(QStringLiteral("dbgICMS"));
            f.dbgICMS->focarCampo(QStringLiteral("CFOP"));
            digitar(dr, c.cfop);
            const Field &cfop = f.linhas().FieldByName(QStringLiteral("CFOP"));
            if (!c.recusa.isEmpty()) {
                // A refused code empties the field, not putting 5102 back, and holds the cursor
                // there. An accepted one moves on to the book value.
                EXPECT_TRUE(cfop.IsNull());
                EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("CFOP"));
            } else {
                EXPECT_EQ(cfop.AsString(), QString::fromLatin1(c.cfop));
                EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("VALOR_CONTABIL"));
            }
            // The edit is thrown away in both outcomes. F6 asks first, which uses up the Yes
            // queued above.
            dr.key(Qt::Key_F6);
            dr.key(Qt::Key_F9);
        });
        ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA")));
        // The refusal must come before the cancel question, and nothing else may be shown.
        EXPECT_EQ(Dialogs::shownTexts(),
                  c.recusa.isEmpty() ? QStringList{QStringLiteral("Deseja Cancelar?")}
                                     : (QStringList{c.recusa, QStringLiteral("Deseja Cancelar?")}));
        // Invoice 100 appears in three cases, so its rows are cleared before umaLinhaDeCada
        // inserts them again under the same sequence number.
        for (const char *sql : {"DELETE FROM NF_SAIDA_ESCRITURA", "DELETE FROM NF_SAIDA_ACUMULADOR",
                                "DELETE FROM NF_SAIDA_FEDERAL", "DELETE FROM NF_SAIDA_ESCRITURA_IPI",
                                "DELETE FROM NF_SAIDA_ESCRITURA_ST"})
            exec(QString::fromLatin1(sql));
    }
}

TEST_F(LivroSaidaForm, ExcluirAsksAndTakesTheFiveTablesTogetherOrNone)
{
    umaLinhaDeCada(1, kNota);
    umaLinhaDeCada(1, kNotaSP);
    // The second invoice's book is the control: a delete missing its invoice condition would show
    // up there.
    const QStringList antes = livro(kNota), outra = livro(kNotaSP);
    ASSERT_EQ(antes.size(), 5);
    // the fourth removal fails: nothing goes
    exec(QStringLiteral("CREATE EXCEPTION E_LIVRO_TESTE 'falha de teste'"));
    ::Query t(&dm.CONEXAO);
    t.setParamCheck(false);
    // A trigger that raises an exception makes one delete fail inside the database. Rows already
    // removed from other tables can then come back only if all the deletes share a transaction
    // that is rolled back.
    t.setSQL(QStringLiteral("CREATE TRIGGER T_LIVRO_TESTE FOR NF_SAIDA_ESCRITURA_IPI BEFORE DELETE AS "
                            "BEGIN EXCEPTION E_LIVRO_TESTE; END"));
    t.ExecSQL();
    // The answers are used in order: the first F4 gets No, the second gets Yes.
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(dr.form());
        dr.key(Qt::Key_F4); // No
        EXPECT_EQ(livro(kNota), antes);
        dr.key(Qt::Key_F4); // Yes, and the trigger refuses
        EXPECT_EQ(livro(kNota), antes);
        // The form must still show its row after the failed delete, in step with the database.
        EXPECT_EQ(f.linhas().RecordCount(), 1);
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA")));
    // Two questions and one error message. Only the questions are compared word for word.
    ASSERT_EQ(Dialogs::shownTexts().size(), 3) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Dialogs::shownTexts().mid(0, 2),
              (QStringList{QStringLiteral("Confirma a Exclusão?"), QStringLiteral("Confirma a Exclusão?")}));

    // Without the trigger the same key must now empty all five tables.
    exec(QStringLiteral("DROP TRIGGER T_LIVRO_TESTE"));
    Dialogs::script({Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(dr.form());
        dr.key(Qt::Key_F4);
        EXPECT_TRUE(f.linhas().IsEmpty());
        EXPECT_TRUE(DMEscrita_Saida->FEDERAL.IsEmpty());
        // After the delete the IPI and substitution datasets are closed, while the book rows and
        // FEDERAL are checked as empty.
        EXPECT_FALSE(DMEscrita->SAIDA_IPI.Active());
        EXPECT_FALSE(DMEscrita->SAIDA_SUBSTITUICAO.Active());
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA")));
    EXPECT_TRUE(livro(kNota).isEmpty());
    EXPECT_EQ(livro(kNotaSP), outra);
}

TEST_F(LivroSaidaForm, AnotherCompanysInvoiceNeverOpens)
{
    umaLinhaDeCada(1, kNota);
    // NumeroNFSaida still names invoice 100 of company 1. Only the working company changes, so the
    // form finds nothing to open and reports number 0.
    EmpresaAtual = 2;
    // With a Yes ready, a delete that did get as far as asking would go ahead, and the count at
    // the end would show it.
    Dialogs::script({Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(dr.form());
        EXPECT_EQ(f.numero(), 0);
        EXPECT_TRUE(f.linhas().IsEmpty());
        dr.key(Qt::Key_F2);
        // F2 must not start a row either, as there is no invoice to attach it to.
        EXPECT_NE(f.linhas().State(), DataSetState::Insert);
        dr.key(Qt::Key_F4);
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA")));
    EXPECT_EQ(livro(kNota).size(), 5);
}

TEST_F(LivroSaidaForm, ARowAnotherStationChangedIsNotOverwritten)
{
    umaLinhaDeCada(1, kNota);
    // A second connection to the same database plays the other station.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(dr.form());
        ::Query q(&outra);
        // Runs while the form is already open, so the row it loaded still holds 10 when the table
        // says 55.
        q.setSQL(QStringLiteral("UPDATE NF_SAIDA_ESCRITURA SET VALOR_CONTABIL = 55 WHERE EMPRESA = 1 AND NUMERO = %1")
                     .arg(kNota));
        q.ExecSQL();
        dr.key(Qt::Key_F3);
        f.linhas().FieldByName(QStringLiteral("VALOR_CONTABIL")).setValue(QVariant::fromValue(d("70")));
        dr.key(Qt::Key_F5);
        EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
        // The refused save may leave the row in edit; cancelling it lets F9 close the form with no
        // pending change.
        if (f.editando())
            f.linhas().Cancel();
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA")));
    // 55 must survive: neither the 70 typed here nor the old 10 may replace it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE NUMERO = %1 AND VALOR_CONTABIL = 55")
                         .arg(kNota))
                  .toInt(),
              1);
}

TEST_F(LivroSaidaForm, SpedOfTheInvoiceFormBuildsMissingRowsAndOpensThem)
{
    ASSERT_TRUE(livro(kNota).isEmpty());
    // This local variable hides the fixture's method of the same name for the rest of the test.
    TLCT_NFSAIDA nota;
    int visto = 0, linhas = 0;
    FormDriver::run(nota, [&](FormDriver &dr) {
        // Registered from inside the outer form's run, because the book form opens on top of the
        // invoice form when F8 is pressed.
        FormDriver::onNextModal([&](FormDriver &livroForm) {
            auto &f = static_cast<TfrmNFSAIDA_ESCRITURA &>(livroForm.form());
            visto = f.numero();
            linhas = f.linhas().RecordCount();
        });
        dr.key(Qt::Key_F8);
        // No handler left waiting means the book form really opened; otherwise visto and linhas
        // would just keep their zeros.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    EXPECT_EQ(visto, kNota);
    EXPECT_EQ(linhas, 2); // 18 % and 12 %
    EXPECT_TRUE(Dialogs::shownTexts().contains(
        QStringLiteral("Atenção: Essa Nota Fiscal Não Esta Escriturada \nA Escrituração será gerada.")))
        << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", kNota), 2);
}

TEST_F(LivroSaidaForm, TheToolRebuildsTheWorkingCompanysPeriodWholeOrNotAtAll)
{
    // Builds the books of all four invoices with ReconstruirEscrituracaoSaida, and feitos keeps
    // the results for the two December invoices of company 1. The tool must later arrive at
    // exactly these rows.
    for (int n : {kNota, kNotaSP, kNotaEmpresa2, kNotaJaneiro})
        ReconstruirEscrituracaoSaida(dm.CONEXAO, n == kNotaEmpresa2 ? 2 : 1, n);
    std::map<int, QStringList> feitos;
    for (int n : {kNota, kNotaSP})
        feitos[n] = livro(n);
    ASSERT_FALSE(feitos[kNota].isEmpty());
    // hand changes everywhere; the tool undoes those of the period's
    // invoices of the working company only
    exec(QStringLiteral("UPDATE NF_SAIDA_ESCRITURA SET VALOR_CONTABIL = 1"));
    exec(QStringLiteral("DELETE FROM NF_SAIDA_FEDERAL WHERE NUMERO = %1").arg(kNotaSP));
    // These snapshots are taken after the hand changes, because the altered rows are what must
    // remain in the books the tool should not touch.
    const QStringList empresa2 = livro(kNotaEmpresa2), janeiro = livro(kNotaJaneiro);
    const QStringList mexidos = livro(kNota) + livro(kNotaSP);
    // The period ends on 31/12/2026, two days before the January invoice was issued.
    DataInicial = QStringLiteral("01/12/2026");
    DataFinal = QStringLiteral("31/12/2026");

    // stopped midway: nothing changes
    FormDriver::onNextModal([&](FormDriver &dr) {
        EXPECT_EQ(dr.form().windowTitle(), QStringLiteral("Gerar Escrita Fiscal"));
        // The click below does not return until the run is over, so the cancel has to be queued
        // first. The timer fires once the run lets events through, and then looks for the progress
        // window. If it found none, the run would finish and the status text would not match.
        QTimer::singleShot(0, &dr.form(), [&] {
            if (auto *p = dr.form().findChild<JanelaProgresso *>())
                p->cmdCancelar->click();
        });
        dr.click(QStringLiteral("Button1"));
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("sbPainel"))->text(), QStringLiteral("Interrompido: nada foi alterado"));
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUGerarEscritaFiscal")));
    // Both invoices must still hold the hand changes; had the first been rebuilt before the stop,
    // it would differ from mexidos.
    EXPECT_EQ(livro(kNota) + livro(kNotaSP), mexidos);

    FormDriver::onNextModal([&](FormDriver &dr) {
        dr.click(QStringLiteral("Button1"));
        // Counts two invoices, 100 and 101; company 2's and the January one are left out.
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("sbPainel"))->text(), QStringLiteral("2 nota(s) escriturada(s)"));
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUGerarEscritaFiscal")));
    // One message for both runs together: the interrupted one reports only in its status label.
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Concluído !!!")});
    for (int n : {kNota, kNotaSP})
        EXPECT_EQ(livro(n), feitos[n]) << n;
    EXPECT_EQ(livro(kNotaEmpresa2), empresa2);
    EXPECT_EQ(livro(kNotaJaneiro), janeiro);
    // the tool writes the current layout only
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE NF IS NOT NULL OR "
                                    "TIPO_PAGAMENTO IS NOT NULL OR IPI_VALOR IS NOT NULL"))
                  .toInt(),
              0);
}

TEST_F(LivroSaidaForm, EachFormOpensFromItsMenuEntryOrCommand)
{
    // comando chooses the way in: ExecutarComandoMenu when true, ExecutarItemMenu otherwise.
    const struct {
        const char *entrada, *classe;
        bool comando;
    } casos[] = {{"MNUSelecionarCompetncia", "TfrmCompetencia", false},
                 {"MNUGerarEscritaFiscal", "TfrmGerarEscritaFiscal", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        // Declared inside the loop, so a form opened by one case cannot make the next one pass.
        QString visto;
        FormDriver::onNextModal([&](FormDriver &dr) { visto = dr.form().objectName(); });
        const QString entrada = QString::fromLatin1(c.entrada);
        EXPECT_TRUE(c.comando ? ExecutarComandoMenu(entrada) : ExecutarItemMenu(entrada));
        EXPECT_EQ(visto, QString::fromLatin1(c.classe));
    }
}

} // namespace
