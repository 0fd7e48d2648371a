// An imported document is what it says only with proof: forged signers,
// forged or foreign protocols, forged cancellations and instalments that do
// not add up are refused with their reason and write nothing; a protocol
// the authority signed goes in.
#include "import_seed.h"
#include "xml_fixture.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "purchases/nfe_import/nfe_import.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace xmlteste;
using namespace importacao_semente;

namespace
{

// the rows an import writes, counted
std::vector<int> contagemConfianca(Connection &c)
{
    // The seven table counts keep the order of the list and the cancelled count comes last, so two
    // results can be compared whole with ==.
    std::vector<int> r;
    for (const char *t : {"NF_ENTRADA", "NF_ENTRADA_ITEM", "NF_SAIDA", "PAGAR", "PAGAR_PARCELA", "FORNECEDOR", "PRODUTO"})
        r.push_back(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))));
    // Cancelling updates a row instead of adding one, so the table counts alone would not notice
    // it; this last number does.
    r.push_back(inteiro(c, QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE CANCELADA = 'S'")));
    return r;
}

// A1 certificate that signed itself, naming `cnpj`: what anybody can make
struct AutoAssinado {
    // Holds a.key, a.pem and certificados/a.pfx and removes them with itself. It is declared
    // before util, so util is destroyed first and never outlives its folder.
    QTemporaryDir pasta;
    std::unique_ptr<NFeUtil> util;
    // nome is the certificate's common name and also the name Assinar is asked for. erro keeps
    // what openssl printed when a step failed.
    QString nome, erro;

    // Success is told by util: it stays null when openssl fails, so a test must assert on it
    // before calling assinar.
    explicit AutoAssinado(const QString &cnpj)
    {
        nome = QStringLiteral("FORJADA LTDA:") + cnpj;
        QDir().mkpath(pasta.filePath(QStringLiteral("certificados")));
        // The same password goes to openssl and to the test vault below; NFeUtil needs both to
        // agree to open the .pfx.
        const QString senha = QStringLiteral("teste-%1").arg(QDateTime::currentMSecsSinceEpoch());
        // Runs openssl inside the temporary folder, which is why the file names in the arguments
        // are relative. A timeout of 60 s, a crash or a non-zero exit code all count as failure.
        auto openssl = [&](const QStringList &args) {
            QProcess p;
            p.setWorkingDirectory(pasta.path());
            p.start(QStringLiteral("openssl"), args);
            const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            if (!ok)
                erro = QString::fromLocal8Bit(p.readAllStandardError());
            return ok;
        };
        // Must be set before openssl starts, because the child process takes its environment at
        // that moment; the second command reads the password through env:.
        qputenv("ERP_TESTE_SENHA_PFX", senha.toUtf8());
        // Two steps joined by &&: the first writes the key and a certificate signed by that same
        // key, the second packs both into the .pfx and runs only if the first worked. The subject
        // says O=ICP-Brasil, so the name alone looks right while no authority stands behind it.
        const bool ok =
            openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                     QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("a.key"), QStringLiteral("-out"),
                     QStringLiteral("a.pem"), QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-subj"),
                     QStringLiteral("/C=BR/O=ICP-Brasil/CN=") + nome}) &&
            openssl({QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"), QStringLiteral("a.key"),
                     QStringLiteral("-in"), QStringLiteral("a.pem"), QStringLiteral("-out"),
                     QStringLiteral("certificados/a.pfx"), QStringLiteral("-passout"),
                     QStringLiteral("env:ERP_TESTE_SENHA_PFX")});
        // Comes before the early return, so the password leaves the environment on failure too.
        qunsetenv("ERP_TESTE_SENHA_PFX");
        if (!ok)
            return;
        AjustesNFeUtil a;
        a.pastaCertificados = pasta.filePath(QStringLiteral("certificados"));
        a.cofre = std::make_shared<CofreSenhasTeste>(senha);
        util = std::make_unique<NFeUtil>(a);
    }
    // Signs the element named by elemento (infNFe for an invoice, infCanc for a cancellation) and
    // returns the document as UTF-8. The code and message from Assinar are dropped, so the caller
    // has only the returned bytes to go by.
    QByteArray assinar(const QByteArray &xml, const char *elemento)
    {
        int codigo = 0;
        QString msg;
        return util->Assinar(QString::fromUtf8(xml), QString::fromLatin1(elemento), nome, codigo, msg).toUtf8();
    }
};

class ImportacaoConfiancaTest : public ::testing::Test
{
protected:
    // Both signers are made once and shared by the tests of the suite; the database is an ordinary
    // member, so each test starts with a new one.
    static void SetUpTestSuite()
    {
        assinador = NovoAssinadorConfiavel();
        // a certificate chained to no trusted authority, issued to the supplier
        desconhecido = new AssinadorTeste(CnpjFornecedor);
    }
    static void TearDownTestSuite()
    {
        delete assinador;
        delete desconhecido;
        assinador = desconhecido = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null util.
        ASSERT_TRUE(assinador->util) << assinador->erro.toStdString();
        ASSERT_TRUE(desconhecido->util) << desconhecido->erro.toStdString();
        cadastros(c());
    }
    Connection &c() { return db.conn(); }
    // Imports for company 1 through the same call for each case. The documents with 2 instalments
    // pass plano 2; the others keep 1.
    ResultadoArquivoXML importar(const QByteArray &a, int plano = 1)
    {
        return ImportarNFeEntrada(c(), 1, a, parametros(plano), autor(), contadores);
    }

