/*
 * Turns an order in situation S into as many outgoing invoices as its product and service lines
 * need. GerarNotaFiscalOS opens the transaction, repeats the work on a lock conflict and commits;
 * gerarTravado does the work inside it. That one locks the order, checks it, reads the lines with
 * their tax sets into two lists, and then deals both lists out over invoices, one header with its
 * lines and totals per turn. A refusal comes back as a result without ok, so what was written
 * before it is never committed.
 */
#include "order_invoice.h"
#include "order_approval.h"

#include "services/data/service_order_values.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"
#include "invoicing/fiscal_numbering.h"
#include "invoicing/order_invoicing_calc.h"
#include "products/stock_update.h"
#include "registers/tax_set_lookup.h"

#include <QTime>

#include <algorithm>
#include <map>
#include <optional>

using namespace sql_nomeado;

namespace
{

QString U(const char *s) { return QString::fromUtf8(s); }

// A refusal carries only the lines to show. It leaves ok alone, and ok is what GerarNotaFiscalOS
// looks at before it commits.
ResultadoNotaOS recusa(QStringList mensagem)
{
    ResultadoNotaOS r;
    r.mensagem = std::move(mensagem);
    return r;
}

// A product line as read from the order, with its own copy of the tax set, so the writing loop
// needs no further look-up. The amounts stay as stored; CalcularLinhaNotaOS works out the rounded
// figures.
struct LinhaProduto {
    int item = 0, produto = 0;
    Decimal qtd, valor, desconto, percentual, pesoBruto, pesoLiquido;
    TributacaoItem t;
};

// A service line, already rounded when it is read, unlike a product line: the invoice's total and
// the stored line then start from the same amounts.
struct LinhaServico {
    int item = 0, servico = 0;
    Decimal qtd, valor, desconto;
    TributacaoItem t;
};

// the tax sets of the order's route, one look-up per tax group
class Tributacoes
{
public:
    // The states of origin and destination are found once here, since they depend on the company
    // and the customer and not on the line.
    Tributacoes(Connection &c, int empresa, int transacao, int cliente)
        : c_(c), empresa_(empresa), transacao_(transacao), uf_(EstadosDaSaida(c, empresa, cliente))
    {
    }
    // A group without a tax set is remembered as an empty optional, so it is looked up once like
    // the others: ten lines of one group cost one search. The reference returned stays good while
    // further groups are added, because a std::map does not move its entries.
    const std::optional<TributacaoItem> &doGrupo(int grupo)
    {
        auto it = grupos_.find(grupo);
        if (it == grupos_.end())
            it = grupos_.emplace(grupo, BuscarTributacao(c_, empresa_, transacao_, grupo, uf_.origem, uf_.destino))
                     .first;
        return it->second;
    }

private:
    Connection &c_;
    int empresa_, transacao_;
    EstadosDocumento uf_;
    std::map<int, std::optional<TributacaoItem>> grupos_;
};

// Drops the milliseconds of the current time.
QTime agoraEmSegundos()
{
    const QTime t = QTime::currentTime();
    return QTime(t.hour(), t.minute(), t.second());
}

// Needs an open transaction around it, as the lock and a refusal after some invoices were already
// inserted both rely on it. It never commits; it only reports ok.
ResultadoNotaOS gerarTravado(Connection &c, int empresa, int numero, const CapacidadeNotaOS &capacidade,
                             const QString &usuario, const QString &terminal, const QDate &hoje)
{
    // Comes before the situation and the invoice count are read, so two stations invoicing the
    // same order take turns and the second one sees the first one's invoices.
    if (!TravarOS(c, empresa, numero))
        return recusa({U("Essa ordem de serviço não pertence a essa empresa !")});

    // The LEFT JOIN keeps an order that has no object; the object's columns are then null.
    auto os = abrir(c,
                    QStringLiteral("SELECT O.SITUACAO, O.TRANSACAO, O.CLIENTE, O.FORMAPGTO, O.TRANSPORTADOR, O.PEDIDO, "
                                   "O.TOTAL_DESCONTO, O.CUPOM, O.MOTORISTA, OB.MOTORISTA AS MOTORISTA_OBJETO, OB.FROTA, "
                                   "OB.IDENTIFICACAO FROM OS O LEFT JOIN OBJETO OB ON OB.OBJETO = O.OBJETO "
                                   "WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO"),
                    {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (texto(*os, "SITUACAO").toUpper() != QLatin1String("S"))
        return recusa({U("Atenção: A ordem de serviço ainda não foi faturada !!!")});
    {
        // Cancelled invoices do not count, so an order whose invoices were all cancelled can be
        // invoiced again.
        auto n = abrir(c,
                       QStringLiteral("SELECT COUNT(*) AS QTD FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND OS = :OS AND "
                                      "CANCELADA = :CANCELADA"),
                       {{"EMPRESA", empresa}, {"OS", numero}, {"CANCELADA", QStringLiteral("N")}});
        if (const int qtd = inteiro(*n, "QTD"); qtd > 0)
            return recusa({U("ATENÇÃO: VOCÊ JA GEROU ") + QString::number(qtd) + U(" NF(S) PARA ESSA O.S !!!")});
    }
    // Model and series are read once and hold for all the invoices of this run, both in the
    // headers and in the check for a number already used.
    const std::optional<SerieNF> nf = LerSerieNFTravada(c, empresa);
    if (!nf)
        return recusa({U("Atenção: A numeração das notas fiscais da empresa não está cadastrada !")});
    const int modelo = nf->modelo;
    const QString serie = nf->serie;

    const int transacao = inteiro(*os, "TRANSACAO");
    const int cliente = inteiro(*os, "CLIENTE");
    Tributacoes tributacoes(c, empresa, transacao, cliente);

    std::vector<LinhaProduto> produtos;
    {
        // P.PRODUTO is brought back as ACHADO to tell a missing product apart: the LEFT JOIN still
        // returns such a line, with the register's columns null.
        auto q = preparar(c,
                          QStringLiteral("SELECT L.ITEM, L.PRODUTO, L.QTD, L.VALOR, L.DESCONTO, L.PERCENTUAL_DESCONTO, "
                                         "P.GRUPO_TRIBUTACAO, P.PESO_BRUTO, P.PESO_LIQUIDO, P.PRODUTO AS ACHADO "
                                         "FROM OS_PRODUTO L "
                                         "LEFT JOIN PRODUTO P ON P.EMPRESA = L.EMPRESA AND P.PRODUTO = L.PRODUTO "
                                         "WHERE L.EMPRESA = :EMPRESA AND L.NUMERO = :NUMERO ORDER BY L.ITEM"),
                          {{"EMPRESA", empresa}, {"NUMERO", numero}});
        q->Open();
        for (int r = 0; r < q->RecordCount(); ++r) {
            if (dbvalue::isNull(q->value(QStringLiteral("ACHADO"), r)))
                continue; // a product no longer in the register, as the join always left it
            const auto &t = tributacoes.doGrupo(inteiro(*q, "GRUPO_TRIBUTACAO", r));
            if (!t)
                continue; // no tax set for the route: the line is not invoiced
            LinhaProduto l;
            l.item = inteiro(*q, "ITEM", r);
            l.produto = inteiro(*q, "PRODUTO", r);
            l.qtd = decimal(*q, "QTD", r);
            l.valor = decimal(*q, "VALOR", r);
            l.desconto = decimal(*q, "DESCONTO", r);
            l.percentual = decimal(*q, "PERCENTUAL_DESCONTO", r);
            l.pesoBruto = decimal(*q, "PESO_BRUTO", r);
            l.pesoLiquido = decimal(*q, "PESO_LIQUIDO", r);
            l.t = *t;
            produtos.push_back(std::move(l));
        }
    }
    std::vector<LinhaServico> servicos;
    {
        // An inner join here, so a service that is not in the register gives no row and needs no
        // check in the loop.
        auto q = abrir(c,
                       QStringLiteral("SELECT L.ITEM, L.SERVICO, L.QTD, L.VALOR, L.DESCONTO, S.GRUPO_TRIBUTACAO "
                                      "FROM OS_SERVICO L JOIN SERVICO S ON S.SERVICO = L.SERVICO "
                                      "WHERE L.EMPRESA = :EMPRESA AND L.NUMERO = :NUMERO ORDER BY L.ITEM"),
                       {{"EMPRESA", empresa}, {"NUMERO", numero}});
        for (int r = 0; r < q->RecordCount(); ++r) {
            const auto &t = tributacoes.doGrupo(inteiro(*q, "GRUPO_TRIBUTACAO", r));
            if (!t)
                continue;
            LinhaServico l;
            l.item = inteiro(*q, "ITEM", r);
            l.servico = inteiro(*q, "SERVICO", r);
            l.qtd = QuantidadeServico(decimal(*q, "QTD", r));
            l.valor = ArredondarDinheiro(decimal(*q, "VALOR", r));
            l.desconto = ArredondarDinheiro(decimal(*q, "DESCONTO", r));
            l.t = *t;
            servicos.push_back(std::move(l));
        }
    }
    // Refused only when both lists are empty; one line with a tax set is enough to go on. No
    // invoice number has been taken yet at this point.
    if (produtos.empty() && servicos.empty())
        return recusa({U("Atenção: Nenhum item da ordem de serviço possui tributação cadastrada !"),
                       U("Nenhuma nota fiscal foi gerada.")});

    // One filled field of the four is enough: together they cost a single line in the capacity
    // below.
    const bool dadosDoObjeto = !texto(*os, "MOTORISTA").isEmpty() || !texto(*os, "MOTORISTA_OBJETO").isEmpty() ||
                               !texto(*os, "FROTA").isEmpty() || !texto(*os, "IDENTIFICACAO").isEmpty();
    const int porNotaProdutos =
        CapacidadeProdutosOS(capacidade.produtos, capacidade.linhasMensagem, dadosDoObjeto, inteiro(*os, "CUPOM") != 0);
    // At least one, or the loop below would never move past the first service and would not end.
    // CapacidadeProdutosOS keeps the same floor for products.
    const int porNotaServicos = std::max(1, capacidade.servicos);

    // Kept as the database gave it rather than read through inteiro, so an order without a sales
    // order does not have its value turned into a number.
    const QVariant pedido = os->value(QStringLiteral("PEDIDO"));
    const Decimal descontoOrdem = ArredondarDinheiro(decimal(*os, "TOTAL_DESCONTO"));
    // Taken once before the loop, so all the invoices of the run carry the same time.
    const QTime hora = agoraEmSegundos();

    // Prepared once and run for each invoice. The values given here are the same for the whole
    // run; NUMERO and NF are set on each turn. The header goes in without totals, which are known
    // only after its lines.
    auto cabecalho = preparar(
        c,
        QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, SITUACAO_DOCUMENTO, NF, ROMANEIO, MODELO, "
                       "SERIE, EMISSAO, PEDIDO, OS, CLIENTE, FORMAPGTO, MENSAGEM, TRANSPORTADOR, ESPECIE, MARCA, FRETE, "
                       "CANCELADA, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:EMPRESA, "
                       ":NUMERO, :TRANSACAO, 0, :NF, 0, :MODELO, :SERIE, :EMISSAO, :PEDIDO, :OS, :CLIENTE, :FORMAPGTO, 1, "
                       ":TRANSPORTADOR, '', '', 0, 'N', '1', :USUARIO, :TERMINAL, :EMISSAO, :HORA)"),
        {{"EMPRESA", empresa},
         {"TRANSACAO", transacao},
         {"MODELO", modelo},
         {"SERIE", serie},
         {"EMISSAO", hoje},
         {"PEDIDO", pedido},
         {"OS", numero},
         {"CLIENTE", cliente},
         {"FORMAPGTO", inteiro(*os, "FORMAPGTO")},
         {"TRANSPORTADOR", inteiro(*os, "TRANSPORTADOR")},
         {"USUARIO", NomeProprio(usuario).left(30)},
         {"TERMINAL", NomeProprio(terminal).left(30)},
         {"HORA", hora}});
    auto item = preparar(
        c,
        QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                       "DESCONTO_PERCENTUAL, TOTAL, CFOP, ALIQUOTA, ALIQUOTA_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
                       "ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, BASE_CALCULO_ICMS, "
                       "BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_IPI, BASE_CALCULO_ST, ICMS) VALUES (:EMPRESA, "
                       ":NUMERO, :ITEM, :PRODUTO, :QTD, :VALOR, :DESCONTO, :PERCENTUAL, :TOTAL, :CFOP, :ALIQUOTA, "
                       ":ALIQUOTA_ICMS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS, :ALIQUOTA_IPI, :ALIQUOTA_ST, :CST_ICMS, "
                       ":CST_PIS, :CST_COFINS, :CST_IPI, :BASE_ICMS, :BASE_PIS, :BASE_COFINS, :BASE_IPI, :BASE_ST, :ICMS)"),
        {{"EMPRESA", empresa}});
    auto servico = preparar(c,
                            QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, CFOP, QTD, VALOR, "
                                           "DESCONTO, ISS) VALUES (:EMPRESA, :NUMERO, :ITEM, :SERVICO, :CFOP, :QTD, :VALOR, "
                                           ":DESCONTO, :ISS)"),
                            {{"EMPRESA", empresa}});
    // Completes the header inserted earlier in the same turn, found by company and NUMERO.
    auto totais = preparar(
        c,
        QStringLiteral("UPDATE NF_SAIDA SET TOTAL = :TOTAL, TOTAL_PRODUTO = :TOTAL_PRODUTO, BASE_CALCULO_ICMS = :BASE, "
                       "ICMS = :ICMS, QUANTIDADE = 0, PESOBRUTO = :PESOBRUTO, PESOLIQUIDO = :PESOLIQUIDO, "
                       "DESCONTO = :DESCONTO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
        {{"EMPRESA", empresa}});

    ResultadoNotaOS r;
    std::size_t p = 0, s = 0;
    // Each turn writes one invoice and takes the next block of both lists, until both are used up.
    // With room for 20 products and 10 services, an order of 45 products and 3 services gives
    // three invoices: 20 products and the 3 services, then 20 products, then 5.
    while (p < produtos.size() || s < servicos.size()) {
        // The check below runs on every turn before the header is inserted, so a used number found
        // for the third invoice refuses the first two as well.
        const long long fiscal = GerarSequenciaNF(c, empresa);
        // the number of another model or series (an NFC-e) is another document's
        if (auto usada = abrir(c,
                               QStringLiteral("SELECT FIRST 1 EMISSAO FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NF = :NF "
                                              "AND MODELO = :MODELO AND SERIE = :SERIE"),
                               {{"EMPRESA", empresa}, {"NF", fiscal}, {"MODELO", modelo}, {"SERIE", serie}});
            !usada->IsEmpty())
            // the transaction is rolled back: every number taken goes back
            return recusa({QStringLiteral("ATENCAO: A NF ") + QString::number(fiscal) +
                           QStringLiteral(" JA FOI GERADA PELO SISTEMA DIA: ") +
                           dbvalue::toDate(usada->value(QStringLiteral("EMISSAO"))).toString(QStringLiteral("dd/MM/yyyy")) +
                           QStringLiteral("\r") + UsuarioAtual +
                           QStringLiteral(",VOCE PODE EXCLUIR ESSA NF NO LIVRO FISCAL OU CORRIGIR A NUMERACAO NO SISTEMA.")});
        // The key that ties header, items, services and totals together; the fiscal number is kept
        // apart, in NF.
        const long long chave = LancamentoNFSaida(c);
        cabecalho->setParam(QStringLiteral("NUMERO"), chave);
        cabecalho->setParam(QStringLiteral("NF"), fiscal);
        cabecalho->ExecSQL();

        // Declared inside the loop so that each invoice starts its sums from zero.
        Decimal bruto, descontos, base, icms, pesoBruto, pesoLiquido, totalServicos;
        item->setParam(QStringLiteral("NUMERO"), chave);
        // n counts the lines of this invoice and starts again on each turn; p keeps the place in
        // the whole list.
        for (int n = 0; n < porNotaProdutos && p < produtos.size(); ++n, ++p) {
            const LinhaProduto &l = produtos[p];
            const LinhaNotaOS v = CalcularLinhaNotaOS(l.qtd, l.valor, l.desconto, l.t);
            item->setParam(QStringLiteral("ITEM"), l.item);
            item->setParam(QStringLiteral("PRODUTO"), l.produto);
            item->setParam(QStringLiteral("QTD"), dec(l.qtd));
            item->setParam(QStringLiteral("VALOR"), dec(l.valor));
            item->setParam(QStringLiteral("DESCONTO"), dec(l.desconto));
            item->setParam(QStringLiteral("PERCENTUAL"), dec(l.percentual));
            item->setParam(QStringLiteral("TOTAL"), dec(v.total));
            item->setParam(QStringLiteral("CFOP"), l.t.cfop);
            item->setParam(QStringLiteral("ALIQUOTA"), l.t.aliquota);
            item->setParam(QStringLiteral("ALIQUOTA_ICMS"), dec(l.t.icms));
            item->setParam(QStringLiteral("ALIQUOTA_PIS"), dec(l.t.aliquotaPis));
            item->setParam(QStringLiteral("ALIQUOTA_COFINS"), dec(l.t.aliquotaCofins));
            item->setParam(QStringLiteral("ALIQUOTA_IPI"), dec(l.t.aliquotaIpi));
            item->setParam(QStringLiteral("ALIQUOTA_ST"), dec(l.t.iva));
            item->setParam(QStringLiteral("CST_ICMS"), l.t.cstIcms);
            item->setParam(QStringLiteral("CST_PIS"), l.t.cstPis);
            item->setParam(QStringLiteral("CST_COFINS"), l.t.cstCofins);
            item->setParam(QStringLiteral("CST_IPI"), l.t.cstIpi);
            item->setParam(QStringLiteral("BASE_ICMS"), dec(v.baseIcms));
            item->setParam(QStringLiteral("BASE_PIS"), dec(v.basePis));
            item->setParam(QStringLiteral("BASE_COFINS"), dec(v.baseCofins));
            item->setParam(QStringLiteral("BASE_IPI"), dec(v.baseIpi));
            item->setParam(QStringLiteral("BASE_ST"), dec(v.baseSt));
            item->setParam(QStringLiteral("ICMS"), dec(v.icms));
            item->ExecSQL();
            bruto += v.bruto;
            descontos += v.desconto;
            base += v.baseIcms;
            icms += v.icms;
            // The register's weights are multiplied by the line's quantity.
            pesoBruto += l.qtd * l.pesoBruto;
            pesoLiquido += l.qtd * l.pesoLiquido;
        }
        servico->setParam(QStringLiteral("NUMERO"), chave);
        for (int n = 0; n < porNotaServicos && s < servicos.size(); ++n, ++s) {
            const LinhaServico &l = servicos[s];
            servico->setParam(QStringLiteral("ITEM"), l.item);
            servico->setParam(QStringLiteral("SERVICO"), l.servico);
            servico->setParam(QStringLiteral("CFOP"), CfopServicoOS(l.t.cfop));
            servico->setParam(QStringLiteral("QTD"), l.qtd.toLongLong());
            servico->setParam(QStringLiteral("VALOR"), dec(l.valor));
            servico->setParam(QStringLiteral("DESCONTO"), dec(l.desconto));
            // For a service, the rate in the set's icms field is what goes to ISS.
            servico->setParam(QStringLiteral("ISS"), dec(l.t.icms));
            servico->ExecSQL();
            // The discount is taken from the unit value before multiplying: 2 units of 50.00 with
            // a discount of 5.00 give 90.00. Services enter only TOTAL, not TOTAL_PRODUTO or
            // DESCONTO.
            totalServicos += ArredondarDinheiro((l.valor - l.desconto) * l.qtd);
        }
        // the order's discount on the first invoice only
        const Decimal desconto = descontos + (r.numeros.empty() ? descontoOrdem : Decimal());
        // For example, products of 200.00 with line discounts of 10.00, an order discount of 15.00
        // and services of 90.00 give DESCONTO 25.00 and TOTAL 265.00 on the first invoice. On a
        // later invoice the 15.00 is left out.
        totais->setParam(QStringLiteral("NUMERO"), chave);
        totais->setParam(QStringLiteral("TOTAL"), dec(bruto - desconto + totalServicos));
        totais->setParam(QStringLiteral("TOTAL_PRODUTO"), dec(bruto));
        totais->setParam(QStringLiteral("BASE"), dec(base));
        totais->setParam(QStringLiteral("ICMS"), dec(icms));
        totais->setParam(QStringLiteral("PESOBRUTO"), dec(pesoBruto));
        totais->setParam(QStringLiteral("PESOLIQUIDO"), dec(pesoLiquido));
        totais->setParam(QStringLiteral("DESCONTO"), dec(desconto));
        totais->ExecSQL();
        // Must stay after the totals: the list being empty is what marks the first invoice, the
        // one that takes the order's discount.
        r.numeros.push_back(chave);
        r.notas.push_back(fiscal);
    }
    r.ok = true;
    return r;
}

} // namespace

