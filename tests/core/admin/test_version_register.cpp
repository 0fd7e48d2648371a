// The version register, the printed documentation and the release notice:
// a new release moves the program release of its system (never the
// database's), and the notice reaches every customer of the system at a
// real SMTP server.
#include "admin_fixture.h"
#include "tls_mail_server.h"

#include "core/admin/version_notice.h"
#include "core/admin/version_notice_form.h"
#include "core/admin/version_printout.h"
#include "core/admin/version_register.h"
#include "core/kernel/area_data_modules.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/db_controls.h"
#include "core/ui/form_driver.h"

#include <QDate>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QComboBox>

namespace {

class Versoes : public AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        CriarModulosDeArea();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        exec(QStringLiteral("INSERT INTO CONFIG (CODIGO, SISTEMA, VERSAO, RELEASE_DB, RELEASE_SYS) "
                            "VALUES (2, 'erp', '16', '20180429', '20180429')"));
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        LiberarModulosDeArea();
        AdminTest::TearDown();
    }
    QString config(const char *coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM CONFIG WHERE CODIGO = 2").arg(QLatin1String(coluna))).toString().trimmed();
    }
    void versao(const char *sistema, const char *release, const char *versao, const QString &doc)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO VERSAO (SISTEMA, RELEASE_SISTEMA, VERSAO, DOCUMENTACAO) VALUES (:S, :R, :V, :D)"));
        q.setParam(0, QString::fromLatin1(sistema));
        q.setParam(1, QString::fromLatin1(release));
        q.setParam(2, QString::fromLatin1(versao));
        q.setParam(3, doc);
        q.ExecSQL();
    }
    // a new release of ERP typed into the register and saved
    static void novaRelease(FormDriver &d, TCADVersao &f, const QString &documentacao)
    {
        d.key(Qt::Key_F2);
        auto *sistema = d.find<DBComboBox>(QStringLiteral("cboSistema"));
        sistema->setCurrentIndex(sistema->findText(QStringLiteral("ERP")));
        emit sistema->activated(sistema->currentIndex());
        f.dbDocumentacao->setPlainText(documentacao);
        d.key(Qt::Key_F5);
    }
    static QString hoje() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }
};

TEST_F(Versoes, ANewReleaseTakesTodayAndTheVersionAndMovesOnlyTheProgramRelease)
{
    TCADVersao f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(DMConfig->DOCUMENTACAO.RecordCount(), 0);
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.dbRelease->text(), hoje());
        auto *sistema = d.find<DBComboBox>(QStringLiteral("cboSistema"));
        sistema->setCurrentIndex(sistema->findText(QStringLiteral("ERP")));
        emit sistema->activated(sistema->currentIndex());
        EXPECT_EQ(f.dbVersao->text(), QStringLiteral("16"));
        f.dbDocumentacao->setPlainText(QStringLiteral("Corrige o cálculo do frete."));
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
    });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Não esqueça de mudar a variavel(compilacao) do sistema !!!")});
    EXPECT_EQ(config("RELEASE_SYS"), hoje());
    EXPECT_EQ(config("RELEASE_DB"), QStringLiteral("20180429"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSAO || '|' || DOCUMENTACAO FROM VERSAO WHERE SISTEMA = 'ERP' AND "
                                    "RELEASE_SISTEMA = '%1'").arg(hoje()))
                  .toString(),
              QStringLiteral("16|Corrige o cálculo do frete."));
}

TEST_F(Versoes, AlteringAReleaseLeavesConfigAndASecondNewOneOfTheDayIsRefused)
{
    TCADVersao f;
    FormDriver::run(f, [&](FormDriver &d) {
        novaRelease(d, f, QStringLiteral("primeira"));
        exec(QStringLiteral("UPDATE CONFIG SET RELEASE_SYS = '20000101' WHERE CODIGO = 2"));
        // a new release given up does not make the next save a new one
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F2);
        d.key(Qt::Key_F6);
        EXPECT_FALSE(f.ReleaseNova());
        Dialogs::script({});
        d.key(Qt::Key_F3);
        f.dbDocumentacao->setPlainText(QStringLiteral("alterada"));
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shown().isEmpty());
        EXPECT_EQ(config("RELEASE_SYS"), QStringLiteral("20000101"));

        // the same system and day again: the key of VERSAO refuses it, and
        // the program release does not move with a row that was not written
        novaRelease(d, f, QStringLiteral("segunda"));
        ASSERT_EQ(Dialogs::shown().size(), 1);
        EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Error);
    });
    EXPECT_EQ(config("RELEASE_SYS"), QStringLiteral("20000101"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(DOCUMENTACAO) FROM VERSAO")).toString(), QStringLiteral("alterada"));
}

TEST_F(Versoes, SearchPicksTheReleaseIntoTheRegister)
{
    versao("ERP", "20240101", "15", QStringLiteral("antiga"));
    versao("ERP", "20250301", "16", QStringLiteral("nova"));
    TCADVersao f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &p) {
            // newest release first: Enter picks it
            p.key(QStringLiteral("dbgPesquisa"), Qt::Key_Return);
        });
        d.key(Qt::Key_F7);
        EXPECT_EQ(RetornoPesquisa, QStringLiteral("ERP"));
        EXPECT_EQ(f.dbRelease->text(), QStringLiteral("20250301"));
        EXPECT_EQ(f.dbDocumentacao->toPlainText(), QStringLiteral("nova"));
    });
}

