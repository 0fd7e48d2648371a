// The NF-e of an inbound invoice the company issues itself writes its shared
// groups as the outbound document does: the issuer with its address, the
// supplier as the recipient with its complement and phone, the product of an
// item, and the carrier with its vehicle (neither when the freight is "9").
#include "invoicing/nfe/inbound/inbound_nfe.h"

#include "nfe_fixture.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace nfefixture;

namespace {

// Expected as the recipient's name in place of the supplier's own, since the issuing company works
// in the homologation environment. The issuer's name is not replaced, so this goes into the dest
// fragment alone.
const QString Homologacao = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

class NFeEntradaPropria : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cadastros(db.conn());
        Produto(db.conn(), 1, 1, QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891234567895"));
        // The invoice stores the register's code 36, not the model itself; this row is what turns
        // 36 into model 55.
        exec(db.conn(), QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')"));
        exec(db.conn(), QStringLiteral("INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
                                       "VALUES (1, 9, 'COMPRA INTERESTADUAL', 'E', '2')"));
        // Postal code, CNPJ, state registration and phone are stored with punctuation on purpose.
        // The document must carry the characters alone: '90.010-000' becomes 90010000,
        // '096/1234567' becomes 0961234567, and area code 51 with '3222-1234' becomes 5132221234.
        exec(db.conn(), QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, "
                                       "NUMERO, COMPLEMENTO, BAIRRO, CEP, CIDADE, CNPJ, INSCRICAO, PESSOA, DDD, FONEI) "
                                       "VALUES (1, 5, 'COMERCIO GAUCHO LTDA', 'GAUCHO', '2025-01-01', 'RUA DA PRAIA', 10, "
                                       "'SALA 2', 'CENTRO', '90.010-000', 4, '33.444.555/0001-72', '096/1234567', 'J', "
                                       "51, '3222-1234')"));
    }
    // invoice 20 of company 1 from supplier 5, carried by carrier 1
    QString documento(const QString &frete)
    {
        // The key (company 1, number 20) is fixed, so a second call in one test needs the earlier
        // rows deleted first. The freight type is the one bound value; carrier 1 is stored
        // whatever it is, which lets a test tell a suppressed carrier from an absent one.
        exec(db.conn(), QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, TRANSACAO, FORNECEDOR, FORMAPGTO, NF, "
                                       "MODELO, SERIE, EMISSAO, ENTRADA, TRANSPORTADOR, FRETE_TIPO, TOTAL_PRODUTOS, TOTAL, "
                                       "PROPRIA, FINALIDADE_EMISSAO) VALUES (1, 20, 9, 5, 1, 1240, 36, '1', '2025-06-10', "
                                       "'2025-06-10', 1, ?, 75, 75, 'S', '1 - NORMAL')"),
             {frete});
        // 10 units at 7.5 without discount make the 75 stored as both the item's and the invoice's
        // total.
        exec(db.conn(), QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                                       "TOTAL, CFOP, CST_ICMS, CST_PIS, CST_COFINS) VALUES (1, 20, 1, 1, 10, 7.5, 0, 75, "
                                       "2102, 90, 98, 98)"));
        const DocumentoNFe d = MontarDocumentoNFeEntrada(db.conn(), 1, 20);
        // A non-fatal check: the function still returns the text, empty or not, and the caller's
        // own checks go on to print it. The invoice is dated June 2025 here, so it must build
        // without any IBS/CBS set.
        EXPECT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
        return QString::fromUtf8(d.xml);
    }
    TestDatabase db;
};

