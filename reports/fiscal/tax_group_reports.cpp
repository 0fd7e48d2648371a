/*
 * Prints two fiscal listings: the outbound operations of a period by tax group, and the active
 * products of one tax group. In the first, the rows by CST go through detalhe, and linhasFinais
 * then prints everything else in turn: the CST totals, the two blocks of returns and the product
 * breakdown, each read from its own table of consultas by position. Linha, the next free print
 * line, is shared by all these steps, and each one leaves it where the next begins. The three
 * total fields serve the CST block first and the product block afterwards, with a reset between
 * them. The second listing looks up its tax group in preparar, because its query and page header
 * depend on the result.
 */
#include "tax_group_reports.h"

#include "core/utils/masks.h"
#include "core/utils/text_routines.h"

namespace {

// the item's revenue, PIS and COFINS, each item taken to 4 places before it
// is summed (the NUMERIC products would not fit the engine's 18 digits)
const char *const ReceitaItemGT =
    "CAST(CAST(I.VALOR - COALESCE(I.DESCONTO, 0) AS NUMERIC(18,4)) * CAST(I.QTD AS NUMERIC(18,4)) AS NUMERIC(18,4))";
// A base of 200 at a rate of 1.65 gives 3.3000. A null base or rate makes the product null, and
// SUM leaves that item out.
const char *const PisItemGT =
    "CAST(CAST(I.BASE_CALCULO_PIS AS NUMERIC(18,4)) * CAST(I.ALIQUOTA_PIS AS NUMERIC(18,4)) / 100 AS NUMERIC(18,4))";
const char *const CofinsItemGT = "CAST(CAST(I.BASE_CALCULO_COFINS AS NUMERIC(18,4)) * CAST(I.ALIQUOTA_COFINS AS "
                                 "NUMERIC(18,4)) / 100 AS NUMERIC(18,4))";

// The text expects the invoice table under the alias N and the parameters EMPRESA, INICIO and
// FINAL. A null CUPOM counts as no coupon, whereas a null CANCELADA fails the comparison and drops
// the invoice. The CST and product queries share this filter, so both start from the same choice
// of invoices.
QString FiltroItensGT()
{
    return QStringLiteral(" WHERE N.EMPRESA = :EMPRESA AND N.CANCELADA = 'N' AND COALESCE(N.CUPOM, 0) = 0 AND "
                          "N.EMISSAO BETWEEN :INICIO AND :FINAL");
}

// A null or invalid date prints as blank.
QString DataGT(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

const QColor VermelhoGT(Qt::red);

} // namespace

// COALESCE makes a null GRUPO_RFB count like 0, so both forms of a missing group are found.
ConsultaRelatorio RelatorioSaidaGT::ConsultaCritica(int empresa, const QDate &inicio, const QDate &fim)
{
    return {QStringLiteral("SELECT N.NUMERO, I.ITEM FROM NF_SAIDA N JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND "
                           "I.NUMERO = N.NUMERO WHERE N.EMPRESA = :EMPRESA AND I.CST_PIS = 4 AND COALESCE(I.GRUPO_RFB, "
                           "0) = 0 AND N.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY N.NUMERO, I.ITEM"),
            {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("INICIO"), inicio}, {QStringLiteral("FINAL"), fim}}};
}

// Gives one text line per item found, in invoice and item order; an empty list means that no item
// matched. It runs its own query and uses nothing from a report run.
QStringList RelatorioSaidaGT::Critica(FonteRelatorio &fonte, int empresa, const QDate &inicio, const QDate &fim)
{
    const ReportTable t = fonte.abrir(ConsultaCritica(empresa, inicio, fim));
    QStringList r;
    for (int i = 0; i < t.size(); ++i)
        r << LivrosFiscais::LinhaCriticaGT(ReportRow(t, i).valor(QStringLiteral("NUMERO")).toInt(),
                                           ReportRow(t, i).valor(QStringLiteral("ITEM")).toInt());
    return r;
}

