// The company register and parameters beyond the common register pattern:
// a new company's defaults, the passwords kept sealed, a removal refused
// while the company has rows and done at once otherwise, the sheet, the
// update-server group, the Simples band, the account look-ups of the
// parameters, the CNAE and legal-nature searches, and the ways in from the
// login's F10 and the main window's company switch.
#include "tests/registers/register_fixture.h"

#include "registers/company_choices.h"
#include "registers/company_parameters.h"
#include "registers/company_register.h"
#include "registers/company_removal.h"
#include "registers/company_search.h"
#include "registers/simples_data.h"

#include "core/access/signed_in_user.h"
#include "core/access/supervisor_release.h"
#include "core/access/user_data_module.h"
#include "core/config/deployment.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/query_helpers.h"
#include "core/login/login_form.h"
#include "core/mainform/form_catalog.h"
#include "core/mainform/main_form.h"
#include "core/ui/actions.h"
#include "core/ui/db_controls.h"
#include "edocs/component/webservice_table.h"

#include <QAction>
#include <QDate>
#include <functional>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// Drives the company register, the parameters form and their searches with simulated keys on a
// test database, then reads the rows back to see what was stored. The fixture prepares one
// complete company, code 1, in the shared dataset dm.EMPRESA that the forms edit, so a test that
// changes that row by SQL reopens the dataset before it creates a form. Answers to dialogs and
// handlers for modal windows are queued before the key that raises them. The form registry and
// globals such as UsuarioSuper, RetornoPesquisa and DMUsuario outlive a form, so the tests set
// them and release what points at their own locals.
class CompanyForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The settings are created and loaded in the temporary folder, so Deployment::current(),
        // which the secrets test uses to seal and unseal, works on this test's own files.
        Deployment::ensure(pasta.path());
        Deployment::load(pasta.path());
        PastaSistema = pasta.path() + QLatin1Char('/');
        // The log goes to the temporary folder too. TearDown clears the path again, because the
        // folder is deleted with the fixture object right after it.
        TTrataErro::setCaminhoLog(pasta.filePath(QStringLiteral("ERP.LOG")));
        InstalarCalculosPrincipais();
        // City 7 is the one empresa() gives to every company; the sheet and the company search
        // turn it into CURITIBA.
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        // Without this, the codes and counts the tests expect would be off: company 1 must be free
        // for the row below, the next new code must come out as 2, and the removal must leave
        // exactly one row.
        exec(QStringLiteral("DELETE FROM EMPRESA")); // the new database's first company, set apart
        empresa(1, QStringLiteral("LOJA TESTE"));
        // the legal representative and the accountant the companies name
        exec(QStringLiteral("INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE) "
                            "VALUES (1, 1, 'MARIA SOUZA', 7, 41)"));
        exec(QStringLiteral("INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, "
                            "DDD_FONE) VALUES (1, 1, 'PEDRO LIMA', 'PR-012345', 'RUA A', 'CENTRO', '80.000-000', 7, 41)"));
        // Opened last, once the rows are in the table, because a form starts on whatever company
        // this dataset holds.
        AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1});
    }
    void TearDown() override
    {
        // Forms the registry still keeps are freed while the datasets and the connection they use
        // are there, so the base TearDown has to come last.
        FormRegistry::liberarInstancias();
        LiberarDMSimples(); // it stands on this test's connection
        TTrataErro::setCaminhoLog(QString());
        RegisterFormsTest::TearDown();
    }
    // Inserts a company by SQL alone and leaves dm.EMPRESA as it was. The legal name is derived
    // from the trade name, so LOJA TESTE gets LOJA TESTE LTDA, and the fixed registration date is
    // the one the sheet prints as 01/03/2020. Passing "N" as ativa makes a company the search must
    // not offer.
    void empresa(int codigo, const QString &fantasia, const char *ativa = "S")
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral(
            "INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, ENDERECO, "
            "NUMERO, BAIRRO, CEP, NATUREZA_JURIDICA, DDD_FONE, FONE, ATIVA, CADASTRO) VALUES (:E, 1, 1, 4729699, 7, "
            ":F, :R, '12.345.678/0001-95', 'RUA XV', 120, 'CENTRO', '80.020-310', 2062, 41, '32221100', :A, "
            "'2020-03-01')"));
        q.setParam(QStringLiteral("E"), codigo);
        q.setParam(QStringLiteral("F"), fantasia);
        q.setParam(QStringLiteral("R"), fantasia + QStringLiteral(" LTDA"));
        q.setParam(QStringLiteral("A"), QString::fromLatin1(ativa));
        q.ExecSQL();
    }
    // Reads the table and not the dataset, so a value still pending in a form does not pass for a
    // saved one. A null column comes back as empty text. The column name goes straight into the
    // SQL, so pass only fixed names.
    QString coluna(const QString &col, int codigo = 1)
    {
        return scalar(QStringLiteral("SELECT %1 FROM EMPRESA WHERE EMPRESA = %2").arg(col).arg(codigo)).toString();
    }
    // brings the control's tab pages to the front, so that it takes the focus
    static void mostrar(FormDriver &d, const QString &nome)
    {
        // Climbs from the control to the window and turns every tab widget on the way to the page
        // that holds it, nested ones included. A page's parent is the stacked widget inside the
        // QTabWidget, hence the two steps up; indexOf drops the ancestors that are not pages.
        for (QWidget *p = d.widget(nome); p && p->parentWidget(); p = p->parentWidget())
            if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget()->parentWidget()))
                if (abas->indexOf(p) >= 0)
                    abas->setCurrentWidget(p);
        d.processEvents(); // the page shown takes the focus it wants first
        d.focus(nome);
    }
    static void digitar(FormDriver &d, const QString &nome, const QString &texto)
    {
        // A field on a page behind cannot take the focus, so its page comes to the front before
        // the keys are sent.
        mostrar(d, nome);
        d.type(nome, texto);
    }

    QTemporaryDir pasta;
};

