// The contact card: a customer loaded by its code gets its first visit
// data, the save checks, the history line, and one save for the customer row
// with its contact stamp and its supply list.
#include "contact_fixture.h"

#include "customers/contact_card.h"


namespace {

// Drives the contact card through its keys and buttons against a database seeded per test, then
// compares the datasets, the dialogs shown and the stored rows. FormDriver::run hands the test
// body a driver while the form is open, so the checks on live data sit inside that lambda and the
// closing SQL checks come after it. Scripted dialog answers have to be queued before the key that
// raises the question. The customer dataset and the supply list are separate, yet F5 writes both,
// so the tests watch the two side by side.
class ContactCard : public ContactTest
{
protected:
    // Ctrl+A selects the code already in the box so that the typed one replaces it; without it the
    // digits could be added to the old code. Return is what triggers the load.
    void carregar(FormDriver &d, int codigo)
    {
        d.focus(QStringLiteral("dbCliente"));
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.type(QString::number(codigo));
        d.key(Qt::Key_Return);
    }
    // Joins the texts with a bar, so comparing the result with one message also fails if a second
    // dialog appeared.
    QString vistos() const { return Dialogs::shownTexts().join(QStringLiteral("|")); }
};

TEST_F(ContactCard, OpensOnTheLatestCustomerAndFillsTheFirstVisitData)
{
    exec(QStringLiteral("INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 7, 'ANA')"));
    // This customer has a sign-up date and a seller but no order, which leaves the sign-up date as
    // the one source for the visit data.
    cliente(1, QStringLiteral("NUNCA COMPROU"), QStringLiteral("CADASTRO, VENDEDOR"), QStringLiteral("'2020-02-01', 7"));
    cliente(2, QStringLiteral("TAREFA RECENTE"),
            QStringLiteral("VENDEDOR, ULTIMO_PEDIDO, ULTIMO_PEDIDO_DATA, ULTIMA_TAREFA_DATA, DIAS_LIMITE_COMPRA"),
            QStringLiteral("7, 55, '2024-05-10', '2024-05-20', 30"));
    TfrmCadContato f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Two customers exist and the card opens on code 2, the higher one. It stays in Browse:
        // the first visit data are filled when a code is loaded, not on opening.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 2);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);

        carregar(d, 1);
        ClientDataSet &ds = f.Dados();
        // The load itself puts the row in Edit, because filling the missing visit data changes it.
        EXPECT_EQ(ds.State(), DataSetState::Edit);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ULTIMO_PEDIDO_DATA")).AsDate(), QDate(2020, 2, 1));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("VISITA_DATA_ULTIMA")).AsDate(), QDate(2020, 2, 1));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("VENDEDOR_VISITA_ULTIMA")).AsInteger(), 7);

        carregar(d, 2);
        EXPECT_EQ(ds.State(), DataSetState::Edit);
        // The task of 20 May is later than the order of 10 May, so it gives the last visit. The
        // next one is 20 May plus the limit of 30 days, 19 June.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("VISITA_DATA_ULTIMA")).AsDate(), QDate(2024, 5, 20));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("VISITA_DATA_PROXIMA")).AsDate(), QDate(2024, 6, 19));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("VENDEDOR_VISITA_PROXIMA")).AsInteger(), 7);

        // the contact sheet of the card is the register's one
        d.click(QStringLiteral("cmdFichaContato"));
        const ReportDocument &ficha = f.Impressoes.CONTATO.Documento();
        EXPECT_TRUE(ficha.pages.at(0).text(4).startsWith(QStringLiteral("Cliente.:00002-TAREFA RECENTE")));
        EXPECT_EQ(ficha.pages.at(0).text(10).left(20).simplified(), QStringLiteral("Limite..: 30 dias"));

        // The row is still in Edit from the load, so a Yes is ready for the question F6 may ask
        // before code 99 is tried.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        carregar(d, 99);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Código Não Encontrado No Sistema !!!"));
        d.key(Qt::Key_F2);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Para Cadastrar um novo cliente\nUtilize o cadastro de clientes !"));
    });
}

