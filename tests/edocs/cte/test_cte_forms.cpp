// The CT-e entry form driven by keys on a real database: a new CT-e typed
// with its goods value and its document, saved with the company's next CT-e
// number; the cities and documents a save requires; the tax-book row and
// the journal entry made once each, with their links committed; the delete
// taking the documents along; the pick lists; and the transmission dialog
// against the fake authority (103 then 100 with the DACTE read back; 105;
// 301 stored as denied; DACTE refused before authorisation).
#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "accounting/journal.h"
#include "edocs/component/cte_util.h"
#include "edocs/cte/cte_data_module.h"
#include "edocs/cte/cte_forms.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/ui/form_driver.h"

#include "cte_fixture.h"
#include "fake_authority_cte.h"
#include "fake_authority_fixture.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class CTeForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        RegistrarLancadorContabil();
        CriarDMCTe();
        RegistrarFormulariosCTe();
        ctefixture::Cadastros(dm.CONEXAO);
        exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'DINHEIRO')"));
        exec(QStringLiteral("UPDATE TRANSACAO SET CONTA_DEBITO = 11, CONTA_CREDITO = 22 WHERE EMPRESA = 1 AND TRANSACAO = 1"));
        EmpresaCidade = QStringLiteral("1");
    }
    void TearDown() override
    {
        TfrmSPEDCTe::DefinirFabrica({});
        FormRegistry::liberarInstancias();
        LiberarDMCTe();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    long long contar(const QString &sql) { return scalar(sql).toLongLong(); }
    static ClientDataSet &cte() { return DMCTe->CTe; }
};

} // namespace

TEST_F(CTeForms, NewCTeTypedAndSavedWithItsDocumentAndTheCompanysNextNumber)
{
    ctefixture::CTeTeste outra; // company 2's CT-e numbers do not count
    outra.empresa = 2;
    outra.numero = 900;
    outra.cte = 40;
    ctefixture::Gravar(dm.CONEXAO, outra);
    ctefixture::CTeTeste antiga;
    antiga.numero = 901;
    antiga.cte = 7;
    ctefixture::Gravar(dm.CONEXAO, antiga);
    TfrmCTe f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Conhecimento de Frete Eletrônico"));
        d.key(Qt::Key_F2);
        ASSERT_EQ(cte().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbTransacao"));
        EXPECT_EQ(cte().FieldByName(QStringLiteral("CFOP")).AsInteger(), 5929);
        EXPECT_EQ(cte().FieldByName(QStringLiteral("CIDADE_ORIGEM")).AsInteger(), 1);
        d.type(QStringLiteral("dbEmitente"), QStringLiteral("10"));
        d.type(QStringLiteral("dbRemetente"), QStringLiteral("10"));
        d.type(QStringLiteral("dbTomador"), QStringLiteral("10"));
        d.type(QStringLiteral("dbDestinatario"), QStringLiteral("13"));
        d.key(QStringLiteral("dbDestinatario"), Qt::Key_Return); // the recipient's city: Porto Alegre
        EXPECT_EQ(cte().FieldByName(QStringLiteral("CIDADE_DESTINO")).AsInteger(), 4);
        d.type(QStringLiteral("dbProduto"), QStringLiteral("1"));
        d.type(QStringLiteral("dbTotalMercadoria"), QStringLiteral("1000,00"));
        d.key(QStringLiteral("dbTotalMercadoria"), Qt::Key_Return);
        EXPECT_EQ(cte().FieldByName(QStringLiteral("TOTAL")).AsDecimal().toString(2, QLatin1Char('.')), QStringLiteral("1000.00"));
        EXPECT_EQ(cte().FieldByName(QStringLiteral("BC_ICMS")).AsDecimal().toString(2, QLatin1Char('.')), QStringLiteral("1000.00"));
        EXPECT_EQ(cte().FieldByName(QStringLiteral("ICMS")).AsDecimal().toString(2, QLatin1Char('.')), QStringLiteral("170.00"));
        // no documents: not saved
        d.key(Qt::Key_F5);
        EXPECT_EQ(cte().State(), DataSetState::Insert);
        EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("documentos originários")));
        f.cmdIncluirClick();
        DMCTe->DOCUMENTO.FieldByName(QStringLiteral("CHAVE"))
            .setAsString(QStringLiteral("41140512345678000195550010000012341100012348"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(cte().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT CTE FROM CTE WHERE EMPRESA = 1 AND NUMERO <> 901")), 8);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CTE_DOCUMENTO D JOIN CTE T ON T.EMPRESA = D.EMPRESA AND "
                                    "T.NUMERO = D.NUMERO WHERE T.EMPRESA = 1 AND T.CTE = 8 AND D.TIPO = 'NFE'")),
              1);
}

