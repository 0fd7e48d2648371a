// 1,000 NFC-e of 5 items on the embedded engine, each read from its rows
// and built, signed with its QR code (AssinarNFCe400) and validated against
// the schema, as a day of counter sales is sent (aim: under 3 s in all).
#include "bench/bench_database.h"
#include "edocs/nfce/nfce_document.h"
#include "tests/invoicing/nfe/nfe_fixture.h"
#include "nfe_test_signature.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

constexpr int kNotas = 1000;
constexpr int kItens = 5;

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("nfce.fdb")};
    Connection c;

    Fixture()
    {
        c.params().database = banco.opcoes.address;
        c.Open();
        using namespace nfefixture;
        Cadastros(c);
        NotaNF n;
        n.cliente = ClienteSP;
        n.tipoFrete = QStringLiteral("9");
        for (int i = 1; i <= kItens; ++i) {
            Produto(c, 1, i, QStringLiteral("PRODUTO DE TESTE %1").arg(i), QStringLiteral("7891234567895"));
            ItemNF item;
            item.produto = i;
            item.cstPis = 49, item.cstCofins = 49;
            item.qtd = i;
            item.valor = 10 + i;
            n.itens.push_back(item);
        }
        Gravar(c, n);
        // the other invoices as copies of the first
        Query q(&c);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, CHAVE, SITUACAO_DOCUMENTO, CANCELADA, MODELO, "
            "SERIE, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TOTAL_PRODUTO, DESCONTO, TOTAL, TRANSPORTADOR, "
            "FRETE_TIPO, TIPO_FRETE, FINALIDADE_EMISSAO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
            "SELECT EMPRESA, :I, TRANSACAO, NF + :I, CHAVE, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, EMISSAO, "
            "ROMANEIO, CLIENTE, FORMAPGTO, TOTAL_PRODUTO, DESCONTO, TOTAL, TRANSPORTADOR, FRETE_TIPO, TIPO_FRETE, "
            "FINALIDADE_EMISSAO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA FROM NF_SAIDA "
            "WHERE EMPRESA = 1 AND NUMERO = 1; "
            "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, ALIQUOTA, CFOP, "
            "CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, "
            "BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS) "
            "SELECT EMPRESA, :I, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, "
            "CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, BASE_CALCULO_ICMS, "
            "BASE_CALCULO_PIS, BASE_CALCULO_COFINS FROM NF_SAIDA_ITEM WHERE EMPRESA = 1 AND NUMERO = 1; "
            "I = I + 1; END END")
                     .arg(kNotas));
        q.ExecSQL();
    }
};

Fixture &fixture()
{
    static std::unique_ptr<Fixture> f(new Fixture);
    return *f;
}

void BM_MilNFCeMontadasAssinadasEValidadas(benchmark::State &state)
{
    Fixture &f = fixture();
    static AssinadorTeste cert;
    if (!cert.util) {
        state.SkipWithError("certificados de teste indisponíveis (openssl)");
        return;
    }
    const QString url = QStringLiteral("https://www.sefaz.exemplo.gov.br/nfce/qrcode");
    const QString consulta = QStringLiteral("www.sefaz.exemplo.gov.br/nfce/consulta");
    MontadorNFCe montador(f.c);
    for (auto _ : state) {
        for (int n = 1; n <= kNotas; ++n) {
            const DocumentoNFCe d = montador.Montar(1, n);
            int codigo = 0, erros = 0;
            QString mensagem, lista;
            const QString assinado =
                cert.util->AssinarNFCe400(QString::fromUtf8(d.xml), cert.pki.nomeCertificado(), 2,
                                          QStringLiteral("1"), QStringLiteral("CSC-DE-MEDICAO"), url, consulta,
                                          codigo, mensagem);
            if (!d.gerado || codigo != nfecodigo::Assinado ||
                cert.util->ValidaXML(assinado, 68, mensagem, erros, lista) != nfecodigo::Valido) {
                state.SkipWithError(("NFCe não gerada, assinada ou válida: " + d.mensagens.join(QLatin1Char('|')) +
                                     lista + mensagem)
                                        .toStdString()
                                        .c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_MilNFCeMontadasAssinadasEValidadas)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
