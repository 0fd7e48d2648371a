// The closing form and the consultation over the shared invoice datasets:
// the closing values saved with the contábil value and the freight kind,
// the lock of an authorised invoice for every user (a super right on the
// invoice's menu item frees only what the NF-e does not carry), an
// invoice authorised by another workstation meanwhile, and the look-up by
// fiscal number within the working company.
#include "numbering_fixture.h"

#include "invoicing/invoice_closing_forms.h"

#include "core/access/signed_in_user.h"
#include "core/data/decimal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <vector>

namespace {

// Drives the closing form and the consultation form with simulated keys and clicks, then checks
// both the shared DMEscrita datasets and the NF_SAIDA rows behind them. Each test lays down its
// invoices with nota, loads one with AbrirNotaSaidaCompartilhada and only then opens a form,
// because the form works on the invoice the shared dataset already holds. Checks inside the abrir
// callback see the form while it is open; those after it run once the form has closed and read
// what was really stored.
class InvoiceClosing : public NumberingFormsTest
{
protected:
    void SetUp() override
    {
        NumberingFormsTest::SetUp();
        DefinirUsuarioConectado(1, QStringLiteral("MARIA"), QStringLiteral("N"));
        // Differs from the CAIXA02 that nota writes in LACTO_TERMINAL, so a save that restamped
        // the audit columns would be noticed.
        NomeTerminal = QStringLiteral("CAIXA01");
    }
    void TearDown() override
    {
        LimparUsuarioConectado();
        NumberingFormsTest::TearDown();
    }
    // Reads the stored value with a query of its own, so edits still pending in the shared dataset
    // do not show here. The column name is pasted into the SQL text and has to be a plain
    // identifier.
    QVariant coluna(const char *col, int numero = 1)
    {
        return scalar(QStringLiteral("SELECT %1 FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = %2")
                          .arg(QString::fromLatin1(col))
                          .arg(numero));
    }
    // Item 9 ties the menu row to the access row, and user 1 is the one SetUp signs in. The ids
    // are fixed, so call it once per test.
    void superNaNota()
    {
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (9, 'MNUNOTAFISCALSAIDA', 'NF SAIDA')"));
        exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                            "VALUES (1, 9, 'S', 'S', 'S', 'S', 'S')"));
    }
    // Selects the old text first so that the typing replaces it instead of adding to it. It goes
    // through focus and keystrokes, as a user would, rather than setText.
    static void substituir(FormDriver &d, const char *nome, const QString &texto)
    {
        auto *e = d.find<QLineEdit>(QString::fromLatin1(nome));
        d.focus(QString::fromLatin1(nome));
        e->selectAll();
        d.type(texto);
    }
};

TEST_F(InvoiceClosing, SavingCopiesTheTotalAndFillsTheFreightKindWithoutTouchingTheAudit)
{
    nota(1, 1, 501);
    // Both columns start at values the save has to change: no freight kind, and 3 where TOTAL is
    // 150. Without this the checks at the end could pass on what was already there.
    exec(QStringLiteral("UPDATE NF_SAIDA SET TIPO_FRETE = NULL, VALOR_CONTABIL = 3 WHERE NUMERO = 1"));
    ASSERT_TRUE(AbrirNotaSaidaCompartilhada(1));
    abrir("TFECHAMENTO_NFSAIDA", [&](FormDriver &d) {
        EXPECT_EQ(d.form().Caption(), QStringLiteral("MANUTENÇÃO DE NOTAS FISCAIS"));
        d.key(Qt::Key_F3);
        ASSERT_EQ(DMEscrita->SAIDA.State(), DataSetState::Edit);
        substituir(d, "dbFrete", QStringLiteral("12,50"));
        substituir(d, "dbRequisicao", QStringLiteral("req-77"));
        // closing while editing is refused
        d.key(Qt::Key_F9);
        d.key(Qt::Key_Escape);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Atenção: Grave as Informações !"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(DMEscrita->SAIDA.State(), DataSetState::Browse) << ultimoAviso().toStdString();
    });
    // 12,50 was typed with a decimal comma and arrives as the number 12.5.
    EXPECT_EQ(dbvalue::toDecimal(coluna("FRETE")), Decimal::fromInvariantString(QStringLiteral("12.5")));
    EXPECT_EQ(coluna("REQUISICAO").toString(), QStringLiteral("REQ-77"));
    // Nobody typed a freight kind: the save turned the NULL into 9.
    EXPECT_EQ(coluna("TIPO_FRETE").toString(), QStringLiteral("9"));
    EXPECT_EQ(dbvalue::toDecimal(coluna("VALOR_CONTABIL")), Decimal::fromInvariantString(QStringLiteral("150.0"))); // TOTAL, unchanged itself
    EXPECT_EQ(coluna("LACTO_TERMINAL").toString(), QStringLiteral("CAIXA02"));
    EXPECT_TRUE(DMEscrita->SAIDA.Active()); // left open for the invoice form
}

