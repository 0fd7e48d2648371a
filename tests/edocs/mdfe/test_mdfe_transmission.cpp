// The MDF-e against the fake authority on loopback (which checks every
// message against the official schemas and every signature with xmlsec1):
// the component's send, query, cancel and closing; then the entry form and
// the transmission dialog driven by keys, with what the database keeps, the
// authorised file and the DAMDFE read back with pdftotext and zbarimg.
#include "mdfe_seed.h"

#include "edocs/component/schemas.h"
#include "edocs/component/xml_tools.h"
#include "core/forms/record_values.h"
#include "edocs/mdfe/damdfe.h"
#include "edocs/mdfe/mdfe_data_module.h"
#include "edocs/mdfe/mdfe_form.h"
#include "edocs/mdfe/mdfe_transmission_form.h"
#include "edocs/transport/transport_forms.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/forms/edit_grid.h"
#include "core/mainform/tiles.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/ui/form_driver.h"
#include "invoicing/nfe/emission_form.h"
#include "tests/support/fake_authority_fixture.h"
#include "tests/support/register_db.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace mdfesemente;

namespace {

QString executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool valida(const QString &xml, const char *esquema)
{
    xmlnfe::Doc doc = xmlnfe::ler(xml);
    if (!doc)
        return false;
    const esquemanfe::Resultado r = esquemanfe::validar(doc.get(), QString::fromLatin1(esquema));
    EXPECT_TRUE(r.erros.isEmpty()) << r.erros.join(QLatin1Char('\n')).toStdString();
    return r.esquemaCarregado && r.erros.isEmpty();
}

class MDFeTransmissao : public ComAutoridadeFalsa<RegisterDbTest>
{
protected:
    void SetUp() override
    {
        ComAutoridadeFalsa<RegisterDbTest>::SetUp();
        Semear(dm.CONEXAO);
        exec(QStringLiteral("UPDATE EMPRESA SET MDFE_WS = 'RS', NFE_CERTIFICADO = '%1' WHERE EMPRESA = 1")
                 .arg(pki_->nomeCertificado()));
        pastaC_ = std::make_unique<QTemporaryDir>();
        Deployment::current().setDriveCRoot(pastaC_->path());
        EmpresaUF = QStringLiteral("PR");
        EmpresaCNPJ = QStringLiteral("12.345.678/0001-95");
    }
    void TearDown() override
    {
        TfrmSPEDNFe::DefinirAjustesComponente({});
        FormRegistry::liberarInstancias();
        LiberarDMMDFe();
        ComAutoridadeFalsa<RegisterDbTest>::TearDown();
    }
    QString documento()
    {
        const DocumentoMDFe d = MontarDocumentoMDFe(dm.CONEXAO, 1, 100);
        EXPECT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
        return QString::fromUtf8(d.xml);
    }
    std::unique_ptr<QTemporaryDir> pastaC_;
};

TEST_F(MDFeTransmissao, SendQueryCancelAndCloseAtTheAuthority)
{
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    NFeUtil util(sefaz_->ajustes(*pki_));
    const QString cert = pki_->nomeCertificado();
    QString pedido, resposta, mensagem, recibo, tempo, protocolo;
    int codigo = 0;
    const QString assinado = util.EnviaMDFe(QStringLiteral("RS"), cert, QStringLiteral("3.00"), documento(), pedido, resposta,
                                            codigo, mensagem, recibo, tempo);
    ASSERT_EQ(codigo, 103) << mensagem.toStdString() << resposta.toStdString();
    EXPECT_FALSE(recibo.isEmpty());
    EXPECT_FALSE(pedido.contains(QLatin1Char('<'))) << "the synchronous reception takes the manifest compressed";

    const QString proc = util.BuscaMDFe(QStringLiteral("RS"), 2, cert, {}, recibo, assinado, pedido, resposta, codigo,
                                        mensagem, protocolo);
    ASSERT_EQ(codigo, 100) << mensagem.toStdString();
    EXPECT_FALSE(protocolo.isEmpty());
    EXPECT_TRUE(valida(proc, "mdfe-3.00a/procMDFe_v3.00.xsd"));
    // without the answer kept (another run of the program): the query by key
    QString protocolo2;
    EXPECT_FALSE(util.BuscaMDFe(QStringLiteral("RS"), 2, cert, {}, QStringLiteral("999"), assinado, pedido, resposta, codigo,
                                mensagem, protocolo2)
                     .isEmpty());
    EXPECT_EQ(codigo, 100);
    EXPECT_EQ(protocolo2, protocolo);
    EXPECT_TRUE(pedido.contains(QStringLiteral("<consSitMDFe")));

    const QString chave = chaveManifesto(1);
    QString protEvento, registro, evento;
    EXPECT_EQ(util.EncerraMDFe(QStringLiteral("RS"), 2, cert, chave, protocolo, {}, QStringLiteral("43"),
                               QStringLiteral("4314902"), QStringLiteral("2014-05-21"), pedido, resposta, mensagem, protEvento,
                               registro, evento),
              135)
        << mensagem.toStdString();
    EXPECT_FALSE(protEvento.isEmpty());
    EXPECT_TRUE(evento.contains(QStringLiteral("<procEventoMDFe")));
    EXPECT_EQ(VerificarComXmlsec1(evento, pasta_->filePath(QStringLiteral("enc.xml")), pki_->ca(), QStringLiteral("infEvento"),
                                  QStringLiteral("http://www.portalfiscal.inf.br/mdfe")),
              QString());
    EXPECT_EQ(util.CancelaMDFe(QStringLiteral("RS"), 2, cert, chave, protocolo, QStringLiteral("Carga devolvida & refeita"), {},
                               pedido, resposta, mensagem, protEvento, registro, evento),
              135)
        << mensagem.toStdString();
    EXPECT_TRUE(pedido.contains(QStringLiteral("&amp; refeita")));

    // a justification shorter than the layout's fifteen characters is not sent
    EXPECT_EQ(util.CancelaMDFe(QStringLiteral("RS"), 2, cert, chave, protocolo, QStringLiteral("curta"), {}, pedido, resposta,
                               mensagem, protEvento, registro, evento),
              nfecodigo::Invalido);
    EXPECT_TRUE(resposta.isEmpty());
}

TEST_F(MDFeTransmissao, AManifestSentWithoutItsResultIsQueriedNotSentAgain)
{
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    TfrmSPEDMDFe::DefinirPausaConsulta(0);
    // sent by an earlier run whose query never came
    NFeUtil util(sefaz_->ajustes(*pki_));
    QString pedido, resposta, mensagem, recibo, tempo;
    int codigo = 0;
    const QString assinado = util.EnviaMDFe(QStringLiteral("RS"), pki_->nomeCertificado(), {}, documento(), pedido, resposta,
                                            codigo, mensagem, recibo, tempo);
    ASSERT_EQ(codigo, 103) << mensagem.toStdString();
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("UPDATE MDFE SET STATUS = 103, RECIBO = :R, XML = :X WHERE EMPRESA = 1 AND NUMERO = 100"));
    q.setParam(0, QStringLiteral("1"));
    q.setParam(1, assinado);
    q.ExecSQL();
    NumeroMDFe = 100;
    TfrmSPEDMDFe t;
    FormDriver::run(t, [&](FormDriver &dr) {
        dr.click(QStringLiteral("cmdEnviar"));
        EXPECT_FALSE(t.mErro->toPlainText().contains(QStringLiteral("Enviando"))) << t.mErro->toPlainText().toStdString();
        dr.closeWindow();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATUS FROM MDFE WHERE EMPRESA = 1 AND NUMERO = 100")).toInt(), 100);
    const QString proc = scalar(QStringLiteral("SELECT XML FROM MDFE WHERE EMPRESA = 1 AND NUMERO = 100")).toString();
    EXPECT_TRUE(proc.contains(QStringLiteral("<mdfeProc")));
    EXPECT_TRUE(proc.contains(xmlnfe::texto(xmlDocGetRootElement(xmlnfe::ler(assinado).get()), "DigestValue")));
}

TEST_F(MDFeTransmissao, AManifestOutOfTheLayoutIsNeverSent)
{
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    NFeUtil util(sefaz_->ajustes(*pki_));
    QString pedido, resposta, mensagem, recibo, tempo;
    int codigo = 0;
    QString doc = documento();
    doc.replace(QStringLiteral("<tpRod>06</tpRod>"), QStringLiteral("<tpRod>6</tpRod>"));
    util.EnviaMDFe(QStringLiteral("RS"), pki_->nomeCertificado(), {}, doc, pedido, resposta, codigo, mensagem, recibo, tempo);
    EXPECT_EQ(codigo, nfecodigo::Invalido);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("tpRod"))) << mensagem.toStdString();
    EXPECT_TRUE(pedido.isEmpty());
    EXPECT_TRUE(recibo.isEmpty());
}