TEST_F(ContactCard, SaveChecksThenOneTransactionForTheRowItsStampAndItsSupplies)
{
    exec(QStringLiteral("INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 7, 'ANA')"));
    // VENDEDOR_VISITA_ULTIMA is already set here, which marks the customer as followed up. The
    // load then fills nothing and the row stays in Browse, unlike in the test above.
    cliente(1, QStringLiteral("ACME"),
            QStringLiteral("VENDEDOR, VENDEDOR_VISITA_ULTIMA, ULTIMO_PEDIDO, ULTIMO_PEDIDO_DATA, VISITA_DATA_ULTIMA, "
                           "DIAS_LIMITE_COMPRA, TELE_VENDA"),
            QStringLiteral("7, 7, 5, '2024-05-10', '2024-05-01', 30, 'S'"));
    TfrmCadContato f;
    FormDriver::run(f, [&](FormDriver &d) {
        carregar(d, 1);
        ClientDataSet &ds = f.Dados();
        ASSERT_EQ(ds.State(), DataSetState::Browse);
        d.key(Qt::Key_F3);
        // These four fields satisfy the checks that come before the date check, so the refusal
        // below can come from the dates alone: last visit 1 May, last order 10 May.
        ds.FieldByName(QStringLiteral("DATA_PROJECAO_COMPRA")).setAsDate(QDate(2024, 7, 1));
        ds.FieldByName(QStringLiteral("VISITA_TIPO_ULTIMO")).setAsString(QStringLiteral("Visita"));
        ds.FieldByName(QStringLiteral("VISITA_TIPO_PROXIMA")).setAsString(QStringLiteral("Telefone"));
        ds.FieldByName(QStringLiteral("VENDEDOR_VISITA_PROXIMA")).setAsInteger(7);
        // the last contact before the last order is refused
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(vistos(), QStringLiteral("a data do último contato de ser maior que a ultima compra ou tarefa"));
        // A refused save keeps the row in Edit and moves the focus to the field at fault, so the
        // typed values are not lost.
        EXPECT_EQ(ds.State(), DataSetState::Edit);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbVisitaUltima"));

        // Enter in the last-contact date moves the next contact by the limit
        ds.FieldByName(QStringLiteral("VISITA_DATA_ULTIMA")).setAsDate(QDate(2024, 5, 12));
        d.key(QStringLiteral("dbVisitaUltima"), Qt::Key_Return);
        // 12 May plus the 30 days of DIAS_LIMITE_COMPRA is 11 June.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("VISITA_DATA_PROXIMA")).AsDate(), QDate(2024, 6, 11));
        d.click(QStringLiteral("cmdRegistrar"));
        // The button puts the line in the dataset field; it reaches the table with the next save.
        // SIM at the end comes from TELE_VENDA being 'S'.
        const QString historico = ds.FieldByName(QStringLiteral("VISITA_HISTORICO")).AsString();
        EXPECT_TRUE(historico.startsWith(QStringLiteral("12/05/2024 ANA          Visita"))) << historico.toStdString();
        EXPECT_TRUE(historico.endsWith(QStringLiteral(" SIM")));

        f.IncluirProduto();
        ClientDataSet &lista = DMFaturamento->FORNECIMENTO;
        lista.FieldByName(QStringLiteral("FORNECEDOR")).setAsInteger(3);
        lista.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(9);
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(ds.State(), DataSetState::Browse) << vistos().toStdString();
        // The row was given a supplier and a product but no customer code here; the 1 in front
        // shows that IncluirProduto or the save supplied it.
        EXPECT_EQ(scalar(QStringLiteral("SELECT CLIENTE || '/' || FORNECEDOR || '/' || PRODUTO FROM CLIENTE_FORNECIMENTO"))
                      .toString(),
                  QStringLiteral("1/3/9"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção:JOAO SILVA,não esqueça de registrar o contato !"));

        // Insert in the grid starts a row of the customer; Delete drops the
        // saved one, both written by the next save
        d.focus(QStringLiteral("grdFornecimento"));
        d.key(Qt::Key_Insert);
        ASSERT_EQ(lista.State(), DataSetState::Insert);
        EXPECT_EQ(lista.FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 1);
        EXPECT_EQ(lista.FieldByName(QStringLiteral("QTD")).AsInteger(), 0);
        // Starting a supply row also puts the customer row in Edit, so F5 has a save to carry out
        // even when no customer field was touched.
        EXPECT_EQ(ds.State(), DataSetState::Edit);
        // The new row is dropped first, leaving the saved one as the row that Delete acts on.
        lista.Cancel();
        lista.First();
        Dialogs::script({Dialogs::Yes});
        d.focus(QStringLiteral("grdFornecimento"));
        d.key(Qt::Key_Delete);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Confirma a exclusão do item !"));
        // The confirmed deletion is still pending in the dataset: the table keeps its row until
        // F5, and the count after the form closes is 0.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE_FORNECIMENTO")).toInt(), 1);
        d.key(Qt::Key_F5);
        EXPECT_EQ(ds.State(), DataSetState::Browse) << vistos().toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE_FORNECIMENTO")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONTATO_USUARIO || '/' || CONTATO_TERMINAL || '/' || VISITA_DATA_PROXIMA "
                                    "FROM CLIENTE WHERE CLIENTE = 1"))
                  .toString(),
              QStringLiteral("Joao Silva/CAIXA01/2024-06-11"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT VISITA_HISTORICO FROM CLIENTE")).toString().endsWith(QStringLiteral(" SIM")));
}

} // namespace
