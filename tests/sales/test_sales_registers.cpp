// The price-table, order-situation and salesperson registers beyond the
// register table: a change the database refuses is shown and not written,
// the situation search takes the typed text as its whole LIKE pattern, and
// a salesperson's web password is kept only as its salted hash.
#include "tests/registers/register_fixture.h"

#include "products/price_table_forms.h"
#include "sales/order_situation_forms.h"
#include "sales/salesperson_forms.h"

#include "core/config/password_hash.h"
#include "core/report/text_report.h"

namespace {

// Drives the register and search forms by key presses, over rows inserted with SQL or typed into
// the form, and checks the outcome on the form, in the shown dialogs or in the tables. The keys
// carry the flow: F2 begins a row, F3 edits the loaded one, F5 saves it or, on a search form, runs
// the search, F6 gives up the edit and F8 makes the listing. The steps on a form run inside the
// function given to FormDriver::run, and what was stored is read with SQL after it returns.
class SalesRegisters : public RegisterFormsTest
{
protected:
    // the user selects what the control shows and types over it
    static void substituir(FormDriver &d, const char *controle, const char *texto)
    {
        d.focus(QString::fromLatin1(controle));
        // Typed text replaces the selection; without it the new text would join the old, and a 2
        // typed at code 1 would leave 12 or 21.
        d.find<QLineEdit>(QString::fromLatin1(controle))->selectAll();
        d.type(QString::fromLatin1(texto));
    }
};

// Both registers go through the same steps. The code and description typed into row 1 are exactly
// those of row 2, so a renumbering that got through would make the final count 2; a count of 1
// means row 2 stands alone with those values.
TEST_F(SalesRegisters, ARenumberingTheDatabaseRefusesIsShownAndNothingIsWritten)
{
    const struct {
        const char *classe;
        std::function<CadastroBase *()> criar;
        const char *linhas[2];
        const char *conferir;
    } casos[] = {
        {"TfrmCadTabelaPreco", [] { return new TfrmCadTabelaPreco; },
         {"INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO) VALUES (1, 1, 'VAREJO')",
          "INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO) VALUES (1, 2, 'ATACADO')"},
         "SELECT COUNT(*) FROM TABELA_PRECO WHERE EMPRESA = 1 AND TABELA = 2 AND DESCRICAO = 'ATACADO'"},
        {"TCADSITUACAOPEDIDO", [] { return new TCADSITUACAOPEDIDO; },
         {"INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (1, 'VAREJO')",
          "INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (2, 'ATACADO')"},
         "SELECT COUNT(*) FROM SITUACAO_PEDIDO WHERE CODIGO = 2 AND DESCRICAO = 'ATACADO'"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        for (const char *sql : c.linhas)
            exec(QString::fromLatin1(sql));
        std::unique_ptr<CadastroBase> form(c.criar());
        FormDriver::run(*form, [&](FormDriver &d) {
            auto &f = *form;
            // A failed ASSERT leaves only this inner function, so the count after the run is still
            // made.
            ASSERT_TRUE(f.Carregar(1));
            d.key(Qt::Key_F3);
            // the code of another row typed over this one's
            substituir(d, "dbCodigo", "2");
            substituir(d, "dbDescricao", "ATACADO");
            // Counted just before the save, so that only a message shown by the save itself
            // satisfies the check below.
            const int antes = Dialogs::shownTexts().size();
            d.key(Qt::Key_F5);
            ASSERT_GT(Dialogs::shownTexts().size(), antes) << "the refusal was dropped silently";
            // still being edited, as typed, for the user to mend
            EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
            // The answer has to be waiting before F6 is pressed, because the question is asked
            // while the key is being handled.
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F6);
        });
        EXPECT_EQ(scalar(QString::fromLatin1(c.conferir)).toInt(), 1);
    }
}

TEST_F(SalesRegisters, SituationSearchTakesTheTypedTextAsTheWholePattern)
{
    exec(QStringLiteral("INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (1, 'PENDENTE')"));
    exec(QStringLiteral("INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (2, 'PEND')"));
    exec(QStringLiteral("INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (3, 'ENTREGUE')"));
    TPESQUISA_SITUACAO_PEDIDO s;
    FormDriver::run(s, [&](FormDriver &d) {
        // The form lists all three rows on opening, before any search, and words its count in
        // mixed case; after a search the count is in capitals.
        EXPECT_EQ(s.PESQUISA.RecordCount(), 3);
        EXPECT_EQ(contagem(d), QStringLiteral("3 Registro(s) "));
        // No wildcard is added to the typed text: PEND finds only the row that is exactly PEND,
        // PEND% also finds PENDENTE, %EN% finds all three, and PEN_ wants exactly one more
        // character. The quote and dashes of the last case are ordinary characters of the pattern,
        // so no row matches.
        const struct {
            const char *texto;
            int linhas;
        } casos[] = {{"PEND", 1}, {"PEND%", 2}, {"%EN%", 3}, {"PEN_", 1}, {"PENDENTE'--", 0}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.texto);
            s.setTextoPesquisa(QString::fromLatin1(c.texto));
            d.focus(QStringLiteral("txtPesquisa"));
            d.key(Qt::Key_F5);
            EXPECT_EQ(s.PESQUISA.RecordCount(), c.linhas);
            EXPECT_EQ(contagem(d), QStringLiteral("%1 REGISTRO(S) ").arg(c.linhas));
        }
        // The last case left the list empty, so the one row found now comes from Enter, which
        // searches like F5 and also moves the focus to the grid.
        s.setTextoPesquisa(QStringLiteral("PEND"));
        d.focus(QStringLiteral("txtPesquisa"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
        EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("CODIGO")).AsInteger(), 2);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgPesquisa"));
    });
}

