/*
 * Builds the entry-type NF-e of one inbound invoice from its database rows and keeps the result of
 * sending it on the same row of NF_ENTRADA. The builder reads everything first and refuses with
 * messages while no file exists yet; then it opens the document in the XML writer and writes the
 * groups one after another, so the order of its calls is the order of the document. The state
 * functions are separate: one reads what the emission needs, and three writers pass through a
 * single guarded UPDATE, which makes the stored status decide whether a later write still takes
 * effect.
 */
#include "inbound_nfe.h"

#include "invoicing/nfe/nfe_shared_groups.h"
#include "invoicing/nfe/nfe_time_zone.h"
#include "invoicing/nfe/nfe_xml_writer.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

// The joins to FORMAPGTO and FORNECEDOR supply no column but still filter: an invoice whose
// payment form, supplier or transaction is missing returns no row and is reported as not found.
const char kSqlNota[] =
    "select N.NUMERO, N.CHAVE, N.NFEREF, T.DESCRICAO as NOME_TRANSACAO, T.TIPO_OPERACAO, N.NF, N.SERIE, "
    "N.FINALIDADE_EMISSAO, N.EMISSAO, N.TOTAL_PRODUTOS, N.BASE_CALCULO_ICMS, N.ICMS, N.TRANSPORTADOR, N.FRETE, "
    "N.SEGURO, N.FRETE_TIPO, N.QUANTIDADE, N.ESPECIE, N.PESOBRUTO, N.PESOLIQUIDO, N.TOTAL, N.IPI, N.PIS, N.COFINS, "
    "N.MENSAGEMFISCAL, N.MENSAGEMADICIONAL, N.FORNECEDOR, N.TRANSACAO "
    "from NF_ENTRADA N "
    "join TRANSACAO T on T.EMPRESA = N.EMPRESA and T.TRANSACAO = N.TRANSACAO "
    "join FORMAPGTO F on F.FORMAPGTO = N.FORMAPGTO "
    "join FORNECEDOR D on D.EMPRESA = N.EMPRESA and D.FORNECEDOR = N.FORNECEDOR "
    "where N.EMPRESA = :EMPRESA and N.NUMERO = :NUMERO";

// Suppliers are keyed by company and code together, so both parameters have to be bound.
const char kSqlDestinatario[] =
    "select X.PESSOA, X.CNPJ, X.CPF, X.INSCRICAO as IE, " ERP_NFE_COLUNAS_ENDERECO ", X.COMPLEMENTO, X.DDD, "
    "X.FONEI as FONE from FORNECEDOR X " ERP_NFE_JOIN_ENDERECO "where X.EMPRESA = :EMPRESA and X.FORNECEDOR = :FORNECEDOR";
// The order by ITEM matters beyond looks: the row's position becomes the item number in the
// document and the index into the prepared IBS/CBS entries.
const char kSqlItens[] =
    "select I.PRODUTO, P.DESCRICAO, P.CODIGO_NCM as NCM, P.CODIGOBARRAS as EAN13, M.DESCRICAO as MEDIDA, I.CFOP, "
    "I.CST_ICMS, I.CST_PIS, I.CST_COFINS, I.ALIQUOTA_ICMS, I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS, I.QTD, I.VALOR, "
    "I.DESCONTO, I.BASE_CALCULO_ICMS as BC_ICMS, I.BASE_CALCULO_PIS as BC_PIS, I.BASE_CALCULO_COFINS as BC_COFINS, "
    "P.GRUPO_TRIBUTACAO, P.CCLASSTRIB as CCLASSTRIB_PRODUTO "
    "from NF_ENTRADA_ITEM I "
    "left join PRODUTO P on P.EMPRESA = I.EMPRESA and P.PRODUTO = I.PRODUTO "
    "left join MEDIDA M on M.MEDIDA = P.MEDIDA "
    "where I.EMPRESA = :EMPRESA and I.NUMERO = :NUMERO order by I.ITEM";

using Linhas = LinhasConsulta;

