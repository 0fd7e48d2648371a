// Building NF-e documents of outbound invoices of 20 items on the embedded
// engine: 1,000 invoices read from their rows (invoice, company, customer,
// carrier, items, instalments) and written through the XML writer into
// their files, as the emission does before signing; the same 1,000 built,
// signed with the company's A1 certificate and validated against the
// schema, as a batch of emissions does before sending (aim: under 5 s in
// all); and the writer alone on the same document, to show what the reads
// cost beside the writing.
#include "bench/bench_database.h"
#include "invoicing/nfe/nfe_document.h"
#include "invoicing/nfe/nfe_xml_writer.h"
#include "tests/invoicing/nfe/nfe_fixture.h"
#include "nfe_test_signature.h"
#include "bench_main.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

constexpr int kNotas = 1000;
constexpr int kItens = 20;

struct Fixture {
    BancoDeMedicao banco{QStringLiteral("nfe.fdb")};
    Connection c;
    QTemporaryDir pasta;

    Fixture()
    {
        c.params().database = banco.opcoes.address;
        c.Open();
        using namespace nfefixture;
        Cadastros(c);
        NotaNF n;
        n.pedido = 1;
        for (int i = 1; i <= kItens; ++i) {
            Produto(c, 1, i, QStringLiteral("PRODUTO DE TESTE %1").arg(i), QStringLiteral("7891234567895"));
            ItemNF item;
            item.produto = i;
            item.cstIcms = i % 4 == 0 ? 10 : i % 4 == 1 ? 20 : 0;
            item.qtd = i;
            item.valor = 10 + i;
            item.aliquotaIcms = 18;
            item.bcIcms = (10 + i) * i * (item.cstIcms == 20 ? 0.6 : 1.0);
            item.aliquotaPis = 1.65, item.bcPis = item.bcIcms, item.aliquotaCofins = 7.6, item.bcCofins = item.bcIcms;
            if (item.cstIcms == 10)
                item.iva = 40, item.aliquotaInterna = 18, item.bcSt = item.bcIcms * 1.4, item.st = item.bcIcms * 0.072;
            n.itens.push_back(item);
        }
        const double p = n.total() / 3;
        n.parcelas = {{QDate(2025, 7, 10), p}, {QDate(2025, 8, 9), p}, {QDate(2025, 9, 8), p}};
        Gravar(c, n);
        // the other invoices as copies of the first, each of its own order
        Query q(&c);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, CHAVE, SITUACAO_DOCUMENTO, CANCELADA, MODELO, "
            "SERIE, EMISSAO, PEDIDO, ROMANEIO, CLIENTE, FORMAPGTO, TOTAL_PRODUTO, DESCONTO, TOTAL, "
            "BASE_CALCULO_SUBSTITUICAO, ICMS_SUBSTITUICAO, IPI, TRANSPORTADOR, FRETE_TIPO, TIPO_FRETE, FRETE, SEGURO, "
            "QUANTIDADE, FINALIDADE_EMISSAO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
            "SELECT EMPRESA, :I, TRANSACAO, NF + :I, CHAVE, SITUACAO_DOCUMENTO, CANCELADA, MODELO, SERIE, EMISSAO, "
            ":I, ROMANEIO, CLIENTE, FORMAPGTO, TOTAL_PRODUTO, DESCONTO, TOTAL, BASE_CALCULO_SUBSTITUICAO, "
            "ICMS_SUBSTITUICAO, IPI, TRANSPORTADOR, FRETE_TIPO, TIPO_FRETE, FRETE, SEGURO, QUANTIDADE, "
            "FINALIDADE_EMISSAO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA FROM NF_SAIDA "
            "WHERE EMPRESA = 1 AND NUMERO = 1; "
            "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, ALIQUOTA, CFOP, "
            "CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, "
            "ALIQUOTA_SUBSTITUICAO, ALIQUOTA_INTERNA, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, "
            "BASE_CALCULO_ST, BASE_CALCULO_IPI, SUBSTITUICAO, PREDBCST, PCREDSN, ICMSSN) "
            "SELECT EMPRESA, :I, ITEM, PRODUTO, QTD, VALOR, DESCONTO, TOTAL, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, "
            "CST_COFINS, CST_IPI, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, "
            "ALIQUOTA_INTERNA, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_ST, "
            "BASE_CALCULO_IPI, SUBSTITUICAO, PREDBCST, PCREDSN, ICMSSN FROM NF_SAIDA_ITEM "
            "WHERE EMPRESA = 1 AND NUMERO = 1; "
            "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
            "SELECT 100000 + :I, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, :I FROM RECEBER "
            "WHERE RECEBER = 1001; "
            "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
            "SELECT (100000 + :I) * 10 + PARCELA, 100000 + :I, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO "
            "FROM RECEBER_PARCELA WHERE RECEBER = 1001; "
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

// 1,000 invoices read and written into their files (argument 1), or kept
// in memory (0)
void BM_MilDocumentosNFe(benchmark::State &state)
{
    Fixture &f = fixture();
    OpcoesDocumentoNFe o;
    if (state.range(0))
        o.pasta = f.pasta.path() + QLatin1Char('/');
    MontadorNFe montador(f.c);
    for (auto _ : state) {
        for (int n = 1; n <= kNotas; ++n) {
            const DocumentoNFe d = montador.Montar(1, n, o);
            if (!d.gerado) {
                state.SkipWithError("documento não gerado");
                return;
            }
            benchmark::DoNotOptimize(d.xml.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_MilDocumentosNFe)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

// 1,000 invoices built as the emission builds each one (MontarDocumentoNFe
// on the connection, the document written into its file): nothing kept from
// one document to the next but what the connection keeps
void BM_MilNFePeloCaminhoDaEmissao(benchmark::State &state)
{
    Fixture &f = fixture();
    OpcoesDocumentoNFe o;
    o.pasta = f.pasta.path() + QLatin1Char('/');
    for (auto _ : state) {
        for (int n = 1; n <= kNotas; ++n) {
            const DocumentoNFe d = MontarDocumentoNFe(f.c, 1, n, o);
            if (!d.gerado) {
                state.SkipWithError("documento não gerado");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_MilNFePeloCaminhoDaEmissao)->Unit(benchmark::kMillisecond)->Iterations(1);

// the company's A1 certificate made once; none (the benchmark stopped with
// its reason) where openssl cannot make it
AssinadorTeste *certificado(benchmark::State &state)
{
    static AssinadorTeste cert;
    if (cert.util)
        return &cert;
    state.SkipWithError("certificados de teste indisponíveis (openssl)");
    return nullptr;
}

// 1,000 invoices built in memory, each signed and validated
void BM_MilNFeMontadasAssinadasEValidadas(benchmark::State &state)
{
    Fixture &f = fixture();
    AssinadorTeste *assinador = certificado(state);
    if (!assinador)
        return;
    AssinadorTeste &cert = *assinador;
    MontadorNFe montador(f.c);
    for (auto _ : state) {
        for (int n = 1; n <= kNotas; ++n) {
            const DocumentoNFe d = montador.Montar(1, n);
            int codigo = 0, erros = 0;
            QString mensagem, lista;
            const QString assinado = cert.assinar(QString::fromUtf8(d.xml), codigo, mensagem);
            if (!d.gerado || codigo != nfecodigo::Assinado ||
                cert.util->ValidaXML(assinado, 68, mensagem, erros, lista) != nfecodigo::Valido) {
                state.SkipWithError(("documento não gerado, assinado ou válido: " + lista + mensagem).toStdString().c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_MilNFeMontadasAssinadasEValidadas)->Unit(benchmark::kMillisecond)->Iterations(1);

// the signing alone: the 1,000 documents built before the time starts, then
// each signed with the company's A1 certificate (no validation)
void BM_AssinarMilNFe(benchmark::State &state)
{
    Fixture &f = fixture();
    AssinadorTeste *assinador = certificado(state);
    if (!assinador)
        return;
    AssinadorTeste &cert = *assinador;
    MontadorNFe montador(f.c);
    std::vector<QString> documentos;
    for (int n = 1; n <= kNotas; ++n)
        documentos.push_back(QString::fromUtf8(montador.Montar(1, n).xml));
    for (auto _ : state) {
        for (const QString &documento : documentos) {
            int codigo = 0;
            QString mensagem;
            const QString assinado = cert.assinar(documento, codigo, mensagem);
            if (codigo != nfecodigo::Assinado) {
                state.SkipWithError(("documento não assinado: " + mensagem).toStdString().c_str());
                return;
            }
            benchmark::DoNotOptimize(assinado.size());
        }
    }
    state.SetItemsProcessed(state.iterations() * kNotas);
}
BENCHMARK(BM_AssinarMilNFe)->Unit(benchmark::kMillisecond)->Iterations(1);

// the writer alone: the same document of 20 items in memory
void BM_EscritorNFe(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray modelo = MontarDocumentoNFe(f.c, 1, 1).xml;
    for (auto _ : state) {
        QString arquivo;
        TNFe::CriarXML(QString(), QStringLiteral("41250612345678000195550010000012341000012349"), QString(),
                       QStringLiteral("4.00"), arquivo);
        TIDENTIFICACAO ide;
        ide.Gerar();
        for (int i = 1; i <= kItens; ++i) {
            TPRODUTO p;
            p.nItem = i;
            p.cProd = QStringLiteral("0000001");
            p.cEAN = p.cEANTrib = QStringLiteral("7891234567895");
            p.xProd = QStringLiteral("PRODUTO DE TESTE");
            p.qCom = p.qTrib = i;
            p.vUnCom = p.vUnTrib = 10;
            p.vProd = 10 * i;
            p.Gerar();
            TIMPOSTO imp;
            imp.Abrir();
            TICMS icms;
            icms.CST = QStringLiteral("00");
            icms.Gerar(icms.CST);
            TPIS pis;
            pis.Gerar(QStringLiteral("01"));
            TCOFINS cofins;
            cofins.Gerar(QStringLiteral("01"));
            imp.infAdProd = QStringLiteral("Valor do imposto Conforme(Lei Federal 12.741) R$: 1,00");
            imp.Fechar();
        }
        TTOTAL().Gerar();
        TNFe::Fechar();
        benchmark::DoNotOptimize(TNFe::Documento().size());
    }
    state.counters["bytes_do_documento_lido"] = double(modelo.size());
}
BENCHMARK(BM_EscritorNFe)->Unit(benchmark::kMicrosecond);

const bool metas[] = {
    medicao::Meta("1.000 NF-e pelo caminho da emissão (ms)", {"BM_MilNFePeloCaminhoDaEmissao"}, 5000.0),
    medicao::Meta("1.000 NF-e montadas, assinadas e validadas (ms)", {"BM_MilNFeMontadasAssinadasEValidadas"}, 5000.0),
    medicao::Meta("1.000 NF-e assinadas (ms)", {"BM_AssinarMilNFe"}, 3600.0),
};

} // namespace