TEST_F(MDFeTransmissao, AManifestTypedWithItsListsIsSavedTransmittedClosedAndPrinted)
{
    ASSERT_TRUE(iniciarAutoridade("autoriza"));
    TfrmSPEDNFe::DefinirAjustesComponente([this](QWidget *) { return sefaz_->ajustes(*pki_); });
    TfrmSPEDMDFe::DefinirPausaConsulta(0);
    QString visto;
    TfrmSPEDMDFe::DefinirVisualizador([&](const QString &c) { visto = c; });
    RegistrarFormulariosTransporte();
    RegistrarFormulariosMDFe();
    for (const auto &[numero, total, peso, n] : {std::tuple{500, "100.004", "10.0004", 1}, std::tuple{501, "50.006", "5.0006", 2}})
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, "
                            "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, "
                            "LACTO_DATA, LACTO_HORA, SERIE, CHAVE, TOTAL, PESOBRUTO) VALUES (1, %1, 1, %1, 0, 36, "
                            "'2014-05-02', 0, 10, 1, 1, '1', 'JOAO', 'CAIXA01', '2014-05-02', '10:00:00', '1', '%2', %3, %4)")
                 .arg(numero)
                 .arg(chaveNFe(n), QLatin1String(total), QLatin1String(peso)));

    TfrmMDFe f;
    int numero = 0;
    FormDriver::run(f, [&](FormDriver &dr) {
        dr.key(Qt::Key_F2);
        ASSERT_TRUE(f.editando());
        numero = int(InteiroDoCampo(f.Dados(), "NUMERO"));
        ASSERT_GT(numero, 0);
        for (const auto &[grade, lista] : {std::pair{"dbgCarga", &f.CARGA}, std::pair{"dbgDescarga", &f.DESCARGA},
                                           std::pair{"dbgPercurso", &f.PERCURSO}})
            EXPECT_TRUE(lista->IsEmpty()) << grade;
        f.Dados().FieldByName(QStringLiteral("UF_DESTINO")).setValue(QStringLiteral("RS"));
        for (const char *motorista : {"dbMotorista", "dbCondutor"}) {
            dr.find<QLineEdit>(QString::fromLatin1(motorista))->clear();
            dr.type(QString::fromLatin1(motorista), QStringLiteral("1"));
        }
        // the lists, each row added with Insert
        auto inserir = [&](const char *grade) {
            dr.focus(QString::fromLatin1(grade));
            dr.key(Qt::Key_Insert);
        };
        inserir("dbgCarga");
        DefinirCampo(f.CARGA, "CIDADE", 1);
        inserir("dbgPercurso");
        DefinirCampo(f.PERCURSO, "UF", QStringLiteral("SC"));
        for (const auto &[cidade, n] : {std::pair{2, 1}, std::pair{2, 2}, std::pair{4, 3}}) {
            inserir("dbgDescarga");
            DefinirCampo(f.DESCARGA, "CIDADE", cidade);
            DefinirCampo(f.DESCARGA, "CHAVENFE", chaveNFe(n));
        }
        // the invoices typed by their internal number bring key, total and weight
        for (int nota : {500, 501, 777}) {
            inserir("dbgNFe");
            f.dbgNFe->focarCampo(QStringLiteral("LCT_FISCAL"));
            DefinirCampo(f.NFE, "LCT_FISCAL", nota);
            if (nota == 777)
                DefinirCampo(f.NFE, "CHAVENFE", chaveNFe(77));
            dr.key(QStringLiteral("dbgNFe"), Qt::Key_Return);
        }
        EXPECT_EQ(f.NFE.FieldByName(QStringLiteral("CHAVENFE")).AsString().trimmed(), chaveNFe(77)); // 777 does not exist
        // Delete takes the row at once
        f.NFE.Post();
        const int antes = f.NFE.RecordCount();
        dr.focus(QStringLiteral("dbgNFe"));
        dr.key(Qt::Key_Delete);
        EXPECT_EQ(f.NFE.RecordCount(), antes - 1);
        inserir("dbgCTe");
        DefinirCampo(f.CTE, "LCT_FISCAL", 7);
        f.dbgCTe->focarCampo(QStringLiteral("LCT_FISCAL"));
        dr.key(QStringLiteral("dbgCTe"), Qt::Key_Return);
        EXPECT_EQ(f.CTE.FieldByName(QStringLiteral("CHAVECTE")).AsString().trimmed(), chaveCTe(7));
        inserir("dbgLacre");
        DefinirCampo(f.LACRE, "LACRE", QStringLiteral("L-001"));

        dr.key(Qt::Key_F5);
        ASSERT_FALSE(f.editando()) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    // one transaction: the row with its totals and key, and the six lists
    EXPECT_EQ(scalar(QStringLiteral("SELECT QNFE FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT QCTE FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)).toInt(), 1);
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT VCARGA FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)))
                  .toString(2, QLatin1Char('.')),
              QStringLiteral("150.01"));
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT NCARGA FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)))
                  .toString(3, QLatin1Char('.')),
              QStringLiteral("15.001"));
    const QString chave = scalar(QStringLiteral("SELECT CHAVE FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)).toString();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("58"));
    EXPECT_EQ(chave.right(1), QString::number(DigitoChaveNFe(chave.left(43))));
    for (const char *t : {"MDFE_CARGA", "MDFE_PERCURSO", "MDFE_DESCARGA", "MDFE_NFE", "MDFE_CTE", "MDFE_LACRE"})
        EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMPRESA = 1 AND NUMERO = %2").arg(QLatin1String(t)).arg(numero))
                      .toInt(),
                  0)
            << t;

    // "MDFe": sent, authorised, the file in the XML folder
    NumeroMDFe = numero;
    {
        TfrmSPEDMDFe t;
        FormDriver::run(t, [&](FormDriver &dr) {
            dr.click(QStringLiteral("cmdEnviar"));
            // the query's answer takes the place of the send's lines
            EXPECT_TRUE(t.mErro->toPlainText().contains(QStringLiteral("100 - Autorizado o uso do MDF-e")))
                << t.mErro->toPlainText().toStdString();
            EXPECT_TRUE(t.mXML->toPlainText().contains(QStringLiteral("<mdfeProc")));
            // sent again: refused, nothing called
            dr.click(QStringLiteral("cmdEnviar"));
            EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("MDFe já transmitido !")));
            Dialogs::script({Dialogs::Yes});
            dr.click(QStringLiteral("cmdEncerrar"));
            Dialogs::script({});
            dr.click(QStringLiteral("cmdDANFE"));
            // the cancel asks, and takes a justification of 15 characters or more
            Dialogs::script({Dialogs::Yes, Dialogs::Typed(QStringLiteral("curta demais"))});
            dr.click(QStringLiteral("cmdCancelar"));
            EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("A justificativa deve ter no mínimo 15 caracteres !!!")));
            Dialogs::script({Dialogs::Yes, Dialogs::Typed(QStringLiteral("Carga devolvida ao remetente"))});
            dr.click(QStringLiteral("cmdCancelar"));
            Dialogs::script({});
            dr.closeWindow();
        });
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATUS FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)).toInt(), 101);
    EXPECT_EQ(scalar(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero))
                  .toString(),
              QStringLiteral("Carga devolvida ao remetente"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT XML_CANCELAMENTO FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero))
                    .toString()
                    .contains(QStringLiteral("<procEventoMDFe")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ENCERRADO FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)).toString(),
              QStringLiteral("S"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT PROTOCOLO_ENCERRAMENTO FROM MDFE WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero))
                     .toString()
                     .isEmpty());
    const QString proc = QDir(PastaXmlMDFe()).filePath(chave + QStringLiteral("-procMDFe.xml"));
    ASSERT_TRUE(QFile::exists(proc));
    QFile fp(proc);
    ASSERT_TRUE(fp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(valida(QString::fromUtf8(fp.readAll()), "mdfe-3.00a/procMDFe_v3.00.xsd"));

    // the DAMDFE: its texts and its QR code read back
    ASSERT_FALSE(visto.isEmpty());
    const QString texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), visto, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("DAMDFE"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(FormatarChaveNFe(chave))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("150.01")));
    const QString png = pastaC_->filePath(QStringLiteral("damdfe"));
    executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                          QStringLiteral("-singlefile"), visto, png});
    const QString qr = executar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"),
                                                            QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"),
                                                            png + QStringLiteral(".png")});
    EXPECT_EQ(qr.trimmed(), QRCodeMDFe(EnderecoQRCodeMDFe(2), chave, QStringLiteral("2")));

    // a sent manifest is not saved over nor deleted
    TfrmMDFe g;
    FormDriver::run(g, [&](FormDriver &dr) {
        Dialogs::script({Dialogs::Yes});
        dr.key(Qt::Key_F4);
        dr.closeWindow();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MDFE_DESCARGA WHERE EMPRESA = 1 AND NUMERO = %1").arg(numero)).toInt(), 3);
    EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char(' ')).contains(QStringLiteral("não pode ser excluído")));
}

