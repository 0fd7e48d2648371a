#include "nfe_document.h"

#include "nfe_item_values.h"
#include "nfe_shared_groups.h"
#include "nfe_time_zone.h"
#include "nfe_xml_writer.h"

#include "invoicing/query_rows.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/utils/conversion_error.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"
#include "registers/tax_set_lookup.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <vector>

namespace {

// ---------------------------------------------------------------- reads

const char kSqlNota[] =
    "select N.NUMERO, N.CHAVE, N.NFEREF, T.DESCRICAO as NOME_TRANSACAO, T.TIPO_OPERACAO, N.NF, N.PEDIDO, "
    "N.SERIE, N.FINALIDADE_EMISSAO, N.EMISSAO, N.TOTAL_PRODUTO, N.DESCONTO, N.TOTAL, "
    "N.BASE_CALCULO_SUBSTITUICAO, N.ICMS_SUBSTITUICAO, N.TRANSPORTADOR, N.FRETE, N.SEGURO, N.TIPO_FRETE, "
    "N.QUANTIDADE, N.MARCA, N.ESPECIE, N.PESOBRUTO, N.PESOLIQUIDO, N.IPI, N.DESPESAS, N.MENSAGEMFISCAL, "
    "N.MENSAGEMADICIONAL, N.CLIENTE, N.TRANSACAO "
    "from NF_SAIDA N "
    "join EMPRESA E on E.EMPRESA = N.EMPRESA "
    "join TRANSACAO T on T.EMPRESA = N.EMPRESA and T.TRANSACAO = N.TRANSACAO "
    "join FORMAPGTO F on F.FORMAPGTO = N.FORMAPGTO "
    "join CLIENTE C on C.CLIENTE = N.CLIENTE "
    "where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO";

const char kSqlDestinatario[] =
    "select X.PESSOA, X.CNPJ, X.CPF, X.INSCRICAO as IE, " ERP_NFE_COLUNAS_ENDERECO ", X.DDD, X.FONEI as FONE "
    "from CLIENTE X " ERP_NFE_JOIN_ENDERECO "where X.CLIENTE = :CLIENTE";

// every instalment of the receivable of the invoice's order, of the same
// company, while the invoice stands (not cancelled)
const char kSqlFinanceiro[] =
    "select P.PARCELA, P.VENCIMENTO, P.VALOR, E.CODIGO_COBRANCA, E.LANCAR_CHEQUE from RECEBER R "
    "join RECEBER_PARCELA P on P.RECEBER = R.RECEBER "
    "left join ESPECIE E on E.ESPECIE = R.ESPECIE "
    "where R.EMPRESA = :EMPRESA and R.PEDIDO = :PEDIDO and exists (select 1 from NF_SAIDA N "
    "where N.EMPRESA = R.EMPRESA and N.NUMERO = :NUMERO and N.PEDIDO = R.PEDIDO "
    "and coalesce(N.CANCELADA, 'N') = 'N') "
    "order by R.RECEBER, P.PARCELA";

const char kSqlItens[] =
    "select I.PRODUTO, P.DESCRICAO, P.CODIGO_NCM as NCM, P.CODIGOBARRAS as EAN13, M.DESCRICAO as MEDIDA, "
    "P.GRUPO_TRIBUTACAO, I.CFOP, I.CEST, I.CST_ICMS, I.CST_PIS, I.CST_COFINS, I.CST_IPI, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, "
    "I.ALIQUOTA_COFINS, I.ALIQUOTA_IPI, I.ALIQUOTA_SUBSTITUICAO as IVA, I.ALIQUOTA_INTERNA, I.PREDBCST, I.QTD, "
    "I.VALOR, I.DESCONTO, I.BASE_CALCULO_ICMS as BC_ICMS, I.BASE_CALCULO_PIS as BC_PIS, "
    "I.BASE_CALCULO_COFINS as BC_COFINS, I.BASE_CALCULO_ST as BC_SUBSTITUICAO, I.BASE_CALCULO_IPI as BC_IPI, "
    "I.SUBSTITUICAO as VLR_SUBSTITUICAO, I.PCREDSN, I.ICMSSN, AQ.ICMS as ALIQUOTA_PROPRIA_ST, "
    "P.CCLASSTRIB as CCLASSTRIB_PRODUTO "
    "from NF_SAIDA_ITEM I "
    // an outer join: the items are read first by their key (and an item whose
    // product is gone still stands, for the schema check to refuse)
    "left join PRODUTO P on P.EMPRESA = I.EMPRESA and P.PRODUTO = I.PRODUTO "
    "left join MEDIDA M on M.MEDIDA = P.MEDIDA "
    "left join ALIQUOTA AQ on AQ.ALIQUOTA = I.ALIQUOTA "
    "where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO order by I.ITEM";

// the service lines of a conjugated NF-e, with their item of the services
// list (LC 116/2003) the service's federal code names and the service's tax
// group
const char kSqlServicos[] =
    "select V.SERVICO, S.DESCRICAO, S.GRUPO_TRIBUTACAO, V.CFOP, V.QTD, V.VALOR, V.DESCONTO, V.ISS, R.SERVICO as LISTA "
    "from NF_SAIDA_SERVICO V "
    "left join SERVICO S on S.SERVICO = V.SERVICO "
    "left join SERVICO_RFB R on R.CODIGO = S.SERVICO_RFB "
    "where V.EMPRESA = :EMPRESA and V.NUMERO = :NUMERO order by V.ITEM";

// the item of the services list as the layout writes it ("14.01"), from the
// code as the federal table keeps it ("14.01", "1401", "14.1"); empty when
// it cannot be one
QString itemListaServicos(const QString &codigo)
{
    const QString c = codigo.trimmed();
    QString grupo, item;
    if (const int ponto = c.indexOf(QLatin1Char('.')); ponto > 0) {
        grupo = c.left(ponto);
        item = c.mid(ponto + 1);
    } else if (c.size() == 3 || c.size() == 4) {
        grupo = c.left(c.size() - 2);
        item = c.right(2);
    }
    bool okGrupo = false, okItem = false;
    const int g = grupo.toInt(&okGrupo), i = item.toInt(&okItem);
    if (!okGrupo || !okItem || g < 1 || g > 99 || i < 1 || i > 99 || item.size() > 2)
        return {};
    return QStringLiteral("%1.%2").arg(g, 2, 10, QLatin1Char('0')).arg(i, 2, 10, QLatin1Char('0'));
}

// the rows of one of the builder's queries (each query keeps its prepared
// statement from one document to the next)
using Linhas = LinhasConsulta;

double arredondar(double v) { return std::round(v * 100.0) / 100.0; }

QString pad(const QString &s, int n) { return PadL(s, n, QLatin1Char('0')); }

const QString EstadosNaoContribuinte = QStringLiteral("AM-BA-GO-MG-MS-MT-PE-RN-SP");

// an item as the amounts of its groups are worked out from it; a CST that
// is not a number throws when `estrito`, else counts as no ICMS group
ItemNFeEntrada entradaDaLinha(const Linhas &itens, bool simples, bool estrito)
{
    ItemNFeEntrada e;
    const QString cst = pad(itens.t("CST_ICMS"), simples ? 3 : 2);
    bool cstOk = false;
    e.cst = Aparar(cst).toInt(&cstOk);
    if (!cstOk) {
        if (estrito)
            throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(cst));
        e.cst = -1;
    }
    e.qtd = itens.dec("QTD");
    e.unitario = itens.dec("VALOR") - itens.dec("DESCONTO");
    e.descontoUnitario = itens.dec("DESCONTO");
    e.baseIcms = itens.dec("BC_ICMS");
    e.aliquotaIcms = itens.dec("ALIQUOTA_ICMS");
    e.basePis = itens.dec("BC_PIS");
    e.aliquotaPis = itens.dec("ALIQUOTA_PIS");
    e.baseCofins = itens.dec("BC_COFINS");
    e.aliquotaCofins = itens.dec("ALIQUOTA_COFINS");
    e.cstPis = Aparar(pad(itens.t("CST_PIS"), 2)).toInt();
    e.cstCofins = Aparar(pad(itens.t("CST_COFINS"), 2)).toInt();
    // an item with an IPI rate or base carries its IPI group, and the
    // document's IPI total is the sum of those groups
    const bool comIpi = itens.dec("ALIQUOTA_IPI").sign() > 0 || itens.dec("BC_IPI").sign() > 0;
    e.comIpi = comIpi && TIPI::Tributado(pad(itens.t("CST_IPI"), 2));
    e.baseIpi = itens.dec("BC_IPI");
    e.aliquotaIpi = itens.dec("ALIQUOTA_IPI");
    e.baseSt = itens.dec("BC_SUBSTITUICAO");
    e.reducaoBaseSt = itens.dec("PREDBCST");
    e.aliquotaSt = itens.dec("ALIQUOTA_INTERNA");
    e.substituicao = itens.dec("VLR_SUBSTITUICAO");
    e.aliquotaCreditoSN = itens.dec("PCREDSN");
    e.aliquotaPropriaSt = itens.dec("ALIQUOTA_PROPRIA_ST");
    return e;
}