// Every web service the company register offers is one the address table
// knows, in both environments (a company of Sao Paulo sends its NF-e), and
// the names older versions stored still reach their authoriser
TEST(CompanyChoices, EveryWebServiceOfferedHasItsAddresses)
{
    for (const QString &ws : EscolhasEmpresa::WebServices()) {
        if (ws.isEmpty())
            continue;
        // The name offered to the clerk is not itself the key of the address table; it has to go
        // through autorizador first, as the older name SP3 shows by leading to SP.
        const QString aut = enderecosnfe::autorizador(ws, 55);
        for (int ambiente : {1, 2})
            EXPECT_TRUE(enderecosnfe::endereco({}, aut, 55, ambiente, QStringLiteral("NFeAutorizacao4"))
                            .startsWith(QLatin1String("https://")))
                << ws.toStdString() << " " << ambiente;
    }
    EXPECT_TRUE(EscolhasEmpresa::WebServices().contains(QStringLiteral("SP")));
    // The lower-case sp3 checks that the case of the stored name makes no difference.
    const std::pair<const char *, const char *> antigos[] = {{"SP3", "SP"}, {"SCAN", "SVC-AN"}, {"sp3", "SP"}};
    for (const auto &[antigo, atual] : antigos)
        EXPECT_EQ(enderecosnfe::autorizador(QLatin1String(antigo), 55), QLatin1String(atual)) << antigo;
}

// Enter from field to field through the whole register at 1366 x 768: the
// focus always stands on a field the clerk can see (after "Razão Social",
// at the last field of a tab), never on one hidden or scrolled away
TEST_F(CompanyForms, EnterNeverLeavesTheFocusOnAFieldOutOfSight)
{
    TCADEMPRESA f;
    // Enter on incomplete fields may raise messages along the walk, so a stock of Escape answers
    // lies ready for them.
    Dialogs::script(QList<Dialogs::Reply>(20, Dialogs::Escape));
    FormDriver::run(f, [&](FormDriver &d) {
        // The size is fixed because the result depends on it: in a taller window a field that
        // needs scrolling would be in sight anyway and the walk would prove nothing.
        f.resize(1366, 740);
        d.processEvents();
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        d.focus(QStringLiteral("dbRazao"));
        QStringList fora;
        // The limit keeps the walk finite even if Enter goes round in a circle; it ends sooner
        // when no widget has the focus.
        for (int passo = 0; passo < 80; ++passo) {
            d.key(Qt::Key_Return);
            d.processEvents();
            QWidget *w = d.focused();
            if (!w)
                break;
            // Both tests are needed. isVisible() stays true for a field scrolled out of its area,
            // and only the empty visibleRegion() gives that away. Names are gathered instead of
            // failing at once, so one run lists all the fields lost from sight.
            if (!w->isVisible() || w->visibleRegion().isEmpty())
                fora << w->objectName();
        }
        EXPECT_EQ(fora, QStringList());
    });
}

TEST_F(CompanyForms, ANewCompanyStartsWithItsDefaultsAndIsSavedUnderTheNextCode)
{
    TCADEMPRESA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, QStringLiteral("dbFantasia")), QStringLiteral("LOJA TESTE")); // the working company
        d.key(Qt::Key_F2);
        ClientDataSet &e = f.Dados();
        ASSERT_EQ(e.State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbFantasia"));
        // The next code is already on the screen before anything is saved: company 1 exists, so 2
        // is shown.
        EXPECT_EQ(texto(d, QStringLiteral("dbEmpresa")), QStringLiteral("2"));
        // Expected values may be numbers or texts, because both sides are compared as text: the
        // integer 4729699 matches a field that reads "4729699".
        const struct {
            const char *coluna;
            QVariant valor;
        } padroes[] = {{"RESPONSAVEL", 1},
                       {"CONTADOR", 1},
                       {"CNAE", 4729699},
                       {"NATUREZA_JURIDICA", 2062},
                       {"PLANO_RECEBER", 1},
                       {"PLANO_BAIXA_RECEBER", 1},
                       {"PLANO_JURO_RECEBER", 1},
                       {"PLANO_DESCONTO_RECEBER", 1},
                       {"PLANO_PAGAR", 1},
                       {"PLANO_BAIXA_PAGAR", 1},
                       {"PLANO_JURO_PAGAR", 1},
                       {"PLANO_DESCONTO_PAGAR", 1},
                       {"CNPJ", QStringLiteral("00.000.000/0000-00")},
                       {"CEP", QStringLiteral("00.000-000")},
                       {"ATIVA", QStringLiteral("S")},
                       {"NFE_VERSAO", QStringLiteral("4.00")},
                       {"USUARIO", QStringLiteral("Joao Silva")},
                       {"USUARIO_TERMINAL", QStringLiteral("CAIXA01")}};
        for (const auto &p : padroes)
            EXPECT_EQ(e.FieldByName(QString::fromLatin1(p.coluna)).AsString(), p.valor.toString()) << p.coluna;
        EXPECT_EQ(e.FieldByName(QStringLiteral("CADASTRO")).Value().toDate(), QDate::currentDate());
        EXPECT_EQ(d.find<DBComboBox>(QStringLiteral("dbNfeVersao"))->currentText(), QStringLiteral("4.00"));

        // No field is named here: the keys go to the one with the focus, which was just checked to
        // be dbFantasia.
        d.type(QStringLiteral("filial"));
        d.type(QStringLiteral("dbRazao"), QStringLiteral("filial comercio ltda"));
        digitar(d, QStringLiteral("dbEndereco"), QStringLiteral("rua b"));
        digitar(d, QStringLiteral("dbBairro"), QStringLiteral("batel"));
        digitar(d, QStringLiteral("dbCidade"), QStringLiteral("7"));
        // a representative or an accountant nobody registered: refused, the field in focus
        const struct {
            const char *campo, *aviso;
        } pessoas[] = {{"dbResponsavel", "Responsável legal não cadastrado !"}, {"dbContador", "Contador não cadastrado !"}};
        for (const auto &p : pessoas) {
            const QString campo = QString::fromLatin1(p.campo);
            mostrar(d, campo);
            // The default code 1 is selected so that the 9 replaces it; typed without the
            // selection, it would be added to the 1.
            d.find<QLineEdit>(campo)->selectAll();
            d.type(QStringLiteral("9"));
            d.key(Qt::Key_F5);
            // A refused save must leave the record in insertion, with everything typed so far
            // still there to be corrected.
            EXPECT_EQ(e.State(), DataSetState::Insert) << p.campo;
            EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QString::fromUtf8(p.aviso)))
                << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(d.focusedName(), campo);
            // The valid code goes back in, otherwise this field would also stop the next round and
            // the final save.
            d.find<QLineEdit>(campo)->selectAll();
            d.type(QStringLiteral("1"));
        }
        d.key(Qt::Key_F5);
        EXPECT_EQ(e.State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(texto(d, QStringLiteral("dbEmpresa")), QStringLiteral("2"));
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    // Typed as "filial" and stored in capitals. The code 2 in the query also proves that the row
    // was written under the number shown at the start.
    EXPECT_EQ(coluna(QStringLiteral("FANTASIA"), 2), QStringLiteral("FILIAL"));
    EXPECT_EQ(coluna(QStringLiteral("CNAE"), 2), QStringLiteral("4729699"));
    EXPECT_EQ(coluna(QStringLiteral("NFE_VERSAO"), 2), QStringLiteral("4.00"));
    // closed: the shared dataset holds the working company again
    EXPECT_EQ(dm.EMPRESA.FieldByName(QStringLiteral("EMPRESA")).AsString(), QStringLiteral("1"));
}