TEST(DocumentacaoImpressa, HeaderBodyFromLineSevenAndANewPageAtLineSixty)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    QStringList linhas;
    for (int i = 1; i <= 60; ++i)
        linhas << QStringLiteral("linha %1").arg(i);
    TextReport rel;
    ImprimirDocumentacaoVersao(rel, QStringLiteral("LOJA TESTE"), QStringLiteral("ERP"), QStringLiteral("20250301"),
                               linhas.join(QLatin1Char('\n')), QDateTime(QDate(2025, 3, 1), QTime(9, 5)));
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    const ReportDocument &doc = rel.Documento();
    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage &p1 = doc.pages[0];
    EXPECT_EQ(p1.text(1), QString(96, QLatin1Char('-')));
    EXPECT_EQ(p1.text(2), QStringLiteral("LOJA TESTE") + QString(66, QLatin1Char(' ')) + QStringLiteral("FOLHA..:1") +
                              QString(4, QLatin1Char(' ')) + QStringLiteral("09:05"));
    EXPECT_TRUE(p1.text(3).startsWith(QStringLiteral("DOCUMENTACAO SISTEMA ERP  Release :20250301")));
    EXPECT_EQ(p1.text(3).mid(76), QStringLiteral("EMISSÃO:01/03/2025"));
    EXPECT_EQ(p1.text(7), QStringLiteral("linha 1"));
    EXPECT_EQ(p1.text(59), QStringLiteral("linha 53"));
    EXPECT_EQ(p1.text(60), QString());
    const ReportPage &p2 = doc.pages[1];
    EXPECT_TRUE(p2.text(2).contains(QStringLiteral("FOLHA..:2")));
    EXPECT_EQ(p2.text(5), QStringLiteral("linha 54"));
    EXPECT_EQ(p2.text(11), QStringLiteral("linha 60"));
    EXPECT_EQ(p2.text(12), QString(96, QLatin1Char('-')));
}

// ---- the notice

class AvisoVersaoEmail : public Versoes
{
protected:
    void SetUp() override
    {
        Versoes::SetUp();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'C', 'PR', 0)"));
        cliente(1, "ERP", "ana@cliente.com.br");
        cliente(2, "ERP,LUMETRA", "bia@cliente.com.br");
        cliente(3, "ERP", "");
        cliente(4, "LUMETRA", "caio@cliente.com.br");
        cliente(5, "DRAVENOR", "dan@cliente.com.br");
        cliente(6, "ERPAX", "");
        versao("ERP", "20240101", "15", QStringLiteral("antiga"));
        versao("ERP", "20250301", "16", QStringLiteral("Nova tela de pedidos."));
        Deployment &inst = Deployment::current();
        inst.setValue(QStringLiteral("VERSAO_AVISO/PASTA_DOWNLOAD"), QStringLiteral("https://downloads.exemplo.com.br/"));
        inst.setValue(QStringLiteral("VERSAO_AVISO/ATUALIZADOR"), QStringLiteral("https://downloads.exemplo.com.br/Atualiza.exe"));
        inst.setValue(QStringLiteral("VERSAO_AVISO/ARQUIVO_ATUALIZADOR"), QStringLiteral("Atualiza.exe"));
        servidor.anotarConta(QStringLiteral("VERSAO_AVISO"));
        inst.setValue(QStringLiteral("VERSAO_AVISO/DESTINATARIO"), QStringLiteral("suporte@loja.com.br"));
    }
    void cliente(int codigo, const char *sistema, const char *email)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP, SISTEMA, EMAIL) VALUES (1, :C, 'J', :F, :F, 1, 'R', 'B', '85.000-000', :S, :E)"));
        q.setParam(0, codigo);
        q.setParam(1, QStringLiteral("CLIENTE %1").arg(codigo));
        q.setParam(2, QString::fromLatin1(sistema));
        q.setParam(3, QString::fromLatin1(email));
        q.ExecSQL();
    }
    inline static const QString Conta = QStringLiteral("avisos@loja.com.br");
    inline static const QString Senha = QStringLiteral("senha-ç-aviso");
    AmbienteEmail ambiente;
    ServidorEmailTls servidor{Conta, Senha};
};

