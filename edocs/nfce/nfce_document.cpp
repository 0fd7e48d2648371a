/*
 * Turns one stored sale into the XML of a model 65 document. Four queries load the invoice,
 * company, consumer and items; their rows fill group objects whose Gerar() calls go to the single
 * document opened by TNFe::CriarXML, so the order of those calls is the order of the text. Item
 * amounts are rounded once, written, and added to running sums, which must equal the stored totals
 * before the closing groups are written. A refusal returns gerado false with its messages.
 * MontadorNFCe keeps the queries and the tax tables between documents, while MontarDocumentoNFCe
 * builds one and discards them.
 */
#include "nfce_document.h"

#include "core/config/new_database.h"
#include "core/data/connection.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"
#include "invoicing/nfe/nfe_document.h"
#include "invoicing/nfe/nfe_item_values.h"
#include "invoicing/nfe/nfe_shared_groups.h"
#include "invoicing/nfe/nfe_time_zone.h"
#include "invoicing/nfe/nfe_xml_writer.h"
#include "invoicing/query_rows.h"

#include <QFile>

#include <cmath>

namespace {

using Linhas = LinhasConsulta;

// an item's tax as the invoice's line and book rows state it: base x rate
// / 100 in cents, halves to the even digit
Decimal impostoItem(const Decimal &base, const Decimal &aliquota)
{
    // Multiplying by 0.01 keeps the whole calculation in Decimal, with a single rounding at the
    // end: 33.33 at 18 gives 5.9994, stored as 6.00.
    return ArredondarDinheiro(base * aliquota * Decimal::fromInvariantString(QStringLiteral("0.01")));
}
QString pad(const QString &s, int n) { return PadL(s, n, QLatin1Char('0')); }
// an amount as the screens show money: "1.234,56"
QString dinheiro(double v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }

// The left joins keep the invoice when it has no order, species or transaction; those columns then
// come back empty and the payment falls to the defaults of MeioPagamentoNFCe.
const char kSqlNota[] =
    "select N.NF, N.SERIE, N.CHAVE, N.EMISSAO, N.FINALIDADE_EMISSAO, N.CLIENTE, N.TOTAL, N.BASE_CALCULO_ICMS, "
    "N.ICMS, N.PIS, N.COFINS, N.DESCONTO, N.FRETE, N.SEGURO, N.DESPESAS, N.TRANSACAO, T.DESCRICAO as NOME_TRANSACAO, "
    "(select E.NFCE_AMBIENTE from EMPRESA E where E.EMPRESA = N.EMPRESA) as NFCE_AMBIENTE, "
    "ES.DESCRICAO as ESPECIE_DESCRICAO, ES.CODIGO_COBRANCA, ES.LANCAR_CHEQUE from NF_SAIDA N "
    "left join PEDIDO PE on PE.EMPRESA = N.EMPRESA and PE.PEDIDO = N.PEDIDO "
    "left join ESPECIE ES on ES.ESPECIE = PE.ESPECIE "
    "left join TRANSACAO T on T.EMPRESA = N.EMPRESA and T.TRANSACAO = N.TRANSACAO "
    "where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO";

// A client number without a row gives an empty result, which is accepted: montar then leaves the
// recipient group out.
const char kSqlConsumidor[] =
    "select X.PESSOA, X.CNPJ, X.CPF, X.DDD, X.FONEI as FONE, " ERP_NFE_COLUNAS_ENDERECO
    "from CLIENTE X " ERP_NFE_JOIN_ENDERECO "where X.CLIENTE = :CLIENTE";

// The order by ITEM matters beyond the numbering: weights, apportioned shares and IBS/CBS entries
// are all matched to these rows by position. Some columns, such as GRUPO_TRIBUTACAO, are not read
// here but travel with the rows to the shared NF-e routines.
const char kSqlItens[] =
    "select I.PRODUTO, P.DESCRICAO, P.CODIGO_NCM as NCM, P.CODIGOBARRAS as EAN13, M.DESCRICAO as MEDIDA, I.CFOP, "
    "I.CST_ICMS, I.CST_PIS, I.CST_COFINS, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.QTD, I.VALOR, "
    "I.DESCONTO, I.BASE_CALCULO_ICMS as BC_ICMS, I.BASE_CALCULO_PIS as BC_PIS, I.BASE_CALCULO_COFINS as BC_COFINS, "
    "P.GRUPO_TRIBUTACAO, P.CCLASSTRIB as CCLASSTRIB_PRODUTO "
    "from NF_SAIDA_ITEM I left join PRODUTO P on P.EMPRESA = I.EMPRESA and P.PRODUTO = I.PRODUTO "
    "left join MEDIDA M on M.MEDIDA = P.MEDIDA where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO order by I.ITEM";

// the item's ICMS code as the document writes it: a Simples company's CSOSN
// as it stands ("90" the CSOSN 900), a CST in two digits
QString cstIcms(const QString &cst, bool simples)
{
    // Outside Simples "0" becomes "00". For a Simples company "102" passes through unpadded, and
    // only "90" is rewritten.
    const QString c = cst.trimmed();
    if (!simples)
        return pad(c, 2);
    return c == QLatin1String("90") ? QStringLiteral("900") : c;
}

} // namespace