TEST_F(CompanyForms, SecretsAreStoredSealedNeverShownAndKeptWhenLeftEmpty)
{
    const QString antiga = Deployment::current().seal(QStringLiteral("antiga"));
    const QString longa(30, QLatin1Char('x')); // the longest typed: its seal must fit
    // A null digitado stands for longa, which is built at run time and has no literal. NFCE_CSC
    // comes twice because the register and the parameters form each have an edit for that same
    // column, and both must seal it.
    const struct {
        const char *controle, *coluna, *digitado;
        bool parametros; // in the company parameters rather than the register
    } casos[] = {{"txtNfeSmtpSenha", "NFESMTP_SENHA", "Smtp#Senha1", false},
                 {"txtFtpSenha", "FTPSENHA", "ftp-android", false},
                 {"txtVersaoFtpSenha", "VERSAOFTP_SENHA", nullptr, false},
                 {"txtNfceCsc", "NFCE_CSC", "0123456789ABCDEF0123456789ABCDEF0123", false},
                 {"txtNfceCsc", "NFCE_CSC", "CSC-DOS-PARAMETROS", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + (c.parametros ? " parametros" : " cadastro"));
        const QString col = QString::fromLatin1(c.coluna);
        const QString digitado = c.digitado ? QString::fromUtf8(c.digitado) : longa;
        // Each case starts again from a known seal, and the dataset is reopened so that the form
        // sees it. The two-argument arg() fills both places in one pass, so a percent sign inside
        // the seal could not be taken for a marker.
        exec(QStringLiteral("UPDATE EMPRESA SET %1 = '%2' WHERE EMPRESA = 1").arg(col, antiga));
        AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1});
        // Both forms are held through their common base, so one body of keys and checks serves the
        // register and the parameters.
        std::unique_ptr<CadastroBase> f;
        if (c.parametros)
            f = std::make_unique<TCADParametro>();
        else
            f = std::make_unique<TCADEMPRESA>();
        FormDriver::run(*f, [&](FormDriver &d) {
            auto *edit = d.find<QLineEdit>(QString::fromLatin1(c.controle));
            EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
            // A seal is stored at this point, yet the edit shows nothing. That is why an empty
            // edit has to be read as "unchanged" on saving, and not as "erase the password".
            EXPECT_TRUE(edit->text().isEmpty());
            // saved with the edit left empty: the stored seal stays
            d.key(Qt::Key_F3);
            EXPECT_TRUE(edit->text().isEmpty());
            mostrar(d, QString::fromLatin1(c.controle));
            d.key(Qt::Key_F5);
            // ASSERT returns from the lambda only, not from the test, so the checks after the run
            // still execute when this one fails.
            ASSERT_EQ(f->Dados().State(), DataSetState::Browse);
            // The very same stored text is expected, which shows that an untouched edit leaves the
            // column alone.
            EXPECT_EQ(coluna(col), antiga);
            // typed: stored sealed, never shown again
            d.key(Qt::Key_F3);
            digitar(d, QString::fromLatin1(c.controle), digitado);
            d.key(Qt::Key_F5);
            ASSERT_EQ(f->Dados().State(), DataSetState::Browse)
                << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(edit->text().isEmpty());
        });
        const QString gravado = coluna(col);
        // Three things are proved together: the typed text does not appear in the column, the old
        // seal was replaced, and the new one opens to exactly what was typed. For the 30-character
        // password the last check also shows that the column did not cut the seal short.
        EXPECT_FALSE(gravado.contains(digitado));
        EXPECT_NE(gravado, antiga);
        EXPECT_EQ(Deployment::current().unseal(gravado), digitado);
    }
}

