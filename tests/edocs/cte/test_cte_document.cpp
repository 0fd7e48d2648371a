// The CT-e document of a CTE row: its key, the values of its groups (the
// homologation names, the issuer without IE, the phones, escaping), the
// schema of the signed document with its road modal, xmlsec1's check of the
// signature, and what GerarXML stores and refuses.
#include "edocs/cte/cte_assembly.h"
#include "edocs/cte/cte_bookkeeping.h"
#include "edocs/cte/cte_document.h"
#include "edocs/cte/cte_values.h"
#include "edocs/cte/dacte.h"

#include "core/utils/nfe_key.h"
#include "edocs/component/nfe_util.h"
#include "edocs/component/xml_tools.h"

#include "cte_fixture.h"
#include "nfe_test_signature.h"
#include "testdb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QTimeZone>

#include <gtest/gtest.h>

#include <libxml/tree.h>


using namespace ctefixture;

namespace {

int codigoFixo(qint64) { return 10305070; }

QString elemento(const QByteArray &xml, const char *nome)
{
    const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(nome)));
    return re.match(QString::fromUtf8(xml)).captured(1);
}

// the road modal as its own document, for its schema
QString modalRodoviario(const QString &xml)
{
    xmlnfe::Doc d = xmlnfe::ler(xml);
    xmlNode *rodo = d ? xmlnfe::achar(xmlDocGetRootElement(d.get()), "rodo") : nullptr;
    if (!rodo)
        return {};
    QString s = QString::fromUtf8(xmlnfe::gravarNo(d.get(), rodo));
    if (!s.contains(QLatin1String("xmlns=")))
        s.replace(QLatin1String("<rodo"), QStringLiteral("<rodo xmlns=\"%1\"").arg(QLatin1String(cte::NamespaceCTe)));
    return s;
}

class CTeDocumento : public ::testing::Test
{
protected:
    void SetUp() override { Cadastros(db.conn()); }
    DocumentoCTe montar(int numero = 500, const QString &pasta = {},
                        const QDateTime &agora = QDateTime(QDate(2014, 5, 20), QTime(9, 30, 0),
                                                           QTimeZone("America/Sao_Paulo")))
    {
        OpcoesDocumentoCTe o;
        o.pasta = pasta;
        o.sortear = codigoFixo;
        o.agora = agora;
        return MontarDocumentoCTe(db.conn(), 1, numero, o);
    }
    TestDatabase db;
};

} // namespace