TEST_F(SalesRegisters, SituationListingHeadingRunsInBlanksToColumn95)
{
    exec(QStringLiteral("INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (1, 'PENDENTE')"));
    TCADSITUACAOPEDIDO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F8);
        ASSERT_NE(f.UltimaListagem(), nullptr);
        // The heading's text is 19 characters long but its line holds 95 cells, so the blanks
        // after the last letter are cells of their own.
        const ReportPage &p = f.UltimaListagem()->pages.at(0);
        EXPECT_EQ(p.text(5), QStringLiteral("CODIGO    DESCRICAO"));
        // written through column 95, not cut at the last letter
        EXPECT_EQ(p.line(5).size(), 95u);
        ASSERT_NE(p.cell(5, 95), nullptr);
        EXPECT_EQ(p.cell(5, 95)->ch, u' ');
    });
}

TEST_F(SalesRegisters, SalespersonWebPasswordIsStoredOnlyAsItsSaltedHash)
{
    TCADVendedor f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbNome"), QStringLiteral("ana"));
        // Typed in lower case on purpose: the hash is later checked against the upper-case form.
        d.type(QStringLiteral("txtSenhaWeb"), QStringLiteral("segredo1"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // The box is emptied by the save, so the next save finds no password typed.
        EXPECT_TRUE(f.txtSenhaWeb->text().isEmpty());
        // altering without typing a password keeps the stored one
        d.key(Qt::Key_F3);
        substituir(d, "dbNome", "ana maria");
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    // Read after the second save, so this is the value that outlived an alteration with the
    // password box blank. The name is looked up in capitals although it was typed in lower case.
    const QString guardada = scalar(QStringLiteral("SELECT SENHA_WEB FROM VENDEDOR WHERE NOME = 'ANA MARIA'")).toString();
    EXPECT_FALSE(guardada.contains(QStringLiteral("SEGREDO1"), Qt::CaseInsensitive));
    EXPECT_TRUE(passwords::wellFormed(guardada)) << guardada.toStdString();
    // the password is upper case, as the note beside it says
    EXPECT_TRUE(passwords::verify(QStringLiteral("SEGREDO1"), guardada));
    // the new salesperson's defaults
    EXPECT_EQ(scalar(QStringLiteral("SELECT ATIVO || SFV || PESSOA FROM VENDEDOR WHERE NOME = 'ANA MARIA'")).toString(),
              QStringLiteral("SSF"));
}

} // namespace