QList<ConsultaRelatorio> RelatorioSaidaGT::consultas() const
{
    const QVariantMap p = parametrosPeriodo();
    const QString receita = QString::fromLatin1(ReceitaItemGT), pis = QString::fromLatin1(PisItemGT),
                  cofins = QString::fromLatin1(CofinsItemGT);
    // The items are summed per CST before the names are joined. The left join keeps a CST that has
    // no row in CSTPIS, with a null description, so its amounts still reach the totals.
    const QString cst = QStringLiteral("SELECT A.CST_PIS, P.DESCRICAO AS DESCRICAO_CST, A.RECEITA, A.BASE_CALCULO, "
                                       "A.PIS, A.COFINS FROM (SELECT I.CST_PIS, SUM(") +
                        receita + QStringLiteral(") AS RECEITA, SUM(I.BASE_CALCULO_PIS) AS BASE_CALCULO, SUM(") + pis +
                        QStringLiteral(") AS PIS, SUM(") + cofins +
                        QStringLiteral(") AS COFINS FROM NF_SAIDA N JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND "
                                       "I.NUMERO = N.NUMERO") +
                        FiltroItensGT() +
                        QStringLiteral(" GROUP BY I.CST_PIS) A LEFT JOIN CSTPIS P ON P.CODIGO = A.CST_PIS ORDER BY "
                                       "A.CST_PIS");
    // the items summed by their keys first (items join the product of the
    // invoice's own company), the names joined to the sums afterwards, so
    // the sort of the grouping holds codes and amounts only
    const QString produtos =
        QStringLiteral("SELECT A.CODIGO_MODELO, M.MODELO AS MODELO_FISCAL, M.DESCRICAO AS MODELO_DESCRICAO, A.GT, "
                       "G.DESCRICAO AS GT_DESCRICAO, A.TRANSACAO, T.DESCRICAO AS TRANSACAO_DESCRICAO, A.CST_PIS, "
                       "C.DESCRICAO AS CST_DESCRICAO, A.PRODUTO, P.CODIGO_NCM, P.DESCRICAO, A.QUANTIDADE, A.TOTAL, "
                       "A.PIS, A.COFINS FROM (SELECT N.MODELO AS CODIGO_MODELO, P.GRUPO_TRIBUTACAO AS GT, "
                       "N.TRANSACAO, I.CST_PIS, I.PRODUTO, SUM(I.QTD) AS QUANTIDADE, SUM(") +
        receita + QStringLiteral(") AS TOTAL, SUM(") + pis + QStringLiteral(") AS PIS, SUM(") + cofins +
        QStringLiteral(") AS COFINS FROM NF_SAIDA N JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = "
                       "N.NUMERO JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO") +
        FiltroItensGT() +
        QStringLiteral(" GROUP BY N.MODELO, P.GRUPO_TRIBUTACAO, N.TRANSACAO, I.CST_PIS, I.PRODUTO) A JOIN MODELO M ON "
                       "M.CODIGO = A.CODIGO_MODELO JOIN TRANSACAO T ON T.EMPRESA = :EMPRESA AND T.TRANSACAO = "
                       "A.TRANSACAO JOIN PRODUTO P ON P.EMPRESA = :EMPRESA AND P.PRODUTO = A.PRODUTO JOIN "
                       "GRUPO_TRIBUTACAO G ON G.GRUPO = A.GT LEFT JOIN CSTPIS C ON C.CODIGO = A.CST_PIS ORDER BY "
                       "M.DESCRICAO, A.CODIGO_MODELO, G.DESCRICAO, A.GT, T.DESCRICAO, A.TRANSACAO, A.CST_PIS, "
                       "P.DESCRICAO, A.PRODUTO");
    // The returns queries each get a copy of the period parameters with one more value, which
    // leaves p as the other two queries need it.
    QVariantMap dev = p;
    dev.insert(QStringLiteral("DEVOLUCAO"), QStringLiteral("S"));
    // There is one row per bookkeeping row, so an invoice with three of them prints three lines.
    // The situation is not filtered here: devolucoesCompra reads it to choose between a marked
    // line and a full one.
    const QString compras = QStringLiteral(
        "SELECT N.EMISSAO, N.NF, N.NUMERO, N.SITUACAO_DOCUMENTO, N.CUPOM, N.CLIENTE, C.RAZAO, E.VALOR_CONTABIL FROM "
        "NF_SAIDA N JOIN NF_SAIDA_ESCRITURA E ON E.NUMERO = N.NUMERO AND E.EMPRESA = N.EMPRESA JOIN MODELO M ON "
        "M.CODIGO = N.MODELO JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE WHERE N.EMPRESA = :EMPRESA AND N.DEVOLUCAO = "
        ":DEVOLUCAO AND N.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY M.MODELO, N.EMISSAO, N.NF, E.SEQUENCIA");
    QVariantMap propria = p;
    propria.insert(QStringLiteral("PROPRIA"), QStringLiteral("S"));
    // The situations are those that RelatorioNFEntrada::situacoesEscrituradas lists, but they are
    // written out here, so a change there does not reach this query.
    const QString vendas = QStringLiteral(
        "SELECT N.ENTRADA, N.NF, N.NUMERO, N.FORNECEDOR, F.RAZAO, E.VALOR_CONTABIL FROM NF_ENTRADA N JOIN "
        "NF_ENTRADA_ESCRITURA E ON E.EMPRESA = N.EMPRESA AND E.NUMERO = N.NUMERO JOIN FORNECEDOR F ON F.FORNECEDOR = "
        "N.FORNECEDOR WHERE N.EMPRESA = :EMPRESA AND N.SITUACAO_DOCUMENTO IN (0, 1, 6, 7, 8) AND N.ENTRADA BETWEEN "
        ":INICIO AND :FINAL AND N.PROPRIA = :PROPRIA ORDER BY N.ENTRADA, F.FANTASIA, N.NUMERO, E.SEQUENCIA");
    // The order is fixed by the readers: the first query has the columns of detalhe, produtos
    // reads table 1, devolucoesCompra table 2 and devolucoesVenda table 3. A query inserted in
    // between shifts these numbers.
    return {{cst, p},
            {produtos, p},
            {compras, dev},
            {vendas, propria}};
}

