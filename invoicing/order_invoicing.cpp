/*
 * Turns an approved order into its outbound invoices, as NF-e or as consumer NFC-e, inside one
 * transaction. gerarNota serves both kinds: it locks the order, reads the items with their tax
 * sets, splits them into invoices, reserves consecutive fiscal numbers, writes headers, items and
 * book rows, and then settles the receivable and the journal entry. VarianteNota picks the
 * numbering table and the model of the access key. The verification functions before it return
 * their refusals as texts for the caller to show, and the look-ups at the end tell which invoice
 * an order already has.
 */
#include "order_invoicing.h"

#include "fiscal_numbering.h"
#include "invoice_book_rows.h"
#include "invoice_records_lines.h"
#include "order_invoicing_calc.h"

#include "accounting/journal.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/kernel/main_data_module.h"
#include "core/refdata/simples_rate.h"
#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"
#include "products/stock_update.h"
#include "registers/tax_set_lookup.h"
#include "sales/order_approval.h"

#include <QTime>

#include <algorithm>
#include <map>
#include <optional>

using namespace sql_nomeado;

namespace
{

constexpr int kModeloNFe = 55;
constexpr int kModeloNFCe = 65;
// the NFCE row's model code under which a Simples company's consumer
// invoice carries no taxes at all
constexpr int kModeloSemTributos = 48;

// Pads on the left and does not cut: zeros(42, 6) gives "000042", while a number wider than
// largura keeps all its digits.
QString zeros(long long n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QLatin1Char('0')); }

// The inner join needs the company's city to be registered; without it, or without the company,
// the state comes back empty. Upper case matches the way the states are passed to the tax set
// queries.
QString estadoDaEmpresa(Connection &c, int empresa)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT C.UF FROM EMPRESA E JOIN CIDADE C ON C.CIDADE = E.CIDADE "
                                  "WHERE E.EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    return q->IsEmpty() ? QString() : texto(*q, "UF").toUpper();
}

// what the run reads of the order, its customer and its transaction
struct DadosPedido {
    // gerarNota goes on only when this is "S"; it stays empty when the order was not found.
    QString situacao;
    int cliente = 0, transacao = 0, formapgto = 0, transportador = 0, romaneio = 0;
    QString marca, quantidade, volumes, tipoFrete;
    // The two discounts take different ways: descontoNF enters the calculation of the lines
    // through ParametrosNota, while desconto is a value taken off the first invoice's total.
    Decimal desconto, descontoNF;
    Decimal frete, seguro, outros; // the order's, billed on its (first) invoice
    bool contabilizar = false;
    // The debit account comes from the customer and the credit account from the transaction. A
    // lancamento of 0 means the order has no journal entry yet.
    int contaDevedora = 0, contaCredora = 0, lancamento = 0;
    QString razao;
};

// The LEFT JOINs keep an order whose customer or transaction has no row in its register. A missing
// order returns the default values, and their empty situacao then fails the caller's test for "S".
DadosPedido lerPedido(Connection &c, int empresa, int pedido)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT P.SITUACAO, P.CLIENTE, P.TRANSACAO, P.FORMAPGTO, P.TRANSPORTADOR, P.ROMANEIO, "
                                  "P.MARCA, P.QUANTIDADE, P.VOLUMES, P.TIPO_FRETE, P.DESCONTO, P.DESCONTO_NF, P.FRETE, P.SEGURO, "
                                  "P.OUTROS, "
                                  "P.LANCAMENTO_CONTABIL, C.RAZAO, C.PLANO_CONTAS, T.CONTABILIZAR, T.CONTA_CREDITO "
                                  "FROM PEDIDO P LEFT JOIN CLIENTE C ON C.CLIENTE = P.CLIENTE "
                                  "LEFT JOIN TRANSACAO T ON T.EMPRESA = P.EMPRESA AND T.TRANSACAO = P.TRANSACAO "
                                  "WHERE P.EMPRESA = :EMPRESA AND P.PEDIDO = :PEDIDO"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    DadosPedido d;
    if (q->IsEmpty())
        return d;
    d.situacao = texto(*q, "SITUACAO").toUpper();
    d.cliente = inteiro(*q, "CLIENTE");
    d.transacao = inteiro(*q, "TRANSACAO");
    d.formapgto = inteiro(*q, "FORMAPGTO");
    d.transportador = inteiro(*q, "TRANSPORTADOR");
    d.romaneio = inteiro(*q, "ROMANEIO");
    d.marca = texto(*q, "MARCA");
    d.quantidade = texto(*q, "QUANTIDADE");
    d.volumes = texto(*q, "VOLUMES");
    d.tipoFrete = texto(*q, "TIPO_FRETE");
    d.desconto = decimal(*q, "DESCONTO");
    d.descontoNF = decimal(*q, "DESCONTO_NF");
    d.frete = decimal(*q, "FRETE");
    d.seguro = decimal(*q, "SEGURO");
    d.outros = decimal(*q, "OUTROS");
    d.lancamento = inteiro(*q, "LANCAMENTO_CONTABIL");
    d.razao = texto(*q, "RAZAO");
    d.contabilizar = texto(*q, "CONTABILIZAR").toUpper() == QLatin1String("S");
    d.contaDevedora = inteiro(*q, "PLANO_CONTAS");
    d.contaCredora = inteiro(*q, "CONTA_CREDITO");
    return d;
}

// Cancelled invoices are left out, so an order whose invoices were all cancelled can be invoiced
// again.
int notasDoPedido(Connection &c, int empresa, int pedido)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT COUNT(*) AS N FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO "
                                  "AND CANCELADA = 'N'"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return inteiro(*q, "N");
}

// the order's items with their products and tax sets (one look-up per tax group)
struct ItensLidos {
    std::vector<ItemParaNota> itens;
    std::vector<int> mensagens; // the set's fiscal message per item
    // Set when at least one item has no tax set. That item is missing from itens, so the list must
    // not be invoiced while this is true.
    bool faltaConjunto = false;
};

