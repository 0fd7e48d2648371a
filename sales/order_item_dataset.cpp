/*
 * Carries an item's values between the row a dataset stands on and plain structs, sets the typing
 * bounds of quantity and price, and lists item and product pairs from the rows. Suspending the
 * bounds hands the old rules to the caller, who has to keep them and pass them back to have them
 * restored. Nulls come out as 0, so the arithmetic done on the structs needs no null checks of its
 * own.
 */
#include "order_item_dataset.h"

#include "core/data/clientdataset.h"

Decimal DecimalDaColuna(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

long long InteiroDaColuna(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0 : f.AsInteger();
}

ValoresItem ValoresDoItem(ClientDataSet &i)
{
    return {DecimalDaColuna(i, "VALOR"), DecimalDaColuna(i, "DESCONTO"), DecimalDaColuna(i, "DESCONTO_PERCENTUAL"),
            DecimalDaColuna(i, "CUSTO"), DecimalDaColuna(i, "COMISSAO")};
}

void EscreverValoresItem(ClientDataSet &i, const ValoresItem &v)
{
    // A row already in Edit or Insert keeps its state, so a new item stays an insert while its
    // values are written.
    if (i.State() == DataSetState::Browse)
        i.Edit();
    i.FieldByName(QStringLiteral("VALOR")).setAsDecimal(v.valor);
    i.FieldByName(QStringLiteral("DESCONTO")).setAsDecimal(v.desconto);
    i.FieldByName(QStringLiteral("DESCONTO_PERCENTUAL")).setAsDecimal(v.descontoPercentual);
    i.FieldByName(QStringLiteral("CUSTO")).setAsDecimal(v.custo);
    i.FieldByName(QStringLiteral("COMISSAO")).setAsDecimal(v.comissao);
}

void DeclararLimitesDoItem(ClientDataSet &i)
{
    // Reads the field's present rules and changes some of them, so anything else set on the field
    // is kept.
    FieldRules qtd = i.FieldRulesOf(QStringLiteral("QTD"));
    qtd.displayLabel = QStringLiteral("Quantidade");
    qtd.minValue = Decimal();
    qtd.minExclusive = true;
    qtd.maxDecimals = 4; // the item total is worked out from 4 places
    i.SetFieldRules(QStringLiteral("QTD"), qtd);
    FieldRules valor = i.FieldRulesOf(QStringLiteral("VALOR"));
    valor.displayLabel = QStringLiteral("Valor Unitário");
    valor.minValue = Decimal();
    valor.minExclusive = false;
    i.SetFieldRules(QStringLiteral("VALOR"), valor);
}

LimitesDoItem SuspenderLimitesDoItem(ClientDataSet &i)
{
    LimitesDoItem antes;
    for (const QString &campo : {QStringLiteral("QTD"), QStringLiteral("VALOR")}) {
        const FieldRules r = i.FieldRulesOf(campo);
        antes.emplace_back(campo, r);
        // A fresh rule set carrying just the label drops every bound; the full rules are already
        // kept in antes.
        FieldRules soRotulo;
        soRotulo.displayLabel = r.displayLabel;
        i.SetFieldRules(campo, soRotulo);
    }
    return antes;
}

void RestaurarLimitesDoItem(ClientDataSet &i, const LimitesDoItem &limites)
{
    for (const auto &[campo, r] : limites)
        i.SetFieldRules(campo, r);
}

std::vector<std::pair<int, int>> ProdutosDosOutrosItens(ClientDataSet &i)
{
    std::vector<std::pair<int, int>> lista;
    const int colItem = i.FieldByName(QStringLiteral("ITEM")).index();
    const int colProduto = i.FieldByName(QStringLiteral("PRODUTO")).index();
    for (int r = 0; r < i.RecordCount(); ++r) {
        // RecNo counts from 1 and r from 0: with RecNo 3 the row left out is r = 2. During an
        // insert no row is left out.
        if (r + 1 == i.RecNo() && i.State() != DataSetState::Insert)
            continue; // the row being typed is read from its fields
        const QVariant &p = i.cell(r, colProduto);
        // A row without a product is still listed, with product 0.
        lista.emplace_back(int(dbvalue::toInt(i.cell(r, colItem))), dbvalue::isNull(p) ? 0 : int(dbvalue::toInt(p)));
    }
    return lista;
}
