// The customer printouts as the preview holds them: the registration sheet
// with its paid instalments, the contact sheet (one layout for the customer
// register and the contact card) with the financial restriction and the
// latest task, the statement of open instalments and cheques; and the
// customer register's F8 and its supply rows saved under a new customer's code.
#include "contact_fixture.h"

#include "customers/contact_card.h"
#include "customers/customer_printouts.h"
#include "customers/customer_register.h"

namespace {

// Seeds titles, instalments, settlements, cheques and tasks, prints them through the report
// writers and reads the resulting document by line number. Nearly every expectation is tied to a
// fixed line, so adding or removing a line in a layout shifts the checks below it. The setup gives
// the payment form and the kind that the seeded titles are printed with, and the report context
// names company 1. Rows of company 2 are added on purpose in places, to show that they stay out.
// The last test goes through the register form instead of calling the writers directly.
class CustomerPrintouts : public ContactTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the inserts after it rely on what it prepares.
        ContactTest::SetUp();
        // JURO_MORA is the daily rate in per cent: it is where the 0,33 of interest on 100,00 one
        // day late comes from in the statement test.
        exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, TIPO, DESCRICAO, PARCELAS, INTERVALOS, JURO_MORA) "
                            "VALUES (1, 'P', 'A PRAZO', 2, '30', 0.33)"));
        exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'BOLETO')"));
        ctx.EmpresaAtual = 1;
        ctx.EmpresaFantasia = QStringLiteral("LOJA TESTE");
    }
    // Gathers restriction, latest task, user and supply list before writing, because the writer is
    // handed these and a loaded customer instead of a connection. Without a supply list the sheet
    // is printed with no item lines. The document is returned by value, as the report that built
    // it ends with this call.
    ReportDocument fichaContato(int codigo, ClientDataSet *fornecimento = nullptr)
    {
        DadosFichaContato d;
        d.restricao = ClienteComRestricao(dm.CONEXAO, 1, codigo);
        d.tarefa = UltimaTarefaDoCliente(dm.CONEXAO, 1, codigo);
        d.usuario = UsuarioAtual;
        d.fornecimento = fornecimento;
        TextReport r;
        EscreverFichaContato(r, carregado(codigo), d, ctx);
        return r.Documento();
    }
    // Cheques differ here in code, customer, due date and returned flag; the value is fixed at
    // 250, so 3 per cent is 7,50.
    void cheque(int codigo, int cliente, const QDate &vencimento, const QString &devolvido)
    {
        sql(QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, EMISSAO, "
                           "VALOR, VENCIMENTO, BAIXADO, DEVOLVIDO, LIBERADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                           "LACTO_HORA) VALUES (1, :C, '000123', 1, '1', '2', :CL, 'FULANO', '2024-01-01', 250, :V, 'N', "
                           ":D, 'N', 'X', 'X', '2024-01-01', '10:00:00')"),
            {codigo, cliente, vencimento, devolvido});
    }
    ReportContext ctx;
};

TEST_F(CustomerPrintouts, RestrictionWhenSomethingOwedFellDueMoreThanSevenDaysAgo)
{
    struct Caso {
        const char *nome;
        int diasVencido;
        const char *valor, *recebido;
        int empresa;
        bool restrito;
    } casos[] = {
        {"0,02 owed eight days ago", 8, "10,02", "10,00", 1, true},
        {"0,02 owed seven days ago", 7, "10,02", "10,00", 1, false},
        {"0,01 owed long ago", 30, "10,01", "10,00", 1, false},
        {"owed to another company", 30, "10,00", "0", 2, false},
    };
    int codigo = 0;
    for (const Caso &c : casos) {
        // A new code for each case gives it a customer, title and instalment of its own, so debts
        // from earlier cases cannot affect the result.
        ++codigo;
        cliente(codigo, QStringLiteral("CLIENTE %1").arg(codigo));
        receber(codigo, codigo, c.empresa);
        parcela(codigo, codigo, 1, QString::fromLatin1(c.valor), QString::fromLatin1(c.recebido), hoje().addDays(-c.diasVencido));
        EXPECT_EQ(ClienteComRestricao(dm.CONEXAO, 1, codigo), c.restrito) << c.nome;
        EXPECT_EQ(linha(fichaContato(codigo), 8).left(35),
                  c.restrito ? QStringLiteral("Pendencias Financeiras: RESTRIÇÃO  ")
                             : QStringLiteral("Pendencias Financeiras: NADA CONSTA"))
            << c.nome;
    }
}