// Rounds to cents, halves away from zero: 2.125 gives 2.13 and -2.125 gives -2.13.
double arredondar(double v) { return std::round(v * 100.0) / 100.0; }
QString pad(const QString &s, int n) { return PadL(s, n, QLatin1Char('0')); }
// Null and blank columns both come back as an empty string, so a toInt() on the result gives 0 for
// them.
QString texto(const Query &q, const char *coluna)
{
    const QVariant v = q.value(QString::fromLatin1(coluna));
    return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed();
}

// The single path for writes to the invoice. The COALESCE is needed because NULL NOT IN (100, 101)
// is not true in SQL, and an invoice never sent would then match no row; as 0 it passes. `sets` is
// spliced into the statement text, so it must stay fixed text with named placeholders, and the
// values travel in `valores`.
bool atualizar(Connection &c, const QString &sets, int empresa, int numero,
               const std::vector<std::pair<QString, QVariant>> &valores)
{
    return GravarNaNotaNFe(c,
                           QStringLiteral("UPDATE NF_ENTRADA SET PROPRIA = 'S', %1 WHERE EMPRESA = :EMPRESA AND "
                                          "NUMERO = :NUMERO AND COALESCE(NFESTATUS, 0) NOT IN (100, 101)")
                               .arg(sets),
                           empresa, numero, valores);
}

QVariant textoOuNulo(const QString &s) { return TextoOuNuloNFe(s); }

} // namespace