TEST_F(NFeEntradaPropria, EmitenteFornecedorETransportador)
{
    struct Caso {
        const char *frete;
        const char *transporte;
    };
    // Both fragments run on to the opening of vol, so they also prove that nothing stands in
    // between. With "9", modFrete is followed directly by vol although the row still names carrier
    // 1.
    const Caso casos[] = {
        {"0", "<transp><modFrete>0</modFrete><transporta><CNPJ>33444555000172</CNPJ><xNome>TRANSPORTES RAPIDOS</xNome>"
              "<IE>1234567890</IE><xEnder>RODOVIA BR 376</xEnder><xMun>Maringá</xMun><UF>PR</UF></transporta>"
              "<veicTransp><placa>ABC1234</placa><UF>PR</UF><RNTC>12345678</RNTC></veicTransp><vol>"},
        // no freight: neither carrier nor vehicle
        {"9", "<transp><modFrete>9</modFrete><vol>"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.frete);
        // documento() inserts the same keys again, so both tables are emptied before each case,
        // the items ahead of the invoice they belong to.
        exec(db.conn(), QStringLiteral("DELETE FROM NF_ENTRADA_ITEM"));
        exec(db.conn(), QStringLiteral("DELETE FROM NF_ENTRADA"));
        const QString doc = documento(QString::fromLatin1(c.frete));
        EXPECT_TRUE(doc.contains(QStringLiteral(
            "<emit><CNPJ>12345678000195</CNPJ><xNome>FERRAGENS MODELO LTDA</xNome>"
            "<xFant>FERRAGENS MODELO</xFant><enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro>"
            "<cMun>4115200</cMun><xMun>Maringá</xMun><UF>PR</UF><CEP>87010000</CEP><cPais>1058</cPais>"
            "<xPais>BRASIL</xPais><fone>4432251234</fone></enderEmit><IE>9012345678</IE><CRT>3</CRT></emit>")))
            << doc.toStdString();
        EXPECT_TRUE(doc.contains(QStringLiteral(
            "<dest><CNPJ>33444555000172</CNPJ><xNome>%1</xNome><enderDest><xLgr>RUA DA PRAIA</xLgr><nro>10</nro>"
            "<xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro><cMun>4314902</cMun><xMun>Porto Alegre</xMun><UF>RS</UF>"
            "<CEP>90010000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais><fone>5132221234</fone></enderDest>"
            "<indIEDest>1</indIEDest><IE>0961234567</IE></dest>")
                                     .arg(Homologacao)))
            << doc.toStdString();
        // The literal pins the widths as well as the values: the product code is padded to seven
        // digits, quantities have four decimals, unit values ten and the item's value two.
        EXPECT_TRUE(doc.contains(QStringLiteral(
            "<det nItem=\"1\"><prod><cProd>0000001</cProd><cEAN>7891234567895</cEAN><xProd>PARAFUSO 10MM</xProd>"
            "<NCM>73181500</NCM><CFOP>2102</CFOP><uCom>UN</uCom><qCom>10.0000</qCom><vUnCom>7.5000000000</vUnCom>"
            "<vProd>75.00</vProd><cEANTrib>7891234567895</cEANTrib><uTrib>UN</uTrib><qTrib>10.0000</qTrib>"
            "<vUnTrib>7.5000000000</vUnTrib><indTot>1</indTot></prod>")))
            << doc.toStdString();
        // Decoded as UTF-8 because the fragment holds an accented city name, which a Latin-1
        // reading would break.
        EXPECT_TRUE(doc.contains(QString::fromUtf8(c.transporte))) << doc.toStdString();
    }
}

// The company's own inbound NF-e of 2026 carries its items' IBS and CBS from
// the tax set of the entry (the supplier's state to the company's), and is
// refused naming that set while it lacks them.
TEST_F(NFeEntradaPropria, IbsECbsDoConjuntoDaEntradaEm2026)
{
    TributacaoIbsCbs(db.conn());
    documento(QStringLiteral("9"));
    // The date is moved after documento() has proved that the same rows build in 2025, so the
    // refusal below comes from the year alone.
    exec(db.conn(), QStringLiteral("UPDATE NF_ENTRADA SET EMISSAO = '2026-06-10'"));
    DocumentoNFe d = MontarDocumentoNFeEntrada(db.conn(), 1, 20);
    EXPECT_FALSE(d.gerado);
    EXPECT_TRUE(d.mensagens.contains(QStringLiteral(
        "Item 1 (produto 1): não há conjunto de tributação (transação 9, grupo de tributação 1, de RS para PR) para o "
        "IBS/CBS; cadastre-o em Grupos de Tributação > Conjuntos de Tributação.")))
        << d.mensagens.join(QLatin1Char('\n')).toStdString();
    // The key repeats what the refusal named: transaction 9, tax group 1, from RS to PR. A set for
    // another route or group would leave the item refused.
    exec(db.conn(), QStringLiteral("INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, "
                                   "CFOP, ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS, CST_IBSCBS, CCLASSTRIB) "
                                   "VALUES (1, 9, 1, 3, 'RS', 'PR', 2102, 1, 90, 'COMPRA RS', 98, 98, '000', '000001')"));
    d = MontarDocumentoNFeEntrada(db.conn(), 1, 20);
    ASSERT_TRUE(d.gerado) << d.mensagens.join(QLatin1Char('\n')).toStdString();
    const QString doc = QString::fromUtf8(d.xml);
    // The item row has no ICMS, PIS or COFINS amounts to take off, so the base is the whole 75.00.
    EXPECT_TRUE(doc.contains(QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>75.00</vBC>")))
        << doc.toStdString();
    EXPECT_TRUE(doc.contains(QStringLiteral("<IBSCBSTot><vBCIBSCBS>75.00</vBCIBSCBS>")));
}

} // namespace