// Keeps the first digit of the set's CFOP and puts 933 after it: 5102 gives 5933 and 6102 gives
// 6933. A code that does not start with 5, 6 or 7 in the thousands, 0 included, gives 5933.
int CfopServicoOS(int cfopDoConjunto)
{
    const int direcao = cfopDoConjunto / 1000;
    if (direcao != 5 && direcao != 6 && direcao != 7)
        return 5933;
    return direcao * 1000 + 933;
}

// The product lines that fit on one invoice once the extra text has taken its share. One line goes
// even when there is no message, and a negative message count is read as zero. With 20 lines, 3 of
// message, object data and a coupon, 20 - 4 - 1 - 1 leaves 14; with 3 lines and 5 of message the
// result would be -3 and becomes 1, which the invoice loop needs to advance.
int CapacidadeProdutosOS(int produtos, int linhasMensagem, bool dadosDoObjeto, bool cupom)
{
    const int capacidade = produtos - (std::max(0, linhasMensagem) + 1) - (dadosDoObjeto ? 1 : 0) - (cupom ? 1 : 0);
    return std::max(1, capacidade);
}

LinhaNotaOS CalcularLinhaNotaOS(const Decimal &qtd, const Decimal &valor, const Decimal &desconto,
                                const TributacaoItem &tributacao)
{
    ItemParaNota i;
    i.qtd = qtd;
    i.valor = valor;
    i.desconto = desconto;
    i.tributacao = tributacao;
    const ItemNota n = CalcularItemNota(i, ParametrosNota{});
    LinhaNotaOS l;
    l.total = n.total;
    l.bruto = ArredondarDinheiro(qtd * valor);
    // Derived from the total instead of rounded by itself, so gross less discount gives the line's
    // total to the cent, and the header's sums agree with its items. A gross of 100.00 and a total
    // of 95.00 give 5.00.
    l.desconto = l.bruto - l.total;
    l.baseIcms = n.baseIcms;
    l.basePis = n.basePis;
    l.baseCofins = n.baseCofins;
    l.baseIpi = n.baseIpi;
    l.baseSt = n.baseSt;
    l.icms = n.icms;
    return l;
}