TEST_F(CustomerPrintouts, RegistrationSheetListsEachSettlementUnderItsInstalment)
{
    cliente(1, QStringLiteral("ACME"), QStringLiteral("ANOTACAO, CNPJ"),
            QStringLiteral("'BOM PAGADOR' || ASCII_CHAR(10) || 'LIGAR ANTES', '11.222.333/0001-81'"));
    receber(1, 1);
    // Nothing was received on this instalment, so it must not show up among the settled ones.
    parcela(101, 1, 1, QStringLiteral("100"), QStringLiteral("0"), QDate(2024, 2, 10));
    parcela(102, 1, 2, QStringLiteral("200"), QStringLiteral("200"), QDate(2024, 3, 10));
    baixa(1, 102, QStringLiteral("200"), QDate(2024, 3, 15), 5);
    receber(2, 1);
    parcela(201, 2, 1, QStringLiteral("300"), QStringLiteral("300"), QDate(2024, 2, 10));
    baixa(2, 201, QStringLiteral("100"), QDate(2024, 2, 10), 0);
    // The second settlement carries 1,50 of interest and 0,50 of discount, so its final amount is
    // 200,00 + 1,50 - 0,50 = 201,00.
    baixa(3, 201, QStringLiteral("200"), QDate(2024, 2, 12), 2, QStringLiteral("1,50"), QStringLiteral("0,50"));
    receber(3, 1, 2); // another company's title
    parcela(301, 3, 1, QStringLiteral("999"), QStringLiteral("999"), QDate(2024, 2, 10));
    // Both the 40 days and the 999 exceed anything in company 1, so a missing company filter would
    // show in the largest delay and the largest purchase.
    baixa(4, 301, QStringLiteral("999"), QDate(2024, 2, 10), 40);

    TextReport r;
    EscreverFichaCadastral(r, dm.CONEXAO, carregado(1), ctx);
    const ReportDocument &doc = r.Documento();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(linha(doc, 6), QStringLiteral("Nome/Razão.: ACME LTDA"));
    EXPECT_EQ(linha(doc, 13), QStringLiteral("CNPJ/CPF...: 11.222.333/0001-81              CPF.:"));
    EXPECT_EQ(linha(doc, 19), QStringLiteral("Anotação: BOM PAGADOR"));
    // The second line of the note is indented by ten blanks, the length of "Anotação: ", so it
    // lines up under the first.
    EXPECT_EQ(linha(doc, 20), QString(10, u' ') + QStringLiteral("LIGAR ANTES"));
    EXPECT_EQ(linha(doc, 25), QStringLiteral("F A T U R A S"));
    EXPECT_TRUE(linha(doc, 27).startsWith(QStringLiteral("NF1")));
    // only the paid second instalment, on the line of its settlement
    EXPECT_EQ(linha(doc, 31), QStringLiteral("2/2  10/01/2024      200,00     10/03/2024        200,00      15/03/2024    "
                                              "    5        0,00       0,00       200,00   BOLETO"));
    EXPECT_EQ(linha(doc, 32), QString(96, u'-'));
    EXPECT_TRUE(linha(doc, 34).startsWith(QStringLiteral("NF2")));
    // one instalment paid in two settlements: the second on the next line
    EXPECT_TRUE(linha(doc, 38).startsWith(QStringLiteral("1/2  10/01/2024      300,00     10/02/2024        100,00")));
    // The 50 blanks stand where the instalment's own number, dates and value were printed on the
    // line above; they are not repeated for a further settlement.
    EXPECT_EQ(linha(doc, 39), QString(50, u' ') + QStringLiteral("200,00      12/02/2024        2        1,50       0,50       "
                                                                 "201,00   BOLETO"));
    EXPECT_EQ(linha(doc, 40), QString(96, u'-'));
    // the totals of every settlement listed, not only of the last title
    EXPECT_EQ(linha(doc, 41).simplified(), QStringLiteral("500,00 1,50 0,50 501,00"));
    // Counts titles, not settlements: three settlements are listed, but they belong to two titles.
    EXPECT_EQ(linha(doc, 42), QStringLiteral("2 COMPRAS"));
    EXPECT_EQ(linha(doc, 43), QStringLiteral("MAIOR ATRASO : 5 DIAS"));
    EXPECT_EQ(linha(doc, 44), QStringLiteral("MAIOR COMPRA :     300,00"));

    // a customer without any settled instalment
    cliente(2, QStringLiteral("NOVO"));
    EscreverFichaCadastral(r, dm.CONEXAO, carregado(2), ctx);
    const int faturas = linhaCom(r.Documento(), QStringLiteral("F A T U R A S"));
    EXPECT_EQ(faturas, 23);
    // The totals follow the heading at once, with zeros and no empty title block between.
    EXPECT_EQ(linha(r.Documento(), faturas + 1).simplified(), QStringLiteral("0,00 0,00 0,00 0,00"));
    EXPECT_EQ(linha(r.Documento(), faturas + 2), QStringLiteral("0 COMPRAS"));
    EXPECT_EQ(linha(r.Documento(), faturas + 3), QStringLiteral("MAIOR ATRASO : 0 DIAS"));
    EXPECT_EQ(linha(r.Documento(), faturas + 4), QStringLiteral("MAIOR COMPRA :       0,00"));
}