TEST_F(CompanyForms, RemovalIsRefusedWhileTheCompanyHasRowsAndDoneAtOnceOtherwise)
{
    empresa(2, QStringLiteral("FILIAL"));
    exec(QStringLiteral("INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (2, 1, 'ANA')"));
    TCADEMPRESA f;
    FormDriver::run(f, [&](FormDriver &d) {
        // the working company is never removed
        d.key(Qt::Key_F4);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("A empresa em uso não pode ser excluída !"));

        // This changes the company the form shows, not the working one, so F4 now gets past the
        // first refusal and reaches the check for rows.
        ASSERT_TRUE(f.Carregar(2));
        // The removal asks for confirmation before it looks for rows, so even the refused attempt
        // needs a Yes; the refusal is then the last text shown.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        const QString aviso = Dialogs::shownTexts().last();
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("Empresa com movimentação não pode ser excluída !"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("Tabelas: COBRADOR"))) << aviso.toStdString();
        EXPECT_EQ(texto(d, QStringLiteral("dbFantasia")), QStringLiteral("FILIAL"));
        // A delete left pending in the dataset would be carried out by the next save, although the
        // clerk was told it was refused.
        EXPECT_EQ(f.Dados().ChangeCount(), 0);

        exec(QStringLiteral("DELETE FROM COBRADOR"));
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_F4);
        // With the rows gone only the answer No keeps the company, so it must still be in the
        // table here.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE EMPRESA = 2")).toInt(), 1);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_TRUE(f.Dados().IsEmpty());
        // written at once, not left pending for the next save
        EXPECT_EQ(f.Dados().ChangeCount(), 0);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE EMPRESA = 2")).toInt(), 0);
    // Company 1 is the row left, so the delete took only the company on the screen.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA")).toInt(), 1);
}

TEST_F(CompanyForms, TheCheckAndTheDeleteAreOneTransactionAndRowsOfAnyTableRefuseIt)
{
    empresa(2, QStringLiteral("FILIAL"));
    // ExcluirEmpresa is given no code: it removes the company the dataset holds, so company 2 must
    // be opened first.
    AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {2});
    {
        // the check and the delete are one transaction: a caller's rollback
        // takes the removal back
        TransactionScope tx(dm.CONEXAO);
        const ExclusaoEmpresa r = ExcluirEmpresa(dm.CONEXAO, dm.EMPRESA);
        EXPECT_TRUE(r.excluida);
        // Read on the same connection inside the open transaction, where the delete already shows.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE EMPRESA = 2")).toInt(), 0);
    }
    // The scope ended without a commit, which undid the delete. Had the removal committed on its
    // own, the row would be missing here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE EMPRESA = 2")).toInt(), 1);
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO) VALUES (2, 1)"));
    exec(QStringLiteral("INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (2, 1, 'ANA')"));
    // The rollback brought the row back to the table but not to the dataset, which is therefore
    // opened again before the second attempt.
    AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {2});
    const ExclusaoEmpresa r = ExcluirEmpresa(dm.CONEXAO, dm.EMPRESA);
    EXPECT_FALSE(r.excluida);
    // All the tables with rows are named, not just the first one found, and COBRADOR comes before
    // PEDIDO although its row was inserted later.
    EXPECT_EQ(r.tabelas, (QStringList{"COBRADOR", "PEDIDO"}));
    EXPECT_EQ(dm.EMPRESA.RecordCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE EMPRESA = 2")).toInt(), 1);
}

TEST_F(CompanyForms, TheSheetShowsTheCompanysIdentity)
{
    exec(QStringLiteral("UPDATE EMPRESA SET INSCRICAO = '9012345678', EMAIL = 'loja@teste.com.br' WHERE EMPRESA = 1"));
    AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1});
    TCADEMPRESA f;
    FormDriver::run(f, [&](FormDriver &) {
        // The action is reached by its number, so its caption is checked first; if the actions
        // were renumbered, this would fail with a clear reason.
        EXPECT_EQ(f.acao(8)->Caption(), QStringLiteral("&Ficha"));
        ASSERT_TRUE(f.acao(8)->Execute());
    });
    // The form object outlives its run, so the document can still be read after the window has
    // closed.
    const ReportDocument &doc = f.RELATORIO.Documento();
    ASSERT_EQ(doc.pages.size(), 1u);
    const ReportPage &p = doc.pages.at(0);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(p.text(1), QString(96, QLatin1Char('-')));
    // The title takes 15 columns, the blanks 61, the label 8 and the date 10: 94 in all, within
    // the line of 96 dashes above.
    EXPECT_EQ(p.text(2), QStringLiteral("FICHA CADASTRAL") + QString(61, QLatin1Char(' ')) + QStringLiteral("EMISSÃO:") + hoje);
    EXPECT_EQ(p.text(4), QStringLiteral("EMPRESA....: 1"));
    EXPECT_EQ(p.text(5), QStringLiteral("CADASTRO...: 01/03/2020"));
    EXPECT_EQ(p.text(6), QStringLiteral("NOME/RAZAO.: LOJA TESTE LTDA"));
    // The label and the blank after it fill 13 columns, so column 14, counted from 1, is the first
    // letter of the name, and the bold is checked there.
    EXPECT_TRUE(p.cell(6, 14)->estilo & Estilo::Negrito);
    EXPECT_EQ(p.text(8), QStringLiteral("ENDERECO...: RUA XV/120"));
    EXPECT_EQ(p.text(10), QStringLiteral("CIDADE.....: CURITIBA-PR") + QString(25, QLatin1Char(' ')) +
                              QStringLiteral("CEP.: 80.020-310"));
    EXPECT_EQ(p.text(11), QStringLiteral("TELEFONE...: (41)32221100"));
    EXPECT_EQ(p.text(13), QStringLiteral("CNPJ.......: 12.345.678/0001-95"));
    EXPECT_EQ(p.text(14), QStringLiteral("I.E........: 9012345678"));
    EXPECT_EQ(p.text(17), QStringLiteral("E-MAIL.....: loja@teste.com.br"));
}