TEST_F(AvisoVersaoEmail, TheNoticeOfTheLatestReleaseReachesEveryCustomerOfTheSystem)
{
    ASSERT_TRUE(servidor.iniciado()) << servidor.erro().toStdString();
    TfrmEnviarVersao f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_TRUE(f.txtSenha->text().isEmpty()); // the stored password is never shown
        f.cboSistema->setCurrentIndex(f.cboSistema->findText(QStringLiteral("ERP")));
        d.click(QStringLiteral("cmdEnviar"));
        EXPECT_EQ(f.txtAssunto->text(), QStringLiteral("ERP Versão 16 release 20250301"));
        EXPECT_EQ(f.dbgClientes->rowCount(), 4); // the codes are free text: "ERPAX" holds "ERP"
    });
    EXPECT_EQ(servidor.destinatarios(),
              (QStringList{QStringLiteral("ana@cliente.com.br"), QStringLiteral("bia@cliente.com.br"),
                           QStringLiteral("suporte@loja.com.br")}))
        << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    const QList<QJsonObject> m = servidor.mensagens();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0][QStringLiteral("subject")].toString(), QStringLiteral("ERP Versão 16 release 20250301"));
    const QString corpo = m[0][QStringLiteral("body")].toString().replace(QLatin1String("\r\n"), QLatin1String("\n"));
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("Segue em anexo o procedimento para realizar a atualização\n"
                                                "disponível no site\nhttps://downloads.exemplo.com.br/ERP.exe\n"
                                                "aplicativo para atualição\nhttps://downloads.exemplo.com.br/Atualiza.exe\n\n"
                                                "Atualiza.exe na pasta do sistema\nNova tela de pedidos.")))
        << corpo.toStdString();
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Aviso enviado para 3 destinatário(s)."));
}

// The stored password goes only to the stored server, port and user: any of
// them typed over needs the password typed too, and nothing reaches the
// server before it is.
TEST_F(AvisoVersaoEmail, ATypedServerPortOrUserNeedsATypedPassword)
{
    ASSERT_TRUE(servidor.iniciado()) << servidor.erro().toStdString();
    const QString recusa = QStringLiteral("A senha gravada da conta de email só é usada com o servidor, a porta e o "
                                          "usuário gravados.\nPara enviar por outro servidor, porta ou usuário, "
                                          "informe a senha.");
    const struct {
        const char *nome;
        QString host, porta, usuario, senha;
        int enviados;
    } casos[] = {
        // "localhost" is this very server: a wrong host would have taken it too
        {"typed host", QStringLiteral("localhost"), QString(), QString(), QString(), 0},
        {"typed port", QString(), QStringLiteral("2525"), QString(), QString(), 0},
        {"typed user", QString(), QString(), QStringLiteral("outra@loja.com.br"), QString(), 0},
        {"stored account as it was", QString(), QString(), QString(), QString(), 3},
        {"typed host with its password", QStringLiteral("LOCALHOST"), QString(), QString(), Senha, 3},
    };
    int recebidas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        Dialogs::script({});
        TfrmEnviarVersao f;
        QStringList enviados;
        FormDriver::run(f, [&](FormDriver &) {
            f.cboSistema->setCurrentIndex(f.cboSistema->findText(QStringLiteral("ERP")));
            if (!c.host.isEmpty())
                f.txtSMTP->setText(c.host);
            if (!c.porta.isEmpty())
                f.txtPorta->setText(c.porta);
            if (!c.usuario.isEmpty())
                f.txtUsuario->setText(c.usuario);
            f.txtSenha->setText(c.senha);
            enviados = f.EnviarAviso();
            if (c.enviados == 0) {
                EXPECT_EQ(Dialogs::shownTexts(), QStringList{recusa});
                EXPECT_EQ(Dialogs::shown().value(0).kind, Dialogs::Kind::Warning);
            }
        });
        EXPECT_EQ(enviados.size(), c.enviados) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        recebidas += c.enviados;
        EXPECT_EQ(servidor.mensagens().size(), recebidas);
    }
    // only the sends that went logged in: a refused one never reached the server
    EXPECT_EQ(servidor.tentativasAuth(), 6);
}

TEST_F(AvisoVersaoEmail, ASystemWithoutReleasesGivesAnEmptyReleaseAndVersion)
{
    const AvisoVersao a = MontarAvisoVersao(dm.CONEXAO, QStringLiteral("LUMETRA"), EnderecosDaInstalacao());
    EXPECT_EQ(a.release, QString());
    EXPECT_EQ(a.versao, QString());
    EXPECT_EQ(a.assunto, QStringLiteral("LUMETRA Versão  release "));
    ASSERT_EQ(a.clientes.size(), 2u);
    EXPECT_EQ(a.clientes[0].cliente, 2);
    EXPECT_EQ(a.clientes[1].cliente, 4);
    // "_" in a code is not a wildcard: "ERP_X" is not "ERPAX"
    EXPECT_TRUE(MontarAvisoVersao(dm.CONEXAO, QStringLiteral("ERP_X"), EnderecosDaInstalacao()).clientes.empty());
}

} // namespace
