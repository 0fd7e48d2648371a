// The digital-certificate sales: the register (numbers, the creator's
// stamp, the names of customer, partner and office), the search by expiry
// period, the printed expiry list and the renewal notices at a real SMTP
// server.
#include "register_db.h"
#include "tests/core/admin/tls_mail_server.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/form_driver.h"
#include "customers/certificate_forms.h"
#include "customers/certificate_report.h"
#include "customers/certificate_report_form.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// Each test starts from the same two cities and five customers and adds its own certificates
// through certificado(). Customers 12 and 13 have to stay, because certificado() and preencher()
// use them as partner and office. Customers 11 and 13 have no e-mail, and the renewal notices rely
// on that for 11.
class Certificados : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        // The output mode is static, so it outlives the test. TearDown sets it back to Interativo,
        // or later tests in the same process would run with printing suppressed.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // The city numbers run against the alphabet, CASCAVEL being 1 and APUCARANA 2, so a
        // printed list sorted by code instead of by name fails its test.
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'CASCAVEL', 'PR', 0)"));
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (2, 'APUCARANA', 'PR', 0)"));
        cliente(10, "ANA COMERCIO LTDA", 1, "ana@cliente.com.br");
        cliente(11, "BRUNO SERVICOS", 2, "");
        cliente(12, "PARCEIRO DIGITAL LTDA", 1, "parceiro@digital.com.br");
        cliente(13, "ESCRITORIO CONTABIL", 1, "");
        cliente(14, "CARLA MODAS", 2, "carla@modas.com.br");
        // This is an UPDATE, so company 1 has to exist by now. The phone, e-mail and homepage set
        // here are quoted word for word in the body of the renewal notice.
        exec(QStringLiteral("UPDATE EMPRESA SET FONE = '32220000', EMAIL = 'contato@loja.com.br', "
                            "HOMEPAGE = 'www.loja.com.br', FANTASIA = 'LOJA TESTE' WHERE EMPRESA = 1"));
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        RegisterDbTest::TearDown();
    }
    // Adds a customer to company 1. The statement names :R twice, for FANTASIA and RAZAO, but it
    // counts as one position, so 0 to 3 are :C, :R, :CID and :E. The fixed person type J and phone
    // 99990000 come back in the printed list.
    void cliente(int codigo, const char *razao, int cidade, const char *email)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP, EMAIL, FONEI, CONTATO) VALUES (1, :C, 'J', :R, :R, :CID, 'R', 'B', '85.000-000', :E, "
                                "'99990000', 'JOSE')"));
        q.setParam(0, codigo);
        q.setParam(1, QString::fromLatin1(razao));
        q.setParam(2, cidade);
        q.setParam(3, QString::fromLatin1(email));
        q.ExecSQL();
    }
    // Writes the row straight to the table, past the form, so a test can also use it as an entry
    // made elsewhere. The protocol follows from the number, 3 giving PROT3, which lets the printed
    // rows be told apart. Office 13 and user ANA are the same in every row made here.
    void certificado(int lancamento, int cliente, const QDate &vencimento, int parceiro = 12, int empresa = 1)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CERTIFICADO (EMPRESA, LANCAMENTO, DATA, CLIENTE, EMISSAO, VENCIMENTO, TIPO, "
                                "PARCEIRO, PROTOCOLO, ESCRITORIO, USUARIO, TERMINAL) VALUES (:E, :L, '2024-01-01', :C, "
                                "'2024-01-01', :V, 'A1', :P, :PROT, 13, 'ANA', 'CAIXA02')"));
        q.setParam(QStringLiteral("E"), empresa);
        q.setParam(QStringLiteral("L"), lancamento);
        q.setParam(QStringLiteral("C"), cliente);
        q.setParam(QStringLiteral("V"), vencimento);
        q.setParam(QStringLiteral("P"), parceiro);
        q.setParam(QStringLiteral("PROT"), QStringLiteral("PROT%1").arg(lancamento));
        q.ExecSQL();
    }
    // The text in colunas goes into the SQL as it stands, so it may be a whole expression, and the
    // tests join several columns with || to compare them at once. The row is found by number
    // alone, without the company, so numbers must be unique within a test.
    QString linha(int lancamento, const char *colunas)
    {
        return scalar(QStringLiteral("SELECT %1 FROM CERTIFICADO WHERE LANCAMENTO = %2")
                          .arg(QLatin1String(colunas))
                          .arg(lancamento))
            .toString();
    }
    // Fills what a user would type and leaves out the number, date, user and terminal. Whatever
    // the tests find in those columns therefore came from the form. The dataset must already be in
    // insert mode, which F2 brings about.
    static void preencher(ClientDataSet &d, int cliente)
    {
        d.FieldByName(QStringLiteral("CLIENTE")).setAsInteger(cliente);
        d.FieldByName(QStringLiteral("PARCEIRO")).setAsInteger(12);
        d.FieldByName(QStringLiteral("ESCRITORIO")).setAsInteger(13);
        d.FieldByName(QStringLiteral("EMISSAO")).setAsDate(QDate(2025, 1, 10));
        d.FieldByName(QStringLiteral("VENCIMENTO")).setAsDate(QDate(2026, 1, 10));
        d.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("A3"));
    }
};