TEST_F(CompanyForms, OnlyASupervisorSeesTheUpdateServersAccount)
{
    for (const char *super : {"N", "S"}) {
        SCOPED_TRACE(super);
        // Set before the form is created, and a new form is made in each round, so neither round
        // sees what the other left.
        UsuarioSuper = QString::fromLatin1(super);
        TCADEMPRESA f;
        FormDriver::run(f, [&](FormDriver &d) {
            // Brings forward the page that also holds dbVersaoFtpIp. Without it the field would
            // count as not visible for anyone, simply because its page is behind, and the "N"
            // round would pass for the wrong reason.
            mostrar(d, QStringLiteral("dbModuloFinanceiro"));
            EXPECT_EQ(d.widget(QStringLiteral("dbVersaoFtpIp"))->isVisible(), UsuarioSuper == QLatin1String("S"));
        });
    }
}

// the BTS franchisee code: a supervisor types and saves it, anyone else
// sees it and cannot change it
TEST_F(CompanyForms, OnlyASupervisorChangesTheBtsFranchiseeCode)
{
    // The column starts empty so that the first case stores exactly what it types. The order of
    // the cases matters: the second types 12345 and expects the 80041 saved by the first.
    exec(QStringLiteral("UPDATE EMPRESA SET FRANQUEADO_BTS = NULL WHERE EMPRESA = 1"));
    const struct {
        const char *super, *digitado, *gravado;
    } casos[] = {{"S", "80041", "80041"}, {"N", "12345", "80041"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.super);
        UsuarioSuper = QString::fromLatin1(c.super);
        AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1});
        TCADEMPRESA f;
        FormDriver::run(f, [&](FormDriver &d) {
            auto *edit = d.find<QLineEdit>(QStringLiteral("dbFranqueadoBts"));
            d.key(Qt::Key_F3);
            mostrar(d, QStringLiteral("dbFranqueadoBts"));
            EXPECT_EQ(edit->isReadOnly(), UsuarioSuper != QLatin1String("S"));
            d.focus(QStringLiteral("dbFranqueadoBts"));
            // For a user who is not a supervisor these keys fall on a read-only edit and change
            // nothing, yet the save that follows must still go through.
            d.type(QString::fromLatin1(c.digitado));
            d.key(Qt::Key_F5);
            EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        });
        EXPECT_EQ(coluna(QStringLiteral("FRANQUEADO_BTS")), QString::fromLatin1(c.gravado));
    }
}

TEST_F(CompanyForms, TheCnaeAndLegalNatureSearchesFilterByPrefixAndPickTheCode)
{
    exec(QStringLiteral("INSERT INTO CNAE (CNAE, DESCRICAO) VALUES (4729699, 'COMERCIO VAREJISTA DE PRODUTOS ALIMENTICIOS')"));
    exec(QStringLiteral("INSERT INTO CNAE (CNAE, DESCRICAO) VALUES (4711302, 'COMERCIO VAREJISTA DE MERCADORIAS')"));
    exec(QStringLiteral("INSERT INTO CNAE (CNAE, DESCRICAO) VALUES (6201501, 'DESENVOLVIMENTO DE PROGRAMAS')"));
    exec(QStringLiteral("INSERT INTO NATUREZA_JURIDICA (CODIGO, DESCRICAO) VALUES (2062, 'SOCIEDADE EMPRESARIA LIMITADA')"));
    exec(QStringLiteral("INSERT INTO NATUREZA_JURIDICA (CODIGO, DESCRICAO) VALUES (2135, 'EMPRESARIO INDIVIDUAL')"));
    exec(QStringLiteral("INSERT INTO NATUREZA_JURIDICA (CODIGO, DESCRICAO) VALUES (2305, 'EMPRESA INDIVIDUAL DE RESPONSABILIDADE')"));
    const struct {
        // A function that creates the form, not a form, because every case needs two fresh ones:
        // one that picks and one that finds nothing. The unique_ptr below takes ownership of each.
        std::function<PesquisaBase *()> criar;
        const char *filtro, *escolha;
    } casos[] = {{[] { return new TPESQUISA_CNAE; }, "comercio varejista de m", "4711302"},
                 {[] { return new TPESQUISA_NATUREZA_JURIDICA; }, "empresa i", "2305"}};
    for (const auto &c : casos) {
        std::unique_ptr<PesquisaBase> s(c.criar());
        SCOPED_TRACE(s->objectName().toStdString());
        // A leftover answer is planted on purpose. If the search did not clear it, a search closed
        // without a pick would hand the caller an old code.
        RetornoPesquisa = QStringLiteral("99"); // cleared on show
        FormDriver::run(*s, [&](FormDriver &d) {
            EXPECT_TRUE(RetornoPesquisa.isEmpty());
            EXPECT_EQ(s->PESQUISA.RecordCount(), 3);
            d.type(QStringLiteral("txtPesquisa"), QString::fromLatin1(c.filtro));
            d.key(Qt::Key_F5);
            // The filter is typed in small letters and matches the start of the description.
            // "empresa i" leaves only 2305, since EMPRESARIO INDIVIDUAL has an R where the filter
            // has a blank; "comercio varejista de m" drops 4729699, which goes on with PRODUTOS.
            EXPECT_EQ(s->PESQUISA.RecordCount(), 1);
            d.key(Qt::Key_Return);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(RetornoPesquisa, QString::fromLatin1(c.escolha));
        // nothing found: Enter says so and leaves the search open
        std::unique_ptr<PesquisaBase> vazia(c.criar());
        FormDriver::run(*vazia, [&](FormDriver &d) {
            d.type(QStringLiteral("txtPesquisa"), QStringLiteral("zzz"));
            d.key(Qt::Key_F5);
            d.key(Qt::Key_Return);
            EXPECT_TRUE(d.isOpen());
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("NENHUM REGISTRO SELECIONADO !!!"));
            d.key(Qt::Key_Escape);
        });
        // The code picked by the first form must not survive here, or the caller would take it for
        // a new pick.
        EXPECT_TRUE(RetornoPesquisa.isEmpty());
    }
}

// a search that answers the code it was given, counting its showings
class PesquisaFixa : public Form
{
public:
    // The answer is copied when the form is created, while the counter is held by reference, so
    // the test's variable has to outlive every form made with it.
    PesquisaFixa(const QString &classe, QString resposta, int &vezes) : resposta_(std::move(resposta)), vezes_(vezes)
    {
        setObjectName(classe);
    }

protected:
    void FormShow() override
    {
        ++vezes_;
        // The answer is ready as soon as the form is shown, with no key pressed, so the tests need
        // only an empty handler for the modal window. An empty answer plays a search closed
        // without a pick.
        RetornoPesquisa = resposta_;
        Form::FormShow();
    }

private:
    QString resposta_;
    int &vezes_;
};

TEST_F(CompanyForms, ParametersTakeAnAccountFromTheSearchOnlyWhileEditingAndIntoItsOwnColumn)
{
    // Two different values, so a pick written to the neighbouring column would show.
    exec(QStringLiteral("UPDATE EMPRESA SET PLANO_FRETE_RECEBER = 5, PLANO_FRETE_PAGAR = 6 WHERE EMPRESA = 1"));
    AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1});
    int vezes = 0;
    // The factory below captures this by reference and reads it each time it creates a form;
    // clearing it later is what makes the second search answer nothing.
    QString resposta = QStringLiteral("31");
    FormRegistry::registrar(QStringLiteral("TPESQUISA_PLANO_CONTAS"),
                            [&] { return new PesquisaFixa(QStringLiteral("TPESQUISA_PLANO_CONTAS"), resposta, vezes); });
    TCADParametro f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_FALSE(f.acao(2)->isVisible());
        EXPECT_FALSE(f.acao(4)->isEnabled());
        mostrar(d, QStringLiteral("dbPlanoFreteReceber"));
        d.key(QStringLiteral("dbPlanoFreteReceber"), Qt::Key_F1); // browsing: nothing
        EXPECT_EQ(vezes, 0);
        d.key(Qt::Key_F3);
        mostrar(d, QStringLiteral("dbPlanoFreteReceber"));
        // The handler must be queued first, because the F1 below does not return until the search
        // window has closed.
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(QStringLiteral("dbPlanoFreteReceber"), Qt::Key_F1);
        EXPECT_EQ(vezes, 1);
        EXPECT_EQ(texto(d, QStringLiteral("dbPlanoFreteReceber")), QStringLiteral("31"));
        // nothing picked: the field stays
        resposta.clear();
        mostrar(d, QStringLiteral("dbPlanoFretePagar"));
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(QStringLiteral("dbPlanoFretePagar"), Qt::Key_F1);
        // An empty answer means "no pick": the 6 stays and is not blanked.
        EXPECT_EQ(texto(d, QStringLiteral("dbPlanoFretePagar")), QStringLiteral("6"));
        // not closed over an unsaved edit
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(coluna(QStringLiteral("PLANO_FRETE_RECEBER")), QStringLiteral("31"));
    EXPECT_EQ(coluna(QStringLiteral("PLANO_FRETE_PAGAR")), QStringLiteral("6"));
    // the shared row is the saved one, still open for every other form
    EXPECT_EQ(dm.EMPRESA.FieldByName(QStringLiteral("PLANO_FRETE_RECEBER")).AsString(), QStringLiteral("31"));
    // The factory refers to locals of this test, so the forms and then the registration have to go
    // before it returns; left in the registry, it would be called with references to variables
    // that no longer exist.
    FormRegistry::liberarInstancias();
    FormRegistry::remover(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
}