// an item's PIS or COFINS: its CST in two digits, base, rate and amount
struct ContribuicaoItem {
    QString cst;
    double vBC = 0, aliquota = 0, valor = 0;
};

// the item's PIS and COFINS groups
void gerarPisCofins(const ContribuicaoItem &p, const ContribuicaoItem &c)
{
    TPIS pis;
    pis.CST = p.cst;
    pis.vBC = p.vBC;
    pis.pPIS = p.aliquota;
    pis.vPIS = p.valor;
    pis.Gerar(p.cst);
    TCOFINS cofins;
    cofins.CST = c.cst;
    cofins.vBC = c.vBC;
    cofins.pCOFINS = c.aliquota;
    cofins.vCOFINS = c.valor;
    cofins.Gerar(c.cst);
}

// what the invoice spreads over its items
RateioNFe rateioDaNota(const Linhas &nota)
{
    RateioNFe r;
    r.frete = nota.dec("FRETE");
    r.seguro = nota.dec("SEGURO");
    r.outras = nota.dec("DESPESAS");
    r.desconto = nota.dec("DESCONTO");
    return r;
}

} // namespace

// The connection's own statements (Connection::prepared): prepared once
// for every document built on that connection, also by MontarDocumentoNFe,
// which the emission calls once per invoice (preparing the six reads again
// for each document took most of its time).
struct MontadorNFe::Consultas {
    explicit Consultas(Connection &c)
        : nota(c.prepared(QString::fromLatin1(kSqlNota))), empresa(c.prepared(QString::fromLatin1(kSqlEmitenteNFe))),
          cliente(c.prepared(QString::fromLatin1(kSqlDestinatario))), itens(c.prepared(QString::fromLatin1(kSqlItens))),
          motorista(c.prepared(QString::fromLatin1(kSqlTransportadorNFe))),
          financeiro(c.prepared(QString::fromLatin1(kSqlFinanceiro))),
          servicos(c.prepared(QString::fromLatin1(kSqlServicos)))
    {
    }
    Query &nota, &empresa, &cliente, &itens, &motorista, &financeiro, &servicos;
    // the IBS/CBS tables and rates, read once for the builder's documents
    std::optional<ibscbs::Tabelas> tabelasIbsCbs;
};