    static AssinadorTeste *assinador, *desconhecido;
    TestDatabase db;
    ContadoresCadastro contadores;
};
AssinadorTeste *ImportacaoConfiancaTest::assinador = nullptr;
AssinadorTeste *ImportacaoConfiancaTest::desconhecido = nullptr;

// the authority that signs protocols (its CNPJ is neither party's)
const QString kCnpjAutoridade = QStringLiteral("46377222000129");

// Builds the fixture's invoice under its own number, so the documents of one test do not collide.
// The total is split evenly, one instalment every 30 days: with parcelas 2 and a total of 20.00,
// two of 10.00 fall due 30 and 60 days after issue.
Nota notaConfianca(int numero, int parcelas = 0)
{
    Nota n;
    n.numero = numero;
    for (int k = 1; k <= parcelas; ++k)
        n.parcelas.push_back({n.emissao.addDays(30 * k), total(n) / parcelas});
    return n;
}

// Each forged file must be refused for its own reason and leave the counts as they were. A sound
// file closes the test, so a check that simply refused everything would fail here.
TEST_F(ImportacaoConfiancaTest, ForgedSignersProtocolsAndBillingsAreRefusedAndWriteNothing)
{
    AutoAssinado forjado(CnpjFornecedor);
    ASSERT_TRUE(forjado.util) << forjado.erro.toStdString();
    AssinadorTeste &fornecedor = AssinadorDe(CnpjFornecedor);
    AssinadorTeste &autoridade = AssinadorDe(kCnpjAutoridade);

    // a self-signed certificate naming the supplier, with a protocol made to match
    const Nota n1 = notaConfianca(61);
    const QByteArray autoAssinada = Envolver(forjado.assinar(Gerar(n1), "infNFe"), n1.chave());
    // a document of a date its signer's certificate did not cover yet
    Nota antiga = notaConfianca(62);
    // Changed before Arquivo signs the note, so the signature matches the content and only the
    // date is wrong; the expected reason prints this date.
    antiga.emissao = QDate(2019, 6, 3);
    // a homologation protocol over a production document
    Nota producao = notaConfianca(63);
    producao.tpAmb = QStringLiteral("1");
    // the protocol's infProt altered after the authority signed it
    QByteArray alterado = ProtocoloAssinadoPor(autoridade, Arquivo(*assinador, notaConfianca(66)));
    // The new number has the same length and the signature stays as it was, so only the signed
    // content differs. Were the old text not found, replace would change nothing and the file
    // would still carry a matching signature.
    alterado.replace("<nProt>135260000000001</nProt>", "<nProt>135260000000999</nProt>");
    // 2 instalments adding to 100 times the total
    Nota cobranca = notaConfianca(67, 2);
    // Two instalments of 10.00 become two of 1000.00, hence the 2000,00 against 20,00 in the
    // expected message. It happens before signing, so the signature cannot be the cause of the
    // refusal.
    for (auto &parcela : cobranca.parcelas)
        parcela.second *= 100;

    // Taken after SetUp has filled the registers and before the first case, so seeded rows are
    // part of the baseline.
    const std::vector<int> antes = contagemConfianca(c());
    // motivo is a fragment of the expected message. Checking it keeps a case from passing because
    // the file was refused for some other fault.
    const struct {
        const char *nome;
        QByteArray arquivo;
        int plano;
        const char *motivo;
    } casos[] = {
        {"certificado autoassinado", autoAssinada, 1, "ICP-Brasil"},
        {"AC desconhecida", Arquivo(*desconhecido, notaConfianca(64)), 1, "ICP-Brasil"},
        {"certificado ainda não válido na emissão", Arquivo(fornecedor, antiga), 1, "ainda não era válido em 03/06/2019"},
        {"protocolo de homologação", Arquivo(fornecedor, producao), 1, "homologação"},
        {"protocolo assinado pelo emitente", ProtocoloAssinadoPor(fornecedor, Arquivo(fornecedor, notaConfianca(65))),
         1, "próprio emitente"},
        {"protocolo assinado fora da ICP-Brasil",
         ProtocoloAssinadoPor(*desconhecido, Arquivo(fornecedor, notaConfianca(68))), 1, "não foi assinado pela autoridade"},
        {"protocolo alterado depois de assinado", alterado, 1, "não confere"},
        {"parcelas que não somam o total", Arquivo(fornecedor, cobranca), 2, "somam 2000,00 e o total da nota é 20,00"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const ResultadoArquivoXML r = importar(caso.arquivo, caso.plano);
        EXPECT_EQ(r.situacao, SituacaoArquivo::Recusado);
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(caso.motivo))) << r.mensagem.toStdString();
        // Compared after every case, not once at the end, so the trace names the case that wrote
        // something.
        EXPECT_EQ(contagemConfianca(c()), antes);
    }

    // the same document with the protocol the authority signed goes in,
    // with its instalments
    const ResultadoArquivoXML r = importar(ProtocoloAssinadoPor(autoridade, Arquivo(fornecedor, notaConfianca(69, 2))), 2);
    // A fatal assertion, because r.pagar below has meaning only when the import went through.
    ASSERT_EQ(r.situacao, SituacaoArquivo::Importado) << r.mensagem.toStdString();
    EXPECT_EQ(inteiro(c(), QStringLiteral("SELECT COUNT(*) FROM PAGAR_PARCELA WHERE PAGAR = %1").arg(r.pagar)), 2);
}