// The first four characters of the stored text are dropped and up to 50 of the rest are kept; a
// text of four characters or fewer gives an empty one.
void RelatorioSaidaGT::preparar()
{
    enquadramento_ = primeiroTexto(ler({QStringLiteral("SELECT ENQUADRAMENTO FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                                        {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}}}),
                                   QStringLiteral("ENQUADRAMENTO"))
                         .mid(4)
                         .left(50);
}

// Without this reset a second run of the same object would print no CST heading and would start
// its CST totals from the product totals of the run before.
void RelatorioSaidaGT::configurar(TextReport &)
{
    cabecalhoCst_ = false;
    receita_ = pis_ = cofins_ = Decimal();
    LinhasProduto = 0;
}

// The column titles belong to the product lines; the CST block has its own heading from
// cabecalhoCst. Linha takes the line returned by the header routine, so the body continues below
// whatever was printed.
void RelatorioSaidaGT::cabecalhoPagina(int pagina)
{
    CabecalhoPadrao c;
    c.titulo = QStringLiteral("Operação no período ") + periodo();
    c.linhasExtras = {{QStringLiteral("Enquadramento Tributário :") + enquadramento_, Estilo::Negrito, 1}};
    c.colunas = {QStringLiteral("PRODUTO DESCRICAO                                              NCM          QUANTIDADE "
                                "   TOTAL                        PIS        COFINS")};
    c.estiloColunas = Condensado;
    Linha = ImprimirCabecalhoPadrao(RELATORIO, pagina, c, contexto);
}

void RelatorioSaidaGT::cabecalhoCst()
{
    if (cabecalhoCst_)
        return;
    cabecalhoCst_ = true;
    ++Linha;
    RELATORIO.Imp(Linha, 1,
                  QStringLiteral("                                                             VALOR   BASE        TOTAL  "
                                 "  TOTAL "));
    RELATORIO.Imp(Linha + 1, 1,
                  QStringLiteral("CST                                                        RECEITA   CALCULO     PIS    "
                                 "  COFINS"));
    regua(Linha + 2);
    Linha += 3;
}

// The amounts are rounded before they are both printed and summed, so the total agrees with the
// lines above it. The calculation base is printed but not summed, which is why the totals line has
// no figure in column 70.
void RelatorioSaidaGT::detalhe(const ReportRow &row)
{
    cabecalhoCst();
    cond(Linha, 1, row.texto(QStringLiteral("CST_PIS")));
    cond(Linha, 4, NomeProprio(row.texto(QStringLiteral("DESCRICAO_CST"))).leftJustified(75, u' '));
    const Decimal receita = ArredondarDinheiro(row.numero(QStringLiteral("RECEITA")));
    const Decimal pis = ArredondarDinheiro(row.numero(QStringLiteral("PIS")));
    const Decimal cofins = ArredondarDinheiro(row.numero(QStringLiteral("COFINS")));
    valor(Linha, 60, receita, mascaraValor());
    valor(Linha, 70, ArredondarDinheiro(row.numero(QStringLiteral("BASE_CALCULO"))), mascaraValor());
    valor(Linha, 80, pis, mascaraValor());
    valor(Linha, 90, cofins, mascaraValor());
    receita_ += receita;
    pis_ += pis;
    cofins_ += cofins;
    ++Linha;
    ++Registros;
}

// Columns 60, 80 and 90 are those of the amounts in both the CST rows and the product rows, so one
// routine serves every totals line. It does not move Linha; the caller does.
void RelatorioSaidaGT::totaisVermelhos(int linha, const Decimal &total, const Decimal &pis, const Decimal &cofins)
{
    valor(linha, 60, total, mascaraValor(), Condensado, VermelhoGT);
    valor(linha, 80, pis, mascaraValor(), Condensado, VermelhoGT);
    valor(linha, 90, cofins, mascaraValor(), Condensado, VermelhoGT);
}

// The order matters: the CST totals have to be printed before the fields are cleared for the
// product block.
void RelatorioSaidaGT::linhasFinais()
{
    cabecalhoCst();
    regua(Linha);
    totaisVermelhos(Linha + 1, receita_, pis_, cofins_);
    Linha += 2;
    devolucoesCompra();
    devolucoesVenda();
    // produtos adds into these same fields, so without the reset its closing line would include
    // the CST totals as well.
    receita_ = pis_ = cofins_ = Decimal();
    Linha += 4;
    produtos();
}

// Takes three lines and leaves Linha on the first line for the rows.
void RelatorioSaidaGT::tituloDevolucoes(const QString &titulo)
{
    regua(Linha);
    RELATORIO.ImpF(Linha + 1, 1, titulo.leftJustified(96, u' '), Estilo::Negrito);
    regua(Linha + 2);
    Linha += 3;
}

void RelatorioSaidaGT::devolucoesCompra()
{
    tituloDevolucoes(QStringLiteral("Devolução de Compras- Fornecedores"));
    const ReportTable &t = tabela(2);
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        paginaSe(61);
        cond(Linha, 1, DataGT(r.data(QStringLiteral("EMISSAO"))));
        cond(Linha, 8, r.texto(QStringLiteral("NF")).trimmed().rightJustified(7, u' '));
        const int cupom = r.valor(QStringLiteral("CUPOM")).toInt();
        const int situacao = r.valor(QStringLiteral("SITUACAO_DOCUMENTO")).toInt();
        // The situation is tested before the coupon, and only the full line carries an amount.
        // Situation 2 with coupon 15 prints "cancelada", while situation 0 with coupon 15 prints
        // "REF CUPOM FISCAL 15". A null coupon converts to 0 and gives the full line.
        if (situacao == 2)
            cond(Linha, 30, QStringLiteral("cancelada"));
        else if (situacao == 5)
            cond(Linha, 30, QStringLiteral("inutilizada"));
        else if (cupom < 1) {
            // Codes are padded but not cut: 123 becomes 0000123, and a number longer than seven
            // digits is printed whole.
            cond(Linha, 18, r.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(7, u'0'));
            cond(Linha, 25, r.texto(QStringLiteral("CLIENTE")).trimmed().rightJustified(5, u'0') + QLatin1Char('-'));
            cond(Linha, 29, r.texto(QStringLiteral("RAZAO")).left(20));
            valor(Linha, 45, ArredondarDinheiro(r.numero(QStringLiteral("VALOR_CONTABIL"))), mascaraValor());
        } else
            cond(Linha, 14, QStringLiteral("REF CUPOM FISCAL ") + QString::number(cupom));
        ++Linha;
    }
}

// No marked lines are needed here, because the query admits only situations 0, 1, 6, 7 and 8,
// which leaves out the 2 and 5 that devolucoesCompra marks.
void RelatorioSaidaGT::devolucoesVenda()
{
    Linha += 2;
    tituloDevolucoes(QStringLiteral("Devolução de Vendas- Clientes"));
    const ReportTable &t = tabela(3);
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        paginaSe(61);
        cond(Linha, 1, DataGT(r.data(QStringLiteral("ENTRADA"))));
        cond(Linha, 8, r.texto(QStringLiteral("NF")).trimmed().rightJustified(7, u' '));
        cond(Linha, 18, r.texto(QStringLiteral("NUMERO")).trimmed().rightJustified(7, u'0'));
        cond(Linha, 25, r.texto(QStringLiteral("FORNECEDOR")).trimmed().rightJustified(5, u'0') + QLatin1Char('-'));
        cond(Linha, 29, r.texto(QStringLiteral("RAZAO")).left(20));
        valor(Linha, 45, ArredondarDinheiro(r.numero(QStringLiteral("VALOR_CONTABIL"))), mascaraValor());
        ++Linha;
    }
}

void RelatorioSaidaGT::produtos()
{
    const ReportTable &t = tabela(1);
    // Reads a raw column value of row i, so groups are compared by code and not by printed text.
    const auto chave = [&](int i, const char *c) { return t.linhas[i][t.indice(QString::fromLatin1(c))]; };
    int i = 0;
    // Three nested loops share the index i, and only the innermost one advances it. Its tests hold
    // for the row the keys were just read from, so every pass uses up at least one row. Equal keys
    // have to be adjacent: the query therefore sorts by each code right after its description,
    // which keeps two models with the same description apart.
    while (i < t.size()) {
        // a model
        const QVariant modelo = chave(i, "CODIGO_MODELO");
        {
            const ReportRow r(t, i);
            paginaSe(65);
            RELATORIO.ImpF(Linha, 1,
                           QStringLiteral("Modelo Documento....: ") +
                               r.texto(QStringLiteral("MODELO_FISCAL")).trimmed().rightJustified(3, u' ') +
                               QLatin1Char('-') + r.texto(QStringLiteral("MODELO_DESCRICAO")).leftJustified(50, u' '),
                           Estilo::Negrito);
            Linha += 2;
        }
        Decimal modeloTotal, modeloPis, modeloCofins;
        while (i < t.size() && chave(i, "CODIGO_MODELO") == modelo) {
            // a group: tax group, transaction and CST within the model
            const QVariant gt = chave(i, "GT"), tr = chave(i, "TRANSACAO"), cst = chave(i, "CST_PIS");
            {
                const ReportRow r(t, i);
                paginaSe(59);
                RELATORIO.ImpF(Linha, 1,
                               QStringLiteral("GT.......: ") + r.texto(QStringLiteral("GT")).trimmed().rightJustified(3, u'0') +
                                   QLatin1Char('-') + r.texto(QStringLiteral("GT_DESCRICAO")).leftJustified(80, u' '),
                               Estilo::Negrito);
                RELATORIO.ImpF(Linha + 1, 1,
                               QStringLiteral("Transação: ") +
                                   r.texto(QStringLiteral("TRANSACAO")).trimmed().rightJustified(3, u'0') +
                                   QLatin1Char('-') + r.texto(QStringLiteral("TRANSACAO_DESCRICAO")).leftJustified(80, u' '),
                               Estilo::Negrito);
                RELATORIO.ImpF(Linha + 2, 1,
                               QStringLiteral("CST......: ") +
                                   r.texto(QStringLiteral("CST_PIS")).trimmed().rightJustified(3, u'0') +
                                   QLatin1Char('-') + r.texto(QStringLiteral("CST_DESCRICAO")).leftJustified(80, u'.'),
                               Estilo::Negrito);
                Linha += 4;
            }
            Decimal total, pis, cofins;
            // The model has to be tested here too, since the next model may begin with the same
            // tax group, transaction and CST, and its rows would otherwise join this group.
            while (i < t.size() && chave(i, "CODIGO_MODELO") == modelo && chave(i, "GT") == gt &&
                   chave(i, "TRANSACAO") == tr && chave(i, "CST_PIS") == cst) {
                const ReportRow r(t, i);
                // The limit leaves room for the group's end: with the last row on 59, the rule
                // goes on 60 and the totals on 61.
                paginaSe(59);
                cond(Linha, 1, r.texto(QStringLiteral("PRODUTO")).trimmed().rightJustified(10, u'0') + QLatin1Char('-'));
                cond(Linha, 10, r.texto(QStringLiteral("DESCRICAO")).leftJustified(40, u' '));
                cond(Linha, 45, r.texto(QStringLiteral("CODIGO_NCM")).trimmed().leftJustified(8, u' '));
                // The quantity is not summed or rounded beforehand; the mask shows it without
                // decimals.
                valor(Linha, 52, r.numero(QStringLiteral("QUANTIDADE")), QStringLiteral("####0"));
                const Decimal v = ArredondarDinheiro(r.numero(QStringLiteral("TOTAL")));
                const Decimal p = ArredondarDinheiro(r.numero(QStringLiteral("PIS")));
                const Decimal c = ArredondarDinheiro(r.numero(QStringLiteral("COFINS")));
                valor(Linha, 60, v, mascaraValor());
                valor(Linha, 80, p, mascaraValor());
                valor(Linha, 90, c, mascaraValor());
                total += v;
                pis += p;
                cofins += c;
                ++LinhasProduto;
                ++Linha;
                ++i;
            }
            regua(Linha);
            totaisVermelhos(Linha + 1, total, pis, cofins);
            Linha += 3;
            modeloTotal += total;
            modeloPis += pis;
            modeloCofins += cofins;
        }
        // Sums rise from row to group, to model, to report, all built from the rounded row
        // amounts. The product query uses inner joins to the product, tax group and transaction,
        // so an item lacking one of them counts in the CST totals but not here.
        receita_ += modeloTotal;
        pis_ += modeloPis;
        cofins_ += modeloCofins;
    }
    regua(Linha);
    // The count is of product lines, not of the CST rows counted in Registros, and shares its line
    // with the totals. With no products it prints a count of 0 and zero totals.
    RELATORIO.Imp(Linha + 1, 1, textoContagem(LinhasProduto));
    totaisVermelhos(Linha + 1, receita_, pis_, cofins_);
}

// ------------------------------------------------------------ products of a tax group

void RelatorioProdutoGT::preparar()
{
    // The code arrives as text: " 12 " is read as 12, while an empty text or "12a" leaves ok
    // false. No query is run then, and the empty table leads to the same error as a code that does
    // not exist.
    bool ok = false;
    gt_ = Parametros.value(QStringLiteral("GT")).toString().trimmed().toInt(&ok);
    const ReportTable g = ok ? ler({QStringLiteral("SELECT DESCRICAO FROM GRUPO_TRIBUTACAO WHERE GRUPO = :GT"),
                                    {{QStringLiteral("GT"), gt_}}})
                             : ReportTable{};
    if (g.size() == 0)
        throw TextReportError(QStringLiteral("Registro não localizado !!!"));
    grupo_ = primeiroTexto(g, QStringLiteral("DESCRICAO"));
    // The map is emptied so that a repeated run does not keep chapters removed in the meantime.
    generos_.clear();
    const ReportTable n = ler({QStringLiteral("SELECT GENERO, DESCRICAO FROM GENERO"), {}});
    for (int i = 0; i < n.size(); ++i)
        generos_.insert(ReportRow(n, i).valor(QStringLiteral("GENERO")).toInt(),
                        ReportRow(n, i).texto(QStringLiteral("DESCRICAO")));
}

// Uses the gt_ that preparar has set, so preparar has to run first. Products that are not active
// are left out, and the product code orders equal descriptions.
QList<ConsultaRelatorio> RelatorioProdutoGT::consultas() const
{
    return {{QStringLiteral("SELECT PRODUTO, DESCRICAO, CODIGO_NCM FROM PRODUTO WHERE EMPRESA = :EMPRESA AND "
                            "GRUPO_TRIBUTACAO = :GT AND ATIVO = 'S' ORDER BY DESCRICAO, PRODUTO"),
             {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual}, {QStringLiteral("GT"), gt_}}}};
}

