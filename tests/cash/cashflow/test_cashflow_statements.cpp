// Cash-flow statements on a real database: the register saving a statement
// with its lines and overall formula in one transaction, a deleted
// statement taking its lines with it, and the print of the statement's
// example over the cash book through the schema's procedure.
#include "cash/cash_registration.h"
#include "cash/cashflow/statement_forms.h"
#include "cash/cashflow/statement_report.h"
#include "cash/cashflow/statement_report_form.h"

#include "core/access/form_launcher.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include "main_module_db.h"
#include "register_db.h"

#include <QLineEdit>

namespace {

// Each test works on the real tables: the helpers insert accounts, cash rows and a ready statement
// for company 1, and imprimir prints it through the same function as the program. The register
// test enters its statement through the form instead, and reads the result back with SQL.
class CashFlowStatements : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the helpers and forms below work on its database.
        // Output is suppressed so that no print waits for a user.
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosCaixa();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    void TearDown() override
    {
        // The output mode is set on the class, not on this fixture, so it is put back for tests
        // that run later. Form instances are released before the area modules whose datasets they
        // use, and the base fixture goes down last.
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    void conta(int codigo, const char *descricao, const char *custo = "NAO")
    {
        ::Query q(&dm.CONEXAO);
        // The values are bound by position, so the setParam calls must follow the order of the
        // markers: code, account, description, operating cost. Code 10 gets the account number
        // "9.10".
        q.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, "
                                "DESCRICAO, CUSTO_OPERACIONAL) VALUES (1, :C, :CONTA, '2026-01-01', 'S', 'D', 'S', :D, :O)"));
        q.setParam(0, codigo);
        q.setParam(1, QStringLiteral("9.%1").arg(codigo));
        q.setParam(2, QString::fromLatin1(descricao));
        q.setParam(3, QString::fromLatin1(custo));
        q.ExecSQL();
    }
    // a cash-book row of the account: credit minus debit is its balance
    void movimento(int numero, int plano, double credito, double debito, const char *data = "2026-03-10", int empresa = 1)
    {
        ::Query q(&dm.CONEXAO);
        // Also bound by position. The default date and company fall inside what imprimir asks for,
        // so a row counts unless the test passes another date or company. The posting date stays
        // 2026-03-10 whatever DATA is.
        q.setSQL(QStringLiteral("INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, "
                                "CREDITO, DEBITO, CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
                                "VALUES (:N, :E, :D, 1, :P, 'MOV', 'C', :CR, :DB, 'N', 'A', 'B', '2026-03-10', '10:00:00')"));
        q.setParam(0, numero);
        q.setParam(1, empresa);
        q.setParam(2, QDate::fromString(QString::fromLatin1(data), Qt::ISODate));
        q.setParam(3, plano);
        q.setParam(4, credito);
        q.setParam(5, debito);
        q.ExecSQL();
    }
    // Stores statement 1 straight into the tables, without the register form. Both lists need the
    // same length, since sinais[i] is read for each line. The texts are spliced into the SQL, so
    // they must hold no quotes.
    void demonstrativo(const QStringList &linhas, const QStringList &sinais)
    {
        QStringList formulas;
        // The header's overall formula is the lines joined by "+", with no trimming here. "10+20"
        // and "30" give "10+20+30". Its sign "S" leaves the sign to the balances, while each line
        // carries its own.
        exec(QStringLiteral("INSERT INTO DRE_CAIXA (EMPRESA, DRE, TITULO, FECHAMENTO, OPERACAO, COMANDO) VALUES "
                            "(1, 1, 'RESULTADO', '0', 'S', '") + linhas.join(QLatin1Char('+')) + QStringLiteral("')"));
        // The first arg fills both places of %1, so the third line gets index 3 and the title
        // "LINHA 3", the name that warnings quote. The two-text arg then fills %2 and %3 in one
        // pass.
        for (int i = 0; i < linhas.size(); ++i)
            exec(QStringLiteral("INSERT INTO DRE_CAIXA_COMANDO (EMPRESA, DRE, INDICE, TITULO, COMANDO, NEGRITAR, OPERACAO) "
                                "VALUES (1, 1, %1, 'LINHA %1', '%2', 'N', '%3')")
                     .arg(i + 1)
                     .arg(linhas[i], sinais[i]));
    }
    // Prints statement 1 of company 1 for March 2026, with the financial period equal to the
    // normal one. Only the first page's lines come back, so a test's data must fit on it. Warnings
    // go to the caller's list.
    QStringList imprimir(QStringList *avisos)
    {
        TextReport r;
        PedidoDemonstrativo p;
        p.empresa = 1;
        p.dre = 1;
        p.inicio = QDate(2026, 3, 1);
        p.fim = QDate(2026, 3, 31);
        p.inicioFinanceiro = p.inicio;
        p.fimFinanceiro = p.fim;
        p.fantasia = QStringLiteral("LOJA TESTE");
        ImprimirDemonstrativo(dm.CONEXAO, r, p, avisos);
        return r.Documento().pages.at(0).lines();
    }
};