TEST_F(CTeForms, CitiesRequiredAndTheBooksWrittenOnceWithTheirLinks)
{
    ctefixture::Gravar(dm.CONEXAO, ctefixture::CTeTeste{});
    TfrmCTe f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.AbrirDocumento(500));
        d.key(Qt::Key_F3);
        cte().FieldByName(QStringLiteral("CIDADE_ORIGEM")).setAsInteger(0);
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Informe a cidade origem !")));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbOrigem"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        for (int vez = 0; vez < 2; ++vez) {
            f.cmdEscrituraClick();
            f.cmdContabilidadeClick();
        }
        const QString textos = Dialogs::shownTexts().join(QLatin1Char('|'));
        EXPECT_EQ(textos.count(QStringLiteral("Escrituração Fiscal Realizada !")), 1) << textos.toStdString();
        EXPECT_EQ(textos.count(QStringLiteral("Escrituração Contábil Realizada !")), 1);
        EXPECT_EQ(textos.count(QStringLiteral("Essa CTe Já Foi Escriturado !")), 2);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE EMPRESA = 1 AND MODELO = 46 AND NF = 15")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA N JOIN CTE T ON T.ESCRITURACAO_FISCAL = N.NUMERO "
                                    "WHERE T.EMPRESA = 1 AND T.NUMERO = 500")),
              1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CONTABIL C JOIN CTE T ON T.ESCRITURACAO_CONTABIL = C.LANCAMENTO "
                                    "WHERE T.EMPRESA = 1 AND T.NUMERO = 500 AND C.VALOR = 1000 AND C.CONTA_DEVEDORA = 11")),
              1);
}

TEST_F(CTeForms, DeleteTakesTheDocumentsAndPickListsAnswerTheirCodes)
{
    ctefixture::CTeTeste t;
    t.chaves << QStringLiteral("41140512345678000195550010000012351100012353");
    ctefixture::Gravar(dm.CONEXAO, t);
    TfrmCTe f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.AbrirDocumento(500));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CTE")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM CTE_DOCUMENTO")), 0);

    const struct {
        const char *classe;
        int linha;
        Qt::Key tecla;
        const char *resposta;
    } casos[] = {{"TPESQUISA_CTe_Modalidade", 0, Qt::Key_Return, "01"},
                 {"TPESQUISA_CTe_Modalidade", 5, Qt::Key_A, "06"},
                 {"TPESQUISA_CTe_Servico", 2, Qt::Key_Return, "2"},
                 {"TPESQUISA_CTe_Servico", 1, Qt::Key_Escape, ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        RetornoPesquisa = QStringLiteral("x");
        FormDriver::onNextModal([&](FormDriver &d) {
            d.find<QListWidget>(QStringLiteral("lstItens"))->setCurrentRow(c.linha);
            d.key(QStringLiteral("lstItens"), c.tecla);
        });
        EXPECT_EQ(AbrirPesquisa(QString::fromLatin1(c.classe)), QString::fromLatin1(c.resposta));
    }
}