// Reads the items by item number, and this order decides which invoice each one lands on. An item
// without a tax set only raises faltaConjunto and the loop goes on; it is for the caller to stop.
ItensLidos lerItens(Connection &c, int empresa, int pedido, int transacao, const EstadosPedido &uf)
{
    auto q = preparar(c,
                      QStringLiteral("SELECT I.ITEM, I.PRODUTO, I.QTD, I.VALOR, I.DESCONTO, I.LOTE, P.GRUPO_TRIBUTACAO, "
                                     "P.PESO_BRUTO, P.PESO_LIQUIDO, P.PRODUTO AS ACHADO FROM PEDIDO_ITEM I "
                                     "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                     "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO ORDER BY I.ITEM"),
                      {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    q->Open();
    // The group alone is enough as key because the transaction and both states are fixed for the
    // run. An empty result is kept too, so a group without a set is also looked up once: 40 items
    // in 3 groups cost 3 look-ups.
    std::map<int, std::optional<TributacaoItem>> conjuntos;
    ItensLidos r;
    r.itens.reserve(q->RecordCount());
    for (int i = 0; i < q->RecordCount(); ++i) {
        if (dbvalue::isNull(q->value(QStringLiteral("ACHADO"), i)))
            continue; // the product is no longer in the register, as the join always left it
        const int grupo = inteiro(*q, "GRUPO_TRIBUTACAO", i);
        auto achado = conjuntos.find(grupo);
        if (achado == conjuntos.end())
            achado = conjuntos.emplace(grupo, BuscarTributacao(c, empresa, transacao, grupo, uf.origem, uf.destino))
                         .first;
        if (!achado->second) {
            r.faltaConjunto = true;
            continue;
        }
        ItemParaNota it;
        it.item = inteiro(*q, "ITEM", i);
        it.produto = inteiro(*q, "PRODUTO", i);
        it.qtd = decimal(*q, "QTD", i);
        it.valor = decimal(*q, "VALOR", i);
        it.desconto = decimal(*q, "DESCONTO", i);
        it.lote = texto(*q, "LOTE", i);
        it.pesoBruto = decimal(*q, "PESO_BRUTO", i);
        it.pesoLiquido = decimal(*q, "PESO_LIQUIDO", i);
        // Each item takes its own copy of the set, which lets gerarNota clear rates on the items
        // without touching the cached set.
        it.tributacao = *achado->second;
        r.itens.push_back(std::move(it));
    }
    return r;
}

// modelo is the row's code in the MODELO register, which ModeloDaNota translates; it is not the 55
// or 65 that goes into the access key.
struct NumeracaoNF {
    int modelo = 0;
    QString serie;
};

// what an invoice of the order is: the NF-e (model 55) numbered from the NF
// row, or the consumer invoice (NFC-e, model 65) numbered from the NFCE row
struct VarianteNota {
    bool consumidor = false;
    int modeloChave() const { return consumidor ? kModeloNFCe : kModeloNFe; }
    QString tabelaNumeracao() const { return consumidor ? QStringLiteral("NFCE") : QStringLiteral("NF"); }
};

// The table name cannot be a bound parameter, so it is put into the text; it is one of the two
// literals of VarianteNota and never user input. Without a row the result is model 0 and an empty
// series.
NumeracaoNF lerNumeracao(Connection &c, int empresa, const VarianteNota &v)
{
    auto q = abrir(c, QStringLiteral("SELECT MODELO, SERIE FROM %1 WHERE EMPRESA = :EMPRESA").arg(v.tabelaNumeracao()),
                   {{"EMPRESA", empresa}});
    return {q->IsEmpty() ? 0 : inteiro(*q, "MODELO"), q->IsEmpty() ? QString() : texto(*q, "SERIE").trimmed()};
}

// the fiscal numbers of `quantas` invoices, consecutive (the first; 0 when
// the company has no numbering row)
long long reservarNumeros(Connection &c, int empresa, int quantas, const VarianteNota &v)
{
    // The NF sequence hands out the whole block in one call, the NFCE sequence one number per
    // call.
    if (!v.consumidor)
        return ReservarSequenciaNF(c, empresa, quantas);
    // the NFCE row stays locked by the first taking until the commit, so
    // the numbers of one run follow each other
    const long long primeira = GerarSequenciaNFCe(c, empresa);
    // Starts at 1 because the first number is already taken: for 3 invoices there are two more
    // calls. Their results are not read, since the caller counts up from primeira. With no
    // numbering row, primeira is 0 and the loop does not run.
    for (int k = 1; k < quantas && primeira > 0; ++k)
        GerarSequenciaNFCe(c, empresa);
    return primeira;
}

struct DadosEmpresa {
    QString cnpj, uf;
    FaixaSimples simples;
};

// the statements that write one invoice, prepared once for the run
struct EscritaNota {
    explicit EscritaNota(Connection &c)
    {
        // The question marks bind by position, so the list given to ExecSQL in gerarNota must
        // follow this column order. The literals stand for columns that get the same value on
        // every invoice, such as CANCELADA 'N' and ICMS_SUBSTITUICAO 0. A new column means
        // changing the column list, the VALUES list and the ExecSQL list together.
        cabecalho = preparar(
            c,
            QStringLiteral(
                "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, SITUACAO_DOCUMENTO, FINALIDADE_EMISSAO, NF, CHAVE, "
                "ROMANEIO, MODELO, SERIE, EMISSAO, PEDIDO, CLIENTE, FORMAPGTO, MENSAGEM, MENSAGEMADICIONAL, "
                "MENSAGEMFISCAL, TRANSPORTADOR, ESPECIE, MARCA, QUANTIDADE, FRETE, CANCELADA, FRETE_TIPO, "
                "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, TOTAL, VALOR_CONTABIL, TOTAL_PRODUTO, PIS, "
                "COFINS, IPI, ICMS_SUBSTITUICAO, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_IPI, "
                "BASE_CALCULO_SUBSTITUICAO, BASE_CALCULO_ICMS, DESCONTO_ICMS, ICMS, PESOBRUTO, PESOLIQUIDO, DESCONTO, "
                "TIPO_FRETE, ECF, CUPOM, TOTAL_PIS, TOTAL_COFINS, SEGURO, DESPESAS) VALUES (?, ?, ?, 0, "
                "'1 - NF-e normal', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '', ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?)"),
            {});
        // Bound by position like the header. The single literal 0 belongs to SUBSTITUICAO;
        // ALIQUOTA_SUBSTITUICAO just before it receives the set's iva, and PREDBCST just after it
        // the reducaoBcSt.
        item = preparar(
            c,
            QStringLiteral(
                "INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, LOTE, VALOR, DESCONTO, "
                "DESCONTO_PERCENTUAL, TOTAL, ALIQUOTA, CFOP, CEST, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, "
                "ALIQUOTA_ICMS, ALIQUOTA_INTERNA, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IPI, ALIQUOTA_SUBSTITUICAO, "
                "SUBSTITUICAO, PREDBCST, BASE_CALCULO_ICMS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, BASE_CALCULO_IPI, "
                "BASE_CALCULO_ST, ICMS, PIS, COFINS, IPI, TABELA_RFB, GRUPO_RFB, CODIGO_AJUSTE, CODIGO_OBS, MENSAGEM, "
                "BCSN, ICMSSN, PCREDSN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {});
    }
    std::unique_ptr<Query> cabecalho, item;
};

// the memo of the (message, item) pairs, the texts from the message register
QString textoMensagens(Connection &c, const std::vector<std::pair<int, int>> &pares, QStringList *avisos)
{
    // Prepared once and opened again for each code asked for. The callback holds msg by reference,
    // so it can be used only while this function runs.
    auto msg = preparar(c, QStringLiteral("SELECT TEXTO FROM MENSAGEM WHERE MENSAGEM = :CODIGO"), {});
    return TextoMensagensFiscais(
        pares,
        [&](int codigo) -> std::optional<QString> {
            msg->setParam(QStringLiteral("CODIGO"), codigo);
            msg->Open();
            // A code without a row gives nullopt, which keeps it apart from a registered message
            // whose text is blank.
            if (msg->IsEmpty())
                return std::nullopt;
            return dbvalue::toString(msg->value(QStringLiteral("TEXTO"))).trimmed();
        },
        avisos);
}

// the order's first invoice of the company (NUMERO, NF, CHAVE), the
// cancelled ones left out when asked
std::unique_ptr<Query> primeiraNota(Connection &c, int empresa, int pedido, bool semCanceladas)
{
    // TODAS switches the filter off inside one statement: with semCanceladas true it is 0 and only
    // CANCELADA = 'N' passes, otherwise it is 1 and each row passes. First means the lowest
    // NUMERO, the internal entry, not the lowest fiscal number.
    return abrir(c,
                 QStringLiteral("SELECT FIRST 1 NUMERO, NF, CHAVE FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND "
                                "PEDIDO = :PEDIDO AND (CANCELADA = 'N' OR :TODAS = 1) ORDER BY NUMERO"),
                 {{"EMPRESA", empresa}, {"PEDIDO", pedido}, {"TODAS", semCanceladas ? 0 : 1}});
}

// Blank optional text is handed over as a null QVariant instead of an empty string.
QVariant textoOuNulo(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

} // namespace

// Reports at most one refusal, tested in this order: the unregistered consumer, the wrong company,
// the missing approval. An empty recusa means the order may be invoiced. Nothing is locked here,
// so gerarNota tests the situation again under its own lock.
VerificacaoPedidoNota VerificarPedidoParaNota(Connection &c, int empresa, int pedido, bool recusaConsumidor)
{
    VerificacaoPedidoNota v;
    // The order is searched across companies, with the working company's row sorted first. If
    // order 120 exists in companies 1 and 2 and the run is for 2, company 2's row is read; another
    // company's row turns up only when the working company has none, and that leads to the refusal
    // with outraEmpresa.
    auto p = abrir(c,
                   QStringLiteral("SELECT FIRST 1 EMPRESA, CLIENTE, SITUACAO FROM PEDIDO WHERE PEDIDO = :PEDIDO "
                                  "ORDER BY IIF(EMPRESA = :EMPRESA, 0, 1)"),
                   {{"PEDIDO", pedido}, {"EMPRESA", empresa}});
    if (p->IsEmpty()) {
        v.recusa = QStringLiteral("Pedido não encontrado !!!");
        return v;
    }
    auto e = abrir(c, QStringLiteral("SELECT NFCE_CONSUMIDOR FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    // 0 stands for a company with no consumer customer set. The test for a non-zero value below
    // keeps an order with customer 0 from being taken for the consumer.
    const int consumidor = e->IsEmpty() ? 0 : inteiro(*e, "NFCE_CONSUMIDOR");
    if (recusaConsumidor && consumidor != 0 && inteiro(*p, "CLIENTE") == consumidor)
        v.recusa = QStringLiteral("Atenção:NFe não permitida \rCliente sem cadastro !!!");
    else if (inteiro(*p, "EMPRESA") != empresa) {
        v.recusa = QStringLiteral("Esse pedido não pertence a essa empresa !");
        v.outraEmpresa = true;
    } else if (texto(*p, "SITUACAO").toUpper() != QLatin1String("S"))
        v.recusa = QStringLiteral("O pedido ainda não foi aprovado !!!");
    return v;
}

// Returns one message per item whose product has a blank NCM code, spaces included, and an empty
// list when there is nothing to report. gerarNota does not repeat this check, so it has to be run
// before invoicing.
QStringList ValidarNCM(Connection &c, int empresa, int pedido)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT I.ITEM, I.PRODUTO, P.DESCRICAO FROM PEDIDO_ITEM I JOIN PRODUTO P "
                                  "ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO WHERE I.EMPRESA = :EMPRESA "
                                  "AND I.PEDIDO = :PEDIDO AND TRIM(P.CODIGO_NCM) = '' ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    QStringList caixas;
    for (int r = 0; r < q->RecordCount(); ++r)
        caixas << QStringLiteral("Produto sem código NCM\r\rItem: ") + QString::number(inteiro(*q, "ITEM", r)) +
                      QStringLiteral("\r") + QStringLiteral("Produto:") + QString::number(inteiro(*q, "PRODUTO", r)) +
                      QStringLiteral("\r") + QStringLiteral("Descrição:") + texto(*q, "DESCRICAO", r) +
                      QStringLiteral("\r\r") + QStringLiteral("Corrija o cadastro do produto e tente novamente!");
    return caixas;
}

// Explains which products lack a tax set for the order's transaction and the two states, one
// message per product. The destination comes before the origin in the parameters; both are
// strings, so swapping them compiles and searches the wrong direction.
QStringList ValidarTributacao(Connection &c, int empresa, int pedido, const QString &destino, const QString &origem,
                              const QString &usuario)
{
    // NOT EXISTS keeps the products without a usable set, and a set counts only if its rate and
    // its transaction exist too. DISTINCT gives a product sold on two items a single message. The
    // LEFT JOINs on group and transaction only fetch names, so a missing group still gets
    // reported.
    auto q = abrir(
        c,
        QStringLiteral(
            "SELECT DISTINCT I.PRODUTO, P.DESCRICAO, P.GRUPO_TRIBUTACAO, G.DESCRICAO AS NOME_GRUPO, PE.TRANSACAO, "
            "T.DESCRICAO AS NOME_TRANSACAO FROM PEDIDO_ITEM I "
            "JOIN PEDIDO PE ON PE.EMPRESA = I.EMPRESA AND PE.PEDIDO = I.PEDIDO "
            "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
            "LEFT JOIN GRUPO_TRIBUTACAO G ON G.GRUPO = P.GRUPO_TRIBUTACAO "
            "LEFT JOIN TRANSACAO T ON T.EMPRESA = PE.EMPRESA AND T.TRANSACAO = PE.TRANSACAO "
            "WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO AND NOT EXISTS (SELECT 1 FROM CONJUNTO_TRIBUTACAO C "
            "JOIN ALIQUOTA A ON A.ALIQUOTA = C.ALIQUOTA "
            "JOIN TRANSACAO T2 ON T2.EMPRESA = C.EMPRESA AND T2.TRANSACAO = C.TRANSACAO "
            "WHERE C.EMPRESA = PE.EMPRESA AND C.TRANSACAO = PE.TRANSACAO AND C.GRUPO = P.GRUPO_TRIBUTACAO "
            "AND C.UF_ORIGEM = :ORIGEM AND C.UF_DESTINO = :DESTINO) ORDER BY I.PRODUTO"),
        {{"EMPRESA", empresa},
         {"PEDIDO", pedido},
         {"ORIGEM", origem.trimmed().toUpper()},
         {"DESTINO", destino.trimmed().toUpper()}});
    QStringList caixas;
    const QString dois = QStringLiteral("\r\r");
    for (int r = 0; r < q->RecordCount(); ++r)
        caixas << usuario + QStringLiteral(",Leia com atenção. Isso não é um erro do sistema !!!") + dois +
                      QStringLiteral("O sistema não encontrou o conjunto de tributação para o produto abaixo:") +
                      dois + QStringLiteral("CODIGO : ") + QString::number(inteiro(*q, "PRODUTO", r)) +
                      QStringLiteral(" - ") + texto(*q, "DESCRICAO", r) + dois + QStringLiteral("GRUPO TRIBUTACAO : [") +
                      QString::number(inteiro(*q, "GRUPO_TRIBUTACAO", r)) + QStringLiteral("] -") +
                      texto(*q, "NOME_GRUPO", r) + dois + QStringLiteral("SEM  CONJUNTO DE TRIBUTAÇÃO !!!") + dois +
                      QStringLiteral("TRANSAÇÃO[") + QString::number(inteiro(*q, "TRANSACAO", r)) +
                      QStringLiteral("] ***SAÍDA*** :") + texto(*q, "NOME_TRANSACAO", r) + dois +
                      QStringLiteral("ORIGEM :") + NomeEstado(origem.trimmed().toUpper()) + QStringLiteral("\r") +
                      QStringLiteral("DESTINO:") + NomeEstado(destino.trimmed().toUpper()) + dois +
                      QStringLiteral("Solicite ajuda do departamento de contabilidade para cadastrar o conjunto de "
                                     "tributação.");
    return caixas;
}

// Reads whether the company is under Simples Nacional and the ICMS credit rate of its bracket. The
// rate is filled only when the bracket exists in SIMPLES_TABELA, and a missing company returns the
// default values.
FaixaSimples LerFaixaSimples(Connection &c, int empresa)
{
    FaixaSimples f;
    auto e = abrir(c,
                   QStringLiteral("SELECT ENQUADRAMENTO, SIMPLES_ATIVIDADE, TABELA_SN FROM EMPRESA "
                                  "WHERE EMPRESA = :EMPRESA"),
                   {{"EMPRESA", empresa}});
    if (e->IsEmpty())
        return f;
    f.simples = texto(*e, "ENQUADRAMENTO").left(2) == QLatin1String("01");
    const QString atividadeTexto = texto(*e, "SIMPLES_ATIVIDADE");
    // The activity is the number at the start of the text: "3 - X" is cut to "3 ", trimmed and
    // read as 3. A blank field counts as activity 1, and a text that does not begin with a number
    // becomes 0.
    const int atividade = atividadeTexto.isEmpty() ? 1 : atividadeTexto.left(2).trimmed().toInt();
    // A null bracket counts as bracket 1, but a bracket stored as 0 is searched as 0.
    const int faixa = dbvalue::isNull(e->value(QStringLiteral("TABELA_SN"))) ? 1 : inteiro(*e, "TABELA_SN");
    auto t = abrir(c, QStringLiteral("SELECT 1 AS ACHOU FROM SIMPLES_TABELA WHERE ATIVIDADE = :A AND CODIGO = :F"),
                   {{"A", atividade}, {"F", faixa}});
    f.encontrada = !t->IsEmpty();
    if (f.encontrada)
        f.aliquotaCredito = referencias::CreditoIcmsDaFaixa(c, atividade, faixa);
    // The warning is for Simples companies only; for others encontrada may be false with aviso
    // empty.
    if (f.simples && !f.encontrada)
        f.aviso = QStringLiteral("Atenção: Empresa optante pelo simples nacional !\r1. Informar a atividade\r"
                                 "2. Informar a tabela Faixa de Faturamento\r\rFaça o ajuste no cadastro de empresa.");
    return f;
}

// The origin is the state of the company's city and the destination that of the customer's city.
// The destination is empty when the order, the customer or the city is missing, and then the
// search for a tax set is made with an empty state.
EstadosPedido EstadosDoPedido(Connection &c, int empresa, int pedido)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT C.UF FROM PEDIDO P JOIN CLIENTE L ON L.CLIENTE = P.CLIENTE "
                                  "JOIN CIDADE C ON C.CIDADE = L.CIDADE WHERE P.EMPRESA = :EMPRESA AND "
                                  "P.PEDIDO = :PEDIDO"),
                   {{"EMPRESA", empresa}, {"PEDIDO", pedido}});
    return {estadoDaEmpresa(c, empresa), q->IsEmpty() ? QString() : texto(*q, "UF").toUpper()};
}

// Builds the message memo of an order on its own, without going through an invoicing run. DISTINCT
// and the ordering by message and then item give the same sorted, unique pairs that gerarNota
// makes from its items in memory. As in ValidarTributacao, the destination comes before the
// origin.
QString ProcessarMensagemFiscal(Connection &c, int empresa, int pedido, const QString &destino, const QString &origem,
                                QStringList *avisos)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT DISTINCT C.MENSAGEM, I.ITEM FROM PEDIDO_ITEM I "
                                  "JOIN PEDIDO PE ON PE.EMPRESA = I.EMPRESA AND PE.PEDIDO = I.PEDIDO "
                                  "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "JOIN CONJUNTO_TRIBUTACAO C ON C.EMPRESA = PE.EMPRESA AND C.TRANSACAO = PE.TRANSACAO "
                                  "AND C.GRUPO = P.GRUPO_TRIBUTACAO AND C.UF_ORIGEM = :ORIGEM AND "
                                  "C.UF_DESTINO = :DESTINO WHERE I.EMPRESA = :EMPRESA AND I.PEDIDO = :PEDIDO "
                                  "AND COALESCE(C.MENSAGEM, 0) <> 0 ORDER BY 1, 2"),
                   {{"ORIGEM", origem.trimmed().toUpper()},
                    {"DESTINO", destino.trimmed().toUpper()},
                    {"EMPRESA", empresa},
                    {"PEDIDO", pedido}});
    std::vector<std::pair<int, int>> pares;
    for (int r = 0; r < q->RecordCount(); ++r)
        pares.emplace_back(inteiro(*q, "MENSAGEM", r), inteiro(*q, "ITEM", r));
    return textoMensagens(c, pares, avisos);
}