TEST_F(CashFlowStatements, PrintOfTheExampleWithBaseLinesAndShares)
{
    // The balances are credit minus debit: account 10 has 0 - 100 = -100, account 20 has 80 - 30 =
    // 50 and account 30 has 25. Account 40 is never created, so it counts as 0 and "30/40" divides
    // by zero.
    conta(10, "DESPESAS");
    conta(20, "SERVICOS", "SIM");
    conta(30, "JUROS");
    movimento(1, 10, 0, 100);
    movimento(2, 20, 80, 30);
    movimento(3, 30, 25, 0);
    movimento(4, 30, 1000, 0, "2026-04-01");    // outside the period
    movimento(5, 30, 1000, 0, "2026-03-10", 2); // another company
    demonstrativo({QStringLiteral("10+20"), QStringLiteral("30"), QStringLiteral("10-20"), QStringLiteral("30/40")},
                  {"+", "+", "+", "+"});
    QStringList avisos;
    const QStringList l = imprimir(&avisos);
    // Gives the first printed line holding the text, or an empty string when there is none.
    // Account 10 stands in two of the statement's lines, so a search for it finds the earlier one.
    auto achar = [&](const QString &t) {
        for (const QString &x : l)
            if (x.contains(t))
                return x;
        return QString();
    };
    // the base is the magnitude of 10+20+30+10-20+30/40: 100+50+25+100-50 then 25/0 refused
    ASSERT_EQ(avisos.size(), 2) << avisos.join(QLatin1Char('|')).toStdString();
    // The division is refused twice, once in the base and once in the fourth line, hence two
    // warnings. The size is asserted first because at(1) needs the second entry.
    EXPECT_TRUE(avisos.at(1).startsWith(QStringLiteral("LINHA 4: Divisão por zero")));
    EXPECT_TRUE(achar(QStringLiteral("    10-Despesas")).isEmpty()); // account names as stored
    // The line's sign "+" turns the balance of -100 into 100,00. The "*" in the next check goes
    // with account 20, the one created with "SIM" as operating cost.
    EXPECT_TRUE(achar(QStringLiteral("10-DESPESAS")).contains(QStringLiteral("100,00")));
    EXPECT_TRUE(achar(QStringLiteral("*    20-SERVICOS")).contains(QStringLiteral("50,00")));
    // The first line still gets its total, 100 + 50, although the base could not be worked out.
    EXPECT_FALSE(achar(QStringLiteral("150,00")).isEmpty());
}