// Both passes use the same row, stored with NFESTATUS 100. Their order matters: the super right is
// inserted in the second pass and stays in the database, so the pass without it has to run first.
TEST_F(InvoiceClosing, AnAuthorisedInvoiceIsLockedForEveryoneButWhatItsNfeDoesNotCarry)
{
    const struct {
        bool direito;
        bool osLivre;
    } casos[] = {{false, false}, {true, true}};
    nota(1, 1, 501, 36, 100);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.direito);
        if (c.direito)
            superNaNota();
        ASSERT_TRUE(AbrirNotaSaidaCompartilhada(1));
        abrir("TFECHAMENTO_NFSAIDA", [&](FormDriver &d) {
            for (const char *trancado : {"dbTotal", "dbFrete", "dbTipoFrete", "dbMensagemFiscal", "dbXML", "dbMarca"})
                EXPECT_FALSE(d.widget(QString::fromLatin1(trancado))->isEnabled()) << trancado;
            // The protocol stays open with or without the super right, while the service order and
            // the requisition depend on it.
            EXPECT_TRUE(d.widget(QStringLiteral("dbProtocolo"))->isEnabled());
            EXPECT_EQ(d.widget(QStringLiteral("dbOS"))->isEnabled(), c.osLivre);
            EXPECT_EQ(d.widget(QStringLiteral("dbRequisicao"))->isEnabled(), c.osLivre);
            // Starts the list of shown notices afresh, so the text read below comes from this
            // click and not from the pass before.
            Dialogs::script({});
            d.click(QStringLiteral("cmdLimparXML"));
            EXPECT_EQ(ultimoAviso(), QStringLiteral("Atenção NFe com STATUS[100] !"));
            EXPECT_EQ(DMEscrita->SAIDA.State(), DataSetState::Browse);
            d.key(Qt::Key_F3);
            substituir(d, "dbProtocolo", QStringLiteral("135260000012345"));
            d.key(Qt::Key_F5);
            ASSERT_EQ(DMEscrita->SAIDA.State(), DataSetState::Browse) << ultimoAviso().toStdString();
        });
        EXPECT_EQ(coluna("PROTOCOLO").toString().trimmed(), QStringLiteral("135260000012345"));
        // The refused clearing and the accepted save of the protocol both leave the XML as nota
        // wrote it.
        EXPECT_EQ(coluna("XML").toString(), QStringLiteral("<nfeProc/>"));
    }
}