// The invoice goes in first, so there is a row a forged cancellation could mark; without it the
// unchanged counts would prove nothing.
TEST_F(ImportacaoConfiancaTest, AForgedCancellationNeverCancelsTheCompanysOwnInvoice)
{
    // the company's own authorised invoice, imported from its folder
    ParametrosImportacao p = parametros();
    Nota propria = notaConfianca(710);
    // Issuer, state and municipality change together, before the key is taken and the file signed,
    // so document and key describe the same issuer.
    propria.emitente = CnpjEmpresa;
    propria.ufEmitente = QStringLiteral("PR");
    propria.municipioEmitente = QStringLiteral("4115200");
    ASSERT_EQ(ImportarArquivoPasta(c(), 1, Arquivo(*assinador, propria), p, autor(), contadores).situacao,
              SituacaoArquivo::Importado);

    AutoAssinado forjado(CnpjEmpresa);
    ASSERT_TRUE(forjado.util) << forjado.erro.toStdString();
    const QByteArray cancelamento = ArquivoCancelamento(*assinador, propria.chave());
    // Cuts the genuine file at its signature and closes the two open elements again. The result is
    // a well-formed cancellation with no signature, ready for a forger to sign.
    const QByteArray semAssinatura = cancelamento.left(cancelamento.indexOf("<Signature")) + "</cancNFe></procCancNFe>";
    // another firm's genuine certificate, a key of its own before the one it cancels
    QByteArray isca = ArquivoCancelamento(AssinadorDe(CnpjFornecedor), propria.chave());
    // The decoy key goes in front of cancNFe, outside the signed infCanc, so the supplier's
    // signature still matches. Code that took the first chNFe it met would compare the signer with
    // the wrong invoice.
    isca.replace("versao=\"2.00\"><cancNFe", "versao=\"2.00\"><chNFe>" + notaConfianca(1).chave().toLatin1() +
                                                 "</chNFe><cancNFe");
    // the key named in the Id is not the key the signed element cancels
    QByteArray idTrocado = semAssinatura;
    // Only the chNFe element changes; the Id still names the company's invoice. The file is signed
    // after this, so the disagreement between the two keys is what is left to refuse.
    idTrocado.replace("<chNFe>" + propria.chave().toLatin1(), "<chNFe>" + notaConfianca(1).chave().toLatin1());
    int codigo = 0;
    QString mensagem;
    AssinadorTeste &fornecedor = AssinadorDe(CnpjFornecedor);
    const QByteArray idTrocadoAssinado =
        fornecedor.util->Assinar(QString::fromUtf8(idTrocado), QStringLiteral("infCanc"),
                                 fornecedor.pki.nomeCertificado(), codigo, mensagem)
            .toUtf8();
    // a certificate of no trusted authority, issued to the company
    AssinadorTeste alheio(CnpjEmpresa);
    ASSERT_TRUE(alheio.util) << alheio.erro.toStdString();

    // The baseline now includes the company's invoice, not cancelled, so marking it would change
    // the last number of the vector.
    const std::vector<int> antes = contagemConfianca(c());
    const struct {
        const char *nome;
        QByteArray arquivo;
        const char *motivo;
    } casos[] = {
        {"autoassinado com o CNPJ da empresa", forjado.assinar(semAssinatura, "infCanc"), "ICP-Brasil"},
        {"AC desconhecida", ArquivoCancelamento(alheio, propria.chave()), "ICP-Brasil"},
        {"certificado de outra firma com chave isca", isca, "não é o do emitente"},
        {"Id de outra chave", idTrocadoAssinado, "qual NF-e cancela"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const ResultadoArquivoXML r = ProcessarCancelamento(c(), 1, caso.arquivo);
        EXPECT_EQ(r.situacao, SituacaoArquivo::Recusado);
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(caso.motivo))) << r.mensagem.toStdString();
        EXPECT_EQ(contagemConfianca(c()), antes);
    }
    // the issuer's own cancellation cancels it
    EXPECT_EQ(ProcessarCancelamento(c(), 1, cancelamento).situacao, SituacaoArquivo::Cancelado);
}

} // namespace