TEST_F(CashFlowStatements, ShareOfTheBaseInTheExample)
{
    conta(10, "DESPESAS");
    conta(20, "SERVICOS");
    conta(30, "JUROS");
    movimento(1, 10, 0, 100);
    movimento(2, 20, 50, 0);
    movimento(3, 30, 25, 0);
    // The base adds magnitudes: 100 + 50 + 25 = 175. The first line is 150, a share of 150 / 175 =
    // 85,71 percent, and the second is 25 / 175 = 14,29 percent.
    demonstrativo({QStringLiteral("10+20"), QStringLiteral("30")}, {"+", "+"});
    QStringList avisos;
    const QStringList l = imprimir(&avisos);
    EXPECT_TRUE(avisos.isEmpty());
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("RESULTADO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("175,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("150,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("85,71")));
    EXPECT_TRUE(texto.contains(QStringLiteral("14,29")));
}

TEST_F(CashFlowStatements, RegisterSavesLinesWithTheOverallFormulaAndDeletesThemWithIt)
{
    TDRE_CAIXA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO D.R.E"));
        d.key(Qt::Key_F2);
        // On an empty table the new statement takes number 1, which the SQL checks and the later
        // load rely on.
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbDRE"))->text(), QStringLiteral("1"));
        d.type(QStringLiteral("dbTitulo"), QStringLiteral("fluxo"));
        for (const auto &[titulo, formula] : {std::pair{"RECEITAS", "10+20"}, std::pair{"DESPESAS", " 30-40 "}}) {
            // Insert must reach the grid to add a line, so the focus goes back there on each turn.
            // The fields are then filled through the dataset behind the grid, not by typing. The
            // blanks around " 30-40 " are there to be trimmed on saving.
            d.focus(QStringLiteral("dbgComando"));
            d.key(Qt::Key_Insert);
            ClientDataSet &l = DMCaixa->DRE_COMANDO;
            l.FieldByName(QStringLiteral("TITULO")).setAsString(QString::fromLatin1(titulo));
            l.FieldByName(QStringLiteral("COMANDO")).setAsString(QString::fromLatin1(formula));
        }
        Dialogs::script({});
        d.key(Qt::Key_F5);
        // Leaving edit mode shows that the save went through; on failure the dialogs shown are
        // printed as the reason.
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        d.key(Qt::Key_F8);
        // The 2 matches the lines entered, as only one statement exists.
        EXPECT_TRUE(f.Impresso().Documento().pages.at(0).text(10).startsWith(QStringLiteral("TOTAL DE REGISTROS : 2")));
        Dialogs::script({});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("O procedimento SP_DRE_CONTA_CAIXA está instalado no banco de dados.")});
    });
    // Read from the table, not from the form, to prove that saving built the overall formula: "
    // 30-40 " is trimmed and joined to "10+20" with a "+".
    EXPECT_EQ(scalar(QStringLiteral("SELECT COMANDO FROM DRE_CAIXA WHERE DRE = 1")).toString(),
              QStringLiteral("10+20+30-40"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DRE_CAIXA_COMANDO WHERE DRE = 1")).toInt(), 2);

    TDRE_CAIXA g;
    FormDriver::run(g, [&](FormDriver &d) {
        // A failed assertion leaves only the lambda, which is enough to keep F4 from acting on a
        // statement that was not loaded.
        ASSERT_TRUE(g.Carregar(1)); // as the search's pick loads it
        EXPECT_EQ(DMCaixa->DRE_COMANDO.RecordCount(), 2);
        // The scripted Yes answers the question before the deletion. That question may be recorded
        // too, so only the last text is compared.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("O DEMONSTRATIVO FOI EXCLUÍDO"));
    });
    // Counts without a DRE filter, so a line left behind under another number would show as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DRE_CAIXA_COMANDO")).toInt(), 0);
}

TEST_F(CashFlowStatements, EveryFormOfTheChequesAndStatementsIsRegistered)
{
    // The names are plain strings that the compiler cannot check against the classes, so a form
    // left out of RegistrarFormulariosCaixa would show up only here or when it is opened.
    for (const char *classe : {"TLCT_CHEQUE", "TLER_CHEQUE", "TLOTE_CHEQUE", "TDRE_CAIXA", "TPESQUISA_DRE_CAIXA",
                               "TRElDRE_CAIXA"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe))) << classe;
}

} // namespace