TEST(CTeChave, LayoutAndCheckDigit)
{
    const struct {
        const char *modelo;
        const char *inicio;
    } casos[] = {{"57", "43140512345678000195570010000000151"}, {"58", "43140512345678000195580010000000151"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString chave = cte::TCTe::GerarChaveAcesso(QStringLiteral("43"), QStringLiteral("12.345.678/0001-95"),
                                                     QDate(2014, 5, 2), QString::fromLatin1(c.modelo),
                                                     QStringLiteral("001"), 15, 1, 10305070);
        ASSERT_EQ(chave.size(), 44);
        EXPECT_TRUE(chave.startsWith(QLatin1String(c.inicio))) << chave.toStdString();
        EXPECT_EQ(chave.mid(35, 8), QStringLiteral("10305070"));
        EXPECT_EQ(chave.right(1), QString::number(DigitoChaveNFe(chave.left(43))));
    }
    EXPECT_THROW(cte::TCTe::GerarChaveAcesso(QStringLiteral("43"), QStringLiteral("123"), QDate(2014, 5, 2),
                                        QStringLiteral("57"), QStringLiteral("1"), 15, 1, 10305070),
                 ErroChaveNFe);
}

TEST(CTeValores, GoodsValueGivesTotalBaseAndIcms)
{
    const struct {
        const char *mercadoria, *aliquota, *total, *icms;
    } casos[] = {
        {"1000.00", "17.00", "1000.00", "170.00"},
        {"0.50", "17.00", "0.50", "0.08"},   // 0.085 to even
        {"1.50", "17.00", "1.50", "0.26"},   // 0.255 to even
        {"200.00", "12.00", "200.00", "24.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mercadoria);
        const ValoresCTe v = ValoresDaMercadoria(Decimal::fromInvariantString(QString::fromLatin1(c.mercadoria)),
                                                 Decimal::fromInvariantString(QString::fromLatin1(c.aliquota)));
        EXPECT_EQ(v.total.toString(2, QLatin1Char('.')), QString::fromLatin1(c.total));
        EXPECT_EQ(v.baseIcms.toString(2, QLatin1Char('.')), QString::fromLatin1(c.total));
        EXPECT_EQ(v.icms.toString(2, QLatin1Char('.')), QString::fromLatin1(c.icms));
    }
}

TEST_F(CTeDocumento, GroupsFollowTheRowAndTheSettings)
{
    Gravar(db.conn(), CTeTeste{});
    // a sender whose name has an ampersand, a seven-digit phone
    exec(db.conn(), QStringLiteral("UPDATE CLIENTE SET RAZAO = 'PEREIRA & FILHOS LTDA', FONEI = '3030101' WHERE CLIENTE = 10"));
    exec(db.conn(), QStringLiteral("UPDATE EMPRESA SET CTE_AMBIENTE = '1 - PRODUCAO' WHERE EMPRESA = 1"));
    const DocumentoCTe p = montar();
    const QString xml = QString::fromUtf8(p.xml);
    EXPECT_EQ(p.chave.size(), 44);
    EXPECT_TRUE(p.chave.startsWith(QLatin1String("41140511222333000181570010000000151"))) << p.chave.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<infCte versao=\"4.00\" Id=\"CTe%1\">").arg(p.chave)));
    EXPECT_EQ(elemento(p.xml, "cCT"), QStringLiteral("10305070"));
    EXPECT_EQ(elemento(p.xml, "tpAmb"), QStringLiteral("1"));
    EXPECT_EQ(elemento(p.xml, "dhEmi"), QStringLiteral("2014-05-20T09:30:00-03:00"));
    // the same moment from a workstation on UTC or on Manaus time is the
    // issuer's (PR) 09:30
    for (const QDateTime &estacao : {QDateTime(QDate(2014, 5, 20), QTime(12, 30, 0), Qt::UTC),
                                     QDateTime(QDate(2014, 5, 20), QTime(8, 30, 0), QTimeZone("America/Manaus"))})
        EXPECT_EQ(elemento(montar(500, {}, estacao).xml, "dhEmi"), QStringLiteral("2014-05-20T09:30:00-03:00"))
            << estacao.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(xml.contains(QLatin1String("<xNome>PEREIRA &amp; FILHOS LTDA</xNome>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<fone>4403030101</fone>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<cMunIni>4115200</cMunIni><xMunIni>Maringá</xMunIni><UFIni>PR</UFIni>"
                                            "<cMunFim>4314902</cMunFim>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<toma3><toma>0</toma></toma3>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<vPrest><vTPrest>1000.00</vTPrest><vRec>1000.00</vRec></vPrest>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<ICMS00><CST>00</CST><vBC>1000.00</vBC><pICMS>17.00</pICMS>"
                                           "<vICMS>170.00</vICMS></ICMS00>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<infQ><cUnid>01</cUnid><tpMed>QUILOS</tpMed><qCarga>1200.5000</qCarga></infQ>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<rodo><RNTRC>12345678</RNTRC></rodo>")));
    EXPECT_TRUE(xml.contains(QLatin1String("<ObsCont xCampo=\"nApol\"><xTexto>AP-778899</xTexto></ObsCont>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<qrCodCTe>https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1&amp;tpAmb=1</qrCodCTe>")
                                 .arg(p.chave)));

    // homologation: the three names replaced; a recipient without IE and an
    // issuer without IE write no IE
    exec(db.conn(), QStringLiteral("UPDATE EMPRESA SET CTE_AMBIENTE = '2 - HOMOLOGACAO' WHERE EMPRESA = 1"));
    exec(db.conn(), QStringLiteral("UPDATE CLIENTE SET INSCRICAO = NULL WHERE CLIENTE = 10"));
    const QString h = QString::fromUtf8(montar().xml);
    EXPECT_EQ(h.count(cte::TextoHomologacao), 3);
    EXPECT_FALSE(h.contains(QLatin1String("PEREIRA")));
    const QString grupoEmit = h.section(QLatin1String("<emit>"), 1).section(QLatin1String("</emit>"), 0, 0);
    EXPECT_FALSE(grupoEmit.contains(QLatin1String("<IE>")));
    EXPECT_TRUE(h.contains(QLatin1String("<indIEToma>9</indIEToma>")));
}