MontadorNFe::MontadorNFe(Connection &conexao) : c_(conexao), q_(std::make_unique<Consultas>(conexao)) {}
MontadorNFe::~MontadorNFe() = default;

DocumentoNFe MontarDocumentoNFe(Connection &conexao, int empresa, int numero, const OpcoesDocumentoNFe &opcoes)
{
    return MontadorNFe(conexao).Montar(empresa, numero, opcoes);
}

DocumentoNFe MontadorNFe::Montar(int empresa, int numero, const OpcoesDocumentoNFe &opcoes)
{
    Connection &conexao = c_;
    DocumentoNFe r;
    // every row read in one transaction: one view of the invoice, and one
    // transaction instead of one per read (the caller's when it has one, else
    // a read-only one, which costs the disk nothing)
    TransactionScope leitura(conexao, TransactionScope::Modo::Leitura);
    Linhas nota(q_->nota, kSqlNota, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (nota.vazio()) {
        r.mensagens << QStringLiteral("NFe não encontrada !!!");
        return r;
    }
    Linhas emp(q_->empresa, kSqlEmitenteNFe, {{"EMPRESA", empresa}});
    if (emp.vazio()) {
        r.mensagens << QStringLiteral(
            "Cadastro da empresa sem cidade, município, estado ou país: a NF-e não pode ser gerada.");
        return r;
    }
    Linhas cli(q_->cliente, kSqlDestinatario, {{"CLIENTE", nota.i("CLIENTE")}});
    if (cli.vazio()) {
        r.mensagens << QStringLiteral(
            "Cadastro do cliente sem cidade, município, estado ou país: a NF-e não pode ser gerada.");
        return r;
    }
    Linhas itens(q_->itens, kSqlItens, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (itens.vazio()) {
        r.mensagens << QStringLiteral("Atenção:") + opcoes.usuario + QStringLiteral(",Falta informe os itens na nota fiscal !");
        return r;
    }
    // the service lines make the document a conjugated NF-e: each is an item
    // with its ISSQN, and each needs its item of the services list
    Linhas servicos(q_->servicos, kSqlServicos, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    for (int n = 0; n < servicos.count(); ++n) {
        servicos.linha(n);
        if (itemListaServicos(servicos.t("LISTA")).isEmpty())
            r.mensagens << QStringLiteral("Serviço %1 sem o item da lista de serviços (LC 116/2003) no cadastro do "
                                          "serviço (campo Serviço, código da Receita): a NF-e não pode ser gerada.")
                               .arg(servicos.i("SERVICO"));
    }
    if (!r.mensagens.isEmpty())
        return r;
    Linhas mot(q_->motorista, kSqlTransportadorNFe, {{"TRANSPORTADOR", nota.i("TRANSPORTADOR")}});
    std::vector<std::pair<QDate, Decimal>> parcelas;
    QString meioPagamento = QStringLiteral("01");
    if (!dbvalue::isNull(nota.v("PEDIDO"))) {
        Linhas fin(q_->financeiro, kSqlFinanceiro, {{"EMPRESA", empresa}, {"PEDIDO", nota.i("PEDIDO")}, {"NUMERO", numero}});
        for (int i = 0; i < fin.count(); ++i) {
            fin.linha(i);
            if (i == 0)
                meioPagamento = MeioPagamentoNFe(fin.i("CODIGO_COBRANCA"), fin.t("LANCAR_CHEQUE"));
            if (fin.data("VENCIMENTO").isValid())
                parcelas.emplace_back(fin.data("VENCIMENTO"), ArredondarDinheiro(fin.dec("VALOR")));
        }
    }

    // the company's emission parameters
    const QString tpAmb = emp.t("NFE_AMBIENTE").startsWith(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("2");
    const bool homologacao = tpAmb == QLatin1String("2");
    const bool simples = emp.t("ENQUADRAMENTO").startsWith(QLatin1String("01"));
    const QString crt = CrtDaEmpresa(emp.t("ENQUADRAMENTO"));
    const QString ufEmpresa = emp.t("UF").toUpper();
    const QString ufEmissor = emp.t("NFE_EMISSOR").isEmpty() ? ufEmpresa : emp.t("NFE_EMISSOR").toUpper();
    const QString ufCliente = cli.t("UF").toUpper();
    const QString chave = nota.t("CHAVE");

    TIDENTIFICACAO ide;
    TEMITENTE emitente;
    TDESTINATARIO dest;
    TPRODUTO prod;
    TIMPOSTO imposto;
    TICMS icms;
    TIPI ipi;
    TICMSUFDEST ufdest;
    TTOTAL total;
    TTRANSPORTE transp;
    TVEICULO veic;
    TVOLUMES vol;
    TCOBRANCA cobr;
    TDUPLICATA dup;
    TPAGAMENTO pag;
    TINFORMACAO inf;

    // each service item's PIS and COFINS from the tax set of its service's
    // tax group on the invoice's route, where a product line has its own
    std::vector<TributacaoItem> tributacaoServicos;
    for (int n = 0; n < servicos.count(); ++n) {
        servicos.linha(n);
        const int grupo = servicos.i("GRUPO_TRIBUTACAO");
        if (const auto t = BuscarTributacao(conexao, empresa, nota.i("TRANSACAO"), grupo, ufEmpresa, ufCliente))
            tributacaoServicos.push_back(*t);
        else
            r.mensagens << QStringLiteral("Item %1 (serviço %2): não há conjunto de tributação (transação %3, grupo de "
                                          "tributação %4, de %5 para %6) para o PIS/COFINS do serviço; cadastre-o em "
                                          "Grupos de Tributação > Conjuntos de Tributação.")
                               .arg(itens.count() + n + 1)
                               .arg(servicos.i("SERVICO"))
                               .arg(nota.i("TRANSACAO"))
                               .arg(grupo)
                               .arg(ufEmpresa, ufCliente);
    }
    if (!r.mensagens.isEmpty())
        return r;

    // the IBS and CBS of a regime-normal company's items, the services'
    // too (a Simples one's when its setting says so), checked before
    // anything is written
    const QDate emissao = nota.data("EMISSAO");
    const IbsCbsDoDocumento ibsCbs = PrepararIbsCbsNFe(conexao, q_->tabelasIbsCbs, emp, crt, itens, empresa, nota.i("TRANSACAO"),
                                                       ufEmpresa, ufCliente, QStringLiteral("55"), emissao, &servicos);
    r.comIbsCbs = ibsCbs.comIbsCbs;
    if (!ibsCbs.entradas.recusas.isEmpty()) {
        r.mensagens << ibsCbs.entradas.recusas;
        return r;
    }
    std::vector<ibscbs::ValoresItem> valoresIbsCbs;

    TNFe::CriarXML(opcoes.pasta, chave, chave + QStringLiteral("-NFe.xml"), QStringLiteral("4.00"), r.arquivo);

    // emission: the invoice's date at the current time of the issuer's state
    const QDateTime agora = opcoes.agora.isValid() ? opcoes.agora : QDateTime::currentDateTime();
    const QString dhEmi =
        DataHoraNFe(ufEmissor, nota.data("EMISSAO"), agora.toTimeZone(ZonaDaUF(ufEmissor)).time());

    QString idDest = QStringLiteral("1");
    const QString tipoOperacao = nota.t("TIPO_OPERACAO");
    if (tipoOperacao == QLatin1String("6"))
        idDest = QStringLiteral("2");
    else if (tipoOperacao == QLatin1String("7"))
        idDest = QStringLiteral("3");
    else if (tipoOperacao != QLatin1String("5"))
        r.mensagens << QStringLiteral("Erro: Id Destino não encontrado !\r") + tipoOperacao;

    const QString pessoa = cli.t("PESSOA").left(1);
    const QString ieCliente = Aparar(SomenteNumeros(cli.s("IE")));
    const bool exterior = ufCliente == QLatin1String("EX");

    ide.cUF = CodigoUF(ufEmpresa);
    // the numeric code as the key holds it, so that key and document agree
    ide.cNF = chave.size() == 44 ? chave.mid(35, 8) : pad(nota.inteiro("NF"), 8);
    ide.natOp = nota.t("NOME_TRANSACAO");
    ide.indPag = QStringLiteral("0");
    ide.mod = QStringLiteral("55");
    ide.serie = nota.t("SERIE");
    ide.nNF = nota.inteiro("NF");
    ide.dhEmi = dhEmi;
    ide.dhSaiEnt = dhEmi;
    ide.tpNF = QStringLiteral("1");
    ide.idDest = idDest;
    ide.cMunFG = emp.inteiro("MUNICIPIO");
    ide.refNFe = nota.t("NFEREF");
    ide.tpImp = QStringLiteral("1");
    ide.tpEmis = QStringLiteral("1");
    ide.cDV = chave.size() >= 44 ? chave.mid(43, 1) : QString();
    ide.tpAmb = tpAmb;
    ide.finNFe = nota.t("FINALIDADE_EMISSAO").left(1).trimmed();
    if (ide.finNFe.isEmpty())
        ide.finNFe = QStringLiteral("1");
    ide.indFinal = (pessoa == QLatin1String("F") || ieCliente.isEmpty()) ? QStringLiteral("1") : QStringLiteral("0");
    ide.indPres = QStringLiteral("0");
    ide.procEmi = QStringLiteral("0");
    ide.verProc = QStringLiteral("NFe v4");
    ide.Gerar();

    const QString tPag = (ide.finNFe != QLatin1String("1") || parcelas.empty()) ? QStringLiteral("90") : meioPagamento;

    PreencherEmitenteNFe(emitente, emp, homologacao, crt);
    emitente.Gerar();

    PreencherDestinatarioNFe(dest, cli, homologacao);
    dest.IE = exterior ? QString() : ieCliente;
    dest.indIEDest = QStringLiteral("1");
    if (exterior) {
        dest.indIEDest = QStringLiteral("9");
        r.painelDestinatario = QStringLiteral("9 - Não Contribuinte");
    } else if (dest.IE.isEmpty()) {
        dest.indIEDest = QStringLiteral("2");
        r.painelDestinatario = QStringLiteral("2 - Isento");
        if (!ufCliente.isEmpty() && EstadosNaoContribuinte.contains(ufCliente)) {
            dest.indIEDest = QStringLiteral("9");
            r.painelDestinatario = QStringLiteral("9 - Não Contribuinte");
        }
    }
    dest.Gerar();

    // the items: their amounts worked out once, then written, and the
    // totals are their sums
    const auto dbl = [](const Decimal &v) { return v.toDouble(); };
    std::vector<ItemNFeEntrada> entradas;
    entradas.reserve(std::size_t(itens.count()));
    for (int n = 0; n < itens.count(); ++n) {
        itens.linha(n);
        entradas.push_back(entradaDaLinha(itens, simples, true));
    }
    const RateioNFe rateio = rateioDaNota(nota);
    const std::vector<ItemNFeValores> valores = CalcularItensNFe(entradas, rateio);
    const TotaisNFe somas = SomarItensNFe(valores);

    double somaUFDest = 0, somaUFRemet = 0;
    const double aliquotaSimples = emp.d("INDICE_SIMPLES");
    const bool partilha = (ide.indFinal == QLatin1String("1") || dest.indIEDest == QLatin1String("2") ||
                           dest.indIEDest == QLatin1String("9")) &&
                          idDest == QLatin1String("2");
    for (int n = 0; n < itens.count(); ++n) {
        itens.linha(n);
        const ItemNFeEntrada &e = entradas[std::size_t(n)];
        const ItemNFeValores &x = valores[std::size_t(n)];
        const QString cstIcms = pad(itens.t("CST_ICMS"), simples ? 3 : 2);
        const QString cstPis = pad(itens.t("CST_PIS"), 2);
        const QString cstCofins = pad(itens.t("CST_COFINS"), 2);
        const QString cstIpi = pad(itens.t("CST_IPI"), 2);
        const bool comIpi = itens.dec("ALIQUOTA_IPI").sign() > 0 || itens.dec("BC_IPI").sign() > 0;
        const double bcIcms = dbl(x.vBC);
        const double aproximado = crt == QLatin1String("1")
                                      ? aliquotaSimples * dbl(e.unitario) / 100.0
                                      : dbl(x.vPIS + x.vCOFINS + x.vICMS + x.vIPI + x.vICMSST);

        PreencherProdutoNFe(prod, itens, n + 1, dbl(e.qtd), dbl(e.unitario + e.descontoUnitario));
        prod.CEST = itens.t("CEST");
        prod.vProd = dbl(x.vProd);
        prod.vFrete = dbl(x.vFrete);
        prod.vSeg = dbl(x.vSeg);
        prod.vOutro = dbl(x.vOutro);
        prod.vDesc = dbl(x.vDesc);
        prod.Gerar();

        imposto.Abrir();
        icms = TICMS();
        icms.orig = QStringLiteral("0");
        icms.modBC = QStringLiteral("1");
        icms.CST = cstIcms;
        icms.pICMS = dbl(e.aliquotaIcms);
        icms.vBC = bcIcms;
        icms.vICMS = dbl(x.vICMS);
        icms.pRedBC = dbl(x.pRedBC);
        icms.modBCST = QStringLiteral("1");
        icms.vBCST = dbl(x.vBCST);
        icms.pMVAST = itens.d("IVA");
        icms.pRedBCST = itens.d("PREDBCST");
        icms.pICMSST = itens.d("ALIQUOTA_INTERNA");
        icms.vICMSST = dbl(x.vICMSST);
        icms.pCredSN = dbl(x.pCredSN);
        icms.vCredICMSSN = dbl(x.vCredICMSSN);
        // the ST retained before, as the item keeps it; no FCP rate is kept
        icms.vBCSTRet = dbl(x.vBCSTRet);
        icms.pST = dbl(x.pST);
        icms.vICMSSTRet = dbl(x.vICMSSTRet);
        icms.Gerar(cstIcms);

        if (comIpi) {
            ipi = TIPI();
            ipi.CST = cstIpi;
            ipi.vBC = itens.d("BC_IPI");
            ipi.pIPI = itens.d("ALIQUOTA_IPI");
            ipi.vIPI = dbl(x.vIPI);
            ipi.Gerar(cstIpi);
        }

        gerarPisCofins({cstPis, itens.d("BC_PIS"), itens.d("ALIQUOTA_PIS"), dbl(x.vPIS)},
                       {cstCofins, itens.d("BC_COFINS"), itens.d("ALIQUOTA_COFINS"), dbl(x.vCOFINS)});

        imposto.infAdProd = aproximado > 0 ? QStringLiteral("Valor do imposto Conforme(Lei Federal 12.741) R$: ") +
                                                 FormatFloat(QStringLiteral("###0.00"), aproximado)
                                           : QString();

        // interstate sale to a final consumer: the destination state's rate
        // from the tax set of the item, over the line's ICMS base (a Simples
        // item's too, though its ICMS group carries no base)
        double itemUFDest = 0, itemUFRemet = 0;
        const double bcUFDest = dbl(x.vBCUFDest);
        if (partilha && bcUFDest > 0) {
            const auto t = BuscarTributacao(conexao, empresa, nota.i("TRANSACAO"), itens.i("GRUPO_TRIBUTACAO"),
                                            ufEmpresa, ufCliente);
            const double interna = t ? (t->aliquotaDestino.toDouble() > 0 ? t->aliquotaDestino.toDouble()
                                                                           : t->aliquotaInterna.toDouble())
                                     : 0.0;
            if (interna > 0) {
                const double inter = itens.d("ALIQUOTA_ICMS");
                ufdest = TICMSUFDEST();
                ufdest.vBCUFDest = bcUFDest;
                ufdest.pICMSUFDest = interna;
                ufdest.pICMSInter = inter;
                ufdest.pICMSInterPart = 100;
                ufdest.vICMSUFDest = arredondar(bcUFDest * std::max(0.0, interna - inter) / 100.0);
                ufdest.vICMSUFRemet = 0;
                ufdest.Gerar();
                itemUFDest = ufdest.vICMSUFDest;
                itemUFRemet = ufdest.vICMSUFRemet;
            } else {
                r.mensagens << QStringLiteral("Item %1: falta a alíquota interna de %2 na tributação; "
                                              "a partilha do ICMS não foi informada.")
                                   .arg(n + 1)
                                   .arg(ufCliente);
            }
        }
        if (r.comIbsCbs)
            valoresIbsCbs.push_back(GerarIbsCbsDoItem(ibsCbs.entradas.itens[std::size_t(n)],
                                                      {x.vProd, x.vFrete, x.vSeg, x.vOutro, Decimal(), x.vDesc, x.vICMS,
                                                       Decimal::fromDouble(itemUFDest), Decimal(), Decimal(), x.vPIS, x.vCOFINS},
                                                      *q_->tabelasIbsCbs, emissao));
        imposto.Fechar();
        somaUFDest += itemUFDest;
        somaUFRemet += itemUFRemet;
    }
    // the service items after the products: the service's value as the
    // item's, its discount, the ISS on what is left, the PIS and COFINS of
    // its tax set on the same, and its IBS and CBS; the services stand in
    // ISSQNtot (with their PIS and COFINS), not in the products' total, and
    // the document's total counts them (vNF adds vServ, and vDesc holds
    // their discounts too)
    TISSQNTOT servicosTot;
    Decimal valorServicos, baseIss, somaIss, descontoServicos, pisServicos, cofinsServicos;
    for (int n = 0; n < servicos.count(); ++n) {
        servicos.linha(n);
        const Decimal qtd = servicos.dec("QTD");
        const Decimal bruto = ArredondarDinheiro(qtd * servicos.dec("VALOR"));
        const Decimal liquido = ArredondarDinheiro(qtd * (servicos.dec("VALOR") - servicos.dec("DESCONTO")));
        const Decimal aliquota = servicos.dec("ISS");
        const Decimal iss = (liquido * aliquota).divide(Decimal(100), 2);
        prod = TPRODUTO();
        prod.nItem = itens.count() + n + 1;
        prod.cProd = QStringLiteral("S") + pad(servicos.t("SERVICO"), 6);
        prod.cEAN = prod.cEANTrib = QString();
        prod.xProd = nfe::Limpo(servicos.s("DESCRICAO"));
        prod.NCM = QStringLiteral("00"); // a service has no NCM
        prod.CFOP = servicos.inteiro("CFOP");
        prod.uCom = prod.uTrib = QStringLiteral("UN");
        prod.qCom = prod.qTrib = dbl(qtd);
        prod.vUnCom = prod.vUnTrib = servicos.d("VALOR");
        prod.vProd = dbl(bruto);
        prod.vDesc = dbl(bruto - liquido);
        prod.indTot = QStringLiteral("1");
        prod.Gerar();
        imposto.Abrir();
        TISSQN issqn;
        issqn.vBC = dbl(liquido);
        issqn.vAliq = dbl(aliquota);
        issqn.vISSQN = dbl(iss);
        issqn.cMunFG = emp.inteiro("MUNICIPIO");
        issqn.cListServ = itemListaServicos(servicos.t("LISTA"));
        issqn.Gerar();

        // a tax's base is the service's net value where its rate is above 0
        const TributacaoItem &t = tributacaoServicos[std::size_t(n)];
        const Decimal basePis = t.aliquotaPis.sign() > 0 ? liquido : Decimal();
        const Decimal baseCofins = t.aliquotaCofins.sign() > 0 ? liquido : Decimal();
        const Decimal vPis = (basePis * t.aliquotaPis).divide(Decimal(100), 2);
        const Decimal vCofins = (baseCofins * t.aliquotaCofins).divide(Decimal(100), 2);
        gerarPisCofins({pad(QString::number(t.cstPis), 2), dbl(basePis), dbl(t.aliquotaPis), dbl(vPis)},
                       {pad(QString::number(t.cstCofins), 2), dbl(baseCofins), dbl(t.aliquotaCofins), dbl(vCofins)});
        if (r.comIbsCbs) {
            ibscbs::ComponentesBase base;
            base.vProd = bruto;
            base.vDesc = bruto - liquido;
            base.vPIS = vPis;
            base.vCOFINS = vCofins;
            base.vISSQN = iss;
            valoresIbsCbs.push_back(GerarIbsCbsDoItem(ibsCbs.entradas.itens[std::size_t(itens.count() + n)], base,
                                                      *q_->tabelasIbsCbs, emissao));
        }
        imposto.infAdProd.clear();
        imposto.Fechar();
        valorServicos += bruto;
        baseIss += liquido;
        somaIss += iss;
        descontoServicos += bruto - liquido;
        pisServicos += vPis;
        cofinsServicos += vCofins;
    }
    servicosTot.dCompet = emissao.toString(QStringLiteral("yyyy-MM-dd"));

    const auto f2 = [](const Decimal &v) { return FormatFloat(QStringLiteral("0.00"), v.toDouble()); };
    r.painelTotais = QStringLiteral("BC ICMS R$:") + f2(somas.vBC) + QStringLiteral("   ICMS R$:") + f2(somas.vICMS) +
                     QStringLiteral("  PIS R$:") + f2(somas.vPIS) + QStringLiteral(" COFINS R$:") + f2(somas.vCOFINS);

    total.vBC = dbl(somas.vBC);
    total.vICMS = dbl(somas.vICMS);
    total.vICMSUFDest = somaUFDest;
    total.vICMSUFRemet = somaUFRemet;
    total.vBCST = dbl(somas.vBCST);
    total.vST = dbl(somas.vST);
    total.vProd = dbl(somas.vProd);
    total.vFrete = dbl(somas.vFrete);
    total.vSeg = dbl(somas.vSeg);
    total.vDesc = dbl(somas.vDesc + descontoServicos);
    total.vIPI = dbl(somas.vIPI);
    total.vPIS = dbl(somas.vPIS);
    total.vCOFINS = dbl(somas.vCOFINS);
    total.vOutro = dbl(somas.vOutro);
    r.vNF = somas.vNF();
    if (servicos.count() > 0) {
        servicosTot.vServ = dbl(valorServicos);
        servicosTot.vBC = dbl(baseIss);
        servicosTot.vISS = dbl(somaIss);
        servicosTot.vPIS = dbl(pisServicos);
        servicosTot.vCOFINS = dbl(cofinsServicos);
        r.vNF += valorServicos - descontoServicos;
        total.issqn = &servicosTot;
    }
    total.vNF = dbl(r.vNF);
    TIBSCBSTOT totalIbsCbs;
    if (r.comIbsCbs) {
        totalIbsCbs.totais = ibscbs::Somar(valoresIbsCbs);
        r.ibsCbs = totalIbsCbs.totais;
        total.ibscbs = &totalIbsCbs;
    }
    total.Gerar();

    AbrirTransporteNFe(transp, veic, mot, nota.s("TIPO_FRETE"));
    vol.qVol = nota.d("QUANTIDADE") == 0 ? 1 : nota.d("QUANTIDADE");
    vol.esp = nota.t("ESPECIE");
    vol.marca = nota.t("MARCA");
    vol.nVol = 1;
    vol.pesoL = nota.d("PESOLIQUIDO");
    vol.pesoB = nota.d("PESOBRUTO");
    vol.Gerar();
    transp.Fechar();

    // the bill is what its instalments (the receivable's, in cents) add up
    // to, so that the duplicates are its net value; without instalments,
    // the document's total. The payment is the document's total.
    Decimal faturado;
    for (const auto &p : parcelas)
        faturado += p.second;
    if (parcelas.empty())
        faturado = r.vNF;
    cobr.Abrir();
    cobr.nFat = QStringLiteral("001");
    cobr.vOrig = dbl(faturado);
    cobr.vDesc = 0;
    cobr.vLiq = dbl(faturado);
    cobr.Gerar();
    for (size_t i = 0; i < parcelas.size(); ++i) {
        dup.nDup = pad(QString::number(i + 1), 3);
        dup.dVenc = parcelas[i].first.toString(QStringLiteral("yyyy-MM-dd"));
        dup.vDup = dbl(parcelas[i].second);
        dup.Gerar();
    }
    cobr.Fechar();

    pag.tPag = tPag;
    pag.vPag = dbl(r.vNF);
    pag.Gerar();

    inf.infAdFisco = nota.t("MENSAGEMFISCAL");
    inf.infCpl = nota.t("MENSAGEMADICIONAL");
    inf.Gerar();
    TNFe::Fechar();

    r.mensagens << TNFe::Avisos();
    r.xml = TNFe::Documento();
    r.gerado = true;
    return r;
}

QString GerarXML(int numero, DocumentoNFe *documento)
{
    const QString pasta = Deployment::current().mapDriveC(QStringLiteral("c:\\xml\\"));
    QDir().mkpath(pasta);
    OpcoesDocumentoNFe o;
    o.pasta = QDir(pasta).absolutePath() + QLatin1Char('/');
    o.usuario = UsuarioAtual;
    try {
        const DocumentoNFe d = MontarDocumentoNFe(VIVudorov->CONEXAO, EmpresaAtual, numero, o);
        for (const QString &m : d.mensagens)
            Dialogs::Warning(m);
        if (documento)
            *documento = d;
        return d.gerado ? d.arquivo : QString();
    } catch (const ErroArquivoNFe &e) {
        Dialogs::Error(e.mensagem());
    } catch (const ErroConversao &e) {
        Dialogs::Error(e.message());
    }
    return {};
}

QString MeioPagamentoNFe(int codigoCobranca, const QString &lancarCheque)
{
    if (codigoCobranca > 0)
        return QStringLiteral("15"); // boleto bancário
    if (lancarCheque.trimmed().toUpper() == QLatin1String("S"))
        return QStringLiteral("02"); // cheque
    return QStringLiteral("01"); // dinheiro
}

std::optional<TotaisNFe> TotaisNFeDaNota(Connection &conexao, int empresa, int numero)
{
    const std::optional<std::vector<ItemNFeValores>> itens = ValoresItensNFeDaNota(conexao, empresa, numero);
    if (!itens)
        return std::nullopt;
    return SomarItensNFe(*itens);
}

std::optional<std::vector<ItemNFeValores>> ValoresItensNFeDaNota(Connection &conexao, int empresa, int numero)
{
    // both statements are the connection's prepared ones: a rebuild of the
    // book rows asks for the totals of every invoice of the period
    static const QString sqlItens = QString::fromLatin1(kSqlItens);
    static const QString sqlNota = QStringLiteral(
        "select N.FRETE, N.SEGURO, N.DESPESAS, N.DESCONTO, E.ENQUADRAMENTO from NF_SAIDA N "
        "join EMPRESA E on E.EMPRESA = N.EMPRESA where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO");
    Linhas itens(conexao.prepared(sqlItens), sqlItens, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (itens.vazio())
        return std::nullopt;
    Linhas nota(conexao.prepared(sqlNota), sqlNota, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (nota.vazio())
        return std::nullopt;
    const bool simples = nota.t("ENQUADRAMENTO").startsWith(QLatin1String("01"));
    std::vector<ItemNFeEntrada> entradas;
    entradas.reserve(std::size_t(itens.count()));
    for (int n = 0; n < itens.count(); ++n) {
        itens.linha(n);
        entradas.push_back(entradaDaLinha(itens, simples, false));
    }
    return CalcularItensNFe(entradas, rateioDaNota(nota));
}