TEST_F(CompanyForms, TheRegistersCodeFieldsTakeTheirSearchesPickWhileEditingAndTheCompanyCodeLoadsACompany)
{
    empresa(2, QStringLiteral("FILIAL"));
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'LONDRINA', 'PR', 2)"));
    // A null coluna marks the company code, which is no field to edit: its search loads the picked
    // company while browsing, so it takes a path of its own in the loop.
    const struct {
        const char *controle, *pesquisa, *coluna, *codigo;
    } casos[] = {{"dbCidade", "TPESQUISA_CIDADE", "CIDADE", "8"},
                 {"dbCnae", "TPESQUISA_CNAE", "CNAE", "6201501"},
                 {"dbNaturezaJuridica", "TPESQUISA_NATUREZA_JURIDICA", "NATUREZA_JURIDICA", "2135"},
                 {"dbNfceConsumidor", "TPESQUISA_CLIENTE", "NFCE_CONSUMIDOR", "15"},
                 {"dbEmpresa", "TPESQUISA_EMPRESA", nullptr, "2"}};
    int vezes = 0;
    for (const auto &c : casos) {
        const QString classe = QString::fromLatin1(c.pesquisa), codigo = QString::fromLatin1(c.codigo);
        // The class name and the code are captured by value because they end with each round of
        // this loop, long before the form is asked for; only the counter is shared.
        FormRegistry::registrar(classe, [classe, codigo, &vezes] { return new PesquisaFixa(classe, codigo, vezes); });
    }
    TCADEMPRESA f;
    FormDriver::run(f, [&](FormDriver &d) {
        for (const auto &c : casos) {
            SCOPED_TRACE(c.controle);
            const QString nome = QString::fromLatin1(c.controle);
            vezes = 0;
            mostrar(d, nome);
            if (!c.coluna) {
                // the company search acts while browsing and loads the pick
                FormDriver::onNextModal([](FormDriver &) {});
                d.key(nome, Qt::Key_F1);
                EXPECT_EQ(texto(d, QStringLiteral("dbFantasia")), QStringLiteral("FILIAL"));
                // and a code typed over it loads that company
                d.key(nome, Qt::Key_End);
                // The code shown is the single digit 2, so one Backspace empties the field before
                // the 1 is typed.
                d.key(Qt::Key_Backspace);
                d.type(QStringLiteral("1"));
                d.key(Qt::Key_Return);
                EXPECT_EQ(texto(d, QStringLiteral("dbFantasia")), QStringLiteral("LOJA TESTE"));
                continue;
            }
            d.key(nome, Qt::Key_F1); // browsing: nothing
            EXPECT_EQ(vezes, 0);
            d.key(Qt::Key_F3);
            mostrar(d, nome);
            FormDriver::onNextModal([](FormDriver &) {});
            d.key(nome, Qt::Key_F1);
            EXPECT_EQ(vezes, 1);
            // The pick is checked in the dataset and on the screen, since a text put only in the
            // control would not be saved.
            EXPECT_EQ(f.Dados().FieldByName(QString::fromLatin1(c.coluna)).AsString(), QString::fromLatin1(c.codigo));
            EXPECT_EQ(texto(d, nome), QString::fromLatin1(c.codigo));
            Dialogs::script({Dialogs::Yes});
            // F6 drops the edit and Yes answers its question. The next field must begin in
            // browsing, where its first F1 is expected to do nothing.
            d.key(Qt::Key_F6);
        }
    });
    for (const auto &c : casos)
        FormRegistry::remover(QString::fromLatin1(c.pesquisa));
}

