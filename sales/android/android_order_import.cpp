/*
 * Imports a phone's order file into PEDIDO and PEDIDO_ITEM and builds the coloured log of the run.
 * ImportarPedidoAndroid reads and checks the whole file first, then inserts every order in one
 * transaction, calling ImportarItensAndroid for the items of each. The file's key only ties items
 * to their order; in the database both carry a new number from GEN_PEDIDO. The descriptions looked
 * up for customer, city, transaction, plan and kind serve the log alone, whereas the product
 * lookup also supplies the cost and commission stored with each item.
 */
#include "android_order_import.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "core/encoding/win1252.h"
#include "core/kernel/query_helpers.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"

#include <QFile>
#include <QStringDecoder>

#include <map>
#include <stdexcept>

using namespace sql_nomeado;

namespace
{

const QString kRegraAndroid = Replicate(QLatin1Char('-'), 120);

// Text is cut to the column width before it is padded, so a long description cannot push the later
// columns of the log out of line. The helper below, used for numbers, passes its text on uncut.
QString aDireitaAndroid(const QString &s, int largura) { return PadL(s.left(largura), largura, QLatin1Char(' '), PadDireita); }
QString aEsquerdaAndroid(const QString &s, int largura) { return PadL(s, largura, QLatin1Char(' ')); }

struct ProdutoItemAndroid {
    bool existe = false;
    QString descricao, medida, marca;
    Decimal custo, comissao;
};

struct CabecalhoAndroid {
    QString cliente, cidade, uf, transacao, plano, especie;
};

QString descricaoDe(Connection &c, const QString &sql, int empresa, int codigo)
{
    Query &q = c.prepared(sql);
    // EMPRESA is bound only when the statement names it, because the payment plan and kind queries
    // have no such parameter. A code without a row gives an empty description and does not stop
    // the import.
    if (sql.contains(QLatin1String(":EMPRESA")))
        q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGO"), codigo);
    q.Open();
    return q.IsEmpty() ? QString() : texto(q, "DESCRICAO");
}

CabecalhoAndroid cabecalhoDe(Connection &c, int empresa, const PedidoAndroid &p)
{
    CabecalhoAndroid h;
    // The left join keeps the customer's name in the log when the city is missing. An unknown
    // customer leaves all three texts empty.
    Query &q = c.prepared(QStringLiteral("SELECT CL.RAZAO, CI.DESCRICAO AS CIDADE, CI.UF FROM CLIENTE CL "
                                         "LEFT JOIN CIDADE CI ON CI.CIDADE = CL.CIDADE WHERE CL.CLIENTE = :CODIGO"));
    q.setParam(QStringLiteral("CODIGO"), p.cliente);
    q.Open();
    if (!q.IsEmpty()) {
        h.cliente = texto(q, "RAZAO");
        h.cidade = texto(q, "CIDADE");
        h.uf = texto(q, "UF");
    }
    h.transacao = descricaoDe(
        c, QStringLiteral("SELECT DESCRICAO FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :CODIGO"), empresa,
        p.transacao);
    h.plano = descricaoDe(c, QStringLiteral("SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = :CODIGO"), empresa,
                          p.formapgto);
    h.especie =
        descricaoDe(c, QStringLiteral("SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = :CODIGO"), empresa, p.especie);
    return h;
}

ProdutoItemAndroid produtoDe(Connection &c, int empresa, int produto)
{
    // Both joins are inner ones, so existe stays false not only for an unknown product but also
    // for one whose measure or brand has no row.
    Query &q = c.prepared(QStringLiteral(
        "SELECT P.DESCRICAO, P.PRECO_CUSTO, P.COMISSAO, ME.DESCRICAO AS MEDIDA, M.DESCRICAO AS MARCA FROM PRODUTO P "
        "JOIN MEDIDA ME ON ME.MEDIDA = P.MEDIDA JOIN MARCA M ON M.MARCA = P.MARCA "
        "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.Open();
    ProdutoItemAndroid r;
    if (q.IsEmpty())
        return r;
    r.existe = true;
    r.descricao = texto(q, "DESCRICAO");
    r.medida = texto(q, "MEDIDA");
    r.marca = texto(q, "MARCA");
    r.custo = decimal(q, "PRECO_CUSTO");
    r.comissao = decimal(q, "COMISSAO");
    return r;
}

} // namespace

int GerarNumeroPedidoAndroid(Connection &c) { return int(ProximoValorGerador(c, QStringLiteral("GEN_PEDIDO"))); }

// Decoding comes before any field is cut, since the fixed positions count characters: an accented
// letter takes two bytes in UTF-8 but one position in the line. Empty content gives an empty list.
QStringList LinhasPedidoAndroid(const QByteArray &conteudo)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(conteudo);
    // One invalid sequence makes the whole content be read again as Windows-1252. A lone byte E9
    // before a blank, for example, is an error in UTF-8 and "é" in Windows-1252.
    if (utf8.hasError())
        texto = win1252::decode(conteudo);
    // A byte order mark left in place would stand before the first line's "P" or "I", and that
    // line would be skipped as unknown.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Only the empty piece after the final line break is dropped. Blank lines inside the file
    // stay, so the line numbers in error messages match the file.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Inserts the items whose key is chave under the order number pedido and returns how many went in.
// It opens no transaction of its own: ImportarPedidoAndroid calls it inside the one that also
// holds the order row. log may be null.
int ImportarItensAndroid(Connection &c, int empresa, const ArquivoPedidoAndroid &arquivo, const QString &chave,
                         int pedido, std::vector<LinhaLogAndroid> *log)
{
    // The statement is prepared once and used through the loop, while produtoDe prepares its own
    // in between; the reference must stay valid across those calls.
    Query &ins = c.prepared(QStringLiteral(
        "INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, CUSTO, DESCONTO, DESCONTO_PERCENTUAL, QTD, "
        "TOTAL, COMISSAO, CONFERENCIA) VALUES (:EMPRESA, :PEDIDO, :ITEM, :PRODUTO, :VALOR, :CUSTO, :DESCONTO, "
        ":PERCENTUAL, :QTD, :TOTAL, :COMISSAO, 'N')"));
    int item = 0;
    for (const ItemAndroid &i : arquivo.itens) {
        if (i.chave != chave)
            continue;
        const ProdutoItemAndroid p = produtoDe(c, empresa, i.produto);
        if (!p.existe)
            continue;
        const Decimal desconto = DescontoUnitarioAndroid(i.valor, i.percentual);
        ins.setParam(QStringLiteral("EMPRESA"), empresa);
        ins.setParam(QStringLiteral("PEDIDO"), pedido);
        // The number rises only for items that are inserted, so a skipped product leaves no gap:
        // of three items with the second unknown, the others become 1 and 2.
        ins.setParam(QStringLiteral("ITEM"), ++item);
        ins.setParam(QStringLiteral("PRODUTO"), i.produto);
        ins.setParam(QStringLiteral("VALOR"), dec(i.valor));
        ins.setParam(QStringLiteral("CUSTO"), dec(p.custo));
        ins.setParam(QStringLiteral("DESCONTO"), dec(desconto));
        ins.setParam(QStringLiteral("PERCENTUAL"), dec(i.percentual));
        ins.setParam(QStringLiteral("QTD"), dec(i.qtd));
        // The stored total is worked out again from price, rounded discount and quantity. The
        // total sent by the phone appears only in the log line below.
        ins.setParam(QStringLiteral("TOTAL"), dec(TotalItemAndroid(i.valor, desconto, i.qtd)));
        ins.setParam(QStringLiteral("COMISSAO"), dec(p.comissao));
        ins.ExecSQL();
        if (log)
            log->push_back({QStringLiteral("    --> [") + QString::number(i.produto) + QStringLiteral("] -") +
                            aDireitaAndroid(p.descricao, 45) + QStringLiteral("  ") + aDireitaAndroid(p.medida, 5) +
                            QStringLiteral("  ") + aDireitaAndroid(p.marca, 10) + QStringLiteral("  ") +
                            aEsquerdaAndroid(FormatFloat(QStringLiteral("####0"), i.qtd), 5) + QStringLiteral(" X ") +
                            aEsquerdaAndroid(FormatFloat(QStringLiteral("###,##0.00"), i.valor), 10) +
                            QStringLiteral(" = ") +
                            aEsquerdaAndroid(FormatFloat(QStringLiteral("###,##0.00"), i.totalTelefone), 10)});
    }
    return item;
}

ResultadoImportacaoAndroid ImportarPedidoAndroid(Connection &c, int empresa, int vendedor, const QString &caminho,
                                                 int tabela, const QDate &hoje, const QTime &agora)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Arquivo Não Encontrado %1").arg(caminho).toStdString());
    // Parsing ends before the transaction starts, so a refused line throws while the database is
    // still untouched.
    const ArquivoPedidoAndroid arquivo = LerArquivoPedidoAndroid(LinhasPedidoAndroid(f.readAll()));
    f.close();

    return RepetirEmConflito(c, [&] {
        // The result is created inside the lambda, so a repeated attempt starts with an empty log
        // and zero totals instead of adding to those of the failed one. The parsed file stays
        // outside and is only read.
        ResultadoImportacaoAndroid r;
        r.avisos = arquivo.repetidos;
        TransactionScope tx(c);
        Query &ins = c.prepared(QStringLiteral(
            "INSERT INTO PEDIDO (EMPRESA, PEDIDO, TABELA, PEDIDO_VENDEDOR, TRANSACAO, FORMAPGTO, ESPECIE, CLIENTE, "
            "EMISSAO, VENDEDOR, SITUACAO, TIPO_VENDA, TIPO_FRETE, ROMANEIO, TRANSPORTADOR, COMISSAO, SUBTOTAL, TOTAL, "
            "ANOTACAO, USUARIO, USUARIO_TERMINAL, USUARIO_DATA, USUARIO_HORA) VALUES (:EMPRESA, :PEDIDO, :TABELA, "
            ":PEDIDO_VENDEDOR, :TRANSACAO, :FORMAPGTO, :ESPECIE, :CLIENTE, :EMISSAO, :VENDEDOR, 'N', 'A', '9', 0, 1, "
            "0, :TOTAL, :TOTAL, :ANOTACAO, 'Android', 'Celular', :HOJE, :HORA)"));
        for (const PedidoAndroid &p : arquivo.pedidos) {
            // Each attempt draws new numbers, so the ones reported are those of the attempt that
            // committed.
            const int numero = GerarNumeroPedidoAndroid(c);
            const CabecalhoAndroid h = cabecalhoDe(c, empresa, p);
            ins.setParam(QStringLiteral("EMPRESA"), empresa);
            ins.setParam(QStringLiteral("PEDIDO"), numero);
            ins.setParam(QStringLiteral("TABELA"), tabela);
            ins.setParam(QStringLiteral("PEDIDO_VENDEDOR"), p.pedidoVendedor);
            ins.setParam(QStringLiteral("TRANSACAO"), p.transacao);
            ins.setParam(QStringLiteral("FORMAPGTO"), p.formapgto);
            ins.setParam(QStringLiteral("ESPECIE"), p.especie);
            ins.setParam(QStringLiteral("CLIENTE"), p.cliente);
            ins.setParam(QStringLiteral("EMISSAO"), p.emissao);
            ins.setParam(QStringLiteral("VENDEDOR"), vendedor);
            // One value fills both SUBTOTAL and TOTAL. It is the order total sent by the phone,
            // not the sum of the items inserted below.
            ins.setParam(QStringLiteral("TOTAL"), dec(p.total));
            ins.setParam(QStringLiteral("ANOTACAO"), p.anotacao);
            ins.setParam(QStringLiteral("HOJE"), hoje);
            // Rebuilding the time from its parts drops the milliseconds: 14:05:09.873 is stored as
            // 14:05:09.
            ins.setParam(QStringLiteral("HORA"), QTime(agora.hour(), agora.minute(), agora.second()));
            ins.ExecSQL();

            r.log.push_back({});
            r.log.push_back({kRegraAndroid});
            r.log.push_back({QStringLiteral("pedido...[%1] - Cliente[%2] -").arg(numero).arg(p.cliente) +
                                 aDireitaAndroid(h.cliente, 30) + QStringLiteral(" Cidade: ") +
                                 aDireitaAndroid(h.cidade, 15) + QLatin1Char('-') + h.uf,
                             LinhaLogAndroid::Cor::Vermelho, true});
            r.log.push_back({QStringLiteral("Transação:") + h.transacao, LinhaLogAndroid::Cor::Verde});
            r.log.push_back({QStringLiteral("Plano Pagamento:") + h.plano, LinhaLogAndroid::Cor::Vermelho});
            r.log.push_back({QStringLiteral("Espécie:") + h.especie, LinhaLogAndroid::Cor::Preto});
            r.log.push_back({kRegraAndroid});
            // The order row is already in place when its items are inserted. An order left with no
            // items still counts and is logged with 0 items.
            const int itens = ImportarItensAndroid(c, empresa, arquivo, p.chave, numero, &r.log);
            r.log.push_back({kRegraAndroid});
            r.log.push_back({QString::number(itens) + QStringLiteral(" Item(s)") + Replicate(QLatin1Char(' '), 90) +
                             QStringLiteral("Total R$: ") + FormatFloat(QStringLiteral("##,###,##0.00"), p.total)});
            r.pedidos.push_back(numero);
            r.itens += itens;
            r.total += p.total;
        }
        // The single commit covers all orders of the file: an exception in any of them leaves
        // before this point. The closing lines are added only afterwards, so "Concluído !" never
        // stands in the log of a run that did not commit.
        tx.commit();
        r.log.push_back({QStringLiteral("Concluído !")});
        r.log.push_back({});
        r.log.push_back({});
        r.log.push_back({QString::number(r.pedidos.size()) + QStringLiteral(" Pedido(s)    Total R$:") +
                         FormatFloat(QStringLiteral("###,##0.00"), r.total)});
        return r;
    });
}
