#include "order_item_grid.h"

#include "order_item_dataset.h"

#include <QHeaderView>

namespace {

// the grid's columns: field, title, typing
std::vector<ColunaGrade> colunasItens()
{
    return {
        {QStringLiteral("ITEM"), QStringLiteral("Item"), false},
        {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Mercadoria"), false},
        {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), false},
        {QStringLiteral("MARCA"), QStringLiteral("Marca"), false},
        {QStringLiteral("QTD"), QStringLiteral("Quantidade"), true},
        {QStringLiteral("VALOR"), QStringLiteral("Valor Unitário"), true},
        {QStringLiteral("DESCONTO_PERCENTUAL"), QStringLiteral("% Desconto"), true},
        {QStringLiteral("DESCONTO"), QStringLiteral("Valor Desconto"), true},
        {QStringLiteral("VALOR_COM_DESCONTO"), QStringLiteral("Valor Líquido"), false},
        {QStringLiteral("TOTAL"), QStringLiteral("Total"), false},
        {QStringLiteral("COMISSAO"), QStringLiteral("% Comissão"), true},
    };
}

} // namespace

ModeloItens::ModeloItens(QObject *parent) : ModeloGradeEditavel(colunasItens(), parent) {}

QVariant ModeloItens::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ForegroundRole && corLiquido && campo(index.column()) == QLatin1String("VALOR_COM_DESCONTO")) {
        const QColor c = corLiquido(index.row());
        if (c.isValid())
            return c;
    }
    return ModeloGradeEditavel::data(index, role);
}

GradeItens::GradeItens(DataSource *itens, QWidget *parent) : GradeEditavel(new ModeloItens, itens, parent)
{
    setObjectName(QStringLiteral("dbgITEM"));
    if (itens && itens->DataSet())
        DeclararLimitesDoItem(*itens->DataSet());
    // the description takes the width the other columns leave
    if (const int descricao = modelo()->coluna(QStringLiteral("DESCRICAO")); descricao >= 0)
        horizontalHeader()->setSectionResizeMode(descricao, QHeaderView::Stretch);
}