TEST_F(CTeDocumento, SignedDocumentMeetsTheSchemaAndXmlsec1)
{
    AssinadorTeste assinador;
    ASSERT_TRUE(assinador.util) << assinador.erro.toStdString();
    const struct {
        const char *nome;
        int tipoTomador;
        QStringList chaves;
        const char *trecho;
    } casos[] = {
        {"Remetente", 0, {QStringLiteral("41140512345678000195550010000012341100012348")}, "<toma3><toma>0</toma>"},
        {"OutroTomador", 4, {QStringLiteral("41140512345678000195550010000012341100012348"),
                             QStringLiteral("41140512345678000195550010000012351100012353")},
         "<toma4><toma>4</toma><CNPJ>11222333000181</CNPJ>"},
        {"SemDocumentos", 3, {}, "<toma3><toma>3</toma>"},
    };
    int numero = 600;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        CTeTeste t;
        t.numero = ++numero;
        t.cte = numero;
        t.tipoTomador = c.tipoTomador;
        t.chaves = c.chaves;
        Gravar(db.conn(), t);
        const DocumentoCTe d = montar(numero);
        EXPECT_TRUE(QString::fromUtf8(d.xml).contains(QLatin1String(c.trecho)));
        EXPECT_EQ(QString::fromUtf8(d.xml).count(QLatin1String("<infNFe>")), c.chaves.size());
        int codigo = 0;
        QString mensagem;
        const QString assinado = assinador.util->Assinar(QString::fromUtf8(d.xml), QStringLiteral("infCte"),
                                                         assinador.pki.nomeCertificado(), codigo, mensagem);
        ASSERT_EQ(codigo, nfecodigo::Assinado) << mensagem.toStdString();
        int erros = 0;
        QString lista;
        EXPECT_EQ(assinador.util->ValidaXML(assinado, 57, mensagem, erros, lista), nfecodigo::Valido)
            << lista.toStdString() << "\n" << assinado.toStdString();
        EXPECT_EQ(assinador.util->ValidaXML(modalRodoviario(assinado), 571, mensagem, erros, lista),
                  nfecodigo::ValidoEvento)
            << lista.toStdString();
        EXPECT_EQ(VerificarComXmlsec1(assinado, assinador.pasta.filePath(QStringLiteral("cte.xml")), assinador.pki.ca(),
                                      QStringLiteral("infCte"), QLatin1String(cte::NamespaceCTe)),
                  QString());
    }
}

TEST_F(CTeDocumento, GerarXMLStoresKeyAndTextAndKeepsWhatTheAuthorityKnows)
{
    Gravar(db.conn(), CTeTeste{});
    QTemporaryDir pasta;
    OpcoesDocumentoCTe o;
    o.pasta = pasta.path();
    const DocumentoCTe primeiro = GerarXMLCTe(db.conn(), 1, 500, o);
    EXPECT_TRUE(QFile::exists(pasta.filePath(primeiro.chave + QStringLiteral("-Cte.xml"))));
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT CHAVE, XML FROM CTE WHERE EMPRESA = 1 AND NUMERO = 500"));
    q.Open();
    EXPECT_EQ(q.value(QStringLiteral("CHAVE")).toString(), primeiro.chave);
    EXPECT_EQ(q.value(QStringLiteral("XML")).toString(), QString::fromUtf8(primeiro.xml));
    // the random code: a valid one, kept by the next assembly
    EXPECT_TRUE(CodigoNumericoNFeValido(primeiro.chave.mid(35, 8).toInt(), 15));
    EXPECT_EQ(GerarXMLCTe(db.conn(), 1, 500, o).chave, primeiro.chave);
    // a new number while unknown to the authority: a new key with the same code
    exec(db.conn(), QStringLiteral("UPDATE CTE SET CTE = 16 WHERE EMPRESA = 1 AND NUMERO = 500"));
    const DocumentoCTe segundo = GerarXMLCTe(db.conn(), 1, 500, o);
    EXPECT_NE(segundo.chave, primeiro.chave);
    EXPECT_EQ(segundo.chave.mid(25, 9), QStringLiteral("000000016"));
    EXPECT_EQ(segundo.chave.mid(35, 8), primeiro.chave.mid(35, 8));
    // once sent, the stored document is kept and the assembly refused
    exec(db.conn(), QStringLiteral("UPDATE CTE SET STATUS = 103 WHERE EMPRESA = 1 AND NUMERO = 500"));
    exec(db.conn(), QStringLiteral("UPDATE CTE SET CTE = 17 WHERE EMPRESA = 1 AND NUMERO = 500"));
    EXPECT_THROW(GerarXMLCTe(db.conn(), 1, 500, o), ErroDocumentoCTe);
    q.Open();
    EXPECT_EQ(q.value(QStringLiteral("CHAVE")).toString(), segundo.chave);
    // a party not registered stops the assembly with a message; nothing stored
    CTeTeste outro;
    outro.numero = 501;
    outro.cte = 18;
    outro.remetente = 999;
    Gravar(db.conn(), outro);
    try {
        GerarXMLCTe(db.conn(), 1, 501, o);
        ADD_FAILURE() << "assembled without a sender";
    } catch (const ErroDocumentoCTe &e) {
        EXPECT_TRUE(e.mensagem().contains(QLatin1String("remetente"))) << e.mensagem().toStdString();
    }
    q.setSQL(QStringLiteral("SELECT CHAVE FROM CTE WHERE EMPRESA = 1 AND NUMERO = 501"));
    q.Open();
    EXPECT_TRUE(q.value(QStringLiteral("CHAVE")).isNull());
}