// The keys drive the form as a user would: F2 starts an entry, F5 saves it and F3 opens the saved
// one for change.
TEST_F(Certificados, NewEntriesAreNumberedAndStampedWithTheirCreator)
{
    TfrmCertificado f;
    FormDriver::run(f, [&](FormDriver &d) {
        ClientDataSet &dados = f.Dados();
        d.key(Qt::Key_F2);
        EXPECT_EQ(dados.FieldByName(QStringLiteral("LANCAMENTO")).AsInteger(), 1); // an empty table starts at 1
        preencher(dados, 10);
        d.key(Qt::Key_F5);
        // A failed ASSERT leaves only this lambda, so the checks after FormDriver::run still
        // execute. The dialog texts are added to the failure message because a refused save
        // explains itself there.
        ASSERT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME_CLIENTE")).AsString(), QStringLiteral("ANA COMERCIO LTDA"));
        // The partner's name is expected cut to its first five letters, PARCE from PARCEIRO
        // DIGITAL LTDA, while the names of customer and office come whole.
        EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME_PARCEIRO")).AsString(), QStringLiteral("PARCE"));
        EXPECT_EQ(dados.FieldByName(QStringLiteral("NOME_ESCRITORIO")).AsString(), QStringLiteral("ESCRITORIO CONTABIL"));

        // another workstation took number 2 meanwhile: the save takes 3
        d.key(Qt::Key_F2);
        EXPECT_EQ(dados.FieldByName(QStringLiteral("LANCAMENTO")).AsInteger(), 2);
        // The row has to go in between F2 and F5. The form has already proposed 2 by then, so the
        // save must look at the table again to arrive at 3.
        certificado(2, 14, QDate(2026, 5, 5));
        preencher(dados, 11);
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
        EXPECT_EQ(dados.FieldByName(QStringLiteral("LANCAMENTO")).AsInteger(), 3);

        // altered by someone else: the creator stays
        UsuarioAtual = QStringLiteral("PEDRO");
        // User and terminal are globals read by the form, so changing them here makes the next
        // save come from another person at another workstation.
        NomeTerminal = QStringLiteral("CAIXA09");
        d.key(Qt::Key_F3);
        dados.FieldByName(QStringLiteral("PROTOCOLO")).setAsString(QStringLiteral("XYZ"));
        d.key(Qt::Key_F5);
    });
    EXPECT_EQ(linha(1, "EMPRESA || '|' || CLIENTE || '|' || DATA || '|' || USUARIO || '|' || TERMINAL || '|' || TIPO"),
              QStringLiteral("1|10|%1|JOAO SILVA|CAIXA01|A3").arg(QDate::currentDate().toString(Qt::ISODate)));
    // The new protocol XYZ proves that the second save reached the table, so the old user and
    // terminal beside it mean the stamp was kept, not that nothing was written.
    EXPECT_EQ(linha(3, "CLIENTE || '|' || USUARIO || '|' || TERMINAL || '|' || PROTOCOLO"),
              QStringLiteral("11|JOAO SILVA|CAIXA01|XYZ"));
}

TEST_F(Certificados, EnterInTheNumberLoadsOnlyTheWorkingCompanysEntryAndDeleteAsksOnce)
{
    certificado(5, 10, QDate(2026, 1, 1));
    certificado(6, 14, QDate(2026, 1, 1), 12, 2);
    TfrmCertificado f;
    FormDriver::run(f, [&](FormDriver &d) {
        auto *numero = d.find<QLineEdit>(QStringLiteral("dbLancamento"));
        d.focus(QStringLiteral("dbLancamento"));
        numero->setText(QStringLiteral("6"));
        d.key(Qt::Key_Return);
        // Entry 6 exists but belongs to company 2, so the lookup has to come back empty for the
        // working company, 1.
        EXPECT_TRUE(f.Dados().IsEmpty());
        d.focus(QStringLiteral("dbLancamento"));
        numero->setText(QStringLiteral("5"));
        d.key(Qt::Key_Return);
        ASSERT_FALSE(f.Dados().IsEmpty());
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 10);

        // The answer must be queued before F4 is pressed, because the question is asked while the
        // key is being handled.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
    });
    // The whole list is compared, so a second question or any other message would fail the test as
    // well.
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma a Exclusão?")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(LANCAMENTO) FROM CERTIFICADO")).toString(), QStringLiteral("6"));
}