// The bands are shared by every company: Enter in "Aliquota Simples" puts the
// credit rate of the company's band (effective rate x ICMS share) into the
// company's own field and leaves the band as it was
TEST_F(CompanyForms, TheSimplesBandIsLookedUpOnOpeningAndEnterComputesTheCreditRateFromIt)
{
    exec(QStringLiteral("INSERT INTO SIMPLES_TABELA (ATIVIDADE, CODIGO, DESCRICAO, RECEITA_INICIAL, RECEITA_FINAL, ALIQUOTA, "
                        "DEDUCAO, ICMS) VALUES (1, 1, 'ATE 180 MIL', 0, 180000, 4, 0, 34)"));
    exec(QStringLiteral("INSERT INTO SIMPLES_TABELA (ATIVIDADE, CODIGO, DESCRICAO, RECEITA_INICIAL, RECEITA_FINAL, ALIQUOTA, "
                        "DEDUCAO, ICMS) VALUES (1, 2, 'ATE 360 MIL', 180000.01, 360000, 7.3, 5940, 50)"));
    // No band has the code 9, so opening the register must give the warning and stand on the first
    // band. The activity is stored as a text that begins with its code, 01, and has to find the
    // bands whose ATIVIDADE is the number 1.
    exec(QStringLiteral("UPDATE EMPRESA SET SIMPLES_ATIVIDADE = '01 - Comércio', TABELA_SN = 9 WHERE EMPRESA = 1"));
    AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1});
    TCADEMPRESA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{"Tabela do simples nacional informada não encontrada !"});
        EXPECT_EQ(f.Simples().RecordCount(), 2);
        EXPECT_EQ(f.Simples().RecNo(), 1);
        d.key(Qt::Key_F3);
        mostrar(d, QStringLiteral("dbTabelaSn"));
        d.focus(QStringLiteral("dbTabelaSn"));
        d.key(Qt::Key_End);
        // Removes the 9, so that the field holds just the 2 typed next.
        d.key(Qt::Key_Backspace);
        d.type(QStringLiteral("2"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Simples().FieldByName(QStringLiteral("CODIGO")).AsString(), QStringLiteral("2"));
        // The 3,5 is there to be overwritten by Enter. Worked from band 2: 180000.01 x 7.3% is
        // 13140.00, less 5940 leaves 7200.00, which is 4.00% of the revenue; 50% of that gives
        // 2.00.
        d.type(QStringLiteral("dbIndiceSimples"), QStringLiteral("3,5"));
        d.key(Qt::Key_Return);
        // band 2 from its lowest revenue: 4.00% effective, half of it ICMS
        EXPECT_EQ(dbvalue::toDecimal(f.Dados().FieldByName(QStringLiteral("INDICE_SIMPLES")).Value()),
                  Decimal::fromString(QStringLiteral("2.00")));
        // Still just the warning given on opening: band 2 was found, so no second one appeared.
        EXPECT_EQ(Dialogs::shownTexts().size(), 1);
    });
    EXPECT_EQ(dbvalue::toDouble(scalar(QStringLiteral("SELECT ICMS FROM SIMPLES_TABELA WHERE ATIVIDADE = 1 AND CODIGO = 2"))), 50);
    EXPECT_EQ(dbvalue::toDouble(scalar(QStringLiteral("SELECT ICMS FROM SIMPLES_TABELA WHERE ATIVIDADE = 1 AND CODIGO = 1"))), 34);
}

// ---- the ways in

// the supervisor's release, granted by a super user
class Liberacao : public Form
{
public:
    Liberacao() { setObjectName(QStringLiteral("TfrmLiberacao")); }

protected:
    void FormShow() override
    {
        // Grants the release on being shown, in place of a supervisor typing a password. Both
        // globals are set before the window closes, so the login finds them when its modal call
        // returns.
        LiberadoSupervisor = true;
        UsuarioSuper = QStringLiteral("S");
        Form::FormShow();
    }
};

TEST_F(CompanyForms, TheLoginsF10OpensTheCompanyRegisterOnTheWorkingCompany)
{
    TDMUsuario usuarios(&dm.CONEXAO);
    // DMUsuario points at a local object, so it must be null again before the test ends.
    DMUsuario = &usuarios;
    FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new Liberacao; });
    // The checks on the register run inside a handler. Were the window never opened they would be
    // skipped without a failure, and this flag is what tells.
    bool abriu = false;
    TLOGIN login;
    FormDriver::run(login, [&](FormDriver &d) {
        // Handlers are used in the order they are queued: this one meets the supervisor's release,
        // the next one the company register.
        FormDriver::onNextModal([](FormDriver &) {});
        FormDriver::onNextModal([&](FormDriver &r) {
            abriu = true;
            EXPECT_NE(dynamic_cast<TCADEMPRESA *>(&r.form()), nullptr);
            EXPECT_EQ(r.find<QLineEdit>(QStringLiteral("dbFantasia"))->text(), QStringLiteral("LOJA TESTE"));
        });
        d.key(Qt::Key_F10);
    });
    EXPECT_TRUE(abriu);
    FormRegistry::liberarInstancias();
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
    DMUsuario = nullptr;
}

