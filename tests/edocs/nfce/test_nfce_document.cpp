// The NFC-e of an invoice row: the consumer named by a CPF or a company by
// its CNPJ, the
// homologation names, the codes of the ICMS per regime, the issuer state's
// offset, the tax estimate, the totals as the items' sums (a stored total
// that differs writes nothing), and the schema.
#include "edocs/nfce/nfce_document.h"
#include "edocs/component/nfce_qrcode.h"

#include "tests/invoicing/nfe/nfe_fixture.h"
#include "tests/invoicing/nfe/nfe_schema_check.h"
#include "testdb.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace nfefixture;

namespace {

const QDateTime kAgora(QDate(2015, 3, 5), QTime(14, 7, 9), QTimeZone("America/Sao_Paulo"));

class NFCeDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cadastros(db.conn());
        for (int empresa : {1, 2})
            Produto(db.conn(), empresa, 1, QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891234567895"));
    }
    // an NFC-e of one item (10 x 7.50) of the company to the customer
    NotaNF nota(int empresa, int cliente, int cst)
    {
        NotaNF n;
        n.empresa = empresa;
        n.numero = 1;
        n.nf = 77;
        n.cliente = cliente;
        n.emissao = QDate(2015, 3, 5);
        n.tipoFrete = QStringLiteral("9");
        ItemNF a;
        a.produto = 1, a.cstIcms = cst, a.cstPis = 49, a.cstCofins = 49, a.qtd = 10, a.valor = 7.5;
        n.itens = {a};
        return n;
    }
    DocumentoNFCe montar(int empresa, const QString &pasta = QString())
    {
        return MontarDocumentoNFCe(db.conn(), empresa, 1, OpcoesDocumentoNFCe{pasta, kAgora, QStringLiteral("JOAO")});
    }
    TestDatabase db;
};

TEST_F(NFCeDocument, ConsumerRegimeOffsetAndSchema)
{
    const struct {
        const char *nome;
        int empresa, cliente, cst;
        const char *uf;
        const char *trechos[4];
        const char *ausente;
    } casos[] = {
        // company 1 (PR, normal regime) in homologation, the consumer with a CPF
        {"Homologacao", 1, ClienteSP, 0, "PR",
         {"<tpAmb>2</tpAmb>", "<dest><CPF>12345678909</CPF><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO",
          "<nro>0</nro>", "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"},
         "<infAdProd>"},
        // a company customer, the register's default CPF of zeros left on
        // it: named by its CNPJ, no CPF, no state registration
        {"EmpresaPeloCNPJ", 1, ClientePR, 0, "PR",
         {"<dest><CNPJ>11222333000181</CNPJ><xNome>", "<indIEDest>9</indIEDest></dest>", "<mod>65</mod>",
          "<modFrete>9</modFrete>"},
         "<CPF>"},
        // a customer with neither: no recipient group
        {"SemDestinatario", 1, 12, 0, "PR", {"<mod>65</mod>", "<tpImp>4</tpImp>", "<indPres>1</indPres>", "<modFrete>9</modFrete>"},
         "<dest>"},
        // Simples (company 2, MG): CSOSN 90 written 900, its estimate by the Simples index
        {"Simples900", 2, ClienteSP, 90, "MG",
         {"<CSOSN>900</CSOSN>", "<CRT>1</CRT>", "<dhEmi>2015-03-05T14:07:09-03:00</dhEmi>", "R$: 4,50</infAdProd>"},
         nullptr},
        {"Simples102", 2, ClienteSP, 102, "RO", {"<CSOSN>102</CSOSN>", "<dhEmi>2015-03-05T13:07:09-04:00</dhEmi>", "<tPag>01</tPag>", "<vNF>75.00</vNF>"},
         nullptr},
    };
    nfefixture::exec(db.conn(), QStringLiteral("UPDATE CLIENTE SET CPF = '00.000.00-00' WHERE CLIENTE = ?"), {ClientePR});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        nfefixture::exec(db.conn(), QStringLiteral("DELETE FROM NF_SAIDA_ITEM"));
        nfefixture::exec(db.conn(), QStringLiteral("DELETE FROM NF_SAIDA"));
        nfefixture::exec(db.conn(), QStringLiteral("UPDATE EMPRESA SET NFE_EMISSOR = ?"), {QString::fromLatin1(c.uf)});
        NotaNF n = nota(c.empresa, c.cliente, c.cst);
        Gravar(db.conn(), n);
        nfefixture::exec(db.conn(), QStringLiteral("UPDATE NF_SAIDA SET CLIENTE = ? WHERE EMPRESA = ?"),
                         {c.cliente, c.empresa});
        const DocumentoNFCe d = montar(c.empresa);
        ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('|')).toStdString();
        const QString doc = QString::fromUtf8(d.xml);
        for (const char *t : c.trechos)
            EXPECT_TRUE(doc.contains(QString::fromUtf8(t))) << t << "\n" << doc.toStdString();
        if (c.ausente)
            EXPECT_FALSE(doc.contains(QString::fromLatin1(c.ausente)));
        // the key's random code, this program as the issuer's
        EXPECT_TRUE(doc.contains(QStringLiteral("<cNF>") + n.chave().mid(35, 8) + QStringLiteral("</cNF>")));
        EXPECT_TRUE(doc.contains(QStringLiteral("<verProc>ERP ")));
        // with its QR code after infNFe the document keeps to the schema
        // (the qrCode's pattern included)
        const QRCodeNFCe qr = MontarQRCodeNFCe(QStringLiteral("https://www.sefaz.exemplo.gov.br/nfce/qrcode"),
                                               n.chave(), 2, QStringLiteral("000001"), QStringLiteral("SEGREDO-CSC"));
        ASSERT_TRUE(qr.ok) << qr.mensagem.toStdString();
        const QByteArray completo =
            AcrescentarInfNFeSupl(d.xml, qr.texto, QStringLiteral("www.sefaz.exemplo.gov.br/nfce/consulta"));
        ASSERT_FALSE(completo.isEmpty());
        if (!PastaEsquemasNFe().isEmpty()) {
            EXPECT_EQ(ErrosEsquemaNFe(completo), QString());
            // a text off the pattern is refused by the same check
            EXPECT_NE(ErrosEsquemaNFe(AcrescentarInfNFeSupl(d.xml, qr.texto.left(qr.texto.size() - 1),
                                                            QStringLiteral("www.sefaz.exemplo.gov.br/nfce/consulta"))),
                      QString());
        }
    }
}