namespace {

class CTeTransmissao : public ComAutoridadeFalsa<CTeForms>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa<CTeForms>::SetUp();
        exec(QStringLiteral("UPDATE EMPRESA SET NFE_CERTIFICADO = '%1', CTE_RODAPE = 'TRANSPORTES MODELO - RODAPE' "
                            "WHERE EMPRESA = 1")
                 .arg(pki_->nomeCertificado()));
        ctefixture::Gravar(dm.CONEXAO, ctefixture::CTeTeste{});
        TfrmSPEDCTe::DefinirEspera(0);
    }
    bool iniciar(const char *cenario)
    {
        cte_ = std::make_unique<AutoridadeFalsaCTe>();
        if (!cte_->iniciar(*pki_, pasta_->path(), QString::fromLatin1(cenario)))
            return false;
        const AjustesNFeUtil a = cte_->ajustes(*pki_);
        TfrmSPEDCTe::DefinirFabrica([a] { return std::make_unique<CTeUtil>(a); });
        return true;
    }
    // the CT-e loaded in the entry form's data module, then the dialog
    void transmitir(const std::function<void(FormDriver &)> &passos)
    {
        AbrirConsulta(DMCTe->SQL_CTE, DMCTe->CTe, {1, 500});
        TfrmSPEDCTe s;
        FormDriver::run(s, passos);
    }
    std::unique_ptr<AutoridadeFalsaCTe> cte_;
};

QString pdfTexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(CTeTransmissao, SentAuthorisedStoredAndItsDacteReadBack)
{
    ASSERT_TRUE(iniciar("autoriza"));
    transmitir([&](FormDriver &d) {
        d.find<QPushButton>(QStringLiteral("cmdDanfe"))->click();
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("CTe não transmitido !!!")));
        d.find<QPushButton>(QStringLiteral("cmdEnviar"))->click();
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdEnviar"))->isEnabled())
            << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(d.find<QPlainTextEdit>(QStringLiteral("mXML"))->toPlainText().startsWith(QLatin1String("<?xml")));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATUS FROM CTE WHERE EMPRESA = 1 AND NUMERO = 500")).toInt(), 100);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT XMLPROC FROM CTE WHERE EMPRESA = 1 AND NUMERO = 500")).toString().contains(
        QLatin1String("<cteProc")));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT PROTOCOLOPROC FROM CTE WHERE EMPRESA = 1 AND NUMERO = 500")).toString().trimmed().isEmpty());
    const QString chave = scalar(QStringLiteral("SELECT CHAVE FROM CTE WHERE EMPRESA = 1 AND NUMERO = 500")).toString();
    const QString pdf = QDir(Deployment::current().mapDriveC(QStringLiteral("c:\\XML"))).filePath(QStringLiteral("CTe.PDF"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = pdfTexto(pdf);
    EXPECT_TRUE(texto.contains(QLatin1String("DACTE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QLatin1String("TRANSPORTES MODELO - RODAPE")));
    EXPECT_TRUE(texto.contains(chave.left(4))) << texto.toStdString();
    // the QR code of the page decodes to the consult address of the key
    QProcess png;
    png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"),
                                           QStringLiteral("-singlefile"), pdf, pasta_->filePath(QStringLiteral("dacte"))});
    png.waitForFinished(60000);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                           QStringLiteral("-Sqrcode.enable"), pasta_->filePath(QStringLiteral("dacte.png"))});
    zbar.waitForFinished(60000);
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
              QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1&tpAmb=2").arg(chave));
}

TEST_F(CTeTransmissao, InProcessingAndDenied)
{
    const struct {
        const char *cenario;
        const char *texto;
        int status;
    } casos[] = {{"processando", "Tente novamente...", 103}, {"denega", "Número do protocolo de denegação de uso: ", 301}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cenario);
        exec(QStringLiteral("UPDATE CTE SET STATUS = NULL, CHAVE = NULL WHERE EMPRESA = 1 AND NUMERO = 500"));
        ASSERT_TRUE(iniciar(c.cenario));
        Dialogs::script({});
        transmitir([&](FormDriver &d) { d.find<QPushButton>(QStringLiteral("cmdEnviar"))->click(); });
        EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char('|')).contains(QString::fromUtf8(c.texto)))
            << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT STATUS FROM CTE WHERE EMPRESA = 1 AND NUMERO = 500")).toInt(), c.status);
    }
}