TEST_F(InvoiceClosing, AnInvoiceAuthorisedByAnotherWorkstationMeanwhileKeepsItsValues)
{
    nota(1, 1, 501);
    ASSERT_TRUE(AbrirNotaSaidaCompartilhada(1));
    // A second connection to the same database plays the other workstation.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    abrir("TFECHAMENTO_NFSAIDA", [&](FormDriver &d) {
        // not authorised yet: the XML may be cleared
        d.click(QStringLiteral("cmdLimparXML"));
        // The button puts the dataset into Edit by itself, without F3.
        ASSERT_EQ(DMEscrita->SAIDA.State(), DataSetState::Edit);
        EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("dbXML"))->toPlainText().isEmpty());
        substituir(d, "dbTotal", QStringLiteral("999"));
        {
            // Committed while the form still holds the row as it was read, with status 0.
            TransactionScope tx(outra);
            ::Query q(&outra);
            q.setSQL(QStringLiteral("UPDATE NF_SAIDA SET NFESTATUS = 100 WHERE EMPRESA = 1 AND NUMERO = 1"));
            q.ExecSQL();
            tx.commit();
        }
        d.key(Qt::Key_F5);
        // The notice quotes 100 although the form loaded 0, so the save looks at the stored status
        // again instead of relying on its own copy.
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Atenção NFe com STATUS[100] !"));
        ASSERT_EQ(DMEscrita->SAIDA.State(), DataSetState::Edit); // the typing stays
        EXPECT_EQ(DMEscrita->SAIDA.FieldByName(QStringLiteral("TOTAL")).AsDecimal(), Decimal::fromString("999"));
        // Answers the question F6 asks before dropping the edits; a form still in Edit refuses to
        // close.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(dbvalue::toDecimal(coluna("TOTAL")), Decimal::fromInvariantString(QStringLiteral("150.0")));
    EXPECT_EQ(coluna("XML").toString(), QStringLiteral("<nfeProc/>"));
}

// The cases share one open form, so each starts from the invoice the one before left loaded. It
// begins at invoice 3; 777 finds nothing and 3 stays, 501 with model 36 loads 1, 501 without a
// model finds two, and 600 under model 1 again finds nothing.
TEST_F(InvoiceClosing, ConsultationFindsTheFiscalNumberOfTheWorkingCompanyAndLoadsIt)
{
    nota(1, 1, 501, 36);
    nota(1, 2, 501, 1); // the same fiscal number in another model
    nota(1, 3, 600, 36);
    nota(2, 4, 777, 36); // another company's
    ASSERT_TRUE(AbrirNotaSaidaCompartilhada(3));
    const struct {
        const char *nf, *modelo;
        int achadas;
        std::vector<int> carregadas; // empty: the one loaded before stays
    } casos[] = {{"777", "", 0, {}}, {"501", "36", 1, {1}}, {"501", "", 2, {1, 2}}, {"600", "1", 0, {}}};
    abrir("TCONSULTA_NFSAIDA", [&](FormDriver &d) {
        EXPECT_EQ(d.form().Caption(), QStringLiteral("CONSULTA NOTA FISCAL"));
        for (const auto &c : casos) {
            SCOPED_TRACE(std::string(c.nf) + "/" + c.modelo);
            const int antes = int(DMEscrita->SAIDA.FieldByName(QStringLiteral("NUMERO")).AsInteger());
            d.find<QLineEdit>(QStringLiteral("txtNF"))->setText(QString::fromLatin1(c.nf));
            d.find<QLineEdit>(QStringLiteral("txtModelo"))->setText(QString::fromLatin1(c.modelo));
            d.click(QStringLiteral("cmdConsultar"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(),
                      QStringLiteral("%1 Nota Fiscal Encontrada...").arg(c.achadas));
            const int carregada = int(DMEscrita->SAIDA.FieldByName(QStringLiteral("NUMERO")).AsInteger());
            if (c.carregadas.empty()) {
                EXPECT_EQ(carregada, antes);
            } else {
                // With two matches either invoice may be the loaded one, so membership is checked
                // instead of a fixed number.
                EXPECT_NE(std::find(c.carregadas.begin(), c.carregadas.end(), carregada), c.carregadas.end());
                EXPECT_EQ(NumeroNFSaida, carregada);
                EXPECT_EQ(DMEscrita->SAIDA_ITEM.Active(), true);
            }
        }
    });
    EXPECT_TRUE(DMEscrita->SAIDA.Active());
}

} // namespace
