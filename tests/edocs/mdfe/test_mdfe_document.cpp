// The MDF-e document: the access key and when it changes, the totals of the
// cargo, the unloading groups, the optional groups and amounts as the layout
// writes them, the assembly from the manifest's tables of one company, and
// the signed document against the official schemas and xmlsec1.
#include "mdfe_seed.h"

#include "edocs/mdfe/mdfe_assembly.h"
#include "edocs/mdfe/mdfe_document.h"

#include "edocs/component/nfe_util.h"
#include "edocs/component/xml_tools.h"
#include "tests/support/nfe_test_signature.h"
#include "testdb.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace mdfesemente;

namespace {

Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// the texts of every element of that name, in document order
QStringList textos(const QByteArray &xml, const char *nome)
{
    QStringList r;
    xmlnfe::Doc doc = xmlnfe::ler(xml);
    std::function<void(xmlNode *)> andar = [&](xmlNode *n) {
        for (; n; n = n->next) {
            if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
                r << xmlnfe::textoDe(n);
            andar(n->children);
        }
    };
    andar(xmlDocGetRootElement(doc.get()));
    return r;
}

DadosMDFe minimo()
{
    DadosMDFe d;
    d.chave = chaveManifesto(1);
    d.modal.placa = QStringLiteral("ABC1234");
    return d;
}

} // namespace

TEST(MDFeKey, LayoutOfTheKeyAndItsCheckDigit)
{
    // state 43, May 2014, a punctuated CNPJ, model 58, series 1, number 15, emission 1
    const QString chave = TMDFe::GerarChaveAcesso(QStringLiteral("RS"), QStringLiteral("12.345.678/0001-95"), QDate(2014, 5, 20),
                                                  QStringLiteral("58"), QStringLiteral("1"), 15, 1, 31415926);
    ASSERT_EQ(chave.size(), 44);
    EXPECT_EQ(chave.left(43), QStringLiteral("431405") + QStringLiteral("12345678000195") + QStringLiteral("58001") +
                                  QStringLiteral("000000015") + QStringLiteral("1") + QStringLiteral("31415926"));
    EXPECT_EQ(chave.right(1), QString::number(DigitoChaveNFe(chave.left(43))));
    // what cannot stand in a key is refused with a message, never cut
    EXPECT_THROW(TMDFe::GerarChaveAcesso(QStringLiteral("XX"), QStringLiteral("12345678000195"), QDate(2014, 5, 1),
                                         QStringLiteral("58"), QStringLiteral("1"), 1, 1, 31415926),
                 ErroChaveNFe);
    EXPECT_THROW(TMDFe::GerarChaveAcesso(QStringLiteral("RS"), QStringLiteral("12345678000195"), QDate(2014, 5, 1),
                                         QStringLiteral("58"), QStringLiteral("A"), 1, 1, 31415926),
                 ErroChaveNFe);
}

TEST(MDFeKey, TheKeyChangesOnlyWhileTheAuthorityDoesNotKnowIt)
{
    const QDate emissao(2014, 5, 20);
    const QString cnpj = QStringLiteral("12345678000195");
    const QString primeira = ChaveDoManifesto({}, 0, QStringLiteral("PR"), cnpj, emissao, QStringLiteral("58"), QStringLiteral("1"), 15);
    ASSERT_EQ(primeira.size(), 44);
    EXPECT_TRUE(CodigoNumericoNFeValido(primeira.mid(35, 8).toInt(), 15));
    // saved again with the same fields: the same key
    EXPECT_EQ(ChaveDoManifesto(primeira, 0, QStringLiteral("PR"), cnpj, emissao, QStringLiteral("58"), QStringLiteral("1"), 15),
              primeira);
    // a new number while unknown to the authority: a new key, the numeric code kept
    const QString outra = ChaveDoManifesto(primeira, 0, QStringLiteral("PR"), cnpj, emissao, QStringLiteral("58"), QStringLiteral("1"), 16);
    EXPECT_NE(outra, primeira);
    EXPECT_EQ(outra.mid(25, 9), QStringLiteral("000000016"));
    EXPECT_EQ(outra.mid(35, 8), primeira.mid(35, 8));
    // sent, authorised, cancelled, denied: the key the authority holds stays
    for (int status : {100, 101, 103, 105, 301, 302})
        EXPECT_EQ(ChaveDoManifesto(primeira, status, QStringLiteral("PR"), cnpj, emissao.addMonths(1), QStringLiteral("58"),
                                   QStringLiteral("2"), 99),
                  primeira)
            << status;
    // two manifests numbered alike draw their own random codes
    QSet<QString> codigos;
    for (int i = 0; i < 20; ++i)
        codigos << ChaveDoManifesto({}, 0, QStringLiteral("PR"), cnpj, emissao, QStringLiteral("58"), QStringLiteral("1"), 15).mid(35, 8);
    EXPECT_GT(codigos.size(), 1);
}