namespace {

// The invoice(s) of an order of either kind: the same checks, lock and
// steps; the consumer invoice differs where VarianteNota says.
ResultadoNFe gerarNota(Connection &c, int empresa, int pedido, const AutorNota &autor, const VarianteNota &v)
{
    // The body is handed over so that it can be run again after a conflict. The transaction, the
    // result and the items therefore all live inside the lambda; anything kept outside would carry
    // over from one attempt to the next.
    return RepetirEmConflito(c, [&]() -> ResultadoNFe {
        // Only the taken-number refusal and the successful end reach ts.commit(); the other
        // returns leave the transaction uncommitted.
        TransactionScope ts(c);
        ResultadoNFe r;
        // Adds to the messages collected so far and returns a copy of r. Since r.ok is set only
        // after the final commit, a refusal does not report success.
        auto recusar = [&](const QString &texto) {
            r.mensagens << texto;
            return r;
        };

        // the order's row first: its situation and invoices are read under
        // the lock, so another workstation's invoicing of it is seen
        if (!TravarLinha(c, "PEDIDO", "SITUACAO", "EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO",
                         {{"EMPRESA", empresa}, {"PEDIDO", pedido}}))
            return recusar(QStringLiteral("Pedido não encontrado !!!"));
        const DadosPedido p = lerPedido(c, empresa, pedido);
        if (p.situacao != QLatin1String("S"))
            return recusar(QStringLiteral("O Pedido ainda não foi faturado !!!"));

        if (const int n = notasDoPedido(c, empresa, pedido); n > 0)
            return recusar(QStringLiteral("Atenção: Já foi gerado %1 NF(S) para esse pedido !").arg(n));

        const EstadosPedido uf = EstadosDoPedido(c, empresa, pedido);
        ItensLidos lidos = lerItens(c, empresa, pedido, p.transacao, uf);
        if (lidos.faltaConjunto) {
            // lerItens notes only that some set is missing; this query names the products
            // concerned.
            r.mensagens << ValidarTributacao(c, empresa, pedido, uf.destino, uf.origem, autor.usuario);
            return r;
        }
        // the fiscal messages of the items' tax sets
        std::vector<std::pair<int, int>> mensagensItens;
        for (const ItemParaNota &it : lidos.itens)
            if (it.tributacao.mensagem != 0)
                mensagensItens.emplace_back(it.tributacao.mensagem, it.item);
        // Sorts by message and then by item so that the items of one message stand together: items
        // 1 and 3 with message 7 and item 2 with message 4 give (4,2), (7,1), (7,3). std::unique
        // removes only neighbouring repeats, so the sort must come first.
        std::sort(mensagensItens.begin(), mensagensItens.end());
        mensagensItens.erase(std::unique(mensagensItens.begin(), mensagensItens.end()), mensagensItens.end());
        const QString mensagens = textoMensagens(c, mensagensItens, &r.mensagens);
        // partes[k] is the number of items invoice k takes. The split comes before the numbering
        // because its size says how many numbers to reserve, and an order without items is refused
        // before it takes one.
        const std::vector<int> partes = PartesDaNota(int(lidos.itens.size()));
        if (partes.empty())
            return recusar(QStringLiteral("Atenção: Esse pedido não possui itens !!!"));

        // the fiscal numbers, one per invoice, consecutive
        const long long primeira = reservarNumeros(c, empresa, int(partes.size()), v);
        if (primeira <= 0 && v.consumidor)
            return recusar(QStringLiteral("Atenção: Numeração de NFCe não cadastrada para essa empresa !!!\r"
                                          "Cadastre o modelo 65, a série e o próximo número em Ferramentas > "
                                          "H - Ferramenta - Numeração Sequencial - NFCe."));
        if (primeira <= 0)
            return recusar(QStringLiteral("Atenção: Numeração de nota fiscal não cadastrada para essa empresa !!!\r"
                                          "Cadastre o modelo 55, a série e o próximo número em Ferramentas > "
                                          "G - Ferramenta - Numeração Sequencial - NFe."));
        // Read after the reservation, when primeira above 0 has shown that the numbering row
        // exists.
        const NumeracaoNF nf = lerNumeracao(c, empresa, v);
        for (std::size_t k = 0; k < partes.size(); ++k) {
            // Each reserved number is checked before an invoice is written, because the refusal
            // below commits and would otherwise keep half a run. With numbers 501 and 502 reserved
            // and 502 already used, the message names 502, and 501 is passed over as well.
            auto dup = abrir(c,
                             QStringLiteral("SELECT FIRST 1 NUMERO FROM NF_SAIDA WHERE EMPRESA = :EMPRESA AND NF = :NF "
                                            "AND MODELO = :MODELO"),
                             {{"EMPRESA", empresa}, {"NF", primeira + qint64(k)}, {"MODELO", nf.modelo}});
            if (!dup->IsEmpty()) {
                // the number is taken: the sequence moves past it, nothing else is written
                ts.commit();
                return recusar(QStringLiteral("Atenção: A Nota Fiscal ") + QString::number(primeira + qint64(k)) +
                               QStringLiteral(" Já Foi Gerada, Lançamento :") +
                               QString::number(inteiro(*dup, "NUMERO")) + QStringLiteral("\r") + autor.usuario +
                               QStringLiteral(",Você pode excluir ou corrigir a sequencia !!!"));
            }
        }

        DadosEmpresa em;
        {
            auto q = abrir(c, QStringLiteral("SELECT CNPJ FROM EMPRESA WHERE EMPRESA = :EMPRESA"),
                           {{"EMPRESA", empresa}});
            em.cnpj = q->IsEmpty() ? QString() : texto(*q, "CNPJ");
            em.uf = uf.origem;
            em.simples = LerFaixaSimples(c, empresa);
        }
        ParametrosNota parametros{p.descontoNF, em.simples.simples, em.simples.aliquotaCredito};
        parametros.consumidor = v.consumidor;
        // a Simples company's consumer invoice under the model code 48
        // carries no taxes: the set's ICMS situation, every rate 0
        if (v.consumidor && em.simples.simples && nf.modelo == kModeloSemTributos)
            for (ItemParaNota &it : lidos.itens) {
                // Changed on the items before the invoices are worked out, because both
                // CalcularItemNota and the item INSERT read the tax set from here.
                TributacaoItem &tr = it.tributacao;
                tr.icms = tr.bcIcms = tr.aliquotaPis = tr.aliquotaCofins = tr.aliquotaIpi = Decimal();
                tr.iva = tr.reducaoBcSt = Decimal();
                tr.grupoRfb = 0;
                tr.cstPis = tr.cstCofins = 49;
                tr.cstIpi = 99;
            }

        // the consumer invoice's layout has no IPI group: its items carry
        // none, so that the invoice's total is what its document bills
        if (v.consumidor)
            for (ItemParaNota &it : lidos.itens) {
                // Applies to each consumer invoice, whatever the company's regime or model code,
                // unlike the block above.
                it.tributacao.aliquotaIpi = Decimal();
                it.tributacao.cstIpi = 99;
            }

        // Prepared after the last refusal on the order's data; both statements are then reused for
        // each invoice and item of the run.
        EscritaNota escrita(c);
        // the consumer invoice has no transport: freight "9", no species or brand
        const QString freteTipo = v.consumidor || p.tipoFrete.isEmpty() ? QStringLiteral("9") : p.tipoFrete.left(1);
        // Two columns hold the freight type and differ when the order has none: FRETE_TIPO then
        // gets "9", while TIPO_FRETE stays null.
        const QVariant tipoFrete = v.consumidor ? QVariant(QStringLiteral("9")) : textoOuNulo(p.tipoFrete.left(1));
        const QVariant especie = v.consumidor ? QVariant() : QVariant(QStringLiteral("DIVERSOS"));
        const QVariant marca = v.consumidor ? QVariant() : textoOuNulo(p.marca.left(15));
        // the consumer invoice counts one volume
        const QVariant quantidade = v.consumidor ? QVariant(1) : QVariant(SomenteNumerosInteiro(p.volumes));
        // Taken once so that the invoices of one run share the same time, cut to whole seconds:
        // 14:05:09.731 is stored as 14:05:09.
        const QTime agora = QTime::currentTime();
        const QTime hora(agora.hour(), agora.minute(), agora.second());
        // Runs on across the invoices and is not reset for each: with partes {2, 1} the first
        // invoice takes items 0 and 1 and the second takes item 2.
        std::size_t proximo = 0;
        for (std::size_t k = 0; k < partes.size(); ++k) {
            const int fiscal = int(primeira + qint64(k));
            QString chave;
            try {
                // The key uses the model of the variant, 55 or 65, and not the register code in
                // nf.modelo that the header stores. mid(3) drops the first three characters of
                // what GerarChaveNFe returns. A series that is not a number enters as 0.
                chave = GerarChaveNFe(CodigoUF(em.uf).toInt(), em.cnpj, v.modeloChave(), autor.hoje, nf.serie.toInt(),
                                      fiscal, 1, GerarCodigoNumericoNFe(fiscal))
                            .mid(3);
            } catch (const ErroChaveNFe &erro) {
                // Leaves with the key's message alone and without a commit, so the invoices
                // already written in this run are not committed either.
                return ResultadoNFe{false, {erro.mensagem()}, {}, {}, 0, {}};
            }

            // the lines of this invoice and their sums
            std::vector<std::pair<const ItemParaNota *, ItemNota>> linhas;
            // Both sums start afresh for each invoice. soma is passed to each line calculation in
            // turn and so links the lines of the same invoice.
            TotaisNota t;
            SomaLinhasNota soma;
            for (int n = 0; n < partes[k]; ++n, ++proximo) {
                const ItemParaNota &it = lidos.itens[proximo];
                // The line keeps a pointer into lidos.itens, so that vector must not grow or be
                // reordered before the items are inserted below.
                linhas.emplace_back(&it, CalcularItemNota(it, parametros, &soma));
                t.somar(it, linhas.back().second);
            }
            // the order's discount value once, on its first invoice, and so
            // its freight, insurance and other costs, which the invoice bills
            const Decimal desconto = k == 0 ? p.desconto : Decimal();
            const Decimal frete = k == 0 ? p.frete : Decimal();
            const Decimal seguro = k == 0 ? p.seguro : Decimal();
            const Decimal outros = k == 0 ? p.outros : Decimal();
            // With t.total(desconto) at 950.00, freight 30.00, insurance 5.00 and other costs
            // 15.00, the first invoice bills 1000.00. Later invoices add zeros, so the order's
            // costs are not billed twice.
            const Decimal total = t.total(desconto) + frete + seguro + outros;

            // The internal entry number, separate from the fiscal number; it ties the header to
            // its items and book rows and is what r.numeros returns.
            const int numero = int(LancamentoNFSaida(c));
            // The memo comes from the whole order, so the invoices of a split order carry the same
            // message text, while the Simples credit is the one of this invoice.
            const QString adicional =
                MensagemAdicionalNota(em.simples.simples, t.creditoSimples, em.simples.aliquotaCredito, mensagens);
            // Some values are bound twice on purpose of the columns: total fills TOTAL and
            // VALOR_CONTABIL, and the PIS and COFINS sums fill both PIS, COFINS and TOTAL_PIS,
            // TOTAL_COFINS. Weights are rounded to six places only here, after summing.
            escrita.cabecalho->ExecSQL(
                {empresa, numero, p.transacao, fiscal, chave, p.romaneio, nf.modelo, nf.serie, autor.hoje, pedido,
                 p.cliente, p.formapgto, adicional, p.transportador, especie, marca, quantidade, dec(frete), freteTipo,
                 NomeProprio(autor.usuario).left(30), NomeProprio(autor.terminal).left(30), autor.hoje, hora,
                 dec(total), dec(total), dec(t.totalProduto(desconto)), dec(t.pis), dec(t.cofins), dec(t.ipi),
                 dec(t.basePis), dec(t.baseCofins), dec(t.baseIpi), dec(t.baseSt), dec(t.baseIcms), dec(t.icms),
                 dec(t.pesoBruto.roundHalfEven(6)), dec(t.pesoLiquido.roundHalfEven(6)), dec(desconto),
                 tipoFrete, dec(t.pis), dec(t.cofins), dec(seguro), dec(outros)});
            for (const auto &[it, l] : linhas) {
                const TributacaoItem &tr = it->tributacao;
                // Items keep their number from the order and are not counted anew: after a split
                // into 2 and 1, the second invoice's only line still carries the order's third
                // item number. Texts are cut to fixed lengths before binding.
                escrita.item->ExecSQL(
                    {empresa, numero, it->item, it->produto, dec(it->qtd), textoOuNulo(it->lote.left(20)),
                     // the discount also as its share of the price, which the
                     // invoice form works the discount from again
                     dec(l.preco), dec(l.desconto), dec(PercentualDoDescontoLinha(l.preco, l.desconto, Decimal())),
                     dec(l.total), tr.aliquota, tr.cfop,
                     // the consumer invoice's item carries no CEST and no ST
                     v.consumidor ? QVariant() : textoOuNulo(tr.cest.left(10)), tr.cstIcms,
                     tr.cstPis, tr.cstCofins, tr.cstIpi, dec(l.aliquotaIcms), dec(tr.aliquotaInterna),
                     dec(tr.aliquotaPis), dec(tr.aliquotaCofins), dec(tr.aliquotaIpi),
                     dec(v.consumidor ? Decimal() : tr.iva), dec(v.consumidor ? Decimal() : tr.reducaoBcSt),
                     dec(l.baseIcms), dec(l.basePis), dec(l.baseCofins), dec(l.baseIpi), dec(l.baseSt), dec(l.icms),
                     dec(l.pis), dec(l.cofins), dec(l.ipi), textoOuNulo(tr.tabelaRfb.left(10)), tr.grupoRfb,
                     textoOuNulo(tr.codigoAjuste.left(10)), tr.codigoObs, tr.mensagem,
                     // a Simples company's credit, item by item, as the additional information states it
                     dec(l.baseSimples), dec(l.creditoSimples), dec(l.aliquotaSimples)});
            }
            // Called after the header and items are inserted, since it receives only the entry
            // number to find the invoice by.
            GerarEscrituracaoSaida(c, empresa, numero);
            r.numeros.push_back(numero);
            r.fiscais.push_back(fiscal);
        }
        // The last invoice stands for the run. partes is not empty here, so there is at least one
        // number.
        r.numero = r.numeros.back();

        // the receivable and the sale's entry at what the invoices bill
        const AjusteReceberNota ajuste = ReceberNoTotalDasNotas(c, empresa, pedido);
        if (!ajuste.aviso.isEmpty())
            r.mensagens << ajuste.aviso;

        // the order's journal entry named after the (last) invoice (the
        // consumer invoice leaves it as it is)
        if (p.contabilizar && !v.consumidor) {
            // Number 123 for a customer named X gives "VENDA REF. NF: 0000123 - X". The same text
            // is cut to 255 characters for the journal and to 100 for the receivable.
            const QString historico =
                (QStringLiteral("VENDA REF. NF: ") + zeros(r.fiscais.back(), 7) + QStringLiteral(" - ") + p.razao)
                    .toUpper();
            int lancamento = 0;
            // An existing entry gets only a new date and text; this statement leaves its accounts
            // alone. If the order points to an entry that no longer exists, the UPDATE changes 0
            // rows and the else branch makes a new one.
            if (p.lancamento > 0 &&
                executar(c,
                         QStringLiteral("UPDATE CONTABIL SET DATA = :DATA, HISTORICO = :HISTORICO "
                                        "WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LANCAMENTO"),
                         {{"DATA", autor.hoje},
                          {"HISTORICO", historico.left(255)},
                          {"EMPRESA", empresa},
                          {"LANCAMENTO", p.lancamento}}) > 0) {
                lancamento = p.lancamento;
            } else {
                // InserirContabil is given no connection, so the entry is made only when this run
                // uses the main module's own one. Any other connection raises an error before the
                // commit, and the invoices are not committed without their entry.
                if (!VIVudorov || &VIVudorov->CONEXAO != &c)
                    throw DbError(QStringLiteral("O lançamento contábil da nota exige a conexão principal."),
                                  DbError::Kind::Usage);
                lancamento = InserirContabil(empresa, QStringLiteral("S"), autor.hoje, DocumentoPedido(pedido),
                                             p.contaDevedora, p.contaCredora, historico, ajuste.total);
                // Stores the new entry in the order, so that invoicing it again after a
                // cancellation updates this entry instead of adding a second.
                executar(c,
                         QStringLiteral("UPDATE PEDIDO SET LANCAMENTO_CONTABIL = :LOTE WHERE EMPRESA = :EMPRESA "
                                        "AND PEDIDO = :PEDIDO"),
                         {{"LOTE", lancamento}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
            }
            // Reached with either the kept or the new entry number, and applied to all the order's
            // receivable rows.
            executar(c,
                     QStringLiteral("UPDATE RECEBER SET LOTE_CONTABILIDADE = :LOTE, ANOTACAO = :HISTORICO "
                                    "WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"),
                     {{"LOTE", lancamento}, {"HISTORICO", historico.left(100)}, {"EMPRESA", empresa}, {"PEDIDO", pedido}});
        }

        // Read inside the transaction, so it already shows the sequence after this run's numbers:
        // a next number of 124 reads "Próxima NFe = 000124". A consumer run leaves proximaNFe
        // unfilled.
        if (!v.consumidor) {
            auto prox = abrir(c, QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = :EMPRESA"), {{"EMPRESA", empresa}});
            r.proximaNFe = QStringLiteral("Próxima NFe = ") + zeros(prox->IsEmpty() ? 0 : inteiro(*prox, "NUMERO"), 6);
        }
        // The commit comes before r.ok is set, so a commit that throws cannot be reported as
        // success.
        ts.commit();
        r.ok = true;
        return r;
    });
}

} // namespace

ResultadoNFe GerarNFe(Connection &c, int empresa, int pedido, const AutorNota &autor)
{
    return gerarNota(c, empresa, pedido, autor, VarianteNota{});
}

// The braces set consumidor, which switches the numbering row, the key's model and the item taxes,
// and leaves the order's journal entry untouched.
ResultadoNFe GerarNFCe(Connection &c, int empresa, int pedido, const AutorNota &autor)
{
    return gerarNota(c, empresa, pedido, autor, VarianteNota{true});
}

// Gives the internal entry of the first invoice that is not cancelled, or 0 when the order has
// none.
int NotaDoPedido(Connection &c, int empresa, int pedido)
{
    auto q = primeiraNota(c, empresa, pedido, true);
    return q->IsEmpty() ? 0 : inteiro(*q, "NUMERO");
}

// Counts cancelled invoices too. With entry 10 cancelled and entry 11 valid, this returns 10 and
// NotaDoPedido returns 11.
int LancamentoFiscalDoPedido(Connection &c, int empresa, int pedido)
{
    auto q = primeiraNota(c, empresa, pedido, false);
    return q->IsEmpty() ? 0 : inteiro(*q, "NUMERO");
}

// The invoice stores a register code, and the join turns it into the model text. The result is
// empty when the invoice or its code has no row.
QString ModeloDaNota(Connection &c, int empresa, int numero)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT M.MODELO FROM NF_SAIDA S JOIN MODELO M ON M.CODIGO = S.MODELO "
                                  "WHERE S.EMPRESA = :EMPRESA AND S.NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    return q->IsEmpty() ? QString() : texto(*q, "MODELO");
}

// Returns the fiscal number, not the internal entry that NotaDoPedido gives. With no valid invoice
// it returns 0 and leaves chave as the caller passed it; chave may be null.
int PesquisaNF(Connection &c, int empresa, int pedido, QString *chave)
{
    auto q = primeiraNota(c, empresa, pedido, true);
    if (q->IsEmpty())
        return 0;
    if (chave)
        *chave = texto(*q, "CHAVE");
    return inteiro(*q, "NF");
}