// how a species pays, as the layout codes it
TEST(NFCePagamento, MeioDePagamentoDaEspecie)
{
    const struct {
        const char *descricao;
        int cobranca;
        const char *cheque, *tPag;
        bool cartao;
    } casos[] = {
        {"DINHEIRO", 0, "N", "01", false},
        {"Cartão de Crédito", 0, "N", "03", true},
        {"CARTAO VISA", 0, "N", "03", true},
        {"CARTÃO DÉBITO", 0, "N", "04", true},
        {"Pix", 0, "N", "17", true},
        {"VALE REFEIÇÃO", 0, "N", "11", false},
        {"CREDIÁRIO DA LOJA", 0, "N", "05", false},
        {"BOLETO", 1, "N", "15", false},
        {"CHEQUE PRE", 0, "S", "02", false},
        {"", 0, "", "01", false},
    };
    for (const auto &c : casos) {
        const QString tPag =
            MeioPagamentoNFCe(QString::fromUtf8(c.descricao), c.cobranca, QString::fromLatin1(c.cheque));
        EXPECT_EQ(tPag, QLatin1String(c.tPag)) << c.descricao;
        EXPECT_EQ(PagamentoComCartaoNFCe(tPag), c.cartao) << c.descricao;
    }
}

TEST_F(NFCeDocument, StoredTotalsThatDifferFromTheItemsWriteNothing)
{
    Gravar(db.conn(), nota(1, ClienteSP, 0));
    nfefixture::exec(db.conn(), QStringLiteral("UPDATE NF_SAIDA SET TOTAL = 80"));
    QTemporaryDir pasta;
    const DocumentoNFCe d = montar(1, pasta.path() + QLatin1Char('/'));
    EXPECT_FALSE(d.gerado);
    ASSERT_EQ(d.mensagens.size(), 1);
    EXPECT_TRUE(d.mensagens.front().contains(QStringLiteral("(75,00)"))) << d.mensagens.front().toStdString();
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());

    nfefixture::exec(db.conn(), QStringLiteral("UPDATE NF_SAIDA SET CHAVE = NULL"));
    EXPECT_EQ(montar(1).mensagens, QStringList{QStringLiteral("Chave de acesso inválida !")});
}