// Holds what outlives a single document. The connection is kept by reference and each query points
// to it, so it has to outlive the builder.
struct MontadorNFCe::Consultas {
    explicit Consultas(Connection &c) : conexao(c), nota(&c), empresa(&c), consumidor(&c), itens(&c) {}
    Connection &conexao;
    Query nota, empresa, consumidor, itens;
    // the IBS/CBS tables and rates, read once for the builder's documents
    std::optional<ibscbs::Tabelas> tabelasIbsCbs;
};

MontadorNFCe::MontadorNFCe(Connection &c) : q_(std::make_unique<Consultas>(c)) {}
// Defined here because unique_ptr needs the complete Consultas to destroy it, and the header only
// declares that type.
MontadorNFCe::~MontadorNFCe() = default;

QString MeioPagamentoNFCe(const QString &descricao, int codigoCobranca, const QString &lancarCheque)
{
    // The first matching word wins, so the order of the tests is part of the rule. Accents and
    // case are removed first, which is why the words below are plain capitals.
    const QString d = RemoverAcentos(descricao).toUpper();
    const auto tem = [&](const char *palavra) { return d.contains(QLatin1String(palavra)); };
    if (tem("PIX"))
        return QStringLiteral("17");
    // Has to come before the CARTAO test: "Cartão de Débito" contains both words and must give 04,
    // not 03.
    if (tem("DEBITO"))
        return QStringLiteral("04");
    if (tem("VALE ALIMENTACAO"))
        return QStringLiteral("10");
    if (tem("VALE REFEICAO"))
        return QStringLiteral("11");
    if (tem("VALE PRESENTE"))
        return QStringLiteral("12");
    if (tem("VALE COMBUSTIVEL"))
        return QStringLiteral("13");
    // Store credit is tested before the general CREDITO, which would otherwise turn "CREDITO DA
    // LOJA" into a credit card, 03.
    if (tem("CREDIARIO") || tem("CREDITO LOJA") || tem("CREDITO DA LOJA"))
        return QStringLiteral("05");
    if (tem("CREDITO") || tem("CARTAO"))
        return QStringLiteral("03");
    if (tem("DEPOSITO"))
        return QStringLiteral("16");
    if (tem("TRANSFERENCIA"))
        return QStringLiteral("18");
    // No word matched, or the description is empty: the billing code and the cheque flag decide.
    return MeioPagamentoNFe(codigoCobranca, lancarCheque);
}

bool PagamentoComCartaoNFCe(const QString &tPag)
{
    return tPag == QLatin1String("03") || tPag == QLatin1String("04") || tPag == QLatin1String("17");
}

