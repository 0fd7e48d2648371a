// The NFC-e settings of a company: its own environment, the web-service code
// in lower case, the QR settings, the CSC unsealed from the company row (a
// seal this installation cannot open gives no CSC), the Simples warning.
#include "edocs/nfce/nfce_settings.h"

#include "core/config/deployment.h"
#include "tests/invoicing/nfe/nfe_fixture.h"
#include "test_settings.h"
#include "testdb.h"

#include <gtest/gtest.h>

TEST(NFCeSettings, CompanyRowGivesTheNFCeSettingsWithTheCSCUnsealed)
{
    TestDatabase db;
    InstalacaoDoTeste instalacao(PastaInstalacaoDoTeste());
    Deployment::ensure(instalacao.pasta());
    Deployment::load(instalacao.pasta());
    nfefixture::Cadastros(db.conn());
    const QString csc = QStringLiteral("CSC-DE-TESTE-0123456789");
    nfefixture::exec(db.conn(),
                     QStringLiteral("UPDATE EMPRESA SET NFE_WS = ' SVRS ', NFCE_AMBIENTE = '1 - PRODUCAO', "
                                    "NFCE_ID = '000001', NFCE_CSC = :CSC, NFCE_VERSAOQRCODE = '2', "
                                    "NFCE_HTTP = ' https://qr.exemplo.gov.br/nfce ' WHERE EMPRESA = 1"),
                     {Deployment::current().seal(csc)});
    nfefixture::exec(db.conn(), QStringLiteral("UPDATE EMPRESA SET NFCE_CSC = 'aesgcm$nao-abre' WHERE EMPRESA = 2"));

    const ParametrosNFCe p = CarregarParametrosNFCe(db.conn(), 1);
    ASSERT_TRUE(p.emissao.encontrada);
    EXPECT_EQ(p.emissao.ambiente, 1); // NFCE_AMBIENTE, not the NF-e's homologation
    EXPECT_EQ(p.emissao.ws, QStringLiteral("svrs"));
    EXPECT_EQ(p.idToken, QStringLiteral("000001"));
    EXPECT_EQ(p.csc, csc);
    EXPECT_FALSE(p.cscIlegivel);
    EXPECT_EQ(p.versaoQRCode, QStringLiteral("2"));
    EXPECT_EQ(p.enderecoQR, QStringLiteral("https://qr.exemplo.gov.br/nfce"));
    EXPECT_FALSE(p.emissao.simplesSemFaixa);

    // the Simples company without its table row; a seal that does not open
    const ParametrosNFCe simples = CarregarParametrosNFCe(db.conn(), 2);
    EXPECT_TRUE(simples.emissao.simplesSemFaixa);
    EXPECT_EQ(simples.emissao.ambiente, 2);
    EXPECT_TRUE(simples.csc.isEmpty());
    EXPECT_TRUE(simples.cscIlegivel);
    EXPECT_TRUE(AvisoSimplesSemFaixa().startsWith(QStringLiteral("Atenção: Empresa optante pelo simples nacional !")));

    EXPECT_FALSE(CarregarParametrosNFCe(db.conn(), 9).emissao.encontrada);
}