TEST_F(CTeDocumento, DacteShowsTheDocumentAndItsQrCodeDecodes)
{
    Gravar(db.conn(), CTeTeste{});
    const DocumentoCTe d = montar();
    QTemporaryDir pasta;
    QString mensagem;
    ASSERT_EQ(GeraPDFDACTE(QString::fromUtf8(d.xml),
                           QStringLiteral("[RODAPE=RODAPE DO DACTE][ARQUIVO=CTe.PDF][PASTA=%1]").arg(pasta.path()), mensagem),
              DACTEGerado)
        << mensagem.toStdString();
    const QString pdf = pasta.filePath(QStringLiteral("CTe.PDF"));
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    texto.waitForFinished(30000);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput());
    for (const QString &trecho : {QStringLiteral("DACTE"), QStringLiteral("RODAPE DO DACTE"), FormatarChaveNFe(d.chave),
                                  QStringLiteral("1000.00"), QStringLiteral("SEM VALOR FISCAL")})
        EXPECT_TRUE(t.contains(trecho)) << trecho.toStdString() << "\n" << t.toStdString();
    QProcess png;
    png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("200"),
                                           QStringLiteral("-singlefile"), pdf, pasta.filePath(QStringLiteral("dacte"))});
    png.waitForFinished(60000);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), pasta.filePath(QStringLiteral("dacte.png"))});
    zbar.waitForFinished(60000);
    const QString lidos = QString::fromUtf8(zbar.readAllStandardOutput());
    EXPECT_TRUE(lidos.contains(QStringLiteral("https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=%1&tpAmb=2").arg(d.chave)))
        << lidos.toStdString();
    // the bar code of the key (Code 128)
    EXPECT_TRUE(lidos.contains(d.chave)) << lidos.toStdString();
    // not a CT-e: refused
    EXPECT_EQ(GeraPDFDACTE(QStringLiteral("<NFe/>"), QStringLiteral("[PASTA=%1]").arg(pasta.path()), mensagem),
              DACTEXmlInvalido);
}

TEST_F(CTeDocumento, BooksWrittenOnceAcrossTwoWorkstations)
{
    Gravar(db.conn(), CTeTeste{});
    exec(db.conn(), QStringLiteral("UPDATE TRANSACAO SET CONTA_DEBITO = 11, CONTA_CREDITO = 22 WHERE EMPRESA = 1 AND TRANSACAO = 1"));
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    const AutorEscrituracao autor{QStringLiteral("Joao"), QStringLiteral("Caixa01"), QDate(2014, 5, 20), QTime(10, 0)};
    const EscrituracaoCTe a = EscriturarCTe(db.conn(), 1, 500, autor);
    const EscrituracaoCTe b = EscriturarCTe(outra, 1, 500, autor);
    EXPECT_FALSE(a.existente);
    EXPECT_TRUE(b.existente);
    EXPECT_EQ(b.numero, a.numero);
    const EscrituracaoCTe c = ContabilizarCTe(outra, 1, 500, QDate(2014, 5, 20));
    const EscrituracaoCTe d = ContabilizarCTe(db.conn(), 1, 500, QDate(2014, 5, 20));
    EXPECT_FALSE(c.existente);
    EXPECT_TRUE(d.existente);
    Query q(&db.conn());
    q.setSQL(QStringLiteral("SELECT (SELECT COUNT(*) FROM NF_SAIDA WHERE MODELO = 46 AND NF = 15 AND CLIENTE = 10), "
                            "(SELECT COUNT(*) FROM CONTABIL WHERE DOCUMENTO = '15' AND VALOR = 1000), ESCRITURACAO_FISCAL, "
                            "ESCRITURACAO_CONTABIL FROM CTE WHERE EMPRESA = 1 AND NUMERO = 500"));
    q.Open();
    const Row r = q.rows().front();
    EXPECT_EQ(r[0].toInt(), 1);
    EXPECT_EQ(r[1].toInt(), 1);
    EXPECT_EQ(r[2].toInt(), a.numero);
    EXPECT_EQ(r[3].toInt(), c.numero);
}