TEST(MDFeTotals, CargoValueAndWeightRoundEachRowThenTheSum)
{
    const TotaisMDFe t = SomarCarga({dec("100.004"), dec("50.006")}, {dec("10.0004"), dec("5.0006")});
    EXPECT_EQ(t.vCarga.toString(2, QLatin1Char('.')), QStringLiteral("150.01"));
    EXPECT_EQ(t.qCarga.toString(3, QLatin1Char('.')), QStringLiteral("15.001"));
    // an exact half goes to the even neighbour
    EXPECT_EQ(SomarCarga({dec("0.125"), dec("0.135")}, {}).vCarga.toString(2, QLatin1Char('.')), QStringLiteral("0.26"));
    EXPECT_TRUE(SomarCarga({}, {}).vCarga.isZero());
}

TEST(MDFeWriter, UnloadingGroupsRunByCityWithEachCTeUnderItsDestination)
{
    const QList<LinhaDescarga> nfe = {{"10", "4115200", "Maringa", "A"}, {"10", "4115200", "Maringa", "B"},
                                      {"20", "3550308", "Sao Paulo", "C"}};
    const QList<TDescarga> g = AgruparDescargas(nfe, {{"20", "3550308", "Sao Paulo", "X"}, {"30", "4314902", "Porto Alegre", "Y"}});
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].chNFe, (QStringList{"A", "B"}));
    EXPECT_TRUE(g[0].chCTe.isEmpty());
    EXPECT_EQ(g[1].chNFe, QStringList{"C"});
    EXPECT_EQ(g[1].chCTe, QStringList{"X"});
    // a CT-e city where no NF-e is unloaded is a group of its own
    EXPECT_EQ(g[2].cMunDescarga, QStringLiteral("4314902"));
    EXPECT_EQ(g[2].chCTe, QStringList{"Y"});
    EXPECT_TRUE(g[2].chNFe.isEmpty());
}