void RelatorioProdutoGT::cabecalhoPagina(int pagina)
{
    // The clock is taken from the context when one is set, else from the system. It is read once
    // per page, so the time and the date printed on a page belong to the same moment.
    const QDateTime agora = contexto.agora ? contexto.agora() : QDateTime::currentDateTime();
    regua(1);
    RELATORIO.Imp(2, 1, contexto.EmpresaFantasia);
    RELATORIO.Imp(2, 77, QStringLiteral("PAGINA.:") + QString::number(pagina).rightJustified(3, u'0'));
    RELATORIO.Imp(2, 90, agora.time().toString(QStringLiteral("hh:mm")));
    RELATORIO.ImpF(3, 1, QStringLiteral("LISTA DE PRODUTOS"), Estilo::Negrito | Estilo::Expandido);
    RELATORIO.Imp(3, 77, QStringLiteral("EMISSÃO:") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    RELATORIO.ImpF(4, 1, QStringLiteral("GRUPO DE TRIBUTAÇÃO:") + grupo_, Estilo::Negrito);
    const QString borda = QStringLiteral(
        "+-------+--------------------------------------------------------------------------------------+");
    RELATORIO.Imp(5, 1, borda);
    RELATORIO.Imp(6, 1,
                  QStringLiteral("|PRODUTO|DESCRICAO                                            NCM    GENERO           "
                                 "         |"));
    RELATORIO.Imp(7, 1, borda);
    Linha = 8;
}

void RelatorioProdutoGT::detalhe(const ReportRow &row)
{
    const QString ncm = row.texto(QStringLiteral("CODIGO_NCM")).trimmed();
    cond(Linha, 1, row.texto(QStringLiteral("PRODUTO")).trimmed().rightJustified(10, u' '));
    cond(Linha, 10, row.texto(QStringLiteral("DESCRICAO")).leftJustified(45, u' '));
    cond(Linha, 60, FormatarNCM(ncm));
    // A product without an NCM is flagged in the place of the chapter name.
    if (ncm.left(2).trimmed().isEmpty())
        cond(Linha, 70, QStringLiteral("FALTA ***"));
    else {
        bool ok = false;
        // The first two digits are the chapter, looked up as a number: "04061010" gives "04", then
        // key 4. A chapter that is not numeric or has no entry prints as blanks.
        const int capitulo = ncm.left(2).toInt(&ok);
        cond(Linha, 70, (ok ? generos_.value(capitulo) : QString()).leftJustified(38, u' '));
    }
    ++Linha;
    ++Registros;
}

// Closes the table at the line after the last product and prints below it the count kept by
// detalhe.
void RelatorioProdutoGT::linhasFinais()
{
    RELATORIO.Imp(Linha, 1,
                  QStringLiteral("+-------+---------------------------------------------+---+------------------------------------+"));
    RELATORIO.Imp(Linha + 1, 1, textoContagem(Registros));
}