TEST_F(Certificados, SearchListsThePeriodNewestExpiryFirstWithAllThreeCustomers)
{
    certificado(1, 10, QDate(2026, 3, 1));
    certificado(2, 14, QDate(2026, 6, 1));
    // The row lies inside the period and in company 1, yet it must not be listed, because the
    // search needs customer, partner and office all to be found.
    certificado(3, 11, QDate(2026, 4, 1), 999);     // the partner is no customer
    certificado(4, 10, QDate(2026, 5, 1), 12, 2);  // another company
    certificado(5, 10, QDate(2027, 1, 1));         // outside the period
    TPESQUISA_CERTIFICADO f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.txtVencimento->setText(QStringLiteral("01/01/2026"));
        f.txtVencimentoFinal->setText(QStringLiteral("31/12/2026"));
        d.click(QStringLiteral("cmdFiltrar"));
        // Of the five entries, 3 lacks its partner, 4 is in company 2 and 5 expires in 2027. That
        // leaves 2, expiring in June, ahead of 1, expiring in March.
        ASSERT_EQ(f.PESQUISA.RecordCount(), 2);
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("LANCAMENTO")).AsInteger(), 2);
        EXPECT_EQ(f.lblParceiro->text(), QStringLiteral("PARCEIRO DIGITAL LTDA"));
        f.PESQUISA.Next();
        d.focus(QStringLiteral("dbgPesquisa"));
        // Enter in the grid picks the current row. After Next() that is entry 1, whose number is
        // returned as text in RetornoPesquisa.
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("1"));

    TPESQUISA_CERTIFICADO vazia;
    FormDriver::run(vazia, [&](FormDriver &d) {
        vazia.txtVencimento->setText(QStringLiteral("01/01/2030"));
        vazia.txtVencimentoFinal->setText(QStringLiteral("31/12/2030"));
        d.click(QStringLiteral("cmdFiltrar"));
        // With no row to choose, the form shows a message and stays open instead of closing
        // without a result.
        vazia.Escolher();
        EXPECT_TRUE(d.isOpen());
        vazia.txtVencimento->setText(QStringLiteral("32/01/2030"));
        // The handler is called directly, not through a click, so that the ConvertError for day 32
        // reaches the assertion.
        EXPECT_THROW(vazia.cmdFiltrarClick(), ConvertError);
    });
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Nenhum registro selecionado !"));
}