TEST(MDFeWriter, AmountsQuantitiesAndOptionalGroupsAsTheLayoutWantsThem)
{
    struct Caso {
        const char *nome;
        std::function<void(DadosMDFe &)> ajustar;
        std::function<void(const QByteArray &)> conferir;
    };
    const Caso casos[] = {
        {"QCTE 0 e QNFE 3: só qNFe",
         [](DadosMDFe &d) { d.tot.qCTe = 0, d.tot.qNFe = 3; },
         [](const QByteArray &x) {
             EXPECT_TRUE(textos(x, "qCTe").isEmpty());
             EXPECT_EQ(textos(x, "qNFe"), QStringList{"3"});
         }},
        {"valor e peso com as casas do leiaute",
         [](DadosMDFe &d) { d.tot.vCarga = dec("1234.5"), d.tot.qCarga = dec("10.5"), d.modal.tara = dec("8000.4"); },
         [](const QByteArray &x) {
             EXPECT_EQ(textos(x, "vCarga"), QStringList{"1234.50"});
             EXPECT_EQ(textos(x, "qCarga"), QStringList{"10.5000"});
             EXPECT_EQ(textos(x, "tara"), QStringList{"8000"});
         }},
        {"sem INFFISCO nem INFCPL: sem infAdic; CIOT e RNTRC vazios omitidos",
         [](DadosMDFe &) {},
         [](const QByteArray &x) {
             EXPECT_FALSE(x.contains("<infAdic"));
             EXPECT_FALSE(x.contains("<infANTT"));
             EXPECT_FALSE(x.contains("<CIOT"));
             EXPECT_FALSE(x.contains("<RNTRC"));
             EXPECT_FALSE(x.contains("000000000000"));
         }},
        {"só a informação complementar, com os caracteres do XML escapados",
         [](DadosMDFe &d) { d.adic.infCpl = QStringLiteral("CARGA <FRAGIL> & SECA"); },
         [](const QByteArray &x) {
             EXPECT_TRUE(x.contains("<infAdic><infCpl>CARGA &lt;FRAGIL&gt; &amp; SECA</infCpl></infAdic>")) << x.constData();
             EXPECT_EQ(textos(x, "infCpl"), QStringList{"CARGA <FRAGIL> & SECA"});
         }},
        {"CIOT e RNTRC informados",
         [](DadosMDFe &d) { d.modal.RNTRC = QStringLiteral("01234567"), d.modal.CIOT = QStringLiteral("000000000042"),
                            d.modal.CNPJCIOT = QStringLiteral("12345678000195"); },
         [](const QByteArray &x) {
             EXPECT_EQ(textos(x, "RNTRC"), QStringList{"01234567"});
             EXPECT_EQ(textos(x, "CIOT"), QStringList{"000000000042"});
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosMDFe d = minimo();
        c.ajustar(d);
        c.conferir(TMDFe::Gerar(d));
    }
}

class MDFeAssembly : public ::testing::Test
{
protected:
    void SetUp() override { Semear(db.conn()); }
    DocumentoMDFe montar(int empresa = 1)
    {
        return MontarDocumentoMDFe(db.conn(), empresa, 100, {},
                                   QDateTime(QDate(2014, 5, 20), QTime(14, 30, 0), QTimeZone("America/Sao_Paulo")));
    }
    TestDatabase db;
};

TEST_F(MDFeAssembly, TheManifestOfItsOwnCompanyWithItsListsVehicleAndDriver)
{
    const DocumentoMDFe d = montar();
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    const QByteArray &x = d.xml;
    EXPECT_EQ(textos(x, "tpAmb"), QStringList{"2"}); // MDFE_AMBIENTE "2 - HOMOLOGACAO"
    EXPECT_EQ(textos(x, "cMDF"), QStringList{"31415926"});
    EXPECT_EQ(textos(x, "cDV"), QStringList{d.chave.right(1)});
    EXPECT_EQ(textos(x, "dhEmi"), QStringList{"2014-05-20T14:30:00-03:00"});
    EXPECT_EQ(textos(x, "cMunCarrega"), QStringList{"4115200"});
    EXPECT_EQ(textos(x, "UFPer"), QStringList{"SC"});
    EXPECT_EQ(textos(x, "CNPJ").first(), QStringLiteral("12345678000195"));
    // the vehicle: its plate without hyphen, its state, its RNTRC filled to 8
    EXPECT_EQ(textos(x, "placa"), QStringList{"ABC1234"});
    EXPECT_EQ(textos(x, "RNTRC"), QStringList{"01234567"});
    EXPECT_EQ(textos(x, "UF").last(), QStringLiteral("SC"));
    EXPECT_EQ(textos(x, "xNome").last(), QStringLiteral("JOSE DA SILVA & FILHOS"));
    EXPECT_EQ(textos(x, "CPF"), QStringList{"12345678909"});
    // São Paulo with its two NF-e, Porto Alegre with its NF-e and the CT-e bound there
    EXPECT_EQ(textos(x, "cMunDescarga"), (QStringList{"3550308", "4314902"}));
    EXPECT_EQ(textos(x, "chNFe"), (QStringList{chaveNFe(1), chaveNFe(2), chaveNFe(3)}));
    EXPECT_EQ(textos(x, "chCTe"), QStringList{chaveCTe(7)});
    EXPECT_TRUE(x.indexOf(chaveCTe(7).toLatin1()) > x.indexOf("4314902"));
    EXPECT_FALSE(x.contains(chaveNFe(99).toLatin1())); // company 2's row
    EXPECT_EQ(textos(x, "vCarga"), QStringList{"1234.50"});
    EXPECT_EQ(textos(x, "qrCodMDFe").value(0), QRCodeMDFe(EnderecoQRCodeMDFe(2), d.chave, QStringLiteral("2")));
    // the trip ends where the goods were last unloaded
    EXPECT_EQ(d.cUFEncerramento, QStringLiteral("43"));
    EXPECT_EQ(d.cMunEncerramento, QStringLiteral("4314902"));

    // company 2: its own vehicle, driver, environment and keys
    const DocumentoMDFe m = montar(2);
    ASSERT_TRUE(m.gerado) << m.mensagens.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(textos(m.xml, "tpAmb"), QStringList{"1"});
    EXPECT_EQ(textos(m.xml, "placa"), QStringList{"MGX9999"});
    EXPECT_EQ(textos(m.xml, "chNFe"), QStringList{chaveNFe(99)});
    EXPECT_TRUE(textos(m.xml, "chCTe").isEmpty());
}

TEST_F(MDFeAssembly, WhatStopsTheAssemblyIsToldAndWritesNothing)
{
    struct Caso {
        std::vector<const char *> sqls;
        const char *mensagem;
    };
    const Caso casos[] = {
        {{"UPDATE MDFE SET CHAVE = NULL WHERE EMPRESA = 1"}, "Chave de acesso inválida"},
        {{"UPDATE MDFE SET VEICULO = 9 WHERE EMPRESA = 1"}, "Veículo 9 não cadastrado"},
        {{"UPDATE MDFE SET CONDUTOR = 9 WHERE EMPRESA = 1"}, "Condutor 9 não cadastrado"},
        // without NF-e rows the CT-e still goes to its destination
        {{"DELETE FROM MDFE_DESCARGA WHERE EMPRESA = 1"}, ""},
        {{"DELETE FROM MDFE_DESCARGA WHERE EMPRESA = 1", "DELETE FROM CTE"}, "não tem cidade de destino"},
        {{"DELETE FROM MDFE_DESCARGA WHERE EMPRESA = 1", "DELETE FROM MDFE_CTE"}, "Informe as cidades de descarregamento"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sqls.back());
        TransactionScope tx(db.conn()); // undone at the end of the case
        for (const char *sql : c.sqls)
            exec(db.conn(), QString::fromLatin1(sql));
        const DocumentoMDFe d = montar();
        if (*c.mensagem == 0) {
            EXPECT_TRUE(d.gerado);
            EXPECT_EQ(textos(d.xml, "cMunDescarga"), QStringList{"4314902"});
            EXPECT_EQ(textos(d.xml, "chCTe"), QStringList{chaveCTe(7)});
        } else {
            EXPECT_FALSE(d.gerado);
            EXPECT_TRUE(d.xml.isEmpty());
            EXPECT_TRUE(d.mensagens.join(QLatin1Char(' ')).contains(QString::fromUtf8(c.mensagem)))
                << d.mensagens.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(MDFeAssembly, TheSignedManifestPassesTheOfficialSchemasAndXmlsec1)
{
    const DocumentoMDFe d = montar();
    ASSERT_TRUE(d.gerado);
    AssinadorTeste a;
    ASSERT_TRUE(a.util) << a.erro.toStdString();
    int codigo = 0;
    QString mensagem, erros;
    const QString assinado = a.util->Assinar(QString::fromUtf8(d.xml), QStringLiteral("infMDFe"), a.pki.nomeCertificado(),
                                             codigo, mensagem);
    ASSERT_EQ(codigo, nfecodigo::Assinado) << mensagem.toStdString();
    EXPECT_EQ(NFeUtil::ValidaMDFe(assinado, mensagem, erros), nfecodigo::Valido) << mensagem.toStdString();
    EXPECT_EQ(VerificarComXmlsec1(assinado, a.pasta.filePath(QStringLiteral("mdfe.xml")), a.pki.ca(), QStringLiteral("infMDFe"),
                                  QStringLiteral("http://www.portalfiscal.inf.br/mdfe")),
              QString());
    // a manifest out of the layout is refused with where and why
    QString quebrado = assinado;
    quebrado.replace(QStringLiteral("<tpEmit>2</tpEmit>"), QStringLiteral("<tpEmit>9</tpEmit>"));
    EXPECT_EQ(NFeUtil::ValidaMDFe(quebrado, mensagem, erros), nfecodigo::Invalido);
    EXPECT_TRUE(erros.contains(QStringLiteral("tpEmit"))) << erros.toStdString();
    // and so is its road modal, checked against its own schema
    quebrado = assinado;
    quebrado.replace(QStringLiteral("<tpRod>06</tpRod>"), QStringLiteral("<tpRod>99</tpRod>"));
    EXPECT_EQ(NFeUtil::ValidaMDFe(quebrado, mensagem, erros), nfecodigo::Invalido);
    EXPECT_TRUE(erros.contains(QStringLiteral("tpRod"))) << erros.toStdString();
}