DocumentoNFCe MontarDocumentoNFCe(Connection &c, int empresa, int numero, const OpcoesDocumentoNFCe &opcoes)
{
    // The temporary builder prepares its queries and reads the tax tables for this call alone; for
    // a batch, keep one MontadorNFCe.
    return MontadorNFCe(c).Montar(empresa, numero, opcoes);
}

DocumentoNFCe MontadorNFCe::Montar(int empresa, int numero, const OpcoesDocumentoNFCe &opcoes)
{
    // the reads of one document in one read-only transaction (or the
    // caller's): one start and end instead of one a statement
    TransactionScope leitura(q_->conexao, TransactionScope::Modo::Leitura);
    // Refusals are ordinary returns from montar, so they reach the commit as well; only an
    // exception skips it.
    DocumentoNFCe r = montar(empresa, numero, opcoes);
    leitura.commit();
    return r;
}

DocumentoNFCe MontadorNFCe::montar(int empresa, int numero, const OpcoesDocumentoNFCe &opcoes)
{
    DocumentoNFCe r;
    Linhas nota(q_->nota, kSqlNota, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    r.chave = nota.t("CHAVE");
    // A missing invoice and a key of the wrong length get the same message. The 44 characters are
    // needed further down, where cNF and cDV are cut from fixed positions.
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

    // Only a value starting with "1" selects production; anything else, an empty column included,
    // gives the test environment.
    const QString tpAmb =
        nota.t("NFCE_AMBIENTE").startsWith(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("2");
    const bool homologacao = tpAmb == QLatin1String("2");
    const QString enquadramento = emp.t("ENQUADRAMENTO");
    const bool simples = enquadramento.startsWith(QLatin1String("01"));
    const QString crt = CrtDaEmpresa(enquadramento);
    const QString ufEmpresa = emp.t("UF").toUpper();
    // The issuer's state falls back to the company's. It governs only the time zone of dhEmi; cUF
    // comes from the company's state.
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

    // the IBS and CBS of the items, checked before anything is written: the
    // consumer's sale is inside the company's state
    const QDate emissao = nota.data("EMISSAO");
    // Runs before CriarXML, so a refusal here leaves no open document and no file to remove. It
    // also receives the cached tables, which the item loop dereferences when comIbsCbs is set.
    const IbsCbsDoDocumento ibsCbs = PrepararIbsCbsNFe(q_->conexao, q_->tabelasIbsCbs, emp, crt, itens, empresa,
                                                       nota.i("TRANSACAO"), ufEmpresa, ufEmpresa, QStringLiteral("65"), emissao);
    r.comIbsCbs = ibsCbs.comIbsCbs;
    if (!ibsCbs.entradas.recusas.isEmpty()) {
        r.mensagens << ibsCbs.entradas.recusas;
        return r;
    }
    std::vector<ibscbs::ValoresItem> valoresIbsCbs;

    // From here on a document is open in the writer, so each return below goes through
    // TNFe::Fechar().
    TNFe::CriarXML(opcoes.pasta, r.chave, r.chave + QStringLiteral("-NFCe.xml"), QStringLiteral("4.00"), r.arquivo);

    const QDateTime agora = opcoes.agora.isValid() ? opcoes.agora : QDateTime::currentDateTime();
    // Only the time of day comes from the clock; the date stays the invoice's. A build at 00:30
    // UTC for a state at UTC-3 writes 21:30 on the EMISSAO date.
    r.dhEmi = DataHoraNFe(ufEmissor, nota.data("EMISSAO"), agora.toTimeZone(ZonaDaUF(ufEmissor)).time());

    ide.cUF = CodigoUF(ufEmpresa);
    // The key's first 35 characters are state, month, CNPJ, model, series, number and emission
    // type; the next 8 are cNF and the last, at index 43, is the check digit.
    ide.cNF = r.chave.mid(35, 8);
    ide.natOp = nota.t("NOME_TRANSACAO");
    ide.indPag = QStringLiteral("0");
    ide.mod = QStringLiteral("65");
    ide.serie = nota.t("SERIE");
    ide.nNF = nota.inteiro("NF");
    ide.dhEmi = r.dhEmi;
    ide.tpNF = QStringLiteral("1");
    // An in-state operation, in agreement with the same state given twice to PrepararIbsCbsNFe.
    ide.idDest = QStringLiteral("1");
    ide.cMunFG = emp.inteiro("MUNICIPIO");
    ide.tpImp = QStringLiteral("4");
    ide.tpEmis = QStringLiteral("1");
    ide.cDV = r.chave.mid(43, 1);
    ide.tpAmb = tpAmb;
    // Keeps the leading code of the stored text; an empty or blank value becomes "1", a normal
    // issue.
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

    // the consumer is named by a CPF, a company by its CNPJ; a number of
    // zeros (the register's default, whatever its mask) names no one
    PreencherDestinatarioNFe(dest, cli, homologacao);
    const auto ninguem = [](const QString &numero, int digitos) {
        return numero.size() != digitos || numero.count(QLatin1Char('0')) == numero.size();
    };
    if (ninguem(dest.CPF, 11))
        dest.CPF.clear();
    if (ninguem(dest.CNPJ, 14))
        dest.CNPJ.clear();
    // With both numbers valid, the register's person type decides: "J" takes the CNPJ, anything
    // else the CPF. With only one valid number that number decides, so a "J" without CNPJ is
    // written as a person.
    const bool pessoaJuridica = !dest.CNPJ.isEmpty() && (dest.pessoa == QLatin1String("J") || dest.CPF.isEmpty());
    if (!cli.vazio() && (pessoaJuridica || !dest.CPF.isEmpty())) {
        dest.pessoa = pessoaJuridica ? QStringLiteral("J") : QStringLiteral("F");
        (pessoaJuridica ? dest.CPF : dest.CNPJ).clear();
        // The consumer is declared a non-contributor, so a state registration from the register
        // must not accompany it.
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
        // DESCONTO is per unit here, so it is taken off before multiplying: 3 units at 10.00 less
        // 0.50 weigh 28.50. The weight is also the item's net value used below.
        pesos.push_back(ArredondarDinheiro((itens.dec("VALOR") - itens.dec("DESCONTO")) * itens.dec("QTD")));
    }
    // The shares add up to the invoice's amount exactly: 10.00 over three equal weights gives
    // 3.33, 3.33 and 3.34. Without that the sums could miss the stored total by a cent.
    const std::vector<Decimal> descontos = RatearNFe(nota.dec("DESCONTO"), pesos);
    const std::vector<Decimal> fretes = RatearNFe(nota.dec("FRETE"), pesos);
    const std::vector<Decimal> seguros = RatearNFe(nota.dec("SEGURO"), pesos);
    const std::vector<Decimal> outras = RatearNFe(nota.dec("DESPESAS"), pesos);

    Decimal somaIcms, somaPis, somaCofins, somaProdutos, somaBase;
    Decimal somaDesconto, somaFrete, somaSeguro, somaOutras;
    for (int n = 0; n < itens.count(); ++n) {
        itens.linha(n);
        const std::size_t i = std::size_t(n);
        const QString cst = cstIcms(itens.t("CST_ICMS"), simples);
        // each amount in cents once, as the item states it; the totals add these
        const Decimal bcIcms = ArredondarDinheiro(itens.dec("BC_ICMS"));
        const Decimal bcPis = ArredondarDinheiro(itens.dec("BC_PIS"));
        const Decimal bcCofins = ArredondarDinheiro(itens.dec("BC_COFINS"));
        const Decimal vIcms = impostoItem(bcIcms, itens.dec("ALIQUOTA_ICMS"));
        const Decimal vPis = impostoItem(bcPis, itens.dec("ALIQUOTA_PIS"));
        const Decimal vCofins = impostoItem(bcCofins, itens.dec("ALIQUOTA_COFINS"));
        // an item's own discount is stated on it: billed at its price, less
        // what its discount takes off the line, with its share of the invoice's
        const Decimal bruto = ArredondarDinheiro(itens.dec("VALOR") * itens.dec("QTD"));
        // Taken as a difference so that gross less discount is exactly the weight. For 0.333 units
        // at 1.99 less 0.05, gross is 0.66 and net 0.65, so the discount is 0.01; rounding 0.05 x
        // 0.333 by itself would give 0.02.
        const Decimal descontoItem = bruto - pesos[i];
        const Decimal totalItem = bruto;
        // With CRT "1" the tax estimate is the company's index over the net value, 28.50 at 6
        // giving 1.71; otherwise it is the sum of the item's three taxes.
        const double estimativa = crt == QLatin1String("1") ? pesos[i].toDouble() * indiceSimples / 100.0
                                                            : (vPis + vCofins + vIcms).toDouble();

        PreencherProdutoNFe(prod, itens, n + 1, itens.d("QTD"), itens.d("VALOR"));
        // Set after PreencherProdutoNFe so that these amounts, the same ones the totals add, are
        // what the item carries.
        prod.vProd = totalItem.toDouble();
        prod.vDesc = (descontoItem + descontos[i]).toDouble();
        prod.vFrete = fretes[i].toDouble();
        prod.vSeg = seguros[i].toDouble();
        prod.vOutro = outras[i].toDouble();
        prod.Gerar();
        imposto.Abrir();

        // A fresh struct for each item, so that no field of the previous one remains; pis and
        // cofins do the same.
        icms = TICMS{};
        icms.orig = QStringLiteral("0");
        icms.modBC = QStringLiteral("3");
        icms.CST = cst;
        icms.pICMS = itens.d("ALIQUOTA_ICMS");
        icms.vBC = bcIcms.toDouble();
        icms.vICMS = vIcms.toDouble();
        icms.modBCST = QStringLiteral("4");
        icms.Gerar(cst);

        pis = TPIS{};
        pis.CST = pad(itens.t("CST_PIS"), 2);
        pis.vBC = bcPis.toDouble();
        pis.pPIS = itens.d("ALIQUOTA_PIS");
        pis.vPIS = vPis.toDouble();
        pis.Gerar(pis.CST);
        cofins = TCOFINS{};
        cofins.CST = pad(itens.t("CST_COFINS"), 2);
        cofins.vBC = bcCofins.toDouble();
        cofins.pCOFINS = itens.d("ALIQUOTA_COFINS");
        cofins.vCOFINS = vCofins.toDouble();
        cofins.Gerar(cofins.CST);

        // Assigned for every item, even when empty, because imposto is reused and would otherwise
        // repeat the previous item's text.
        imposto.infAdProd = estimativa > 0
                                ? QStringLiteral("Valor do imposto Conforme(Lei Federal 12.741) R$: ") +
                                      QString::number(estimativa, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                                : QString();
        if (r.comIbsCbs) {
            // the item billed at its price less its own discount and its share of the invoice's
            valoresIbsCbs.push_back(GerarIbsCbsDoItem(ibsCbs.entradas.itens[i],
                                                      {totalItem, fretes[i], seguros[i], outras[i], Decimal(),
                                                       descontoItem + descontos[i], vIcms, Decimal(), Decimal(), Decimal(),
                                                       vPis, vCofins},
                                                      *q_->tabelasIbsCbs, emissao));
        }
        imposto.Fechar();
        // The sums add amounts already rounded: three taxes of 0.104 count as 0.30, as the items
        // show, and not 0.31.
        somaIcms += vIcms;
        somaPis += vPis;
        somaCofins += vCofins;
        somaProdutos += totalItem;
        somaBase += bcIcms;
        somaDesconto += descontoItem + descontos[i];
        somaFrete += fretes[i];
        somaSeguro += seguros[i];
        somaOutras += outras[i];
    }
    const Decimal totalNota = somaProdutos + somaFrete + somaSeguro + somaOutras - somaDesconto;
    // Filled before the comparison, so a document refused over its totals still reports them.
    r.painelTotais = QStringLiteral("ICMS R$:") + dinheiro(somaIcms.toDouble()) + QStringLiteral("  PIS R$:") +
                     dinheiro(somaPis.toDouble()) + QStringLiteral(" COFINS R$:") + dinheiro(somaCofins.toDouble());

    // the document's totals are what its items carry; stored totals that
    // differ are told and nothing is sent
    const struct {
        const char *nome;
        Decimal soma, gravado;
    } totais[] = {{"Total", totalNota, nota.dec("TOTAL")},
                  {"ICMS", somaIcms, nota.dec("ICMS")},
                  {"PIS", somaPis, nota.dec("PIS")},
                  {"COFINS", somaCofins, nota.dec("COFINS")}};
    if (totalNota.sign() < 0)
        r.mensagens << QStringLiteral("Atenção: O desconto da nota (%1) é maior que o total dos produtos (%2) !\r"
                                      "A NFCe não foi gerada.")
                           .arg(dinheiro(somaDesconto.toDouble()), dinheiro(somaProdutos.toDouble()));
    // An exact comparison in cents, without tolerance. Each differing total adds its own message,
    // and these can follow the negative-total one.
    for (const auto &t : totais)
        if (t.soma != ArredondarDinheiro(t.gravado))
            r.mensagens << QStringLiteral("Atenção: O %1 dos itens (%2) difere do %1 gravado na nota (%3) !\r"
                                          "A NFCe não foi gerada.")
                               .arg(QLatin1String(t.nome), dinheiro(t.soma.toDouble()),
                                    dinheiro(t.gravado.toDouble()));
    if (!r.mensagens.isEmpty()) {
        // The writer is closed before the file is removed, and the path is cleared so that the
        // caller is not left with the name of a deleted file.
        TNFe::Fechar();
        if (!r.arquivo.isEmpty())
            QFile::remove(r.arquivo);
        r.arquivo.clear();
        return r;
    }

    // The conversion to double comes only now, after the sums and comparisons were done in
    // Decimal.
    total.vBC = somaBase.toDouble();
    total.vICMS = somaIcms.toDouble();
    total.vProd = somaProdutos.toDouble();
    total.vPIS = somaPis.toDouble();
    total.vCOFINS = somaCofins.toDouble();
    total.vDesc = somaDesconto.toDouble();
    total.vFrete = somaFrete.toDouble();
    total.vSeg = somaSeguro.toDouble();
    total.vOutro = somaOutras.toDouble();
    total.vNF = totalNota.toDouble();
    // Declared outside the if because total keeps its address until total.Gerar() runs.
    TIBSCBSTOT totalIbsCbs;
    if (r.comIbsCbs) {
        totalIbsCbs.totais = ibscbs::Somar(valoresIbsCbs);
        r.ibsCbs = totalIbsCbs.totais;
        total.ibscbs = &totalIbsCbs;
    }
    total.Gerar();

    transp.Abrir();
    transp.modFrete = QStringLiteral("9");
    transp.Gerar();
    vol.Gerar();
    transp.Fechar();

    // how the order's species pays (cash when the invoice bills no order)
    pag.tPag = MeioPagamentoNFCe(nota.t("ESPECIE_DESCRICAO"), nota.i("CODIGO_COBRANCA"), nota.t("LANCAR_CHEQUE"));
    pag.cartao = PagamentoComCartaoNFCe(pag.tPag);
    // A single payment covers the whole invoice, so vPag always equals vNF.
    pag.vPag = total.vNF;
    pag.Gerar();
    TNFe::Fechar();
    r.xml = TNFe::Documento();
    // The writer's notices join the messages without cancelling the document; success is told by
    // gerado, not by an empty list.
    r.mensagens << TNFe::Avisos();
    r.gerado = true;
    return r;
}