// The order's discount and freight stand on the invoice row, not on its
// items: the document spreads them over the items in proportion to their
// value, so its totals are the items' sums and vNF the stored total
TEST_F(NFCeDocument, DiscountAndFreightSpreadOverTheItems)
{
    NotaNF n = nota(1, ClienteSP, 0); // 10 x 7.50
    ItemNF b = n.itens.front();
    b.qtd = 1, b.valor = 25; // 75.00 and 25.00: the shares 3 to 1
    n.itens.push_back(b);
    n.desconto = 10.01;
    n.frete = 3;
    n.seguro = 0.5;
    Gravar(db.conn(), n);
    const DocumentoNFCe d = montar(1);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('|')).toStdString();
    const QString doc = QString::fromUtf8(d.xml);
    for (const char *t : {"<vFrete>2.25</vFrete><vSeg>0.38</vSeg><vDesc>7.51</vDesc>",
                          "<vFrete>0.75</vFrete><vSeg>0.12</vSeg><vDesc>2.50</vDesc>",
                          "<vProd>100.00</vProd><vFrete>3.00</vFrete><vSeg>0.50</vSeg><vDesc>10.01</vDesc>",
                          "<vNF>93.49</vNF>", "<vPag>93.49</vPag>"})
        EXPECT_TRUE(doc.contains(QString::fromLatin1(t))) << t << "\n" << doc.toStdString();
    // the form's totals panel shows money with its cents after a comma
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ICMS R\\$:\\d+,\\d\\d  PIS R\\$:\\d+,\\d\\d COFINS R\\$:\\d+,\\d\\d$"))
                    .match(d.painelTotais)
                    .hasMatch())
        << d.painelTotais.toStdString();
    if (!PastaEsquemasNFe().isEmpty()) {
        const QRCodeNFCe qr = MontarQRCodeNFCe(QStringLiteral("https://www.sefaz.exemplo.gov.br/nfce/qrcode"),
                                               n.chave(), 2, QStringLiteral("1"), QStringLiteral("SEGREDO-CSC"));
        EXPECT_EQ(ErrosEsquemaNFe(AcrescentarInfNFeSupl(d.xml, qr.texto, QStringLiteral("www.sefaz.exemplo.gov.br"))),
                  QString());
    }

    // a discount above the products: told, nothing written
    nfefixture::exec(db.conn(), QStringLiteral("UPDATE NF_SAIDA SET DESCONTO = 150, FRETE = 0, SEGURO = 0, TOTAL = -50"));
    const DocumentoNFCe maior = montar(1);
    EXPECT_FALSE(maior.gerado);
    ASSERT_FALSE(maior.mensagens.isEmpty());
    EXPECT_TRUE(maior.mensagens.front().contains(QStringLiteral("desconto da nota (150,00)")))
        << maior.mensagens.join(QLatin1Char('|')).toStdString();
}

// An item's own discount is stated on the item that had it, with its share
// of the invoice's, and once in the totals; the total is what the items net
TEST_F(NFCeDocument, AnItemsOwnDiscountIsStatedOnIt)
{
    NotaNF n = nota(1, ClienteSP, 0);
    n.itens.front().valor = 19.99, n.itens.front().qtd = 4, n.itens.front().desconto = 1.999; // 10 %
    ItemNF b = n.itens.front();
    b.valor = 45.67, b.qtd = 1, b.desconto = 0;
    n.itens.push_back(b);
    Gravar(db.conn(), n);
    nfefixture::exec(db.conn(), QStringLiteral("UPDATE NF_SAIDA SET TOTAL = 117.63"));
    const DocumentoNFCe d = montar(1);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('|')).toStdString();
    const QString doc = QString::fromUtf8(d.xml);
    const auto trecho = [&](const QString &inicio, const QString &fim) {
        const qsizetype i = doc.indexOf(inicio);
        return i < 0 ? QString() : doc.mid(i, doc.indexOf(fim, i) - i);
    };
    const auto valor = [](const QString &grupo, const char *tag) {
        const QString abre = QStringLiteral("<%1>").arg(QLatin1String(tag));
        const qsizetype i = grupo.indexOf(abre);
        return i < 0 ? QString()
                     : grupo.mid(i + abre.size(), grupo.indexOf(QLatin1Char('<'), i + 1) - i - abre.size());
    };
    const struct {
        const char *inicio, *fim, *vUnCom, *vProd, *vDesc;
    } grupos[] = {
        {"<det nItem=\"1\"", "</det>", "19.9900000000", "79.96", "8.00"}, // 4 x 19,99 less 10 %
        {"<det nItem=\"2\"", "</det>", "45.6700000000", "45.67", ""},     // no discount
        {"<ICMSTot>", "</ICMSTot>", "", "125.63", "8.00"},                  // the totals
    };
    for (const auto &g : grupos) {
        SCOPED_TRACE(g.inicio);
        const QString t = trecho(QString::fromLatin1(g.inicio), QString::fromLatin1(g.fim));
        ASSERT_FALSE(t.isEmpty()) << doc.toStdString();
        EXPECT_EQ(valor(t, "vUnCom"), QString::fromLatin1(g.vUnCom)) << t.toStdString();
        EXPECT_EQ(valor(t, "vProd"), QString::fromLatin1(g.vProd)) << t.toStdString();
        EXPECT_EQ(valor(t, "vDesc"), QString::fromLatin1(g.vDesc)) << t.toStdString();
    }
    EXPECT_TRUE(doc.contains(QStringLiteral("<vNF>117.63</vNF>"))) << doc.toStdString();
}