// The working company saved in its register is what the main window's
// header and the globals the prints read show at once, not what the login read.
TEST_F(CompanyForms, TheWorkingCompanySavedIsShownAtOnceByTheMainWindowAndThePrints)
{
    TDMUsuario usuarios(&dm.CONEXAO);
    DMUsuario = &usuarios;
    RegistrarTodosFormularios();
    RegistrarFormulariosEmpresa();
    DefinirUsuarioConectado(1, QStringLiteral("JOAO SILVA"), QStringLiteral("S"));
    CodigoEmpresa = EmpresaAtual = 1;
    // Brings the globals and the header to the state before the change. The ASSERT on the old
    // street below makes sure that the new one, seen later, really comes from the save.
    CopiarDadosEmpresa();
    TMenu menu;
    menu.DadosEmpresa();
    ASSERT_TRUE(menu.pnlEndereco->text().startsWith(QStringLiteral("Rua Xv")));
    auto *entrada = menu.findChild<QAction *>(QStringLiteral("N1CadastroEmpresa"));
    ASSERT_NE(entrada, nullptr);
    // An empty form that only gives the driver something to run; the main window is not shown, and
    // its action is triggered from inside this run.
    Form palco;
    bool gravou = false;
    FormDriver::run(palco, [&](FormDriver &) {
        FormDriver::onNextModal([&](FormDriver &r) {
            auto *f = dynamic_cast<TCADEMPRESA *>(&r.form());
            ASSERT_NE(f, nullptr);
            r.key(Qt::Key_F3);
            for (const auto &[campo, valor] : {std::pair{"dbEndereco", "rua nova"}, std::pair{"dbBairro", "batel"}}) {
                mostrar(r, QString::fromLatin1(campo));
                // The whole old text is selected so that the typing replaces it.
                r.find<QLineEdit>(QString::fromLatin1(campo))->selectAll();
                r.type(QString::fromLatin1(campo), QString::fromLatin1(valor));
            }
            r.key(Qt::Key_F5);
            gravou = f->Dados().State() == DataSetState::Browse;
            // still open: the header already shows the new address
            EXPECT_TRUE(menu.pnlEndereco->text().startsWith(QStringLiteral("Rua Nova")))
                << menu.pnlEndereco->text().toStdString();
            r.key(Qt::Key_Escape);
        });
        entrada->trigger();
    });
    EXPECT_TRUE(gravou) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(EmpresaEndereco, QStringLiteral("RUA NOVA"));
    EXPECT_EQ(EmpresaBairro, QStringLiteral("BATEL"));
    // The state was not edited and comes from the city, so it must survive the renewal of the
    // address globals.
    EXPECT_EQ(EmpresaUF, QStringLiteral("PR"));
    // The forms are freed while DMUsuario still points to a live object; it is cleared only
    // afterwards.
    FormRegistry::liberarInstancias();
    DMUsuario = nullptr;
    LimparUsuarioConectado();
}

TEST_F(CompanyForms, TheCompanySwitchOfTheMainWindowPicksInTheCompanySearch)
{
    TDMUsuario usuarios(&dm.CONEXAO);
    DMUsuario = &usuarios;
    RegistrarTodosFormularios();
    RegistrarFormulariosEmpresa();
    empresa(2, QStringLiteral("FILIAL"));
    empresa(3, QStringLiteral("ENCERRADA"), "N");
    DefinirUsuarioConectado(1, QStringLiteral("JOAO SILVA"), QStringLiteral("S"));
    CodigoEmpresa = 1;
    TMenu menu;
    Form palco;
    bool pesquisou = false;
    FormDriver::run(palco, [&](FormDriver &) {
        FormDriver::onNextModal([&](FormDriver &t) {
            // Queued from inside the switch window's handler, ahead of the F1 that opens the
            // search on top of it.
            FormDriver::onNextModal([&](FormDriver &s) {
                pesquisou = true;
                auto *p = dynamic_cast<TPESQUISA_EMPRESA *>(&s.form());
                ASSERT_NE(p, nullptr);
                // the inactive company is not offered
                EXPECT_EQ(p->PESQUISA.RecordCount(), 2);
                s.type(QStringLiteral("txtPesquisa"), QStringLiteral("fil"));
                // Every company here is in city 7, so this label shows only that the city is
                // looked up. Which company was picked is seen below, in txtEmpresa.
                EXPECT_EQ(p->lblCidade->text(), QStringLiteral("CURITIBA"));
                s.focus(QStringLiteral("dbgPesquisa"));
                s.key(Qt::Key_Return);
            });
            t.key(QStringLiteral("txtEmpresa"), Qt::Key_F1);
            EXPECT_EQ(t.find<QLineEdit>(QStringLiteral("txtEmpresa"))->text(), QStringLiteral("2"));
            // The pick only fills the field; this Enter confirms the switch, and CodigoEmpresa is
            // checked after both windows have closed.
            t.key(Qt::Key_Return);
        });
        // The main window is not the form being driven, so F2 is built by hand and given to its
        // key handler. The call returns once the switch window has closed, and true says the key
        // was taken.
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        EXPECT_TRUE(menu.TeclaPrincipal(&f2));
    });
    EXPECT_TRUE(pesquisou);
    EXPECT_EQ(CodigoEmpresa, 2);
    FormRegistry::liberarInstancias();
    DMUsuario = nullptr;
    LimparUsuarioConectado();
}

} // namespace