ResultadoNotaOS GerarNotaFiscalOS(Connection &c, int empresa, int numero, const CapacidadeNotaOS &capacidade,
                                  const QString &usuario, const QString &terminal, const QDate &hoje)
{
    try {
        // The whole step is run again after a conflict, so the scope is opened inside it and
        // gerarTravado starts with fresh lists and a fresh result; nothing of a failed attempt is
        // carried over.
        ResultadoNotaOS r = RepetirEmConflito(c, [&]() -> ResultadoNotaOS {
            TransactionScope ts(c);
            ResultadoNotaOS feito = gerarTravado(c, empresa, numero, capacidade, usuario, terminal, hoje);
            // A refusal leaves the scope without commit, and its message is still returned to the
            // caller.
            if (feito.ok)
                ts.commit();
            return feito;
        });
        // Set after the last attempt has ended, so a key from an attempt that was undone is not
        // left in it. With several invoices it holds the last one; ok means there is at least one,
        // as an order without usable lines was refused.
        if (r.ok)
            NumeroNFSaida = int(r.numeros.back());
        return r;
    } catch (const DbError &e) {
        // The message says that nothing was written, which holds only when no transaction remains
        // open. Inside a caller's transaction the error passes on, since what to do with the rest
        // of that work is the caller's decision.
        if (!c.InTransaction() && e.kind() == DbError::Kind::LockConflict)
            return recusa({U("Atenção: Essa ordem de serviço está sendo alterada em outra estação !"),
                           U("Nada foi gravado. Consulte a ordem de serviço e tente novamente.")});
        throw;
    }
}