TEST_F(MDFeTransmissao, DeletingAManifestTakesItsListsWithIt)
{
    RegistrarFormulariosMDFe();
    NumeroMDFe = 100;
    TfrmMDFe f;
    FormDriver::run(f, [&](FormDriver &dr) {
        ASSERT_EQ(int(InteiroDoCampo(f.Dados(), "NUMERO")), 100);
        dr.find<QLineEdit>(QStringLiteral("dbNumero"))->clear();
        dr.type(QStringLiteral("dbNumero"), QStringLiteral("100"));
        dr.key(QStringLiteral("dbNumero"), Qt::Key_Return);
        EXPECT_EQ(f.DESCARGA.RecordCount(), 3);
        Dialogs::script({Dialogs::Yes});
        dr.key(Qt::Key_F4);
        dr.closeWindow();
    });
    for (const char *t : {"MDFE", "MDFE_CARGA", "MDFE_PERCURSO", "MDFE_DESCARGA", "MDFE_CTE"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMPRESA = 1 AND NUMERO = 100").arg(QLatin1String(t))).toInt(), 0)
            << t;
    // company 2's manifest of the same number stays
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MDFE_DESCARGA WHERE EMPRESA = 2 AND NUMERO = 100")).toInt(), 1);
}

// the two free counts of the totals tab, each under its own caption
TEST_F(MDFeTransmissao, TheFreeCountsOfTheTotalsAreCaptionedByDocumentKind)
{
    TfrmMDFe f;
    const std::pair<const char *, const char *> casos[] = {{"txtQuantidadeCT", "Quantidade CT"},
                                                           {"txtQuantidadeNF", "Quantidade NF"}};
    for (const auto &[edit, rotulo] : casos) {
        const QLineEdit *e = f.findChild<QLineEdit *>(QString::fromLatin1(edit));
        ASSERT_NE(e, nullptr) << edit;
        QStringList textos;
        for (const QLabel *l : f.findChildren<QLabel *>())
            if (l->buddy() == e)
                textos << l->text();
        EXPECT_EQ(textos, QStringList{QString::fromLatin1(rotulo)}) << edit;
    }
}

TEST_F(MDFeTransmissao, AManifestSentOrChangedAtAnotherStationIsNotSavedOver)
{
    RegistrarFormulariosMDFe();
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    struct Caso {
        const char *nome, *sql;
    };
    const Caso casos[] = {
        {"transmitido na outra estação", "UPDATE MDFE SET STATUS = 103 WHERE EMPRESA = 1 AND NUMERO = 100"},
        {"apagado na outra estação", "DELETE FROM MDFE WHERE EMPRESA = 1 AND NUMERO = 100"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE OR INSERT INTO MDFE (EMPRESA, NUMERO, MDFE, MODELO, SERIE, CHAVE, EMISSAO, VEICULO, CONDUTOR, "
                            "UF_ORIGEM, UF_DESTINO, STATUS) VALUES (1, 100, 15, 48, 1, '%1', '2014-05-20', 1, 1, 'PR', 'RS', NULL) "
                            "MATCHING (EMPRESA, NUMERO)")
                 .arg(chaveManifesto(1)));
        NumeroMDFe = 100;
        TfrmMDFe f;
        FormDriver::run(f, [&](FormDriver &dr) {
            dr.key(Qt::Key_F3);
            ASSERT_TRUE(f.editando());
            {
                TransactionScope tx(outra);
                ::Query q(&outra);
                q.setSQL(QString::fromLatin1(c.sql));
                q.ExecSQL();
                tx.commit();
            }
            dr.focus(QStringLiteral("dbgLacre"));
            dr.key(Qt::Key_Insert);
            DefinirCampo(f.LACRE, "LACRE", QStringLiteral("L-999"));
            dr.key(Qt::Key_F5);
            EXPECT_TRUE(f.editando()); // refused: the manifest stays as typed
            EXPECT_FALSE(Dialogs::shown().isEmpty());
            Dialogs::script({Dialogs::Yes});
            dr.key(Qt::Key_F6);
            Dialogs::script({});
            dr.closeWindow();
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MDFE_LACRE WHERE EMPRESA = 1 AND NUMERO = 100")).toInt(), 0);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MDFE WHERE EMPRESA = 1 AND NUMERO = 100")).toInt(), 0);
}

TEST_F(MDFeTransmissao, TheMenuItemAndTheTileOpenTheManifestForm)
{
    RegistrarFormulariosMDFe();
    for (const char *classe : {"TfrmMDFe", "TfrmSPEDMDFe"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe))) << classe;
    bool item = false;
    for (const auto &i : ItensMenuPrincipal())
        item |= QLatin1String(i.nome) == QLatin1String("MNUMDFe") && QLatin1String(i.classe) == QLatin1String("TfrmMDFe");
    EXPECT_TRUE(item);
    const Tile *t = TilePrincipal(QStringLiteral("cmdMDFe"));
    ASSERT_TRUE(t);
    EXPECT_STREQ(t->classe, "TfrmMDFe");
}

} // namespace