// Each refusal returns before gerado is set, with the reason in mensagens. Once the file is opened
// the function runs to the end: identification, parties, items, totals, transport, billing,
// payment and additional information.
DocumentoNFe MontarDocumentoNFeEntrada(Connection &c, int empresa, int numero, const OpcoesDocumentoNFe &opcoes)
{
    DocumentoNFe r;
    // Held until the function returns, so that the invoice, its parties and its items are read in
    // one transaction.
    TransactionScope leitura(c);
    Linhas nota(c, kSqlNota, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (nota.vazio()) {
        r.mensagens << QStringLiteral("Nota Fiscal Não Localizada !!!");
        return r;
    }
    Linhas emp(c, kSqlEmitenteNFe, {{"EMPRESA", empresa}});
    if (emp.vazio()) {
        r.mensagens << QStringLiteral("Cadastro da empresa sem cidade, município, estado ou país: a NF-e não pode ser gerada.");
        return r;
    }
    Linhas forn(c, kSqlDestinatario, {{"EMPRESA", empresa}, {"FORNECEDOR", nota.v("FORNECEDOR")}});
    if (forn.vazio()) {
        r.mensagens << QStringLiteral("Cadastro do fornecedor sem cidade, município, estado ou país: a NF-e não pode ser "
                                      "gerada.");
        return r;
    }
    Linhas itens(c, kSqlItens, {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (itens.vazio()) {
        r.mensagens << QStringLiteral("Atenção:") + opcoes.usuario + QStringLiteral(",Falta informe os itens na nota fiscal !");
        return r;
    }
    // Unlike the reads above, an empty result here is no refusal: the document goes on without a
    // carrier row.
    Linhas mot(c, kSqlTransportadorNFe, {{"TRANSPORTADOR", nota.v("TRANSPORTADOR")}});

    // Production (1) has to be set explicitly; an empty or unexpected setting falls to 2, the test
    // environment.
    const QString tpAmb = emp.t("NFE_AMBIENTE").startsWith(QLatin1Char('1')) ? QStringLiteral("1") : QStringLiteral("2");
    const bool homologacao = tpAmb == QLatin1String("2");
    const bool simples = emp.t("ENQUADRAMENTO").startsWith(QLatin1String("01"));
    const QString crt = CrtDaEmpresa(emp.t("ENQUADRAMENTO"));
    const QString chave = nota.t("CHAVE");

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
    TVEICULO veic;
    TVOLUMES vol;
    TCOBRANCA cobr;
    TDUPLICATA dup;
    TPAGAMENTO pag;
    TINFORMACAO inf;

    // the IBS and CBS of the items, by the tax sets of the entry (the
    // supplier's state to the company's), checked before anything is written
    std::optional<ibscbs::Tabelas> tabelasIbsCbs;
    const QDate emissao = nota.v("EMISSAO").toDate();
    // The supplier's state comes first and the company's second, the reverse of a sale.
    // tabelasIbsCbs must hold a value whenever comIbsCbs is set, since the item loop dereferences
    // it without a test.
    const IbsCbsDoDocumento ibsCbs = PrepararIbsCbsNFe(c, tabelasIbsCbs, emp, crt, itens, empresa, nota.i("TRANSACAO"),
                                                       forn.t("UF"), emp.t("UF"), QStringLiteral("55"), emissao);
    r.comIbsCbs = ibsCbs.comIbsCbs;
    if (!ibsCbs.entradas.recusas.isEmpty()) {
        r.mensagens << ibsCbs.entradas.recusas;
        return r;
    }
    std::vector<ibscbs::ValoresItem> valoresIbsCbs;

    // The Gerar calls below name no document: they write to the one opened here, which stays open
    // until TNFe::Fechar. Refusals belong above this line.
    TNFe::CriarXML(opcoes.pasta, chave, chave + QStringLiteral("-NFe.xml"), QStringLiteral("4.00"), r.arquivo);

    // the invoice's date at the current time of the issuer's state, with its offset
    const QDateTime agora = opcoes.agora.isValid() ? opcoes.agora : QDateTime::currentDateTime();
    const QString ufEmissor = emp.t("UF").toUpper();
    // Only the time comes from the clock: at 14:30 UTC, an issuer in a UTC-4 state gets the
    // invoice's own date with 10:30.
    const QString dhEmi =
        DataHoraNFe(ufEmissor, nota.v("EMISSAO").toDate(), agora.toTimeZone(ZonaDaUF(ufEmissor)).time());

    // For an entry the operation type already is the destination code (1, 2 or 3), while the
    // outbound builder has to map 5, 6 and 7. Any other value adds a message and goes on as 1, so
    // the document is still generated.
    QString idDest = nota.t("TIPO_OPERACAO");
    if (idDest != QLatin1String("1") && idDest != QLatin1String("2") && idDest != QLatin1String("3")) {
        r.mensagens << QStringLiteral("Erro: Id Destino não encontrado !\r") + idDest;
        idDest = QStringLiteral("1");
    }
    ide.cUF = CodigoUF(emp.t("UF").toUpper());
    // In a 44-character access key, the characters from index 35 to 42 are the numeric code and
    // index 43 is the check digit. Taking both from the key keeps document and key in agreement;
    // without a full key the invoice number, padded to 8, stands in.
    ide.cNF = chave.size() == 44 ? chave.mid(35, 8) : pad(nota.inteiro("NF"), 8);
    ide.natOp = nota.t("NOME_TRANSACAO");
    ide.indPag = QStringLiteral("0");
    ide.mod = QStringLiteral("55");
    // Passing through an integer drops leading zeros: "001" is written as 1, and a series that is
    // not a number as 0.
    ide.serie = QString::number(nota.t("SERIE").toInt());
    ide.nNF = nota.inteiro("NF");
    ide.dhEmi = ide.dhSaiEnt = dhEmi;
    ide.tpNF = QStringLiteral("0");
    ide.idDest = idDest;
    ide.cMunFG = emp.inteiro("MUNICIPIO");
    ide.refNFe = nota.t("NFEREF");
    ide.tpImp = ide.tpEmis = QStringLiteral("1");
    ide.cDV = chave.size() >= 44 ? chave.mid(43, 1) : QString();
    ide.tpAmb = tpAmb;
    // Only the first character counts, and a blank purpose becomes 1. The payment group below
    // depends on this value.
    ide.finNFe = nota.t("FINALIDADE_EMISSAO").left(1).trimmed();
    if (ide.finNFe.isEmpty())
        ide.finNFe = QStringLiteral("1");
    ide.procEmi = ide.indFinal = ide.indPres = QStringLiteral("0");
    ide.verProc = QStringLiteral("ERP NFe4");
    ide.Gerar();

    PreencherEmitenteNFe(emitente, emp, homologacao, crt);
    emitente.Gerar();

    PreencherDestinatarioNFe(dest, forn, homologacao);
    dest.xCpl = nfe::Limpo(forn.s("COMPLEMENTO"));
    // Reduced to digits before the test, so a registration stored as "ISENTO" ends up empty and
    // gives indicator 2, while "123.456" gives 1.
    dest.IE = Aparar(SomenteNumeros(forn.s("IE")));
    dest.indIEDest = dest.IE.isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
    dest.Gerar();

    // These sums feed the totals panel alone; the document's totals are read from the invoice's
    // row after the loop.
    double somaICMS = 0, somaPIS = 0, somaCOFINS = 0;
    for (int n = 0; n < itens.count(); ++n) {
        itens.linha(n);
        const double qtd = itens.d("QTD");
        // DESCONTO is per unit: VALOR 10, DESCONTO 1 and QTD 3 give a unit price of 9 and an item
        // total of 27.
        const double unitario = itens.d("VALOR") - itens.d("DESCONTO");
        const double totalItem = unitario * qtd;
        const double bcIcms = itens.d("BC_ICMS");
        // The taxes are worked out from the stored bases, not from the item total: a base of 150
        // at 18% gives 27.00.
        const double vICMS = arredondar(bcIcms * itens.d("ALIQUOTA_ICMS") / 100.0);
        const double vPIS = arredondar(itens.d("BC_PIS") * itens.d("ALIQUOTA_PIS") / 100.0);
        const double vCOFINS = arredondar(itens.d("BC_COFINS") * itens.d("ALIQUOTA_COFINS") / 100.0);
        PreencherProdutoNFe(prod, itens, n + 1, qtd, unitario);
        prod.Gerar();

        // The item's tax groups, IBS and CBS included, have to be written between this Abrir and
        // the Fechar at the end of the loop.
        imposto.Abrir();
        // Started afresh so that no ICMS field of the previous item carries over; pis and cofins
        // are reused because the fields set on them are overwritten for each item.
        icms = TICMS();
        icms.orig = QStringLiteral("0");
        icms.modBC = QStringLiteral("3");
        // A Simples company's code has three digits and the others' two, so the width must follow
        // the company's regime.
        icms.CST = pad(itens.t("CST_ICMS"), simples ? 3 : 2);
        icms.pICMS = itens.d("ALIQUOTA_ICMS");
        icms.vBC = bcIcms;
        icms.vICMS = vICMS;
        // The reduction is the share of the item total left out of the base: a total of 200 with a
        // base of 150 gives 25. A base equal to or above the total gives 0, which also avoids
        // dividing by zero when both are 0.
        icms.pRedBC = totalItem > bcIcms ? arredondar(100.0 - bcIcms / totalItem * 100.0) : 0.0;
        icms.Gerar(icms.CST);
        pis.CST = pad(itens.t("CST_PIS"), 2);
        pis.vBC = itens.d("BC_PIS");
        pis.pPIS = itens.d("ALIQUOTA_PIS");
        pis.vPIS = vPIS;
        pis.Gerar(pis.CST);
        cofins.CST = pad(itens.t("CST_COFINS"), 2);
        cofins.vBC = itens.d("BC_COFINS");
        cofins.pCOFINS = itens.d("ALIQUOTA_COFINS");
        cofins.vCOFINS = vCOFINS;
        cofins.Gerar(cofins.CST);
        imposto.infAdProd.clear();
        if (r.comIbsCbs) {
            const auto dec = [](double v) { return Decimal::fromDouble(v); };
            ibscbs::ComponentesBase base;
            base.vProd = dec(arredondar(totalItem)), base.vICMS = dec(vICMS), base.vPIS = dec(vPIS), base.vCOFINS = dec(vCOFINS);
            // The prepared entries are taken by the same index as the item rows, so no item may be
            // skipped in this loop. The returned amounts are collected for the document's IBS/CBS
            // totals.
            valoresIbsCbs.push_back(GerarIbsCbsDoItem(ibsCbs.entradas.itens[std::size_t(n)], base, *tabelasIbsCbs, emissao));
        }
        imposto.Fechar();
        somaICMS += vICMS;
        somaPIS += vPIS;
        somaCOFINS += vCOFINS;
    }

    // Taken as stored on the invoice, so a change to the item rounding above does not reach these
    // totals.
    total.vBC = nota.d("BASE_CALCULO_ICMS");
    total.vICMS = nota.d("ICMS");
    total.vProd = nota.d("TOTAL_PRODUTOS");
    total.vFrete = nota.d("FRETE");
    total.vSeg = nota.d("SEGURO");
    total.vIPI = nota.d("IPI");
    total.vPIS = nota.d("PIS");
    total.vCOFINS = nota.d("COFINS");
    total.vNF = nota.d("TOTAL");
    // Declared outside the condition because total keeps a pointer to it, which has to stay valid
    // until total.Gerar() has run.
    TIBSCBSTOT totalIbsCbs;
    if (r.comIbsCbs) {
        totalIbsCbs.totais = ibscbs::Somar(valoresIbsCbs);
        r.ibsCbs = totalIbsCbs.totais;
        total.ibscbs = &totalIbsCbs;
    }
    total.Gerar();

    AbrirTransporteNFe(transp, veic, mot, nota.t("FRETE_TIPO"));
    // A quantity of zero is written as one volume, and a blank kind as "DIVERSOS".
    vol.qVol = nota.d("QUANTIDADE") == 0 ? 1 : nota.d("QUANTIDADE");
    vol.esp = nota.t("ESPECIE").isEmpty() ? QStringLiteral("DIVERSOS") : nota.t("ESPECIE");
    vol.marca = QStringLiteral("DIVERSAS");
    vol.nVol = 1;
    vol.pesoL = nota.d("PESOLIQUIDO");
    vol.pesoB = nota.d("PESOBRUTO");
    vol.Gerar();
    transp.Fechar();

    // The duplicate has to be written between Abrir and Fechar, after the bill it belongs to.
    cobr.Abrir();
    cobr.nFat = QStringLiteral("001");
    cobr.vOrig = cobr.vLiq = nota.d("TOTAL");
    cobr.vDesc = 0;
    cobr.Gerar();
    dup.nDup = QStringLiteral("001");
    // The due date is the clock's date, not the invoice's; opcoes.agora, when valid, replaces the
    // clock here as it does for the emission time.
    dup.dVenc = (opcoes.agora.isValid() ? opcoes.agora.date() : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"));
    dup.vDup = nota.d("TOTAL");
    dup.Gerar();
    cobr.Fechar();

    // A normal invoice (purpose 1) is written as paid in cash, 01; the other purposes use 90, no
    // payment.
    pag.tPag = ide.finNFe == QLatin1String("1") ? QStringLiteral("01") : QStringLiteral("90");
    pag.vPag = nota.d("TOTAL");
    pag.Gerar();

    inf.infAdFisco = nota.t("MENSAGEMFISCAL");
    inf.infCpl = nota.t("MENSAGEMADICIONAL");
    inf.Gerar();
    TNFe::Fechar();

    const auto f2 = [](double v) { return FormatFloat(QStringLiteral("0.00"), v); };
    r.painelTotais = QStringLiteral("VLR ICMS R$:") + f2(somaICMS) + QStringLiteral("  PIS R$:") + f2(somaPIS)
                     + QStringLiteral(" COFINS R$:") + f2(somaCOFINS);
    // The writer's warnings join the messages of a document that was generated, so a caller has to
    // test gerado and not whether mensagens is empty.
    r.mensagens << TNFe::Avisos();
    r.xml = TNFe::Documento();
    r.gerado = true;
    return r;
}

// Copied field by field, leaving out fornecedor and propria; a field added to both structures has
// to be added here too.
EstadoNFe EstadoNFeEntrada::comoSaida() const
{
    EstadoNFe e;
    e.encontrada = encontrada;
    e.numero = numero;
    e.nf = nf;
    e.chave = chave;
    e.status = status;
    e.recibo = recibo;
    e.protocolo = protocolo;
    e.xml = xml;
    return e;
}

// With no matching row the defaults are returned and encontrada stays false. A null status reads
// as 0, the same value the update guard gives it.
EstadoNFeEntrada LerEstadoNFeEntrada(Connection &c, int empresa, int numero)
{
    EstadoNFeEntrada e;
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NUMERO, NF, FORNECEDOR, PROPRIA, CHAVE, NFESTATUS, NFERECIBO, NFEPROTOCOLO, XML FROM "
                            "NF_ENTRADA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
    if (!AbrirConsultaSQL(q, {empresa, numero}))
        return e;
    e.encontrada = true;
    e.numero = texto(q, "NUMERO").toInt();
    e.nf = texto(q, "NF").toInt();
    e.fornecedor = texto(q, "FORNECEDOR").toInt();
    e.propria = texto(q, "PROPRIA") == QLatin1String("S");
    e.chave = texto(q, "CHAVE");
    e.status = texto(q, "NFESTATUS").toInt();
    e.recibo = texto(q, "NFERECIBO");
    e.protocolo = texto(q, "NFEPROTOCOLO");
    // Read without texto(), whose trim would alter the stored document.
    const QVariant xml = q.value(QStringLiteral("XML"));
    e.xml = dbvalue::isNull(xml) ? QString() : dbvalue::toString(xml);
    return e;
}

// An empty result can mean an unknown supplier as well as one without an e-mail.
QString EmailFornecedorNFe(Connection &c, int empresa, int fornecedor)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT EMAIL FROM FORNECEDOR WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR"));
    return AbrirConsultaSQL(q, {empresa, fornecedor}) ? texto(q, "EMAIL") : QString();
}

// The status written here governs later writes: 105 leaves the invoice open to them, while 100 or
// 101 closes it. NFEPROTOCOLO is not in the list, so its value is left as it was.
bool GravarEnvioEntrada(Connection &c, int empresa, int numero, const QString &xml, int status, const QString &recibo)
{
    return atualizar(c, QStringLiteral("XML = :XML, NFESTATUS = :STATUS, NFERECIBO = :RECIBO"), empresa, numero,
                     {{QStringLiteral("XML"), textoOuNulo(xml)},
                      {QStringLiteral("STATUS"), status},
                      {QStringLiteral("RECIBO"), textoOuNulo(recibo.left(15))}});
}

// Leaves XML untouched, so the document stored when it was sent survives a change of status.
bool GravarStatusEntrada(Connection &c, int empresa, int numero, int status, const QString &recibo)
{
    return atualizar(c, QStringLiteral("NFESTATUS = :STATUS, NFERECIBO = :RECIBO"), empresa, numero,
                     {{QStringLiteral("STATUS"), status}, {QStringLiteral("RECIBO"), textoOuNulo(recibo.left(15))}});
}

// A blank XML is refused before any statement runs. Otherwise status 100 would be stored without
// its document, and the guard on 100 would then block the write that could supply it.
bool GravarAutorizacaoEntrada(Connection &c, int empresa, int numero, int status, const QString &recibo,
                              const QString &protocolo, const QString &xml)
{
    if (xml.trimmed().isEmpty())
        return false;
    return atualizar(c, QStringLiteral("NFESTATUS = :STATUS, NFERECIBO = :RECIBO, NFEPROTOCOLO = :PROTOCOLO, XML = :XML"),
                     empresa, numero,
                     {{QStringLiteral("STATUS"), status},
                      {QStringLiteral("RECIBO"), textoOuNulo(recibo.left(15))},
                      {QStringLiteral("PROTOCOLO"), textoOuNulo(protocolo.left(15))},
                      {QStringLiteral("XML"), xml}});
}
