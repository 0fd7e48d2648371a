#include "nfce_document.h"

#include "core/config/new_database.h"
#include "core/data/connection.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"
#include "invoicing/nfe/nfe_item_values.h"
#include "invoicing/nfe/nfe_shared_groups.h"
#include "invoicing/nfe/nfe_time_zone.h"
#include "invoicing/nfe/nfe_xml_writer.h"
#include "invoicing/query_rows.h"

#include <QFile>

#include <cmath>

namespace {

using Linhas = LinhasConsulta;

double arredondar(double v) { return std::round(v * 100.0) / 100.0; }
QString pad(const QString &s, int n) { return PadL(s, n, QLatin1Char('0')); }
// an amount as the screens show money: "1.234,56"
QString dinheiro(double v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

const char kSqlNota[] =
    "select N.NF, N.SERIE, N.CHAVE, N.EMISSAO, N.FINALIDADE_EMISSAO, N.CLIENTE, N.TOTAL, N.BASE_CALCULO_ICMS, "
    "N.ICMS, N.PIS, N.COFINS, N.DESCONTO, N.FRETE, N.SEGURO, N.DESPESAS, T.DESCRICAO as NOME_TRANSACAO, "
    "(select E.NFCE_AMBIENTE from EMPRESA E where E.EMPRESA = N.EMPRESA) as NFCE_AMBIENTE from NF_SAIDA N "
    "left join TRANSACAO T on T.EMPRESA = N.EMPRESA and T.TRANSACAO = N.TRANSACAO "
    "where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO";

const char kSqlConsumidor[] =
    "select X.PESSOA, X.CNPJ, X.CPF, X.DDD, X.FONEI as FONE, " ERP_NFE_COLUNAS_ENDERECO
    "from CLIENTE X " ERP_NFE_JOIN_ENDERECO "where X.CLIENTE = :CLIENTE";

const char kSqlItens[] =
    "select I.PRODUTO, P.DESCRICAO, P.CODIGO_NCM as NCM, P.CODIGOBARRAS as EAN13, M.DESCRICAO as MEDIDA, I.CFOP, "
    "I.CST_ICMS, I.CST_PIS, I.CST_COFINS, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.QTD, I.VALOR, "
    "I.DESCONTO, I.BASE_CALCULO_ICMS as BC_ICMS, I.BASE_CALCULO_PIS as BC_PIS, I.BASE_CALCULO_COFINS as BC_COFINS "
    "from NF_SAIDA_ITEM I left join PRODUTO P on P.EMPRESA = I.EMPRESA and P.PRODUTO = I.PRODUTO "
    "left join MEDIDA M on M.MEDIDA = P.MEDIDA where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO order by I.ITEM";

// the item's ICMS code as the document writes it: a Simples company's CSOSN
// as it stands ("90" the CSOSN 900), a CST in two digits
QString cstIcms(const QString &cst, bool simples)
{
    const QString c = cst.trimmed();
    if (!simples)
        return pad(c, 2);
    return c == QLatin1String("90") ? QStringLiteral("900") : c;
}

} // namespace

struct MontadorNFCe::Consultas {
    explicit Consultas(Connection &c) : conexao(c), nota(&c), empresa(&c), consumidor(&c), itens(&c) {}
    Connection &conexao;
    Query nota, empresa, consumidor, itens;
};

MontadorNFCe::MontadorNFCe(Connection &c) : q_(std::make_unique<Consultas>(c)) {}
MontadorNFCe::~MontadorNFCe() = default;

DocumentoNFCe MontarDocumentoNFCe(Connection &c, int empresa, int numero, const OpcoesDocumentoNFCe &opcoes)
{
    return MontadorNFCe(c).Montar(empresa, numero, opcoes);
}

DocumentoNFCe MontadorNFCe::Montar(int empresa, int numero, const OpcoesDocumentoNFCe &opcoes)
{
    // the reads of one document in one read-only transaction (or the
    // caller's): one start and end instead of one a statement
    TransactionScope leitura(q_->conexao, TransactionScope::Modo::Leitura);
    DocumentoNFCe r = montar(empresa, numero, opcoes);
    leitura.commit();
    return r;
}

DocumentoNFCe MontadorNFCe::montar(int empresa, int numero, const OpcoesDocumentoNFCe &opcoes)
{
    DocumentoNFCe r;
    Linhas nota(q_->nota, kSqlNota, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    r.chave = nota.t("CHAVE");
    if (nota.vazio() || r.chave.size() != 44) {
        r.mensagens << QStringLiteral("Chave de acesso inválida !");
        return r;
    }
    Linhas emp(q_->empresa, kSqlEmitenteNFe, {{"EMPRESA", empresa}});
    Linhas cli(q_->consumidor, kSqlConsumidor, {{"CLIENTE", nota.i("CLIENTE")}});
    Linhas itens(q_->itens, kSqlItens, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (itens.vazio()) {
        r.mensagens << QStringLiteral("Atenção:") + opcoes.usuario + QStringLiteral(",Falta informe os itens na nota fiscal !");
        return r;
    }
    if (emp.vazio()) {
        r.mensagens << QStringLiteral("Atenção: Cidade da empresa sem município, estado ou país !");
        return r;
    }

    const QString tpAmb =
        nota.t("NFCE_AMBIENTE").startsWith(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("2");
    const bool homologacao = tpAmb == QLatin1String("2");
    const QString enquadramento = emp.t("ENQUADRAMENTO");
    const bool simples = enquadramento.startsWith(QLatin1String("01"));
    const QString crt = enquadramento.startsWith(QLatin1String("02")) ? QStringLiteral("3") : QStringLiteral("1");
    const QString ufEmpresa = emp.t("UF").toUpper();
    const QString ufEmissor = emp.t("NFE_EMISSOR").isEmpty() ? ufEmpresa : emp.t("NFE_EMISSOR").toUpper();
    const double indiceSimples = emp.d("INDICE_SIMPLES");

    TIDENTIFICACAO ide;
    TEMITENTE emitente;
    TDESTINATARIO dest;
    TPRODUTO prod;
    TIMPOSTO imposto;
    TICMS icms;
    TPIS pis;
    TCOFINS cofins;
    TTOTAL total;
    TTRANSPORTE transp;
    TVOLUMES vol;
    TPAGAMENTO pag;

    TNFe::CriarXML(opcoes.pasta, r.chave, r.chave + QStringLiteral("-NFCe.xml"), QStringLiteral("4.00"), r.arquivo);

    const QDateTime agora = opcoes.agora.isValid() ? opcoes.agora : QDateTime::currentDateTime();
    r.dhEmi = DataHoraNFe(ufEmissor, nota.data("EMISSAO"), agora.toTimeZone(ZonaDaUF(ufEmissor)).time());

    ide.cUF = CodigoUF(ufEmpresa);
    ide.cNF = r.chave.mid(35, 8);
    ide.natOp = nota.t("NOME_TRANSACAO");
    ide.indPag = QStringLiteral("0");
    ide.mod = QStringLiteral("65");
    ide.serie = nota.t("SERIE");
    ide.nNF = nota.inteiro("NF");
    ide.dhEmi = r.dhEmi;
    ide.tpNF = QStringLiteral("1");
    ide.idDest = QStringLiteral("1");
    ide.cMunFG = emp.inteiro("MUNICIPIO");
    ide.tpImp = QStringLiteral("4");
    ide.tpEmis = QStringLiteral("1");
    ide.cDV = r.chave.mid(43, 1);
    ide.tpAmb = tpAmb;
    ide.finNFe = nota.t("FINALIDADE_EMISSAO").left(1).trimmed();
    if (ide.finNFe.isEmpty())
        ide.finNFe = QStringLiteral("1");
    ide.procEmi = QStringLiteral("0");
    ide.indFinal = QStringLiteral("1");
    ide.indPres = QStringLiteral("1");
    ide.verProc = QStringLiteral("ERP ") + QLatin1String(NewDatabase::Release);
    ide.Gerar();

    PreencherEmitenteNFe(emitente, emp, homologacao, crt);
    emitente.Gerar();

    // the consumer is named only by a CPF
    PreencherDestinatarioNFe(dest, cli, homologacao);
    if (dest.CPF == QLatin1String("00000000000"))
        dest.CPF.clear();
    if (!cli.vazio() && !dest.CPF.isEmpty()) {
        dest.pessoa = QStringLiteral("F");
        dest.CNPJ.clear();
        dest.indIEDest = QStringLiteral("9");
        dest.IE.clear();
        dest.Gerar();
    }

    // the invoice's discount, freight, insurance and other costs spread over
    // the items in proportion to their value, so that each total of the
    // document is the sum of its items and vNF follows the layout's formula
    std::vector<Decimal> pesos;
    pesos.reserve(std::size_t(itens.count()));
    for (int n = 0; n < itens.count(); ++n) {
        itens.linha(n);
        pesos.push_back(ArredondarDinheiro((itens.dec("VALOR") - itens.dec("DESCONTO")) * itens.dec("QTD")));
    }
    const std::vector<Decimal> descontos = RatearNFe(nota.dec("DESCONTO"), pesos);
    const std::vector<Decimal> fretes = RatearNFe(nota.dec("FRETE"), pesos);
    const std::vector<Decimal> seguros = RatearNFe(nota.dec("SEGURO"), pesos);
    const std::vector<Decimal> outras = RatearNFe(nota.dec("DESPESAS"), pesos);

    double somaIcms = 0, somaPis = 0, somaCofins = 0, somaProdutos = 0, somaBase = 0;
    Decimal somaDesconto, somaFrete, somaSeguro, somaOutras;
    for (int n = 0; n < itens.count(); ++n) {
        itens.linha(n);
        const std::size_t i = std::size_t(n);
        const QString cst = cstIcms(itens.t("CST_ICMS"), simples);
        const double vIcms = arredondar(itens.d("BC_ICMS") * itens.d("ALIQUOTA_ICMS") / 100.0);
        const double vPis = arredondar(itens.d("BC_PIS") * itens.d("ALIQUOTA_PIS") / 100.0);
        const double vCofins = arredondar(itens.d("BC_COFINS") * itens.d("ALIQUOTA_COFINS") / 100.0);
        const double unitario = itens.d("VALOR") - itens.d("DESCONTO");
        const double totalItem = arredondar(unitario * itens.d("QTD"));
        const double estimativa = crt == QLatin1String("1") ? totalItem * indiceSimples / 100.0 : vPis + vCofins + vIcms;

        PreencherProdutoNFe(prod, itens, n + 1, itens.d("QTD"), unitario);
        prod.vProd = totalItem;
        prod.vDesc = descontos[i].toDouble();
        prod.vFrete = fretes[i].toDouble();
        prod.vSeg = seguros[i].toDouble();
        prod.vOutro = outras[i].toDouble();
        prod.Gerar();
        imposto.Abrir();

        icms = TICMS{};
        icms.orig = QStringLiteral("0");
        icms.modBC = QStringLiteral("3");
        icms.CST = cst;
        icms.pICMS = itens.d("ALIQUOTA_ICMS");
        icms.vBC = itens.d("BC_ICMS");
        icms.vICMS = vIcms;
        icms.modBCST = QStringLiteral("4");
        icms.Gerar(cst);

        pis = TPIS{};
        pis.CST = pad(itens.t("CST_PIS"), 2);
        pis.vBC = itens.d("BC_PIS");
        pis.pPIS = itens.d("ALIQUOTA_PIS");
        pis.vPIS = vPis;
        pis.Gerar(pis.CST);
        cofins = TCOFINS{};
        cofins.CST = pad(itens.t("CST_COFINS"), 2);
        cofins.vBC = itens.d("BC_COFINS");
        cofins.pCOFINS = itens.d("ALIQUOTA_COFINS");
        cofins.vCOFINS = vCofins;
        cofins.Gerar(cofins.CST);

        imposto.infAdProd = estimativa > 0
                                ? QStringLiteral("Valor do imposto Conforme(Lei Federal 12.741) R$: ") +
                                      QString::number(estimativa, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                                : QString();
        imposto.Fechar();
        somaIcms += vIcms;
        somaPis += vPis;
        somaCofins += vCofins;
        somaProdutos += totalItem;
        somaBase += itens.d("BC_ICMS");
        somaDesconto += descontos[i];
        somaFrete += fretes[i];
        somaSeguro += seguros[i];
        somaOutras += outras[i];
    }
    const double totalNota =
        arredondar(somaProdutos) + (somaFrete + somaSeguro + somaOutras - somaDesconto).toDouble();
    r.painelTotais = QStringLiteral("ICMS R$:") + dinheiro(somaIcms) + QStringLiteral("  PIS R$:") + dinheiro(somaPis) +
                     QStringLiteral(" COFINS R$:") + dinheiro(somaCofins);

    // the document's totals are what its items carry; stored totals that
    // differ are told and nothing is sent
    const struct {
        const char *nome;
        double soma, gravado;
    } totais[] = {{"Total", arredondar(totalNota), nota.d("TOTAL")},
                  {"ICMS", arredondar(somaIcms), nota.d("ICMS")},
                  {"PIS", arredondar(somaPis), nota.d("PIS")},
                  {"COFINS", arredondar(somaCofins), nota.d("COFINS")}};
    if (totalNota < 0)
        r.mensagens << QStringLiteral("Atenção: O desconto da nota (%1) é maior que o total dos produtos (%2) !\r"
                                      "A NFCe não foi gerada.")
                           .arg(dinheiro(somaDesconto.toDouble()), dinheiro(arredondar(somaProdutos)));
    for (const auto &t : totais)
        if (std::abs(t.soma - arredondar(t.gravado)) >= 0.005)
            r.mensagens << QStringLiteral("Atenção: O %1 dos itens (%2) difere do %1 gravado na nota (%3) !\r"
                                          "A NFCe não foi gerada.")
                               .arg(QLatin1String(t.nome), dinheiro(t.soma), dinheiro(t.gravado));
    if (!r.mensagens.isEmpty()) {
        TNFe::Fechar();
        if (!r.arquivo.isEmpty())
            QFile::remove(r.arquivo);
        r.arquivo.clear();
        return r;
    }

    total.vBC = arredondar(somaBase);
    total.vICMS = arredondar(somaIcms);
    total.vProd = arredondar(somaProdutos);
    total.vPIS = arredondar(somaPis);
    total.vCOFINS = arredondar(somaCofins);
    total.vDesc = somaDesconto.toDouble();
    total.vFrete = somaFrete.toDouble();
    total.vSeg = somaSeguro.toDouble();
    total.vOutro = somaOutras.toDouble();
    total.vNF = arredondar(totalNota);
    total.Gerar();

    transp.Abrir();
    transp.modFrete = QStringLiteral("9");
    transp.Gerar();
    vol.Gerar();
    transp.Fechar();

    pag.tPag = QStringLiteral("01");
    pag.vPag = total.vNF;
    pag.Gerar();
    TNFe::Fechar();
    r.xml = TNFe::Documento();
    r.mensagens << TNFe::Avisos();
    r.gerado = true;
    return r;
}