// the version-2 QR text: the hash is the SHA-1 of the parameters and the
// CSC (the value below computed apart from this program); the CSC itself
// never stands in the text
TEST(NFCeQRCode, VersionTwoOnLine)
{
    const QString chave = QStringLiteral("41150312345678000195650010000000771100005396");
    const QRCodeNFCe qr = MontarQRCodeNFCe(QStringLiteral("https://sefaz.exemplo/qr"), chave, 2, QStringLiteral("000001"),
                                           QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    ASSERT_TRUE(qr.ok);
    EXPECT_EQ(qr.texto, QStringLiteral("https://sefaz.exemplo/qr?p=") + chave +
                            QStringLiteral("|2|2|1|6D212EEC73D530C2DEDECE612D7715F5BA876641"));
    EXPECT_FALSE(qr.texto.contains(QStringLiteral("0123456789ABCDEF")));
    const struct {
        const char *url, *chave, *id, *csc;
    } recusas[] = {
        {"https://x", "123", "1", "CSC"},
        {"https://x", "41150312345678000195650010000000771100005396", "", "CSC"},
        {"https://x", "41150312345678000195650010000000771100005396", "1", ""},
        {"", "41150312345678000195650010000000771100005396", "1", "CSC"},
    };
    for (const auto &r : recusas) {
        const QRCodeNFCe q = MontarQRCodeNFCe(QString::fromLatin1(r.url), QString::fromLatin1(r.chave), 1,
                                              QString::fromLatin1(r.id), QString::fromLatin1(r.csc));
        EXPECT_FALSE(q.ok);
        EXPECT_FALSE(q.mensagem.isEmpty());
        EXPECT_TRUE(q.texto.isEmpty());
    }
    EXPECT_TRUE(AcrescentarInfNFeSupl("<nfeProc/>", qr.texto, QStringLiteral("x")).isEmpty());
}

} // namespace

// A regime-normal company's NFC-e of 2026 carries the item's IBS and CBS and
// their totals, valid against the schema; a classification the NFC-e does
// not admit is refused before anything is written, naming the item.
TEST_F(NFCeDocument, IbsAndCbsOfARegimeNormalCompanyIn2026)
{
    TributacaoIbsCbs(db.conn());
    NotaNF n = nota(1, ClienteSP, 0);
    n.emissao = QDate(2026, 3, 5);
    Gravar(db.conn(), n);
    DocumentoNFCe d = montar(1);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('|')).toStdString();
    const QString doc = QString::fromUtf8(d.xml);
    // 75.00 of products, no ICMS, PIS or COFINS amounts: the whole value is the base
    EXPECT_TRUE(doc.contains(QStringLiteral(
        "<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>75.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF>"
        "<vIBSUF>0.08</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.08</vIBS>"
        "<gCBS><pCBS>0.9000</pCBS><vCBS>0.68</vCBS></gCBS></gIBSCBS></IBSCBS>")))
        << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<IBSCBSTot><vBCIBSCBS>75.00</vBCIBSCBS>")));
    EXPECT_TRUE(doc.contains(QStringLiteral("<vNF>75.00</vNF>")));
    EXPECT_EQ(d.ibsCbs.vCBS, Decimal::fromString(QStringLiteral("0.68")));
    const QRCodeNFCe qr = MontarQRCodeNFCe(QStringLiteral("https://www.sefaz.exemplo.gov.br/nfce/qrcode"), n.chave(), 2,
                                           QStringLiteral("000001"), QStringLiteral("SEGREDO-CSC"));
    ASSERT_TRUE(qr.ok);
    if (!PastaEsquemasNFe().isEmpty())
        EXPECT_EQ(ErrosEsquemaNFe(AcrescentarInfNFeSupl(d.xml, qr.texto, QStringLiteral("www.sefaz.exemplo.gov.br/nfce/consulta"))),
                  QString());

    // deferral is not of the NFC-e
    nfefixture::exec(db.conn(), QStringLiteral("UPDATE CONJUNTO_TRIBUTACAO SET CST_IBSCBS = '515', CCLASSTRIB = '515001', "
                                               "PDIF_IBSCBS = 50"));
    QTemporaryDir dir;
    d = montar(1, dir.path() + QLatin1Char('/'));
    EXPECT_FALSE(d.gerado);
    EXPECT_TRUE(d.mensagens.contains(
        QStringLiteral("Item 1 (produto 1): a classificação tributária 515001 não é permitida na NFC-e (modelo 65).")))
        << d.mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}