TEST_F(CustomerPrintouts, ContactSheetTaskSuppliesAndBlocksThatNeverRunPastThePage)
{
    cliente(1, QStringLiteral("ACME"), QStringLiteral("CNPJ, COMPRADOR_NOME, DIAS_LIMITE_COMPRA, VISITA_DATA_ULTIMA"),
            QStringLiteral("'11.222.333/0001-81', 'MARIA', 30, CURRENT_DATE - 10"));
    ReportDocument doc = fichaContato(1);
    EXPECT_EQ(linha(doc, 1).mid(87), QStringLiteral("Pagina:1"));
    EXPECT_EQ(linha(doc, 4).left(20), QStringLiteral("Cliente.:00001-ACME "));
    // With no task on record the number is printed as 0 and the sheet is still complete.
    EXPECT_EQ(linha(doc, 8).mid(39, 10), QStringLiteral("Tarefa: 0 "));
    // The ten days run from the last visit, seeded as CURRENT_DATE - 10, so the figure holds on
    // whatever day the test is run.
    EXPECT_EQ(linha(doc, 9).left(14), QStringLiteral("Inércia.: 10  "));
    // no supply: the notes rule right under the heading, then the blocks
    EXPECT_TRUE(linha(doc, 15).contains(QStringLiteral("[Anotação]")));
    EXPECT_TRUE(linha(doc, 18).contains(QStringLiteral("[Dados para contato]")));
    EXPECT_TRUE(linha(doc, 19).startsWith(QStringLiteral("Comprador:MARIA")));
    EXPECT_EQ(linha(doc, 23).mid(24, 18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(linha(doc, 41).contains(QStringLiteral("[Fechamento]")));

    // the latest task by number, cancelled; a second print is page 1 again
    tarefa(3, 1, QStringLiteral("S"), QDate(2024, 5, 1));
    // Task 8 carries an earlier date than task 3, so picking the latest by date would print the
    // wrong one.
    tarefa(8, 1, QStringLiteral("D"), QDate(2024, 4, 1));
    doc = fichaContato(1);
    EXPECT_EQ(linha(doc, 8).mid(39).simplified(), QStringLiteral("Tarefa: 8 01/04/2024 Status.........:CANCELADA"));
    // Guards the page number against carrying on from the sheet printed before.
    EXPECT_EQ(linha(doc, 1).mid(87), QStringLiteral("Pagina:1"));

    // a long supply list: every block on a page of its own lines
    for (int p = 1; p <= 70; ++p)
        sql(QStringLiteral("INSERT INTO CLIENTE_FORNECIMENTO (EMPRESA, CLIENTE, FORNECEDOR, PRODUTO, QTD, ANOTACAO) "
                           "VALUES (1, 1, 0, :P, 1, :A)"),
            {p, QStringLiteral("ITEM %1").arg(p)});
    // The two parameters are company and customer. The rows were inserted by SQL, so the dataset
    // has to be opened after them to hold the 70 items.
    AbrirConsulta(DMFaturamento->SQL_FORNECIMENTO, DMFaturamento->FORNECIMENTO, {1, 1});
    doc = fichaContato(1, &DMFaturamento->FORNECIMENTO);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(linha(doc, 15).contains(QStringLiteral("Estoque:_______ Preço:_______")));
    EXPECT_TRUE(linha(doc, 15).endsWith(QStringLiteral("ITEM 1")));
    for (const ReportPage &p : doc.pages)
        EXPECT_LE(p.lineCount(), 66);
    EXPECT_TRUE(linha(doc, 2, 1).contains(QStringLiteral("ITEM 53")));
    // The closing block must still be printed after the long list, on the second page.
    EXPECT_GT(linhaCom(doc, QStringLiteral("Assinatura do Vendedor"), 1), 0);
}

TEST_F(CustomerPrintouts, StatementInterestDiscountAndCheques)
{
    cliente(1, QStringLiteral("ACME"));
    receber(1, 1);
    parcela(11, 1, 1, QStringLiteral("100"), QStringLiteral("0"), hoje());
    parcela(12, 1, 2, QStringLiteral("100"), QStringLiteral("0"), hoje().addDays(-1));
    // Nine days past due but paid in full: if listed, it would change the count, the sums and the
    // line numbers below.
    parcela(13, 1, 3, QStringLiteral("100"), QStringLiteral("100"), hoje().addDays(-9)); // paid: not listed
    cheque(1, 1, hoje().addDays(-10), QStringLiteral("S"));
    cheque(2, 1, hoje().addDays(-10), QStringLiteral("N"));
    TextReport r;
    EscreverExtrato(r, dm.CONEXAO, carregado(1), ctx);
    const ReportDocument &doc = r.Documento();
    EXPECT_EQ(linha(doc, 4), QStringLiteral("CLIENTE...: 00001-ACME LTDA"));
    const QString ontem = hoje().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    // due yesterday: one day of interest (0,33 per cent) and no discount
    EXPECT_EQ(linha(doc, 10).mid(34).simplified(), QStringLiteral("2/2 ") + ontem + QStringLiteral(" 100,00 0,00 1 0,33 0,00 0,00 100,33"));
    // due today: no delay, the discount kept, no interest
    EXPECT_EQ(linha(doc, 11).mid(34).simplified(),
              QStringLiteral("1/2 ") + hoje().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 100,00 2,00 0 0,00 0,00 0,00 100,00"));
    // The total is 100,33 + 100,00 = 200,33; the 2,00 of discount has a column of its own and does
    // not lower it.
    EXPECT_EQ(linha(doc, 13).simplified(), QStringLiteral("2 FATURAS TOTAL R$: 200,00 2,00 0,33 200,33"));
    EXPECT_EQ(linha(doc, 16), QStringLiteral("CHEQUES PRE-DATADOS"));
    // a returned cheque ten days after its due date: 3 per cent
    EXPECT_TRUE(linha(doc, 21).simplified().endsWith(QStringLiteral("FULANO 10 7,50"))) << linha(doc, 21).toStdString();
    // As old as the one above but not returned, so both days and interest are 0.
    EXPECT_TRUE(linha(doc, 22).simplified().endsWith(QStringLiteral("FULANO 0 0,00"))) << linha(doc, 22).toStdString();
    // The value column adds the face values, 2 x 250, and the interest of 7,50 is totalled apart
    // from it.
    EXPECT_EQ(linha(doc, 24).simplified(), QStringLiteral("2 REGISTROS LISTADOS 500,00 7,50"));

    // no open instalment: the count 0 and zero sums, the cheques still listed
    cliente(2, QStringLiteral("SEM PARCELAS"));
    cheque(3, 2, hoje(), QStringLiteral("N"));
    EscreverExtrato(r, dm.CONEXAO, carregado(2), ctx);
    // The count is right-aligned in four characters, so a single digit has three blanks before it.
    EXPECT_EQ(linha(r.Documento(), 11).left(12), QStringLiteral("   0 FATURAS"));
    EXPECT_EQ(linha(r.Documento(), 11).simplified(), QStringLiteral("0 FATURAS TOTAL R$: 0,00 0,00 0,00 0,00"));
    EXPECT_EQ(linha(r.Documento(), 21).simplified(), QStringLiteral("1 REGISTROS LISTADOS 250,00 0,00"));
}

TEST_F(CustomerPrintouts, CustomerRegisterPrintsBothSheetsAndSavesNewSupplyRowsUnderTheDrawnCode)
{
    cliente(1, QStringLiteral("ACME"));
    // Set before the form is built, so that the register has customer 1 to print when F8 is
    // pressed.
    ClienteSelecionado = 1;
    TCADCliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F8);
        EXPECT_EQ(linha(f.Impressoes.RELATORIO.Documento(), 2).left(15), QStringLiteral("Ficha Cadastral"));
        d.click(QStringLiteral("cmdFichaContato"));
        EXPECT_EQ(linha(f.Impressoes.CONTATO.Documento(), 2).left(16), QStringLiteral("Ficha de Contato"));

        // a new customer with a supply row typed meanwhile; another
        // workstation takes the code it showed
        d.key(Qt::Key_F2);
        ClientDataSet &ds = f.Dados();
        // The code shown after F2 is a preview that another insert can still take, so it is kept
        // here to compare with the one finally stored.
        const long long mostrado = ds.FieldByName(QStringLiteral("CLIENTE")).AsInteger();
        ClientDataSet &lista = DMFaturamento->FORNECIMENTO;
        lista.Append();
        lista.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(1);
        // The row is typed under the previewed code, which is the very value the save has to
        // replace; left alone, it would end up under the other workstation's customer.
        lista.FieldByName(QStringLiteral("CLIENTE")).setAsInteger(mostrado);
        lista.FieldByName(QStringLiteral("FORNECEDOR")).setAsInteger(4);
        lista.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(5);
        lista.Post();
        // GEN_ID advances the shared generator just as another workstation's save would.
        // RDB$DATABASE holds a single row, so the SELECT inserts exactly one customer.
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                            "SELECT 1, GEN_ID(GEN_CLIENTE, 1), 'F', 'OUTRO', 'OUTRO', 7, 'RUA', 'CENTRO', '80.000-000' "
                            "FROM RDB$DATABASE"));
        // The fields from here on are filled so that the save passes the register's checks and
        // gets as far as drawing the code; the CPF used has matching check digits.
        ds.FieldByName(QStringLiteral("PESSOA")).setAsString(QStringLiteral("F"));
        ds.FieldByName(QStringLiteral("CPF")).setAsString(QStringLiteral("529.982.247-25"));
        d.type(QStringLiteral("dbRazao"), QStringLiteral("NOVO CLIENTE"));
        d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA DAS FLORES"));
        d.type(QStringLiteral("dbNumero"), QStringLiteral("123"));
        d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        // An assertion that stops the test, because the code read next means nothing if the save
        // was refused; the dialog texts then tell the reason.
        ASSERT_EQ(ds.State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();
        const long long gravado = ds.FieldByName(QStringLiteral("CLIENTE")).AsInteger();
        EXPECT_NE(gravado, mostrado);
        // LIST joins the codes of all supply rows, so equality with one number shows both that a
        // single row was saved and that it carries the newly drawn code.
        EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(CLIENTE) FROM CLIENTE_FORNECIMENTO")).toString(), QString::number(gravado));
    });
}

} // namespace
