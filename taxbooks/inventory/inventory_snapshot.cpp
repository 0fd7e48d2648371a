/*
 * Keeps dated copies of a company's stock in the inventario table. ProcessarInventario replaces
 * one date's copy from the current product records, and LerLivroInventario reads a copy back with
 * descriptions and units for printing. UltimoInventario finds the newest date, and
 * DataInventarioPadrao supplies one when there is none.
 */
#include "inventory_snapshot.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"

QDate UltimoInventario(Connection &c, int empresa)
{
    Query q(&c);
    // max() over no rows still returns one row, holding null, which becomes the invalid date.
    q.setSQL(QStringLiteral("select max(data) as data from inventario where empresa = :empresa"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.Open();
    return dbvalue::toDate(q.value(QStringLiteral("DATA")));
}

QDate DataInventarioPadrao(const QString &anoCompetencia)
{
    bool ok = false;
    const int ano = anoCompetencia.trimmed().toInt(&ok);
    // Year 1 is refused along with text and zero, because the year before it would be 0, which
    // QDate does not have.
    return QDate((ok && ano > 1 ? ano : QDate::currentDate().year()) - 1, 12, 31);
}

int ProcessarInventario(Connection &c, int empresa, const QDate &data, const std::function<void(int)> &aCada)
{
    TransactionScope tx(c);
    // one station at a time replaces a company's snapshot: another one's
    // run is waited for, and its rows are then seen and replaced
    Query vez(&c);
    vez.setSQL(QStringLiteral("select empresa from empresa where empresa = :empresa with lock"));
    vez.setParam(QStringLiteral("empresa"), empresa);
    // Must come before the delete: the lock on the company's row is held until the transaction
    // ends, so two runs cannot interleave their deletes and inserts.
    AbrirAguardando(vez);

    Query apagar(&c);
    apagar.setSQL(QStringLiteral("delete from inventario where empresa = :empresa and data = :data"));
    apagar.setParam(QStringLiteral("empresa"), empresa);
    apagar.setParam(QStringLiteral("data"), data);
    apagar.ExecSQL();

    Query produtos(&c);
    produtos.setSQL(QStringLiteral("select produto, estoque, preco_venda as pvenda, preco_custo as pcusto "
                                   "from produto where empresa = :empresa and estoque > 0 order by descricao"));
    produtos.setParam(QStringLiteral("empresa"), empresa);
    produtos.Open();

    Query inserir(&c);
    inserir.setSQL(QStringLiteral("insert into inventario (empresa, data, produto, estoque, pcusto, pvenda) "
                                  "values (:empresa, :data, :produto, :estoque, :pcusto, :pvenda)"));
    for (const Row &r : produtos.rows()) {
        const int produto = int(dbvalue::toInt(r[0]));
        inserir.setParam(QStringLiteral("empresa"), empresa);
        inserir.setParam(QStringLiteral("data"), data);
        inserir.setParam(QStringLiteral("produto"), produto);
        // A tie goes to the even digit: 2.3445 is stored as 2.344 and 2.3455 as 2.346.
        inserir.setParam(QStringLiteral("estoque"), QVariant::fromValue(dbvalue::toDecimal(r[1]).roundHalfEven(3)));
        // Columns are read by position, and the select lists the sale price before the cost: index
        // 3 is the cost, index 2 the sale price.
        inserir.setParam(QStringLiteral("pcusto"), QVariant::fromValue(ArredondarDinheiro(dbvalue::toDecimal(r[3]))));
        inserir.setParam(QStringLiteral("pvenda"), QVariant::fromValue(ArredondarDinheiro(dbvalue::toDecimal(r[2]))));
        inserir.ExecSQL();
        // Called before the commit, so a product reported here can still be undone by a later
        // error.
        if (aCada)
            aCada(produto);
    }
    tx.commit();
    return produtos.RecordCount();
}

std::vector<LinhaLivroInventario> LerLivroInventario(Connection &c, int empresa, const QDate &data)
{
    Query q(&c);
    // The grupo join supplies no column and only filters out products without a group. The product
    // code in the ordering keeps equal descriptions in a fixed order.
    q.setSQL(QStringLiteral("select inv.produto, p.descricao, m.descricao as medida, inv.estoque, inv.pcusto "
                            "from inventario inv "
                            "join produto p on p.empresa = inv.empresa and p.produto = inv.produto "
                            "join grupo g on g.grupo = p.grupo "
                            "join medida m on m.medida = p.medida "
                            "where inv.empresa = :empresa and inv.data = :data "
                            "order by p.descricao, inv.produto"));
    q.setParam(QStringLiteral("empresa"), empresa);
    q.setParam(QStringLiteral("data"), data);
    q.Open();
    std::vector<LinhaLivroInventario> linhas;
    linhas.reserve(q.RecordCount());
    for (const Row &r : q.rows())
        linhas.push_back({int(dbvalue::toInt(r[0])), dbvalue::toString(r[1]), dbvalue::toString(r[2]),
                          dbvalue::toDecimal(r[3]), ArredondarDinheiro(dbvalue::toDecimal(r[4]))});
    return linhas;
}