TEST_F(Certificados, PrintedListGroupsByCityWithCountsAndATotal)
{
    certificado(1, 10, QDate(2026, 3, 1));
    certificado(2, 14, QDate(2026, 6, 1));
    certificado(3, 11, QDate(2026, 4, 1));
    certificado(4, 10, QDate(2026, 5, 1), 12, 2); // another company
    const auto linhas = LerCertificados(dm.CONEXAO, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
    ASSERT_EQ(linhas.size(), 3u);
    TextReport rel;
    ImprimirCertificados(rel, linhas, QStringLiteral("LOJA TESTE"), QStringLiteral("01/01/2026"),
                         QStringLiteral("31/12/2026"), QDateTime(QDate(2026, 1, 2), QTime(8, 30)));
    const ReportPage &p = rel.Documento().pages.at(0);
    const QString regua(96, QLatin1Char('-'));
    EXPECT_EQ(p.text(2).mid(76), QStringLiteral("PAGINA.:001  08:30"));
    EXPECT_EQ(p.text(3).left(56), QStringLiteral("RELATÓRIO CERTIFICADO NO PERIODO 01/01/2026 A 31/12/2026"));
    // APUCARANA before CASCAVEL; in a city, by the customer's name
    const QStringList esperado = {
        QStringLiteral("CIDADE :00002-APUCARANA"), regua, QString(), QString(), regua,
        QStringLiteral("2 registro(S)"), QString(),
        QStringLiteral("CIDADE :00001-CASCAVEL"), regua, QString(), regua, QStringLiteral("1 registro(S)"), QString(),
        regua, QStringLiteral("3 registro(S)")};
    for (int i = 0; i < esperado.size(); ++i)
        if (!esperado[i].isEmpty()) {
            EXPECT_EQ(p.text(5 + i), esperado[i]) << "linha " << 5 + i;
        }
    // every value whole in its column: code, name, person, expiry, protocol, e-mail, phone
    const auto linhaDe = [](const char *codigo, const char *nome, const char *vencimento, const char *protocolo,
                            const QString &email) {
        // The code arrives already padded to five characters. Name, protocol and e-mail are padded
        // to 24, 10 and 36, and the date fills its ten exactly, so a column that shifts or is cut
        // changes the whole line.
        return QString::fromLatin1(codigo) + QString::fromLatin1(nome).leftJustified(24) + QStringLiteral("J   ") +
               QString::fromLatin1(vencimento) + QString::fromLatin1(protocolo).leftJustified(10) +
               email.leftJustified(36) + QStringLiteral("99990000");
    };
    EXPECT_EQ(p.text(7), linhaDe("   11", "BRUNO SERVICOS", "01/04/2026", "PROT3", QString()));
    EXPECT_EQ(p.text(8), linhaDe("   14", "CARLA MODAS", "01/06/2026", "PROT2", QStringLiteral("carla@modas.com.br")));

    TextReport vazio;
    ImprimirCertificados(vazio, {}, QStringLiteral("LOJA TESTE"), QStringLiteral("01/01/2030"), QStringLiteral("31/01/2030"),
                         QDateTime(QDate(2026, 1, 2), QTime(8, 30)));
    // Without rows no city heading is printed: the closing ruler and a total of zero follow the
    // page header directly.
    const ReportPage &v = vazio.Documento().pages.at(0);
    EXPECT_EQ(v.text(5), regua);
    EXPECT_EQ(v.text(6), QStringLiteral("0 registro(S)"));
}

// Adds a TLS mail server with an account to the certificate data. Conta and Senha are static, so
// they exist before servidor is built from them, and ambiente is declared first so that it is
// built before the server and destroyed after it.
class AvisoCertificado : public Certificados
{
protected:
    void SetUp() override
    {
        Certificados::SetUp();
        servidor.anotarConta(QStringLiteral("CERTIFICADO_AVISO"));
    }
    inline static const QString Conta = QStringLiteral("certificados@loja.com.br");
    inline static const QString Senha = QStringLiteral("senha-certificado");
    AmbienteEmail ambiente;
    ServidorEmailTls servidor{Conta, Senha};
};

TEST_F(AvisoCertificado, EveryCustomerOfThePartnerWithAnEmailGetsANoticeCopiedToThePartner)
{
    ASSERT_TRUE(servidor.iniciado()) << servidor.erro().toStdString();
    certificado(1, 10, QDate(2026, 3, 1));
    certificado(2, 10, QDate(2026, 4, 1)); // two certificates: two notices
    certificado(3, 11, QDate(2026, 5, 1)); // no e-mail: skipped
    certificado(4, 14, QDate(2026, 6, 1), 13); // another partner
    TRelCertificado f;
    QStringList enviados;
    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtParceiro"));
        f.txtParceiro->setText(QStringLiteral("12"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.lblParceiro->text(), QStringLiteral("PARCEIRO DIGITAL LTDA"));
        f.txtDTInicial->setText(QStringLiteral("01/01/2026"));
        f.txtDTFinal->setText(QStringLiteral("31/12/2026"));
        d.focus(QStringLiteral("txtDTFinal"));
        d.key(Qt::Key_Return);
        // The grid lists customer 11 too, although there is no address to write to. The missing
        // e-mail is dealt with only on sending, so three rows lead to two notices.
        EXPECT_EQ(f.dbgCertificados->rowCount(), 3);
        enviados = f.EnviarCertificado();
    });
    const QString para = QStringLiteral("ana@cliente.com.br;parceiro@digital.com.br");
    EXPECT_EQ(enviados, (QStringList{para, para})) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(servidor.destinatarios(), (QStringList{para, para}));
    const QList<QJsonObject> m = servidor.mensagens();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0][QStringLiteral("subject")].toString(), QStringLiteral("Certificação Digital"));
    // Mail lines end in CRLF, so they are brought to plain line feeds before comparing. The second
    // message is the one for certificate 2, hence the expiry 01/04/2026.
    const QString corpo = m[1][QStringLiteral("body")].toString().replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_EQ(corpo, QStringLiteral("Prezado cliente: ANA COMERCIO LTDA\n"
                                    "informamos que seu certificado estará expirando em: 01/04/2026\n\n\n"
                                    "Obs: nos casos de certificados A1 esse prazo poderá ter variação.\n\n"
                                    "Entre em contato conosco através do fone: 32220000\n\n"
                                    "contato@loja.com.br\n\nwww.loja.com.br\n"));
    EXPECT_TRUE(f.StatusBar->currentMessage().startsWith(QStringLiteral("Enviado com sucesso !!! ")));
}

} // namespace
